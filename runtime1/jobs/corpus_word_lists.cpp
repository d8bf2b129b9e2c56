#include "runtime1/jobs/corpus_word_lists.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/error.h"
#include "platform/utf16_text.h"
#include "platform/word_segmenter.h"
#include "platform/yield_hook.h"
#include "runtime1/corpus/parallel_texts.h"
#include "runtime1/index/corpus_index.h"
#include "runtime1/index/index_format.h"
#include "runtime1/lists/string_list.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

namespace {

void CountText(std::u16string_view text, const CorpusCountSettings &settings,
               platform::WordSegmenter *segmenter, TWordCounter &counter) {
  if (segmenter != nullptr) {
    if (settings.n <= 1) {
      CountSegmentedWordsOfTxt(text, *segmenter, counter, 1);
    } else {
      CountSegmentedNGramsOfTxt(text, settings.n, *segmenter, counter);
    }
  } else if (settings.n <= 1) {
    CountWordsOfTxt(text, counter, 1, settings.allowed);
  } else {
    CountNGramsOfTxt(text, settings.n, std::max(settings.tag_span, 0), counter, {},
                     settings.allowed);
  }
}

bool ByWords(const CorpusCountSettings &settings) {
  return settings.by.empty() || settings.by == "word";
}

// The units an annotated text is listed by, in order: its tokens' forms ("form") or the values
// of an attribute of their parts; with the sentence each stands in. Empty, with a problem,
// when the text has no such attribute.
struct ListedUnits {
  std::vector<std::u16string> units;
  std::vector<uint32_t> sentences;
};

ListedUnits UnitsOf(const AnnotatedText &text, const std::string &by) {
  ListedUnits listed;
  // The sentence of each token: the number of sentence ends before its start.
  std::vector<uint32_t> ends;
  for (const TextStructure &s : text.structures)
    if (s.kind == StructureKind::kSentence) ends.push_back(s.end);
  std::sort(ends.begin(), ends.end());
  const auto sentence_of = [&](const TextToken &token) {
    return static_cast<uint32_t>(std::upper_bound(ends.begin(), ends.end(), token.start) -
                                 ends.begin());
  };
  if (by == "form") {
    for (const TextToken &token : text.tokens) {
      listed.units.emplace_back(std::u16string_view(text.text).substr(token.start, token.length));
      listed.sentences.push_back(sentence_of(token));
    }
    return listed;
  }
  const int32_t a = text.AttributeNamed(by);
  if (a < 0) return listed;
  const TokenAttribute &attribute = text.attributes[static_cast<size_t>(a)];
  std::vector<std::u16string> values;
  for (const std::string &value : attribute.values) values.push_back(platform::Utf8ToUtf16(value));
  for (size_t t = 0; t < text.tokens.size(); ++t) {
    const auto [first, end] = text.PartsOf(t);
    for (uint32_t p = first; p < end; ++p) {
      listed.units.push_back(values[attribute.of_part[p]]);
      listed.sentences.push_back(sentence_of(text.tokens[t]));
    }
  }
  return listed;
}

// Counts the units of an annotated text the settings list it by, or clusters of n of them in a
// row within one sentence.
void CountListedUnits(const ListedUnits &listed, int32_t n, TWordCounter &counter) {
  const auto size = static_cast<size_t>(std::max(n, 1));
  std::u16string cluster;
  for (size_t i = 0; i + size <= listed.units.size(); ++i) {
    if (listed.sentences[i] != listed.sentences[i + size - 1]) continue;
    // A part without a value (a token without a tag) lists nothing.
    if (std::any_of(listed.units.begin() + static_cast<ptrdiff_t>(i),
                    listed.units.begin() + static_cast<ptrdiff_t>(i + size),
                    [](const std::u16string &unit) { return unit.empty(); }))
      continue;
    if (size == 1) {
      counter.Add(listed.units[i]);
      continue;
    }
    cluster.clear();
    for (size_t k = i; k < i + size; ++k) {
      if (k > i) cluster += u' ';
      cluster += listed.units[k];
    }
    counter.Add(cluster);
  }
}

std::u16string Prepared(std::u16string text, const CorpusCountSettings &settings) {
  if (settings.tag_span > 0) text = WithoutMarkup(text, settings.tag_span);
  if (settings.tag_suffix != 0) DropTagSuffixes(text, settings.tag_suffix);
  return text;
}

// The walk of the settings, warning of texts that seem read in the wrong code page.
CorpusWalk WarningWalk(const CorpusCountSettings &settings) {
  CorpusWalk walk = settings.walk;
  const uint32_t code_page = settings.code_page;
  // Tagged texts are read with their tags as the tokens' part of speech.
  walk.formats.tag_suffix = settings.tag_suffix;
  walk.formats.tag_span = settings.tag_span;
  walk.formats.code_page = code_page;
  // The readers keep only the attribute listed.
  walk.formats.wanted_attributes = std::vector<std::string>();
  if (!ByWords(settings) && settings.by != "form")
    walk.formats.wanted_attributes->push_back(settings.by);
  walk.text_warning = [code_page](std::span<const uint8_t> bytes) {
    return CodePageWarning(bytes, code_page);
  };
  return walk;
}

std::unique_ptr<platform::WordSegmenter> SegmenterFor(const CorpusCountSettings &settings) {
  if (!settings.icu_words) return nullptr;
  auto segmenter = std::make_unique<platform::WordSegmenter>();
  if (!segmenter->ok()) throw platform::Error("ICU's word break rules cannot be opened");
  return segmenter;
}

// What one worker counted besides its counts: the item of the walk each of its texts came from
// and the texts' names, in the order it met them.
struct Part {
  std::unique_ptr<platform::WordSegmenter> segmenter;
  std::vector<int64_t> items;
  std::vector<std::string> names;
  std::vector<std::pair<int64_t, TextProblem>> notes;  // flaws of decoding, by item
};

// Hands the workers' notes on the texts' decoding to the sink in the order of the walk.
void ReportNotes(std::vector<Part> &parts, const ProblemSink &problems) {
  std::vector<std::pair<int64_t, TextProblem>> notes;
  for (Part &part : parts)
    for (auto &note : part.notes) notes.push_back(std::move(note));
  std::stable_sort(notes.begin(), notes.end(),
                   [](const auto &a, const auto &b) { return a.first < b.first; });
  if (problems)
    for (const auto &note : notes) problems(note.second);
}

// Adds what the workers counted to the counter as if it had counted their texts one after
// another in the order of the walk, appending the texts' names to `names`.
void AddParts(std::vector<Part> &parts, std::vector<TWordCounter> &counts, TWordCounter &counter,
              std::vector<std::string> &names, int32_t threads) {
  struct Place {
    int64_t item;
    int32_t within;  // the text's number in its part, ascending within an item
    int32_t part;
  };
  std::vector<Place> places;
  for (size_t p = 0; p < parts.size(); ++p)
    for (size_t t = 0; t < parts[p].items.size(); ++t)
      places.push_back({parts[p].items[t], static_cast<int32_t>(t), static_cast<int32_t>(p)});
  std::sort(places.begin(), places.end(), [](const Place &a, const Place &b) {
    return a.item != b.item ? a.item < b.item : a.within < b.within;
  });
  // numbers[p][t]: the number in the counter of part p's text t.
  std::vector<std::vector<int32_t>> numbers(parts.size());
  for (size_t p = 0; p < parts.size(); ++p) numbers[p].resize(parts[p].items.size());
  int32_t next = counter.Texts();
  for (const Place &place : places) {
    const size_t p = static_cast<size_t>(place.part), t = static_cast<size_t>(place.within);
    numbers[p][t] = next++;
    names.push_back(std::move(parts[p].names[t]));
  }
  counter.AddParts(counts, numbers, [threads](size_t count, const auto &task) {
    RunTasksOnThreads(threads, count, task);
  });
}

// Whether a text has what is listed `by` (its tokens' forms, or an attribute of theirs); a
// problem says why when it has not.
bool Lists(const CorpusText &text, const std::string &by, const ProblemSink &problems) {
  std::string why;
  if (!text.annotated)
    why = "not an annotated text: nothing to list by \"" + by + "\"";
  else if (by != "form" && text.annotated->AttributeNamed(by) < 0)
    why = "no attribute \"" + by + "\"";
  if (!why.empty() && problems) problems({text.name, why});
  return why.empty();
}

// Counts one text of the corpus as the settings say.
void CountCorpusText(const CorpusText &text, const CorpusCountSettings &settings,
                     platform::WordSegmenter *segmenter, TWordCounter &counter,
                     const ProblemSink &problems) {
  if (ByWords(settings)) {
    CountText(PreparedText(text, settings, problems), settings, segmenter, counter);
    return;
  }
  if (!Lists(text, settings.by, problems)) return;
  CountAnnotatedUnits(*text.annotated, settings.by, settings.n, counter);
}

// A value of a token stream (its id + 1) and how often a text holds it.
struct ValueCount {
  uint32_t value, count;
};
// The values of a stretch of texts, each text's in the order it first meets them.
struct TextValues {
  std::vector<ValueCount> met;
  std::vector<size_t> text_starts;  // where each text's values begin in `met`
};

// Counts texts of a corpus index as CountCorpusText counts texts of a corpus: from the token
// stream that holds the units listed (the ids of a text counted, then each value added once
// with its count, in the order first met, as a count unit by unit would meet them), and from
// the text rebuilt where no stream holds them.
class IndexTextCounter {
 public:
  // The stream that holds what is listed of every text taken, if one does.
  std::optional<size_t> StreamOfAll(const std::vector<bool> &taken) const {
    std::optional<size_t> stream;
    for (size_t t = 0; t < taken.size(); ++t) {
      if (!taken[t]) continue;
      const std::optional<size_t> own = StreamOf(index_.texts()[t]);
      if (!own || (stream && *stream != *own)) return std::nullopt;
      stream = own;
    }
    return stream;
  }

