#include "runtime1/jobs/concord_job.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/code_pages.h"
#include "platform/regex_search.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/index/cql_matcher.h"
#include "runtime1/jobs/hit_attributes.h"
#include "runtime1/lists/string_list.h"
#include "runtime1/search/icu_word_search.h"
#include "runtime1/search/search_word_items.h"
#include "runtime1/text/myUnicodeNew.h"
#include "runtime1/text/section_marking.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_files.h"
#include "runtime1/text/text_section_boundaries.h"

namespace qv7 {

namespace {

constexpr std::pair<ConcordSort, const char *> kSortNames[] = {{ConcordSort::kPosition, "pos"},
                                                               {ConcordSort::kFile, "file"},
                                                               {ConcordSort::kLeft1, "left1"},
                                                               {ConcordSort::kRight1, "right1"}};

// The search words of the typed text: alternatives split at "/", each parsed; with --case every
// alternative is made case-sensitive.
std::unique_ptr<TSearchWordItems> SearchWordsOf(const std::u16string &typed,
                                                const ConcordSettings &settings) {
  auto items = std::make_unique<TSearchWordItems>(TIgnore_tag_type{}, settings.lcid, true);
  items->AddedSearchWordsWanting(typed, settings.limit);
  if (items->Count() == 0) throw SettingsError("the search words hold nothing to search for");
  if (settings.case_sensitive) {
    for (int32_t i = 0; i < items->Count(); ++i) {
      TMySearchFlags flags = items->GetAFlag(i);
      flags.Include(myCaseIsSensitive);
      items->SetAFlag(i, flags);
    }
  }
  return items;
}

// The bytes of a text with its tokens' tag suffixes dropped (DropTagSuffixes), as UTF-16 with
// its mark: the text decoded in the settings' code page first.
platform::WholeFile WithoutTagSuffixes(const platform::WholeFile &bytes,
                                       const ConcordSettings &settings) {
  std::u16string text = DecodedTextBytes(bytes.span(), settings.code_page).text;
  DropTagSuffixes(text, settings.tag_suffix);
  std::vector<uint8_t> utf16;
  EncodedText(text, TDecodedText{{}, TTextEncoding::kUtf16LE, true, 0}, utf16);
  return platform::WholeFile(std::move(utf16));
}

// The word numbers (count of word starts at the hit) of every hit of the context word.
std::vector<int32_t> ContextWordNumbers(const SearchedText &text,
                                        const TSearch_word_format_rec &context,
                                        const ConcordSettings &settings) {
  TAdditionalSearchAndDoEngine engine(!text.eight_bit(), true, text.lcid());
  if (text.eight_bit()) engine.Codepage = static_cast<int32_t>(text.code_page());
  std::vector<int32_t> numbers;
  const auto found = [&numbers](TSearchAndDoEngine &, TSearchFound_Rec &hit) {
    numbers.push_back(hit.count_stats.number[kCountWord]);
    return true;
  };
  const bool prepared =
      text.eight_bit()
          ? engine.PrepareFirst(text.bytes(), static_cast<int64_t>(text.size()), 0, found, {})
          : engine.PrepareFirst(text.utf16(), static_cast<int64_t>(2 * text.size()), 0, found, {});
  if (!prepared) return numbers;
  engine.SetTimeLimit(settings.regex_timeout_ms);
  engine.SetSkipPunctuation(settings.skip_punctuation);
  if (!settings.allowed.empty()) engine.HandleAllowables(settings.allowed, false, false);
  engine.SearchAndDo(context);
  return numbers;
}

bool NearAContextWord(int32_t word_number, const std::vector<int32_t> &context_numbers,
                      const ConcordSettings &settings) {
  const auto low = std::lower_bound(context_numbers.begin(), context_numbers.end(),
                                    word_number - settings.horizon_left);
  for (auto it = low; it != context_numbers.end() && *it <= word_number + settings.horizon_right;
       ++it)
    if (*it != word_number) return true;
  return false;
}

// The compiled regular expressions; raises RegexRefused naming a pattern that is refused.
std::vector<std::unique_ptr<platform::RegexSearch>> RegexesOf(const ConcordSettings &settings) {
  std::vector<std::unique_ptr<platform::RegexSearch>> regexes;
  for (const std::u16string &pattern : settings.regexes) {
    std::string error;
    regexes.push_back(platform::RegexSearch::Compile(pattern, settings.case_sensitive, &error));
    if (!regexes.back()) throw RegexRefused(platform::Utf16ToUtf8(pattern), error);
  }
  return regexes;
}

// The query of the settings; raises SettingsError when it does not parse.
CqlQuery CqlQueryOf(const ConcordSettings &settings) {
  try {
    return ParseCql(settings.cql);
  } catch (const platform::Error &error) {
    throw SettingsError("CQL query: " + std::string(error.what()));
  }
}

// The levels of the sort by words: the settings' own, or the one level of left1 or right1.

// The lines' own sort words are not needed: the sort reads its words from the contexts.
SortWord SortWordOf(ConcordSort) {
  return SortWord::kNone;
}

class Concordancer {
 public:
  Concordancer(const ConcordSettings &settings, const ConcordLineSink &sink,
               const JobReports &reports, const ConcordTextReports &texts)
      : settings_(settings),
        items_(settings_.regexes.empty() && settings_.cql.empty()
                   ? SearchWordsOf(settings_.search_words, settings_)
                   : nullptr),
        regexes_(RegexesOf(settings_)),
        regexes_take_ascii_(!regexes_.empty() && std::all_of(regexes_.begin(), regexes_.end(),
                                                             [](const auto &regex) {
                                                               return regex->HasLiteralPrefilter();
                                                             })),
        line_settings_{settings_.width, SortWordOf(settings_.sort), settings_.lcid},
        attributes_(settings_.attribute_filters, settings_.lcid),
        sink_(sink),
        text_reports_(texts),
        reports_(reports) {
    if (!settings_.context_word.empty()) {
      context_ = std::make_unique<TContextWordItems>(TIgnore_tag_type{}, settings_.lcid, false);
      context_->AddedSearchWords(settings_.context_word);
      if (context_->Count() == 0)
        throw SettingsError("the context word holds nothing to search for");
    }
    if (!settings_.cql.empty())
      cql_ = std::make_unique<CqlMatcher>(
          CqlQueryOf(settings_), CqlMatchSettings{.time_limit_ms = settings_.regex_timeout_ms});
    if (settings_.icu_words) {
      segments_ = std::make_unique<TextSegments>();
      const IcuSearchSettings icu{settings_.lcid, settings_.skip_punctuation, settings_.allowed};
      if (items_) icu_items_ = std::make_unique<IcuWordSearch>(*items_, icu);
      if (context_) icu_context_ = std::make_unique<IcuWordSearch>(*context_, icu);
    }
  }

