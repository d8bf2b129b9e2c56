/*
 * Tests the readers that turn older stored layouts of text, language, concordance, relationship,
 * chosen-file, extra-statistics and grid-heading records into the current records, and the writers
 * that store current records. A reader picks a layout in one of three ways: from the version it is
 * passed, from a marker byte in the data, or from a version field inside the record. The tests see
 * which layout was taken from how far the stream moved. Byte images are built at fixed offsets by
 * little-endian helpers, and a sentinel follows each record. The RoundTrips table pairs each
 * writer with a read-and-compare step and feeds both the unchanged-read test and the truncation
 * test.
 */
#include "runtime1/locale/convert_old_record_types.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "runtime1/definitions/my_types.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Stores the low byte first, the little-endian order every image in this file uses.
void PutU16(Bytes &b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v), b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void PutI32(Bytes &b, size_t at, int32_t v) {
  // Shifts the unsigned form, so a negative value such as -2 lands as its four two's-complement
  // bytes.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}
void PutF32(Bytes &b, size_t at, float v) {
  // Stores the float's IEEE bit pattern through the integer helper, so floats share the same byte
  // order.
  PutI32(b, at, std::bit_cast<int32_t>(v));
}
void PutWide(Bytes &b, size_t at, std::u16string_view text) {
  // Writes UTF-16 units of two bytes each, with no length and no terminator, so the field's zero
  // bytes end the text.
  for (char16_t c : text) PutU16(b, at, c), at += 2;
}
int32_t I32At(const Bytes &b, size_t at) {
  uint32_t v = 0;
  // Inverse of PutI32: rebuilds the value from four little-endian bytes and reinterprets it as
  // signed.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
  return static_cast<int32_t>(v);
}

// The stream of a record followed by a sentinel, so that the bytes a reader consumed show.
platform::MemoryStream WithSentinel(Bytes bytes) {
  // A reader that takes more than the record would also take these bytes. Checking Position
  // against the record's size then shows the overrun. A short read would show as a smaller
  // position.
  bytes.insert(bytes.end(), {0x5E, 0x5E, 0x5E, 0x5E});
  return platform::MemoryStream(std::move(bytes));
}

template <class R>
Bytes ImageOf(const R &record) {
  // EncodeRecord gives the stored image of a current record; copying it into Bytes lets tests
  // compare it with a hand-built vector.
  const auto image = EncodeRecord(record);
  return Bytes(image.begin(), image.end());
}

// A 16-bit era text settings record: language "Eng" with the middle letters "' -", tags "<*>",
// sentence-end marker "auto", a tag treatment and equal (black) colours.
Bytes OldTextSettings() {
  // The image is 2500 bytes, the 16-bit era size; version 3 with byte 2 zero reads it as that
  // layout. The blank among the middle letters is dropped, so the reader gives "'-". Byte 600 is
  // the length of the language name that follows.
  Bytes b(2500, 0);
  b[1] = 1;                          // allow_middles_at_left
  PutI32(b, 8, 0x0409);              // lcid
  b[12] = 0, b[13] = 10, b[14] = 5;  // old font: charset, size, name "Arial"
  std::memcpy(&b[15], "Arial", 5);
  b[75] = '\'', b[76] = ' ', b[77] = '-';  // middle letters: the blank is dropped
  b[600] = 3;
  std::memcpy(&b[601], "Eng", 3);
  b[632] = wltt_tags_as_suffix;
  b[637] = 1;  // numbers_included
  PutU16(b, 638, u'<'), PutU16(b, 650, u'>');
  PutWide(b, 662 + 204, u"auto");  // marker 15, the sentence end
  PutWide(b, 662, u"<s>");         // marker 14
  return b;
}

TEST(OldTextSettings, SixteenBitEraLayoutIsConverted) {
  platform::MemoryStream stream = WithSentinel(OldTextSettings());
  textsett_rec32 s;
  // The stream must stop at 2500, the old size, and not run into the sentinel; the converted
  // record then holds the same name, font, flags and tags in their current fields.
  ASSERT_TRUE(ReadInTextSettings(stream, s, 3));
  EXPECT_EQ(stream.Position(), 2500);
  EXPECT_EQ(s.language_info.nome.str(), u"Eng");
  EXPECT_EQ(s.language_info.allowable_middle_letters.str(), u"'-");
  EXPECT_EQ(s.language_info.lcid, 0x0409u);
  EXPECT_EQ(s.language_info.new_win_font.fontname.str(), u"Arial");
  EXPECT_EQ(s.language_info.new_win_font.fontsize, 10);
  EXPECT_FALSE(s.language_info.is_32_version);
  EXPECT_EQ(s.tag_treatment_computing, wltt_tags_as_suffix);
  EXPECT_TRUE(s.numbers_included);
  EXPECT_EQ(s.ignore_tags.chars[tag_on][0], u'<');
  EXPECT_EQ(s.ignore_tags.chars[tag_off][0], u'>');
  EXPECT_EQ(s.standard_markers[0].marker.str(), u"<s>");
  // Re-encoding shows the conversion's adjustments. An "auto" sentence end gets its auto_process
  // byte set, and the all-zero colours of the old image are replaced by the set in these sixteen
  // bytes.
  const auto image = EncodeRecord(s);
  EXPECT_EQ(image[1477], 1);  // the sentence end's auto_process
  const Bytes colours(image.begin() + 544, image.begin() + 560);
  EXPECT_EQ(colours, (Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x66, 0}));
}

