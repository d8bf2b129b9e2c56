/*
 * Implements the routines declared in my_types.h and defines the process-wide variables declared
 * there. Stored images that readers must tell from older layouts are built with EncodeRecord and
 * DecodeRecord, then one field or byte is changed as the image is written and read back. Captions
 * come from fixed tables indexed by enumeration value through a bounded lookup, or from the
 * resource catalogue through LoadResString and FillIn. The text conversions for tag treatment,
 * ignore tags and typed-in wildcards come in pairs, each the reverse of the other, so the two
 * halves must change together.
 */
#include "runtime1/definitions/my_types.h"

#include <algorithm>
#include <utility>

#include "runtime1/definitions/GeneralRuntime1Const.h"

// Starts as an empty std::function; invoking it before a handler is assigned throws
// std::bad_function_call.
std::function<void(const void *sender)> Global_HelpProc;
int32_t Global_MessageHelpCtx = 0;
bool Global_TimedOut = false;
std::u16string Global_user_ReadWrite_folder;
std::u16string Global_FailureMessage;
int32_t Global_LowestJumpTo = 0;
// Value-initialised with {} and const, so it can only be compared against or copied from.
const TIgnore_tag_type Global_Blank_ignoreTags{};
bool Global_run_without_error_messages = false;
bool Global_FirstKeypress = false;
bool Global_ExcelOverloadNotified = false;
bool Global_Reserved_For_Next_version = false;
bool Global_Busy_Dont_Show_Data = false;
bool Global_BusySetting_Components = false;
bool Global_ShellCloseDown = false;
bool Global_tempFalse = false;
bool Global_in_heading = false;
bool Global_Update_Parser = false;
bool Global_batch_mode = false;

namespace {

// The entry of a caption table for a value; empty for a value beyond the table.
template <size_t N>
std::u16string Caption(const std::array<const char16_t *, N> &table, size_t value) {
  // The bound check means a value read from a file beyond the enumeration, such as 200 for a
  // seven-entry table, gives an empty caption instead of reading past the array.
  return value < N ? std::u16string(table[value]) : std::u16string();
}

// Prepends the digits least significant first: 12 gives '2', then '1' in front, so "12". The
// do-while makes 0 give "0". Here it is called only with the positive distances that
// ConcordanceSpanStr computes.
std::u16string Decimal(int value) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value > 0);
  return digits;
}

// Odd for negative numbers too (-3 is odd).
bool IsOdd(int32_t n) {
  // Tests the low bit because n % 2 is -1 for a negative odd n, so a test against 1 would call -3
  // even.
  return (n & 1) != 0;
}

}  // namespace

// Works on a copy, so the caller's record keeps its folder number. The whole image is encoded and
// then only its first kChosenFileStoredSize bytes are kept. The fields past that point are lost,
// which is why ChosenFileFromStored zero-fills them.
std::array<uint8_t, kChosenFileStoredSize> StoredChosenFile(const TChosenFile_BaseRec &record) {
  TChosenFile_BaseRec stored = record;
  // Bitwise complement: 0 becomes -1, 5 becomes -6 and -1 becomes 0.
  stored.FolderData = ~record.FolderData;
  const auto image = EncodeRecord(stored);
  std::array<uint8_t, kChosenFileStoredSize> out{};
  std::copy_n(image.begin(), kChosenFileStoredSize, out.begin());
  return out;
}

TChosenFile_BaseRec ChosenFileFromStored(std::span<const uint8_t, kChosenFileStoredSize> bytes) {
  // Zero-filled first, so the bytes past the stored prefix decode as zero fields.
  std::array<uint8_t, TRecordLayout<TChosenFile_BaseRec>::kSize> image{};
  std::copy(bytes.begin(), bytes.end(), image.begin());
  TChosenFile_BaseRec record = DecodeRecord<TChosenFile_BaseRec>(image);
  // Complementing again undoes the complement applied when storing, so a FolderData written by
  // StoredChosenFile comes back unchanged.
  record.FolderData = ~record.FolderData;
  return record;
}