  // A concordancer on a worker thread never calls the host's yield hook.
  void SetOnWorker() { yields_ = false; }

  void Add(CorpusText &corpus_text) {
    // Between texts the host may cancel the run (the engine's search itself does not yield).
    if (yields_) platform::CallYieldHook();
    // Every encoding takes at most three bytes per unit: more bytes than that are too long
    // before they are decoded.
    if (corpus_text.bytes.span().size() / 3 > settings_.longest_text)
      return TooLong(corpus_text.name);
    if (cql_ && !corpus_text.annotated)
      return reports_.Problem(corpus_text.name,
                              "not an annotated text: a CQL query searches annotated texts only");
    const SearchedTextSettings how{
        corpus_text.searched_lcid != 0 ? corpus_text.searched_lcid : settings_.lcid,
        settings_.lcid_given || corpus_text.searched_lcid != 0,
        settings_.code_page,
        settings_.bytes,
        settings_.icu_words || !settings_.regexes.empty() || cql_ != nullptr,
        regexes_take_ascii_ && !settings_.icu_words};
    if (text_reports_.text_read) text_reports_.text_read(corpus_text);
    if (settings_.tag_suffix != 0 && !corpus_text.annotated)
      corpus_text.bytes = WithoutTagSuffixes(corpus_text.bytes, settings_);
    auto text = std::make_unique<const SearchedText>(corpus_text.bytes, how);
    if (text->odd_byte_dropped()) reports_.Problem(corpus_text.name, OddByteDroppedNote());
    if (text->size() > settings_.longest_text) return TooLong(corpus_text.name);
    names_.push_back(corpus_text.name);
    const int64_t hits_before = totals_.hits;
    std::vector<ConcordLine> lines = Search(corpus_text.name, *text, corpus_text.annotated.get());
    const size_t number = static_cast<size_t>(totals_.texts);
    ++totals_.texts;
    for (ConcordLine &line : lines) {
      line.text_number = number;
      const int64_t ordinal = totals_.hits++;
      if (settings_.totals_only) continue;
      if (!holds_) {
        if (InPage(ordinal)) HandOn(line, *text);
      } else {
        Hold(std::move(line), *text, ordinal);
      }
    }
    if (totals_.hits > hits_before) ++totals_.texts_with_hits;
    if (holds_) {
      // The held keys are sort keys until they are handed on: their text is kept to cut their
      // contexts from then, once, rather than a copy of the contexts per hit.
      texts_.resize(names_.size());
      held_per_text_.resize(names_.size());
      if (held_per_text_[number] > 0) texts_[number] = std::move(text);
    }
    if (text_reports_.text_searched)
      text_reports_.text_searched(corpus_text.name, totals_.hits - hits_before);
    reports_.Progress(totals_.texts, totals_.hits);
  }

