// The text forms of the settings records and the small routines over them: tag-treatment
// captions, the ignore-tags text, the encoding of wildcards and line breaks in typed-in text,
// concordance spans and sorts, relationship measures and the relationship threshold test,
// fixed-text helpers, selection types, type records, and the process-wide variables and option
// defaults the tools share. The records themselves are in my_types_mini.h.
//
// None of these routines fails: a text that does not parse gives the cleared record or the
// first enumeration value, an over-long text is cut to its field, and a value read from a file
// outside its enumeration's range gives the first value or an empty caption.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime1/definitions/my_types_mini.h"

// ---- Stored images that readers must tell from older layouts ----

// A chosen file as files hold it: the first kChosenFileStoredSize bytes of its image, with
// FolderData stored as -(FolderData + 1) (computed as ~FolderData, so that no value overflows).
// Stored this way a folder number of 0 or more is always negative on disk, which is how readers
// tell this layout from the older one.
std::array<uint8_t, kChosenFileStoredSize> StoredChosenFile(const TChosenFile_BaseRec &record);
// The record of a stored image: FolderData = -(stored + 1); the fields past the stored bytes are
// zero. Every stored value gives a record; INT32_MIN gives INT32_MAX.
TChosenFile_BaseRec ChosenFileFromStored(std::span<const uint8_t, kChosenFileStoredSize> bytes);

// Relationship settings as files hold them. Readers take a first byte of 5 or less for the older
// 32-byte layout, yet that byte (spare_stop) is zero in every record the system creates; so the
// stored image carries kMutualInfoCurrentMarker there, and reading it back gives the record with
// spare_stop cleared (the marker is no stop kind).
constexpr uint8_t kMutualInfoCurrentMarker = 0xFF;
std::array<uint8_t, 180> StoredMutualInfoSettings(const TMutual_info_settings32 &settings);
// The record of a stored image, with the marker cleared from spare_stop; any other first byte is
// kept as read.
TMutual_info_settings32 MutualInfoSettingsFromStored(std::span<const uint8_t, 180> bytes);

// Extra file statistics as files hold them. Readers take a version of 1 or less for the older
// 16-byte layout; the stored image carries a version of at least kExtraStatsCurrentVersion.
constexpr int32_t kExtraStatsCurrentVersion = 2;
std::array<uint8_t, 40> StoredExtraStats(const TFileInfoExtraStatsRec &stats);

// ---- Relationships ----

// The caption of a relationship measure ("Dice coefficient" ...); empty out of range.
std::u16string MutualInfoChoices(TMutualInfoStats stat);

// Whether the scores (one per measure, in enumeration order) pass the checked measures of
// checks. A measure passes when its score is at least its threshold; a NaN never passes.
// With test_all_procedures every checked measure must pass and at least one must be checked.
// Otherwise the first checked measure that passes answers true; a checked measure that fails
// answers false at once unless test_all_words lets the later checked measures be tried.
bool PassesRelationshipThresholdTests(const TConcgramMutualChecks &checks,
                                      const std::array<float, kMutualInfoStats> &scores);

// ---- Concordance sorts and spans ----

// The caption of a concordance sort ("L5", "Centre", "Filename" ...); empty out of range.
std::u16string SortStr(concordance_sort_type sort);

// The span from leftmost 50 - to_left to rightmost 50 + to_right, each kept within span_L50 ..
// span_R51 (horizons read from a file may be anything).
Tdouble_colloc_span_type CollocSpan(Tdouble_smallint_type horizons);

// The span of one of the eleven positional sorts (cs_left5 .. cs_right5): the sort value plus
// 45, within kFixedSortSpanFirst .. kFixedSortSpanLast. Any other sort has no position and gives
// span_Centre.
TConcordance_span_type SortSpanFromSort(concordance_sort_type sort);

// "L" and the distance for spans left of the centre, "R" and the distance for span_R01 ..
// span_R50, "Centre" for span_Centre and span_R51; empty beyond span_R51.
std::u16string ConcordanceSpanStr(TConcordance_span_type span);

// Main sort cs_left1, second and third cs_right1.
void SetConcSortToDefault(treble_sort_type &sorts);

// ---- Fixed texts and headings ----

// Clears the font name and copies at most 100 characters of name into it.
void SetARecFontname(fixed_character_format_rec32 &record, std::u16string_view name);
// Clear the field and copy at most 10 (30) characters.
void StringToTenWidechar(std::u16string_view text, TFixedText<11> &field);
void StringToThirtyWideChar(std::u16string_view text, TFixedText<31> &field);
// The text up to the terminator, at most 11 units.
std::u16string TenWideCharTostring(const TFixedText<11> &field);

// Swaps headings i and j; false, changing nothing, when either index is outside the array.
bool ExchangeTwoHeadings(size_t i, size_t j, std::vector<grid_head_type32> &headings);

// The caption of a descriptive statistic: "Total", "Max", "Min", "Mean", "Sd.", and the format
// "%d/%d" for gc_1 .. gc_12; empty out of range.
std::u16string TBaseDescriptivesStrings(TBaseDescriptivesSet which);

// ---- Tag treatment and ignore tags ----

