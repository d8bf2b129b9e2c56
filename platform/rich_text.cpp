/*
 * Keeps a rich-text document in memory: the text, one optional format per character once anything
 * is formatted, and the selection, margins, caret and top line. Line numbers are counts of break
 * characters before a position, which scrolling and caret placement use; FormatSelection acts on
 * what Select last chose.
 */
#include "platform/rich_text.h"

#include <algorithm>
#include <cstdlib>

#include "platform/case_mapping.h"
#include "platform/char_types.h"

namespace platform {

namespace {

bool IsBreak(char16_t c) {
  return c == u'\r' || c == u'\n';
}

bool IsWordUnit(char16_t c) {
  return c == u'_' || (CharTypeOfUnit(CT_CTYPE1, c) & (C1_ALPHA | C1_DIGIT)) != 0;
}

std::u16string Folded(std::u16string_view text, bool ignore_case) {
  std::u16string out(text);
  if (ignore_case) UpperCaseInPlace(out, 0);
  return out;
}

void Merge(CharFormat &into, const CharFormat &change) {
  if (change.colour) into.colour = change.colour;
  if (change.background) into.background = change.background;
  if (change.styles) into.styles = change.styles;
}

}  // namespace

// Assigning a fresh object resets everything to its defaults, margins, caret, view sizes and flags
// included.
void MemoryRichText::SetText(std::u16string text) {
  *this = MemoryRichText(std::move(text));
}

int32_t MemoryRichText::Find(std::u16string_view word, int32_t from, bool whole_word,
                             bool ignore_case) const {
  if (word.empty() || from < 0 || from >= Length()) return -1;
  const std::u16string text = Folded(text_, ignore_case);
  const std::u16string seek = Folded(word, ignore_case);
  // Each search resumes one past the last hit, so a rejected hit hides no overlapping one: for
  // "cat" in "concat cat" the hit at 3 follows "n" and is skipped, and 7 is returned.
  for (size_t at = text.find(seek, static_cast<size_t>(from)); at != std::u16string::npos;
       at = text.find(seek, at + 1)) {
    const size_t end = at + seek.size();
    const bool bounded =
        (at == 0 || !IsWordUnit(text[at - 1])) && (end >= text.size() || !IsWordUnit(text[end]));
    if (!whole_word || bounded) return static_cast<int32_t>(at);
  }
  return -1;
}

void MemoryRichText::Select(int32_t start, int32_t length) {
  sel_start_ = std::clamp(start, 0, Length());
  // Clamped to what follows the clamped start: with 10 characters, Select(8, 5) selects 2
  // characters from 8.
  sel_length_ = std::clamp(length, 0, Length() - sel_start_);
}

void MemoryRichText::FormatSelection(const CharFormat &format) {
  if (sel_length_ == 0) return;
  formats_.resize(text_.size());
  for (int32_t i = sel_start_; i < sel_start_ + sel_length_; ++i)
    Merge(formats_[static_cast<size_t>(i)], format);
}

CharFormat MemoryRichText::FormatAt(int32_t position) const {
  if (position < 0 || static_cast<size_t>(position) >= formats_.size()) return {};
  return formats_[static_cast<size_t>(position)];
}

std::vector<MemoryRichText::Run> MemoryRichText::Runs() const {
  std::vector<Run> runs;
  for (size_t i = 0; i < formats_.size(); ++i) {
    const CharFormat &f = formats_[i];
    // Unformatted positions are skipped, and a run grows only over adjacent equal formats, so red
    // at 0, 1 and 3 gives runs (0, 2) and (3, 1).
    if (f == CharFormat{}) continue;
    if (!runs.empty() && runs.back().format == f &&
        runs.back().start + runs.back().length == static_cast<int32_t>(i))
      ++runs.back().length;
    else
      runs.push_back(Run{static_cast<int32_t>(i), 1, f});
  }
  return runs;
}

void MemoryRichText::SetMargins(int32_t left, int32_t right) {
  left_margin_ = left;
  right_margin_ = right;
}

int32_t MemoryRichText::LineCount() const {
  return LineOf(Length()) + 1;
}

int32_t MemoryRichText::LineOf(int32_t position) const {
  const auto end = text_.begin() + std::clamp(position, 0, Length());
  return static_cast<int32_t>(std::count_if(text_.begin(), end, IsBreak));
}

void MemoryRichText::ScrollLines(int32_t lines) {
  // The sum is taken in 64 bits, so a huge `lines` cannot overflow before the clamp.
  const int64_t target = static_cast<int64_t>(first_line_) + lines;
  first_line_ = static_cast<int32_t>(std::clamp<int64_t>(target, 0, LineCount() - 1));
}

void MemoryRichText::ShowCaretAt(int32_t position) {
  caret_ = std::clamp(position, 0, Length());
  const int32_t line = LineOf(caret_);
  const int64_t font = std::abs(static_cast<int64_t>(font_height_));
  const int64_t visible = font == 0 ? 1 : std::max<int64_t>(1, client_height_ / font);
  if (line < first_line_ || line >= first_line_ + visible) first_line_ = line;
}

}  // namespace platform