  // Counts the texts taken, every one from stream `a`: each text's values with their counts
  // (on `threads` threads, a stretch of texts each), then gathered value by value in the order
  // the texts first meet them, the spellings of one entry joined first, so that no entry is
  // looked up once per text. The counter ends as counting the texts one by one leaves it.
  // Returns their names.
  std::vector<std::string> CountAll(size_t a, const std::vector<bool> &taken, TWordCounter &counter,
                                    const JobReports &reports) {
    std::vector<uint32_t> texts;
    for (size_t t = 0; t < taken.size(); ++t)
      if (taken[t]) texts.push_back(static_cast<uint32_t>(t));
    const size_t values = index_.LexiconSize(a) + 1;
    const std::vector<TextValues> stretches = ValuesOfTexts(a, texts, values);
    // Each value's texts, by a counting sort of the texts' (value, count) pairs.
    std::vector<uint64_t> start(values + 1, 0);
    std::vector<uint32_t> order;  // values in the order the texts first meet them
    for (const TextValues &stretch : stretches)
      for (const ValueCount &met : stretch.met)
        if (start[met.value + 1]++ == 0) order.push_back(met.value);
    for (size_t v = 0; v < values; ++v) start[v + 1] += start[v];
    std::vector<T2_longint_rec> per_text(start[values]);
    std::vector<std::string> names;
    int64_t tokens = counter.Tokens();
    for (const TextValues &stretch : stretches) {
      for (size_t i = 0; i < stretch.text_starts.size(); ++i) {
        names.push_back(index_.texts()[texts[names.size()]].name);
        const int32_t number = counter.Texts();
        counter.StartText(number);
        const size_t end =
            i + 1 < stretch.text_starts.size() ? stretch.text_starts[i + 1] : stretch.met.size();
        for (size_t m = stretch.text_starts[i]; m < end; ++m) {
          const ValueCount &met = stretch.met[m];
          per_text[start[met.value]++] = {
              number, static_cast<int32_t>(std::min<uint32_t>(met.count, INT32_MAX))};
          tokens += met.count;
        }
        reports.Progress(counter.Texts(), tokens);
      }
    }
    // start[v] is now the end of value v's texts, and so the start of value v + 1's.
    const auto texts_of = [&](uint32_t value) {
      return std::span<const T2_longint_rec>(per_text).subspan(start[value - 1],
                                                               start[value] - start[value - 1]);
    };
    if (counter.KeepsTexts()) {
      // The counter merges the spellings of an entry itself.
      counter.Reserve(static_cast<size_t>(counter.Count()) + order.size());
      for (const uint32_t value : order) {
        const std::u16string &spelling = Spelling(a, value - 1);
        if (!spelling.empty()) counter.AddCounts(spelling, texts_of(value));
      }
    } else {
      AddEntries(a, order, texts_of, counter);
    }
    return names;
  }

