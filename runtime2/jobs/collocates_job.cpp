#include "runtime2/jobs/collocates_job.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <tuple>
#include <utility>

#include "platform/error.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/definitions/my_types.h"
#include "runtime1/search/icu_word_search.h"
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
  std::vector<int64_t> at;     // per position: L left ... L1, R1 ... R right
  std::vector<int32_t> texts;  // where it is near a hit: text numbers, ascending
};

// Keeps each span once, in text order.
void SortedOnce(std::vector<std::pair<size_t, size_t>> &hits) {
  std::sort(hits.begin(), hits.end());
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
}

// The node's hits in a text as [start, end) units, in text order, overlaps of alternatives
// kept once.
std::vector<std::pair<size_t, size_t>> NodeHits(std::u16string_view text,
                                                const TSearchWordItems &items, uint32_t lcid,
                                                std::u16string_view allowed) {
  std::vector<std::pair<size_t, size_t>> hits;
  TSearchAndDoEngine engine(true, true, lcid);
  const auto found = [&hits](TSearchAndDoEngine &, TSearchFound_Rec &hit) {
    const auto start = static_cast<size_t>(std::max<int64_t>(hit.hit_pos_in_characters, 0));
    hits.emplace_back(start, start + static_cast<size_t>(std::max(hit.hit_characters, 0)));
    return true;
  };
  if (!engine.PrepareFirst(text, static_cast<int64_t>(2 * text.size()), 0, found, {}))
    throw platform::Error("a text of 2^31 characters or more cannot be searched");
  if (!allowed.empty()) engine.HandleAllowables(allowed, false, false);
  for (int32_t i = 0; i < items.Count(); ++i) engine.SearchAndDo(*items.GetPtr(i), i);
  if (items.Count() > 1) SortedOnce(hits);
  return hits;
}

// The node's hits among ICU's words of the segmented text, as NodeHits gives them.
std::vector<std::pair<size_t, size_t>> SegmentedNodeHits(const TextSegments &segments,
                                                         const IcuWordSearch &search,
                                                         int32_t items) {
  std::vector<std::pair<size_t, size_t>> hits;
  for (int32_t i = 0; i < items; ++i)
    for (const TFoundSpan &span : search.Hits(i, segments))
      hits.emplace_back(span.start, span.start + span.length);
  if (items > 1) SortedOnce(hits);
  return hits;
}

class CollocateCounter {
 public:
  CollocateCounter(const CollocateSettings &settings, bool icu_words, std::u16string allowed)
      : settings_(settings),
        allowed_(std::move(allowed)),
        items_(TIgnore_tag_type{}, settings.lcid, true) {
    items_.AddedSearchWordsWanting(platform::Utf8ToUtf16(settings.node), 0);
    if (items_.Count() == 0) throw SettingsError("the node holds nothing to search for");
    if (icu_words) {
      segments_ = std::make_unique<TextSegments>();
      icu_ = std::make_unique<IcuWordSearch>(items_, IcuSearchSettings{settings.lcid, false, u""});
    }
  }