  // A text that holds no hit, known without searching it: counted as if searched.
  void AddCounted(const std::string &name, const ConcordTotals &counts) {
    if (counts.hits > 0 && !PageDone())
      throw std::logic_error("hits counted without a search before the page has ended");
    if (yields_) platform::CallYieldHook();
    names_.push_back(name);
    ++totals_.texts;
    totals_.hits += counts.hits;
    if (counts.hits > 0) ++totals_.texts_with_hits;
    totals_.words += counts.words;
    totals_.sentences += counts.sentences;
    totals_.paragraphs += counts.paragraphs;
    if (holds_) {
      texts_.resize(names_.size());
      held_per_text_.resize(names_.size());
    }
    reports_.Progress(totals_.texts, totals_.hits);
  }

  const ConcordTotals &totals() const { return totals_; }
  bool PageDone() const { return !holds_ && totals_.hits >= page_end_; }

  // A text too long to search is a problem, and the job goes on.
  void TooLong(const std::string &name) {
    reports_.Problem(name, "too long to search: more than " +
                               std::to_string(settings_.longest_text) + " characters");
  }

  // Hands on the rows of the page of the keys held, sorted, their contexts cut as each goes;
  // returns the totals.
  ConcordTotals Finish() {
    reports_.Finished(totals_.texts, totals_.hits);
    // The keys' order is sorted, not the keys (which are large to move). Merging is quick on
    // keys that come nearly in order (texts by name, say); the order is total, so any sort
    // gives the same.
    const std::vector<size_t> order = SortedOrder();
    // The sample's rows are numbered from its first sorted key; the bounded heap holds rows 0
    // to page_end_ - 1 of the whole.
    for (size_t row = 0; row < order.size(); ++row)
      if (InPage(static_cast<int64_t>(row))) HandOn(held_[order[row]]);
    held_.clear();
    texts_.clear();
    return totals_;
  }

 private:
  // The lines of a text's hits, in text order, as sort keys (their contexts not cut yet). When
  // they would be handed on just as they come (one search word, text order, no context word),
  // they are handed on at once instead and only counted, so that a text with many hits is
  // never held as lines.
  std::vector<ConcordLine> Search(const std::string &name, const SearchedText &text,
                                  const AnnotatedText *annotated) {
    std::vector<ConcordLine> lines;
    const bool print_at_once = !holds_ && !context_ && Searches() == 1;
    if (segments_) segments_->SetText(text.utf16());
    TSearchAndDoEngine engine(!text.eight_bit(), true, text.lcid());
    if (text.eight_bit()) engine.Codepage = static_cast<int32_t>(text.code_page());
    engine.SetTimeLimit(settings_.regex_timeout_ms);
    const auto found = [&](TSearchAndDoEngine &, TSearchFound_Rec &hit) {
      if (icu_items_ && !icu_items_->Keep(hit, *segments_)) return false;
      if (attributes_.filters() && !attributes_.Keeps(hit, annotated)) return false;
      if (!print_at_once) {
        lines.emplace_back();
        FillConcordSortKey(hit, text, line_settings_, lines.back());
        if (settings_.line_attributes) HitAttributes::Fill(hit, annotated, lines.back());
        return true;
      }
      // Only counted, unless it is a row of the page.
      if (!InPage(totals_.hits++)) return true;
      // One line serves every hit: what memory of its texts the sink leaves is reused.
      FillConcordLine(hit, text, line_settings_, line_);
      if (settings_.line_attributes) HitAttributes::Fill(hit, annotated, line_);
      line_.text_number = static_cast<size_t>(totals_.texts);
      Print(std::move(line_));
      return true;
    };
    std::optional<TSearchStatsRec> counts;
    const auto counted = [&counts](TSearchAndDoEngine &, TSearchStatsRec &stats) {
      if (!counts) counts = stats;
    };
    TCharTypeArray types = text.eight_bit() ? BuildCharTypeArray(text.bytes(), text.lcid())
                                            : BuildCharTypeArray(text.utf16(), text.lcid());
    // An annotated text's sentences and paragraphs are those its file holds.
    const TTagsFoundArray markers = annotated != nullptr && !annotated->structures.empty()
                                        ? MarkStructureEnds(*annotated, types)
                                    : text.eight_bit()
                                        ? MarkSentencesAndParagraphs(text.bytes(), types)
                                        : MarkSentencesAndParagraphs(text.utf16(), types);
    const std::u16string file = platform::Utf8ToUtf16(name);
    const int64_t size = static_cast<int64_t>(text.eight_bit() ? text.size() : 2 * text.size());
    const bool prepared =
        text.eight_bit()
            ? engine.PrepareForConcordancing(file, text.bytes(), types, size, 0,
                                             settings_.skip_punctuation, found, counted)
            : engine.PrepareForConcordancing(file, text.utf16(), types, size, 0,
                                             settings_.skip_punctuation, found, counted);
    if (!prepared)
      throw platform::Error(name + ": a text of 2^31 characters or more cannot be searched");
    engine.SetArrayOfTagsFound(markers);
    if (!settings_.allowed.empty()) engine.HandleAllowables(settings_.allowed, false, false);
    for (int32_t i = 0; i < Searches(); ++i) {
      engine.ClearChunkTextStats();
      if (icu_items_ && icu_items_->IsPhrase(i)) {
        // ICU's words of a phrase may be written side by side, which the engine cannot match.
        const std::vector<TFoundSpan> spans = icu_items_->PhraseSpans(i, *segments_);
        engine.ReportFoundSpans(spans, i, settings_.limit);
      } else if (items_) {
        engine.SearchAndDo(*items_->GetPtr(i), i);
      } else if (cql_) {
        const std::vector<TFoundSpan> spans = CqlSpans(name, *annotated);
        engine.ReportFoundSpans(spans, i, settings_.limit);
      } else {
        const std::vector<TFoundSpan> spans = RegexSpans(name, text, i);
        engine.ReportFoundSpans(spans, i, settings_.limit);
      }
    }
    if (counts) {
      const std::span<const uint16_t> text_types(types.data(), std::min(types.size(), text.size()));
      totals_.words += WordsOfText(*counts, text_types);
      totals_.sentences += counts->number[kCountSentence];
      totals_.paragraphs += counts->number[kCountParagraph];
    }
    if (context_) KeepNearContext(text, lines);
    // The hits of one search word come in text order; several words need sorting.
    const auto by_position = [](const ConcordLine &a, const ConcordLine &b) {
      return a.hit.hit_pos_in_characters < b.hit.hit_pos_in_characters;
    };
    if (!std::is_sorted(lines.begin(), lines.end(), by_position))
      std::stable_sort(lines.begin(), lines.end(), by_position);
    return lines;
  }

