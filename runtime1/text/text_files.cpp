/*
 * Works out what a file's bytes hold, decodes them to UTF-16, encodes text back in a chosen form,
 * and rewrites files. FileBufferType and FileContentsType classify bytes by signature and then by
 * quick or thorough text tests. DecodingOfBytes settles the encoding, mark and code page in a
 * TDecodedText, and DecodedTextBytes applies that record. EncodedText reverses the same record, so
 * loading and then saving keeps a file's form. Every rewrite goes through Replace, and checksums
 * sum a file's 32-bit words block by block.
 */
#include "runtime1/text/text_files.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/charset_detection.h"
#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/unicode_properties.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/files/file_utils.h"
#include "runtime1/text/UTF8_UNit.h"
#include "runtime1/text/bare_assemb.h"
#include "runtime1/text/myUnicodeNew.h"

namespace {

using Bytes = std::span<const uint8_t>;

// How converted, saved and inserted text is written: UTF-16 little-endian after FF FE.
const TDecodedText kMarkedUtf16{{}, TTextEncoding::kUtf16LE, true, 0};

// The view points into the span's memory, so it is valid only while the buffer lives.
std::string_view AsChars(Bytes bytes) {
  return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

// A buffer shorter than the expected start never matches, so a two-byte buffer cannot match a
// four-byte signature.
bool StartsWith(Bytes bytes, std::initializer_list<uint8_t> start) {
  return bytes.size() >= start.size() && std::equal(start.begin(), start.end(), bytes.begin());
}

// The kind that a signature of four bytes gives, if any.
std::optional<TFileContentsTypes> SignatureKind(Bytes buffer) {
  if (StartsWith(buffer, {0xD0, 0xCF, 0x11, 0xE0})) return _Storage;
  if (StartsWith(buffer, {0xDB, 0xA5, 0x2D, 0x00})) return _early_Word;
  if (StartsWith(buffer, {0x50, 0x4B, 0x03, 0x04})) return _Zip;
  return std::nullopt;
}

// The UTF-8 signature test is separate from the UTF-16 chain, so EF BB BF also falls to the else
// branch and gives {_8_bit, _UTF8}.
TFileContentsSet QuickKinds(Bytes buffer) {
  TFileContentsSet kinds;
  if (IsUTF8SignatureA(AsChars(buffer))) kinds.Include(_UTF8);
  if (StartsWith(buffer, {0xFF, 0xFE}))
    kinds.Include(_16_bit);
  else if (StartsWith(buffer, {0xFE, 0xFF}))
    kinds.Include(_16_bit_reversed);
  else
    kinds.Include(_8_bit);
  return kinds;
}

// The UTF-16 order of a whole buffer: by its mark when it has one, else by the bytes.
platform::Utf16Order Utf16OrderOf(Bytes buffer) {
  // A mark, when present, outranks the byte statistics; UnicodeByteReversed then only chooses the
  // order.
  if (UnicodeSigned(buffer.data(), buffer.size()) != nullptr)
    return UnicodeByteReversed(buffer.data(), buffer.size()) != nullptr
               ? platform::Utf16Order::kBigEndian
               : platform::Utf16Order::kLittleEndian;
  return platform::Utf16OrderOfUnmarkedText(buffer);
}

// _UTF8 when the first non-ASCII sequence before any zero byte is well-formed UTF-8, else
// _8_bit. The ASCII before it is skipped at once, as it cannot change the answer.
TFileContentsTypes EightBitOrUtf8(Bytes buffer) {
  const std::string_view chars = AsChars(buffer);
  // find returns npos when there is no zero byte, and min clamps that to the whole size.
  const size_t end = std::min(chars.find('\0'), chars.size());
  const size_t first = platform::AsciiPrefixLength(chars.substr(0, end));
  // Everything before the first zero byte is ASCII. For example, "abc" then a zero and an accented
  // byte gives end 3 and first 3, so _8_bit.
  if (first == end) return _8_bit;
  bool all_ascii = true;
  // all_ascii starts true and is passed by reference; _UTF8 needs CheckedUTF to succeed and to
  // leave it false.
  return CheckedUTF(chars.substr(first, end - first), all_ascii) && !all_ascii ? _UTF8 : _8_bit;
}

TFileContentsSet ThoroughKinds(Bytes buffer) {
  // UTF-16 is tested first, so a UTF-16 mark or UTF-16 statistics beat the UTF-8 tests; only kNone
  // falls through.
  switch (Utf16OrderOf(buffer)) {
    case platform::Utf16Order::kLittleEndian:
      return {_16_bit};
    case platform::Utf16Order::kBigEndian:
      return {_16_bit_reversed};
    case platform::Utf16Order::kNone:
      break;
  }
  if (IsUTF8SignatureA(AsChars(buffer))) return {_UTF8};
  return {EightBitOrUtf8(buffer)};
}

// Reads at most `count` bytes from the stream's position; empty when a read fails.
std::optional<std::vector<uint8_t>> ReadUpTo(platform::Stream &stream, uint64_t count) {
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  size_t got = 0;
  while (got < bytes.size()) {
    const size_t n = stream.Read(bytes.data() + got, bytes.size() - got);
    if (n == 0) break;
    got += n;
  }
  // A stream that ends before `count` bytes gives nothing rather than a partial buffer;
  // FileContentsType then answers with the empty set.
  if (got < bytes.size()) return std::nullopt;
  return bytes;
}

std::optional<std::vector<uint8_t>> ReadFile(std::u16string_view file_name) {
  return platform::ReadWholeFile(platform::NativeFileName(file_name));
}

// Unlike ReadFile, a failed read raises with the platform's message instead of returning empty.
std::vector<uint8_t> ReadFileOrRaise(std::u16string_view file_name) {
  std::string error;
  auto bytes = platform::ReadWholeFile(platform::NativeFileName(file_name), &error);
  if (!bytes) throw platform::FileOpenError(error);
  return std::move(*bytes);
}

// The code page that 8-bit text is read in: the one asked for, or ICU's guess.
uint32_t EightBitCodePage(Bytes bytes, uint32_t code_page) {
  if (code_page != kGuessedCodePage) return platform::ResolveCodePage(code_page);
  const auto guess = platform::GuessCharset(bytes);
  // A guess of 0, any of the four listed pages, or a page not installed falls back to the ANSI
  // code page.
  const bool usable = guess && guess->code_page != 0 && guess->code_page != 1200 &&
                      guess->code_page != 1201 && guess->code_page != 12000 &&
                      guess->code_page != 12001 && platform::IsCodePageAvailable(guess->code_page);
  return usable ? guess->code_page : platform::AnsiCodePage();
}

// The vector is resized once, then two bytes are written per unit. For example, U+00E9 becomes E9
// 00 little-endian or 00 E9 big-endian.
void AppendUtf16(std::vector<uint8_t> &bytes, std::u16string_view text, bool big_endian) {
  const size_t start = bytes.size();
  bytes.resize(start + 2 * text.size());
  uint8_t *out = bytes.data() + start;
  for (const char16_t unit : text) {
    const auto low = static_cast<uint8_t>(unit & 0xFF), high = static_cast<uint8_t>(unit >> 8);
    *out++ = big_endian ? high : low;
    *out++ = big_endian ? low : high;
  }
}

bool HasNonAscii(std::string_view text) {
  return platform::AsciiPrefixLength(text) < text.size();
}

bool IsUtf16(TTextEncoding encoding) {
  return encoding == TTextEncoding::kUtf16LE || encoding == TTextEncoding::kUtf16BE;
}

// Every writer in this file goes through here, so a failed write leaves the old file in place.
bool Replace(std::u16string_view file_name, const std::vector<uint8_t> &bytes) {
  return platform::WriteFileAtomically(platform::NativeFileName(file_name), bytes);
}

// The text with `inserted` placed before character `position` (1-based, clamped to the text),
// never between the two halves of a surrogate pair.
std::u16string Inserted(std::u16string_view text, std::u16string_view inserted, uint32_t position) {
  // Position 0 and position 1 both give index 0, and position 5 gives index 4. For "ab", position
  // 10 clamps to 2 and appends. An index on a low surrogate steps back to its pair's start.
  const size_t at = platform::CharacterStartAtOrBefore(
      text, std::min<size_t>(position == 0 ? 0 : position - 1, text.size()));
  std::u16string result;
  result.reserve(text.size() + inserted.size());
  result.append(text.substr(0, at)).append(inserted).append(text.substr(at));
  return result;
}

bool BackedUp(std::u16string_view file_name) {
  const std::string name = platform::NativeFileName(file_name);
  // The copy replaces any earlier .bak file of the same name.
  return platform::CopyFileReplacing(name, platform::ChangeFileExtension(name, ".bak"));
}

bool InsertIntoFile(std::u16string_view file_name, std::u16string_view text, bool backup,
                    uint32_t position, const TDecodedText *write_as) {
  // Read errors raise here; the file's text is decoded in the ANSI code page.
  const std::vector<uint8_t> old_bytes = ReadFileOrRaise(file_name);
  const TDecodedText old = DecodedTextBytes(old_bytes, 0);
  std::vector<uint8_t> bytes;
  // With write_as null, `old` re-encodes the result as the file was. An 8-bit result that cannot
  // be encoded returns false before any backup or write.
  if (!EncodedText(Inserted(old.text, text, position), write_as ? *write_as : old, bytes))
    return false;
  // The backup is taken only after encoding succeeds and before the file is replaced, so a failed
  // backup leaves the file untouched.
  if (backup && !BackedUp(file_name)) return false;
  return Replace(file_name, bytes);
}

}  // namespace

std::vector<std::u16string> SplitTextLines(std::u16string_view text,
                                           std::u16string_view line_break) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  // In CR LF mode a lone CR, a lone LF and CR LF each end one line. For example, "a\rb\r\nc\n"
  // gives "a", "b" and "c".
  if (line_break == u"\r\n") {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != u'\r' && text[i] != u'\n') continue;
      lines.emplace_back(text.substr(start, i - start));
      // The LF after a CR is skipped so that CR LF does not make an empty line.
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  } else if (!line_break.empty()) {
    for (size_t at = text.find(line_break); at != std::u16string_view::npos;
         at = text.find(line_break, start)) {
      lines.emplace_back(text.substr(start, at - start));
      start = at + line_break.size();
    }
  }
  // A tail is added only when characters remain, so "a\n" gives just "a" and an empty text gives
  // no lines.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// --- Detection ---

