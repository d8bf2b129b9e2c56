// Collation by the locale's rules.
#include "platform/collation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Collation, IgnoresCaseButNotAccents) {
  platform::CaseInsensitiveCollator collator;
  EXPECT_EQ(collator.Compare(u"go", u"GO"), 0);
  // The accented and plain spellings differ, so accents count while case does not.
  EXPECT_NE(collator.Compare(u"resume", u"r\x00E9sum\x00E9"), 0);
  EXPECT_LT(collator.Compare(u"apple", u"Zoo"), 0);
  // Sort keys agree with Compare: case variants give equal keys, and keys order like the strings.
  EXPECT_EQ(collator.SortKey(u"Go"), collator.SortKey(u"gO"));
  EXPECT_LT(collator.SortKey(u"apple"), collator.SortKey(u"Zoo"));
}

}  // namespace