  int32_t Searches() const {
    return items_ ? items_->Count() : cql_ ? 1 : static_cast<int32_t>(regexes_.size());
  }

  // The stretches of the running text from each hit's first token's start to its last token's
  // end; none, and a problem with the text, when the search fails.
  std::vector<TFoundSpan> CqlSpans(const std::string &name, const AnnotatedText &text) {
    std::vector<TFoundSpan> spans;
    try {
      for (const CqlHit &hit : cql_->Hits(text)) {
        const TextToken &first = text.tokens[hit.first];
        const TextToken &last = text.tokens[hit.first + hit.tokens - 1];
        spans.push_back({first.start, last.start + last.length - first.start});
      }
    } catch (const platform::Error &error) {
      reports_.Problem(name, "CQL query: " + std::string(error.what()));
      spans.clear();
    }
    return spans;
  }

  // The matches of regular expression i in the text; raises RegexFailed when the search fails.
  std::vector<TFoundSpan> RegexSpans(const std::string &name, const SearchedText &text, int32_t i) {
    std::string error;
    platform::RegexSearch &regex = *regexes_[static_cast<size_t>(i)];
    const bool found =
        text.eight_bit()
            ? regex.FindAllAscii(text.bytes(), settings_.regex_timeout_ms, matches_, &error)
            : regex.FindAll(text.utf16(), settings_.regex_timeout_ms, matches_, &error);
    if (!found)
      throw RegexFailed(name, platform::Utf16ToUtf8(settings_.regexes[static_cast<size_t>(i)]),
                        error);
    std::vector<TFoundSpan> spans;
    spans.reserve(matches_.size());
    for (const platform::RegexMatch &match : matches_) spans.push_back({match.start, match.length});
    return spans;
  }

  // Leaves out the lines without a context word near them. The distance is counted in the
  // engine's words, or with ICU's words in those, where the context words are found too.
  void KeepNearContext(const SearchedText &text, std::vector<ConcordLine> &lines) const {
    std::vector<int32_t> numbers;
    for (int32_t i = 0; i < context_->Count(); ++i) {
      if (icu_context_) {
        for (const TFoundSpan &span : icu_context_->Hits(i, *segments_))
          numbers.push_back(segments_->WordsBefore(span.start));
        continue;
      }
      const std::vector<int32_t> found = ContextWordNumbers(text, *context_->GetPtr(i), settings_);
      numbers.insert(numbers.end(), found.begin(), found.end());
    }
    std::sort(numbers.begin(), numbers.end());
    std::erase_if(lines, [&](const ConcordLine &line) {
      const int32_t number =
          icu_context_ ? segments_->WordsBefore(static_cast<size_t>(line.hit.hit_pos_in_characters))
                       : line.hit.count_stats.number[kCountWord];
      return !NearAContextWord(number, numbers, settings_);
    });
  }

  // Whether the row numbered `row` (of the whole concordance, or of the sorted keys held) is
  // one of the page's.
  bool InPage(int64_t row) const { return row >= settings_.from && row < page_end_; }

