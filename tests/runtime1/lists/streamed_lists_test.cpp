// The streamed lists: section starts and their file, extra fonts in their three versions, the
// language records and the string list in a stream.
#include "runtime1/lists/streamed_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_test_support.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/wdef_mini.h"
#include "test_support.h"

namespace {

using list_tests::Hex;
using list_tests::StreamOf;
using list_tests::ToHex;
using std::u16string;

// ---- Section starts ----

TSectionStartsList Sections(std::initializer_list<TSectionTagRec> recs) {
  // Adds the records in the given order, without sorting.
  TSectionStartsList list;
  for (const TSectionTagRec &rec : recs) list.AddOne(rec);
  return list;
}

class SectionFile : public ::testing::Test {
 protected:
  // Saves and restores the global tool, because the header check when reading the file depends on
  // it.
  void SetUp() override { saved_ = current_tool_var; }
  void TearDown() override { current_tool_var = saved_; }
  tool_type saved_ = tt_shell;
};

TEST_F(SectionFile, HeaderThenStreamForm) {
  current_tool_var = tt_shell;
  test_support::TempDir dir;
  const u16string name = platform::Utf8ToUtf16(dir / "sections.lst");
  ASSERT_TRUE(Sections({{100, u"Ch1"}}).SaveToFile(name));
  // 4 + 12 + 1 + 14 + 26 = 57 header bytes: a 4-byte number, zeros, a length byte 0E and its 14
  // ASCII characters, then zeros. The 18-byte stream follows: count 1, start 100 (0x64), name
  // length 3 and "Ch1" in UTF-16. Total: 75 bytes.
  const std::string expected = "25 00 00 00 " + ToHex(std::vector<uint8_t>(12, 0)) + " 0E " +
                               ToHex(std::vector<uint8_t>{'S', 'e', 'c', 't', 'i', 'o', 'n', ' ',
                                                          'L', 'i', 's', 't', '3', '2'}) +
                               " " + ToHex(std::vector<uint8_t>(26, 0)) +
                               " 01 00 00 00 64 00 00 00 03 00 00 00 43 00 68 00 31 00";
  const std::vector<uint8_t> bytes = test_support::ReadAll(dir / "sections.lst");
  EXPECT_EQ(bytes.size(), 75u);
  EXPECT_EQ(ToHex(bytes), expected);

  TSectionStartsList back;
  ASSERT_TRUE(back.ReadFromFile(name));
  EXPECT_EQ(back.GetASection(0), (TSectionTagRec{100, u"Ch1"}));
  // Another tool's header number: refused before the list is read.
  current_tool_var = tt_sightline;
  TSectionStartsList other;
  EXPECT_FALSE(other.ReadFromFile(name));
  EXPECT_EQ(other.Count(), 0);
  // A missing file throws FileOpenError instead of returning false.
  EXPECT_THROW(other.ReadFromFile(platform::Utf8ToUtf16(dir / "missing.lst")),
               platform::FileOpenError);
}

TEST(TSectionStartsList, StreamRoundTripAppends) {
  // Stream form: count, then for each record its start, name length and UTF-16 name.
  const TSectionStartsList source = Sections({{5, u"b"}, {1, u"a"}, {9, u""}});
  platform::MemoryStream stream;
  ASSERT_TRUE(source.SaveToStream(stream));
  stream.Seek(0);
  TSectionStartsList back = Sections({{0, u"first"}});
  // Reading appends after the existing record, giving 4 items.
  ASSERT_TRUE(back.ReadFromStream(stream));
  ASSERT_EQ(back.Count(), 4);
  EXPECT_EQ(back.GetASection(1), (TSectionTagRec{5, u"b"}));
  EXPECT_EQ(back.GetASection(3), (TSectionTagRec{9, u""}));
  // Out-of-range indices give start -1 and an empty name.
  EXPECT_EQ(back.GetASection(-1), (TSectionTagRec{-1, u""}));
  EXPECT_EQ(back.GetASection(4), (TSectionTagRec{-1, u""}));
  // Sorting is by start: 0, 1, 5, 9 puts "a" at index 1 and "" at index 3.
  back.Sort();
  EXPECT_EQ(back.GetASection(1).w, u"a");
  EXPECT_EQ(back.GetASection(3).w, u"");
}

TEST(TSectionStartsList, DamagedStreams) {
  // A huge count over a few bytes reads what is there and stops at the short start.
  {
    // After count 0x7FFFFFFF come start 7 and name "A", so one record is read. Only two bytes of
    // the next start follow, so the read fails.
    auto stream = StreamOf("FF FF FF 7F 07 00 00 00 01 00 00 00 41 00 08 00");
    TSectionStartsList list;
    EXPECT_FALSE(list.ReadFromStream(stream));
    EXPECT_EQ(list.Count(), 1);
  }
  for (const char *hex : {"", "01 00 00", "01 00 00 00 07 00"}) {
    auto stream = StreamOf(hex);
    TSectionStartsList list;
    EXPECT_FALSE(list.ReadFromStream(stream)) << hex;
  }
  // A name that is cut short or has a bad count is the string reader's error.
  for (const char *hex :
       {"01 00 00 00 07 00 00 00 02 00 00 00 41 00", "01 00 00 00 07 00 00 00 FF FF FF FF"}) {
    auto stream = StreamOf(hex);
    TSectionStartsList list;
    EXPECT_THROW(list.ReadFromStream(stream), platform::Error) << hex;
    EXPECT_EQ(list.Count(), 0);
  }
  // A name the reader would refuse is not written.
  platform::MemoryStream out;
  // 6000 units is more than the name reader accepts, so saving fails.
  EXPECT_FALSE(Sections({{1, u16string(6000, u'x')}}).SaveToStream(out));
}

// The result is the last section at or before the position, searching from index `from`. Among
// equal starts the later wins, so 20 gives "two-b", number 2. Before any start the result is ""
// and 0. A negative `from` counts as 0. From 2, position 15 finds nothing because index 2 starts
// at 20.
TEST(TSectionStartsList, SectionFromBytePosition) {
  const TSectionStartsList list =
      Sections({{10, u"one"}, {20, u"two"}, {20, u"two-b"}, {35, u"three"}});
  struct Case {
    int32_t from, position;
    u16string section;
    int32_t number;
  };
  const Case cases[] = {
      {0, 0, u"", 0},        {0, 9, u"", 0},         {0, 10, u"one", 0}, {0, 19, u"one", 0},
      {0, 20, u"two-b", 2},  {0, 1000, u"three", 3}, {2, 15, u"", 0},    {3, 36, u"three", 3},
      {-5, 34, u"two-b", 2}, {4, 99, u"", 0},        {99, 99, u"", 0},
  };
  for (const Case &c : cases) {
    const TSectionStartInfo info = list.SectionFromBytePosition(c.from, c.position);
    EXPECT_EQ(info.section, c.section) << c.from << " " << c.position;
    EXPECT_EQ(info.section_number, c.number) << c.from << " " << c.position;
  }
}

// ---- Extra fonts ----

TExtraFontRec Font(int32_t on, int32_t off, TExtraFontCategory category = efc_tag) {
  // Only the start, the end and the category are set; everything else keeps its default.
  TExtraFontRec rec;
  rec.basics.switch_on_at_char = on;
  rec.basics.switch_off_at_char = off;
  rec.applies_to = category;
  return rec;
}

TEST(TExtraFontRec, ByteImage) {
  TExtraFontRec rec = Font(0x01020304, -1, efc_sort3);
  rec.basics.colour_rec.colours = {0x11, 0x22, 0x33, 0x44};
  rec.basics.spare_typefaces.include(tf_italics);
  rec.Colouring_word_instead_of_tag = true;
  rec.default_typeface.include(tf_bold);
  rec.highlight_typeface.include(tf_strikeout);
  rec.spare_determined = true;
  rec.spareInts[35] = 0xEE;
  // Layout: start 04 03 02 01, end -1, then four 32-bit colours, then the typeface and flag bytes.
  // spareInts[35] lands at byte 71, the last byte of a 72-byte image.
  const auto bytes = EncodeRecord(rec);
  EXPECT_EQ(ToHex(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40)),
            "04 03 02 01 FF FF FF FF 11 00 00 00 22 00 00 00 33 00 00 00 44 00 00 00 02 00 00 "
            "00 01 00 06 01 08 01 00 00 00 00 00 00");
  EXPECT_EQ(bytes[71], 0xEE);
  EXPECT_EQ(DecodeRecord<TExtraFontRec>(bytes), rec);
}