// The first 32-bit language record inside text settings of an unknown version: byte 2 set and
// the four looked-at bytes zero. The rest of the current layout follows it.
Bytes First32BitTextSettings() {
  // This is the 3028-byte current size with byte 2 set, the mark of a 32-bit language record. The
  // auto_process byte is set against text "autox", to show that the reader makes the flag follow
  // the marker text.
  Bytes b(3028, 0);
  b[2] = 1;
  b[8] = 1, b[9] = 12, b[10] = 4;
  std::memcpy(&b[11], "Lato", 4);
  PutWide(b, 936, u"Deutsch");
  PutI32(b, 544, 0x123456);  // old spare area: not carried over
  b[1040] = wltt_list_tags_only;
  PutWide(b, 1072 + 204, u"autox");
  b[1072 + 204 + 201] = 1;  // auto_process set although the text is not "auto"
  return b;
}

TEST(OldTextSettings, FirstThirtyTwoBitLayoutIsRecognisedOrTakenByVersion) {
  // Version 5 takes the current layout and version 3 recognises it by byte 2, so both must consume
  // 3028 bytes and give the same record.
  for (uint32_t version : {5u, 3u}) {
    SCOPED_TRACE(version);
    platform::MemoryStream stream = WithSentinel(First32BitTextSettings());
    textsett_rec32 s;
    ASSERT_TRUE(ReadInTextSettings(stream, s, version));
    EXPECT_EQ(stream.Position(), 3028);
    EXPECT_TRUE(s.language_info.is_32_version);
    EXPECT_EQ(s.language_info.new_win_font.fontname.str(), u"Lato");
    // The old font and the old spare bytes are not carried over: the old font compares equal to a
    // default one.
    EXPECT_EQ(s.language_info.old_win_font, old_fixed_character_format_rec{});
    EXPECT_EQ(s.language_info.nome.str(), u"Deutsch");
    EXPECT_EQ(s.language_info.cores.colours[tct_selected_background], 0x660000);
    EXPECT_EQ(s.tag_treatment_computing, wltt_list_tags_only);
    // The flag is cleared because the marker text is "autox", not "auto".
    EXPECT_FALSE(s.standard_markers[1].auto_process);
  }
}

// Versions 6, 7 and 18 always take the current layout, whatever the bytes say; so does
// version 3 when byte 2 is zero take the 16-bit era one.
TEST(OldTextSettings, VersionDecidesTheBytesConsumed) {
  struct Case {
    uint32_t version;
    Bytes data;
    int64_t consumed;
  };
  // Version 6 consumes 3028 bytes even for the 16-bit era image, because the version decides
  // before any byte is looked at.
  const Case cases[] = {{6, OldTextSettings(), 3028},
                        {7, First32BitTextSettings(), 3028},
                        {18, First32BitTextSettings(), 3028},
                        {3, OldTextSettings(), 2500}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.version);
    Bytes data = c.data;
    // Padding to 3100 bytes leaves enough data for every current-layout read, so only the position
    // tells the layouts apart.
    data.resize(3100, 0);
    platform::MemoryStream stream(data);
    textsett_rec32 s;
    EXPECT_TRUE(ReadInTextSettings(stream, s, c.version));
    EXPECT_EQ(stream.Position(), c.consumed);
  }
}