  // A key held: what a line needs besides its contexts (its hit, text and attributes), the
  // collation keys of its sort levels and its place in corpus order.
  struct Held {
    TSearchFound_Rec hit;
    size_t text_number = 0;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::string> collation;
    int64_t ordinal = 0;
  };

  // The sort's order of held keys: the levels (or the texts' names), then corpus order; a
  // total order, so that any sort of the keys gives the one order.
  bool Precedes(const Held &a, const Held &b) const {
    for (size_t l = 0; l < levels_.size(); ++l) {
      const int c = a.collation[l].compare(b.collation[l]);
      if (c != 0) return levels_[l].descending ? c > 0 : c < 0;
    }
    if (settings_.sort == ConcordSort::kFile) {
      const std::string &x = names_[a.text_number], &y = names_[b.text_number];
      if (x != y) return x < y;
    }
    return a.ordinal < b.ordinal;
  }
  // Each string's rank among the distinct strings: equal strings have equal ranks, and ranks
  // order as the strings do.
  template <class StringOf>
  static std::vector<uint32_t> RanksOf(size_t count, StringOf &&string_of) {
    std::unordered_map<std::string_view, uint32_t> distinct;
    for (size_t i = 0; i < count; ++i) distinct.emplace(string_of(i), 0);
    std::vector<std::string_view> strings;
    strings.reserve(distinct.size());
    for (const auto &entry : distinct) strings.push_back(entry.first);
    std::sort(strings.begin(), strings.end());
    for (size_t k = 0; k < strings.size(); ++k) distinct[strings[k]] = static_cast<uint32_t>(k);
    std::vector<uint32_t> ranks(count);
    for (size_t i = 0; i < count; ++i) ranks[i] = distinct.at(string_of(i));
    return ranks;
  }

  // The held keys' order (Precedes), sorted as numbers: each level's collation keys, and the
  // texts' names for a sort by file, become ranks among their distinct values (words, mostly),
  // so that each distinct string is compared only while those are sorted.
  std::vector<size_t> SortedOrder() const {
    struct Key {
      std::array<uint32_t, kMostConcordSortLevels + 1> ranks{};
      int64_t ordinal;
      size_t held;
      bool operator<(const Key &o) const {
        return ranks != o.ranks ? ranks < o.ranks : ordinal < o.ordinal;
      }
    };
    std::vector<Key> keys(held_.size());
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = {{}, held_[i].ordinal, i};
    for (size_t l = 0; l < levels_.size(); ++l) {
      const std::vector<uint32_t> ranks = RanksOf(
          held_.size(), [&](size_t i) -> std::string_view { return held_[i].collation[l]; });
      for (size_t i = 0; i < keys.size(); ++i)
        keys[i].ranks[l] = levels_[l].descending ? UINT32_MAX - ranks[i] : ranks[i];
    }
    if (settings_.sort == ConcordSort::kFile) {
      const std::vector<uint32_t> ranks = RanksOf(
          held_.size(), [&](size_t i) -> std::string_view { return names_[held_[i].text_number]; });
      for (size_t i = 0; i < keys.size(); ++i) keys[i].ranks[levels_.size()] = ranks[i];
    }
    if (!std::is_sorted(keys.begin(), keys.end())) std::sort(keys.begin(), keys.end());
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) order[i] = keys[i].held;
    return order;
  }

  struct HeldOrder {
    const Concordancer *job;
    bool operator()(const Held &a, const Held &b) const { return job->Precedes(a, b); }
  };
  HeldOrder Before() const { return {this}; }

  // The key of a line of `text`, its sort's collation keys made while its text is at hand.
  Held HeldOf(ConcordLine &&line, const SearchedText &text, int64_t ordinal) {
    Held held{line.hit, line.text_number, std::move(line.attributes), {}, ordinal};
    for (const ConcordSortLevel &level : levels_)
      held.collation.push_back(string_list_detail::CollationKey(
          level.hit ? ConcordHitText(held.hit, text)
                    : ConcordContextWord(held.hit, text, settings_.width, level.left,
                                         static_cast<size_t>(level.distance))));
    ++held_per_text_[held.text_number];
    return held;
  }

  // Lets go of a held key; its text goes with the last key held of it (the text being searched
  // is kept or not when its keys are all in).
  void Release(const Held &held) {
    const size_t number = held.text_number;
    if (--held_per_text_[number] == 0 && number < texts_.size()) texts_[number].reset();
  }

