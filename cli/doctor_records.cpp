/*
 * Builds, once, the list of records the doctor command can read, and reads a named one from a
 * file's bytes. Each Entry pairs what KnownRecords reports for a name with a Reader that takes the
 * bytes from the record's start and the saved version. Describe does the shared work for every
 * reader: it copies at most a limit of bytes into a zeroed image of one layout and keeps only the
 * rows that lie wholly within those bytes. ReadRecordAt finds the first entry with the name, runs
 * its reader and moves each row's offset from the record's start to the file's start.
 */
#include "cli/doctor_records.h"

#include <algorithm>
#include <functional>

#include "runtime1/definitions/my_types_mini.h"
#include "runtime1/definitions/my_types_tools.h"
#include "runtime1/definitions/wdef_old.h"
#include "runtime1/locale/convert_old_record_types.h"

namespace qv7 {

namespace {

using Reader = std::function<RecordReading(std::span<const uint8_t> ahead, uint32_t version)>;

// One name doctor accepts. KnownRecords lists its known part, and ReadRecordAt calls read with the
// bytes from the offset on and the version.
struct Entry {
  KnownRecord known;
  Reader read;
};

// The rows of layout R over the bytes ahead, up to limit bytes of it (the stored part of a
// layout longer in memory); rows beyond what is there are left out.
template <class R>
RecordReading Describe(std::span<const uint8_t> ahead, std::string why,
                       size_t limit = TRecordLayout<R>::kSize) {
  // The image is zeroed, so bytes past the end of the file decode as zero in DescribeRecord; the
  // loop below then drops every row that reaches into them.
  std::array<uint8_t, TRecordLayout<R>::kSize> image{};
  // With 100 bytes left in the file and a limit of 180, have is 100 and the reading is marked
  // incomplete.
  const size_t have = std::min(ahead.size(), limit);
  std::copy_n(ahead.begin(), have, image.begin());
  RecordReading reading;
  reading.layout = record_codec::TypeName<R>();
  reading.why = std::move(why);
  // The size is the limit, not kSize, so a layout whose stored part is shorter than its in-memory
  // form reports the stored size.
  reading.size = limit;
  reading.complete = have == limit;
  // A row is kept only when it ends within have. With have 100, a row at offset 96 of 8 bytes is
  // dropped, so a partly present field never shows zero-filled bytes.
  for (TFieldRow &row : DescribeRecord<R>(image))
    if (row.offset + row.size <= have) reading.rows.push_back(std::move(row));
  return reading;
}

// Makes an entry for a layout under its own type name, with the layout's full size and the summary
// "the layout NAME" unless one is given. Its reader ignores the version, reads the whole layout
// and gives "as named" as the reason.
template <class R>
Entry Plain(std::string summary = "") {
  const std::string name = record_codec::TypeName<R>();
  return {{name, TRecordLayout<R>::kSize, summary.empty() ? "the layout " + name : summary},
          [](std::span<const uint8_t> ahead, uint32_t) { return Describe<R>(ahead, "as named"); }};
}

// Chooses among three readings by what TextSettingsLayout finds from the version and the bytes:
// the current layout, the 16-bit era layout, or, for any other finding, a mixed reading built
// below.
RecordReading TextSettings(std::span<const uint8_t> ahead, uint32_t version) {
  const TLayoutFinding found = TextSettingsLayout(version, ahead);
  if (found.layout == TFoundLayout::current) return Describe<textsett_rec32>(ahead, found.why);
  if (found.layout == TFoundLayout::sixteen_bit_era)
    return Describe<textsett_rec_old>(ahead, found.why);
  // The first 32-bit language record, then the rest of the current layout.
  RecordReading reading = Describe<fixed_lang_details_rec32old>(ahead, found.why);
  // The current layout is read whole only to borrow its rows at offset 1040 and beyond. They
  // follow the language record's rows, so the reading stays in offset order.
  const RecordReading whole = Describe<textsett_rec32>(ahead, found.why);
  for (const TFieldRow &row : whole.rows)
    if (row.offset >= 1040) reading.rows.push_back(row);
  // Only the rows below 1040 come from the language record and get the "language_info." prefix.
  // The borrowed rows all start at 1040 or later, so they keep their names.
  for (TFieldRow &row : reading.rows)
    if (row.offset < 1040) row.name = "language_info." + row.name;
  reading.layout = "fixed_lang_details_rec32old + textsett_rec32";
  // The mixed reading covers the whole current layout, so its size and completeness come from that
  // reading and not from the language record alone.
  reading.size = whole.size;
  reading.complete = whole.complete;
  return reading;
}

// Reads the language record in the layout LanguageLayout finds. Every finding other than current
// or first_32_bit, including any added later, reads as fixed_lang_details_rec_old.
RecordReading Language(std::span<const uint8_t> ahead, uint32_t version) {
  const TLayoutFinding found = LanguageLayout(version, ahead);
  switch (found.layout) {
    case TFoundLayout::current:
      return Describe<fixed_lang_details_rec32>(ahead, found.why);
    case TFoundLayout::first_32_bit:
      return Describe<fixed_lang_details_rec32old>(ahead, found.why);
    default:
      return Describe<fixed_lang_details_rec_old>(ahead, found.why);
  }
}

// Only an old finding gives the old concordance layout; any other finding reads the current one.
RecordReading Concordance(std::span<const uint8_t> ahead, uint32_t version) {
  const TLayoutFinding found = ConcSettingsLayout(version, ahead);
  if (found.layout == TFoundLayout::old) return Describe<conc_settings_rec_old>(ahead, found.why);
  return Describe<TConcSettingsRec32>(ahead, found.why);
}

// Makes a reader for a record whose layout is decided by its marker bytes alone, so the version is
// ignored. An old finding reads the whole Old layout. Any other finding reads Current, limited to
// stored bytes, which is the full layout unless a shorter stored part is passed, as chosenfile
// does.
template <class Current, class Old>
Reader ByMarker(TLayoutFinding (*find)(std::span<const uint8_t>),
                size_t stored = TRecordLayout<Current>::kSize) {
  // The finder and limit are captured by value, so the returned reader stays usable after ByMarker
  // returns.
  return [find, stored](std::span<const uint8_t> ahead, uint32_t) {
    const TLayoutFinding found = find(ahead);
    if (found.layout == TFoundLayout::old) return Describe<Old>(ahead, found.why);
    return Describe<Current>(ahead, found.why, stored);
  };
}

// Built on first call and kept for the life of the program. Short names come first, then one entry
// per layout. ReadRecordAt takes the first entry whose name matches, so this order decides which
// one wins if a name is ever listed twice.
const std::vector<Entry> &Entries() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> e = {
        {{"textsett", 3028, "text settings, in whichever layout the version and bytes say"},
         TextSettings},
        {{"lang", 1040, "a language record, in whichever layout the version and bytes say"},
         Language},
        {{"conc", 2580, "concordance settings, current or old layout"}, Concordance},
        {{"mutualinfo", 180, "relationship settings, current or old layout"},
         ByMarker<TMutual_info_settings32, TMutual_info_settings_old>(MutualInfoLayout)},
        {{"chosenfile", kChosenFileStoredSize, "a chosen file, current or old layout"},
         ByMarker<TChosenFile_BaseRec, TChosenFile_BaseRecOld>(ChosenFileLayout,
                                                               kChosenFileStoredSize)},
        {{"extrastats", 40, "extra file statistics, current or old layout"},
         ByMarker<TFileInfoExtraStatsRec, TFileInfoExtraStatsRecOld>(ExtraStatsLayout)},
        {{"oldheading", kOldGridHeadingLong, "an old grid heading, long form"},
         [](std::span<const uint8_t> ahead, uint32_t) {
           // Both heading forms read the same type. Each passes its own byte count as the limit,
           // so the short form stops at kOldGridHeadingShort bytes and reports that size.
           return Describe<grid_head_type_old>(ahead, "long form", kOldGridHeadingLong);
         }},
        {{"oldheading-short", kOldGridHeadingShort, "an old grid heading, short form"},
         [](std::span<const uint8_t> ahead, uint32_t) {
           return Describe<grid_head_type_old>(ahead, "short form", kOldGridHeadingShort);
         }},
    };
    // A layout named by its type is read whole, whatever its marker bytes would say; the short
    // names above are the readers that choose a layout.
    const std::vector<Entry> plain = {Plain<textsett_rec32>(),
                                      Plain<fixed_lang_details_rec32>(),
                                      Plain<TConcSettingsRec32>(),
                                      Plain<TMutual_info_settings32>(),
                                      Plain<TMutualInfo_recFeb2016>(),
                                      Plain<TConcgramMutualChecks>(),
                                      Plain<QV_keywords_settings_type32>(),
                                      Plain<TKeyword_entry_rec>(),
                                      Plain<TChosenFile_BaseRec>(),
                                      Plain<TFileInfoExtraStatsRec>(),
                                      Plain<TOne_text_stats_rec>(),
                                      Plain<grid_head_type32>(),
                                      Plain<TSelectTextFile_RecW>(),
                                      Plain<TGeneralPlotSettings>(),
                                      Plain<wordlist_settings_rec>(),
                                      Plain<wordlist_counts_rec>(),
                                      Plain<collocation_settings>(),
                                      Plain<TWordClusterSettingsRec>(),
                                      Plain<wordlist_index_settings_rec>(),
                                      Plain<TMovingWindowSettings>(),
                                      Plain<TCharGramSettings>(),
                                      Plain<TConcgramSettings>(),
                                      Plain<TDetConsistSettings>(),
                                      Plain<TKeyWord_Database_settings>(),
                                      Plain<TCollocateScriptSettings>(),
                                      Plain<TWordCloudSettingsRec>(),
                                      Plain<TRulerPlotWordCloudColoursRec>(),
                                      Plain<TQVClipboardSettings>(),
                                      Plain<TMediaParseRec>(),
                                      Plain<TProxySettings>(),
                                      Plain<TFileHandledRec>(),
                                      Plain<TFilenameWideStringAndInteger>(),
                                      Plain<TSelectTextFile_RecA>(),
                                      Plain<TCollocateFurtherData>(),
                                      Plain<keyword_entry_rec_old>(),
                                      Plain<TwordAndFreqRec>(),
                                      Plain<THitAndWordCountRec>(),
                                      Plain<TRicheditHighlights>(),
                                      Plain<TConcordance_Sort_and_Wanted_type>(),
                                      Plain<tProgressParams>(),
                                      Plain<my_message_type>(),
                                      Plain<my_extra_message_type>(),
                                      Plain<T2ColoursRec>(),
                                      Plain<TVersionAndDateRec>(),
                                      Plain<fixed_lang_details_rec_old>(),
                                      Plain<fixed_lang_details_rec32old>(),
                                      Plain<textsett_rec_old>(),
                                      Plain<conc_settings_rec_old>(),
                                      Plain<TMutual_info_settings_old>(),
                                      Plain<TMutualInfo_recOld>(),
                                      Plain<one_text_stats_rec_old>(),
                                      Plain<grid_head_type_old>(),
                                      Plain<TChosenFile_BaseRecOld>(),
                                      Plain<TFileInfoExtraStatsRecOld>(),
                                      Plain<QV4_keywords_settings_type>(),
                                      Plain<QV_keywords_settings_type_old>()};
    // The plain entries go after the short names, matching the order KnownRecords promises.
    e.insert(e.end(), plain.begin(), plain.end());
    return e;
  }();
  return entries;
}

}  // namespace