TEST(OldLanguageRecords, LayoutFollowsVersionAndMarkerByte) {
  // The 16-bit language record is 632 bytes and the 32-bit one is 1040. Byte 2 set marks the
  // latter, and the name's position differs between the two.
  Bytes old16(632, 0);
  old16[600] = 2;
  std::memcpy(&old16[601], "Fr", 2);
  Bytes old32(1040, 0);
  old32[2] = 1;
  PutWide(old32, 936, u"Italiano");
  struct Case {
    uint32_t version;
    Bytes data;
    int64_t consumed;
    std::u16string name;
  };
  // Version 3 follows byte 2 and takes either layout; versions 5 and 6 are given only the 32-bit
  // one.
  const Case cases[] = {{3, old16, 632, u"Fr"},
                        {3, old32, 1040, u"Italiano"},
                        {5, old32, 1040, u"Italiano"},
                        {6, old32, 1040, u"Italiano"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.consumed);
    platform::MemoryStream stream = WithSentinel(c.data);
    fixed_lang_details_rec32 r;
    ASSERT_TRUE(Readfixed_lang_details_rec(stream, r, c.version));
    EXPECT_EQ(stream.Position(), c.consumed);
    EXPECT_EQ(r.nome.str(), c.name);
    // All colours in both images are zero, and the reader replaces them, giving a white
    // background.
    EXPECT_EQ(r.cores.colours[tct_background], 0xFFFFFF);  // repaired
  }
}

// A language name or font name whose length byte exceeds its field is cut to the field, and at
// most ten middle letters are taken.
TEST(OldLanguageRecords, OverlongLengthBytesStayWithinTheirFields) {
  // The old font name gets length 255 over a 32-character field, and the name gets 200. The reader
  // must cap each at its field and must not read past it.
  fixed_lang_details_rec_old old;
  old.old_win_font.fontname_old.assign(std::string(32, 'f'));
  old.old_win_font.fontname_old.length = 255;
  old.nome.assign("Nome");
  old.nome.length = 200;
  old.old_allowable_middle_letters.fill('m');
  const fixed_lang_details_rec32 r = LangDetNewFromOld(old);
  EXPECT_EQ(r.new_win_font.fontname.str(), std::u16string(32, u'f'));
  EXPECT_EQ(r.nome.str(), u"Nome");  // the length byte read within the field
  // All old middle letters are 'm', but only ten are kept.
  EXPECT_EQ(r.allowable_middle_letters.str(), std::u16string(10, u'm'));
}

Bytes OldConcSettings(uint8_t own_version) {
  // The image is 1368 bytes, the old concordance size. Byte 1355 holds the record's own version,
  // which the next test uses to switch layouts.
  Bytes b(1368, 0);
  PutWide(b, 0, u"cat");
  PutI32(b, 652, 10);
  // The 0xAA filler shows whether the old language area leaks into the converted record.
  for (size_t i = 664; i < 1296; ++i) b[i] = 0xAA;  // old language details: not carried
  PutU16(b, 1296, 5), PutU16(b, 1298, 5);
  b[1354] = 4;
  b[1355] = own_version;
  b[1362] = 1;
  return b;
}

TEST(OldConcordanceSettings, OldLayoutIsCopiedByByteRanges) {
  platform::MemoryStream stream = WithSentinel(OldConcSettings(2));
  TConcSettingsRec32 c;
  ASSERT_TRUE(ReadInConcSettRec(stream, c, 3));
  EXPECT_EQ(stream.Position(), 1368);
  const auto image = EncodeRecord(c);
  const Bytes old = OldConcSettings(2);
  // The old layout is copied in two ranges. The first 664 bytes keep their place; the 67 bytes
  // from 1296 move 408 bytes on, to 1704, so the span left between them and everything after 1770
  // stay zero.
  EXPECT_TRUE(std::equal(old.begin(), old.begin() + 664, image.begin()));
  EXPECT_TRUE(std::equal(old.begin() + 1296, old.begin() + 1363, image.begin() + 1704));
  EXPECT_TRUE(
      std::all_of(image.begin() + 664, image.begin() + 1704, [](uint8_t v) { return v == 0; }));
  EXPECT_TRUE(std::all_of(image.begin() + 1771, image.end(), [](uint8_t v) { return v == 0; }));
  EXPECT_EQ(c.concordance_word.str(), u"cat");
  EXPECT_EQ(c.colloc_horizons.to_right, 5);
  EXPECT_EQ(c.spare_RelationshipsProc, 4);
  EXPECT_TRUE(c.merge_sws_for_collocs);
}

