/*
 * Maps locale identifiers (LCIDs) to ICU locale names and to ANSI and OEM code pages through fixed
 * tables. A lookup first tries the whole identifiers, compared on their low 16 bits, then falls
 * back to the primary language by binary search. OEM code pages consult a per-identifier exception
 * list before either table. IcuLocaleWithRegionOf alone skips the tables and asks ICU directly.
 */
#include "platform/locale_ids.h"

#include <unicode/uloc.h>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// The sublanguage that stands for a language's main region.
constexpr uint32_t kSublanguageDefault = 1;

// AnsiCodePageOfLocale and OemCodePageOfLocale return a row's pages as they stand. A 0 stored here
// therefore reaches callers just as an unknown identifier does.
struct LocaleRow {
  uint32_t id;  // a full LCID for the exceptions, a primary language id otherwise
  const char *icu;
  uint16_t ansi_code_page;
  uint16_t oem_code_page;  // the DOS code page; 0 for a language written only in Unicode
};

// Whole identifiers whose script or region sets them apart from their primary language.
constexpr LocaleRow kWholeIdentifiers[] = {
    {0x0404, "zh_TW", 950, 950},       {0x0804, "zh_CN", 936, 936},
    {0x0C04, "zh_HK", 950, 950},       {0x1004, "zh_SG", 936, 936},
    {0x1404, "zh_MO", 950, 950},       {0x081A, "sr_Latn", 1250, 852},
    {0x0C1A, "sr_Cyrl", 1251, 855},    {0x141A, "bs_Latn", 1250, 852},
    {0x201A, "bs_Cyrl", 1251, 855},    {0x181A, "sr_Latn_BA", 1250, 852},
    {0x1C1A, "sr_Cyrl_BA", 1251, 855}, {0x241A, "sr_Latn_RS", 1250, 852},
    {0x281A, "sr_Cyrl_RS", 1251, 855}, {0x2C1A, "sr_Latn_ME", 1250, 852},
    {0x301A, "sr_Cyrl_ME", 1251, 855}, {0x082C, "az_Cyrl", 1251, 866},
    {0x042C, "az_Latn", 1254, 857},    {0x0843, "uz_Cyrl", 1251, 866},
    {0x0443, "uz_Latn", 1254, 857},    {0x0850, "mn_Mong", 0, 0},
};

// Primary languages, sorted by id.
constexpr LocaleRow kPrimaryLanguages[] = {
    {0x01, "ar", 1256, 720},  {0x02, "bg", 1251, 866},  {0x03, "ca", 1252, 850},
    {0x04, "zh", 936, 936},   {0x05, "cs", 1250, 852},  {0x06, "da", 1252, 850},
    {0x07, "de", 1252, 850},  {0x08, "el", 1253, 737},  {0x09, "en", 1252, 850},
    {0x0A, "es", 1252, 850},  {0x0B, "fi", 1252, 850},  {0x0C, "fr", 1252, 850},
    {0x0D, "he", 1255, 862},  {0x0E, "hu", 1250, 852},  {0x0F, "is", 1252, 850},
    {0x10, "it", 1252, 850},  {0x11, "ja", 932, 932},   {0x12, "ko", 949, 949},
    {0x13, "nl", 1252, 850},  {0x14, "nb", 1252, 850},  {0x15, "pl", 1250, 852},
    {0x16, "pt", 1252, 850},  {0x17, "rm", 1252, 850},  {0x18, "ro", 1250, 852},
    {0x19, "ru", 1251, 866},  {0x1A, "hr", 1250, 852},  {0x1B, "sk", 1250, 852},
    {0x1C, "sq", 1250, 852},  {0x1D, "sv", 1252, 850},  {0x1E, "th", 874, 874},
    {0x1F, "tr", 1254, 857},  {0x20, "ur", 1256, 720},  {0x21, "id", 1252, 850},
    {0x22, "uk", 1251, 866},  {0x23, "be", 1251, 866},  {0x24, "sl", 1250, 852},
    {0x25, "et", 1257, 775},  {0x26, "lv", 1257, 775},  {0x27, "lt", 1257, 775},
    {0x28, "tg", 1251, 866},  {0x29, "fa", 1256, 720},  {0x2A, "vi", 1258, 1258},
    {0x2B, "hy", 0, 0},       {0x2C, "az", 1254, 857},  {0x2D, "eu", 1252, 850},
    {0x2E, "hsb", 1252, 850}, {0x2F, "mk", 1251, 866},  {0x32, "tn", 1252, 850},
    {0x34, "xh", 1252, 850},  {0x35, "zu", 1252, 850},  {0x36, "af", 1252, 850},
    {0x37, "ka", 0, 0},       {0x38, "fo", 1252, 850},  {0x39, "hi", 0, 0},
    {0x3A, "mt", 0, 0},       {0x3B, "se", 1252, 850},  {0x3C, "ga", 1252, 850},
    {0x3E, "ms", 1252, 850},  {0x3F, "kk", 1251, 866},  {0x40, "ky", 1251, 866},
    {0x41, "sw", 1252, 437},  {0x42, "tk", 1250, 852},  {0x43, "uz", 1254, 857},
    {0x44, "tt", 1251, 866},  {0x45, "bn", 0, 0},       {0x46, "pa", 0, 0},
    {0x47, "gu", 0, 0},       {0x48, "or", 0, 0},       {0x49, "ta", 0, 0},
    {0x4A, "te", 0, 0},       {0x4B, "kn", 0, 0},       {0x4C, "ml", 0, 0},
    {0x4D, "as", 0, 0},       {0x4E, "mr", 0, 0},       {0x4F, "sa", 0, 0},
    {0x50, "mn", 1251, 866},  {0x51, "bo", 0, 0},       {0x52, "cy", 1252, 850},
    {0x53, "km", 0, 0},       {0x54, "lo", 0, 0},       {0x56, "gl", 1252, 850},
    {0x57, "kok", 0, 0},      {0x5A, "syr", 0, 0},      {0x5B, "si", 0, 0},
    {0x5E, "am", 0, 0},       {0x61, "ne", 0, 0},       {0x62, "fy", 1252, 850},
    {0x63, "ps", 0, 0},       {0x64, "fil", 1252, 437}, {0x65, "dv", 0, 0},
    {0x68, "ha", 1252, 437},  {0x6A, "yo", 1252, 437},  {0x6B, "quz", 1252, 850},
    {0x6C, "nso", 1252, 850}, {0x6D, "ba", 1251, 866},  {0x6E, "lb", 1252, 850},
    {0x6F, "kl", 1252, 850},  {0x70, "ig", 1252, 437},  {0x7E, "br", 1252, 850},
    {0x80, "ug", 1256, 720},  {0x92, "ku", 1256, 720},
};