TFileContentsSet FileBufferType(std::span<const uint8_t> buffer, bool thorough) {
  if (buffer.size() <= 3) return {};
  // A binary signature outranks every text test, even in thorough mode.
  if (const auto kind = SignatureKind(buffer)) return {*kind};
  return thorough ? ThoroughKinds(buffer) : QuickKinds(buffer);
}

TFileContentsSet FileContentsType(std::u16string_view file_name, bool thorough) {
  const std::string name = platform::NativeFileName(file_name);
  // Regular files, and names that do not exist, take the FileStream path below.
  if (platform::FileExists(name) && !platform::IsRegularFile(name)) {
    // A pipe or a device has no size to go by: its start is read as a stream, under the cap.
    std::string error;
    const auto bytes = platform::ReadFilePrefix(
        name, thorough ? std::min(kMaxThoroughBytes, platform::kDefaultExtractLimit) : 4, &error);
    if (!bytes) throw platform::FileOpenError(error);
    return FileBufferType(*bytes, thorough);
  }
  platform::FileStream file(name, platform::FileStream::Mode::kOpenRead);
  const int64_t size = file.Size();
  // A file under four bytes gives the empty set without being read.
  if (size < 4) return {};
  const uint64_t wanted =
      thorough ? std::min(static_cast<uint64_t>(size), kMaxThoroughBytes) : uint64_t{4};
  const auto bytes = ReadUpTo(file, wanted);
  if (!bytes) return {};
  // The hook runs after a read that may have been long.
  platform::CallYieldHook();
  return FileBufferType(*bytes, thorough);
}

