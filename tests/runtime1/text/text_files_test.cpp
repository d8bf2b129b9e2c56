// Content kinds of files and buffers, decoding from raw bytes, loading as lines, conversion to
// UTF-16 in place, saving, inserting and file checksums.
#include "runtime1/text/text_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bounded_child.h"
#include "platform/code_pages.h"
#include "platform/streams.h"
#include "platform/utf16_text.h"
#include "runtime1/text/bare_assemb.h"
#include "test_support.h"

namespace {

using test_support::ReadAll;
using test_support::ShowUnits;
using test_support::TempDir;
using test_support::WriteAll;
using ByteVector = std::vector<uint8_t>;

// Each char of the view becomes one byte with its bit pattern kept, so an escape such as \xC3
// arrives as 0xC3 and an embedded zero stays in the vector.
ByteVector Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// Lays out UTF-16 units two bytes each in the chosen order, optionally led by the U+FEFF mark;
// u"a" marked gives FF FE 61 00 little-endian and FE FF 00 61 big-endian.
ByteVector Utf16Bytes(std::u16string_view text, bool big_endian, bool marked) {
  std::vector<uint8_t> bytes;
  // The mark is prepended as a unit rather than as bytes so that it is serialised in the same byte
  // order as the text that follows.
  const std::u16string all = marked ? u"\uFEFF" + std::u16string(text) : std::u16string(text);
  for (const char16_t unit : all) {
    // The unit is split into its two bytes; Ω (0x03A9) gives low 0xA9 and high 0x03.
    const auto low = static_cast<uint8_t>(unit & 0xFF), high = static_cast<uint8_t>(unit >> 8);
    bytes.push_back(big_endian ? high : low);
    bytes.push_back(big_endian ? low : high);
  }
  return bytes;
}

// The functions under test take UTF-16 file names, while TempDir paths come out as UTF-8 strings.
std::u16string U(const std::string &name) {
  return platform::Utf8ToUtf16(name);
}

const std::u16string kGerman = u"Ärger über Öl";
// kGerman in Windows-1252, one byte per character; the decoding test below checks that decoding
// these 13 bytes with code page 1252 gives kGerman back.
const ByteVector kGerman1252 = {0xC4, 0x72, 0x67, 0x65, 0x72, 0x20, 0xFC,
                                0x62, 0x65, 0x72, 0x20, 0xD6, 0x6C};
// "naïve" in UTF-8, where ï takes two bytes; used both as valid UTF-8 and, after a zero byte or a
// bad byte, as UTF-8 that detection must not trust.
const std::string kNaiveUtf8 = "na\xC3\xAFve";
// Plain ASCII with a CRLF ending, so as unmarked UTF-16 every other byte is zero; the cases below
// expect quick mode to call that 8-bit and thorough mode to call it UTF-16.
const std::u16string kEnglish = u"The quick brown fox jumps over the lazy dog.\r\n";

// Each buffer is classed twice, quick (false) and thorough (true); the expected sets show that
// fewer than four bytes give no kind at all and that a signed UTF-8 buffer reads as 8-bit and
// UTF-8 in quick mode but as UTF-8 alone in thorough mode.
TEST(FileBufferType, KindsOfByteStringsInBothModes) {
  using S = TFileContentsSet;
  struct Case {
    const char *what;
    ByteVector bytes;
    S quick, thorough;
  } cases[] = {
      {"empty", {}, S{}, S{}},
      {"three bytes", Bytes("abc"), S{}, S{}},
      {"zip", Bytes("PK\x03\x04"), S{_Zip}, S{_Zip}},
      {"zip with more", Bytes("PK\x03\x04\xEF\xBB\xBF"), S{_Zip}, S{_Zip}},
      {"compound storage", {0xD0, 0xCF, 0x11, 0xE0, 0xA1}, S{_Storage}, S{_Storage}},
      {"early word processor", {0xDB, 0xA5, 0x2D, 0x00, 0x01}, S{_early_Word}, S{_early_Word}},
      {"ASCII", Bytes("plain text"), S{_8_bit}, S{_8_bit}},
      {"Windows-1252", kGerman1252, S{_8_bit}, S{_8_bit}},
      {"UTF-8 unsigned", Bytes(kNaiveUtf8), S{_8_bit}, S{_UTF8}},
      {"UTF-8 signed", Bytes("\xEF\xBB\xBF" + kNaiveUtf8), S{_8_bit, _UTF8}, S{_UTF8}},
      {"UTF-8 after a zero byte", Bytes(std::string("ab\0", 3) + kNaiveUtf8), S{_8_bit}, S{_8_bit}},
      // Thorough detection judges by the first non-ASCII sequence only; decoding looks further.
      {"8-bit whose first pair reads as UTF-8", Bytes("\xC3\xA9t\xE9 caf\xE9"), S{_8_bit},
       S{_UTF8}},
      {"malformed before any UTF-8", Bytes("caf\xE9 na\xC3\xAFve"), S{_8_bit}, S{_8_bit}},
      {"UTF-16LE marked", Utf16Bytes(u"ab", false, true), S{_16_bit}, S{_16_bit}},
      {"UTF-16BE marked", Utf16Bytes(u"ab", true, true), S{_16_bit_reversed}, S{_16_bit_reversed}},
      {"UTF-16LE unmarked", Utf16Bytes(kEnglish, false, false), S{_8_bit}, S{_16_bit}},
      {"UTF-16BE unmarked", Utf16Bytes(kEnglish, true, false), S{_8_bit}, S{_16_bit_reversed}},
      // An odd size is a file cut short: the mark still decides.
      {"odd size after FF FE", {0xFF, 0xFE, 0x61, 0x00, 0x62}, S{_16_bit}, S{_16_bit}},
      {"odd size after FE FF",
       {0xFE, 0xFF, 0x00, 0x61, 0x62},
       S{_16_bit_reversed},
       S{_16_bit_reversed}},
      {"ASCII that reads as ideographs", Bytes("Bush hid the facts"), S{_8_bit}, S{_8_bit}},
      {"zero bytes", ByteVector(16, 0), S{_8_bit}, S{_8_bit}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Sets are compared through AsByte, their bitmask form, so a failure prints the two masks.
    EXPECT_EQ(FileBufferType(c.bytes, false).AsByte(), c.quick.AsByte());
    EXPECT_EQ(FileBufferType(c.bytes, true).AsByte(), c.thorough.AsByte());
  }
}

// Names are joined with commas and an empty set gives an empty string; the comparison cases expect
// -1, 0 or 1 like a three-way compare.
TEST(FileBufferType, KindNamesAndComparison) {
  EXPECT_EQ(FileContentsNames({}), "");
  EXPECT_EQ(FileContentsNames({_8_bit, _UTF8}), "8bit,utf8");
  EXPECT_EQ(FileContentsNames({_16_bit_reversed, _Zip, _16_bit}), "utf16le,zip,utf16be");
  EXPECT_EQ(FileContentsNames({_early_Word, _Storage}), "early_word,storage");
  // AsByte packs a set as a bitmask; 8-bit and UTF-8 together take the two lowest bits, 0x03.
  EXPECT_EQ(TFileContentsSet({_8_bit, _UTF8}).AsByte(), 0x03);
  struct Case {
    TFileContentsSet a, b;
    int32_t expected;
  } cases[] = {{{_8_bit}, {_UTF8}, -1}, {{}, {}, 0},        {{_UTF8}, {_8_bit}, 1},
               {{_Zip}, {_Zip}, 0},     {{}, {_8_bit}, -1}, {{_16_bit_reversed}, {_Zip}, 1}};
  // The unary + prints the mask bytes as numbers rather than as characters.
  for (const Case &c : cases)
    EXPECT_EQ(FileContentsComparison(c.a, c.b), c.expected)
        << +c.a.AsByte() << " " << +c.b.AsByte();
}

// FileContentsType reads from disk and throws for a missing file, while TextFileInUnicode answers
// false for the same missing file instead of throwing.
TEST(FileContentsType, ReadsFourBytesOrTheWholeFile) {
  TempDir dir;
  WriteAll(dir / "short.txt", Bytes("abc"));
  WriteAll(dir / "signed.txt", Bytes("\xEF\xBB\xBF" + kNaiveUtf8));
  WriteAll(dir / "utf16.txt", Utf16Bytes(kEnglish, true, false));
  // Three bytes are too few for a kind even in thorough mode, matching the "three bytes" buffer
  // case above.
  EXPECT_TRUE(FileContentsType(U(dir / "short.txt"), true).Empty());
  EXPECT_EQ(FileContentsType(U(dir / "signed.txt"), false), TFileContentsSet({_8_bit, _UTF8}));
  EXPECT_EQ(FileContentsType(U(dir / "signed.txt"), true), TFileContentsSet({_UTF8}));
  // Unmarked big-endian UTF-16 is found only because thorough mode reads the whole file rather
  // than its first four bytes.
  EXPECT_EQ(FileContentsType(U(dir / "utf16.txt"), true), TFileContentsSet({_16_bit_reversed}));
  EXPECT_THROW(FileContentsType(U(dir / "missing.txt"), false), platform::FileOpenError);
  EXPECT_TRUE(TextFileInUnicode(U(dir / "utf16.txt")));
  EXPECT_FALSE(TextFileInUnicode(U(dir / "signed.txt")));
  EXPECT_FALSE(TextFileInUnicode(U(dir / "missing.txt")));
  // A mark followed by an odd number of bytes still counts as UTF-16 here, but the mark with a
  // single byte after it does not.
  EXPECT_TRUE(StringIsInUnicode(ByteVector{0xFF, 0xFE, 0x61, 0x00, 0x62}));  // mark, odd size
  EXPECT_FALSE(StringIsInUnicode(ByteVector{0xFF, 0xFE, 0x61}));
}

TEST(DecodedTextBytes, DecodesEachKindFromItsRawBytes) {
  struct Case {
    const char *what;
    ByteVector bytes;
    // Zero here is expected to decode the German bytes just as 1252 does.
    uint32_t code_page;
    std::u16string text;
    TTextEncoding encoding;
    bool marked;
  } cases[] = {
      {"Windows-1252", kGerman1252, 1252, kGerman, TTextEncoding::kEightBit, false},
      {"ANSI code page", kGerman1252, 0, kGerman, TTextEncoding::kEightBit, false},
      {"Windows-1251", Bytes(platform::FromUtf16(u"Привет, мир", 1251)), 1251, u"Привет, мир",
       TTextEncoding::kEightBit, false},
      // The first pair C3 A9 is well-formed UTF-8, the rest of the text is not.
      {"8-bit that starts like UTF-8", Bytes("\xC3\xA9t\xE9 caf\xE9"), 1252, u"Ã©té café",
       TTextEncoding::kEightBit, false},
      {"UTF-8 unsigned", Bytes(kNaiveUtf8), 1252, u"naïve", TTextEncoding::kUtf8, false},
      {"UTF-8 signed, decoded once", Bytes("\xEF\xBB\xBF\xD0\x93\xD1\x80\xE2\x82\xAC"), 1252,
       u"Гр€", TTextEncoding::kUtf8, true},
      {"UTF-8 signature alone", Bytes("\xEF\xBB\xBF"), 1252, u"", TTextEncoding::kUtf8, true},
      {"UTF-16LE marked", Utf16Bytes(u"Ωmega", false, true), 1252, u"Ωmega",
       TTextEncoding::kUtf16LE, true},
      {"UTF-16BE marked", Utf16Bytes(u"Ωmega", true, true), 1252, u"Ωmega", TTextEncoding::kUtf16BE,
       true},
      {"UTF-16BE unmarked", Utf16Bytes(kEnglish, true, false), 1252, kEnglish,
       TTextEncoding::kUtf16BE, false},
      {"UTF-8 cut inside its last character", Bytes(kNaiveUtf8 + "\xE2\x82"), 1252, u"naïve\uFFFD",
       TTextEncoding::kUtf8, false},
      {"8-bit ending in an accented letter", Bytes("caf\xE9"), 1252, u"café",
       TTextEncoding::kEightBit, false},
      {"two bytes", Bytes("\xE9!"), 1252, u"é!", TTextEncoding::kEightBit, false},
      {"empty", {}, 1252, u"", TTextEncoding::kEightBit, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The result carries the text, its encoding, whether a signature or mark was present and
    // whether a stray last byte was dropped.
    const TDecodedText decoded = DecodedTextBytes(c.bytes, c.code_page);
    EXPECT_EQ(ShowUnits(decoded.text), ShowUnits(c.text));
    EXPECT_EQ(decoded.encoding, c.encoding);
    EXPECT_EQ(decoded.marked, c.marked);
    EXPECT_FALSE(decoded.odd_byte_dropped);
    // Encoding the text the same way gives the same bytes back, unless bytes were lost.
    ByteVector again;
    // The decoded result itself describes how to encode, so a marked input gets its signature or
    // mark written back in front of the text.
    ASSERT_TRUE(EncodedText(decoded.text, decoded, again));
    // U+FFFD stands for bytes that could not be decoded, such as the cut E2 82 tail, and those
    // bytes cannot come back, so only the other cases must round-trip exactly.
    if (c.text.find(u'\uFFFD') == std::u16string::npos) {
      EXPECT_EQ(again, c.bytes);
    }
  }
}

// A UTF-16 file cut to an odd length (as one in the UDHR collection is) is still UTF-16: its
// last byte, half a unit, is dropped and the decoding says so. Read as 8-bit text instead, its
// words would not be found at all.
TEST(DecodedTextBytes, UTF16CutToAnOddLengthDropsItsLastByte) {
  // Appends one byte to make the length odd; "the cat " repeated 100 times is 800 units, 801 with
  // the mark, so 1602 bytes plus the stray give 1603.
  const auto with_stray = [](ByteVector bytes) {
    bytes.push_back(0x0A);
    return bytes;
  };
  std::u16string words;
  for (int i = 0; i < 100; ++i) words += u"the cat ";
  struct Case {
    const char *what;
    ByteVector bytes;
    std::u16string text;
    TTextEncoding encoding;
  } cases[] = {
      {"little-endian", with_stray(Utf16Bytes(words, false, true)), words, TTextEncoding::kUtf16LE},
      {"big-endian", with_stray(Utf16Bytes(u"Ωmega", true, true)), u"Ωmega",
       TTextEncoding::kUtf16BE},
      {"a mark and one byte", with_stray(Utf16Bytes(u"", false, true)), u"",
       TTextEncoding::kUtf16LE},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const TDecodedText decoded = DecodedTextBytes(c.bytes, 1252);
    EXPECT_EQ(ShowUnits(decoded.text), ShowUnits(c.text));
    EXPECT_EQ(decoded.encoding, c.encoding);
    EXPECT_TRUE(decoded.marked);
    EXPECT_TRUE(decoded.odd_byte_dropped);
  }
  // The note that a caller can show when odd_byte_dropped is set must have some text.
  EXPECT_FALSE(OddByteDroppedNote().empty());
}

TEST(DecodedTextBytes, TakesTheGuessedCodePageWhenAsked) {
  std::u16string russian;
  // Twenty copies of the sentence give the guess enough Cyrillic bytes; the guessed page is
  // reported back in code_page.
  for (int i = 0; i < 20; ++i)
    russian += u"Все люди рождаются свободными и равными в своем достоинстве и правах. ";
  const ByteVector cp1251 = Bytes(platform::FromUtf16(russian, 1251));
  const TDecodedText guessed = DecodedTextBytes(cp1251, kGuessedCodePage);
  EXPECT_EQ(guessed.code_page, 1251u);
  EXPECT_EQ(guessed.text, russian);
  // UTF-8 and UTF-16 are never guessed at.
  EXPECT_EQ(DecodedTextBytes(Bytes(kNaiveUtf8), kGuessedCodePage).text, u"naïve");
}

// Text whose letters read in the code page in force are mostly beyond ASCII, while ICU is
// confident of another page that reads other letters: a warning naming the guess. Text read
// in its own page, Western text, plain ASCII, UTF-8 and the guess itself give none.
TEST(CodePageWarning, NamesTheGuessWhenTheLettersAreProbablyWrong) {
  std::u16string russian, hebrew, french;
  for (int i = 0; i < 10; ++i) {
    russian += u"Все люди рождаются свободными и равными в своем достоинстве и правах. ";
    hebrew += u"שלום עולם. זה טקסט בעברית שנכתב כדי לבדוק את הזיהוי של קידוד התווים בקבצים. ";
    french += u"Tous les êtres humains naissent libres et égaux en dignité et en droits. ";
  }
  const struct {
    const char *what;
    ByteVector bytes;
    uint32_t code_page;
    // Only a part of the expected warning is given, and an empty string means no warning is
    // expected.
    const char *warning;  // a part of it; empty: none
  } cases[] = {
      {"Russian read as 1252", Bytes(platform::FromUtf16(russian, 1251)), 1252,
       "read in code page 1252, but ICU's charset detector is"},
      {"Hebrew read as 1252", Bytes(platform::FromUtf16(hebrew, 1255)), 1252,
       "read in code page 1252, but ICU's charset detector is"},
      {"Russian read as 1251", Bytes(platform::FromUtf16(russian, 1251)), 1251, ""},
      {"Russian with the page guessed", Bytes(platform::FromUtf16(russian, 1251)), kGuessedCodePage,
       ""},
      {"French read as 1252", Bytes(platform::FromUtf16(french, 1252)), 1252, ""},
      {"Russian in UTF-8", Bytes(platform::Utf16ToUtf8(russian)), 1252, ""},
      {"plain ASCII", Bytes("The quick brown fox jumps over the lazy dog."), 1252, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> warning = CodePageWarning(c.bytes, c.code_page);
    // The first character being zero is how an empty expected warning is told apart.
    if (*c.warning == 0) {
      // The streamed message is evaluated only when the check fails, that is when a warning
      // exists, so *warning is never taken on an empty optional.
      EXPECT_EQ(warning, std::nullopt) << *warning;
    } else {
      ASSERT_TRUE(warning.has_value());
      EXPECT_NE(warning->find(c.warning), std::string::npos) << *warning;
    }
  }
  // The warning must also name the guessed page, 1251, in parentheses.
  const auto russian_warning = CodePageWarning(Bytes(platform::FromUtf16(russian, 1251)), 1252);
  ASSERT_TRUE(russian_warning.has_value());
  EXPECT_NE(russian_warning->find("(code page 1251)"), std::string::npos) << *russian_warning;
}

TEST(DecodedTextBytes, EncodingRefusesCharactersOutsideTheCodePage) {
  // An 8-bit, unmarked target in code page 1252: Cyrillic has no bytes there, so encoding fails,
  // while Ö, l, space and € map to D6 6C 20 80.
  const TDecodedText how{{}, TTextEncoding::kEightBit, false, 1252};
  ByteVector bytes;
  EXPECT_FALSE(EncodedText(u"Привет", how, bytes));
  EXPECT_TRUE(EncodedText(u"Öl €", how, bytes));
  EXPECT_EQ(bytes, (ByteVector{0xD6, 0x6C, 0x20, 0x80}));
}

// One list loads three files in turn; each load resets SignedUTF8 and Strings, and a load that
// throws leaves the previous lines in place.
TEST(TPossiblyDodgyTextStringlist, NothingOfAnEarlierFileChangesTheNext) {
  TempDir dir;
  WriteAll(dir / "signed.txt", Bytes("\xEF\xBB\xBF"
                                     "caf\xC3\xA9\r\nna\xC3\xAFve\n"));
  WriteAll(dir / "tiny.txt", Bytes("\xE9!"));
  WriteAll(dir / "german.txt", kGerman1252);
  TPossiblyDodgyTextStringlist list;
  // Unsigned 8-bit files such as tiny.txt and german.txt are read in this page.
  platform::SetAnsiCodePage(1252);
  list.LoadFromFile(U(dir / "signed.txt"));
  EXPECT_TRUE(list.SignedUTF8);
  EXPECT_EQ(list.Strings, (std::vector<std::u16string>{u"café", u"naïve"}));
  list.LoadFromFile(U(dir / "tiny.txt"));
  EXPECT_FALSE(list.SignedUTF8);
  EXPECT_EQ(list.Strings, std::vector<std::u16string>{u"é!"});
  list.LoadFromFile(U(dir / "german.txt"));
  EXPECT_EQ(list.Strings, std::vector<std::u16string>{kGerman});
  EXPECT_THROW(list.LoadFromFile(U(dir / "missing.txt")), platform::FileOpenError);
  EXPECT_EQ(list.Strings, std::vector<std::u16string>{kGerman});
  // Both the CRLF and the LF line end split lines, and TextFileContents joins them again with CRLF
  // after every line, last one included, giving an empty string for a missing file.
  EXPECT_EQ(TextFileContents(U(dir / "signed.txt")), u"café\r\nnaïve\r\n");
  EXPECT_EQ(TextFileContents(U(dir / "missing.txt")), u"");
}

// With CRLF as the break, a lone CR or LF also splits; a trailing break adds no empty last line,
// empty text gives no lines and the stale line is always replaced; with "||" the LF stays inside a
// line.
TEST(TPossiblyDodgyTextStringlist, SplitsAtTheLineBreak) {
  struct Case {
    std::u16string line_break, text;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"\r\n", u"a\rb\nc\r\nd", {u"a", u"b", u"c", u"d"}},
      {u"\r\n", u"a\r\n\r\nb\r\n", {u"a", u"", u"b"}},
      {u"\r\n", u"", {}},
      {u"||", u"a||b\nc||", {u"a", u"b\nc"}},
  };
  for (const Case &c : cases) {
    TPossiblyDodgyTextStringlist list;
    list.LineBreak = c.line_break;
    list.Strings = {u"stale"};
    list.SetText(c.text);
    EXPECT_EQ(list.Strings, c.lines) << ShowUnits(c.text);
  }
}

// Files are rewritten in place as marked UTF-16LE; the locale picks the 8-bit code page (0x0419
// reads Cyrillic bytes), but signed UTF-8 is read as UTF-8 whatever the locale.
TEST(ConvertATextFileAnsiToUTF16, RewritesEightBitAndUtf8FilesAsMarkedUtf16) {
  TempDir dir;
  struct Case {
    const char *what;
    ByteVector bytes;
    uint32_t lcid;
    std::u16string text;
  } cases[] = {
      {"Windows-1252", kGerman1252, 0x0409, kGerman},
      {"Windows-1251 by locale", Bytes(platform::FromUtf16(u"Привет", 1251)), 0x0419, u"Привет"},
      {"signed UTF-8 under a Russian locale", Bytes("\xEF\xBB\xBF" + kNaiveUtf8), 0x0419, u"naïve"},
      {"unsigned UTF-8", Bytes(kNaiveUtf8), 0x0409, u"naïve"},
      {"empty", {}, 0x0409, u""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Every case writes the same name, so each starts from freshly written bytes.
    const std::string name = dir / "text.txt";
    WriteAll(name, c.bytes);
    EXPECT_TRUE(ConvertATextFileAnsiToUTF16(U(name), c.lcid));
    const ByteVector converted = ReadAll(name);
    EXPECT_EQ(converted, Utf16Bytes(c.text, false, true));
    // A second conversion leaves UTF-16 alone.
    EXPECT_TRUE(ConvertATextFileAnsiToUTF16(U(name), 0x0419));
    EXPECT_EQ(ReadAll(name), converted);
  }
  // A missing file gives false and is not created by the attempt.
  EXPECT_FALSE(ConvertATextFileAnsiToUTF16(U(dir / "missing.txt"), 0x0409));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.txt"));
}

// The file is the FF FE mark followed by the units little-endian; empty text is refused without
// creating a file, and a missing folder gives false.
TEST(SavedTextAsStream, WritesTheMarkAndTheUnits) {
  TempDir dir;
  EXPECT_TRUE(SavedTextAsStream(u"ab", U(dir / "ab.txt")));
  EXPECT_EQ(ReadAll(dir / "ab.txt"), (ByteVector{0xFF, 0xFE, 0x61, 0x00, 0x62, 0x00}));
  EXPECT_FALSE(SavedTextAsStream(u"", U(dir / "empty.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.txt"));
  EXPECT_FALSE(SavedTextAsStream(u"ab", U(dir / "no-such-folder/ab.txt")));
}

// Positions count from 1, so 1 inserts before the first character; 0 also inserts in front and a
// position past the end appends; the wide variant always leaves a marked UTF-16LE file, while the
// 8-bit variant keeps the file's own form.
TEST(InsertIntoFile, InsertsAtThePositionAndKeepsTheRestOfTheFile) {
  TempDir dir;
  const std::string name = dir / "text.txt";
  struct Case {
    const char *what;
    ByteVector before;
    bool wide;
    std::string text;  // UTF-8 here; 8-bit for InsertIntoFileA
    uint32_t position;
    ByteVector after;
  } cases[] = {
      {"W in front", Bytes("b\nc"), true, "a", 1, Utf16Bytes(u"ab\nc", false, true)},
      {"W past the end", Bytes("b\nc"), true, "!", 99, Utf16Bytes(u"b\nc!", false, true)},
      {"W position 0", Bytes("xy"), true, "<", 0, Utf16Bytes(u"<xy", false, true)},
      {"W not inside a pair", Utf16Bytes(u"a\U0001F600b", false, true), true, "|", 3,
       Utf16Bytes(u"a|\U0001F600b", false, true)},
      {"A keeps LF line ends and the code page", Bytes("\xC4rger\nl\xE4uft\n"), false, "\xFC", 3,
       Bytes("\xC4r\xFCger\nl\xE4uft\n")},
      {"A keeps UTF-8 with its signature",
       Bytes("\xEF\xBB\xBF"
             "caf\xC3\xA9"),
       false, "\xE9", 1,
       Bytes("\xEF\xBB\xBF\xC3\xA9"
             "caf\xC3\xA9")},
      {"A into UTF-16BE", Utf16Bytes(u"ab", true, true), false, "\xE9", 2,
       Utf16Bytes(u"aéb", true, true)},
  };
  // The 8-bit texts handed to InsertIntoFileA are read in this page.
  platform::SetAnsiCodePage(1252);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(name, c.before);
    const bool done =
        c.wide ? InsertIntoFileW(U(name), platform::Utf8ToUtf16(c.text), false, c.position)
               : InsertIntoFileA(U(name), c.text, false, c.position);
    EXPECT_TRUE(done);
    EXPECT_EQ(ReadAll(name), c.after);
  }
}

TEST(InsertIntoFile, FailsWithoutLoss) {
  TempDir dir;
  platform::SetAnsiCodePage(1252);
  const std::string name = dir / "text.txt";
  // The backup is a copy of the old file; a file whose backup would be itself is not touched.
  WriteAll(name, Bytes("old"));
  // With the backup flag the old bytes are copied to text.bak, beside the file with its extension
  // changed.
  EXPECT_TRUE(InsertIntoFileW(U(name), u"new ", true, 1));
  EXPECT_EQ(ReadAll(dir / "text.bak"), Bytes("old"));
  WriteAll(dir / "self.bak", Bytes("keep"));
  // Here the backup name would equal the file's own name, so the call gives false and the file
  // keeps its bytes.
  EXPECT_FALSE(InsertIntoFileW(U(dir / "self.bak"), u"x", true, 1));
  EXPECT_EQ(ReadAll(dir / "self.bak"), Bytes("keep"));
  // A missing file throws rather than returning false.
  EXPECT_THROW(InsertIntoFileW(U(dir / "missing.txt"), u"x", false, 1), platform::FileOpenError);
}

TEST(CheckSumOfAFile, SumsTheWholeFileInBlocks) {
  TempDir dir;
  WriteAll(dir / "small.bin", {1, 0, 0, 0, 2, 0, 0, 0, 5});
  // Nine bytes: two full four-byte words and a one-byte tail; the test expects 3 for them.
  EXPECT_EQ(CheckSumOfAFile(U(dir / "small.bin")), 3u);
  // A missing file and an empty file both give 0, so 0 alone does not tell them apart.
  EXPECT_EQ(CheckSumOfAFile(U(dir / "missing.bin")), 0u);
  WriteAll(dir / "empty.bin", {});
  EXPECT_EQ(CheckSumOfAFile(U(dir / "empty.bin")), 0u);
  // Larger than one block of the stream, and not a multiple of four bytes.
  ByteVector big((size_t{1} << 20) * 2 + 7);
  // The index is scrambled so that the bytes vary and a mistake at a block edge shows up in the
  // sum.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
  WriteAll(dir / "big.bin", big);
  EXPECT_EQ(CheckSumOfAFile(U(dir / "big.bin")),
            My4Checksum(big.data(), static_cast<int32_t>(big.size())));
}

// A device that never ends is judged by its first bytes, and its checksum is refused once it
// goes past the cap of a stream, instead of being read for ever.
TEST(CheckSumOfAFile, AnEndlessDeviceIsReadAsAStreamUnderTheCap) {
  // The test runs in a child process so that a read that never stops is ended by the limits; the
  // child returns 0 on success, 1 if the kind is wrong, 2 if the error does not mention the limit
  // and 3 if nothing is thrown.
  const test_support::ChildEnd end = test_support::RunInChild(
      [] {
        // Quick mode judges /dev/zero by its first bytes, which are zeros and so read as 8-bit, as
        // the all-zero buffer case above also expects.
        if (FileContentsType(u"/dev/zero", false) != TFileContentsSet({_8_bit})) return 1;
        try {
          CheckSumOfAFile(u"/dev/zero");
        } catch (const platform::FileOpenError &error) {
          return std::string(error.what()).find("limit") != std::string::npos ? 0 : 2;
        }
        return 3;
      },
      test_support::ChildLimits{.seconds = 60, .address_space = 2ull << 30});
  EXPECT_TRUE(end.Succeeded()) << end.Describe();
}

}  // namespace
