/*
 * Holds process-wide state, namely the temp path, the desktop work area, the user's format
 * settings, a start time and a running text-statistics total, plus small helpers for formatting,
 * booleans, timing, title case and messages. A file-scope object fills the settings during static
 * initialisation and, when keeping_log is set, adds a log line on exit. Messages go to
 * Global_PlainMessageProc when one is set, otherwise to stderr. ClearGlobalOneTextStats resets the
 * statistics total, and CopyAChunkTextStats adds each chunk into it with saturating 32-bit sums.
 */
#include "runtime1/files/WinGenOk.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/case_mapping.h"
#include "platform/char_types.h"
#include "platform/files.h"
#include "platform/locale_ids.h"
#include "platform/system_info.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/GeneralRuntime1Const.h"
#include "runtime1/definitions/Wdef.h"
#include "runtime1/files/logging_utilities.h"

std::u16string my_temp_path;
TRect Work_Area;
TFormatSettings UserDefaultFormatSettings;
TDateTime Global_StartTime = 0.0;
uint32_t DriveBits = 0;
TPlainMessageProc Global_PlainMessageProc;
TSearchStatsRec GlobalOneFilesStats;

namespace {

// Case mapping for texts that are not tied to a language.
constexpr uint32_t kNeutralCaseLocale = 0x0409;

std::u16string Lowered(std::u16string_view text) {
  std::u16string out(text);
  platform::LowerCaseInPlace(out, kNeutralCaseLocale);
  return out;
}

// With no handler installed, the text is converted to UTF-8 and written to stderr with a newline.
void ShowPlainMessage(const std::u16string &text) {
  if (Global_PlainMessageProc) {
    Global_PlainMessageProc(u"", text);
    return;
  }
  std::fprintf(stderr, "%s\n", platform::Utf16ToUtf8(text).c_str());
}

// The extension of a file name with its dot, from the last '.' after the last delimiter.
std::u16string ExtensionOf(std::u16string_view name) {
  // Both slash and backslash count as delimiters. For example, "a.tar.gz" gives ".gz", while
  // "dir.v2/readme" gives nothing because the dot comes before the slash.
  const size_t delimiter = name.find_last_of(u"/\\");
  const size_t dot = name.find_last_of(u'.');
  if (dot == std::u16string_view::npos ||
      (delimiter != std::u16string_view::npos && dot < delimiter)) {
    return {};
  }
  return std::u16string(name.substr(dot));
}

bool IsLetterAt(std::u16string_view text, size_t i, size_t *units) {
  // width is the number of UTF-16 units in the code point, so callers step by 2 over a surrogate
  // pair.
  const auto [cp, width] = platform::CodePointAt(text, i);
  *units = width;
  return (platform::CharTypeOfCodePoint(platform::CT_CTYPE1, cp) & platform::C1_ALPHA) != 0;
}

struct GeneralUnit {
  // This constructor runs during static initialisation of this file, registering the log end and
  // filling the general settings.
  GeneralUnit() {
    RegisterLogServiceEnd();
    InitialiseGeneralSettings();
  }
  ~GeneralUnit() {
    if (keeping_log) AddToLogFile(u"quit wingenok, ", false);
  }
};
const GeneralUnit general_unit;

}  // namespace

void InitialiseGeneralSettings() {
  my_temp_path = platform::Utf8ToUtf16(platform::TempPath());
  const platform::Rect area = platform::DesktopWorkArea();
  Work_Area = TRect{area.left, area.top, area.right, area.bottom};
  UserDefaultFormatSettings = platform::FormatSettingsForLocale("");
}

void ClearGlobalOneTextStats() {
  GlobalOneFilesStats = TSearchStatsRec{};
  // Besides zeroing every count, this also clears Global_in_heading.
  Global_in_heading = false;
}

void CopyAChunkTextStats(const TSearchStatsRec &chunk) {
  using Counts = std::array<int32_t, kCountKinds>;
  // Each count is summed in 64 bits and then clamped, so INT32_MAX plus 1 stays INT32_MAX instead
  // of wrapping to a negative value.
  auto add = [](Counts &total, const Counts &part) {
    for (size_t i = 0; i < total.size(); ++i) {
      const int64_t sum = int64_t{total[i]} + part[i];
      total[i] = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    }
  };
  add(GlobalOneFilesStats.number, chunk.number);
  add(GlobalOneFilesStats.position, chunk.position);
  add(GlobalOneFilesStats.out_of, chunk.out_of);
}

uint32_t CheckExec(uint32_t code, const std::u16string &file_name) {
  // Codes of 32 and above show nothing. Code 16 puts the file name before the message while the
  // others append it, and 27 or 31 report only the quoted extension.
  switch (code) {
    case 0:
    case 8:
      ShowPlainMessage(LoadResString(qvres::QVNotEnoughMemoryToRun) + file_name);
      break;
    case 2:
    case 3:
    case 5:
      ShowPlainMessage(LoadResString(qvres::QVCantAccess) + file_name);
      break;
    case 16:
      ShowPlainMessage(file_name + LoadResString(qvres::QVAlreadyRunning));
      break;
    case 26:
      ShowPlainMessage(LoadResString(qvres::QVSharingProblem) + file_name);
      break;
    case 27:
    case 31:
      ShowPlainMessage(LoadResString(qvres::QVCantHandleFilesEnding) + u"\"" +
                       ExtensionOf(file_name) + u"\"");
      break;
    default:
      if (code < 32) ShowPlainMessage(LoadResString(qvres::QVCantCommunicateWith) + file_name);
  }
  return code;
}