  // Counts the words of one prepared text and the words in the span of each of its hits. A
  // word in the spans of several hits is counted once, at its position from the nearest of
  // them (from the hit before it when two are equally near), so that no word adds more than
  // one to the joint frequencies and a collocate's joint frequency never exceeds its frequency.
  // With `units` (one per token of an annotated text, listed by an attribute), the tokens are
  // the text's own, each counted as its unit; those without a unit are passed over.
  void Add(std::u16string_view text, const AnnotatedText *annotated = nullptr,
           const std::vector<std::u16string> *units = nullptr) {
    const int32_t text_number = list_.Texts();
    list_.StartText(text_number);
    tokens_.clear();
    const auto add = [&](size_t start, size_t length) {
      // A long text yields to the host now and then, as the word-list count does.
      if ((tokens_.size() & 0xFFFF) == 0xFFFF) platform::CallYieldHook();
      tokens_.push_back({start, start + length, list_.Add(text.substr(start, length))});
    };
    if (annotated != nullptr && units != nullptr) {
      for (size_t t = 0; t < annotated->tokens.size() && t < units->size(); ++t) {
        if ((*units)[t].empty()) continue;
        const TextToken &token = annotated->tokens[t];
        tokens_.push_back(
            {token.start, size_t{token.start} + token.length, list_.Add((*units)[t])});
      }
    } else if (segments_) {
      segments_->SetText(text);
      for (const TFoundSpan &word : segments_->Words()) add(word.start, word.length);
    } else {
      ForEachWordAllowing(text, allowed_, add);
    }
    nearest_.assign(tokens_.size(), {INT32_MAX, -1});
    const auto hits = segments_ ? SegmentedNodeHits(*segments_, *icu_, items_.Count())
                                : NodeHits(text, items_, settings_.lcid, allowed_);
    for (const auto &hit : hits) {
      const size_t start = hit.first, end = hit.second;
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
    if (joint.texts.empty() || joint.texts.back() != text_number)
      joint.texts.push_back(text_number);
  }

  const CollocateSettings &settings_;
  std::u16string allowed_;  // characters allowed inside words
  TSearchWordItems items_;
  std::unique_ptr<TextSegments> segments_;  // with ICU's words
  std::unique_ptr<IcuWordSearch> icu_;      // the node among ICU's words
  TWordCounter list_;
  std::vector<Token> tokens_;
  std::vector<std::pair<int32_t, int32_t>> nearest_;  // per token: (distance, position) or -1
  std::vector<Joint> joints_;
  int64_t hits_ = 0;
};

int32_t Clamped(int64_t count) {
  return static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
}

// One collocate as it is listed: its spelling and word-list frequency, and its counts near the
// node (with a lemma list, those of every form merged under its headword).
struct Collocate {
  std::u16string word;
  int64_t freq = 0;
  Joint joint;
};

// Adds the counts of one form to those of its headword.
void Merge(Joint &into, const Joint &form) {
  into.total += form.total;
  if (into.at.size() < form.at.size()) into.at.resize(form.at.size(), 0);
  for (size_t k = 0; k < form.at.size(); ++k) into.at[k] += form.at[k];
  std::vector<int32_t> texts;
  std::set_union(into.texts.begin(), into.texts.end(), form.texts.begin(), form.texts.end(),
                 std::back_inserter(texts));
  into.texts = std::move(texts);
}

// The words met near the node, in the order of first meeting, as the word list lists them:
// with a stop or lemma list, stop words left out and the forms of each headword merged into
// one collocate (placed where its first form was met), with the headword's frequency.
std::vector<Collocate> CollocatesOf(const CollocateCounter &counter,
                                    const CorpusListSettings &lists) {
  const TWordCounter &list = counter.list();
  const std::vector<Joint> &joints = counter.joints();
  std::vector<Collocate> collocates;
  if (!lists.lists) {
    for (size_t e = 0; e < joints.size(); ++e) {
      if (joints[e].total == 0) continue;
      const TWordCounter::Entry &entry = list.At(static_cast<int32_t>(e));
      collocates.push_back({entry.word, entry.freq, joints[e]});
    }
    return collocates;
  }
  std::vector<std::u16string> forms;
  std::vector<int32_t> merged_into;
  const TWordCounter merged = Lemmatised(list, lists, forms, &merged_into);
  std::vector<int32_t> place(static_cast<size_t>(merged.Count()), -1);  // in collocates
  for (size_t e = 0; e < joints.size(); ++e) {
    const int32_t m = merged_into[e];
    if (joints[e].total == 0 || m < 0) continue;
    int32_t &at = place[static_cast<size_t>(m)];
    if (at < 0) {
      at = static_cast<int32_t>(collocates.size());
      collocates.push_back({merged.At(m).word, merged.At(m).freq, {}});
    }
    Merge(collocates[static_cast<size_t>(at)].joint, joints[e]);
  }
  return collocates;
}

struct CollocateRow {
  size_t collocate;  // in CollocatesOf
  std::vector<float> measures;
};

std::vector<CollocateRow> CollocateRows(const std::vector<Collocate> &collocates, int64_t hits,
                                        int64_t tokens, const CollocateSettings &s) {
  const int32_t a = Clamped(hits);
  const int32_t n = Clamped(tokens);
  std::vector<CollocateRow> rows;
  for (size_t c = 0; c < collocates.size(); ++c) {
    const Collocate &collocate = collocates[c];
    if (collocate.joint.total < s.min_joint || collocate.freq < s.min_freq) continue;
    CollocateRow row{c, {}};
    for (int32_t m = 0; m < kRelationshipMeasureCount; ++m)
      row.measures.push_back(
          RelationshipComputation(m, Clamped(collocate.joint.total), a, Clamped(collocate.freq), n,
                                  static_cast<int16_t>(s.left), static_cast<int16_t>(s.right)));
    rows.push_back(std::move(row));
  }
  const auto key = [&](const CollocateRow &row) {
    return s.measure < 0 ? static_cast<double>(collocates[row.collocate].joint.total)
                         : FiniteSingle(row.measures[static_cast<size_t>(s.measure)]);
  };
  // Ties go by the joint frequency, largest first, then by the order of first meeting: Log
  // ratio (log2 a/b) is the same for every collocate of the same frequency, whatever its joint
  // frequency, so without this its ties would come in text order.
  const auto joint = [&](const CollocateRow &row) { return collocates[row.collocate].joint.total; };
  std::stable_sort(rows.begin(), rows.end(), [&](const CollocateRow &x, const CollocateRow &y) {
    const double kx = key(x), ky = key(y);
    return kx != ky ? kx > ky : joint(x) > joint(y);
  });
  if (static_cast<int64_t>(rows.size()) > s.top) rows.resize(static_cast<size_t>(s.top));
  return rows;
}

}  // namespace