  // Adds the values, in their order, to a counter without counts per text as counting their
  // texts one by one would: the spellings of one entry (case merged) joined first, so that
  // each entry is added once, spelled as its first value.
  template <class TextsOf>
  void AddEntries(size_t a, const std::vector<uint32_t> &order, TextsOf &&texts_of,
                  TWordCounter &counter) {
    struct Entry {
      uint32_t first;
      const std::string *key;
      std::vector<uint32_t> more;  // its other values
    };
    std::vector<Entry> entries;
    std::unordered_map<std::string, uint32_t> by_key;
    for (const uint32_t value : order) {
      const std::u16string &spelling = Spelling(a, value - 1);
      if (spelling.empty()) continue;
      if (!counter.MergesCase()) {
        entries.push_back({value, nullptr, {}});
        continue;
      }
      const auto [at, added] = by_key.try_emplace(string_list_detail::CollationKey(spelling),
                                                  static_cast<uint32_t>(entries.size()));
      if (added)
        entries.push_back({value, &at->first, {}});
      else
        entries[at->second].more.push_back(value);
    }
    counter.Reserve(static_cast<size_t>(counter.Count()) + entries.size());
    std::vector<T2_longint_rec> joined;
    for (const Entry &entry : entries) {
      const std::u16string &spelling = Spelling(a, entry.first - 1);
      if (entry.more.empty()) {
        counter.AddNewTexts(spelling, texts_of(entry.first), entry.key);
        continue;
      }
      const auto texts = texts_of(entry.first);
      joined.assign(texts.begin(), texts.end());
      for (const uint32_t value : entry.more) {
        const auto more = texts_of(value);
        joined.insert(joined.end(), more.begin(), more.end());
      }
      std::stable_sort(
          joined.begin(), joined.end(),
          [](const T2_longint_rec &x, const T2_longint_rec &y) { return x.long0 < y.long0; });
      counter.AddNewTexts(spelling, joined, entry.key);
    }
  }

