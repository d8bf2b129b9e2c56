#include "platform/code_pages.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/unit_scan.h"

namespace platform {

namespace {

uint32_t InitialAnsiCodePage() {
  const char *env = std::getenv("QV7_ANSI_CODEPAGE");
  if (env == nullptr || *env == '\0') return kDefaultAnsiCodePage;
  char *end = nullptr;
  const unsigned long value = std::strtoul(env, &end, 10);
  if (*end != '\0' || value == 0 || value > 65535) return kDefaultAnsiCodePage;
  return static_cast<uint32_t>(value);
}

uint32_t &AnsiSetting() {
  static uint32_t setting = InitialAnsiCodePage();
  return setting;
}

// Windows code page numbers whose ICU name does not follow the "windows-N" or "cpN" patterns,
// or where those patterns name the wrong thing (ICU reads "cp1200" as big-endian UTF-16).
const char *SpecialConverterName(uint32_t code_page) {
  switch (code_page) {
    case 1200:
      return "UTF-16LE";
    case 1201:
      return "UTF-16BE";
    case 12000:
      return "UTF-32LE";
    case 12001:
      return "UTF-32BE";
    case 65000:
      return "UTF-7";
    case 65001:
      return "UTF-8";
    case 20127:
      return "US-ASCII";
    case 20866:
      return "KOI8-R";
    case 21866:
      return "KOI8-U";
    case 20932:
      return "EUC-JP";
    case 51932:
      return "EUC-JP";
    case 51949:
      return "EUC-KR";
    case 54936:
      return "GB18030";
    case 50220:
      return "ISO-2022-JP";
    case 10000:
      return "macintosh";
    case 932:
      return "windows-932";
    case 936:
      return "windows-936";
    case 949:
      return "windows-949";
    case 950:
      return "windows-950";
    default:
      break;
  }
  if (code_page >= 28591 && code_page <= 28606) {
    static const std::array<const char *, 16> kIso = {
        "ISO-8859-1",  "ISO-8859-2",  "ISO-8859-3",  "ISO-8859-4",  "ISO-8859-5",  "ISO-8859-6",
        "ISO-8859-7",  "ISO-8859-8",  "ISO-8859-9",  "ISO-8859-10", "ISO-8859-11", nullptr,
        "ISO-8859-13", "ISO-8859-14", "ISO-8859-15", "ISO-8859-16"};
    return kIso[code_page - 28591];
  }
  return nullptr;
}

struct ConverterCloser {
  void operator()(UConverter *c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr OpenByName(const char *name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter *c = ucnv_open(name, &status);
  if (U_FAILURE(status)) return nullptr;
  return ConverterPtr(c);
}

ConverterPtr OpenConverter(uint32_t code_page) {
  if (const char *special = SpecialConverterName(code_page)) return OpenByName(special);
  for (const char *pattern : {"windows-%u", "cp%u", "ibm-%u"}) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, code_page);
    if (ConverterPtr c = OpenByName(name)) return c;
  }
  return nullptr;
}

// One converter per code page, opened on first use and kept for the life of the process;
// a single-byte code page also gets a 256-entry table so that its common conversions need no
// call into ICU. Code pages are only used from the host's one thread; the cache is per thread
// so that a second thread can never share a converter's state.
struct CodePageEntry {
  ConverterPtr converter;
  bool single_byte = false;
  std::array<char16_t, 256> to_utf16{};
  bool ascii_as_is = false;  // bytes below 0x80 are the characters of the same numbers
  bool double_byte = false;  // characters of one or two bytes
  // Double-byte code pages: the bytes that are no character alone, made at first use.
  std::unique_ptr<std::array<bool, 256>> lead_bytes;
  // Bytes whose character differs from ICU's table, with that character; FromUtf16 writes
  // these characters as their bytes itself.
  std::vector<std::pair<char16_t, char>> own_mappings;
};

// ICU's tables of the IBM PC (DOS) code pages rotate three controls (0x1A -> U+001C,
// 0x1C -> U+007F, 0x7F -> U+001A), as IBM's own tables do; the platform reads the whole lower
// half of these code pages as ASCII. Code page 437 also reads 0xE6 as the micro sign where
// ICU has the Greek mu (which still writes as 0xE6, a best fit). Both are set right here,
// for both directions.
void AlignWithPlatformTables(uint32_t code_page, CodePageEntry &entry) {
  auto set = [&entry](unsigned char byte, char16_t unit) {
    entry.to_utf16[byte] = unit;
    entry.own_mappings.emplace_back(unit, static_cast<char>(byte));
  };
  auto &table = entry.to_utf16;
  if (table[0x1A] == 0x1C && table[0x1C] == 0x7F && table[0x7F] == 0x1A) {
    for (unsigned char control : {0x1A, 0x1C, 0x7F}) set(control, control);
  }
  if (code_page == 437 && table[0xE6] == 0x03BC) set(0xE6, 0x00B5);
}

CodePageEntry *Lookup(uint32_t code_page) {
  thread_local std::unordered_map<uint32_t, std::unique_ptr<CodePageEntry>> cache;
  auto found = cache.find(code_page);
  if (found != cache.end()) return found->second.get();
  auto entry = std::make_unique<CodePageEntry>();
  entry->converter = OpenConverter(code_page);
  if (entry->converter) {
    UConverter *c = entry->converter.get();
    ucnv_setFallback(c, true);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstChars(c, "?", 1, &status);
    entry->single_byte = ucnv_getMaxCharSize(c) == 1 && ucnv_getMinCharSize(c) == 1;
    entry->double_byte = ucnv_getMaxCharSize(c) == 2;
    if (entry->single_byte) {
      for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        char16_t unit = 0xFFFD;
        status = U_ZERO_ERROR;
        ucnv_reset(c);
        const int32_t n = ucnv_toUChars(c, &unit, 1, &byte, 1, &status);
        entry->to_utf16[b] = (U_SUCCESS(status) && n == 1) ? unit : char16_t{0xFFFD};
      }
      ucnv_reset(c);
      AlignWithPlatformTables(code_page, *entry);
      entry->ascii_as_is = true;
      for (int b = 0; b < 0x80; ++b)
        entry->ascii_as_is = entry->ascii_as_is && entry->to_utf16[b] == b;
    }
  }
  CodePageEntry *raw = entry.get();
  cache.emplace(code_page, std::move(entry));
  return raw;
}

CodePageEntry *LookupOrWestern(uint32_t code_page) {
  CodePageEntry *entry = Lookup(ResolveCodePage(code_page));
  if (!entry->converter) entry = Lookup(kDefaultAnsiCodePage);
  return entry;
}

// The lead bytes of a double-byte code page: those that alone give no character (nothing, a
// substitute, or the converter's substitute control 0x1A for another byte).
const std::array<bool, 256> &LeadBytesOf(CodePageEntry &entry) {
  if (entry.lead_bytes) return *entry.lead_bytes;
  auto lead = std::make_unique<std::array<bool, 256>>();
  UConverter *c = entry.converter.get();
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    char16_t units[2] = {0, 0};
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(c);
    const int32_t n = ucnv_toUChars(c, units, 2, &byte, 1, &status);
    const bool alone =
        U_SUCCESS(status) && n == 1 && units[0] != 0xFFFD && (units[0] != 0x1A || b == 0x1A);
    (*lead)[static_cast<size_t>(b)] = !alone;
  }
  ucnv_reset(c);
  entry.lead_bytes = std::move(lead);
  return *entry.lead_bytes;
}

