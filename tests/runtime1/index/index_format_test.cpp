// The index's records on disk: the manifest's bytes pinned and read back, every shorter prefix
// of them refused, a newer version refused by name; text records round trip; WTF-8 gives back
// every UTF-16 text unit for unit, lone surrogates included, and refuses what is not WTF-8.
#include "runtime1/index/index_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace qv7 {
namespace {

IndexManifest SmallManifest() {
  IndexManifest m;
  m.word_rule = IndexWordRule::kIcu;
  m.lcid = 0x0407;
  m.lcid_given = true;
  m.code_page = 1252;
  m.tag_suffix = u'_';
  m.options = {{"mask", "*.txt"}};
  m.attributes = {"word", "lemma"};
  m.texts = 2;
  m.tokens = 300;
  m.characters = 0x1'0000'0001;
  m.sources = {{"a.zip", 17, 0x0102030405060708ull}};
  m.files = {{"texts.qv7i", 99}};
  return m;
}

TEST(IndexManifest, BytesArePinned) {
  const std::vector<uint8_t> bytes = EncodeManifest(SmallManifest());
  EXPECT_EQ(test_support::HexOf(bytes),
            "515637494d414e31"  // magic
            "01000000"          // version
            "01"                // word rule icu
            "07040000"          // lcid
            "01"                // lcid given
            "e4040000"          // code page 1252
            "5f00"              // tag suffix
            "01000000"
            "04000000"
            "6d61736b"
            "05000000"
            "2a2e747874"  // options
            "02000000"
            "04000000"
            "776f7264"
            "05000000"
            "6c656d6d61"  // attributes
            "0200000000000000"
            "2c01000000000000"
            "0100000001000000"  // totals
            "01000000"
            "05000000"
            "612e7a6970"
            "1100000000000000"
            "0807060504030201"
            "01000000"
            "0a000000"
            "74657874732e71763769"
            "6300000000000000");
  EXPECT_EQ(DecodeManifest(bytes), SmallManifest());
}

TEST(IndexManifest, EveryShorterPrefixIsRefused) {
  const std::vector<uint8_t> bytes = EncodeManifest(SmallManifest());
  for (size_t size = 0; size < bytes.size(); ++size) {
    SCOPED_TRACE(size);
    const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(size));
    EXPECT_THROW(DecodeManifest(prefix), IndexDamaged);
  }
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_THROW(DecodeManifest(longer), IndexDamaged);
}

TEST(IndexManifest, NewerVersionAndWrongMagicAreRefusedByName) {
  std::vector<uint8_t> newer = EncodeManifest(SmallManifest());
  newer[8] = static_cast<uint8_t>(kIndexFormatVersion + 1);
  try {
    DecodeManifest(newer);
    FAIL() << "a newer version was read";
  } catch (const IndexDamaged &e) {
    EXPECT_NE(std::string(e.what()).find("made by a newer qv7"), std::string::npos) << e.what();
  }
  std::vector<uint8_t> other = EncodeManifest(SmallManifest());
  other[0] = 'X';
  EXPECT_THROW(DecodeManifest(other), IndexDamaged);
  // A count of attributes larger than the bytes could hold is refused before anything is made.
  std::vector<uint8_t> counted = EncodeManifest(SmallManifest());
  const size_t attributes = 8 + 4 + 1 + 4 + 1 + 4 + 2 + 4 + 4 + 4 + 4 + 5;
  counted[attributes + 3] = 0x7f;
  EXPECT_THROW(DecodeManifest(counted), IndexDamaged);
}

TEST(IndexText, RecordsRoundTripAndBadStructuresAreRefused) {
  IndexText t;
  t.name = "corpus.zip:dir/a.conllu#2";
  t.format = CorpusFormat::kConllu;
  t.annotated = true;
  t.lcid = 0x0409;
  t.metadata = {{"id", "doc2"}, {"year", "1850"}};
  t.length = 40;
  t.first_token = 1ull << 33;
  t.tokens = 7;
  t.parts = 8;
  t.words = 6;
  t.sentences = 2;
  t.paragraphs = 1;
  t.structures = {{StructureKind::kSentence, 0, 20, 20}, {StructureKind::kHeading, 21, 30, 30}};
  t.attributes = {1, 2};
  t.text_offset = 8;
  t.text_blocks = {{30, 40}};
  t.offsets_offset = 8;
  t.offsets_bytes = 12;
  t.parts_offset = 8;
  t.parts_bytes = 33;
  IndexBytesWriter w;
  EncodeText(t, w);
  IndexBytesReader r(w.bytes(), "texts.qv7i");
  EXPECT_EQ(DecodeText(r), t);
  EXPECT_EQ(r.left(), 0u);

  IndexText outside = t;
  outside.structures[0].end = 41;
  IndexBytesWriter w2;
  EncodeText(outside, w2);
  IndexBytesReader r2(w2.bytes(), "texts.qv7i");
  EXPECT_THROW(DecodeText(r2), IndexDamaged);
}

TEST(IndexWtf8, TextsComeBackUnitForUnit) {
  const std::u16string cases[] = {
      u"",
      u"plain ASCII",
      u"caf\u00e9 \u4e2d\u6587",
      u"a \U0001F600 pair",
      std::u16string(1, char16_t(0xD800)),                 // a lone high surrogate
      std::u16string{u'x', char16_t(0xDC00), u'y'},        // a lone low surrogate
      std::u16string{char16_t(0xDC00), char16_t(0xD800)},  // low then high: two lone ones
      std::u16string{char16_t(0xD83D), char16_t(0xDE00), char16_t(0xD83D)},  // pair, lone
  };
  for (const std::u16string &text : cases) {
    SCOPED_TRACE(testing::PrintToString(std::vector<int>(text.begin(), text.end())));
    EXPECT_EQ(Wtf8ToUtf16(Utf16ToWtf8(text)), text);
  }
  // A pair is one 4-byte character, not two 3-byte surrogates.
  EXPECT_EQ(Utf16ToWtf8(u"\U0001F600").size(), 4u);
}

// Long texts of ASCII runs of every length with every kind of character between them, at
// every place against the eight bytes read at a time, come back unit for unit.
TEST(IndexWtf8, LongMixedTextsComeBackUnitForUnit) {
  const std::u16string others[] = {u"\u00e9", u"\u4e2d", u"\U0001F600",
                                   std::u16string(1, char16_t(0xD800)),
                                   std::u16string(1, char16_t(0xDC00))};
  for (size_t lead = 0; lead < 9; ++lead) {
    std::u16string text(lead, u'a');
    for (size_t run = 0; run < 20; ++run) {
      text += others[run % std::size(others)];
      text += std::u16string(run, static_cast<char16_t>(u'a' + run % 26));
    }
    SCOPED_TRACE(lead);
    EXPECT_EQ(Wtf8ToUtf16(Utf16ToWtf8(text)), text);
  }
}

TEST(IndexWtf8, WhatIsNotWtf8IsRefused) {
  const std::string cases[] = {"\x80",     "\xC0\x80",         "\xE0\x80\x80",
                               "\xE2\x82", "\xF5\x80\x80\x80", "\xF0\x8F\xBF\xBF"};
  for (const std::string &bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_THROW(Wtf8ToUtf16(bytes), IndexDamaged);
  }
}

}  // namespace
}  // namespace qv7
