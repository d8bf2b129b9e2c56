#include "cli/table_output.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "cli/command_line.h"
#include "platform/unit_scan.h"

namespace qv7 {

OptionSpec FormatOption() {
  return {"--format", "F", "text (default), tsv (with a header line) or json (an object a line)"};
}

OutputFormat OutputFormatNamed(const std::string &name) {
  if (name == "text") return OutputFormat::kText;
  if (name == "tsv") return OutputFormat::kTsv;
  if (name == "json") return OutputFormat::kJson;
  throw UsageError("--format wants text, tsv or json, not '" + name + "'");
}

std::string RealText(double value, OutputFormat format) {
  if (!std::isfinite(value)) {
    if (format == OutputFormat::kJson) return "null";
    return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
  }
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string JsonEscaped(const std::string &text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '"':
        escaped += "\\\"";
        break;
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '\t':
        escaped += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char code[8];
          std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
          escaped += code;
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

namespace {

// The length of the control character at `at` (1, or 2 for a C1 control in UTF-8); 0 when
// none stands there.
size_t ControlAt(std::string_view text, size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F) return 1;
  if (byte == 0xC2 && at + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
  }
  return 0;
}

}  // namespace

bool HasControlCharacters(std::string_view text) {
  size_t at = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time, for the bytes that can start one: below 0x20 but for tabs and
  // line breaks (a row's separators), 0x7F and 0xC2.
  const __m128i below = _mm_set1_epi8(0x1F), del = _mm_set1_epi8(0x7F);
  const __m128i lead = _mm_set1_epi8(static_cast<char>(0xC2));
  const __m128i tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; at + 16 <= text.size(); at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + at));
    const __m128i spacing =
        _mm_or_si128(_mm_cmpeq_epi8(block, tab),
                     _mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
    const __m128i low =
        _mm_andnot_si128(spacing, _mm_cmpeq_epi8(_mm_min_epu8(block, below), block));
    const __m128i found =
        _mm_or_si128(low, _mm_or_si128(_mm_cmpeq_epi8(block, del), _mm_cmpeq_epi8(block, lead)));
    if (_mm_movemask_epi8(found) == 0) continue;
    for (size_t k = at; k < at + 16; ++k)
      if (ControlAt(text, k) != 0) return true;
  }
#endif
  for (; at < text.size(); ++at)
    if (ControlAt(text, at) != 0) return true;
  return false;
}

std::string ControlCharactersEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size() + 16);
  for (size_t at = 0; at < text.size();) {
    const size_t length = ControlAt(text, at);
    if (length == 0) {
      escaped.push_back(text[at++]);
      continue;
    }
    const unsigned code = length == 1 ? static_cast<unsigned char>(text[at])
                                      : static_cast<unsigned char>(text[at + 1]);
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", code);
    escaped += buffer;
    at += length;
  }
  return escaped;
}

std::string OnOneLine(std::string text) {
  BlankTabsAndBreaks(text);
  return HasControlCharacters(text) ? ControlCharactersEscaped(text) : text;
}

void BlankTabsAndBreaks(std::span<char> text) {
  const platform::UnitList breaks({'\t', '\r', '\n'});
  if (text.size() < 16) {
    for (char &c : text)
      if (breaks.Contains(static_cast<unsigned char>(c))) c = ' ';
    return;
  }
  // Sixteen bytes at a time; the last block ends at the text's end, overlapping the one before:
  // blanking twice is harmless.
  for (size_t i = 0; i < text.size(); i += 16) {
    char *at = text.data() + std::min(i, text.size() - 16);
    for (uint32_t found = platform::UnitsIn16(at, breaks); found != 0; found &= found - 1)
      at[std::countr_zero(found)] = ' ';
  }
}

