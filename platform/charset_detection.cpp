#include "platform/charset_detection.h"

#include <unicode/uchar.h>
#include <unicode/ucsdet.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/unit_scan.h"
#include "platform/utf16_text.h"

namespace platform {

namespace {

// UTF-16 text of one alphabetic script has a few high bytes: that of its block, 00 for spaces
// and punctuation. 8-bit text read as UTF-16 has high bytes spread like its letters.
constexpr uint64_t kTopTwoHighBytesPercent = 60;
// Without zero bytes, the text must be mostly of the alphabetic blocks U+0100-U+1FFF (Cyrillic
// words without spaces, say): short 8-bit texts have no zero bytes either, and their pairs of
// bytes read as ideographs or Hangul syllables.
constexpr uint8_t kLowestAlphabeticHighByte = 0x01, kHighestAlphabeticHighByte = 0x1F;
// Share of units allowed to be implausible as text (symbols of a stray encoding, say).
constexpr uint64_t kImplausiblePerThousand = 20;

using HighByteCounts = std::array<uint64_t, 256>;

uint8_t MostCommonHighByte(const HighByteCounts &counts) {
  return static_cast<uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// The share (percent) of units whose high byte is one of the two most common high bytes.
uint64_t TopTwoPercent(const HighByteCounts &counts, uint64_t units) {
  uint64_t first = 0, second = 0;
  for (const uint64_t count : counts) {
    if (count > first) {
      second = first;
      first = count;
    } else if (count > second) {
      second = count;
    }
  }
  return (first + second) * 100 / units;
}

bool PlausibleCodePoint(char32_t c) {
  if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f') return true;
  switch (u_charType(static_cast<UChar32>(c))) {
    case U_CONTROL_CHAR:
    case U_UNASSIGNED:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
      return false;
    default:
      return true;
  }
}

// Whether the units read as text: no lone surrogate or noncharacter anywhere, and few code
// points that text does not hold.
bool PlausibleUnits(std::u16string_view units) {
  uint64_t implausible = 0;
  size_t i = 0;
  while (i < units.size()) {
    const CodePointAndUnits at = CodePointAt(units, i);
    if (at.units == 1 && (IsHighSurrogate(units[i]) || IsLowSurrogate(units[i]))) return false;
    if ((at.code & 0xFFFE) == 0xFFFE) return false;
    if (!PlausibleCodePoint(at.code)) ++implausible;
    i += at.units;
  }
  return implausible * 1000 <= kImplausiblePerThousand * units.size();
}

bool HasZeroByte(std::span<const uint8_t> bytes) {
  return std::memchr(bytes.data(), 0, bytes.size()) != nullptr;
}

// Whether a byte below 0x20 other than tab, line feed, form feed and carriage return occurs.
bool HasControlBytes(std::span<const uint8_t> bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) {
    return b < 0x20 && b != '\t' && b != '\n' && b != '\f' && b != '\r';
  });
}

std::string_view AsChars(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

}  // namespace

size_t AsciiPrefixLength(std::string_view bytes) {
  size_t i = 0;
  while (i + 16 <= bytes.size() && AllAscii16(bytes.data() + i)) i += 16;
  // Then eight at a time, for the rest and for short texts such as a concordance's contexts.
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    if ((word & 0x8080808080808080ull) != 0) break;
  }
  while (i < bytes.size() && static_cast<uint8_t>(bytes[i]) < 0x80) ++i;
  return i;
}

bool IsPlainAsciiText(std::span<const uint8_t> bytes) {
  // Printable ASCII and the four controls of plain text.
  const UnitSet plain{UnitRange(0x20, 0x7F), UnitList({'\t', '\n', '\f', '\r'})};
  return FindUnitNotIn(AsChars(bytes), 0, plain) == bytes.size();
}

