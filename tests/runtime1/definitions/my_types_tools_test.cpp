/*
 * Checks the fixed byte images of the tool-settings records. Each record's size and the offsets of
 * chosen fields are read back through DescribeRecord over an all-zero image, and EncodeRecord and
 * DecodeRecord are checked against exact bytes and round trips. Further tests check that
 * DescribeRecord flags values a writer would not produce, and that references are written as zeros
 * while opaque and reserved bytes pass through unchanged. The rest check enumeration counts and
 * names, and that copying a grid cell shares its time line rather than duplicating it.
 */
#include "runtime1/definitions/my_types_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The row of a described image with the given name; fails the test when there is none.
TFieldRow RowNamed(const TFieldRows &rows, const std::string &name) {
  // Returns the first row whose name matches. On a miss, ADD_FAILURE records a non-fatal failure
  // and a default row is returned, so the caller's later EXPECTs fail on empty values instead of
  // the test stopping.
  for (const TFieldRow &row : rows)
    if (row.name == name) return row;
  ADD_FAILURE() << "no field " << name;
  return {};
}

// Describes an image of TRecordLayout<R>::kSize zero bytes. Only the rows' offsets and sizes are
// used from it, so the byte values do not matter.
template <class R>
TFieldRows RowsOfZeros() {
  // The braces value-initialise the array, so every byte is zero.
  std::array<uint8_t, TRecordLayout<R>::kSize> bytes{};
  return DescribeRecord<R>(bytes);
}

// One expected field: its name as DescribeRecord prints it, with nested fields joined by dots and
// array elements written as [i], and its offset and size in bytes.
struct Placement {
  std::string field;
  size_t offset;
  size_t size;
};

template <class R>
void ExpectPlacements(size_t size, std::initializer_list<Placement> placements) {
  // The traced type name, and the field name traced below, tell a failure message which record and
  // which field disagreed, since one call checks many fields.
  SCOPED_TRACE(typeid(R).name());
  // The whole record's size is checked first; the field rows are then looked up one by one by
  // name.
  EXPECT_EQ(TRecordLayout<R>::kSize, size);
  const TFieldRows rows = RowsOfZeros<R>();
  for (const Placement &p : placements) {
    SCOPED_TRACE(p.field);
    const TFieldRow row = RowNamed(rows, p.field);
    EXPECT_EQ(row.offset, p.offset);
    EXPECT_EQ(row.size, p.size);
  }
}