std::string ConvertWithIcu(CodePageEntry &entry, std::u16string_view text) {
  if (text.empty()) return {};
  UConverter *c = entry.converter.get();
  ucnv_reset(c);
  std::string out(text.size() * static_cast<size_t>(ucnv_getMaxCharSize(c)) + 4, '\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = ucnv_fromUChars(c, out.data(), static_cast<int32_t>(out.size()), text.data(),
                                    static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<size_t>(n));
  return out;
}

}  // namespace

uint32_t AnsiCodePage() {
  return AnsiSetting();
}

void SetAnsiCodePage(uint32_t code_page) {
  AnsiSetting() = code_page == 0 ? kDefaultAnsiCodePage : code_page;
}

uint32_t ResolveCodePage(uint32_t code_page) {
  return code_page == 0 ? AnsiCodePage() : code_page;
}

bool IsCodePageAvailable(uint32_t code_page) {
  return Lookup(ResolveCodePage(code_page))->converter != nullptr;
}

bool IsSingleByteCodePage(uint32_t code_page) {
  return LookupOrWestern(code_page)->single_byte;
}

size_t CharacterStartAtOrBefore(std::string_view bytes, size_t at, uint32_t code_page) {
  if (at == 0 || at >= bytes.size()) return at;
  CodePageEntry *entry = LookupOrWestern(code_page);
  if (!entry->double_byte) return at;
  const std::array<bool, 256> &lead = LeadBytesOf(*entry);
  size_t run = at;
  while (run > 0 && lead[static_cast<unsigned char>(bytes[run - 1])]) --run;
  return (at - run) % 2 == 0 ? at : at - 1;
}

std::u16string ToUtf16(std::string_view bytes, uint32_t code_page) {
  CodePageEntry *entry = LookupOrWestern(code_page);
  if (entry->single_byte) {
    std::u16string out(bytes.size(), u'\0');
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::array<char16_t, 256> &table = entry->to_utf16;
    char16_t *const to = out.data();
    size_t i = 0;
    if (entry->ascii_as_is) {
      // Blocks of 16 ASCII bytes are widened as they are; only a block that holds another byte
      // goes through the table.
      for (; i + 16 <= bytes.size(); i += 16) {
        if (AllAscii16(bytes.data() + i)) {
          WidenBytes16(bytes.data() + i, to + i);
        } else {
          for (size_t k = 0; k < 16; ++k) to[i + k] = table[in[i + k]];
        }
      }
    }
    for (; i < bytes.size(); ++i) to[i] = table[in[i]];
    return out;
  }
  UConverter *c = entry->converter.get();
  ucnv_reset(c);
  std::u16string out(bytes.size() * 2 + 2, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = ucnv_toUChars(c, out.data(), static_cast<int32_t>(out.size()), bytes.data(),
                                  static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string FromUtf16(std::u16string_view text, uint32_t code_page) {
  CodePageEntry *entry = LookupOrWestern(code_page);
  if (entry->own_mappings.empty()) return ConvertWithIcu(*entry, text);
  // Runs between the characters of the code page's own mappings go through ICU. Those
  // characters are never surrogates, so no pair is split.
  std::string out;
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto own = std::find_if(entry->own_mappings.begin(), entry->own_mappings.end(),
                                  [unit = text[i]](const auto &m) { return m.first == unit; });
    if (own == entry->own_mappings.end()) continue;
    out += ConvertWithIcu(*entry, text.substr(run, i - run));
    out += own->second;
    run = i + 1;
  }
  return out + ConvertWithIcu(*entry, text.substr(run));
}

}  // namespace platform