std::u16string BooleanToStr(bool value) {
  return LoadResString(value ? qvres::QVTrue : qvres::QVFalse);
}

bool StrToBoolean(std::u16string_view text) {
  // Both sides are lower-cased with the neutral locale, so "TRUE" matches the true string in any
  // letter case; every other text gives false.
  return Lowered(text) == Lowered(LoadResString(qvres::QVTrue));
}

std::u16string RealToDecStr(double x, const TFormatSettings &settings) {
  std::u16string text = platform::FormatFixedWithThousands(x, 2, true, settings);
  // The number is formatted with two decimals and thousands separators, and an empty result
  // becomes "*".
  return text.empty() ? u"*" : text;
}

std::u16string IntToDecStr(int32_t n, const TFormatSettings &settings) {
  return platform::FormatIntegerWithThousands(n, settings);
}

std::u16string IntToDecStr(int64_t n, const TFormatSettings &settings) {
  return platform::FormatIntegerWithThousands(n, settings);
}

float IntToSingle(int32_t n) {
  return static_cast<float>(n);
}
float CardinalToSingle(uint32_t n) {
  return static_cast<float>(n);
}
float Int64ToSingle(int64_t n) {
  return static_cast<float>(n);
}

std::u16string TitleCasedString(std::u16string_view text) {
  std::u16string out = Lowered(text);
  bool in_letters = false;
  // The loop walks by code point and upper-cases a letter only when it follows a non-letter, so
  // "o'neil-SMITH" becomes "O'Neil-Smith".
  for (size_t i = 0; i < out.size();) {
    size_t units = 1;
    const bool letter = IsLetterAt(out, i, &units);
    if (letter && !in_letters) {
      platform::UpperCaseInPlace(std::span<char16_t>(out.data() + i, units), kNeutralCaseLocale);
    }
    in_letters = letter;
    i += units;
  }
  return out;
}

void StartTiming() {
  Global_StartTime = platform::NowAsDateTime();
}

TDateTime ElapsedTime(bool restart) {
  // TDateTime counts days, so the result is in days. When restart is set, the start time is reset
  // only after the interval has been measured.
  const TDateTime elapsed = platform::NowAsDateTime() - Global_StartTime;
  if (restart) StartTiming();
  return elapsed;
}

int32_t TodayAsLongint() {
  return static_cast<int32_t>(std::floor(platform::NowAsDateTime()));
}

int64_t SecondsElapsedSince(TDateTime t) {
  // The day difference times 86400, rounded, gives seconds; for example, 0.5 days gives 43200.
  return std::llround((platform::NowAsDateTime() - t) * 86400.0);
}

int32_t TodaysTimeInSeconds(TDateTime t) {
  // fabs keeps the time fraction positive for dates before day zero, whose fraction is negative.
  // For example, 0.75 gives 64800 seconds.
  const double fraction = std::fabs(t - std::trunc(t));
  return static_cast<int32_t>(std::lround(fraction * 86400.0));
}

TDateTime Compilation_DateTime() {
  const auto time = platform::FileModificationTime(platform::ExecutablePath());
  // The executable's modification time stands for the build time. When it cannot be read, 0.0 is
  // returned.
  return time ? platform::DateTimeFromTime(*time) : 0.0;
}

std::u16string Compilation_Date() {
  return platform::FormatDateTime(UserDefaultFormatSettings.ShortDateFormat, Compilation_DateTime(),
                                  UserDefaultFormatSettings);
}

std::u16string Compilation_Year() {
  return platform::FormatDateTime(u"yyyy", Compilation_DateTime(), UserDefaultFormatSettings);
}

std::u16string CorvaneControllerCaption() {
  return CorvaneControllerCaption(UserDefaultFormatSettings);
}

bool UserDefaultMeasurements(uint32_t lcid) {
  // Only the low 16 bits of lcid are compared against the two default ids.
  const uint32_t id = lcid & 0xFFFF;
  if (id == platform::kLocaleUserDefault || id == platform::kLocaleSystemDefault) {
    return platform::LocaleUsesMetric("");  // the process's own locale
  }
  // The region decides (en_GB is metric, es_US is not); an unknown locale counts as metric.
  const std::string locale = platform::IcuLocaleWithRegionOf(lcid);
  return locale.empty() || platform::LocaleUsesMetric(locale);
}

std::u16string GetLastErrorString() {
  return platform::Utf8ToUtf16(platform::ErrorMessage(platform::LastErrorCode()));
}

const char16_t *StrLScanW(const char16_t *p, char16_t c, size_t n) {
  // Exactly n units are scanned, returning the first match. A zero unit does not end the scan.
  if (p == nullptr) return nullptr;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == c) return p + i;
  }
  return nullptr;
}

void StrSwapByteOrder(char16_t *p, size_t capacity) {
  if (p == nullptr) return;
  // The loop stops at capacity or at the first zero unit. Each unit's two bytes are swapped, so
  // 0x4100 becomes 0x0041.
  for (size_t i = 0; i < capacity && p[i] != 0; ++i) {
    p[i] = static_cast<char16_t>((p[i] >> 8) | (p[i] << 8));
  }
}