TEST(TExtraFontList, SavesVersionThreeAtLeast) {
  TExtraFontList list;
  list.AddOne(Font(1, 2));
  platform::MemoryStream stream;
  // 80 bytes = count 4 + version word 4 + one 72-byte item.
  ASSERT_TRUE(list.XSaveToStream(stream, 20));
  EXPECT_EQ(stream.Bytes().size(), 80u);
  EXPECT_EQ(ToHex(std::vector<uint8_t>(stream.Bytes().begin(), stream.Bytes().begin() + 12)),
            "01 00 00 00 03 00 00 00 01 00 00 00");
  EXPECT_EQ(list.GetEFVersion(), 3);
  list.SetEFVersion(5);
  platform::MemoryStream again;
  ASSERT_TRUE(list.XSaveToStream(again, 25));
  // A higher version set by SetEFVersion is written as it is.
  EXPECT_EQ(again.Bytes()[4], 5);
  // A work version whose reader has no version word: refused rather than misread later.
  platform::MemoryStream old;
  // Work version 19 is refused with nothing written.
  EXPECT_FALSE(list.XSaveToStream(old, 19));
  EXPECT_EQ(old.Size(), 0);
}

TEST(TExtraFontList, ReadsTheThreeVersions) {
  // A 28-byte old item with start 4 and spare typefaces {bold}.
  std::vector<uint8_t> old_item(28, 0);
  old_item[0] = 4;      // switch_on_at_char
  old_item[24] = 0x01;  // spare_typefaces {bold}
  // Work version 19: no version word, 28 bytes per item, typefaces from the old set.
  {
    std::vector<uint8_t> bytes = Hex("01 00 00 00");
    bytes.insert(bytes.end(), old_item.begin(), old_item.end());
    bytes.push_back(0x99);
    platform::MemoryStream stream(bytes);
    TExtraFontList list;
    ASSERT_TRUE(list.XReadFromStream(stream, 19));
    // 4 + 28 = 32 bytes read; the trailing 0x99 is left unread.
    EXPECT_EQ(stream.Position(), 32);
    EXPECT_EQ(list.GetEFVersion(), 0);
    const TExtraFontRec rec = list.GetAFontFrec(0);
    EXPECT_EQ(rec.basics.switch_on_at_char, 4);
    EXPECT_TRUE(rec.default_typeface.contains(tf_bold));
    // Both typeface sets are copied from the old spare set.
    EXPECT_TRUE(rec.highlight_typeface.contains(tf_bold));
    EXPECT_TRUE(list.insert_space_between_words);
  }
  // Work version 20, count -2 and version 2: two 72-byte items, typefaces copied.
  {
    TExtraFontRec a = Font(1, 5, efc_centre_word);
    a.basics.spare_typefaces.include(tf_underline);
    a.default_typeface.include(tf_bold);  // replaced below version 3
    const TExtraFontRec b = Font(7, -1);
    // The count is taken by its magnitude: -2 gives two items, then version 2 and 2 × 72 bytes.
    std::vector<uint8_t> bytes = Hex("FE FF FF FF 02 00 00 00");
    for (const TExtraFontRec &rec : {a, b}) {
      const auto image = EncodeRecord(rec);
      bytes.insert(bytes.end(), image.begin(), image.end());
    }
    platform::MemoryStream stream(bytes);
    TExtraFontList list;
    ASSERT_TRUE(list.XReadFromStream(stream, 20));
    EXPECT_EQ(stream.Position(), 8 + 144);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetAFontFrec(0).applies_to, efc_centre_word);
    // Below version 3, both typeface sets are replaced by spare_typefaces, so the bold default set
    // in `a` does not survive.
    EXPECT_EQ(list.GetAFontFrec(0).default_typeface, a.basics.spare_typefaces);
    EXPECT_EQ(list.GetAFontFrec(0).highlight_typeface, a.basics.spare_typefaces);
    EXPECT_EQ(list.GetAFontFrec(1).basics.switch_off_at_char, -1);
  }
  // Version 3 keeps the typeface sets as stored.
  {
    TExtraFontRec a = Font(1, 5);
    a.highlight_typeface.include(tf_italics);
    TExtraFontList source;
    source.AddOne(a);
    platform::MemoryStream stream;
    ASSERT_TRUE(source.XSaveToStream(stream, 20));
    stream.Seek(0);
    TExtraFontList list;
    // Written at work version 20 and read at 21: version 3 keeps every field.
    ASSERT_TRUE(list.XReadFromStream(stream, 21));
    EXPECT_EQ(list.GetAFontFrec(0), a);
  }
}