  IndexTextCounter(const CorpusIndex &index, const CorpusCountSettings &settings)
      : index_(index), settings_(settings), segmenter_(SegmenterFor(settings)) {
    settings_.code_page = 0;   // the texts come as UTF-16 with their mark
    settings_.tag_suffix = 0;  // and their tag suffixes dropped
    const IndexManifest &manifest = index.manifest();
    words_are_tokens_ = manifest.word_rule == IndexWordRule::kSpaces && settings.n <= 1 &&
                        settings.allowed.empty() && !settings.icu_words && settings.tag_span == 0;
    const auto named = std::find(manifest.attributes.begin(), manifest.attributes.end(),
                                 settings.by == "form" ? "word" : settings.by);
    if (named != manifest.attributes.end())
      listed_ = static_cast<uint32_t>(named - manifest.attributes.begin());
    spellings_.resize(manifest.attributes.size());
  }

  void Count(size_t t, TWordCounter &counter, const ProblemSink &problems) {
    const IndexText &text = index_.texts()[t];
    const std::optional<size_t> stream = StreamOf(text);
    if (!stream) {
      CountCorpusText(index_.CorpusTextOf(t), settings_, segmenter_.get(), counter, problems);
      return;
    }
    const std::vector<uint32_t> values =
        index_.StreamValues(*stream, text.first_token, text.tokens);
    if (counts_.size() <= index_.LexiconSize(*stream))
      counts_.resize(index_.LexiconSize(*stream) + 1);
    for (const uint32_t value : values)
      if (value != 0 && counts_[value]++ == 0) met_.push_back(value);
    for (const uint32_t value : met_) {
      const std::u16string &spelling = Spelling(*stream, value - 1);
      for (uint32_t left = counts_[value]; left > 0 && !spelling.empty();) {
        const uint32_t amount = std::min<uint32_t>(left, INT32_MAX);
        counter.Add(spelling, static_cast<int32_t>(amount));
        left -= amount;
      }
      counts_[value] = 0;
    }
    met_.clear();
  }

