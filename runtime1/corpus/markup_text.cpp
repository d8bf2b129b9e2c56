#include "runtime1/corpus/markup_text.h"

#include <algorithm>

#include "platform/utf16_text.h"
#include "runtime1/text/sentences_and_words.h"

namespace qv7 {

void MarkupText::Text(std::string_view utf8) {
  const std::u16string units = platform::Utf8ToUtf16(utf8);
  std::u16string_view rest(units);
  while (!rest.empty()) {
    // A run without white space as it is, then its white space as one space.
    const auto space =
        std::find_if(rest.begin(), rest.end(), [](char16_t c) { return IsMarkupSpace(c); });
    pending_.append(rest.begin(), space);
    rest.remove_prefix(static_cast<size_t>(space - rest.begin()));
    if (rest.empty()) break;
    if (pending_.empty() || pending_.back() != u' ') pending_ += u' ';
    while (!rest.empty() && IsMarkupSpace(rest.front())) rest.remove_prefix(1);
  }
}

void MarkupText::Spaces(size_t count) {
  pending_.append(std::min(count, kMostSpaces), u' ');
}

void MarkupText::Break() {
  Flush();
  space_owed_ = true;
}

void MarkupText::Token(std::u16string_view form, std::span<const std::string_view> values) {
  Flush();
  PayOwedSpace();
  builder_.AddToken(form, values, false);
}

void MarkupText::Begin(StructureKind kind) {
  Flush();
  // A space before the structure is outside it.
  PayOwedSpace();
  builder_.Begin(kind);
}

void MarkupText::End(StructureKind kind) {
  Flush();
  space_owed_ = false;
  builder_.End(kind);
}

void MarkupText::Flush() {
  if (pending_.empty()) return;
  std::u16string_view view(pending_);
  // White space at either end is owed, and paid only when more text follows on the line.
  if (view.front() == u' ') {
    space_owed_ = true;
    view.remove_prefix(std::min(view.find_first_not_of(u' '), view.size()));
  }
  bool owed_after = false;
  if (!view.empty() && view.back() == u' ') {
    owed_after = true;
    view.remove_suffix(view.size() - 1 - view.find_last_not_of(u' '));
  }
  size_t at = 0;
  ForEachWord(view, [&](size_t start, size_t length) {
    Between(view.substr(at, start - at));
    PayOwedSpace();
    builder_.AddToken(view.substr(start, length), std::span<const std::string_view>(), false);
    at = start + length;
  });
  Between(view.substr(at));
  if (owed_after) space_owed_ = true;
  pending_.clear();
}

void MarkupText::Between(std::u16string_view text) {
  if (text.empty()) return;
  PayOwedSpace();
  builder_.AddBetween(text);
}

void MarkupText::PayOwedSpace() {
  if (!space_owed_) return;
  space_owed_ = false;
  const char16_t last = builder_.last_unit();
  if (last != u'\0' && last != u'\n' && last != u' ') builder_.AddBetween(u" ");
}

std::string CollapsedSpace(std::string_view utf8) {
  std::string out;
  bool space = false;
  for (const char c : utf8) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

}  // namespace qv7
