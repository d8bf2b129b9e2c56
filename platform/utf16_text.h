// UTF-16 and 8-bit text helpers shared by every deliverable: trimming of control characters
// and spaces, code-unit comparison, NUL-terminated lengths and UTF-8 <-> UTF-16 conversion.
// Stands in for the run-time library's wide-string routines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// True for every unit up to and including U+0020: spaces and control characters, the set
// that the platform's Trim removes.
constexpr bool IsTrimmable(char16_t c) {
  return c <= 0x20;
}
constexpr bool IsTrimmable(char c) {
  return static_cast<unsigned char>(c) <= 0x20;
}

// Removes trimmable units from both ends; the result views the argument.
std::u16string_view Trim(std::u16string_view text);
std::string_view Trim(std::string_view text);

// Compares unit by unit as unsigned numbers: the difference of the first two units that
// differ, a negative or positive length difference sign when one text is a prefix of the
// other, 0 when they are equal.
int32_t CompareCodeUnits(std::u16string_view a, std::u16string_view b);
int32_t CompareCodeUnits(std::string_view a, std::string_view b);

// Lengths of NUL-terminated texts; 0 for a null pointer.
size_t LengthOf(const char16_t *text);
size_t LengthOf(const char *text);

// Views of NUL-terminated texts; empty for a null pointer.
inline std::u16string_view ViewOf(const char16_t *text) {
  return {text, LengthOf(text)};
}
inline std::string_view ViewOf(const char *text) {
  return {text, LengthOf(text)};
}

constexpr bool IsHighSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

// Where a cut of the text at `at` may go without splitting a character: `at` moved back by one
// when it falls between the two units of a surrogate pair (before the pair), any other position
// as it is (0, the text's size and beyond included). Every cut of UTF-16 text into pieces goes
// through it; code_pages.h has the same for 8-bit text of a code page.
constexpr size_t CharacterStartAtOrBefore(std::u16string_view text, size_t at) {
  return at > 0 && at < text.size() && IsLowSurrogate(text[at]) && IsHighSurrogate(text[at - 1])
             ? at - 1
             : at;
}

// The character that starts at text[i] (i < text.size()) and the units it takes: a surrogate
// pair gives its code point and 2; any other unit, a lone surrogate included, itself and 1.
struct CodePointAndUnits {
  char32_t code;
  size_t units;
};
constexpr CodePointAndUnits CodePointAt(std::u16string_view text, size_t i) {
  const char16_t u = text[i];
  if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
    return {0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                (static_cast<char32_t>(text[i + 1]) - 0xDC00),
            2};
  return {u, 1};
}

// UTF-8 <-> UTF-16. Ill-formed input becomes U+FFFD, never an error.
std::u16string Utf8ToUtf16(std::string_view utf8);
// Utf8ToUtf16 into `out`, which has room for utf8.size() units (never fewer are enough); the
// number of units written.
size_t Utf8ToUtf16Into(std::string_view utf8, char16_t *out);
std::string Utf16ToUtf8(std::u16string_view utf16);

// True when every byte belongs to a well-formed UTF-8 sequence: no overlong forms, surrogates,
// codes above U+10FFFF or sequences cut off by the end. Empty and all-ASCII bytes are UTF-8.
bool IsWellFormedUtf8(std::string_view bytes);

// The number of bytes at the end that start a UTF-8 sequence the end cuts off (0 to 3): a file
// cut to a size in bytes can end in the middle of a character.
size_t Utf8CutOffTail(std::string_view bytes);

// The UTF-16 units of raw bytes in the given order, two bytes to a unit; an odd last byte is
// dropped.
std::u16string Utf16FromBytes(std::string_view bytes, bool big_endian);

}  // namespace platform