 private:
  // The attribute whose stream holds what the settings list of the text, if one does: a
  // plain text's words when they are its tokens, or an annotated text's forms, or the values
  // of its attribute when no token of it is split in parts.
  std::optional<size_t> StreamOf(const IndexText &text) const {
    if (ByWords(settings_)) {
      if (text.annotated || !words_are_tokens_) return std::nullopt;
      return 0;
    }
    if (!text.annotated || settings_.n > 1 || !listed_) return std::nullopt;
    if (*listed_ == 0) return 0;
    if (text.parts != text.tokens || std::find(text.attributes.begin(), text.attributes.end(),
                                               *listed_) == text.attributes.end())
      return std::nullopt;
    return *listed_;
  }

  // The values of stream `a` in the texts, in stretches of texts counted on the settings'
  // threads.
  std::vector<TextValues> ValuesOfTexts(size_t a, const std::vector<uint32_t> &texts,
                                        size_t values) const {
    const size_t parts = std::min<size_t>(static_cast<size_t>(std::max(1, settings_.threads)),
                                          std::max<size_t>(1, texts.size()));
    std::vector<TextValues> stretches(parts);
    RunTasksOnThreads(static_cast<int32_t>(parts), parts, [&](size_t part) {
      TextValues &stretch = stretches[part];
      std::vector<uint32_t> counts(values, 0);
      const size_t begin = texts.size() * part / parts, end = texts.size() * (part + 1) / parts;
      // No text meets more values than it has tokens, or than there are: room for the most,
      // so that the values are never moved as they come (only what is written is touched).
      size_t most = 0;
      for (size_t i = begin; i < end; ++i)
        most += std::min<size_t>(index_.texts()[texts[i]].tokens, values);
      stretch.met.reserve(most);
      stretch.text_starts.reserve(end - begin);
      for (size_t i = begin; i < end; ++i) {
        const IndexText &text = index_.texts()[texts[i]];
        stretch.text_starts.push_back(stretch.met.size());
        const size_t first = stretch.met.size();
        WithTextNamed(text.name, [&] {
          for (const uint32_t value : index_.StreamValues(a, text.first_token, text.tokens))
            if (value != 0 && counts[value]++ == 0) stretch.met.push_back({value, 0});
        });
        for (size_t m = first; m < stretch.met.size(); ++m) {
          ValueCount &met = stretch.met[m];
          met.count = counts[met.value];
          counts[met.value] = 0;
        }
      }
    });
    return stretches;
  }

  const std::u16string &Spelling(size_t a, uint32_t id) {
    std::vector<std::optional<std::u16string>> &spellings = spellings_[a];
    if (spellings.size() <= id) spellings.resize(index_.LexiconSize(a));
    std::optional<std::u16string> &spelling = spellings.at(id);
    if (!spelling) spelling = Wtf8ToUtf16(index_.Entry(a, index_.IndexOfId(a, id)).value);
    return *spelling;
  }

