/*
 * Turns raw record bytes and texts into one-line printable forms: spaced uppercase hex, an
 * all-zero test, floats with nine significant digits, and double-quoted strings, where QuotedBytes
 * widens each byte to one UTF-16 unit and passes it to QuotedUtf16.
 */
#include "runtime1/definitions/record_codec.h"

#include <cstdio>

#include "platform/utf16_text.h"

namespace record_codec {

std::string HexBytes(const uint8_t *in, size_t n) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(3 * n);
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) out += ' ';
    // High nibble first, then low; bytes {0x01, 0xFF} give "01 FF".
    out += kDigits[in[i] >> 4];
    out += kDigits[in[i] & 15];
  }
  return out;
}

bool AllZero(const uint8_t *in, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (in[i] != 0) return false;
  return true;
}

std::string FloatText(double value) {
  char buffer[40];
  // Nine significant digits are enough to give back any float value exactly.
  std::snprintf(buffer, sizeof buffer, "%.9g", value);
  return buffer;
}

// Control characters and the quote itself show as \uXXXX, so a row stays on one line.
std::string QuotedUtf16(const char16_t *units, size_t n) {
  std::u16string shown;
  std::string out = "\"";
  for (size_t i = 0; i < n; ++i) {
    const char16_t u = units[i];
    if (u < 0x20 || u == u'"' || u == u'\\') {
      // The pending run is flushed before the escape, so character order is kept.
      out += platform::Utf16ToUtf8(shown);
      shown.clear();
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(u));
      out += buffer;
    } else {
      shown += u;
    }
  }
  return out + platform::Utf16ToUtf8(shown) + "\"";
}

// 8-bit characters are taken as Latin-1 for display.
std::string QuotedBytes(const char *chars, size_t n) {
  std::u16string wide;
  // Casting through uint8_t keeps byte 0xE9 as U+00E9 instead of sign-extending it.
  for (size_t i = 0; i < n; ++i) wide += static_cast<char16_t>(static_cast<uint8_t>(chars[i]));
  return QuotedUtf16(wide.data(), wide.size());
}

}  // namespace record_codec