// "tag treatment = words, no tags" and the like, from the catalogue; empty out of range.
std::u16string TallymanTagTreatmentToString(TTallymanTagTreatment treatment);
// The treatment whose caption equals text exactly; wltt_none for any other text.
TTallymanTagTreatment StringToTallymanTagTreatment(std::u16string_view text);

// The pairs in use, in order, each as opening "*" closing, joined by ",": "<*>,[*]".
std::u16string IgnoreTag_TypeToString(const TIgnore_tag_type &tags);
// Drops every "*" and every unit up to U+0020, splits the rest at ","; each non-empty piece
// gives one pair (its first unit opening, its last closing) in order, pieces after the sixth
// overwriting the sixth. Empty pieces give no pair.
TIgnore_tag_type StringToIgnoreTag_Type(std::u16string_view text);

// The description of standard marker m (sm_sentence_start .. sm_section_end) of the settings:
// "sentence start marked: <s>", with "(not marked)" for an empty marker; empty for another m.
std::u16string StandardMarkerDescription(const textsett_rec32 &settings, int marker);

// ---- Typed-in text ----

// Turns each "*", "?" and "#" with a character on both sides, neither a double quote, into the
// units 29, 28 and 27, then the catalogue's "<Enter>" into CR LF and "<Tab>" into a tab.
std::u16string EncodedCRLFTAB(std::u16string_view text);
// The reverse: 29, 28, 27 back to "*", "?", "#", CR LF to "<Enter>" and tab to "<Tab>".
std::u16string EncodedCRLFTABToReadableStr(std::u16string_view text);

// ---- Selection types, match actions, key-press modes ----

text_select_type SelectAtAllTypeFromNumber(int16_t n);
text_select_type SelectWithinTypeFromNumber(int16_t n);

enum Tmatch_action : uint8_t {
  match_now = 0,
  delete_matches = 1,
  delete_non_matches = 2,
  remove_match_marking = 3,
};
// The action of one of the tools' menu-command tags: 156, 157 and 209 delete matches, delete
// non-matches and remove the match marking; any other tag matches now.
Tmatch_action TagToMatchAction(int32_t tag);

enum TKeyPressMode : uint8_t { typing_in = 0, setting_categories = 1, editing_data = 2 };
// "Type-in", "Set" or "Edit"; empty out of range.
std::u16string Type_Mode_Str(TKeyPressMode mode);

// The index of the first / last true element; 0 when none is true.
size_t FirstChosenInArrayOfBoolean(std::span<const bool> chosen);
size_t LastChosenInArrayOfBoolean(std::span<const bool> chosen);

// ---- Type records ----
// A running word of a text: the low 28 bits number its type, the top four bits mark what
// follows it (bit 31 end of text, 30 end of paragraph or heading, 29 end of sentence, 28 a
// punctuation break).
using TTypeRec = uint32_t;
using TTypeRecArray = std::vector<TTypeRec>;
using TTypeRecArrayArray = std::vector<TTypeRecArray>;
constexpr bool TypeRecIsTextEnd(TTypeRec r) {
  return (r & 0x80000000u) != 0;
}
constexpr bool TypeRecIsParaHeadEnd(TTypeRec r) {
  return (r & 0x40000000u) != 0;
}
constexpr bool TypeRecIsSentEnd(TTypeRec r) {
  return (r & 0x20000000u) != 0;
}
constexpr bool TypeRecIsPunctEnd(TTypeRec r) {
  return (r & 0x10000000u) != 0;
}
constexpr bool TypeRecIsUnmarked(TTypeRec r) {
  return r < 0x10000000u;
}
constexpr TTypeRec TypeRecWithoutTextMarker(TTypeRec r) {
  return r & 0x0FFFFFFFu;
}
inline void ExchangeTwoTTypeRecs(TTypeRec &a, TTypeRec &b) {
  std::swap(a, b);
}

// ---- Process-wide variables and option defaults ----

// The tools' help handler, called with the control clicked.
extern std::function<void(const void *sender)> Global_HelpProc;
extern int32_t Global_MessageHelpCtx;  // help-topic number of the dialog being shown
extern bool Global_TimedOut;
extern std::u16string Global_user_ReadWrite_folder;  // the user's folder for written files
extern std::u16string Global_FailureMessage;
extern int32_t Global_LowestJumpTo;
extern const TIgnore_tag_type Global_Blank_ignoreTags;
extern bool Global_run_without_error_messages;
extern bool Global_FirstKeypress;
extern bool Global_ExcelOverloadNotified;
extern bool Global_Reserved_For_Next_version;
extern bool Global_Busy_Dont_Show_Data;
extern bool Global_BusySetting_Components;
extern bool Global_ShellCloseDown;
extern bool Global_tempFalse;
extern bool Global_in_heading;
extern bool Global_Update_Parser;
extern bool Global_batch_mode;

constexpr bool autosearch_confirm = true;
constexpr bool mask_wanted = true;
constexpr bool whole_word_search = true;
constexpr bool digraph_sorting = false;
constexpr bool go_now = false;
constexpr bool indexing_wordlist = false;
constexpr bool no_check_exit = false;
constexpr bool reverse_sorting = false;
constexpr char16_t default_tag_translation_starter = u'&';
constexpr char16_t default_tag_switch_off = u'/';
