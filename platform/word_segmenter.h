// Words cut by ICU's word break rules, for scripts written without spaces between words
// (Chinese, Japanese, Thai, Lao, Khmer, Burmese: ICU finds their words with dictionaries) as
// well as for any other. A segment is a word when it holds a letter or a number (Unicode
// categories L* and N*); the rest (spaces, punctuation, symbols) lies between words.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct UBreakIterator;

namespace platform {

class WordSegmenter {
 public:
  // The rules of an ICU locale ("th", "ja", ...); "" is the root locale, whose dictionaries
  // already cover every script above. ok() is false when ICU cannot open the rules.
  explicit WordSegmenter(const std::string &icu_locale = "");
  ~WordSegmenter();
  WordSegmenter(const WordSegmenter &) = delete;
  WordSegmenter &operator=(const WordSegmenter &) = delete;

  bool ok() const { return iterator_ != nullptr; }

  // Calls found(start, length) for every word of the text, in text order. Texts of 2^30 units
  // or more are cut into pieces at a line break or a space near each piece's end.
  void ForEachWord(std::u16string_view text,
                   const std::function<void(size_t start, size_t length)> &found);
  // Every segment boundary of the text in ascending order, 0 and text.size() included.
  std::vector<size_t> Boundaries(std::u16string_view text);

  // Whether a segment holds a letter or a number.
  static bool IsWord(std::u16string_view segment);

 private:
  // Calls each(start, end) for every segment of the text.
  void ForEachSegment(std::u16string_view text,
                      const std::function<void(size_t start, size_t end)> &each);

  UBreakIterator *iterator_ = nullptr;
};

}  // namespace platform