int32_t FileContentsComparison(TFileContentsSet a, TFileContentsSet b) {
  // The sets compare as plain numbers. For example, {_8_bit} is 1 and {_UTF8} is 2, so the answer
  // is -1.
  if (a.AsByte() == b.AsByte()) return 0;
  return a.AsByte() < b.AsByte() ? -1 : 1;
}

bool StringIsInUnicode(std::span<const uint8_t> buffer) {
  if (buffer.size() <= 3) return false;
  return UnicodeSigned(buffer.data(), buffer.size()) != nullptr ||
         platform::Utf16OrderOfUnmarkedText(buffer) != platform::Utf16Order::kNone;
}

bool TextFileInUnicode(std::u16string_view file_name) {
  const auto bytes = ReadFile(file_name);
  return bytes && StringIsInUnicode(*bytes);
}

std::string FileContentsNames(TFileContentsSet kinds) {
  // The array is indexed by enum value, so its order must follow the enum from _8_bit (0) to
  // _16_bit_reversed (6).
  static const char *const kNames[] = {"8bit",    "utf8", "utf16le", "early_word",
                                       "storage", "zip",  "utf16be"};
  std::string names;
  // Walking the bit numbers in order gives bit order, so {_8_bit, _UTF8} becomes "8bit,utf8".
  for (uint8_t kind = 0; kind <= _16_bit_reversed; ++kind) {
    if (!kinds.Contains(static_cast<TFileContentsTypes>(kind))) continue;
    if (!names.empty()) names += ',';
    names += kNames[kind];
  }
  return names;
}