// Each record's size, and the fields whose place depends on the padding before them or on
// the width of what comes before.
TEST(ToolRecords, SizesAndPlacements) {
  // For example, maximumWordLength sits at 23 with size 1, so it is the last byte of this 24-byte
  // record.
  ExpectPlacements<wordlist_settings_rec>(
      24, {{"WL_original_entries", 8, 4}, {"maximumWordLength", 23, 1}});
  ExpectPlacements<wordlist_counts_rec>(12, {{"entries_count", 8, 4}});
  // Fields inside a nested record are named with a dot, here the to_right member of horizons.
  ExpectPlacements<collocation_settings>(4, {{"horizons.to_right", 2, 2}});
  ExpectPlacements<TWordClusterSettingsRec>(
      40, {{"stop_at", 12, 1}, {"cluster_size_max", 16, 4}, {"spareb", 29, 3}, {"spare", 32, 8}});
  // The largest record: fields several nested records deep are checked at offsets counted from the
  // start of the outer record, not of the nested one.
  ExpectPlacements<wordlist_index_settings_rec>(3352,
                                                {{"spare_index_textsettings.spare", 4 + 2712, 316},
                                                 {"mutual_inforec.MI_span", 3032 + 16, 4},
                                                 {"collocation_rec.horizons.to_left", 3212, 2},
                                                 {"cluster_settings.cluster_size_min", 3244, 4},
                                                 {"version_number", 3288, 4},
                                                 {"spare", 3300, 52}});
  ExpectPlacements<TMovingWindowSettings>(68, {{"Processing_runs", 16, 4}, {"spare", 20, 48}});
  ExpectPlacements<TCharGramSettings>(
      124,
      {{"word_positions", 0, 4}, {"version_number", 40, 4}, {"spBool", 49, 3}, {"spare", 52, 72}});
  ExpectPlacements<TConcgramSettings>(96, {{"separator", 8, 2}, {"spare", 12, 84}});
  ExpectPlacements<TDetConsistSettings>(56, {{"spareBools", 5, 7}, {"min_freq", 12, 4}});
  ExpectPlacements<TKeyWord_Database_settings>(
      68,
      {{"association_statistic", 16, 1}, {"min_association_strength", 20, 4}, {"spare", 32, 36}});
  ExpectPlacements<TCollocateScriptSettings>(84, {{"min_collocate_list_total", 36, 4}});
  ExpectPlacements<TWordCloudSettingsRec>(
      60, {{"horz_squeeze", 8, 4}, {"output_case", 16, 1}, {"min_font_size", 20, 4}});
  // Array elements are named by index: colours[9] at 36 with size 4 is 9 × 4 bytes from offset 0,
  // and plot_divisions follows it at 40.
  ExpectPlacements<TRulerPlotWordCloudColoursRec>(
      44, {{"colours[9]", 36, 4}, {"plot_divisions", 40, 4}});
  ExpectPlacements<TQVClipboardSettings>(24, {{"spare", 4, 20}});
  ExpectPlacements<TMediaParseRec>(1316, {{"file_containing_lookup_table", 2, 522},
                                          {"start_of_filename", 1046, 62},
                                          {"start_marker", 1134, 22},
                                          {"filename_extensions", 1156, 132},
                                          {"grow_by", 1288, 4}});
  ExpectPlacements<TProxySettings>(908, {{"portnumber", 522, 62}, {"password", 746, 162}});
  ExpectPlacements<TFileHandledRec>(56, {{"UTFSigned", 13, 1}, {"spare", 16, 40}});
  ExpectPlacements<TFilenameWideStringAndInteger>(528, {{"filecount", 524, 4}});
  ExpectPlacements<TSelectTextFile_RecA>(252, {{"seek_wilds", 81, 81},
                                               {"seekEnd", 162, 81},
                                               {"length_of_seek", 244, 4},
                                               {"contains_wildcard", 249, 1}});
  ExpectPlacements<TCollocateFurtherData>(
      200,
      {{"spare_further_data_ptr", 4, 4}, {"association_values[6]", 32, 4}, {"spare", 36, 164}});
  ExpectPlacements<keyword_entry_rec_old>(16, {{"x2", 8, 4}, {"w", 12, 4}});
  ExpectPlacements<TwordAndFreqRec>(8, {{"frequencia", 4, 4}});
  ExpectPlacements<THitAndWordCountRec>(8, {{"wordcount", 4, 4}});
  ExpectPlacements<TRicheditHighlights>(8, {{"stop", 4, 4}});
  // Six bytes with one-byte elements: TrebleSort[2] is at 2, and the Wanted array starts right
  // after it at 3.
  ExpectPlacements<TConcordance_Sort_and_Wanted_type>(
      6, {{"TrebleSort[2]", 2, 1}, {"Wanted[0]", 3, 1}});
  ExpectPlacements<tProgressParams>(832, {{"other_requests", 1, 2},
                                          {"percents[1]", 8, 4},
                                          {"Centre[0]", 12, 4},
                                          {"mensagem_curta", 28, 402},
                                          {"mensagem_longa", 430, 402}});
  ExpectPlacements<my_message_type>(
      8, {{"code_and_tool.calling_tool", 2, 1}, {"window_which_sent_it", 4, 4}});
  ExpectPlacements<my_extra_message_type>(8, {{"additional", 4, 4}});
  ExpectPlacements<T2ColoursRec>(8, {{"textbackground", 4, 4}});
  ExpectPlacements<TVersionAndDateRec>(204, {{"version", 0, 102}, {"date", 102, 102}});
}

TEST(ToolRecords, ProgressReportImage) {
  // The expected head traces this record: main becomes byte 0 (5), other_requests becomes bytes 1
  // and 2, byte 3 is a zero padding byte, percents[0] = 50 and percents[1] = -1 become
  // little-endian 32-bit values at 4 and 8, and Centre[0] = 0x0102 becomes 02 01 00 00 at 12.
  tProgressParams p;
  p.main = progress_speed;
  // The set is stored one bit per value, low bit first: the bit at byte 1 bit 0 and the bit at
  // byte 2 bit 2 give 0x01 and 0x04.
  p.other_requests = {progress_percent_this, progress_error};
  p.percents = {50, -1};
  p.Centre = {0x0102, 3};
  p.mensagem_curta.assign(u"ok");
  const auto bytes = EncodeRecord(p);
  const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 16);
  EXPECT_EQ(head, (std::vector<uint8_t>{5, 0x01, 0x04, 0, 50, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x02,
                                        0x01, 0, 0}));
  // mensagem_curta starts at 28 and holds UTF-16 little-endian units, so each character takes two
  // bytes: 'o' at 28, 'k' at 30 and the terminator at 32.
  EXPECT_EQ(bytes[28], 'o');
  EXPECT_EQ(bytes[30], 'k');
  EXPECT_EQ(bytes[32], 0);
  // Decoding the image must give back a record equal to the one encoded, field for field.
  EXPECT_EQ(DecodeRecord<tProgressParams>(bytes), p);
}