std::array<uint8_t, 180> StoredMutualInfoSettings(const TMutual_info_settings32 &settings) {
  auto image = EncodeRecord(settings);
  // Written after encoding, so whatever spare_stop held is replaced by the marker. The array
  // length 180 must match the layout size that EncodeRecord returns for this record.
  image[0] = kMutualInfoCurrentMarker;
  return image;
}

TMutual_info_settings32 MutualInfoSettingsFromStored(std::span<const uint8_t, 180> bytes) {
  TMutual_info_settings32 settings = DecodeRecord<TMutual_info_settings32>(bytes);
  // Only the marker is cleared; a first byte of 3, for example, stays as coll_stop_paragraph.
  if (bytes[0] == kMutualInfoCurrentMarker) settings.spare_stop = coll_stop_none;
  return settings;
}

std::array<uint8_t, 40> StoredExtraStats(const TFileInfoExtraStatsRec &stats) {
  TFileInfoExtraStatsRec stored = stats;
  // Only raises the version: 0 or 1 becomes 2, and a version of 3 is stored as 3.
  if (stored.version < kExtraStatsCurrentVersion) stored.version = kExtraStatsCurrentVersion;
  return EncodeRecord(stored);
}

std::u16string MutualInfoChoices(TMutualInfoStats stat) {
  // The entries follow the TMutualInfoStats order, MI_Dice to MI_Log_Ratio, because the value is
  // used as the index.
  static constexpr std::array<const char16_t *, kMutualInfoStats> kCaptions = {
      u"Dice coefficient",
      u"Specific Mutual Information",
      u"MI3",
      u"Z Score",
      u"Log likelihood",
      u"T Score",
      u"Log ratio"};
  return Caption(kCaptions, stat);
}

bool PassesRelationshipThresholdTests(const TConcgramMutualChecks &checks,
                                      const std::array<float, kMutualInfoStats> &scores) {
  // Records whether any measure is checked, so the all-must-pass mode cannot succeed with nothing
  // checked.
  bool any_checked = false;
  for (size_t m = 0; m < kMutualInfoStats; ++m) {
    const TBoolAndSingleSettings &setting = checks.proc_settings[m];
    if (!setting.do_it) continue;
    any_checked = true;
    // Any comparison with NaN is false, so a NaN score fails its test.
    const bool passes = scores[m] >= setting.threshold;  // false for a NaN
    if (checks.test_all_procedures) {
      if (!passes) return false;
    } else if (passes) {
      return true;
    } else if (!checks.test_all_words) {
      return false;
    }
  }
  // Reached in all-must-pass mode when no checked measure failed, giving true only if one was
  // checked. It is also reached in any-passes mode when every checked measure failed under
  // test_all_words, or when none was checked; both of those give false.
  return checks.test_all_procedures && any_checked;
}

std::u16string SortStr(concordance_sort_type sort) {
  // Indexed by sort value, so the 31 entries follow concordance_sort_type from cs_left5 to
  // cs_byte_position.
  static constexpr std::array<const char16_t *, 31> kCaptions = {u"L5",
                                                                 u"L4",
                                                                 u"L3",
                                                                 u"L2",
                                                                 u"L1",
                                                                 u"Centre",
                                                                 u"R1",
                                                                 u"R2",
                                                                 u"R3",
                                                                 u"R4",
                                                                 u"R5",
                                                                 u"Context word",
                                                                 u"Set order",
                                                                 u"Filename",
                                                                 u"Date",
                                                                 u"Tag order",
                                                                 u"Tag distance",
                                                                 u"File %",
                                                                 u"Word number",
                                                                 u"Sentence number",
                                                                 u"Sentence position",
                                                                 u"Paragraph number",
                                                                 u"Paragraph position",
                                                                 u"Heading number",
                                                                 u"Heading position",
                                                                 u"Section number",
                                                                 u"Section position",
                                                                 u"Contextual frequency",
                                                                 u"Highlighted collocate",
                                                                 u"Whole concordance line",
                                                                 u"position in file"};
  return Caption(kCaptions, sort);
}