  // Holds the key of the line with the place `ordinal` in corpus order: in the sample's slot,
  // or among the best page_end_ keys (a heap whose top is the worst), or among all.
  void Hold(ConcordLine &&line, const SearchedText &text, int64_t ordinal) {
    held_per_text_.resize(names_.size());
    if (sample_) {
      const int64_t slot = sample_->SlotOfNext();
      if (slot < 0) return;
      if (static_cast<size_t>(slot) == held_.size()) {
        held_.push_back(HeldOf(std::move(line), text, ordinal));
      } else {
        Held held = HeldOf(std::move(line), text, ordinal);
        Release(held_[static_cast<size_t>(slot)]);
        held_[static_cast<size_t>(slot)] = std::move(held);
      }
      return;
    }
    if (bounded_ && page_end_ <= settings_.from) return;  // an empty page
    if (bounded_ && static_cast<int64_t>(held_.size()) == page_end_) {
      // Full: a key no better than the worst held can never be on the page.
      Held held = HeldOf(std::move(line), text, ordinal);
      if (!Before()(held, held_.front())) return Release(held);
      std::pop_heap(held_.begin(), held_.end(), Before());
      Release(held_.back());
      held_.back() = std::move(held);
      std::push_heap(held_.begin(), held_.end(), Before());
      return;
    }
    held_.push_back(HeldOf(std::move(line), text, ordinal));
    if (bounded_) std::push_heap(held_.begin(), held_.end(), Before());
  }

  // Hands on the line of a held key, its contexts cut from its text, as the next does.
  void HandOn(Held &held) {
    line_.text_number = held.text_number;
    line_.hit = held.hit;
    line_.left_word.clear();
    line_.right_word.clear();
    line_.attributes = std::move(held.attributes);
    FillConcordContexts(*texts_[held.text_number], line_settings_, line_);
    Print(std::move(line_));
  }

  // Hands on the line of a sort key, its contexts cut from its text. It goes out through the
  // one line object that is refilled for the next, so that what the sink leaves of a line's
  // texts is never held for every line.
  void HandOn(ConcordLine &key, const SearchedText &text) {
    line_.text_number = key.text_number;
    line_.hit = key.hit;
    line_.left_word = std::move(key.left_word);
    line_.right_word = std::move(key.right_word);
    line_.attributes = std::move(key.attributes);
    FillConcordContexts(text, line_settings_, line_);
    Print(std::move(line_));
  }

  // Hands a line on, taking its texts.
  void Print(ConcordLine &&line) {
    const std::string &name = names_[line.text_number];
    sink_(std::move(line), name);
  }

  const ConcordSettings &settings_;
  bool yields_ = true;
  std::unique_ptr<TSearchWordItems> items_;  // null with regular expressions
  std::vector<std::unique_ptr<platform::RegexSearch>> regexes_;
  std::unique_ptr<CqlMatcher> cql_;  // with a CQL query
  // Whether ASCII texts are searched by the regular expressions as bytes: when every one of
  // them scans for its leading literal, so that ICU's matcher runs only where it stands. ICU's
  // own search from every place runs about twice as fast over UTF-16 as over the bytes.
  bool regexes_take_ascii_ = false;
  std::vector<platform::RegexMatch> matches_;  // of the last regular expression searched
  std::unique_ptr<TContextWordItems> context_;
  // With --words icu: the segments of the text searched, and the search and context words as
  // they are found among them.
  std::unique_ptr<TextSegments> segments_;
  std::unique_ptr<IcuWordSearch> icu_items_, icu_context_;
  const ConcordLineSettings line_settings_;
  const HitAttributes attributes_;  // the filters of the hits' tokens
  const ConcordLineSink &sink_;
  const ConcordTextReports &text_reports_;
  const JobReports &reports_;
  ConcordTotals totals_;
  // The end of the page, from + count (at most INT64_MAX); from with only the totals.
  const int64_t page_end_ =
      settings_.totals_only
          ? settings_.from
          : settings_.from + std::min(settings_.count, INT64_MAX - settings_.from);
  // Whether keys are held and sorted before any line goes out: with a sort other than by
  // position, or a sample.
  const bool holds_ =
      !settings_.totals_only && (settings_.sort != ConcordSort::kPosition || settings_.sample > 0);
  // Whether only the best page_end_ keys are held, as a heap: for a sorted page that ends.
  const bool bounded_ = holds_ && settings_.sample == 0 && page_end_ < INT64_MAX;
  const std::vector<ConcordSortLevel> levels_ = ConcordSortLevels(settings_);
  std::optional<ConcordSample> sample_ =
      settings_.sample > 0 && !settings_.totals_only
          ? std::optional<ConcordSample>(std::in_place, settings_.sample, settings_.seed)
          : std::nullopt;
  // The keys held; by text number, how many of them each text has, and the texts that have
  // some (null for the others), from which their contexts are cut when handed on.
  std::vector<Held> held_;
  std::vector<int64_t> held_per_text_;
  std::vector<std::unique_ptr<const SearchedText>> texts_;
  ConcordLine line_;                // the line of the hit being handed on at once
  std::vector<std::string> names_;  // the name of each text, by its number
};

}  // namespace

