#include "cli/collocates_job.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

#include "cli/table_output.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/definitions/my_types.h"
#include "runtime1/search/search_engines.h"
#include "runtime1/search/search_word_items.h"
#include "runtime1/text/sentences_and_words.h"

namespace qv7 {

const char *const kMeasureKeys[kRelationshipMeasureCount] = {"dice", "mi", "mi3",      "z",
                                                             "ll",   "t",  "log_ratio"};

namespace {

// One running word of a text: units [start, end) and its entry in the corpus word list.
struct Token {
  size_t start, end;
  int32_t entry;
};

// The counts of one collocate.
struct Joint {
  int64_t total = 0;
  std::vector<int64_t> at;  // per position: L left ... L1, R1 ... R right
  int64_t texts = 0;
  int32_t last_text = -1;
};

std::pair<int32_t, int32_t> SpanOf(const std::string &text) {
  const size_t comma = text.find(',');
  const auto left = ParseInteger(text.substr(0, comma), 0, 100);
  const auto right =
      comma == std::string::npos ? left : ParseInteger(text.substr(comma + 1), 0, 100);
  if (!left || !right || *left + *right == 0)
    throw UsageError("--span wants L,R (0 to 100 words left and right, not both 0), not '" + text +
                     "'");
  return {static_cast<int32_t>(*left), static_cast<int32_t>(*right)};
}

CollocateSettings CollocateSettingsOf(const ParsedArguments &arguments) {
  if (arguments.Operands().size() < 2) throw UsageError("collocates wants a node and a corpus");
  CollocateSettings s;
  s.node = arguments.Operands()[0];
  s.lcid = static_cast<uint32_t>(arguments.Integer("--locale", 0x0409, 0, UINT32_MAX));
  std::tie(s.left, s.right) = SpanOf(arguments.Value("--span", "5,5"));
  s.min_freq = arguments.Integer("--min-freq", 1, 1, INT32_MAX);
  s.min_joint = arguments.Integer("--min-joint", 1, 1, INT32_MAX);
  s.top = arguments.Integer("--top", INT64_MAX, 0, INT64_MAX);
  s.measure_name = arguments.Value("--measure", "joint");
  if (s.measure_name != "joint") {
    const auto *found = std::find(std::begin(kMeasureKeys), std::end(kMeasureKeys), s.measure_name);
    if (found == std::end(kMeasureKeys))
      throw UsageError("--measure wants joint, dice, mi, mi3, z, ll, t or log_ratio, not '" +
                       s.measure_name + "'");
    s.measure = static_cast<int32_t>(found - std::begin(kMeasureKeys));
  }
  return s;
}

// The node's hits in a text as [start, end) units, in text order, overlaps of alternatives
// kept once.
std::vector<std::pair<size_t, size_t>> NodeHits(std::u16string_view text,
                                                const TSearchWordItems &items, uint32_t lcid) {
  std::vector<std::pair<size_t, size_t>> hits;
  TSearchAndDoEngine engine(true, true, lcid);
  const auto found = [&hits](TSearchAndDoEngine &, TSearchFound_Rec &hit) {
    const auto start = static_cast<size_t>(std::max<int64_t>(hit.hit_pos_in_characters, 0));
    hits.emplace_back(start, start + static_cast<size_t>(std::max(hit.hit_characters, 0)));
    return true;
  };
  if (!engine.PrepareFirst(text, static_cast<int64_t>(2 * text.size()), 0, found, {}))
    throw Failure("a text of 2^31 characters or more cannot be searched");
  for (int32_t i = 0; i < items.Count(); ++i) engine.SearchAndDo(*items.GetPtr(i), i);
  if (items.Count() > 1) {
    std::sort(hits.begin(), hits.end());
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  }
  return hits;
}

class CollocateCounter {
 public:
  explicit CollocateCounter(const CollocateSettings &settings)
      : settings_(settings), items_(TIgnore_tag_type{}, settings.lcid, true) {
    items_.AddedSearchWordsWanting(platform::Utf8ToUtf16(settings.node), 0);
    if (items_.Count() == 0) throw UsageError("the node holds nothing to search for");
  }

  // Counts the words of one prepared text and the words in the span of each of its hits. A
  // word in the spans of several hits is counted once, at its position from the nearest of
  // them (from the hit before it when two are equally near), so that no word adds more than
  // one to the joint frequencies and a collocate's joint frequency never exceeds its frequency.
  void Add(std::u16string_view text) {
    const int32_t text_number = list_.Texts();
    list_.StartText(text_number);
    tokens_.clear();
    ForEachWord(text, [&](size_t start, size_t length) {
      // A long text yields to the host now and then, as the word-list count does.
      if ((tokens_.size() & 0xFFFF) == 0xFFFF) platform::CallYieldHook();
      tokens_.push_back({start, start + length, list_.Add(text.substr(start, length))});
    });
    nearest_.assign(tokens_.size(), {INT32_MAX, -1});
    for (const auto &[start, end] : NodeHits(text, items_, settings_.lcid)) {
      ++hits_;
      // The hit's first word is the first that ends after its start; its last word the last
      // that starts before its end (none, for a hit that holds no word).
      const auto first = std::partition_point(tokens_.begin(), tokens_.end(),
                                              [&](const Token &t) { return t.end <= start; });
      const auto after =
          std::partition_point(first, tokens_.end(), [&](const Token &t) { return t.start < end; });
      const auto i = static_cast<int64_t>(first - tokens_.begin());
      const auto j = static_cast<int64_t>(after - tokens_.begin());
      for (int32_t k = 1; k <= settings_.left && i - k >= 0; ++k)
        Place(static_cast<size_t>(i - k), k, settings_.left - k);
      for (int32_t k = 1; k <= settings_.right && j + k - 1 < static_cast<int64_t>(tokens_.size());
           ++k)
        Place(static_cast<size_t>(j + k - 1), k, settings_.left + k - 1);
    }
    for (size_t t = 0; t < tokens_.size(); ++t)
      if (nearest_[t].second >= 0) Count(tokens_[t].entry, nearest_[t].second, text_number);
  }

