/*
 * Exercises the helper routines that sit beside the settings records: relationship threshold
 * checks, caption lookups, span and sort conversions, tag-treatment and ignore-tag text, typed-in
 * text encoding, fixed-length text fields, heading exchange, marker descriptions, selection-type
 * mapping, type-record bit tests and the stored byte images of two records. Most tests are tables
 * of cases run in a loop under SCOPED_TRACE, so a failure names its case. Out-of-range enumeration
 * values are fed in on purpose throughout, and each such lookup is expected to give an empty
 * caption or a default value. One test installs a caption translation and clears it again before
 * it ends.
 */
#include "runtime1/definitions/my_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "runtime1/definitions/GeneralRuntime1Const.h"

namespace {

// Stands in for a score that cannot be computed; no threshold, however low, may accept it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Marks each listed measure as checked with its threshold. Measures not listed keep their default,
// unchecked entries.
TConcgramMutualChecks Checks(bool all_procedures, bool all_words,
                             std::initializer_list<std::pair<TMutualInfoStats, float>> checked) {
  TConcgramMutualChecks checks;
  checks.test_all_procedures = all_procedures;
  checks.test_all_words = all_words;
  for (const auto &[stat, threshold] : checked) checks.proc_settings[stat] = {true, threshold};
  return checks;
}

// Modes as the cases show: test_all_procedures requires every checked measure to pass.
// test_all_words lets any one of them pass. With neither flag set, only the first checked measure
// decides. A score passes when it is at least its threshold, and with nothing checked the result
// is false in every mode.
TEST(RelationshipThreshold, ChecksByMode) {
  // Scores: MI 2 (fails a threshold of 3), T score 5 (passes 4), Z NaN.
  std::array<float, kMutualInfoStats> scores{};
  scores[MI_MI] = 2;
  scores[MI_T_Score] = 5;
  scores[MI_Z] = kNaN;
  struct Case {
    const char *name;
    TConcgramMutualChecks checks;
    bool expected;
  };
  const Case cases[] = {
      {"nothing checked, all procedures", Checks(true, false, {}), false},
      {"nothing checked, first measure", Checks(false, false, {}), false},
      {"nothing checked, any measure", Checks(false, true, {}), false},
      {"first checked fails, later passes", Checks(false, false, {{MI_MI, 3}, {MI_T_Score, 4}}),
       false},
      {"any checked may pass", Checks(false, true, {{MI_MI, 3}, {MI_T_Score, 4}}), true},
      {"all must pass, one fails", Checks(true, false, {{MI_MI, 3}, {MI_T_Score, 4}}), false},
      {"all must pass, all do", Checks(true, false, {{MI_MI, 2}, {MI_T_Score, 4}}), true},
      {"a score equal to the threshold passes", Checks(false, false, {{MI_MI, 2}}), true},
      {"a NaN never passes", Checks(false, true, {{MI_Z, -1000}}), false},
      {"a NaN fails all procedures", Checks(true, false, {{MI_Z, -1000}, {MI_T_Score, 4}}), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PassesRelationshipThresholdTests(c.checks, scores), c.expected);
  }
}

// Each value just past the end of its table must give an empty caption instead of reading beyond
// the table.
TEST(Captions, TablesAndOutOfRangeValues) {
  EXPECT_EQ(MutualInfoChoices(MI_Dice), u"Dice coefficient");
  EXPECT_EQ(MutualInfoChoices(MI_Log_Ratio), u"Log ratio");
  EXPECT_EQ(MutualInfoChoices(static_cast<TMutualInfoStats>(7)), u"");
  EXPECT_EQ(SortStr(cs_left5), u"L5");
  EXPECT_EQ(SortStr(cs_word_rarity), u"Contextual frequency");
  EXPECT_EQ(SortStr(cs_byte_position), u"position in file");
  EXPECT_EQ(SortStr(static_cast<concordance_sort_type>(31)), u"");
  EXPECT_EQ(TBaseDescriptivesStrings(gc_sd), u"Sd.");
  EXPECT_EQ(TBaseDescriptivesStrings(gc_12), u"%d/%d");
  EXPECT_EQ(TBaseDescriptivesStrings(static_cast<TBaseDescriptivesSet>(17)), u"");
  EXPECT_EQ(Type_Mode_Str(typing_in), u"Type-in");
  EXPECT_EQ(Type_Mode_Str(editing_data), u"Edit");
  EXPECT_EQ(Type_Mode_Str(static_cast<TKeyPressMode>(3)), u"");
}

TEST(ConcordanceSpans, TextsSortsAndHorizons) {
  // Span values run from 0 (L50) through 50 (Centre) to 100 (R50). Value 101 also captions as
  // Centre, and 102 or more captions as empty.
  const std::pair<int, std::u16string> texts[] = {{0, u"L50"},      {45, u"L5"}, {49, u"L1"},
                                                  {50, u"Centre"},  {51, u"R1"}, {100, u"R50"},
                                                  {101, u"Centre"}, {102, u""},  {255, u""}};
  for (const auto &[value, text] : texts)
    EXPECT_EQ(ConcordanceSpanStr(static_cast<TConcordance_span_type>(value)), text) << value;

  EXPECT_EQ(CollocSpan({5, 5}), (Tdouble_colloc_span_type{span_L05, span_R05}));
  EXPECT_EQ(CollocSpan({0, 0}), (Tdouble_colloc_span_type{span_Centre, span_Centre}));
  // Horizons read from a file may be anything; the span stays within its range.
  EXPECT_EQ(CollocSpan({-32768, 32767}), (Tdouble_colloc_span_type{span_R51, span_R51}));
  EXPECT_EQ(CollocSpan({32767, -32768}), (Tdouble_colloc_span_type{span_L50, span_L50}));

  // Sort types that are not a position left or right of the centre, such as cs_filename, map to
  // span_Centre.
  EXPECT_EQ(SortSpanFromSort(cs_left5), span_L05);
  EXPECT_EQ(SortSpanFromSort(cs_centre), span_Centre);
  EXPECT_EQ(SortSpanFromSort(cs_right5), span_R05);
  EXPECT_EQ(SortSpanFromSort(cs_filename), span_Centre);

  // The whole array is replaced by the default, whatever it held before.
  treble_sort_type sorts{cs_whole_line, cs_set, cs_set};
  SetConcSortToDefault(sorts);
  EXPECT_EQ(sorts, (treble_sort_type{cs_left1, cs_right1, cs_right1}));
}

TEST(TagTreatment, CaptionsAndTheirReverse) {
  const std::pair<TTallymanTagTreatment, std::u16string> captions[] = {
      {wltt_none, u"tag treatment = words, no tags"},
      {wltt_tags_as_prefix, u"tag treatment = tags as prefix to words"},
      {wltt_tags_as_suffix, u"tag treatment = tags as suffix to words"},
      {wltt_list_tags_only, u"tag treatment = tags only, no words"}};
  // Each caption must map back to its own treatment exactly.
  for (const auto &[treatment, caption] : captions) {
    EXPECT_EQ(TallymanTagTreatmentToString(treatment), caption);
    EXPECT_EQ(StringToTallymanTagTreatment(caption), treatment);
  }
  // Matching is exact: a trailing space or unknown text gives wltt_none rather than a partial
  // match.
  EXPECT_EQ(StringToTallymanTagTreatment(u"tag treatment = tags as suffix to words "), wltt_none);
  EXPECT_EQ(StringToTallymanTagTreatment(u"xyz"), wltt_none);
  EXPECT_EQ(TallymanTagTreatmentToString(static_cast<TTallymanTagTreatment>(4)), u"");
}

// The translated resource string is inserted into the caption, and the reverse lookup accepts the
// translated caption.
TEST(TagTreatment, FollowsATranslatedCatalogue) {
  ASSERT_TRUE(SetResStringTranslation("_QVSuffix", u"Suffix"));
  EXPECT_EQ(TallymanTagTreatmentToString(wltt_tags_as_suffix),
            u"tag treatment = tags as Suffix to words");
  EXPECT_EQ(StringToTallymanTagTreatment(u"tag treatment = tags as Suffix to words"),
            wltt_tags_as_suffix);
  // The translation is cleared so that later tests see the untranslated captions.
  ClearResStringTranslations();
}

// Fills the tag_on row with the units of on and the tag_off row with the units of off, pair by
// pair, leaving unused entries at their defaults.
TIgnore_tag_type Pairs(std::u16string_view on, std::u16string_view off) {
  TIgnore_tag_type tags;
  for (size_t i = 0; i < on.size(); ++i) tags.chars[tag_on][i] = on[i];
  for (size_t i = 0; i < off.size(); ++i) tags.chars[tag_off][i] = off[i];
  return tags;
}

// Each comma-separated piece gives one pair: its first unit opens and its last unit closes, so
// "<p*>" and "{}" behave like "<*>". Pieces of one unit, such as " " or "*", give no pair.
TEST(IgnoreTags, TextToPairs) {
  struct Case {
    std::u16string text;
    TIgnore_tag_type tags;
  };
  const Case cases[] = {
      {u"", {}},
      {u"< * >, [ * ]", Pairs(u"<[", u">]")},
      {u"<*>", Pairs(u"<", u">")},
      {u"<p*>", Pairs(u"<", u">")},
      {u"{}", Pairs(u"{", u"}")},
      // empty pieces give no pair
      {u",,<*>,, ,*,", Pairs(u"<", u">")},
      {u",", {}},
      // pieces after the sixth overwrite the sixth pair
      {u"a*b,c*d,e*f,g*h,i*j,k*l,m*n", Pairs(u"acegim", u"bdfhjn")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(StringToIgnoreTag_Type(c.text), c.tags);
  }
}

// Pairs are written as opener, '*', closer, joined by commas with no spaces. An empty set gives an
// empty string.
TEST(IgnoreTags, PairsToText) {
  EXPECT_EQ(IgnoreTag_TypeToString(Pairs(u"<[", u">]")), u"<*>,[*]");
  EXPECT_EQ(IgnoreTag_TypeToString({}), u"");
  // A pair with only one unit is not in use.
  EXPECT_EQ(IgnoreTag_TypeToString(Pairs(u"<[{", std::u16string_view(u">\0}", 3))), u"<*>,{*}");
  // Converting to pairs and back reproduces canonical text.
  EXPECT_EQ(IgnoreTag_TypeToString(StringToIgnoreTag_Type(u"<*>,[*]")), u"<*>,[*]");
}

// Inside a word, '*' becomes 0x1D, '?' becomes 0x1C and '#' becomes 0x1B. A '*' at either end of
// the text or next to a quote is kept as typed. "<Enter>" becomes CR LF and "<Tab>" becomes a tab.
// Each case is also decoded back to its typed form.
TEST(TypedInText, EncodingAndItsReverse) {
  struct Case {
    std::u16string typed;
    std::u16string encoded;
  };
  const Case cases[] = {
      {u"*ing", u"*ing"},
      {u"ing*", u"ing*"},
      {u"a*b",
       u"a\x1D"
       u"b"},
      {u"\"*\"", u"\"*\""},
      {u"a*\"", u"a*\""},
      {u"a?b#c",
       u"a\x1C"
       u"b\x1B"
       u"c"},
      {u"a**b",
       u"a\x1D\x1D"
       u"b"},
      {u"x<Enter>y<Tab>z", u"x\r\ny\tz"},
      {u"<Enter><Enter>", u"\r\n\r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
    EXPECT_EQ(EncodedCRLFTAB(c.typed), c.encoded);
    EXPECT_EQ(EncodedCRLFTABToReadableStr(c.encoded), c.typed);
  }
  // A lone carriage return or line feed is kept as it is.
  EXPECT_EQ(EncodedCRLFTABToReadableStr(u"a\rb\nc"), u"a\rb\nc");
}

// Each field keeps at most N - 1 units, so a longer string is cut. For example, 12 letters into
// TFixedText<11> leave 10, and 150 units into a 101-unit font name leave 100 with a zero after
// them.
TEST(FixedTexts, CutsToTheirFields) {
  TFixedText<11> ten;
  StringToTenWidechar(u"abcdefghijkl", ten);
  EXPECT_EQ(TenWideCharTostring(ten), u"abcdefghij");
  // A shorter string must also clear the units left over from the longer one.
  StringToTenWidechar(u"xy", ten);
  EXPECT_EQ(TenWideCharTostring(ten), u"xy");
  EXPECT_EQ(ten.units[2], 0);  // the rest cleared

  TFixedText<31> thirty;
  StringToThirtyWideChar(std::u16string(40, u'q'), thirty);
  EXPECT_EQ(thirty.str(), std::u16string(30, u'q'));

  fixed_character_format_rec32 font;
  SetARecFontname(font, std::u16string(150, u'F'));
  EXPECT_EQ(font.fontname.str(), std::u16string(100, u'F'));
  EXPECT_EQ(font.fontname.units[100], 0);
}

// An index outside the vector makes the exchange return false and leaves the headings as they
// were.
TEST(Headings, ExchangeChecksItsIndexes) {
  std::vector<grid_head_type32> headings(2);
  headings[0].heading = u"a";
  headings[1].heading = u"b";
  EXPECT_TRUE(ExchangeTwoHeadings(0, 1, headings));
  EXPECT_EQ(headings[0].heading, u"b");
  EXPECT_FALSE(ExchangeTwoHeadings(0, 2, headings));
  EXPECT_EQ(headings[0].heading, u"b");
}

// Markers are stored from index 0 while marker numbers start at kFirstStandardMarker, hence the
// subtraction. An empty marker is described as "(not marked)", and numbers 13 and 22 give an empty
// description.
TEST(StandardMarkers, Descriptions) {
  textsett_rec32 settings;
  settings.standard_markers[sm_heading_end - kFirstStandardMarker].marker.assign(u"</h>");
  EXPECT_EQ(StandardMarkerDescription(settings, sm_heading_end), u"heading end marked: </h>");
  EXPECT_EQ(StandardMarkerDescription(settings, sm_sentence_start),
            u"sentence start marked: (not marked)");
  EXPECT_EQ(StandardMarkerDescription(settings, 13), u"");
  EXPECT_EQ(StandardMarkerDescription(settings, 22), u"");
}

// Numbers with no entry of their own, including negatives and zero, fall back to a default that
// differs between the two mappings: incluir_or for "at all", excluir_and for "within".
TEST(SelectionTypes, FromNumbers) {
  const std::pair<int16_t, text_select_type> at_all[] = {
      {14, excluir_or},  {13, excluir_and}, {1, incluir_and}, {7, incluir_and},
      {10, incluir_and}, {12, incluir_or},  {-5, incluir_or}, {0, incluir_or}};
  for (const auto &[n, type] : at_all) EXPECT_EQ(SelectAtAllTypeFromNumber(n), type) << n;
  const std::pair<int16_t, text_select_type> within[] = {{3, excluir_and}, {4, excluir_or},
                                                         {14, excluir_or}, {15, incluir_and},
                                                         {16, incluir_or}, {-3, excluir_and}};
  for (const auto &[n, type] : within) EXPECT_EQ(SelectWithinTypeFromNumber(n), type) << n;
}

TEST(SmallRoutines, MatchActionsChoicesAndTypeRecords) {
  // Tags other than the three recognised ones give match_now.
  EXPECT_EQ(TagToMatchAction(156), delete_matches);
  EXPECT_EQ(TagToMatchAction(157), delete_non_matches);
  EXPECT_EQ(TagToMatchAction(209), remove_match_marking);
  EXPECT_EQ(TagToMatchAction(0), match_now);

  // Both searches return 0 when nothing is chosen, the same value as when only the first element
  // is chosen.
  const bool none[] = {false, false};
  const bool some[] = {false, true, false, true, false};
  EXPECT_EQ(FirstChosenInArrayOfBoolean(none), 0u);
  EXPECT_EQ(LastChosenInArrayOfBoolean(none), 0u);
  EXPECT_EQ(FirstChosenInArrayOfBoolean(some), 1u);
  EXPECT_EQ(LastChosenInArrayOfBoolean(some), 3u);
  EXPECT_EQ(LastChosenInArrayOfBoolean({}), 0u);

  // Bit 31 marks a text end and is stripped by TypeRecWithoutTextMarker, leaving 5. Bits 28, 29
  // and 30 mark punctuation, sentence and paragraph-or-heading ends. A value with bits 28 to 31
  // all clear counts as unmarked.
  EXPECT_TRUE(TypeRecIsTextEnd(0x80000005u));
  EXPECT_EQ(TypeRecWithoutTextMarker(0x80000005u), 5u);
  EXPECT_TRUE(TypeRecIsUnmarked(0x0FFFFFFFu));
  EXPECT_FALSE(TypeRecIsUnmarked(0x10000000u));
  EXPECT_TRUE(TypeRecIsPunctEnd(0x10000000u));
  EXPECT_TRUE(TypeRecIsSentEnd(0x20000001u));
  EXPECT_FALSE(TypeRecIsParaHeadEnd(0x20000001u));
  EXPECT_TRUE(TypeRecIsParaHeadEnd(0x40000000u));
}

// The folder is stored as its bitwise complement, little-endian: 0 becomes FF FF FF FF and 4
// becomes FB FF FF FF. hits keeps its offset 48, where the low byte 0x04 appears. The file name is
// not stored, so it reads back empty.
TEST(StoredImages, ChosenFileKeepsSixtyFourBytesWithTheFolderNegated) {
  struct Case {
    int32_t folder;
    std::array<uint8_t, 4> stored;
  };
  const Case cases[] = {{0, {0xFF, 0xFF, 0xFF, 0xFF}},
                        {4, {0xFB, 0xFF, 0xFF, 0xFF}},
                        {INT32_MAX, {0x00, 0x00, 0x00, 0x80}},
                        {INT32_MIN, {0xFF, 0xFF, 0xFF, 0x7F}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.folder);
    TChosenFile_BaseRec file;
    file.FolderData = c.folder;
    file.hits = 0x01020304;
    file.ShortFileName = u"a.txt";
    const auto stored = StoredChosenFile(file);
    EXPECT_TRUE(std::equal(c.stored.begin(), c.stored.end(), stored.begin()));
    EXPECT_EQ(stored[48], 0x04);
    const TChosenFile_BaseRec back = ChosenFileFromStored(stored);
    EXPECT_EQ(back.FolderData, c.folder);
    EXPECT_EQ(back.hits, file.hits);
    EXPECT_EQ(back.ShortFileName, u"");
  }
}

// A reader tells the current layouts from older ones by bytes that records created by the
// system hold as zero; the stored images set them, and read back as the record.
TEST(StoredImages, CurrentLayoutsCarryTheirMarkers) {
  // After storing, byte 0 is greater than 5, yet the stored image still decodes to the record that
  // was stored.
  TMutual_info_settings32 settings;
  settings.stop_at = coll_stop_sentence;
  settings.MI_span = 5;
  const auto mi = StoredMutualInfoSettings(settings);
  EXPECT_GT(mi[0], 5);
  EXPECT_EQ(MutualInfoSettingsFromStored(mi), settings);

  // A default version of 0 is stored as kExtraStatsCurrentVersion at byte 12, while an explicit
  // version such as 7 is stored unchanged.
  TFileInfoExtraStatsRec stats;
  stats.total_bytes = 1000;
  const auto extra = StoredExtraStats(stats);
  EXPECT_EQ(extra[12], kExtraStatsCurrentVersion);
  const TFileInfoExtraStatsRec back = DecodeRecord<TFileInfoExtraStatsRec>(extra);
  EXPECT_EQ(back.total_bytes, 1000);
  EXPECT_GT(back.version, 1);
  stats.version = 7;
  EXPECT_EQ(StoredExtraStats(stats)[12], 7);
}

}  // namespace