TEST(TExtraFontList, DamagedStreams) {
  {
    // An INT32_MIN count is refused with false rather than by throwing.
    auto stream = StreamOf("00 00 00 80 03 00 00 00");
    TExtraFontList list;
    EXPECT_FALSE(list.XReadFromStream(stream, 20));
  }
  // Huge counts end at the first short item; the items before stay.
  {
    std::vector<uint8_t> bytes = Hex("FF FF FF 7F");
    // One full 28-byte item and 10 bytes of the next: the short read throws, and the item before
    // it stays.
    bytes.resize(4 + 28 + 10, 0);
    platform::MemoryStream stream(bytes);
    TExtraFontList list;
    EXPECT_THROW(list.XReadFromStream(stream, 19), platform::StreamReadError);
    EXPECT_EQ(list.Count(), 1);
  }
  // Missing or short count, version word or item bytes throw StreamReadError.
  for (const char *hex : {"", "01 00", "01 00 00 00", "01 00 00 00 03 00 00 00 01"}) {
    auto stream = StreamOf(hex);
    TExtraFontList list;
    EXPECT_THROW(list.XReadFromStream(stream, 20), platform::StreamReadError) << hex;
  }
}

TEST(TExtraFontList, FindsSortsAndChanges) {
  TExtraFontList list;
  list.AddOne(Font(30, -1, efc_sort2));
  list.AddOne(Font(10, 12, efc_sort1));
  list.AddOne(Font(30, 31, efc_tag));
  list.AddOne(Font(20, 40));
  EXPECT_FALSE(list.insert_space_between_words);
  // Unsorted, IndexOfStart scans all items: start 20 is at index 3.
  EXPECT_EQ(list.IndexOfStart(20), 3);
  list.SortOnStartpoints();
  std::vector<std::pair<int32_t, int32_t>> order;
  for (int32_t k = 0; k < list.Count(); ++k)
    order.emplace_back(list.GetAFontFrec(k).basics.switch_on_at_char,
                       list.GetAFontFrec(k).applies_to);
  // Ties on start come out with efc_tag ahead of efc_sort2, not in insertion order.
  EXPECT_EQ(order, (std::vector<std::pair<int32_t, int32_t>>{
                       {10, efc_sort1}, {20, efc_tag}, {30, efc_tag}, {30, efc_sort2}}));
  EXPECT_TRUE(list.sorted);
  EXPECT_EQ(list.IndexOfStart(30), 2);
  EXPECT_EQ(list.IndexOfStart(15), -1);
  // A sorted list stops at the first greater start; an unsorted one looks at every item.
  TExtraFontRec late = Font(5, 6);
  list.SetAFontFrec(3, late);
  list.sorted = true;
  EXPECT_EQ(list.IndexOfStart(5), -1);
  list.sorted = false;
  EXPECT_EQ(list.IndexOfStart(5), 3);

  // The item must lie inside the range, with its end inclusive: (10, 12) fits (9, 12). An end of
  // -1 counts as inside, as the `open` list shows.
  EXPECT_EQ(list.IndexOfStartAndEnd(25, 35), 2);  // (30, 31)
  EXPECT_EQ(list.IndexOfStartAndEnd(9, 12), 0);
  EXPECT_EQ(list.IndexOfStartAndEnd(15, 35), 2);  // (20, 40) ends outside
  EXPECT_EQ(list.IndexOfStartAndEnd(50, 60), -1);
  TExtraFontList open;
  open.AddOne(Font(8, -1));
  EXPECT_EQ(open.IndexOfStartAndEnd(0, 9), 0);

  TExtraFontRec typeface = Font(0, 0);
  typeface.highlight_typeface.include(tf_bold);
  // Out-of-range sets are ignored and leave insert_space_between_words as it was. Setting index 0
  // to a record whose highlight includes bold sets it.
  list.SetAFontFrec(-1, typeface);
  list.SetAFontFrec(4, typeface);
  EXPECT_FALSE(list.insert_space_between_words);
  list.SetAFontFrec(0, typeface);
  EXPECT_TRUE(list.insert_space_between_words);
  EXPECT_EQ(list.GetAFontFrec(-1), TExtraFontRec{});
  // Out-of-range deletes are ignored; only Delete(0) removes an item.
  list.Delete(-1);
  list.Delete(9);
  list.Delete(0);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.GetAFontFrec(0).basics.switch_on_at_char, 20);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // Clear also resets the sorted flag.
  EXPECT_FALSE(list.sorted);
}

