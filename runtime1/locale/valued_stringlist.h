// A list of text lines with a value attached to each: the string list with attached objects
// that the locale units hand out (the countries of a language with their identifiers, language
// names with their holders). It lives here because the locale units sit below the lists folder.
//
// Lines keep the order they were added in until Sort. Finding and sorting compare texts as the
// user's locale does with letter case ignored (platform::CaseInsensitiveCollator). An index out
// of range raises std::out_of_range. The list owns its values: a value that is a
// std::unique_ptr frees its object when its line is deleted, when the list is cleared and when
// the list goes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Negative, 0 or positive as a sorts before, with or after b, letter case ignored.
int32_t CompareStringlistTexts(std::u16string_view a, std::u16string_view b);

template <typename Value>
class TValuedStringlist {
 public:
  struct Line {
    std::u16string text;
    Value value{};
  };

  size_t Count() const { return lines_.size(); }
  const std::u16string &Strings(size_t index) const { return lines_.at(index).text; }
  const Value &Objects(size_t index) const { return lines_.at(index).value; }
  Value &Objects(size_t index) { return lines_.at(index).value; }
  const std::vector<Line> &Lines() const { return lines_; }

  // Appends a line and answers its index.
  size_t Add(std::u16string text, Value value = Value{}) {
    lines_.push_back(Line{std::move(text), std::move(value)});
    return lines_.size() - 1;
  }

  // The index of the first line equal to text (letter case ignored), or -1.
  ptrdiff_t IndexOf(std::u16string_view text) const {
    for (size_t i = 0; i < lines_.size(); ++i)
      if (CompareStringlistTexts(lines_[i].text, text) == 0) return static_cast<ptrdiff_t>(i);
    return -1;
  }

  void Delete(size_t index) {
    lines_.at(index);
    lines_.erase(lines_.begin() + static_cast<ptrdiff_t>(index));
  }
  void Clear() { lines_.clear(); }

  // Sorts the lines by their texts; lines of equal text keep their order.
  void Sort() {
    std::stable_sort(lines_.begin(), lines_.end(), [](const Line &a, const Line &b) {
      return CompareStringlistTexts(a.text, b.text) < 0;
    });
  }

 private:
  std::vector<Line> lines_;
};