Tdouble_colloc_span_type CollocSpan(Tdouble_smallint_type horizons) {
  // Clamps in int before narrowing to the one-byte enumeration, so out-of-range results do not
  // wrap. With to_left 7 the result is 43. With to_left 80 it is -30, clamped to span_L50. With
  // to_right 60 it is 110, clamped to span_R51. A negative to_left of -5 gives 55.
  auto clamp = [](int value) {
    return static_cast<TConcordance_span_type>(value < span_L50   ? span_L50
                                               : value > span_R51 ? span_R51
                                                                  : value);
  };
  return {clamp(span_Centre - horizons.to_left), clamp(span_Centre + horizons.to_right)};
}

TConcordance_span_type SortSpanFromSort(concordance_sort_type sort) {
  // Every non-positional sort, cs_context_word_position and above, has no word position.
  if (sort > cs_right5) return span_Centre;
  // Relies on the positional sorts being numbered 0 to 10 from left to right: cs_left5 gives 45,
  // cs_centre gives 50 and cs_right5 gives 55.
  return static_cast<TConcordance_span_type>(static_cast<int>(sort) + span_L05);
}

std::u16string ConcordanceSpanStr(TConcordance_span_type span) {
  // Span 47 gives the catalogue's left prefix followed by "3"; span 53 gives the right prefix
  // followed by "3".
  if (span < span_Centre) return LoadResString(qvres::QVSpanLeft) + Decimal(span_Centre - span);
  if (span == span_Centre || span == span_R51) return LoadResString(qvres::QVSpanCentre);
  if (span < span_R51) return LoadResString(qvres::QVSpanRight) + Decimal(span - span_Centre);
  return {};
}

void SetConcSortToDefault(treble_sort_type &sorts) {
  // The array order is main, second and third sort.
  sorts = {cs_left1, cs_right1, cs_right1};
}

void SetARecFontname(fixed_character_format_rec32 &record, std::u16string_view name) {
  record.fontname.assign(name);
}

void StringToTenWidechar(std::u16string_view text, TFixedText<11> &field) {
  field.assign(text);
}

void StringToThirtyWideChar(std::u16string_view text, TFixedText<31> &field) {
  field.assign(text);
}

std::u16string TenWideCharTostring(const TFixedText<11> &field) {
  return field.str();
}

bool ExchangeTwoHeadings(size_t i, size_t j, std::vector<grid_head_type32> &headings) {
  // Passing the same index twice swaps an element with itself and still answers true.
  if (i >= headings.size() || j >= headings.size()) return false;
  std::swap(headings[i], headings[j]);
  return true;
}

std::u16string TBaseDescriptivesStrings(TBaseDescriptivesSet which) {
  static constexpr std::array<const char16_t *, 5> kNamed = {u"Total", u"Max", u"Min", u"Mean",
                                                             u"Sd."};
  // Values below gc_1 index the named table; any that fall past its five entries get an empty
  // caption from the bounded lookup. gc_1 to gc_12 all share the same two-number format text.
  if (which < gc_1) return Caption(kNamed, which);
  return which <= gc_12 ? u"%d/%d" : u"";
}

std::u16string TallymanTagTreatmentToString(TTallymanTagTreatment treatment) {
  // Each call loads both catalogue patterns. The affix caption is filled with prefix or suffix
  // first, and the result is then placed in the outer pattern.
  const std::u16string pattern = LoadResString(qvres::QVTagTreatment);
  const std::u16string as_affix = LoadResString(qvres::QVTagsAsAffixToWords);
  switch (treatment) {
    case wltt_none:
      return FillIn(pattern, {LoadResString(qvres::QVWordsNoTags)});
    case wltt_tags_as_prefix:
      return FillIn(pattern, {FillIn(as_affix, {LoadResString(qvres::QVPrefix)})});
    case wltt_tags_as_suffix:
      return FillIn(pattern, {FillIn(as_affix, {LoadResString(qvres::QVSuffix)})});
    case wltt_list_tags_only:
      return FillIn(pattern, {LoadResString(qvres::QVTagsOnlyNoWords)});
  }
  // Reached for a value outside the four enumerators, such as a corrupt byte read from a file.
  return {};
}