TEST(OldConcordanceSettings, OwnVersionAboveTwoOrACurrentVersionReadsTheCurrentLayout) {
  Bytes data = OldConcSettings(3);
  // The record's own version 3 overrides the passed version 3, so the current layout is read. It
  // is 2580 bytes, which is why the data is padded past it with 0x11.
  data.resize(2600, 0x11);
  {
    platform::MemoryStream stream(data);
    TConcSettingsRec32 c;
    ASSERT_TRUE(ReadInConcSettRec(stream, c, 3));
    EXPECT_EQ(stream.Position(), 2580);
    // In the current layout the old language bytes are taken as they stand, so the 0xAA filler
    // shows in the spare area.
    EXPECT_EQ(c.spare_language_details[0], 0xAA);
  }
  platform::MemoryStream stream(OldConcSettings(0));
  TConcSettingsRec32 c;
  // Version 6 asks for the current layout, and 1368 bytes are too few, so the reader reports
  // failure.
  EXPECT_FALSE(ReadInConcSettRec(stream, c, 6));  // 1368 bytes are not a current record
}

TEST(OldRelationshipSettings, OldLayoutGetsDefaultMinima) {
  // The old relationship record is 32 bytes. The float at 20 becomes the MI minimum, and the other
  // minima get -999999.
  Bytes b(32, 0);
  b[1] = 2;
  b[6] = 1;
  PutI32(b, 12, 5);
  PutI32(b, 16, 3);
  PutF32(b, 20, 3.0f);
  PutF32(b, 24, 0.5f);
  platform::MemoryStream stream = WithSentinel(b);
  TMutual_info_settings32 s;
  ASSERT_TRUE(TMutual_info_settings32FromStream(stream, s));
  EXPECT_EQ(stream.Position(), 32);
  EXPECT_EQ(s.stop_at, 2);
  EXPECT_TRUE(s.two_way);
  EXPECT_EQ(s.MI_span, 5);
  EXPECT_EQ(s.MI_max_percent, 0.5f);
  // MI_min_texts is absent from the old layout; the reader sets it to 1.
  EXPECT_EQ(s.MI_min_texts, 1);
  for (int m = 0; m < kMutualInfoStats; ++m)
    EXPECT_EQ(s.minima[m], m == MI_MI ? 3.0f : -999999.0f) << m;
  // Back to the old layout nothing is lost, the minimum frequency included.
  EXPECT_EQ(ImageOf(TMutual_info_settingsOldFrom32(s)), b);
}

TEST(OldChosenFiles, OldLayoutIsSignExtendedAndDated) {
  // The old chosen-file record is 49 bytes. Zip_Num and Size are stored narrower than in memory,
  // so 0xFFFF and -2 must be sign-extended on reading.
  Bytes b(49, 0);
  PutI32(b, 0, 7);
  b[4] = 0xFF, b[5] = 0xFF;     // Zip_Num -1
  const double date = 45000.5;  // a date-time
  uint64_t bits = std::bit_cast<uint64_t>(date);
  for (int i = 0; i < 8; ++i) b[6 + i] = static_cast<uint8_t>(bits >> (8 * i));
  PutI32(b, 14, -2);  // Size
  PutI32(b, 18, 1234);
  b[23] = cf_wanted;
  b[24] = 0x05;
  platform::MemoryStream stream = WithSentinel(b);
  TChosenFile_BaseRec r;
  ASSERT_TRUE(TChosenFileRecFromStream(stream, r));
  EXPECT_EQ(stream.Position(), 49);
  EXPECT_EQ(r.FolderData, 7);
  EXPECT_EQ(r.Zip_Num, -1);
  EXPECT_EQ(r.Size, -2);
  EXPECT_EQ(r.Words, 1234);
  EXPECT_EQ(r.Wanted, cf_wanted);
  EXPECT_EQ(r.KindOfFile, 0x05);
  // The textual date is filled from the stored date-time, so it is no longer zero.
  EXPECT_NE(r.TextualDateAndTime, 0);
}