std::vector<ConcordSortLevel> ConcordSortLevels(const ConcordSettings &settings) {
  if (settings.sort == ConcordSort::kLeft1) return {{true, 1, false}};
  if (settings.sort == ConcordSort::kRight1) return {{false, 1, false}};
  if (settings.sort == ConcordSort::kWords) return settings.sort_levels;
  return {};
}

std::vector<std::string> ConcordLineSortKeys(const ConcordSettings &settings,
                                             std::u16string_view left, std::u16string_view hit,
                                             std::u16string_view right) {
  std::vector<std::string> keys;
  for (const ConcordSortLevel &level : ConcordSortLevels(settings)) {
    std::u16string_view word;
    if (level.hit) {
      word = hit;
    } else {
      std::vector<std::u16string_view> words;
      const std::u16string_view context = level.left ? left : right;
      ForEachWord(context, [&](size_t start, size_t length) {
        words.push_back(context.substr(start, length));
      });
      const auto distance = static_cast<size_t>(level.distance);
      if (words.size() >= distance)
        word = level.left ? words[words.size() - distance] : words[distance - 1];
    }
    keys.push_back(string_list_detail::CollationKey(word));
  }
  return keys;
}

int64_t ConcordSample::SlotOfNext() {
  const int64_t k = seen_++;
  if (k < sample_) return k;
  const uint64_t j = UniformBelow(static_cast<uint64_t>(k) + 1);
  return j < static_cast<uint64_t>(sample_) ? static_cast<int64_t>(j) : -1;
}

uint64_t ConcordSample::UniformBelow(uint64_t m) {
  // 2^64 mod m, computed in 64 bits: (2^64 - m) mod m.
  const uint64_t excess = (uint64_t{0} - m) % m;
  uint64_t r = generator_();
  // Outputs at or past 2^64 - excess would favour the low remainders.
  while (excess != 0 && r >= uint64_t{0} - excess) r = generator_();
  return r % m;
}

bool SetConcordSort(std::string_view text, ConcordSettings &settings) {
  if (text == "pos" || text == "file") {
    settings.sort = text == "pos" ? ConcordSort::kPosition : ConcordSort::kFile;
    settings.sort_levels.clear();
    return true;
  }
  std::vector<ConcordSortLevel> levels;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t comma = std::min(text.find(',', at), text.size());
    std::string_view level = text.substr(at, comma - at);
    ConcordSortLevel parsed;
    if (level.starts_with('-')) {
      parsed.descending = true;
      level.remove_prefix(1);
    }
    if (level == "hit") {
      parsed.hit = true;
      parsed.distance = 0;
      levels.push_back(parsed);
      at = comma + 1;
      continue;
    }
    if (level.starts_with("left")) {
      parsed.left = true;
      level.remove_prefix(4);
    } else if (level.starts_with("right")) {
      level.remove_prefix(5);
    } else {
      return false;
    }
    if (level.size() != 1 || level[0] < '1' || level[0] > '9') return false;
    parsed.distance = level[0] - '0';
    levels.push_back(parsed);
    at = comma + 1;
  }
  if (levels.empty() || levels.size() > kMostConcordSortLevels) return false;
  settings.sort = ConcordSort::kWords;
  settings.sort_levels = std::move(levels);
  return true;
}

std::optional<ConcordSort> ConcordSortNamed(std::string_view name) {
  for (const auto &[sort, sort_name] : kSortNames)
    if (name == sort_name) return sort;
  return std::nullopt;
}

const char *ConcordSortName(ConcordSort sort) {
  for (const auto &[each, name] : kSortNames)
    if (each == sort) return name;
  return "pos";
}

RegexRefused::RegexRefused(std::string pattern, std::string reason)
    : SettingsError("regular expression '" + pattern + "': " + reason),
      pattern_(std::move(pattern)),
      reason_(std::move(reason)) {}
RegexRefused::~RegexRefused() = default;

RegexFailed::RegexFailed(std::string text, std::string pattern, std::string reason)
    : platform::Error(text + ": regular expression '" + pattern + "': " + reason),
      text_(std::move(text)),
      pattern_(std::move(pattern)),
      reason_(std::move(reason)) {}
RegexFailed::~RegexFailed() = default;

