// The n-grams of word_lists.h: runs of n words counted as one entry, cut at punctuation that
// ends a phrase, over words found by the character categories or by ICU's segmenter.
#include <algorithm>
#include <functional>

#include "platform/char_categories.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/strings/word_lists.h"
#include "runtime1/strings/word_lists_detail.h"

using word_lists_detail::kYieldEvery;

// --- N-grams ---

namespace {

using platform::CategoryBit;
using platform::CharCategory;

constexpr uint32_t kNGramWord = CategoryBit(CharCategory::Ll) | CategoryBit(CharCategory::Lm) |
                                CategoryBit(CharCategory::Lo) | CategoryBit(CharCategory::Lt) |
                                CategoryBit(CharCategory::Lu) | CategoryBit(CharCategory::Nd) |
                                CategoryBit(CharCategory::Nl) | CategoryBit(CharCategory::No);
constexpr uint32_t kMarks =
    CategoryBit(CharCategory::Mn) | CategoryBit(CharCategory::Mc) | CategoryBit(CharCategory::Me);
constexpr uint32_t kPunctuation = CategoryBit(CharCategory::Pc) | CategoryBit(CharCategory::Pd) |
                                  CategoryBit(CharCategory::Pe) | CategoryBit(CharCategory::Pf) |
                                  CategoryBit(CharCategory::Pi) | CategoryBit(CharCategory::Po) |
                                  CategoryBit(CharCategory::Ps);

// The n-gram being built: its words joined by spaces, and where each word starts.
class NGramBuilder {
 public:
  NGramBuilder(std::u16string_view text, int32_t n, TWordCounter &counter,
               const TTellCountEvent &progress)
      : text_(text), n_(std::max(n, 1)), counter_(counter), progress_(progress) {}

  bool Open() const { return open_; }
  void Append(size_t at, size_t units) {
    if (!open_) starts_.push_back(pending_.size());
    open_ = true;
    pending_.append(text_.substr(at, units));
  }
  // A word ends at a blank, a control or a symbol: the n-gram runs on.
  void EndByBlank(size_t at) {
    if (!open_) return;
    open_ = false;
    ++words_;
    if (words_ >= n_) {
      Step(true, at);
    } else {
      pending_.push_back(u' ');
    }
  }
  // A word ends at punctuation: a complete n-gram is counted and, unless sliding, ended.
  void EndByPunctuation(bool sliding, size_t at) {
    if (!open_) return;
    open_ = false;
    ++words_;
    Step(sliding, at);
  }

 private:
  void Step(bool sliding, size_t at) {
    if (words_ >= n_) {
      Record(at);
      if (!sliding || starts_.size() < 2) {
        pending_.clear();
        starts_.clear();
        words_ = 0;
        return;
      }
      const size_t cut = starts_[1];
      pending_.erase(0, cut);
      starts_.erase(starts_.begin());
      for (size_t &s : starts_) s -= cut;
      --words_;
    }
    pending_.push_back(u' ');
  }
  void Record(size_t at) {
    const int32_t before = counter_.Count();
    counter_.Add(std::u16string_view(pending_).substr(0, pending_.size()));
    if (progress_ && counter_.Count() > before && !text_.empty())
      progress_(static_cast<int32_t>(static_cast<int64_t>(at) * 100 /
                                     static_cast<int64_t>(text_.size())));
  }

  std::u16string_view text_;
  int32_t n_;
  TWordCounter &counter_;
  const TTellCountEvent &progress_;
  std::u16string pending_;
  std::vector<size_t> starts_;
  int32_t words_ = 0;
  bool open_ = false;
};

// From a "<" at `at`: the position of its ">", or, once more than max_tag_len units were
// passed, of the first unit at or below U+0020; the length when neither comes.
size_t PassTag(std::u16string_view text, size_t at, int32_t max_tag_len) {
  size_t k = at + 1;
  int64_t passed = 1;
  while (k < text.size() && text[k] != u'>') {
    if (passed > max_tag_len && platform::IsTrimmable(text[k])) break;
    ++k;
    ++passed;
  }
  return k;
}

// Passes characters that cannot start a word, and whole tags; the position of the next word
// character or the length.
size_t SkipToWord(std::u16string_view text, size_t i, int32_t max_tag_len) {
  while (i < text.size()) {
    if (text[i] == u'<') {
      i = PassTag(text, i, max_tag_len);
      if (i < text.size()) ++i;
      continue;
    }
    const platform::CategoryAndUnits cu = platform::CategoryAt(text, i);
    if (platform::InCategories(cu.category, kNGramWord)) return i;
    i += cu.units;
  }
  return i;
}

}  // namespace

