// Code-page conversions with double-byte code pages, the static copies, and the file-name and
// chunking helpers.
#include "runtime1/text/string_encodings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/code_pages.h"

namespace {

// The overloads that take this as their last argument treat it as a language identifier; the tests
// expect it to give the same double-byte results as passing 932 directly.
constexpr uint32_t kJapanese = 0x0411;  // code page 932

// Each of the three characters is two bytes in 932, so six bytes come back. The count passed
// includes the terminating null, yet no null byte ends up in the result.
TEST(Encodings, DoubleByteTextGetsTwoBytesACharacter) {
  const std::u16string text = u"日本語";
  const std::string bytes = ConvertedFromWideString(932, text.c_str(), text.size() + 1);
  EXPECT_EQ(bytes.size(), 6u);
  EXPECT_EQ(ConvertedToWideString(932, bytes.data(), static_cast<int32_t>(bytes.size())), text);
  // Only the first 2 units are read, so two characters give 4 bytes.
  EXPECT_EQ(ConvertedFromWideString(text.c_str(), 2, kJapanese).size(), 4u);  // within capacity
  EXPECT_EQ(ConvertedToWideString(bytes.c_str(), bytes.size() + 1, kJapanese), text);
  // A null source gives an empty result rather than failing.
  EXPECT_EQ(ConvertedToWideString(nullptr, 10), u"");
  EXPECT_EQ(ConvertedToWideString(0, "abc", -1), u"");
}

// The static copies keep at most 255 bytes of text; 300 'x' become 255 below.
TEST(Encodings, StaticCopiesEndAtACharacterBoundary) {
  const std::u16string long_japanese(200, u'日');
  const char *copy =
      GetCopyOfWideSTringEncodedAsAnsi(long_japanese.c_str(), long_japanese.size() + 1, kJapanese);
  // 127 two-byte characters fill 254 bytes, and a 128th would need 256, so the copy stops at 254
  // rather than keep half a character.
  ASSERT_EQ(std::strlen(copy), 254u);
  EXPECT_EQ(platform::ToUtf16(copy, 932), std::u16string(127, u'日'));

  std::u16string wide(254, u'a');
  // Adds a surrogate pair: 254 + 2 units would pass the 255-unit limit, so the whole pair is left
  // out.
  wide += u"\xD83D\xDE00";
  const char16_t *wide_copy = GetCopyOfWideSTringEncodedASUnicode(wide.c_str(), wide.size() + 1);
  EXPECT_EQ(std::u16string(wide_copy), std::u16string(254, u'a'));  // the pair is not split

  const std::string latin(300, 'x');
  EXPECT_EQ(std::strlen(GetCopyOfAnsiEncodedAsAnsi(latin.c_str(), latin.size() + 1)), 255u);
  // 0x0409 selects a single-byte code page in which byte 0xE9 decodes to é.
  EXPECT_EQ(std::u16string(GetCopyOfAnsiEncodedAsUnicode("caf\xE9", 5, 0x0409)), u"café");
  // A null source still returns a usable empty string, so strlen is safe here.
  EXPECT_EQ(std::strlen(GetCopyOfAnsiEncodedAsAnsi(nullptr, 5)), 0u);
}

// The ANSI code page is process-wide, so it is put back before any expectation runs and later
// tests see the old value.
TEST(Encodings, DoubleByteAnsiCopyCutsBetweenCharacters) {
  const uint32_t old = platform::AnsiCodePage();
  platform::SetAnsiCodePage(932);
  const std::string bytes = platform::FromUtf16(u"x" + std::u16string(200, u'本'), 932);
  const char *copy = GetCopyOfAnsiEncodedAsAnsi(bytes.c_str(), bytes.size() + 1);
  platform::SetAnsiCodePage(old);
  // 1 byte for "x" + 127 × 2 = 255 exactly, so no character is cut.
  EXPECT_EQ(std::strlen(copy), 255u);  // "x" and 127 two-byte characters
  EXPECT_EQ(platform::ToUtf16(copy, 932), u"x" + std::u16string(127, u'本'));
}

TEST(Encodings, FileNamesAndChunks) {
  // With true the insertion goes before the file's extension; the dot in "dir.v" is not taken as
  // one, so a file with no extension gets it at the end.
  EXPECT_EQ(FilenameWithInsertion(u"dir.v/file.txt", u"_x", true), u"dir.v/file_x.txt");
  EXPECT_EQ(FilenameWithInsertion(u"dir.v/file", u"_x", true), u"dir.v/file_x");
  EXPECT_EQ(FilenameWithInsertion(u"file.txt", u"_x", false), u"file.txt_x");
  // The ellipsis is added only when text was actually cut, and a negative count gives an empty
  // string.
  EXPECT_EQ(FirstXCharactersOfString(u"abcdef", 3, true), u"abc\u2026");
  EXPECT_EQ(FirstXCharactersOfString(u"abc", 3, true), u"abc");
  EXPECT_EQ(FirstXCharactersOfString(u"abcdef", -2, false), u"");
  // Breaks come only after a separator, once the chunk reaches 5 characters: "aa. " is 4, so the
  // break waits until after "bb. " at 8. Each new chunk starts with CRLF and then the prefix.
  EXPECT_EQ(StringInNCharacterChunks(u"aa. bb. cc. dd", u">", u". ", 5), u">aa. bb. \r\n>cc. dd");
  // With an empty separator there is no break point, so the whole text is one chunk behind the
  // prefix.
  EXPECT_EQ(StringInNCharacterChunks(u"abc", u">", u"", 1), u">abc");
}

}  // namespace

namespace {

// Every unit 7 pixels wide, 12 high.
class FixedWidthContext : public platform::DeviceContext {
 public:
  // widths[i] is the running width of the first i+1 units, and size is the width of the whole
  // text.
  bool PrefixExtents(std::u16string_view text, std::span<int32_t> widths,
                     platform::TextSize &size) override {
    for (size_t i = 0; i < text.size(); ++i) widths[i] = static_cast<int32_t>(7 * (i + 1));
    size = {static_cast<int32_t>(7 * text.size()), 12};
    return true;
  }
};

// Three units at 7 pixels give 21; a null context gives zero sizes instead of failing.
TEST(Encodings, Measuring) {
  FixedWidthContext dc;
  const platform::TextSize size = TextSizeOfString(&dc, u"abc");
  EXPECT_EQ(size.cx, 21);
  EXPECT_EQ(size.cy, 12);
  EXPECT_EQ(TextWidthOfWideString(&dc, u"ab"), 14);
  EXPECT_EQ(TextSizeOfString(nullptr, u"abc").cx, 0);
  EXPECT_EQ(TextWidthOfWideString(nullptr, u"abc"), 0);
}

}  // namespace