// English is the one language whose regions differ in their DOS code page: the United States
// and a few regions that followed it keep 437, the rest of the English-speaking world has 850.
constexpr struct {
  uint32_t id;
  uint16_t oem_code_page;
} kOemExceptions[] = {{0x0409, 437}, {0x1C09, 437}, {0x3009, 437}, {0x3409, 437},
                      {0x4009, 437}, {0x4409, 437}, {0x4809, 437}};

// The whole identifiers are scanned linearly and win over the primary language, so an identifier
// listed there never reaches the primary table. Only the low 16 bits are compared, so higher bits
// do not stop a match.
const LocaleRow *FindRow(uint32_t lcid) {
  for (const LocaleRow &row : kWholeIdentifiers)
    if (row.id == (lcid & 0xFFFF)) return &row;
  const uint32_t primary = PrimaryLanguageOf(lcid);
  // lower_bound needs kPrimaryLanguages sorted by id; a row inserted out of order can make lookups
  // miss ids that are present.
  auto it = std::lower_bound(std::begin(kPrimaryLanguages), std::end(kPrimaryLanguages), primary,
                             [](const LocaleRow &row, uint32_t id) { return row.id < id; });
  // An id that falls between rows or beyond the last one lands on the next larger row or on the
  // end, hence the equality check.
  if (it == std::end(kPrimaryLanguages) || it->id != primary) return nullptr;
  return &*it;
}

}  // namespace

uint32_t AnsiCodePageOfLocale(uint32_t lcid) {
  const LocaleRow *row = FindRow(lcid);
  return row == nullptr ? 0 : row->ansi_code_page;
}

uint32_t OemCodePageOfLocale(uint32_t lcid) {
  // The exceptions are checked before FindRow, so an exception overrides the row's page.
  // AnsiCodePageOfLocale has no such list.
  for (const auto &exception : kOemExceptions)
    if (exception.id == (lcid & 0xFFFF)) return exception.oem_code_page;
  const LocaleRow *row = FindRow(lcid);
  return row == nullptr ? 0 : row->oem_code_page;
}

bool IsKnownLocaleIdentifier(uint32_t lcid) {
  const uint32_t id = lcid & 0xFFFF;
  // Values above 0xFFFFF are rejected whatever their low 16 bits. The two default identifiers pass
  // without a table row.
  return lcid <= 0xFFFFF &&
         (id == kLocaleUserDefault || id == kLocaleSystemDefault || FindRow(lcid) != nullptr);
}

std::vector<uint32_t> TabledLocaleIdentifiers() {
  std::vector<uint32_t> ids;
  // Each primary language is listed with sublanguage 1 shifted into bit 10 and up: row 0x07 gives
  // 1 << 10 | 0x07 = 0x0407.
  for (const LocaleRow &row : kPrimaryLanguages) ids.push_back(kSublanguageDefault << 10 | row.id);
  for (const LocaleRow &row : kWholeIdentifiers) ids.push_back(row.id);
  // Some ids come twice: 0x0409 comes from row 0x09 above and again from this list, and 0x0404
  // comes from row 0x04 and from the whole identifiers.
  for (const auto &exception : kOemExceptions) ids.push_back(exception.id);
  return ids;
}

std::string IcuLocaleOf(uint32_t lcid) {
  const LocaleRow *row = FindRow(lcid);
  // An identifier without a row gives an empty name.
  return row == nullptr ? std::string() : std::string(row->icu);
}

std::string IcuLocaleWithRegionOf(uint32_t lcid) {
  const uint32_t id = lcid & 0xFFFF;
  // The default identifiers are answered with an empty name rather than passed to ICU.
  if (id == kLocaleUserDefault || id == kLocaleSystemDefault) return {};
  char name[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  // ICU writes the locale name for the identifier into name and returns its length.
  const int32_t length = uloc_getLocaleForLCID(lcid, name, sizeof name, &status);
  // A length at or beyond the buffer size means the name did not fit with its terminator. That
  // case is treated as a failure, like an error status or an empty answer.
  if (U_FAILURE(status) || length <= 0 || length >= static_cast<int32_t>(sizeof name)) return {};
  const std::string locale(name, static_cast<size_t>(length));
  return locale == "root" ? std::string() : locale;  // ICU's answer for the neutral locale
}

}  // namespace platform