std::string TsvQuoted(std::string_view text) {
  if (text.find('"') == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + '"';
}

TableWriter::TableWriter(std::ostream &out, OutputFormat format, std::vector<std::string> columns)
    : out_(out), format_(format), columns_(std::move(columns)) {
  if (format_ == OutputFormat::kTsv) WriteHeaderOnce();
}

void TableWriter::WriteHeaderOnce() {
  if (header_written_ || format_ == OutputFormat::kJson) return;
  header_written_ = true;
  for (size_t i = 0; i < columns_.size(); ++i)
    out_ << (i ? "\t" : "")
         << (format_ == OutputFormat::kTsv ? TsvQuoted(OnOneLine(columns_[i])) : columns_[i]);
  out_ << '\n';
}

namespace {

// The text of a text cell, owned or viewed; empty for a number.
std::optional<std::string_view> TextOf(const Cell &cell) {
  if (const auto *text = std::get_if<std::string>(&cell)) return *text;
  if (const auto *view = std::get_if<std::string_view>(&cell)) return *view;
  return std::nullopt;
}

}  // namespace

void TableWriter::Row(const std::vector<Cell> &cells) {
  WriteHeaderOnce();
  const auto text_of = [this](const Cell &cell) -> std::string {
    if (const auto text = TextOf(cell)) {
      const std::string owned = text->empty() ? std::string() : std::string(*text);
      return format_ == OutputFormat::kJson ? '"' + JsonEscaped(owned) + '"' : OnOneLine(owned);
    }
    if (const auto *whole = std::get_if<int64_t>(&cell)) return std::to_string(*whole);
    return RealText(std::get<double>(cell), format_);
  };
  if (format_ == OutputFormat::kJson) {
    out_ << '{';
    for (size_t i = 0; i < columns_.size() && i < cells.size(); ++i)
      out_ << (i ? "," : "") << '"' << JsonEscaped(columns_[i]) << "\":" << text_of(cells[i]);
    out_ << "}\n";
    return;
  }
  // A tsv or text row is put together in one piece and written at once: commands write rows
  // by the hundred thousand. Its room is made once, for the texts and the longest numbers
  // (the shortest form of a double takes at most 24 characters).
  constexpr size_t kNumberRoom = 32;
  size_t room = cells.size() + 1;
  for (const Cell &cell : cells) {
    const auto text = TextOf(cell);
    room += text ? text->size() : kNumberRoom;
  }
  row_.resize(room);
  char *out = row_.data();
  // The cells are put side by side with a space between them, all blanked at once, and the
  // spaces between them made tabs.
  separators_.clear();
  quoted_.clear();
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) {
      separators_.push_back(static_cast<size_t>(out - row_.data()));
      *out++ = ' ';
    }
    if (const auto text = TextOf(cells[i])) {
      // An empty view may have no data at all, which memchr and memcpy must never be given.
      if (text->empty()) continue;
      if (format_ == OutputFormat::kTsv && std::memchr(text->data(), '"', text->size()) != nullptr)
        quoted_.emplace_back(static_cast<size_t>(out - row_.data()), text->size());
      std::memcpy(out, text->data(), text->size());
      out += text->size();
    } else if (const auto *whole = std::get_if<int64_t>(&cells[i])) {
      if (*whole >= 0 && *whole <= 9)  // counts and positions are often single digits
        *out++ = static_cast<char>('0' + *whole);
      else
        out = std::to_chars(out, out + kNumberRoom, *whole).ptr;
    } else {
      const std::string real = RealText(std::get<double>(cells[i]), format_);
      std::memcpy(out, real.data(), real.size());
      out += real.size();
    }
  }
  BlankTabsAndBreaks({row_.data(), static_cast<size_t>(out - row_.data())});
  for (const size_t at : separators_) row_[at] = '\t';
  const std::string_view row(row_.data(), static_cast<size_t>(out - row_.data()));
  if (HasControlCharacters(row)) {
    out_ << ControlCharactersEscaped(row) << '\n';
    return;
  }
  *out++ = '\n';
  if (quoted_.empty()) {
    out_.write(row_.data(), out - row_.data());
    return;
  }
  // Rare: the row is written in pieces, its cells that hold a quote quoted.
  size_t from = 0;
  for (const auto &[start, length] : quoted_) {
    out_.write(row_.data() + from, static_cast<std::streamsize>(start - from));
    out_ << TsvQuoted({row_.data() + start, length});
    from = start + length;
  }
  out_.write(row_.data() + from, out - row_.data() - static_cast<std::ptrdiff_t>(from));
}

}  // namespace qv7