TTallymanTagTreatment StringToTallymanTagTreatment(std::u16string_view text) {
  // Rebuilds every caption and compares it with the text, so only the exact output of
  // TallymanTagTreatmentToString in the current catalogue language is recognised. Unrecognised
  // text gives the same wltt_none as a real match on "no tags".
  for (int t = 0; t < EnumCount(TTallymanTagTreatment{}); ++t) {
    const auto treatment = static_cast<TTallymanTagTreatment>(t);
    if (TallymanTagTreatmentToString(treatment) == text) return treatment;
  }
  return wltt_none;
}

std::u16string IgnoreTag_TypeToString(const TIgnore_tag_type &tags) {
  std::u16string text;
  for (int i = 0; i < kTagPairs; ++i) {
    const char16_t on = tags.chars[tag_on][i];
    const char16_t off = tags.chars[tag_off][i];
    // A slot with only one end set is left out as well as an empty one, so a half-filled pair
    // never shows.
    if (on == 0 || off == 0) continue;
    if (!text.empty()) text += u',';
    text += on;
    text += u'*';
    text += off;
  }
  return text;
}

TIgnore_tag_type StringToIgnoreTag_Type(std::u16string_view text) {
  // Slots that no piece reaches keep their default values.
  TIgnore_tag_type tags;
  std::u16string piece;
  int pair = 0;
  auto take = [&] {
    // An empty piece has no first or last character and gives no pair.
    if (piece.empty()) return;
    tags.chars[tag_on][pair] = piece.front();
    tags.chars[tag_off][pair] = piece.back();
    // The index never passes kTagPairs - 1, so it stays in range however many pieces arrive.
    if (pair < kTagPairs - 1) ++pair;
    piece.clear();
  };
  for (const char16_t c : text) {
    // Spaces and control units are dropped along with "*", so "< * >, [*]" gives the pieces "<>"
    // and "[]". A one-character piece "x" sets both ends to 'x'.
    if (c == u'*' || c <= 32) continue;
    if (c == u',')
      take();
    else
      piece += c;
  }
  // Takes the piece after the last comma, which no comma triggered.
  take();
  return tags;
}

std::u16string StandardMarkerDescription(const textsett_rec32 &settings, int marker) {
  // The patterns follow the markers' order from kFirstStandardMarker, so each index selects the
  // start or end pattern that matches it.
  static constexpr std::array<const TQVResourceString *, kStandardMarkers> kPatterns = {
      &qvres::QVSentenceStartMarked, &qvres::QVSentenceEndMarked,  &qvres::QVParagraphStartMarked,
      &qvres::QVParagraphEndMarked,  &qvres::QVHeadingStartMarked, &qvres::QVHeadingEndMarked,
      &qvres::QVSectionStartMarked,  &qvres::QVSectionEndMarked};
  if (marker < kFirstStandardMarker || marker >= kFirstStandardMarker + kStandardMarkers) return {};
  const size_t index = static_cast<size_t>(marker - kFirstStandardMarker);
  std::u16string text = settings.standard_markers[index].marker.str();
  // An unset marker is shown with the catalogue's not-marked text, not as a blank.
  if (text.empty()) text = LoadResString(qvres::QVNotMarked);
  return FillIn(LoadResString(*kPatterns[index]), {text});
}

