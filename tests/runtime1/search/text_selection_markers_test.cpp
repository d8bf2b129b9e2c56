/*
 * Tests turning a typed text marker such as "<p*>" into a TSelectTextFile_RecW and back. The
 * marker holds the text before the first wildcard, the run of wildcards right after it (stored as
 * replacement units) and the rest as end text. The tests also check its encoded bytes, the cut to
 * a field's length, and the dropping of units that are no wildcard.
 */
#include "runtime1/search/text_selection_markers.h"

#include <gtest/gtest.h>

#include "runtime1/search/user_input_wildcard_parsing.h"

namespace {

// The units the marker stores in place of a typed "*" and "?"; the expected wildcard runs are
// built from these.
const char16_t kAsterisk = tag_wildcards_converters[asterisk_type][replacement_char];
const char16_t kQuestion = tag_wildcards_converters[question_type][replacement_char];

TEST(TextSelectionMarkers, TypedTextToMarkerAndBack) {
  struct Case {
    std::u16string typed;
    std::u16string start;
    std::u16string wilds;
    std::u16string end;
  };
  const Case cases[] = {
      {u"", u"", u"", u""},
      {u"<body>", u"<body>", u"", u""},
      {u"<p*>", u"<p", std::u16string(1, kAsterisk), u">"},
      // only the first "*" is a wildcard; the second stays literal in seekEnd
      {u"<*x*>", u"<", std::u16string(1, kAsterisk), u"x*>"},
      {u"<h?*>", u"<h", std::u16string{kQuestion, kAsterisk}, u">"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
    const TSelectTextFile_RecW marker = StringToTSelectTextFile_RecW(c.typed);
    EXPECT_EQ(marker.seekStart.str(), c.start);
    EXPECT_EQ(marker.seek_wilds.str(), c.wilds);
    EXPECT_EQ(marker.seekEnd.str(), c.end);
    // length_of_seek counts only the start text.
    EXPECT_EQ(marker.length_of_seek, static_cast<int32_t>(c.start.size()));
    EXPECT_EQ(marker.contains_wildcard, !c.wilds.empty());
    EXPECT_EQ(marker.ato_necessario, incluir_and);
  }
  EXPECT_EQ(TSelectTextFile_RecWToString(StringToTSelectTextFile_RecW(u"<*x*>")), u"<*x*>");
  EXPECT_EQ(TSelectTextFile_RecWToString(StringToTSelectTextFile_RecW(u"<p*>")), u"<p*>");
}

TEST(TextSelectionMarkers, StoredBytes) {
  // Text fields hold two-byte units at fixed offsets, each ended by a zero. The last two checks
  // read fields stored after the texts.
  const auto bytes = EncodeRecord(StringToTSelectTextFile_RecW(u"<p*>"));
  EXPECT_EQ(bytes[0], '<');
  EXPECT_EQ(bytes[2], 'p');
  EXPECT_EQ(bytes[4], 0);
  EXPECT_EQ(bytes[162], kAsterisk);
  EXPECT_EQ(bytes[324], '>');
  EXPECT_EQ(bytes[488], 2);
  EXPECT_EQ(bytes[493], 1);
}

TEST(TextSelectionMarkers, LongTextsAreCutToTheirFields) {
  const TSelectTextFile_RecW marker =
      StringToTSelectTextFile_RecW(std::u16string(100, u'a') + u"*" + std::u16string(90, u'b'));
  EXPECT_EQ(marker.seekStart.str(), std::u16string(80, u'a'));
  EXPECT_EQ(marker.length_of_seek, 80);
  EXPECT_EQ(marker.seekEnd.str(), std::u16string(80, u'b'));
}

TEST(TextSelectionMarkers, UnitsThatStandForNoWildcardAreDropped) {
  TSelectTextFile_RecW marker;
  marker.seekStart.assign(u"<");
  // 0x01 is no wildcard's replacement unit, so converting back drops it and keeps the asterisk.
  marker.seek_wilds.assign(std::u16string{u'\x01', kAsterisk});
  marker.seekEnd.assign(u">");
  EXPECT_EQ(TSelectTextFile_RecWToString(marker), u"<*>");
}

}  // namespace