void CheckConcordSettings(const ConcordSettings &s) {
  CheckSetting("regex_timeout_ms", s.regex_timeout_ms, 1, int64_t{86400} * 1000);
  CheckSetting("width", static_cast<int64_t>(std::min<size_t>(s.width, INT64_MAX)), 0, 10000);
  CheckSetting("longest_text", static_cast<int64_t>(std::min<size_t>(s.longest_text, INT64_MAX)), 1,
               static_cast<int64_t>(kMostSearchedUnits));
  CheckSetting("limit", s.limit, 0, INT32_MAX);
  CheckSetting("horizon_left", s.horizon_left, 0, 1000);
  CheckSetting("from", s.from, 0, INT64_MAX);
  CheckSetting("count", s.count, 0, INT64_MAX);
  CheckSetting("sample", s.sample, 0, INT64_MAX);
  CheckSetting("horizon_right", s.horizon_right, 0, 1000);
  CheckCodePage("code page", s.code_page);
  if (s.sort == ConcordSort::kWords) {
    if (s.sort_levels.empty() || s.sort_levels.size() > kMostConcordSortLevels)
      throw SettingsError("a sort by words wants one to three levels");
    for (const ConcordSortLevel &level : s.sort_levels)
      if (!level.hit) CheckSetting("sort level distance", level.distance, 1, 9);
  }
  if (s.bytes && (s.icu_words || !s.regexes.empty() || !s.cql.empty()))
    throw SettingsError(
        "bytes cannot go with regular expressions, a CQL query or ICU's words, which search "
        "UTF-16 text");
  if (!s.cql.empty()) {
    if (!s.regexes.empty()) throw SettingsError("a CQL query cannot go with regular expressions");
    CqlQueryOf(s);
  }
}

struct ConcordRun::State {
  State(const ConcordSettings &s, const ConcordLineSink &line_sink, const JobReports &job_reports,
        ConcordTextReports text_reports)
      : settings((CheckConcordSettings(s), s)),
        sink(line_sink),
        reports(job_reports),
        texts(std::move(text_reports)),
        concordancer(settings, sink, reports, texts) {}
  // The concordancer keeps references: the run keeps what they refer to.
  const ConcordSettings settings;
  const ConcordLineSink sink;
  const JobReports reports;
  const ConcordTextReports texts;
  Concordancer concordancer;
};

ConcordRun::ConcordRun(const ConcordSettings &settings, const ConcordLineSink &sink,
                       const JobReports &reports, bool on_worker, ConcordTextReports texts)
    : state_(std::make_unique<State>(settings, sink, reports, std::move(texts))) {
  if (on_worker) state_->concordancer.SetOnWorker();
}
ConcordRun::~ConcordRun() = default;

void ConcordRun::Add(CorpusText &text) {
  WithTextNamed(text.name, [&] { state_->concordancer.Add(text); });
}

void ConcordRun::AddCounted(const std::string &name, const ConcordTotals &counts) {
  state_->concordancer.AddCounted(name, counts);
}

bool ConcordRun::PageDone() const {
  return state_->concordancer.PageDone();
}

const ConcordTotals &ConcordRun::totals() const {
  return state_->concordancer.totals();
}

ConcordTotals ConcordRun::Finish() {
  return state_->concordancer.Finish();
}

ConcordRunningText RunningTextOf(CorpusText &text, const ConcordSettings &settings) {
  if (settings.tag_suffix != 0 && !text.annotated)
    text.bytes = WithoutTagSuffixes(text.bytes, settings);
  platform::WholeFile bytes(
      std::vector<uint8_t>(text.bytes.span().begin(), text.bytes.span().end()));
  const SearchedText searched(
      bytes, {settings.lcid, settings.lcid_given, settings.code_page, false, true, false});
  return {std::u16string(searched.utf16()), searched.lcid()};
}

ConcordTotals RunConcordJob(const ConcordSettings &settings, const ConcordLineSink &sink,
                            const JobReports &reports) {
  return RunConcordJob(settings, sink, reports, ConcordTextReports());
}

ConcordTotals RunConcordJob(const ConcordSettings &settings, const ConcordLineSink &sink,
                            const JobReports &reports, const ConcordTextReports &texts) {
  CheckConcordSettings(settings);
  int64_t problems = 0;
  const JobReports counted{CountingSink(reports.problems, problems), reports.progress};
  Concordancer concordancer(settings, sink, counted, texts);
  CorpusWalk walk = settings.walk;
  // Tagged texts are read with their tags as the tokens' part of speech.
  walk.formats.tag_suffix = settings.tag_suffix;
  walk.formats.code_page = settings.code_page;
  // The readers keep every attribute for the lines, else those the filters read.
  if (!settings.line_attributes) {
    walk.formats.wanted_attributes = std::vector<std::string>();
    for (const auto &filter : settings.attribute_filters)
      walk.formats.wanted_attributes->push_back(filter.first);
    if (!settings.cql.empty())
      for (std::string &name : CqlAttributeNames(CqlQueryOf(settings)))
        walk.formats.wanted_attributes->push_back(std::move(name));
  }
  walk.text_warning = [code_page = settings.code_page](std::span<const uint8_t> bytes) {
    return CodePageWarning(bytes, code_page);
  };
  ForEachText(
      settings.texts, walk,
      [&](CorpusText &text) { WithTextNamed(text.name, [&] { concordancer.Add(text); }); },
      counted.problems);
  const ConcordTotals totals = concordancer.Finish();
  CheckSomeTextRead(totals.texts, problems);
  return totals;
}

}  // namespace qv7