namespace {

// The placeholder units for the three wildcards. EncodedCRLFTABToReadableStr maps them back, so
// the two sides must keep the same values.
constexpr char16_t kEncodedAsterisk = 29;
constexpr char16_t kEncodedQuestion = 28;
constexpr char16_t kEncodedHash = 27;

// Every wildcard with a character on both sides, neither a double quote, becomes its unit.
void EncodeWildcard(std::u16string &text, char16_t wildcard, char16_t unit) {
  // Starts at 1 and stops before the last unit, so a wildcard at either end of the text stays
  // literal. In "a**b" both stars are encoded, because an already encoded neighbour is not a
  // double quote.
  for (size_t i = 1; i + 1 < text.size(); ++i)
    if (text[i] == wildcard && text[i - 1] != u'"' && text[i + 1] != u'"') text[i] = unit;
}

void ReplaceAll(std::u16string &text, std::u16string_view from, std::u16string_view to) {
  // An empty search string would match at every position and never end the loop.
  if (from.empty()) return;
  // Resumes after the inserted text, so a replacement that itself contains the search string is
  // not scanned again.
  for (size_t at = text.find(from); at != std::u16string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::u16string EncodedCRLFTAB(std::u16string_view text) {
  std::u16string out(text);
  // The wildcards are encoded before the catalogue symbols are replaced, so the neighbours tested
  // are the characters the user typed.
  EncodeWildcard(out, u'*', kEncodedAsterisk);
  EncodeWildcard(out, u'?', kEncodedQuestion);
  EncodeWildcard(out, u'#', kEncodedHash);
  ReplaceAll(out, LoadResString(qvres::QVEnterSymbol), u"\r\n");
  ReplaceAll(out, LoadResString(qvres::QVTabSymbol), u"\t");
  return out;
}

std::u16string EncodedCRLFTABToReadableStr(std::u16string_view text) {
  std::u16string out;
  const std::u16string enter = LoadResString(qvres::QVEnterSymbol);
  const std::u16string tab = LoadResString(qvres::QVTabSymbol);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == kEncodedAsterisk)
      out += u'*';
    else if (c == kEncodedQuestion)
      out += u'?';
    else if (c == kEncodedHash)
      out += u'#';
    else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
      out += enter, ++i;
    else if (c == u'\t')
      out += tab;
    else
      out += c;
  }
  return out;
}

text_select_type SelectAtAllTypeFromNumber(int16_t n) {
  // Sample values: 20 gives excluir_or, 13 gives excluir_and, 4 gives incluir_and, and 5, 0 or any
  // negative number gives incluir_or.
  if (n > 13) return excluir_or;
  if (n == 13) return excluir_and;
  if (n == 1 || n == 4 || n == 7 || n == 10) return incluir_and;
  return incluir_or;
}

text_select_type SelectWithinTypeFromNumber(int16_t n) {
  // Sample values: 3 gives excluir_and, 14 gives excluir_or, 15 gives incluir_and and 16 gives
  // incluir_or. A negative odd number such as -3 also gives excluir_and.
  if (n <= 14) return IsOdd(n) ? excluir_and : excluir_or;
  return IsOdd(n) ? incluir_and : incluir_or;
}

Tmatch_action TagToMatchAction(int32_t tag) {
  switch (tag) {
    case 156:
      return delete_matches;
    case 157:
      return delete_non_matches;
    case 209:
      return remove_match_marking;
    default:
      return match_now;
  }
}

std::u16string Type_Mode_Str(TKeyPressMode mode) {
  static constexpr std::array<const char16_t *, 3> kCaptions = {u"Type-in", u"Set", u"Edit"};
  // A mode value above 2 read from a file gives an empty caption.
  return Caption(kCaptions, mode);
}

size_t FirstChosenInArrayOfBoolean(std::span<const bool> chosen) {
  for (size_t i = 0; i < chosen.size(); ++i)
    if (chosen[i]) return i;
  // The same 0 comes back when only element 0 is true, so a caller that must tell the two apart
  // has to check chosen[0].
  return 0;
}

size_t LastChosenInArrayOfBoolean(std::span<const bool> chosen) {
  // Counts down from size() and reads i - 1, so the unsigned index never wraps below zero; an
  // empty span reads nothing.
  for (size_t i = chosen.size(); i > 0; --i)
    if (chosen[i - 1]) return i - 1;
  return 0;
}