  const CorpusIndex &index_;
  CorpusCountSettings settings_;
  std::unique_ptr<platform::WordSegmenter> segmenter_;
  bool words_are_tokens_ = false;
  std::optional<uint32_t> listed_;  // the attribute listed, when the index has it
  std::vector<std::vector<std::optional<std::u16string>>> spellings_;  // per attribute, per id
  std::vector<uint32_t> counts_;  // per id + 1, of the text being counted
  std::vector<uint32_t> met_;     // ids + 1 in the order the text meets them
};

std::vector<std::string> CountIndexTexts(const CorpusCountSettings &settings, TWordCounter &counter,
                                         const JobReports &reports) {
  const CorpusIndex &index = *settings.index;
  const std::vector<bool> taken = index.TextsOf(settings.walk);
  IndexTextCounter texts(index, settings);
  if (const std::optional<size_t> stream = texts.StreamOfAll(taken))
    return texts.CountAll(*stream, taken, counter, reports);
  std::vector<std::string> names;
  for (size_t t = 0; t < taken.size(); ++t) {
    if (!taken[t]) continue;
    const std::string &name = index.texts()[t].name;
    names.push_back(name);
    WithTextNamed(name, [&] {
      counter.StartText(counter.Texts());
      texts.Count(t, counter, reports.problems);
    });
    reports.Progress(counter.Texts(), counter.Tokens());
  }
  return names;
}

std::vector<std::string> CountCorpusOnThreads(const std::vector<std::string> &operands,
                                              const CorpusCountSettings &settings,
                                              TWordCounter &counter, const JobReports &reports) {
  std::atomic<bool> stop{false};
  std::vector<Part> parts(static_cast<size_t>(settings.threads));
  std::vector<TWordCounter> counts;
  for (Part &part : parts) {
    part.segmenter = SegmenterFor(settings);
    counts.emplace_back(counter.MergesCase(), counter.KeepsTexts());
    counts.back().cancel = &stop;
  }
  std::atomic<int64_t> texts{counter.Texts()}, tokens{counter.Tokens()};
  int64_t problems = 0;
  ForEachTextOnThreads(
      operands, WarningWalk(settings), settings.threads, stop,
      [&](int32_t worker, int64_t item, CorpusText &text) {
        Part &part = parts[static_cast<size_t>(worker)];
        TWordCounter &count = counts[static_cast<size_t>(worker)];
        const int64_t before = count.Tokens();
        WithTextNamed(text.name, [&] {
          count.StartText(count.Texts());
          CountCorpusText(
              text, settings, part.segmenter.get(), count,
              [&part, item](const TextProblem &note) { part.notes.emplace_back(item, note); });
          part.items.push_back(item);
          part.names.push_back(text.name);
        });
        tokens += count.Tokens() - before;
        ++texts;
      },
      [&] {
        platform::CallYieldHook();
        reports.Progress(texts, tokens);
      },
      CountingSink(reports.problems, problems));
  ReportNotes(parts, reports.problems);
  std::vector<std::string> names;
  AddParts(parts, counts, counter, names, settings.threads);
  CheckSomeTextRead(static_cast<int64_t>(names.size()), problems);
  return names;
}

}  // namespace

void CountAnnotatedUnits(const AnnotatedText &text, const std::string &by, int32_t n,
                         TWordCounter &counter) {
  const int32_t a = text.AttributeNamed(by);
  if (n > 1 || by == "form" || a < 0) return CountListedUnits(UnitsOf(text, by), n, counter);
  // A value is counted once with the number of its parts; values are numbered in the order
  // first met, so the counter meets them in the order a count part by part would.
  const TokenAttribute &attribute = text.attributes[static_cast<size_t>(a)];
  std::vector<int32_t> counts(attribute.values.size(), 0);
  for (const uint32_t v : attribute.of_part) ++counts[v];
  for (size_t v = 0; v < counts.size(); ++v)
    if (counts[v] > 0 && !attribute.values[v].empty())
      counter.Add(platform::Utf8ToUtf16(attribute.values[v]), counts[v]);
}

void CheckCountSettings(const CorpusCountSettings &settings) {
  CheckSetting("n", settings.n, 1, 8);
  CheckSetting("tag_span", settings.tag_span, 0, INT32_MAX);
  CheckCodePage("code_page", settings.code_page);
  CheckSetting("threads", settings.threads, 1, kMostWorkers);
}

std::u16string PreparedText(const CorpusText &text, const CorpusCountSettings &settings,
                            const ProblemSink &problems) {
  // An annotated text's running text is its words: markup and tags are its reader's.
  if (text.annotated) return text.annotated->text;
  TDecodedText decoded = DecodedTextBytes(text.bytes.span(), settings.code_page);
  if (decoded.odd_byte_dropped && problems) problems({text.name, OddByteDroppedNote()});
  return Prepared(std::move(decoded.text), settings);
}

