// Diacritics taken off for matching that ignores them.
#include "platform/unicode_properties.h"

#include <gtest/gtest.h>

#include "platform/utf16_text.h"

namespace {

TEST(WithoutDiacritics, DropsMarksAndKeepsOtherLetters) {
  const struct Case {
    std::u16string text, expected;
  } cases[] = {
      {u"Café", u"Cafe"},
      {u"Ångström", u"Angstrom"},
      {u"Cafe\u0301", u"Cafe"},  // a combining accent written apart
      {u"naïve façade", u"naive facade"},
      {u"Øre łódź straße", u"Øre łodz straße"},  // no base letter with a mark: kept
      {u"Ελλάδα", u"Ελλαδα"},
      {u"ếạ", u"ea"},                    // two marks on one letter
      {u"\U0001D400x", u"\U0001D400x"},  // a pair kept whole
      {u"", u""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
    EXPECT_EQ(platform::Utf16ToUtf8(platform::WithoutDiacritics(c.text)),
              platform::Utf16ToUtf8(c.expected));
  }
}

}  // namespace