std::optional<int32_t> MeasureNamed(std::string_view name) {
  if (name == "joint") return -1;
  const auto *found = std::find(std::begin(kMeasureKeys), std::end(kMeasureKeys), name);
  if (found == std::end(kMeasureKeys)) return std::nullopt;
  return static_cast<int32_t>(found - std::begin(kMeasureKeys));
}

const char *MeasureName(int32_t measure) {
  return measure >= 0 && measure < kRelationshipMeasureCount
             ? kMeasureKeys[static_cast<size_t>(measure)]
             : "joint";
}

void CheckCollocatesJob(const CollocatesJob &job) {
  CheckCountSettings(job.lists.count);
  const CollocateSettings &s = job.collocates;
  CheckSetting("left", s.left, 0, 100);
  CheckSetting("right", s.right, 0, 100);
  if (s.left + s.right == 0) throw SettingsError("the span wants at least one word");
  CheckSetting("min_freq", s.min_freq, 1, INT32_MAX);
  CheckSetting("min_joint", s.min_joint, 1, INT32_MAX);
  CheckSetting("measure", s.measure, -1, kRelationshipMeasureCount - 1);
  CheckSetting("top", s.top, 0, INT64_MAX);
}

CollocatesResult RunCollocatesJob(const CollocatesJob &job, const JobReports &reports) {
  CheckCollocatesJob(job);
  CollocateCounter counter(job.collocates, job.lists.count.icu_words, job.lists.count.allowed);
  // Collocates by an attribute are the attribute's values of the tokens in the spans.
  const std::string &by = job.lists.count.by;
  const bool by_tokens = !by.empty() && by != "word";
  ForEachPreparedCorpusText(
      job.corpus, job.lists.count,
      [&](const CorpusText &text, std::u16string_view prepared) {
        if (by_tokens) {
          // A text without the attribute (a problem already) adds nothing, hits included.
          const std::vector<std::u16string> units = TokenUnits(text, by, reports.problems);
          if (!units.empty()) counter.Add(prepared, text.annotated.get(), &units);
        } else {
          counter.Add(prepared);
        }
        reports.Progress(counter.list().Texts(), counter.hits());
      },
      reports.problems);
  reports.Finished(counter.list().Texts(), counter.hits());
  if (counter.list().Tokens() > INT32_MAX)
    throw platform::Error("the corpus holds more than 2^31 - 1 words");
  CollocatesResult result{counter.hits(), counter.list().Tokens(), counter.list().Texts(), {}};
  const std::vector<Collocate> collocates = CollocatesOf(counter, job.lists);
  for (CollocateRow &row :
       CollocateRows(collocates, counter.hits(), counter.list().Tokens(), job.collocates)) {
    const Collocate &collocate = collocates[row.collocate];
    result.rows.push_back({platform::Utf16ToUtf8(Shown(collocate.word, job.lists.shown)),
                           collocate.freq, collocate.joint.total, collocate.joint.at,
                           std::move(row.measures),
                           static_cast<int64_t>(collocate.joint.texts.size())});
  }
  return result;
}

}  // namespace qv7