void ForEachPreparedCorpusText(
    const std::vector<std::string> &operands, const CorpusCountSettings &settings,
    const std::function<void(const CorpusText &text, std::u16string_view prepared)> &visit,
    const ProblemSink &problems) {
  if (settings.index) {
    CorpusCountSettings stored = settings;
    stored.code_page = 0;
    stored.tag_suffix = 0;
    const std::vector<bool> taken = settings.index->TextsOf(settings.walk);
    for (size_t t = 0; t < taken.size(); ++t) {
      if (!taken[t]) continue;
      const CorpusText text = settings.index->CorpusTextOf(t);
      WithTextNamed(text.name, [&] { visit(text, PreparedText(text, stored, problems)); });
    }
    return;
  }
  int64_t texts = 0, problems_met = 0;
  ForEachText(
      operands, WarningWalk(settings),
      [&](CorpusText &text) {
        ++texts;
        WithTextNamed(text.name, [&] { visit(text, PreparedText(text, settings, problems)); });
      },
      CountingSink(problems, problems_met));
  CheckSomeTextRead(texts, problems_met);
}

void ForEachPreparedText(
    const std::vector<std::string> &operands, const CorpusCountSettings &settings,
    const std::function<void(const std::string &name, std::u16string_view text)> &visit,
    const ProblemSink &problems) {
  ForEachPreparedCorpusText(
      operands, settings,
      [&](const CorpusText &text, std::u16string_view prepared) { visit(text.name, prepared); },
      problems);
}

std::vector<std::u16string> TokenUnits(const CorpusText &text, const std::string &by,
                                       const ProblemSink &problems) {
  std::vector<std::u16string> units;
  if (!Lists(text, by, problems)) return units;
  const AnnotatedText *annotated = text.annotated.get();
  const int32_t a = by != "form" ? annotated->AttributeNamed(by) : -1;
  for (size_t t = 0; t < annotated->tokens.size(); ++t) {
    const TextToken &token = annotated->tokens[t];
    if (by == "form") {
      units.emplace_back(std::u16string_view(annotated->text).substr(token.start, token.length));
      continue;
    }
    const std::string value = annotated->JoinedValue(static_cast<size_t>(a), t);
    units.push_back(value.find_first_not_of('+') == std::string::npos
                        ? std::u16string()
                        : platform::Utf8ToUtf16(value));
  }
  return units;
}

TextWordCount::TextWordCount(CorpusCountSettings settings) : settings_(std::move(settings)) {
  settings_.by.clear();
  settings_.n = 1;
  segmenter_ = SegmenterFor(settings_);
}

TextWordCount::~TextWordCount() = default;

int64_t TextWordCount::WordsOf(const CorpusText &text) {
  TWordCounter counter(true, false);
  counter.StartText(0);
  CountCorpusText(text, settings_, segmenter_.get(), counter, nullptr);
  return counter.Tokens();
}

std::vector<std::string> CountCorpus(const std::vector<std::string> &operands,
                                     const CorpusCountSettings &settings, TWordCounter &counter,
                                     const JobReports &reports) {
  CheckCountSettings(settings);
  if (settings.index) return CountIndexTexts(settings, counter, reports);
  if (settings.threads > 1) return CountCorpusOnThreads(operands, settings, counter, reports);
  std::vector<std::string> names;
  const std::unique_ptr<platform::WordSegmenter> segmenter = SegmenterFor(settings);
  int64_t problems = 0;
  const ProblemSink sink = CountingSink(reports.problems, problems);
  ForEachText(
      operands, WarningWalk(settings),
      [&](CorpusText &text) {
        names.push_back(text.name);
        WithTextNamed(text.name, [&] {
          counter.StartText(counter.Texts());
          CountCorpusText(text, settings, segmenter.get(), counter, reports.problems);
        });
        reports.Progress(counter.Texts(), counter.Tokens());
      },
      sink);
  CheckSomeTextRead(static_cast<int64_t>(names.size()), problems);
  return names;
}

}  // namespace qv7