// --- Decoding ---

TDecodedText DecodingOfBytes(std::span<const uint8_t> bytes, uint32_t code_page) {
  // Plain ASCII holds no mark, no zero or control byte and nothing beyond ASCII, so it is 8-bit
  // text by every test below, and one pass tells so.
  if (platform::IsPlainAsciiText(bytes))
    return {{}, TTextEncoding::kEightBit, false, EightBitCodePage(bytes, code_page)};
  const std::string_view raw = AsChars(bytes);
  // A lone mark is UTF-16 too, as an empty text saved as UTF-16 is (with a stray byte after
  // it when the file was cut).
  const bool lone_mark = bytes.size() <= 3 && UnicodeSigned(bytes.data(), bytes.size());
  // FileBufferType gives nothing for three bytes or fewer, so a lone mark goes to QuickKinds
  // instead: FF FE gives {_16_bit}. Short unmarked bytes reach the UTF-8 and 8-bit tests.
  const TFileContentsSet kinds = lone_mark ? QuickKinds(bytes) : FileBufferType(bytes, true);
  if (kinds.Contains(_16_bit) || kinds.Contains(_16_bit_reversed)) {
    const bool big_endian = kinds.Contains(_16_bit_reversed);
    // The last field flags an odd byte count; FF FE followed by five bytes is seven bytes and sets
    // it.
    const bool marked = UnicodeSigned(bytes.data(), bytes.size()) != nullptr;
    return {{},
            big_endian ? TTextEncoding::kUtf16BE : TTextEncoding::kUtf16LE,
            marked,
            0,
            bytes.size() % 2 != 0};
  }
  // The UTF-8 signature is tested only after both UTF-16 cases.
  if (IsUTF8SignatureA(raw)) return {{}, TTextEncoding::kUtf8, true, 0};
  // ASCII is UTF-8 too, but stays 8-bit text, so that it is written back as such. A file cut to
  // a size in bytes may end inside its last character, after other UTF-8 characters.
  const std::string_view whole = raw.substr(0, raw.size() - platform::Utf8CutOffTail(raw));
  // HasNonAscii keeps pure ASCII as 8-bit text, even though it is also valid UTF-8.
  if (HasNonAscii(whole) && platform::IsWellFormedUtf8(whole))
    return {{}, TTextEncoding::kUtf8, false, 0};
  return {{}, TTextEncoding::kEightBit, false, EightBitCodePage(bytes, code_page)};
}

