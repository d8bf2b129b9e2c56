#include "runtime1/jobs/concord_job.h"

#include <algorithm>
#include <memory>
#include <span>
#include <tuple>
#include <utility>

#include "platform/code_pages.h"
#include "platform/regex_search.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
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

// The levels of the sort by words: the settings' own, or the one level of left1 or right1.
std::vector<ConcordSortLevel> SortLevelsOf(const ConcordSettings &settings) {
  if (settings.sort == ConcordSort::kLeft1) return {{true, 1, false}};
  if (settings.sort == ConcordSort::kRight1) return {{false, 1, false}};
  if (settings.sort == ConcordSort::kWords) return settings.sort_levels;
  return {};
}

// The lines' own sort words are not needed: the sort reads its words from the contexts.
SortWord SortWordOf(ConcordSort) {
  return SortWord::kNone;
}

class Concordancer {
 public:
  Concordancer(const ConcordSettings &settings, const ConcordLineSink &sink,
               const JobReports &reports)
      : settings_(settings),
        items_(settings_.regexes.empty() ? SearchWordsOf(settings_.search_words, settings_)
                                         : nullptr),
        regexes_(RegexesOf(settings_)),
        regexes_take_ascii_(!regexes_.empty() && std::all_of(regexes_.begin(), regexes_.end(),
                                                             [](const auto &regex) {
                                                               return regex->HasLiteralPrefilter();
                                                             })),
        line_settings_{settings_.width, SortWordOf(settings_.sort), settings_.lcid},
        attributes_(settings_.attribute_filters, settings_.lcid),
        sink_(sink),
        reports_(reports) {
    if (!settings_.context_word.empty()) {
      context_ = std::make_unique<TContextWordItems>(TIgnore_tag_type{}, settings_.lcid, false);
      context_->AddedSearchWords(settings_.context_word);
      if (context_->Count() == 0)
        throw SettingsError("the context word holds nothing to search for");
    }
    if (settings_.icu_words) {
      segments_ = std::make_unique<TextSegments>();
      const IcuSearchSettings icu{settings_.lcid, settings_.skip_punctuation, settings_.allowed};
      if (items_) icu_items_ = std::make_unique<IcuWordSearch>(*items_, icu);
      if (context_) icu_context_ = std::make_unique<IcuWordSearch>(*context_, icu);
    }
  }

  void Add(CorpusText &corpus_text) {
    // Between texts the host may cancel the run (the engine's search itself does not yield).
    platform::CallYieldHook();
    // Every encoding takes at most three bytes per unit: more bytes than that are too long
    // before they are decoded.
    if (corpus_text.bytes.span().size() / 3 > settings_.longest_text)
      return TooLong(corpus_text.name);
    const SearchedTextSettings how{settings_.lcid,
                                   settings_.lcid_given,
                                   settings_.code_page,
                                   settings_.bytes,
                                   settings_.icu_words || !settings_.regexes.empty(),
                                   regexes_take_ascii_ && !settings_.icu_words};
    if (settings_.tag_suffix != 0 && !corpus_text.annotated)
      corpus_text.bytes = WithoutTagSuffixes(corpus_text.bytes, settings_);
    auto text = std::make_unique<const SearchedText>(corpus_text.bytes, how);
    if (text->odd_byte_dropped()) reports_.Problem(corpus_text.name, OddByteDroppedNote());
    if (text->size() > settings_.longest_text) return TooLong(corpus_text.name);
    names_.push_back(corpus_text.name);
    std::vector<ConcordLine> lines = Search(corpus_text.name, *text, corpus_text.annotated.get());
    for (ConcordLine &line : lines) line.text_number = static_cast<size_t>(totals_.texts);
    ++totals_.texts;
    totals_.hits += static_cast<int64_t>(lines.size());
    if (settings_.sort == ConcordSort::kPosition) {
      for (ConcordLine &key : lines) HandOn(key, *text);
    } else {
      // The lines are sort keys until they are handed on: their text is kept to cut their
      // contexts from then, once, rather than a copy of the contexts per hit.
      texts_.resize(names_.size());
      if (!lines.empty()) texts_.back() = std::move(text);
      for (ConcordLine &line : lines) all_.push_back(std::move(line));
    }
    reports_.Progress(totals_.texts, totals_.hits);
  }

  // A text too long to search is a problem, and the job goes on.
  void TooLong(const std::string &name) {
    reports_.Problem(name, "too long to search: more than " +
                               std::to_string(settings_.longest_text) + " characters");
  }