  const TWordCounter &list() const { return list_; }
  int64_t hits() const { return hits_; }
  const std::vector<Joint> &joints() const { return joints_; }

 private:
  // Keeps the position of the word from the hit `distance` words away, unless it is nearer
  // to a hit already placed.
  void Place(size_t token, int32_t distance, int32_t position) {
    if (distance < nearest_[token].first) nearest_[token] = {distance, position};
  }

  void Count(int32_t entry, int32_t position, int32_t text_number) {
    if (static_cast<size_t>(entry) >= joints_.size())
      joints_.resize(static_cast<size_t>(entry) + 1);
    Joint &joint = joints_[static_cast<size_t>(entry)];
    if (joint.at.empty()) joint.at.assign(static_cast<size_t>(settings_.left + settings_.right), 0);
    ++joint.total;
    ++joint.at[static_cast<size_t>(position)];
    if (joint.last_text != text_number) {
      joint.last_text = text_number;
      ++joint.texts;
    }
  }

  const CollocateSettings &settings_;
  TSearchWordItems items_;
  TWordCounter list_;
  std::vector<Token> tokens_;
  std::vector<std::pair<int32_t, int32_t>> nearest_;  // per token: (distance, position) or -1
  std::vector<Joint> joints_;
  int64_t hits_ = 0;
};

int32_t Clamped(int64_t count) {
  return static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
}

struct CollocateRow {
  int32_t entry;
  std::vector<float> measures;
};

std::vector<CollocateRow> CollocateRows(const CollocateCounter &counter, const CollocateSettings &s,
                                        const CorpusListSettings &list_settings) {
  const int32_t a = Clamped(counter.hits());
  const int32_t n = Clamped(counter.list().Tokens());
  std::vector<CollocateRow> rows;
  for (size_t e = 0; e < counter.joints().size(); ++e) {
    const Joint &joint = counter.joints()[e];
    const TWordCounter::Entry &entry = counter.list().At(static_cast<int32_t>(e));
    if (joint.total < s.min_joint || entry.freq < s.min_freq) continue;
    if (IsStopWord(entry.word, list_settings)) continue;
    CollocateRow row{static_cast<int32_t>(e), {}};
    for (int32_t m = 0; m < kRelationshipMeasureCount; ++m)
      row.measures.push_back(
          RelationshipComputation(m, Clamped(joint.total), a, Clamped(entry.freq), n,
                                  static_cast<int16_t>(s.left), static_cast<int16_t>(s.right)));
    rows.push_back(std::move(row));
  }
  const auto key = [&](const CollocateRow &row) {
    return s.measure < 0
               ? static_cast<double>(counter.joints()[static_cast<size_t>(row.entry)].total)
               : FiniteSingle(row.measures[static_cast<size_t>(s.measure)]);
  };
  // Ties keep the word list's order of first meeting.
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const CollocateRow &x, const CollocateRow &y) { return key(x) > key(y); });
  if (static_cast<int64_t>(rows.size()) > s.top) rows.resize(static_cast<size_t>(s.top));
  return rows;
}

}  // namespace

std::vector<OptionSpec> CollocatesOptions() {
  std::vector<OptionSpec> options = {
      {"--span", "L,R", "words to the left and right of each hit (default 5,5)"},
      {"--min-freq", "N", "list only collocates met at least N times in the corpus (default 1)"},
      {"--min-joint", "N", "list only collocates met at least N times near the node (default 1)"},
      {"--measure", "M",
       "sort by joint (default), dice, mi, mi3, z, ll, t or log_ratio, largest first"},
      {"--top", "N", "list at most N collocates (default all)"},
      FormatOption()};
  // The span is counted in the word-list rule's words, so ICU's words are not offered here.
  for (const OptionSpec &option : CorpusListOptions())
    if (option.name != "--lemmas" && option.name != "--words") options.push_back(option);
  return options;
}

CollocatesJob CollocatesJobOf(const ParsedArguments &arguments) {
  CollocatesJob job;
  job.collocates = CollocateSettingsOf(arguments);
  job.lists = CorpusListSettingsOf(arguments, 1);
  job.corpus.assign(arguments.Operands().begin() + 1, arguments.Operands().end());
  return job;
}

CollocatesResult RunCollocatesJob(const CollocatesJob &job, Progress *progress) {
  LoadCorpusLists(job.lists);
  CollocateCounter counter(job.collocates);
  ForEachPreparedText(job.corpus, job.lists.count,
                      [&](const std::string &, std::u16string_view text) {
                        counter.Add(text);
                        if (progress != nullptr)
                          progress->Report("collocates: " + std::to_string(counter.list().Texts()) +
                                           " texts, " + std::to_string(counter.hits()) + " hits");
                      });
  if (progress != nullptr) progress->Finish();
  if (counter.list().Tokens() > INT32_MAX)
    throw Failure("the corpus holds more than 2^31 - 1 words");
  CollocatesResult result{counter.hits(), counter.list().Tokens(), counter.list().Texts(), {}};
  for (CollocateRow &row : CollocateRows(counter, job.collocates, job.lists)) {
    const Joint &joint = counter.joints()[static_cast<size_t>(row.entry)];
    const TWordCounter::Entry &entry = counter.list().At(row.entry);
    result.rows.push_back({platform::Utf16ToUtf8(entry.word), entry.freq, joint.total, joint.at,
                           std::move(row.measures), joint.texts});
  }
  return result;
}

}  // namespace qv7