TEST(OldExtraStats, OldLayoutUnlessTheVersionAtTwelveIsAboveOne) {
  // Offset 12 is zero, so the 16-byte old layout applies; a value above one there selects the
  // 40-byte current layout.
  Bytes b(16, 0);
  PutI32(b, 0, -5), PutI32(b, 4, 2), PutI32(b, 8, 1);
  platform::MemoryStream stream = WithSentinel(b);
  TFileInfoExtraStatsRec r;
  ASSERT_TRUE(ExtraStatsRecFromStream(stream, r));
  EXPECT_EQ(stream.Position(), 16);
  EXPECT_EQ(r.total_bytes, -5);
  EXPECT_EQ(r.zips_added, 2);
  EXPECT_EQ(r.version, 1);

  Bytes current(40, 0);
  PutI32(current, 0, 1000);
  PutI32(current, 12, 2);
  platform::MemoryStream cs = WithSentinel(current);
  ASSERT_TRUE(ExtraStatsRecFromStream(cs, r));
  EXPECT_EQ(cs.Position(), 40);
  EXPECT_EQ(r.total_bytes, 1000);
}

TEST(OldGridHeadings, LongAndShortFormsAndTruncation) {
  // The long form is 60 bytes and ends in five descriptive counts at 40. The short form stops at
  // 40, so its descriptives stay zero.
  Bytes b(60, 0);
  b[0] = right_aligned;
  PutI32(b, 8, 0x0000FF);  // old colour: dropped
  b[19] = 1;               // visible
  PutI32(b, 32, 77);
  for (int i = 0; i < 5; ++i) PutI32(b, 40 + 4 * i, 10 + i);
  {
    platform::MemoryStream stream = WithSentinel(b);
    bool ok = false;
    const grid_head_type32 h = ReadOldGridHeadings(stream, true, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(stream.Position(), 60);
    EXPECT_EQ(h.alignment, right_aligned);
    EXPECT_TRUE(h.heading_visible);
    EXPECT_EQ(h.HelpContext, 77);
    EXPECT_EQ(h.span, span_R51);
    EXPECT_EQ(h.column_data.descriptives[4], 14u);
    // Only five counts are stored, so the sixth stays zero.
    EXPECT_EQ(h.column_data.descriptives[5], 0u);
    EXPECT_EQ(h.vestigial_TextColour, 0);
  }
  {
    platform::MemoryStream stream = WithSentinel(b);
    bool ok = false;
    const grid_head_type32 h = ReadOldGridHeadings(stream, false, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(stream.Position(), 40);
    EXPECT_EQ(h.column_data.descriptives[0], 0u);
  }
  // A heading cut off after ten bytes is not ok, and gives a cleared heading.
  platform::MemoryStream stream(Bytes(b.begin(), b.begin() + 10));
  // ok starts true so that a reader which never clears it fails the check.
  bool ok = true;
  EXPECT_EQ(ReadOldGridHeadings(stream, true, ok), grid_head_type32{});
  EXPECT_FALSE(ok);
}

// ---- Writers and readers together ----

textsett_rec32 SampleTextSettings() {
  // The marker "auto" is paired with auto_process true, the state the reader would produce, so the
  // round trip can compare equal.
  textsett_rec32 s;
  s.language_info.nome.assign(u"English");
  s.language_info.cores.colours = {1, 2, 3, 4};
  s.language_info.is_32_version = true;
  s.must_use_Unicode = true;
  s.standard_markers[1].marker.assign(u"auto");
  s.standard_markers[1].auto_process = true;
  s.max_texts = 9;
  return s;
}

// One reader and its writer over a record of some kind.
struct RoundTrip {
  const char *name;
  // Both callbacks return false on any failure. read_back_equal reads the record and compares it
  // with the captured value, so both steps are covered by one bool.
  std::function<bool(platform::Stream &)> write;
  std::function<bool(platform::Stream &)> read_back_equal;  // read and compare
};

std::vector<RoundTrip> RoundTrips() {
  // Each lambda captures its record by value, so the table stays valid after this function
  // returns. The versions passed to the readers (18, 7 and 5) select the current layouts.
  std::vector<RoundTrip> trips;
  const textsett_rec32 text = SampleTextSettings();
  trips.push_back({"text settings", [=](auto &s) { return WriteTextSettings(s, text); },
                   [=](auto &s) {
                     textsett_rec32 r;
                     return ReadInTextSettings(s, r, 18) && r == text;
                   }});
  const fixed_lang_details_rec32 language = text.language_info;
  trips.push_back({"language", [=](auto &s) { return WriteFixedLangDetails(s, language); },
                   [=](auto &s) {
                     fixed_lang_details_rec32 r;
                     return Readfixed_lang_details_rec(s, r, 7) && r == language;
                   }});
  TConcSettingsRec32 conc;
  conc.concordance_word.assign(u"dog");
  conc.entries = 44;
  trips.push_back({"concordance", [=](auto &s) { return WriteConcSettRec(s, conc); },
                   [=](auto &s) {
                     TConcSettingsRec32 r;
                     return ReadInConcSettRec(s, r, 5) && r == conc;
                   }});
  TMutual_info_settings32 mi;
  mi.MI_span = 4;
  mi.minima[MI_Dice] = 0.25f;
  trips.push_back({"relationships", [=](auto &s) { return TMutual_info_settings32ToStream(s, mi); },
                   [=](auto &s) {
                     TMutual_info_settings32 r;
                     return TMutual_info_settings32FromStream(s, r) && r == mi;
                   }});
  TChosenFile_BaseRec file;
  file.FolderData = 0;
  // Both values need more than 32 bits, so the writers must store them wide for the comparison to
  // pass.
  file.Size = int64_t{5} << 33;
  file.TextualDateAndTime = 2451545.5;
  trips.push_back({"chosen file", [=](auto &s) { return TChosenFileRecToStream(s, file); },
                   [=](auto &s) {
                     TChosenFile_BaseRec r;
                     return TChosenFileRecFromStream(s, r) && r == file;
                   }});
  TFileInfoExtraStatsRec extra;
  // The extra-stats version is 2, above one, so the reader takes the current layout.
  extra.total_bytes = int64_t{3} << 40;
  extra.version = 2;
  trips.push_back({"extra stats", [=](auto &s) { return ExtraStatsRecToStream(s, extra); },
                   [=](auto &s) {
                     TFileInfoExtraStatsRec r;
                     return ExtraStatsRecFromStream(s, r) && r == extra;
                   }});
  grid_head_type32 heading;
  heading.alignment = right_aligned;
  heading.minimum = 1.5f;
  heading.HelpContext = 12;
  heading.span = span_R51;
  heading.column_data.descriptives[2] = 99;
  trips.push_back({"old heading", [=](auto &s) { return WriteOldGridHeadings(s, heading, true); },
                   [=](auto &s) {
                     bool ok = false;
                     return ReadOldGridHeadings(s, true, ok) == heading && ok;
                   }});
  return trips;
}

TEST(RecordWriters, WhatIsWrittenReadsBackUnchanged) {
  for (const RoundTrip &trip : RoundTrips()) {
    SCOPED_TRACE(trip.name);
    platform::MemoryStream stream;
    ASSERT_TRUE(trip.write(stream));
    const int64_t written = stream.Position();
    // Bytes written after the record, then a rewind: the reader must stop exactly at the writer's
    // end and not consume them.
    stream.Write("\x5E\x5E", 2);
    ASSERT_TRUE(stream.Seek(0));
    EXPECT_TRUE(trip.read_back_equal(stream));
    EXPECT_EQ(stream.Position(), written);
  }
}

// Every reader answers false on every cut of what its writer wrote.
TEST(RecordWriters, TruncatedRecordsAreReportedShort) {
  for (const RoundTrip &trip : RoundTrips()) {
    SCOPED_TRACE(trip.name);
    platform::MemoryStream whole;
    ASSERT_TRUE(trip.write(whole));
    ASSERT_TRUE(whole.Seek(0));
    Bytes bytes(static_cast<size_t>(whole.Size()));
    whole.Read(bytes.data(), bytes.size());
    // The step grows as 1 + cut / 8. Short prefixes are each tried, long records are sampled, and
    // the empty stream at cut 0 is always included.
    for (size_t cut = 0; cut < bytes.size(); cut += 1 + cut / 8) {
      platform::MemoryStream stream(Bytes(bytes.begin(), bytes.begin() + cut));
      EXPECT_FALSE(trip.read_back_equal(stream)) << cut;
    }
  }
}

// The reader's adjustments are the writer's too: a record with equal colours, an "auto"
// sentence end not flagged, and a chosen file without a textual date.
TEST(RecordWriters, WritersMakeTheReadersAdjustments) {
  textsett_rec32 s;
  s.standard_markers[1].marker.assign(u"auto");
  platform::MemoryStream stream;
  ASSERT_TRUE(WriteTextSettings(stream, s));
  ASSERT_TRUE(stream.Seek(0));
  // 3028 is the current text-settings size. An all-zero colour set is written as the repaired one,
  // and the "auto" marker gets its flag set on the way out.
  Bytes image(3028);
  stream.Read(image.data(), image.size());
  EXPECT_EQ(image[1477], 1);
  EXPECT_EQ(I32At(image, 552), 0xFFFFFF);

  TChosenFile_BaseRec file;
  // A negative folder is written as zero. The chosen-file record is 64 bytes, and reading it back
  // fills the textual date from Date.
  file.FolderData = -3;  // cannot be stored: written as 0
  file.Date = 45000.0;
  platform::MemoryStream fs;
  ASSERT_TRUE(TChosenFileRecToStream(fs, file));
  ASSERT_TRUE(fs.Seek(0));
  TChosenFile_BaseRec back;
  ASSERT_TRUE(TChosenFileRecFromStream(fs, back));
  EXPECT_EQ(fs.Position(), 64);
  EXPECT_EQ(back.FolderData, 0);
  EXPECT_NE(back.TextualDateAndTime, 0);
}

// ---- Conversions ----

TEST(OldRecordConversions, KeyWordSettingsOfVersionsFourAndFive) {
  // The version 4 record holds 8-bit strings and a chi-square minimum; conversion moves the
  // minimum into min_LL_P_value and widens the strings.
  QV4_keywords_settings_type v4;
  v4.language.nome.assign("Eng");
  v4.min_x2 = 6.63f;
  v4.min_freq = 3;
  v4.max_kw_links = 40;
  v4.source_text_filename.assign("a\xE9.txt");  // 8-bit, in the ANSI code page
  v4.both_ways = true;
  const QV_keywords_settings_type32 k4 = QV_keywords_settings_type32FromV4(v4);
  EXPECT_EQ(k4.min_LL_P_value, 6.63f);
  EXPECT_EQ(k4.min_freq, 3);
  EXPECT_EQ(k4.source_text_filename.str(), u"a\u00E9.txt");
  // Only the link maximum is taken from version 4; the other link fields stay zero.
  EXPECT_EQ(k4.links_max_min, (TLinksMaxMinRec{0, 0, 40, 0, 0, 0}));
  EXPECT_EQ(k4.settings_language.nome.str(), u"Eng");

  QV_keywords_settings_type_old v5;
  // From version 5, the 8-bit filename is ignored and the wide one is used. The link fields other
  // than the maximum get the fixed values in the expectation.
  v5.max_kw_links = 20;
  v5.handle_amount = KW_each_word_in_both;
  v5.percent_little_wds_found_in_rc = 81;
  v5.useless_old_source_text_filename.assign("ignored");
  v5.source_text_filename.assign(u"text.txt");
  const QV_keywords_settings_type32 k5 = QV_keywords_settings_type32FromV5OLd(v5);
  EXPECT_EQ(k5.links_max_min, (TLinksMaxMinRec{3, 1, 20, 3, 1, 5}));
  EXPECT_EQ(k5.handle_amount, KW_each_word_in_both);
  EXPECT_EQ(k5.percent_little_wds_found_in_rc, 81);
  EXPECT_EQ(k5.source_text_filename.str(), u"text.txt");
}

TEST(OldRecordConversions, RelationshipRecordAndTextStatistics) {
  TMutualInfo_recOld old;
  old.n_files = 2, old.joint = 7, old.spareLL = 9.0f;
  // The old record has six scores; conversion keeps them in order and adds a seventh of zero.
  old.scores = {1, 2, 3, 4, 5, 6};
  old.w1 = 11, old.w2 = 12;
  const TMutualInfo_recFeb2016 r = TMutual_info_Rec32FromOld(old);
  EXPECT_EQ(r.joint, 7);
  EXPECT_EQ(r.scores, (std::array<float, 7>{1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(r.w2, 12u);

  one_text_stats_rec_old stats;
  stats.base.entries = 5;
  // The old statistics carry a filename that the conversion does not keep, so the new record's is
  // empty.
  stats.filename = u"x.txt";
  const TOne_text_stats_rec t = OneTextStatsRecFromOld(stats);
  EXPECT_EQ(t.base.entries, 5);
  EXPECT_TRUE(t.filename.empty());
}

}  // namespace
