#include "cli/table_output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "cli/command_line.h"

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

std::string OnOneLine(std::string text) {
  BlankTabsAndBreaks(text);
  return text;
}

void BlankTabsAndBreaks(std::span<char> text) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  const auto blank = [](char &c) { c = c == '\t' || c == '\r' || c == '\n' ? ' ' : c; };
  size_t i = 0;
  // Eight bytes at a time: a word without a byte below 0x0E (CR, the highest of the three)
  // holds none of them, and text rarely holds such bytes at all.
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (((word - kOnes * 0x0E) & ~word & kHighs) == 0) continue;
    for (size_t k = i; k < i + 8; ++k) blank(text[k]);
  }
  for (; i < text.size(); ++i) blank(text[i]);
}

TableWriter::TableWriter(std::ostream &out, OutputFormat format, std::vector<std::string> columns)
    : out_(out), format_(format), columns_(std::move(columns)) {}

void TableWriter::WriteHeaderOnce() {
  if (header_written_ || format_ != OutputFormat::kTsv) return;
  header_written_ = true;
  for (size_t i = 0; i < columns_.size(); ++i) out_ << (i ? "\t" : "") << columns_[i];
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
      const std::string owned(*text);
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
  // by the hundred thousand.
  row_.clear();
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) row_ += '\t';
    if (const auto text = TextOf(cells[i])) {
      const size_t from = row_.size();
      row_ += *text;
      BlankTabsAndBreaks(std::span(row_).subspan(from));
    } else if (const auto *whole = std::get_if<int64_t>(&cells[i])) {
      char digits[24];
      row_.append(digits, std::to_chars(digits, digits + sizeof digits, *whole).ptr);
    } else {
      row_ += text_of(cells[i]);
    }
  }
  row_ += '\n';
  out_.write(row_.data(), static_cast<std::streamsize>(row_.size()));
}

double FiniteSingle(double value) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (std::isnan(value)) return 0.0;
  value = std::clamp(value, -kLargest, kLargest);
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return std::strtod(text, nullptr);
}

}  // namespace qv7
