// Telling how text bytes that carry no mark are encoded: whether they are UTF-16 without a
// byte-order mark, and which code page 8-bit text is most probably in.
//
// Utf16OrderOfUnmarkedText stands in for the platform's statistical Unicode test
// (IsTextUnicode with all its tests). Its heuristics are our own: it accepts UTF-16 text of
// alphabetic scripts with or without a mark and rejects ordinary 8-bit and UTF-8 text; unlike
// the platform's test it also names big-endian text, and it does not recognise unmarked UTF-16
// of ideographic scripts, whose byte statistics look like those of 8-bit text.
//
// GuessCharset has no counterpart on the platform: it asks ICU's charset detector and names
// the answer as a Windows code page number, with ICU's confidence (0-100). It is a guess for
// users of corpora of unknown origin, never a basis for the runtime's own decisions.
//
// Both look at no more than the first kCharsetSampleBytes of a buffer for their statistics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

constexpr size_t kCharsetSampleBytes = 128 * 1024;

enum class Utf16Order { kNone, kLittleEndian, kBigEndian };

// The byte order in which the bytes read as UTF-16 text; kNone when they do not (odd sizes,
// fewer than two bytes, UTF-8 or ASCII without zero bytes, units that are not plausible text:
// lone surrogates, noncharacters, controls other than tab and line ends, private use or
// unassigned code points, or a spread of high bytes that no alphabetic script gives).
Utf16Order Utf16OrderOfUnmarkedText(std::span<const uint8_t> bytes);

// The number of ASCII bytes (below 0x80) the bytes start with: their size when all are ASCII.
// Reads them 32 at a time, for the detection of texts of hundreds of MB.
size_t AsciiPrefixLength(std::string_view bytes);

// Whether every byte is printable ASCII (0x20-0x7F), a tab, a line feed, a form feed or a
// carriage return: text that every code page and UTF-8 read alike. Tests 16 bytes a step.
bool IsPlainAsciiText(std::span<const uint8_t> bytes);

struct CharsetGuess {
  std::string charset;     // ICU's name: "windows-1252", "ISO-8859-2", "UTF-8", "Shift_JIS"...
  uint32_t code_page = 0;  // the Windows code page of that name; 0 when it has none
  int32_t confidence = 0;  // ICU's confidence, 0-100
};

// ICU's best guess for the bytes; empty for empty bytes or when ICU has none.
std::optional<CharsetGuess> GuessCharset(std::span<const uint8_t> bytes);

// The Windows code page number of an ICU charset name (case ignored); 0 when none is known.
uint32_t CodePageOfCharsetName(std::string_view name);

}  // namespace platform
