/*
 * Implements the text helpers: templates in an anonymous namespace serve both the char16_t and the
 * char overloads of trimming, comparison and length, and the conversions hand the work to ICU with
 * U+FFFD substitution. Each conversion first sizes its output to an upper bound, then shrinks it
 * to what ICU wrote. UTF-8 validation skips eight ASCII bytes at a time and checks every other
 * sequence by the ranges its lead byte allows. No state is shared between calls.
 */
#include "platform/utf16_text.h"

#include <unicode/ustring.h>

#include <cstring>

namespace platform {

namespace {

template <typename Char>
std::basic_string_view<Char> TrimView(std::basic_string_view<Char> text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsTrimmable(text[first])) ++first;
  while (last > first && IsTrimmable(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// Units are cast to `Unsigned` so that a char byte such as 0xE9 ranks above 'z' instead of going
// negative; "ab" against "abc" shares two equal units and gives -1.
template <typename Unsigned, typename Char>
int32_t CompareUnits(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    const int32_t ua = static_cast<Unsigned>(a[i]);
    const int32_t ub = static_cast<Unsigned>(b[i]);
    if (ua != ub) return ua - ub;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

template <typename Char>
size_t Length(const Char *text) {
  if (text == nullptr) return 0;
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

}  // namespace

std::u16string_view Trim(std::u16string_view text) {
  return TrimView(text);
}
std::string_view Trim(std::string_view text) {
  return TrimView(text);
}

int32_t CompareCodeUnits(std::u16string_view a, std::u16string_view b) {
  return CompareUnits<uint16_t>(a, b);
}
int32_t CompareCodeUnits(std::string_view a, std::string_view b) {
  return CompareUnits<uint8_t>(a, b);
}

size_t LengthOf(const char16_t *text) {
  return Length(text);
}
size_t LengthOf(const char *text) {
  return Length(text);
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out(utf8.size(), u'\0');  // UTF-16 never needs more units than UTF-8 bytes
  // On a failure Utf8ToUtf16Into answers 0, so the result is then empty.
  out.resize(Utf8ToUtf16Into(utf8, out.data()));
  return out;
}

size_t Utf8ToUtf16Into(std::string_view utf8, char16_t *out) {
  if (utf8.empty()) return 0;
  int32_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out, static_cast<int32_t>(utf8.size()), &written, utf8.data(),
                       static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
  // A failure gives 0 units written.
  return U_FAILURE(status) ? 0 : static_cast<size_t>(written);
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  // ASCII, the common case, is copied unit by unit; ICU converts from the first other unit on.
  std::string out(utf16.size() * 3, '\0');  // each unit needs at most 3 bytes
  size_t ascii = 0;
  while (ascii < utf16.size() && utf16[ascii] < 0x80) {
    out[ascii] = static_cast<char>(utf16[ascii]);
    ++ascii;
  }
  if (ascii == utf16.size()) {
    out.resize(ascii);
    return out;
  }
  const std::u16string_view rest = utf16.substr(ascii);
  int32_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  // The ASCII prefix already sits in `out`, so ICU writes the rest just after it; a failure
  // empties the whole result, the ASCII part included.
  u_strToUTF8WithSub(out.data() + ascii, static_cast<int32_t>(out.size() - ascii), &written,
                     reinterpret_cast<const UChar *>(rest.data()),
                     static_cast<int32_t>(rest.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return {};
  out.resize(ascii + static_cast<size_t>(written));
  return out;
}

namespace {

// The length of the well-formed sequence at `i` (1 to 4), or 0 when none starts there.
size_t Utf8SequenceAt(const uint8_t *bytes, size_t size, size_t i) {
  const uint8_t lead = bytes[i];
  if (lead < 0x80) return 1;
  size_t extra = 0;
  // Lead bytes C0, C1 and F5 to FF fall through to 0, since they can only start overlong or
  // out-of-range forms.
  uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    // E0 80 80 is refused here because its second byte must be at least A0.
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  // The lead needs `extra` bytes after it: a C3 as the last byte gives size - i = 1, not above 1,
  // so 0.
  if (size - i <= extra) return 0;
  if (bytes[i + 1] < low || bytes[i + 1] > high) return 0;
  for (size_t k = 2; k <= extra; ++k)
    if ((bytes[i + k] & 0xC0) != 0x80) return 0;
  return extra + 1;
}

}  // namespace

bool IsWellFormedUtf8(std::string_view text) {
  const auto *bytes = reinterpret_cast<const uint8_t *>(text.data());
  const size_t size = text.size();
  size_t i = 0;
  while (i < size) {
    // Eight ASCII bytes at a time: most corpus text is mostly ASCII.
    if (size - i >= 8) {
      uint64_t word;
      // memcpy reads the eight bytes without an unaligned load; the mask keeps the top bit of each
      // byte, which is clear only for ASCII.
      std::memcpy(&word, bytes + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    const size_t length = Utf8SequenceAt(bytes, size, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

size_t Utf8CutOffTail(std::string_view text) {
  const size_t size = text.size();
  for (size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<uint8_t>(text[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    // A C3 alone at the end gives back 1 and wanted 2, so 1 byte is cut off; E2 82 at the end
    // gives back 2 and wanted 3, so 2; a complete sequence gives 0.
    const size_t wanted = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return wanted > back ? back : 0;
  }
  return 0;
}

std::u16string Utf16FromBytes(std::string_view bytes, bool big_endian) {
  std::u16string text(bytes.size() / 2, u'\0');
  const auto *raw = reinterpret_cast<const uint8_t *>(bytes.data());
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t first = raw[2 * i], second = raw[2 * i + 1];
    // Little-endian bytes 41 00 give u'A'; big-endian, 00 41 does.
    text[i] = static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
  }
  return text;
}

}  // namespace platform