Utf16Order Utf16OrderOfUnmarkedText(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return Utf16Order::kNone;
  const std::span<const uint8_t> sample = bytes.first(std::min(bytes.size(), kCharsetSampleBytes));
  // Text bytes without controls that are well-formed UTF-8 are 8-bit or UTF-8 text. (UTF-16 of
  // U+0100-U+1FFF without spaces can be well-formed ASCII: its high bytes are controls.)
  if (!HasControlBytes(sample) && IsWellFormedUtf8(AsChars(bytes))) return Utf16Order::kNone;
  const bool zero_bytes = HasZeroByte(sample);
  HighByteCounts little{}, big{};
  for (size_t i = 0; i + 1 < sample.size(); i += 2) {
    ++big[sample[i]];
    ++little[sample[i + 1]];
  }
  const uint64_t units = sample.size() / 2;
  const uint64_t little_share = TopTwoPercent(little, units);
  const uint64_t big_share = TopTwoPercent(big, units);
  const auto accepts = [&](uint64_t share, bool big_endian) {
    const uint8_t top = MostCommonHighByte(big_endian ? big : little);
    const bool alphabetic = top >= kLowestAlphabeticHighByte && top <= kHighestAlphabeticHighByte;
    return share >= kTopTwoHighBytesPercent && (zero_bytes || alphabetic) &&
           PlausibleUnits(Utf16FromBytes(AsChars(sample), big_endian));
  };
  const bool little_first = little_share >= big_share;
  if (accepts(little_first ? little_share : big_share, !little_first))
    return little_first ? Utf16Order::kLittleEndian : Utf16Order::kBigEndian;
  if (accepts(little_first ? big_share : little_share, little_first))
    return little_first ? Utf16Order::kBigEndian : Utf16Order::kLittleEndian;
  return Utf16Order::kNone;
}

std::optional<CharsetGuess> GuessCharset(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status),
                                                                      &ucsdet_close);
  if (U_FAILURE(status)) return std::nullopt;
  const size_t length = std::min(bytes.size(), kCharsetSampleBytes);
  ucsdet_setText(detector.get(), reinterpret_cast<const char *>(bytes.data()),
                 static_cast<int32_t>(length), &status);
  const UCharsetMatch *match = ucsdet_detect(detector.get(), &status);
  if (U_FAILURE(status) || match == nullptr) return std::nullopt;
  const char *name = ucsdet_getName(match, &status);
  const int32_t confidence = ucsdet_getConfidence(match, &status);
  if (U_FAILURE(status) || name == nullptr) return std::nullopt;
  return CharsetGuess{name, CodePageOfCharsetName(name), std::clamp(confidence, 0, 100)};
}

uint32_t CodePageOfCharsetName(std::string_view name) {
  static const std::pair<std::string_view, uint32_t> kPages[] = {
      {"UTF-8", 65001},        {"UTF-16LE", 1200},     {"UTF-16BE", 1201},
      {"UTF-32LE", 12000},     {"UTF-32BE", 12001},    {"Shift_JIS", 932},
      {"GB18030", 54936},      {"Big5", 950},          {"EUC-JP", 20932},
      {"EUC-KR", 51949},       {"ISO-2022-JP", 50220}, {"ISO-2022-KR", 50225},
      {"ISO-2022-CN", 50227},  {"KOI8-R", 20866},      {"IBM424_rtl", 20424},
      {"IBM424_ltr", 20424},   {"IBM420_rtl", 20420},  {"IBM420_ltr", 20420},
      {"ISO-8859-1", 28591},   {"ISO-8859-2", 28592},  {"ISO-8859-5", 28595},
      {"ISO-8859-6", 28596},   {"ISO-8859-7", 28597},  {"ISO-8859-8", 28598},
      {"ISO-8859-8-I", 28598}, {"ISO-8859-9", 28599},  {"windows-1250", 1250},
      {"windows-1251", 1251},  {"windows-1252", 1252}, {"windows-1253", 1253},
      {"windows-1254", 1254},  {"windows-1255", 1255}, {"windows-1256", 1256},
  };
  const auto same = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return (x | 0x20) == (y | 0x20);
           });
  };
  for (const auto &[charset, page] : kPages)
    if (same(charset, name)) return page;
  return 0;
}

}  // namespace platform