TEST(ToolRecords, MessageAndEightBitMarkerImages) {
  my_message_type m;
  // The code 0x1234 is written little-endian at 0 as 34 12 and the tool as one byte at 2. Byte 3
  // is zero padding, and -2 becomes FE FF FF FF at 4.
  m.code_and_tool = {0x1234, tt_tallyman};
  m.window_which_sent_it = -2;
  const auto mb = EncodeRecord(m);
  EXPECT_EQ(std::vector<uint8_t>(mb.begin(), mb.end()),
            (std::vector<uint8_t>{0x34, 0x12, static_cast<uint8_t>(tt_tallyman), 0, 0xFE, 0xFF,
                                  0xFF, 0xFF}));

  TSelectTextFile_RecA a;
  a.seekStart.assign("<body>");
  // seekEnd sits at 162 with 81 bytes, so its 80 characters fill 162 to 241 and the terminator is
  // at 162 + 80.
  a.seekEnd.assign(std::string(100, 'x'));  // cut to 80 and terminated
  a.length_of_seek = 6;
  a.ato_necessario = excluir_or;
  a.contains_wildcard = true;
  const auto ab = EncodeRecord(a);
  EXPECT_EQ(ab[0], '<');
  EXPECT_EQ(ab[162 + 79], 'x');
  EXPECT_EQ(ab[162 + 80], 0);
  // length_of_seek is at 244, ato_necessario takes one byte at 248, and the bool contains_wildcard
  // is written as 1 at 249.
  EXPECT_EQ(ab[244], 6);
  EXPECT_EQ(ab[248], static_cast<uint8_t>(excluir_or));
  EXPECT_EQ(ab[249], 1);
  EXPECT_EQ(DecodeRecord<TSelectTextFile_RecA>(ab), a);
}