std::string OddByteDroppedNote() {
  return "UTF-16 of an odd number of bytes (cut short?): its last byte was left out";
}

TDecodedText DecodedTextBytes(std::span<const uint8_t> bytes, uint32_t code_page) {
  // Detection and decoding are separate steps, so callers holding a TDecodedText can skip the
  // first.
  return DecodedTextBytes(bytes, DecodingOfBytes(bytes, code_page));
}

namespace {

// The letters of a text, in order.
std::u16string LettersOf(std::u16string_view text) {
  std::u16string letters;
  for (size_t i = 0; i < text.size(); ++i) {
    // A high surrogate followed by a low one is one character. For example, D835 DC00 gives
    // 0x10000 + (0x35 << 10) + 0 = 0x1D400. A lone surrogate is tested as itself.
    const bool pair = platform::IsHighSurrogate(text[i]) && i + 1 < text.size() &&
                      platform::IsLowSurrogate(text[i + 1]);
    const char32_t c =
        pair ? 0x10000 + ((char32_t{text[i]} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00)
             : char32_t{text[i]};
    if (platform::IsLetter(c)) letters.append(text.substr(i, pair ? 2 : 1));
    if (pair) ++i;
  }
  return letters;
}

}  // namespace

std::optional<std::string> CodePageWarning(std::span<const uint8_t> bytes, uint32_t code_page) {
  // No warning is given when the caller already asked for the guess, or when the text is plain
  // ASCII.
  if (code_page == kGuessedCodePage || platform::IsPlainAsciiText(bytes)) return std::nullopt;
  const std::span<const uint8_t> sample =
      bytes.first(std::min(bytes.size(), platform::kCharsetSampleBytes));
  const TDecodedText how = DecodingOfBytes(sample, code_page);
  // Only 8-bit text is judged; UTF-8 and UTF-16 return nothing.
  if (how.encoding != TTextEncoding::kEightBit) return std::nullopt;
  const std::u16string letters = LettersOf(DecodedTextBytes(sample, how).text);
  const auto beyond_ascii =
      std::count_if(letters.begin(), letters.end(), [](char16_t c) { return c >= 0x80; });
  // A strict majority of units above 0x7F is needed. With 10 letter units, 5 above ASCII gives no
  // warning and 6 does.
  if (2 * static_cast<size_t>(beyond_ascii) <= letters.size()) return std::nullopt;
  const auto guess = platform::GuessCharset(sample);
  if (!guess || guess->confidence < 50 || guess->code_page == 0 ||
      guess->code_page == how.code_page || !platform::IsCodePageAvailable(guess->code_page))
    return std::nullopt;
  // When the guessed page reads the same letters, the two pages differ only outside letters, so
  // words match either way.
  if (LettersOf(DecodedTextBytes(sample, guess->code_page).text) == letters) return std::nullopt;
  return "read in code page " + std::to_string(how.code_page) + ", but ICU's charset detector is " +
         std::to_string(guess->confidence) + "% sure it is " + guess->charset + " (code page " +
         std::to_string(guess->code_page) + "); its words may match nothing";
}

bool LooksLikeBinaryData(std::span<const uint8_t> bytes) {
  constexpr size_t kLooked = 8192;
  const std::span<const uint8_t> head = bytes.first(std::min(bytes.size(), kLooked));
  // Without a zero byte among the first 8 KiB, the bytes are never binary and no decoding is
  // tried.
  if (std::find(head.begin(), head.end(), uint8_t{0}) == head.end()) return false;
  const TTextEncoding encoding = DecodingOfBytes(head, 0).encoding;
  // A zero byte in UTF-16 is half a unit, so UTF-16 decodings are exempt.
  return encoding != TTextEncoding::kUtf16LE && encoding != TTextEncoding::kUtf16BE;
}

TDecodedText DecodedTextBytes(std::span<const uint8_t> bytes, const TDecodedText &how) {
  // The copy carries encoding, mark, code page and the odd-byte flag through, and the text is then
  // filled in.
  TDecodedText decoded = how;
  const std::string_view raw = AsChars(bytes);
  switch (decoded.encoding) {
    case TTextEncoding::kUtf16LE:
    case TTextEncoding::kUtf16BE:
      // A marked UTF-16 decoding skips the two mark bytes; UTF-8 below skips its three signature
      // bytes.
      decoded.text = platform::Utf16FromBytes(raw.substr(decoded.marked ? 2 : 0),
                                              decoded.encoding == TTextEncoding::kUtf16BE);
      break;
    case TTextEncoding::kUtf8:
      decoded.text = platform::Utf8ToUtf16(raw.substr(decoded.marked ? 3 : 0));
      break;
    case TTextEncoding::kEightBit:
      decoded.text = platform::ToUtf16(raw, decoded.code_page);
      break;
  }
  return decoded;
}

bool EncodedText(std::u16string_view text, const TDecodedText &how, std::vector<uint8_t> &bytes) {
  // The vector is cleared first so that a reused vector keeps none of its old bytes.
  bytes.clear();
  switch (how.encoding) {
    case TTextEncoding::kUtf16LE:
    case TTextEncoding::kUtf16BE: {
      const bool big_endian = how.encoding == TTextEncoding::kUtf16BE;
      // U+FEFF written in the chosen order gives FF FE little-endian or FE FF big-endian.
      if (how.marked) AppendUtf16(bytes, u"\uFEFF", big_endian);
      AppendUtf16(bytes, text, big_endian);
      return true;
    }
    case TTextEncoding::kUtf8: {
      if (how.marked) bytes = {0xEF, 0xBB, 0xBF};
      const std::string utf8 = platform::Utf16ToUtf8(text);
      bytes.insert(bytes.end(), utf8.begin(), utf8.end());
      return true;
    }
    case TTextEncoding::kEightBit: {
      const std::string eight_bit = platform::FromUtf16(text, how.code_page);
      // The text is decoded back and compared; a character the page lacks changes in the round
      // trip, which gives false.
      if (platform::ToUtf16(eight_bit, how.code_page) != text) return false;
      bytes.assign(eight_bit.begin(), eight_bit.end());
      return true;
    }
  }
  // Reached only by a value outside the enum.
  return false;
}

// --- Loading as lines ---

void TPossiblyDodgyTextStringlist::LoadFromFile(std::u16string_view file_name) {
  std::string error;
  if (!TryLoadFromFile(file_name, &error)) throw platform::FileOpenError(error);
}

bool TPossiblyDodgyTextStringlist::TryLoadFromFile(std::u16string_view file_name,
                                                   std::string *error) {
  // A read failure returns before Strings, SignedUTF8 or loaded_ change, so the list keeps its
  // earlier state.
  const auto bytes = platform::ReadWholeFile(platform::NativeFileName(file_name), error);
  if (!bytes) return false;
  TDecodedText decoded = DecodedTextBytes(*bytes, CodePage);
  SignedUTF8 = decoded.encoding == TTextEncoding::kUtf8 && decoded.marked;
  SetText(decoded.text);
  // The text is cleared before it is stored, so Loaded() keeps only how the file was encoded and
  // never a second copy.
  decoded.text.clear();
  loaded_ = std::move(decoded);
  return true;
}

void TPossiblyDodgyTextStringlist::SetText(std::u16string_view text) {
  // The split uses LineBreak as it stands at the time of the call.
  Strings = SplitTextLines(text, LineBreak);
}

std::u16string TPossiblyDodgyTextStringlist::Text() const {
  std::u16string text;
  // Every line, the last included, gains LineBreak, so a text that ended without a break comes
  // back ending with one.
  for (const std::u16string &line : Strings) text.append(line).append(LineBreak);
  return text;
}

std::u16string TextFileContents(std::u16string_view file_name) {
  std::string error;
  auto text = TryTextFileContents(file_name, &error);
  if (!text) throw platform::FileOpenError(error);
  return std::move(*text);
}

std::optional<std::u16string> TryTextFileContents(std::u16string_view file_name,
                                                  std::string *error) {
  // A missing file answers with empty text, not an error.
  if (!DriveAndFileExist(file_name)) return std::u16string();
  TPossiblyDodgyTextStringlist list;
  if (!list.TryLoadFromFile(file_name, error)) return std::nullopt;
  // The lines are joined with the default CR LF, so files broken by LF or CR come back with CR LF.
  return list.Text();
}

// --- Converting, saving and inserting ---

bool ConvertATextFileAnsiToUTF16(std::u16string_view file_name, uint32_t lcid) {
  const auto old_bytes = ReadFile(file_name);
  if (!old_bytes) return false;
  const TDecodedText decoded = DecodedTextBytes(*old_bytes, LCIDToCodePage(lcid));
  // Both the raw bytes and the decoding are checked; a file already in UTF-16 gives true without
  // being written.
  if (StringIsInUnicode(*old_bytes) || IsUtf16(decoded.encoding)) return true;
  std::vector<uint8_t> bytes;
  // Encoding to UTF-16 always succeeds here, so its result is not checked.
  EncodedText(decoded.text, kMarkedUtf16, bytes);
  return Replace(file_name, bytes);
}

bool SavedTextAsStream(std::u16string_view text, std::u16string_view file_name) {
  if (text.empty()) return false;
  std::vector<uint8_t> bytes;
  EncodedText(text, kMarkedUtf16, bytes);
  return Replace(file_name, bytes);
}

bool InsertIntoFileA(std::u16string_view file_name, std::string_view text, bool backup,
                     uint32_t position) {
  // The 8-bit text is read in the ANSI code page, and the null write_as keeps the file's own
  // encoding.
  return InsertIntoFile(file_name, platform::ToUtf16(text, 0), backup, position, nullptr);
}

bool InsertIntoFileW(std::u16string_view file_name, std::u16string_view text, bool backup,
                     uint32_t position) {
  return InsertIntoFile(file_name, text, backup, position, &kMarkedUtf16);
}

// --- Checksums ---

uint32_t TMyCheckSumFileStream::CheckSum() {
  constexpr size_t kBlock = size_t{1} << 20;  // a multiple of 4, so blocks sum word by word
  // A failed seek gives 0 before anything is read.
  if (!Seek(0)) return 0;
  std::vector<uint8_t> block(kBlock);
  uint32_t sum = 0;
  for (;;) {
    size_t got = 0;
    // Each block is filled completely, so every block but the last holds whole words and no word
    // straddles two blocks.
    while (got < kBlock) {
      const size_t n = Read(block.data() + got, kBlock - got);
      if (n == 0) break;
      got += n;
    }
    // Block sums add with uint32_t wrap-around, which is the same as summing all words modulo
    // 2^32.
    sum += My4Checksum(block.data(), static_cast<int32_t>(got));
    if (got < kBlock) break;
    platform::CallYieldHook();
  }
  // A read that stopped early leaves Position below Size and gives 0.
  return Position() == Size() ? sum : 0;
}

uint32_t CheckSumOfAFile(std::u16string_view file_name) {
  // A missing drive or file gives 0 without opening anything.
  if (!DriveAndFileExist(file_name)) return 0;
  const std::string name = platform::NativeFileName(file_name);
  if (!platform::IsRegularFile(name)) {
    // A pipe or a device (/dev/zero never ends) is read once as a stream, under the cap.
    const std::vector<uint8_t> bytes = ReadFileOrRaise(file_name);
    return My4Checksum(bytes.data(), static_cast<int32_t>(bytes.size()));
  }
  TMyCheckSumFileStream file(name);
  return file.CheckSum();
}