// Copied once from Entries, in the same order, so the list and the names ReadRecordAt accepts stay
// in step.
const std::vector<KnownRecord> &KnownRecords() {
  static const std::vector<KnownRecord> known = [] {
    std::vector<KnownRecord> k;
    for (const Entry &e : Entries()) k.push_back(e.known);
    return k;
  }();
  return known;
}

// The name must match exactly; the search is linear over every entry, and an unknown name gives an
// empty result before any bytes are looked at.
std::optional<RecordReading> ReadRecordAt(const std::string &name, std::span<const uint8_t> bytes,
                                          size_t offset, uint32_t version) {
  const auto entry = std::find_if(Entries().begin(), Entries().end(),
                                  [&](const Entry &e) { return e.known.name == name; });
  if (entry == Entries().end()) return std::nullopt;
  // An offset at or past the end gives an empty span. Describe then copies nothing, keeps no rows
  // and, for any layout with a size above zero, marks the reading incomplete.
  const std::span<const uint8_t> ahead =
      offset <= bytes.size() ? bytes.subspan(offset) : std::span<const uint8_t>();
  RecordReading reading = entry->read(ahead, version);
  // Rows come back relative to the record's start. At offset 512, a field at 4 is reported at 516.
  for (TFieldRow &row : reading.rows) row.offset += offset;
  return reading;
}

}  // namespace qv7
