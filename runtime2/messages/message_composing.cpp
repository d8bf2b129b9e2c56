// Composing the messages of Corvane_error_dlgs_1.h: patterns filled with arguments under the
// user's number format, a row's texts, and a row's dialog shown with a composed message.
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/date_time.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/my_types.h"
#include "runtime1/files/WinGenOk.h"
#include "runtime2/messages/Corvane_error_dlgs_1.h"

namespace {

// Prints with exactly `decimals` digits after the point, then turns each '.' into the user's
// decimal separator; for example 2.5 with 3 decimals gives "2.500", or "2,500" when the separator
// is a comma. NaN and infinities give an empty string.
std::u16string FixedDecimals(double value, int decimals) {
  if (!std::isfinite(value)) return {};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::u16string text = platform::Utf8ToUtf16(buffer);
  for (char16_t &ch : text) {
    if (ch == u'.') ch = UserDefaultFormatSettings.DecimalSeparator;
  }
  return text;
}

// Integers are widened to double so that either kind can fill a numeric mark; any other argument
// kind gives nothing.
std::optional<double> AsNumber(const TFormatArg &arg) {
  if (const auto *i = std::get_if<int64_t>(&arg)) return static_cast<double>(*i);
  if (const auto *d = std::get_if<double>(&arg)) return *d;
  return std::nullopt;
}

// The text for one mark, or nothing when the argument does not suit it.
std::optional<std::u16string> FormatOne(std::u16string_view mark, const TFormatArg &arg) {
  if (mark == u"%s") {
    if (const auto *s = std::get_if<std::u16string>(&arg)) return *s;
    return std::nullopt;
  }
  if (mark == u"%d") {
    if (const auto *i = std::get_if<int64_t>(&arg))
      return platform::Utf8ToUtf16(std::to_string(*i));
    return std::nullopt;
  }
  // Only the three numeric marks reach this point. "%1.3f" gets three fixed decimals, and "%.0n"
  // and "%0.n" both get a whole number with thousands separators.
  const std::optional<double> number = AsNumber(arg);
  if (!number) return std::nullopt;
  if (mark == u"%1.3f") return FixedDecimals(*number, 3);
  return platform::FormatFixedWithThousands(*number, 0, false, UserDefaultFormatSettings);
}

constexpr std::u16string_view kMarks[] = {u"%1.3f", u"%.0n", u"%0.n", u"%s", u"%d"};

}  // namespace

// Arguments are used strictly in order. A mark whose argument is missing or of the wrong kind is
// copied as plain text and does not use up that argument. Arguments left over are ignored. For
// example, "%d of %s" with {3, u"x"} gives "3 of x".
std::u16string FormatMessageText(std::u16string_view pattern, const std::vector<TFormatArg> &args) {
  std::u16string text;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size();) {
    // Checked before the marks, so "%%s" gives a literal "%s" rather than a substitution.
    if (pattern.substr(i, 2) == u"%%") {
      text.push_back(u'%');
      i += 2;
      continue;
    }
    bool done = false;
    for (std::u16string_view mark : kMarks) {
      if (pattern.substr(i, mark.size()) != mark) continue;
      const std::optional<std::u16string> filled =
          next < args.size() ? FormatOne(mark, args[next]) : std::nullopt;
      if (filled) {
        text += *filled;
        ++next;
        i += mark.size();
        done = true;
      }
      // No mark is a prefix of another, so at most one can match at `i`.
      break;
    }
    // A failed mark is copied one character at a time, so the rest of it passes through unchanged.
    if (!done) text.push_back(pattern[i++]);
  }
  return text;
}

std::u16string MessagePiece(const TMessageCatalogueRow &row, size_t index) {
  // PieceCount stops at the first null text, so an index past it gives an empty string.
  if (index >= row.PieceCount()) return {};
  return LoadResString(*row.pieces[index]);
}

int32_t ShowMessageRow(platform::TForm *owner, const TMessageCatalogueRow &row,
                       const std::u16string &message, int32_t timeout_seconds,
                       bool with_dont_show) {
  const std::u16string caption = row.caption ? LoadResString(*row.caption) : u"";
  // The row's own default button wins; otherwise the default is derived from its buttons.
  const TMsgDlgBtn default_button = row.default_button.value_or(DefaultButtonFor(row.buttons));
  return FormCentredMessageDlg(owner, Global_TimedOut, caption, message, row.type, row.buttons,
                               row.help_topic, Global_HelpProc, default_button, timeout_seconds,
                               with_dont_show);
}