// References are written as zeros; opaque and reserved areas, whatever they hold, come back
// unchanged.
TEST(ToolRecords, ReferencesZeroedOpaqueAndReservedBytesCarried) {
  // Every byte is 0x5A, so any field the decoder fails to carry would show up as a changed byte
  // after re-encoding.
  std::array<uint8_t, 16> kw{};
  std::fill(kw.begin(), kw.end(), 0x5A);
  keyword_entry_rec_old entry = DecodeRecord<keyword_entry_rec_old>(kw);
  // w is a reference field at 12. Even after it is given text, its four bytes are written as
  // zeros, while the first 12 bytes come back exactly as read.
  entry.w = u"word";
  const auto written = EncodeRecord(entry);
  EXPECT_TRUE(std::equal(written.begin(), written.begin() + 12, kw.begin()));
  EXPECT_EQ(std::vector<uint8_t>(written.begin() + 12, written.end()),
            (std::vector<uint8_t>{0, 0, 0, 0}));

  std::array<uint8_t, 1316> media{};
  // Bytes from 1156 on, which cover filename_extensions and everything after it, get varied values
  // (i cut to 8 bits). A decode then encode must reproduce all 1316 bytes exactly.
  for (size_t i = 1156; i < 1316; ++i) media[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(EncodeRecord(DecodeRecord<TMediaParseRec>(media)), media);
  std::array<uint8_t, 204> version{};
  // Every byte of the version-and-date record differs, so its two 102-byte text fields must carry
  // their bytes unchanged, including bytes past any terminator.
  for (size_t i = 0; i < 204; ++i) version[i] = static_cast<uint8_t>(255 - i);
  EXPECT_EQ(EncodeRecord(DecodeRecord<TVersionAndDateRec>(version)), version);
}

TEST(ToolRecords, DescriptionNamesValuesAndFlagsWhatAWriterWouldNotMake) {
  std::array<uint8_t, 832> bytes{};
  // 11 is the value of progress_fatal_error, which the described row shows as its name followed by
  // the number in brackets.
  bytes[0] = 11;
  // Bits are numbered low bit first across the bytes: 0x01 in byte 1 is value 0, and 0x14 in byte
  // 2 is bits 2 and 4, values 10 and 12. Since EnumCount is 12, value 12 lies outside the set, so
  // the row is flagged while still naming the values it knows.
  bytes[1] = 0x01, bytes[2] = 0x14;  // values 0, 10 and 12 (beyond the set)
  bytes[3] = 0x7F;                   // padding
  const TFieldRows rows = DescribeRecord<tProgressParams>(bytes);
  EXPECT_EQ(RowNamed(rows, "main").value, "progress_fatal_error (11)");
  EXPECT_EQ(RowNamed(rows, "main").type, "enum tprogress_types");
  const TFieldRow set = RowNamed(rows, "other_requests");
  EXPECT_EQ(set.value, "{progress_percent_this, progress_error} (01 14)");
  EXPECT_TRUE(set.flagged);
  EXPECT_TRUE(RowNamed(rows, "(padding)").flagged);

  // Each byte set below triggers a different check, and the spare row, left all zero, must stay
  // unflagged.
  std::array<uint8_t, 60> cloud{};
  cloud[0] = 5;  // one beyond wc_image
  cloud[6] = 1;  // reserved
  // Byte 1 is the bool spare_words_alternately_vertical. A value of 2 is read but flagged, since a
  // writer only produces 0 or 1.
  cloud[1] = 2;  // a bool byte other than 0 or 1
  const TFieldRows c = DescribeRecord<TWordCloudSettingsRec>(cloud);
  EXPECT_EQ(RowNamed(c, "background_shape").value, "5 (out of range)");
  EXPECT_TRUE(RowNamed(c, "background_shape").flagged);
  // spareB covers bytes 6 and 7, so the 1 placed at byte 6 shows as 01 00.
  EXPECT_EQ(RowNamed(c, "spareB").value, "01 00 (not zero)");
  EXPECT_TRUE(RowNamed(c, "spareB").flagged);
  EXPECT_TRUE(RowNamed(c, "spare_words_alternately_vertical").flagged);
  EXPECT_FALSE(RowNamed(c, "spare").flagged);
}

TEST(ToolRecords, EnumerationNamesAndShortNames) {
  // With 17 values, names run from index 0 to 16, and the last one is keywords_rel_entropy.
  EXPECT_EQ(EnumCount(keyword_sort_system{}), 17);
  EXPECT_EQ(EnumNames(keyword_sort_system{}).name(16), "keywords_rel_entropy");
  // For index 3 of TDrawGridStringOrder, name returns an empty string rather than failing.
  EXPECT_EQ(EnumNames(TDrawGridStringOrder{}).name(3), "");
  EXPECT_EQ(EnumCount(tprogress_types{}), 12);
  EXPECT_EQ(static_cast<int>(progress_fatal_error), 11);
  // maths_functions is indexed by the mf_ enumeration and gives the text of each function.
  EXPECT_EQ(maths_functions[mf_pi], u"(pi)");
  EXPECT_EQ(maths_functions[mf_Absolute], u"Abs");
}

}  // namespace

#include "runtime1/definitions/my_types_tools_memory.h"
#include "runtime1/files/file_utils.h"
#include "runtime1/locale/JulianDateRoutines.h"

namespace {

// A cell shares its time line with the grid and points to painting objects it does not own.
TEST(ToolRecords, GridCellSharesItsTimeLine) {
  // One shared time line owned by a shared_ptr: the local pointer, the cell and its copy each hold
  // a reference, hence a count of 3 after the copy.
  auto line = std::make_shared<TTimeLineDataRec>();
  line->periods = 12;
  drawgrid_data_rec cell;
  cell.timeline_data = line;
  cell.FileStatus = fs_moved;
  drawgrid_data_rec copy = cell;
  EXPECT_EQ(copy.timeline_data->periods, 12u);
  EXPECT_EQ(line.use_count(), 3);
  // The copy leaves the painting pointer null: the cell does not allocate one itself.
  EXPECT_EQ(copy.wordsAndTagDisplayer, nullptr);
  EXPECT_EQ(copy.FileStatus, fs_moved);
}

}  // namespace