// ---- Languages ----

TEST(TFixedLangDetailsList, IndexesOutsideTheList) {
  TFixedLangDetailsList list;
  fixed_lang_details_rec32 rec;
  rec.lcid = 0x409;
  list.AddOne(rec);
  rec.lcid = 0x416;
  for (int32_t index : {-1, 1, 5}) {
    // Out-of-range sets are ignored and out-of-range gets return a default record.
    list.SetALang(index, rec);
    EXPECT_EQ(list.GetALang(index), fixed_lang_details_rec32{}) << index;
  }
  EXPECT_EQ(list.GetALang(0).lcid, 0x409u);
  list.SetALang(0, rec);
  EXPECT_EQ(list.GetALang(0).lcid, 0x416u);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

// ---- A string list in a stream ----

TEST(TMyStreamableStringlist, StreamForms) {
  TMyStreamableStringlist list(std::vector<u16string>{u"a", u"bc"});
  platform::MemoryStream stream;
  ASSERT_TRUE(list.SaveToStream(stream));
  // A negative count (-2) marks the form with 32-bit lengths and UTF-16 units: 2 strings, "a" and
  // "bc".
  EXPECT_EQ(ToHex(stream.Bytes()), "FE FF FF FF 01 00 00 00 61 00 02 00 00 00 62 00 63 00");
  stream.Seek(0);
  TMyStreamableStringlist back(std::vector<u16string>{u"old"});
  // Reading replaces what the list held ("old" is gone).
  ASSERT_TRUE(back.ReadFromStream(stream));
  EXPECT_EQ(back.AsVector(), (std::vector<u16string>{u"a", u"bc"}));

  platform::MemoryStream empty;
  ASSERT_TRUE(TMyStreamableStringlist().SaveToStream(empty));
  EXPECT_EQ(ToHex(empty.Bytes()), "00 00 00 00");
  empty.Seek(0);
  ASSERT_TRUE(back.ReadFromStream(empty));
  EXPECT_EQ(back.Count(), 0);

  // A positive count marks the older form: 1-byte lengths and single-byte characters.
  auto old = StreamOf("02 00 00 00 01 78 02 79 7A");
  ASSERT_TRUE(back.ReadFromStream(old));
  EXPECT_EQ(back.AsVector(), (std::vector<u16string>{u"x", u"yz"}));
}

TEST(TMyStreamableStringlist, DamagedStreamsKeepWhatCame) {
  struct Case {
    const char *hex;
    std::vector<u16string> kept;
  };
  // "FD FF FF FF" is 3 strings in the new form: "a" reads, but the next one claims 5 units with
  // only 1 present. Every case replaces "gone" with only what was read.
  const Case cases[] = {
      {"", {}},
      {"00 00 00 80", {}},
      {"FF FF FF 7F 01 78", {u"x"}},
      {"00 00 00 80 01 00 00 00 61 00", {}},
      {"FD FF FF FF 01 00 00 00 61 00 05 00 00 00 62 00", {u"a"}},
      {"FF FF FF FF FF FF FF FF", {}},
  };
  for (const Case &c : cases) {
    auto stream = StreamOf(c.hex);
    TMyStreamableStringlist list(std::vector<u16string>{u"gone"});
    EXPECT_FALSE(list.ReadFromStream(stream)) << c.hex;
    EXPECT_EQ(list.AsVector(), c.kept) << c.hex;
  }
  platform::MemoryStream out;
  // A 5001-unit string is refused when saving.
  EXPECT_FALSE(
      TMyStreamableStringlist(std::vector<u16string>{u16string(5001, u'a')}).SaveToStream(out));
}

// A sorted list that refuses duplicates answers false at one (in either stream form), keeping
// what came before.
TEST(TMyStreamableStringlist, ADuplicateRefusedFailsTheRead) {
  // Both streams hold b, a, b. The sorted list takes b and a, then refuses the second b.
  for (const char *hex : {"FD FF FF FF 01 00 00 00 62 00 01 00 00 00 61 00 01 00 00 00 62 00",
                          "03 00 00 00 01 62 01 61 01 62"}) {
    auto stream = StreamOf(hex);
    TMyStreamableStringlist list;
    list.SetSorted(true);
    list.SetDuplicates(TDuplicates::dupError);
    EXPECT_FALSE(list.ReadFromStream(stream)) << hex;
    EXPECT_EQ(list.AsVector(), (std::vector<u16string>{u"a", u"b"})) << hex;
  }
}

TEST(TColoursHolder, HoldsItsRecord) {
  TMyCanvasColourRec colours;
  colours.colours = {1, 2, 3, 4};
  EXPECT_EQ(TColoursHolder(colours).data, colours);
}

}  // namespace