void CountNGramsOfTxt(std::u16string_view text, int32_t n, int32_t max_tag_len,
                      TWordCounter &counter, const TTellCountEvent &progress,
                      std::u16string_view allowed) {
  NGramBuilder gram(text, n, counter, progress);
  size_t next_yield = kYieldEvery;
  size_t i = SkipToWord(text, 0, max_tag_len);
  while (i < text.size()) {
    if (i >= next_yield) {
      next_yield = i + kYieldEvery;
      platform::CallYieldHook();
      if (counter.Cancelled()) return;
    }
    const platform::CategoryAndUnits cu = platform::CategoryAt(text, i);
    const CharCategory c = cu.category;
    if (platform::InCategories(c, kNGramWord) ||
        (gram.Open() && platform::InCategories(c, kMarks))) {
      gram.Append(i, cu.units);
      i += cu.units;
      continue;
    }
    if (gram.Open() && !allowed.empty() && allowed.find(text[i]) != allowed.npos &&
        i + cu.units < text.size() &&
        platform::InCategories(platform::CategoryAt(text, i + cu.units).category, kNGramWord)) {
      gram.Append(i, cu.units);  // an allowed character inside a word
      i += cu.units;
      continue;
    }
    if (c == CharCategory::Cf) {
      i += cu.units;
      continue;
    }
    if (text[i] == u'<') {
      i = PassTag(text, i, max_tag_len);  // the ">" or blank reached is taken next
      continue;
    }
    if (platform::InCategories(c, kPunctuation | kMarks)) {
      const bool sliding = c == CharCategory::Pc || c == CharCategory::Pd || text[i] == u',';
      gram.EndByPunctuation(sliding, i);
    } else {
      gram.EndByBlank(i);
    }
    i = SkipToWord(text, i + cu.units, max_tag_len);
  }
  gram.EndByPunctuation(true, text.size());
}

namespace {

// What lies between two segmented words.
struct GapKind {
  bool blank = true;  // nothing, or only blanks, symbols and controls
  bool ends = false;  // punctuation other than a comma, a dash or a connector
};

GapKind KindOfGap(std::u16string_view gap) {
  GapKind kind;
  for (size_t i = 0; i < gap.size();) {
    const platform::CategoryAndUnits cu = platform::CategoryAt(gap, i);
    if (platform::InCategories(cu.category, kPunctuation)) {
      kind.blank = false;
      // The full-width and ideographic commas of East Asian text are commas too.
      const bool sliding = cu.category == CharCategory::Pc || cu.category == CharCategory::Pd ||
                           gap[i] == u',' || gap[i] == u'\uFF0C' || gap[i] == u'\u3001';
      if (!sliding) kind.ends = true;
    }
    i += cu.units;
  }
  return kind;
}

// Calls each(start, length) for every word the segmenter finds, yielding to the host on the
// way; stops calling once the counter is cancelled.
void ForEachSegmentedWord(std::u16string_view text, platform::WordSegmenter &segmenter,
                          const TWordCounter &counter,
                          const std::function<void(size_t, size_t)> &each) {
  size_t next_yield = kYieldEvery;
  segmenter.ForEachWord(text, [&](size_t start, size_t length) {
    if (start >= next_yield) {
      next_yield = start + kYieldEvery;
      platform::CallYieldHook();
    }
    if (!counter.Cancelled()) each(start, length);
  });
}

}  // namespace

void CountSegmentedWordsOfTxt(std::u16string_view text, platform::WordSegmenter &segmenter,
                              TWordCounter &counter, int32_t min_len) {
  ForEachSegmentedWord(text, segmenter, counter, [&](size_t start, size_t length) {
    if (static_cast<int64_t>(length) >= min_len) counter.Add(text.substr(start, length));
  });
}

void CountSegmentedNGramsOfTxt(std::u16string_view text, int32_t n,
                               platform::WordSegmenter &segmenter, TWordCounter &counter) {
  const TTellCountEvent no_progress;
  NGramBuilder gram(text, n, counter, no_progress);
  size_t end = 0;  // of the last word
  ForEachSegmentedWord(text, segmenter, counter, [&](size_t start, size_t length) {
    if (gram.Open()) {
      const GapKind gap = KindOfGap(text.substr(end, start - end));
      if (gap.blank) {
        gram.EndByBlank(end);
      } else {
        gram.EndByPunctuation(!gap.ends, end);
      }
    }
    gram.Append(start, length);
    end = start + length;
  });
  gram.EndByPunctuation(true, text.size());
}