  // Hands on the lines held for sorting, sorted, their contexts cut as each goes; returns the
  // totals.
  ConcordTotals Finish() {
    reports_.Finished(totals_.texts, totals_.hits);
    SortAll();
    for (ConcordLine &key : all_) HandOn(key, *texts_[key.text_number]);
    all_.clear();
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
    const bool print_at_once =
        settings_.sort == ConcordSort::kPosition && !context_ && Searches() == 1;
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
      // One line serves every hit: what memory of its texts the sink leaves is reused.
      FillConcordLine(hit, text, line_settings_, line_);
      if (settings_.line_attributes) HitAttributes::Fill(hit, annotated, line_);
      line_.text_number = static_cast<size_t>(totals_.texts);
      Print(std::move(line_));
      ++totals_.hits;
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
    return items_ ? items_->Count() : static_cast<int32_t>(regexes_.size());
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

  void SortAll() {
    const auto by_place = [](const ConcordLine &a, const ConcordLine &b) {
      return std::tie(a.text_number, a.hit.hit_pos_in_characters) <
             std::tie(b.text_number, b.hit.hit_pos_in_characters);
    };
    if (settings_.sort == ConcordSort::kFile) {
      std::stable_sort(all_.begin(), all_.end(), [&](const ConcordLine &a, const ConcordLine &b) {
        const std::string &x = names_[a.text_number], &y = names_[b.text_number];
        return x != y ? x < y : by_place(a, b);
      });
    } else if (const std::vector<ConcordSortLevel> levels = SortLevelsOf(settings_);
               !levels.empty()) {
      // By the words around the hit, level by level: each line's collation keys made once,
      // the lines' order sorted, then the lines moved into it.
      // A held line is a sort key without contexts: its words are read from its text.
      std::vector<std::vector<std::string>> keys(all_.size());
      for (size_t i = 0; i < all_.size(); ++i) {
        for (const ConcordSortLevel &level : levels)
          keys[i].push_back(string_list_detail::CollationKey(
              ConcordContextWord(all_[i].hit, *texts_[all_[i].text_number], settings_.width,
                                 level.left, static_cast<size_t>(level.distance))));
      }
      std::vector<size_t> order(all_.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t l = 0; l < levels.size(); ++l) {
          const int c = keys[a][l].compare(keys[b][l]);
          if (c != 0) return levels[l].descending ? c > 0 : c < 0;
        }
        return by_place(all_[a], all_[b]);
      });
      std::vector<ConcordLine> sorted;
      sorted.reserve(all_.size());
      for (const size_t i : order) sorted.push_back(std::move(all_[i]));
      all_ = std::move(sorted);
    }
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
  std::unique_ptr<TSearchWordItems> items_;  // null with regular expressions
  std::vector<std::unique_ptr<platform::RegexSearch>> regexes_;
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
  const JobReports &reports_;
  ConcordTotals totals_;
  // The lines held for sorting, as sort keys; and by text number, the texts they were found
  // in (null for a text without lines), from which their contexts are cut when handed on.
  std::vector<ConcordLine> all_;
  std::vector<std::unique_ptr<const SearchedText>> texts_;
  ConcordLine line_;                // the line of the hit being handed on at once
  std::vector<std::string> names_;  // the name of each text, by its number
};

}  // namespace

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
  CheckSetting("horizon_right", s.horizon_right, 0, 1000);
  CheckCodePage("code page", s.code_page);
  if (s.sort == ConcordSort::kWords) {
    if (s.sort_levels.empty() || s.sort_levels.size() > kMostConcordSortLevels)
      throw SettingsError("a sort by words wants one to three levels");
    for (const ConcordSortLevel &level : s.sort_levels)
      CheckSetting("sort level distance", level.distance, 1, 9);
  }
  if (s.bytes && (s.icu_words || !s.regexes.empty()))
    throw SettingsError(
        "bytes cannot go with regular expressions or ICU's words, which search "
        "UTF-16 text");
}

ConcordTotals RunConcordJob(const ConcordSettings &settings, const ConcordLineSink &sink,
                            const JobReports &reports) {
  CheckConcordSettings(settings);
  int64_t problems = 0;
  const JobReports counted{CountingSink(reports.problems, problems), reports.progress};
  Concordancer concordancer(settings, sink, counted);
  CorpusWalk walk = settings.walk;
  // Tagged texts are read with their tags as the tokens' part of speech.
  walk.formats.tag_suffix = settings.tag_suffix;
  walk.formats.code_page = settings.code_page;
  // The readers keep every attribute for the lines, else those the filters read.
  if (!settings.line_attributes) {
    walk.formats.wanted_attributes = std::vector<std::string>();
    for (const auto &filter : settings.attribute_filters)
      walk.formats.wanted_attributes->push_back(filter.first);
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
