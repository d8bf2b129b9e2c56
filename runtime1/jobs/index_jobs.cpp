#include "runtime1/jobs/index_jobs.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include "platform/case_mapping.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/corpus/parallel_texts.h"
#include "runtime1/index/cql_texts.h"
#include "runtime1/index/index_writer.h"
#include "runtime1/index/texts_ahead.h"
#include "runtime1/search/icu_word_search.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

namespace {

// Whether a name is one an index's files take (any number of attributes).
bool IsIndexFileName(const std::string &name) {
  for (const std::string &fixed : IndexFileNames(0))
    if (name == fixed) return true;
  for (const char *prefix : {"lexicon-", "postings-", "stream-"}) {
    const std::string p = prefix;
    if (name.size() > p.size() + 5 && name.starts_with(p) && name.ends_with(".qv7i") &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(p.size()), name.end() - 5,
                    [](char c) { return c >= '0' && c <= '9'; }))
      return true;
  }
  return false;
}

// Removes the files of an index folder by their names, then the folder when nothing else is
// left in it; true when the folder is gone.
bool RemoveIndexFiles(const std::string &folder) {
  const auto entries = platform::ListFolder(folder);
  if (!entries) return false;
  for (const platform::FolderEntry &entry : *entries)
    if (!entry.is_link && (entry.attributes & platform::kAttrDirectory) == 0 &&
        IsIndexFileName(entry.name))
      platform::DeleteFileNamed(folder + "/" + entry.name);
  return platform::RemoveEmptyFolder(folder);
}

std::string WithoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// The manifest's record of the build's options.
IndexManifest ManifestBase(const IndexBuildSettings &settings) {
  IndexManifest m;
  m.word_rule = settings.words;
  m.lcid = settings.lcid;
  m.lcid_given = settings.lcid_given;
  m.code_page = settings.code_page;
  m.tag_suffix = static_cast<uint16_t>(settings.tag_suffix);
  m.options = settings.options;
  return m;
}

// The checksums of the files the texts came from.
std::vector<IndexSource> SourcesOf(const std::vector<std::string> &files) {
  std::vector<IndexSource> sources;
  for (const std::string &file : files) {
    IndexSource source{file, 0, Fnv1a64({})};
    if (std::optional<platform::WholeFile> bytes = platform::MapWholeFile(file)) {
      source.size = bytes->span().size();
      source.checksum = Fnv1a64(bytes->span());
    }
    sources.push_back(std::move(source));
  }
  return sources;
}

// The concordance settings a build reads and counts its texts with, and a query of the index
// searches them with.
ConcordSettings CountingSettings(const IndexBuildSettings &settings) {
  ConcordSettings s;
  s.search_words = u"x";
  s.lcid = settings.lcid;
  s.lcid_given = settings.lcid_given;
  s.code_page = settings.code_page;
  s.tag_suffix = settings.tag_suffix;
  return s;
}

// A text made ready for the writer on a worker: its running text, tokens and counts.
struct PreparedText {
  int64_t item = 0;
  IndexText record;
  std::u16string running;
  std::shared_ptr<const AnnotatedText> annotated;
  std::vector<TextToken> plain;  // a plain text's tokens

  std::span<const TextToken> tokens() const {
    return annotated ? std::span<const TextToken>(annotated->tokens) : std::span(plain);
  }
};

// What one worker keeps: a concordance that counts its texts, and ICU's segments.
struct Preparer {
  ConcordSettings counting, searching;
  ConcordRun run;
  std::unique_ptr<TextSegments> segments;
  IndexWordRule words;

  Preparer(const IndexBuildSettings &settings)
      : counting(CountingSettings(settings)),
        searching(WithoutTagSuffix(counting)),
        run(
            searching, [](ConcordLine &&, const std::string &) {}, {}, true),
        words(settings.words) {}

  // The run searches the running texts, whose tag suffixes are dropped already.
  static ConcordSettings WithoutTagSuffix(ConcordSettings s) {
    s.tag_suffix = 0;
    return s;
  }

  PreparedText Prepare(int64_t item, CorpusText &text) {
    PreparedText prepared;
    prepared.item = item;
    const ConcordRunningText running = RunningTextOf(text, counting);
    prepared.annotated = text.annotated;
    if (!prepared.annotated) prepared.plain = PlainTokens(running.text, words, segments);
    // The counts of the whole text, as a search that holds no hit there finds them.
    const ConcordTotals before = run.totals();
    CorpusText searched{text.name, RunningTextBytes(running.text), prepared.annotated,
                        running.lcid};
    run.Add(searched);
    const ConcordTotals &after = run.totals();
    IndexText &record = prepared.record;
    record.name = text.name;
    record.format = prepared.annotated ? prepared.annotated->format : CorpusFormat::kPlain;
    record.lcid = running.lcid;
    if (prepared.annotated) {
      record.metadata = prepared.annotated->metadata;
      record.structures = prepared.annotated->structures;
    }
    record.words = after.words - before.words;
    record.sentences = after.sentences - before.sentences;
    record.paragraphs = after.paragraphs - before.paragraphs;
    prepared.running = running.text;
    return prepared;
  }
};

// The walk of a build: every attribute kept, tagged texts read with the build's suffix.
CorpusWalk BuildWalk(const IndexBuildSettings &settings) {
  CorpusWalk walk = settings.walk;
  walk.formats.tag_suffix = settings.tag_suffix;
  walk.formats.code_page = settings.code_page;
  walk.formats.wanted_attributes.reset();
  walk.text_warning = [code_page = settings.code_page](std::span<const uint8_t> bytes) {
    return CodePageWarning(bytes, code_page);
  };
  return walk;
}

// The files and archives the operands' texts come from, in the order of the walk.
std::vector<std::string> FilesOf(const std::vector<std::string> &operands, const CorpusWalk &walk) {
  std::vector<std::string> files;
  std::set<std::string> seen;
  WalkTally tally;
  ForEachItem(
      operands, walk,
      [&](const CorpusItem &item) {
        if (seen.insert(item.file).second) files.push_back(item.file);
      },
      {}, &tally);
  return files;
}

// Writes the texts of the operands into the writer, made ready on the worker threads and
// written in the order of the walk; returns how many there were. A text is written once no
// worker can still hand on a text of an item before its own: each worker meets its items in
// ascending order, so the texts of items below every busy worker's current item are complete,
// and the workers wait for the queue, so the texts held are a few items' worth.
int64_t ReadInto(const std::vector<std::string> &operands, const IndexBuildSettings &settings,
                 IndexWriter &writer, const JobReports &reports) {
  for (const std::string &operand : operands)
    if (operand == "-") throw platform::Error("an index is not built from standard input");
  const CorpusWalk walk = BuildWalk(settings);
  const int32_t workers = WorkersFor(settings.threads);
  std::vector<std::unique_ptr<Preparer>> preparers;
  for (int32_t w = 0; w < workers; ++w) preparers.push_back(std::make_unique<Preparer>(settings));
  std::mutex mutex;
  std::vector<int64_t> current(static_cast<size_t>(workers), 0);  // each worker's item
  std::vector<std::vector<PreparedText>> ready(static_cast<size_t>(workers));
  std::map<std::pair<int64_t, int64_t>, PreparedText> held;  // by (item, order met)
  int64_t met = 0, texts = 0, tokens = 0;
  const auto write = [&](bool all) {
    std::vector<PreparedText> taken;
    int64_t complete = INT64_MAX;
    {
      std::lock_guard<std::mutex> lock(mutex);
      for (size_t w = 0; w < ready.size(); ++w) {
        for (PreparedText &text : ready[w]) taken.push_back(std::move(text));
        ready[w].clear();
        complete = std::min(complete, current[w]);
      }
    }
    for (PreparedText &text : taken) {
      const int64_t item = text.item;
      held.emplace(std::pair{item, met++}, std::move(text));
    }
    while (!held.empty() && (all || held.begin()->first.first < complete)) {
      PreparedText &text = held.begin()->second;
      const std::span<const TextToken> token_span = text.tokens();
      tokens += static_cast<int64_t>(token_span.size());
      WithTextNamed(text.record.name, [&] {
        writer.AddText(std::move(text.record), text.running, token_span, text.annotated.get());
      });
      ++texts;
      held.erase(held.begin());
    }
    reports.Progress(texts, tokens);
  };
  std::atomic<bool> stop{false};
  ForEachTextOnThreads(
      operands, walk, workers, stop,
      [&](int32_t worker, int64_t item, CorpusText &text) {
        {
          std::lock_guard<std::mutex> lock(mutex);
          current[static_cast<size_t>(worker)] = item;
        }
        PreparedText prepared;
        WithTextNamed(text.name, [&] {
          prepared = preparers[static_cast<size_t>(worker)]->Prepare(item, text);
        });
        std::lock_guard<std::mutex> lock(mutex);
        ready[static_cast<size_t>(worker)].push_back(std::move(prepared));
      },
      [&] {
        platform::CallYieldHook();
        write(false);
      },
      reports.problems);
  write(true);
  reports.Finished(texts, tokens);
  return texts;
}

// The words of the typed search words, alternative by alternative, as the search-word lists
// take them: runs of blanks one blank, alternatives split at "/", "==" around a case-sensitive
// one taken off (the lexicon's folded view finds every case anyway).
std::vector<std::vector<std::u16string>> TypedAlternatives(std::u16string_view typed) {
  std::vector<std::vector<std::u16string>> alternatives;
  std::u16string alternative;
  const auto end_alternative = [&] {
    std::u16string_view a = alternative;
    while (!a.empty() && a.front() == u' ') a.remove_prefix(1);
    while (!a.empty() && a.back() == u' ') a.remove_suffix(1);
    if (a.size() >= 4 && a.starts_with(u"==") && a.ends_with(u"==")) a = a.substr(2, a.size() - 4);
    std::vector<std::u16string> words;
    size_t at = 0;
    while (at < a.size()) {
      const size_t blank = std::min(a.find(u' ', at), a.size());
      if (blank > at) words.emplace_back(a.substr(at, blank - at));
      at = blank + 1;
    }
    if (!words.empty()) alternatives.push_back(std::move(words));
    alternative.clear();
  };
  for (const char16_t unit : typed) {
    if (unit == u'/')
      end_alternative();
    else
      alternative.push_back(unit == u'\t' || unit == u'\n' || unit == u'\r' ? u' ' : unit);
  }
  end_alternative();
  return alternatives;
}

// The texts holding a token that a search word can begin: its folded forms, or with wildcards
// every folded form that begins with the literal part before the first one. None when the
// word is not one token of the index's word rule (then the lexicon cannot answer for it).
std::optional<std::vector<bool>> TextsOfWord(const CorpusIndex &index, std::u16string word) {
  const size_t wildcard = word.find_first_of(u"*?");
  std::u16string literal = word.substr(0, wildcard);
  if (literal.empty()) return std::nullopt;
  // Only a word that the word rule takes as one token, wildcards standing for letters.
  std::u16string probe = word;
  for (char16_t &unit : probe)
    if (unit == u'*' || unit == u'?') unit = u'a';
  size_t words = 0;
  bool whole = false;
  ForEachWord(probe, [&](size_t start, size_t length) {
    ++words;
    whole = start == 0 && length == probe.size();
  });
  if (words != 1 || !whole) return std::nullopt;
  platform::UpperCaseInPlace(literal, index.manifest().lcid);
  std::vector<size_t> forms;
  if (wildcard == std::u16string::npos) {
    forms = index.FoldedForms(literal);
  } else {
    // The folded view is sorted: the forms that begin with the literal part lie together.
    size_t low = 0, high = index.FoldedSize();
    while (low < high) {
      const size_t middle = low + (high - low) / 2;
      if (index.FoldedEntry(middle).first < literal)
        low = middle + 1;
      else
        high = middle;
    }
    for (size_t i = low; i < index.FoldedSize(); ++i) {
      auto [folded, these] = index.FoldedEntry(i);
      if (!folded.starts_with(literal)) break;
      forms.insert(forms.end(), these.begin(), these.end());
      if (forms.size() > kMostWildcardForms)
        throw SettingsError("the search word " + platform::Utf16ToUtf8(word) +
                            " stands for more than " + std::to_string(kMostWildcardForms) +
                            " words of the index");
    }
  }
  std::vector<bool> texts(index.texts().size(), false);
  for (const size_t form : forms) {
    size_t text = 0;
    for (const uint32_t position : index.Positions(0, form)) {
      while (text + 1 < index.texts().size() && index.texts()[text + 1].first_token <= position)
        ++text;
      texts[text] = true;
    }
  }
  return texts;
}

// The texts that can hold a hit of the typed words: the union of their alternatives, each the
// texts that hold all of its words. None when one word cannot be answered by the lexicon.
std::optional<std::vector<bool>> TextsOfTyped(const CorpusIndex &index, std::u16string_view typed) {
  std::vector<bool> any(index.texts().size(), false);
  for (const std::vector<std::u16string> &words : TypedAlternatives(typed)) {
    std::vector<bool> all(index.texts().size(), true);
    for (const std::u16string &word : words) {
      const std::optional<std::vector<bool>> texts = TextsOfWord(index, word);
      if (!texts) return std::nullopt;
      for (size_t t = 0; t < all.size(); ++t) all[t] = all[t] && (*texts)[t];
    }
    for (size_t t = 0; t < any.size(); ++t) any[t] = any[t] || all[t];
  }
  return any;
}

}  // namespace

std::optional<std::vector<bool>> CandidateTexts(const CorpusIndex &index,
                                                const ConcordSettings &settings) {
  if (!settings.regexes.empty() || !settings.allowed.empty() || settings.skip_punctuation ||
      settings.icu_words != (index.manifest().word_rule == IndexWordRule::kIcu))
    return std::nullopt;
  if (!settings.cql.empty()) {
    try {
      return CqlCandidateTexts(index, ParseCql(settings.cql));
    } catch (const platform::Error &) {
      return std::nullopt;  // the search says what is wrong with the query
    }
  }
  std::optional<std::vector<bool>> texts = TextsOfTyped(index, settings.search_words);
  if (texts && !settings.context_word.empty())
    if (const auto near = TextsOfTyped(index, settings.context_word))
      for (size_t t = 0; t < texts->size(); ++t) (*texts)[t] = (*texts)[t] && (*near)[t];
  // An annotated text's tokens are its reader's ("'s", "don't"), not the words the engine
  // matches: the lexicon cannot rule it out.
  if (texts)
    for (size_t t = 0; t < texts->size(); ++t)
      if (index.texts()[t].annotated) (*texts)[t] = true;
  return texts;
}

namespace {

// The one search word of settings the lexicon counts exactly, and whether it is case-sensitive;
// none for any other settings.
std::optional<std::pair<std::u16string, bool>> CountedWord(const CorpusIndex &index,
                                                           const ConcordSettings &s) {
  if (!s.regexes.empty() || !s.cql.empty() || !s.allowed.empty() || s.skip_punctuation ||
      s.icu_words || index.manifest().word_rule != IndexWordRule::kSpaces ||
      !s.context_word.empty() || s.limit != 0 || !s.attribute_filters.empty() ||
      std::any_of(index.texts().begin(), index.texts().end(),
                  [](const IndexText &text) { return text.annotated; }))
    return std::nullopt;
  std::u16string word = s.search_words;
  bool case_sensitive = s.case_sensitive;
  if (word.size() >= 4 && word.starts_with(u"==") && word.ends_with(u"==")) {
    word = word.substr(2, word.size() - 4);
    case_sensitive = true;
  }
  if (word.empty() || word.size() > 64 || !std::all_of(word.begin(), word.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
      }))
    return std::nullopt;
  return std::pair{word, case_sensitive};
}

bool AsciiLettersOnly(std::string_view value) {
  return std::all_of(value.begin(), value.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// The hits of a word CountedWord gives in each text: the positions of its forms.
std::vector<int64_t> WordHitsPerText(const CorpusIndex &index, const std::u16string &word,
                                     bool case_sensitive) {
  const std::vector<IndexText> &texts = index.texts();
  std::vector<int64_t> hits(texts.size(), 0);
  std::u16string folded = word;
  platform::UpperCaseInPlace(folded, index.manifest().lcid);
  for (const size_t form : index.FoldedForms(folded)) {
    const LexiconEntry entry = index.Entry(0, form);
    if (entry.value.size() != word.size() || !AsciiLettersOnly(entry.value)) continue;
    if (case_sensitive && platform::Utf8ToUtf16(entry.value) != word) continue;
    size_t t = 0;
    for (const uint32_t position : index.Positions(0, form)) {
      while (t < texts.size() && position >= texts[t].first_token + texts[t].tokens) ++t;
      if (t < texts.size()) ++hits[t];
    }
  }
  return hits;
}

}  // namespace

ConcordTotals RunIndexConcord(const CorpusIndex &index, const ConcordSettings &given,
                              const ConcordLineSink &sink, const JobReports &reports,
                              const IndexTextHits &searched) {
  if (given.bytes)
    throw SettingsError("an index holds its texts as UTF-16: bytes cannot go with an index");
  ConcordSettings settings = given;
  const IndexManifest &manifest = index.manifest();
  const std::vector<bool> taken = index.TextsOf(given.walk);
  settings.texts.clear();
  settings.walk = CorpusWalk();
  settings.lcid = manifest.lcid;
  settings.lcid_given = manifest.lcid_given;
  settings.code_page = manifest.code_page;
  settings.tag_suffix = 0;  // the stored texts have theirs dropped
  CheckConcordSettings(settings);
  int64_t problems = 0;
  const JobReports counted{CountingSink(reports.problems, problems), reports.progress};
  size_t current = 0;  // the text being searched
  ConcordTextReports texts;
  if (searched)
    texts.text_searched = [&](const std::string &, int64_t hits) { searched(current, hits); };
  ConcordRun run(settings, sink, counted, false, texts);
  const std::optional<std::vector<bool>> candidates = CandidateTexts(index, settings);
  // Once the page is done, the texts after it are counted, not searched, where the lexicon
  // counts the search word exactly.
  const auto counted_word = CountedWord(index, settings);
  std::vector<int64_t> word_hits;
  // The texts to search are made ready a few ahead of the search, on a thread of their own.
  std::vector<size_t> to_search;
  for (size_t t = 0; t < index.texts().size(); ++t)
    if (taken[t] && (!candidates || (*candidates)[t])) to_search.push_back(t);
  TextsAhead ahead(index, std::move(to_search));
  for (size_t t = 0; t < index.texts().size(); ++t) {
    const IndexText &record = index.texts()[t];
    if (!taken[t]) continue;
    if (counted_word && run.PageDone() && record.length <= settings.longest_text) {
      if (word_hits.empty())
        word_hits = WordHitsPerText(index, counted_word->first, counted_word->second);
      run.AddCounted(record.name,
                     {0, word_hits[t], record.words, record.sentences, record.paragraphs});
      if (searched) searched(t, word_hits[t]);
    } else if (!candidates || (*candidates)[t]) {
      CorpusText text = ahead.Take(t);
      current = t;
      run.Add(text);
    } else if (record.length > settings.longest_text) {
      counted.Problem(record.name, "too long to search: more than " +
                                       std::to_string(settings.longest_text) + " characters");
    } else {
      run.AddCounted(record.name, {0, 0, record.words, record.sentences, record.paragraphs});
      if (searched) searched(t, 0);
    }
  }
  const ConcordTotals totals = run.Finish();
  CheckSomeTextRead(totals.texts, problems);
  return totals;
}

ConcordTotals CountIndexConcord(const CorpusIndex &index, const ConcordSettings &settings,
                                const JobReports &reports) {
  const auto counted = CountedWord(index, settings);
  if (!counted) {
    return RunIndexConcord(
        index, settings, [](ConcordLine &&, const std::string &) {}, reports);
  }
  ConcordSettings checked = settings;
  checked.texts.clear();
  checked.code_page = index.manifest().code_page;
  checked.tag_suffix = 0;
  CheckConcordSettings(checked);
  const auto &[word, case_sensitive] = *counted;
  // A text too long to search holds no hit, as in a scan.
  std::vector<bool> taken = index.TextsOf(settings.walk);
  ConcordTotals totals;
  int64_t problems = 0;
  for (size_t t = 0; t < index.texts().size(); ++t) {
    const IndexText &text = index.texts()[t];
    if (!taken[t]) continue;
    if (text.length > settings.longest_text) {
      ++problems;
      reports.Problem(text.name, "too long to search: more than " +
                                     std::to_string(settings.longest_text) + " characters");
      taken[t] = false;
      continue;
    }
    ++totals.texts;
    totals.words += text.words;
    totals.sentences += text.sentences;
    totals.paragraphs += text.paragraphs;
  }
  const std::vector<int64_t> hits = WordHitsPerText(index, word, case_sensitive);
  for (size_t t = 0; t < taken.size(); ++t) {
    if (!taken[t]) continue;
    totals.hits += hits[t];
    totals.texts_with_hits += hits[t] > 0 ? 1 : 0;
  }
  reports.Finished(totals.texts, totals.hits);
  CheckSomeTextRead(totals.texts, problems);
  return totals;
}

IndexTarget IndexTargetOf(const std::string &folder, std::string *why) {
  const auto say = [why](std::string text) {
    if (why != nullptr) *why = std::move(text);
  };
  if (!platform::NameIsTaken(folder)) return IndexTarget::kNew;
  if (!platform::FolderExists(folder)) {
    say(folder + ": not a folder");
    return IndexTarget::kRefused;
  }
  std::string reason;
  const auto entries = platform::ListFolder(folder, platform::FolderKinds::kAll, {}, &reason);
  if (!entries) {
    say(folder + ": cannot be read: " + reason);
    return IndexTarget::kRefused;
  }
  if (entries->empty()) return IndexTarget::kNew;
  try {
    const CorpusIndex index = CorpusIndex::Open(folder);
    const std::vector<std::string> names = IndexFileNames(index.manifest().attributes.size());
    for (const platform::FolderEntry &entry : *entries) {
      if (std::find(names.begin(), names.end(), entry.name) == names.end() || entry.is_link ||
          (entry.attributes & platform::kAttrDirectory) != 0) {
        say(folder + ": holds " + entry.name + ", which is not a file of its index");
        return IndexTarget::kRefused;
      }
    }
    return IndexTarget::kIndex;
  } catch (const platform::Error &error) {
    say(folder + ": not empty and not a qv7 index (" + error.what() + ")");
    return IndexTarget::kRefused;
  }
}

namespace {

// Puts the index built in `building` in place of `folder`, which `target` says is missing,
// empty or an index: an index is swapped with it in one step, so that a reader opening it
// meanwhile opens the old one whole or the new one, then its files are removed (where the file
// system cannot swap names, it is moved aside first, and a reader may find no index for that
// moment). Raises platform::Error when the new index cannot be put in place.
void PutInPlace(const std::string &building, const std::string &folder, IndexTarget target,
                const JobReports &reports) {
  std::string error;
  if (target != IndexTarget::kIndex) {
    if (!platform::RenameFolder(building, folder, &error)) throw platform::Error(error);
    return;
  }
  if (!platform::ExchangeFolders(building, folder, &error)) {
    const std::optional<std::string> aside = platform::MakeUniqueFolder(folder + ".old-", &error);
    if (!aside || !platform::RenameFolder(folder, *aside, &error))
      throw platform::Error("cannot move the old index aside: " + error);
    if (!platform::RenameFolder(building, folder, &error)) {
      platform::RenameFolder(*aside, folder);
      throw platform::Error(error);
    }
    if (!RemoveIndexFiles(*aside))
      reports.Problem(*aside, "the index replaced was left here: it could not be removed whole");
    return;
  }
  // `building` now holds the index replaced.
  if (!RemoveIndexFiles(building))
    reports.Problem(building, "the index replaced was left here: it could not be removed whole");
}

// Writes an index with `fill` into a new folder beside `folder` and puts it in place there
// (PutInPlace). A write that fails leaves nothing of its own behind.
IndexManifest WriteIndex(const std::string &folder, IndexTarget target, const IndexManifest &base,
                         size_t memory_budget, const std::function<void(IndexWriter &)> &fill,
                         const JobReports &reports) {
  std::string error;
  const std::optional<std::string> building =
      platform::MakeUniqueFolder(folder + ".building-", &error);
  if (!building) throw platform::Error("cannot make a folder beside " + folder + ": " + error);
  struct Cleanup {
    std::string folder;
    bool done = false;
    ~Cleanup() {
      if (!done) RemoveIndexFiles(folder);
    }
  } cleanup{*building};
  IndexManifest manifest;
  {
    IndexWriter writer(*building, base, memory_budget);
    fill(writer);
    manifest = writer.Finish();
  }
  PutInPlace(*building, folder, target, reports);
  cleanup.done = true;
  return manifest;
}

// The folder named without trailing slashes, and what it holds; raises platform::Error for one
// that may not be written, or that holds no index when `must_be_index`.
std::pair<std::string, IndexTarget> TargetFolder(const std::string &given, bool must_be_index) {
  const std::string folder = WithoutTrailingSlashes(given);
  if (folder.empty()) throw platform::Error("an index wants a folder");
  std::string why;
  const IndexTarget target = IndexTargetOf(folder, &why);
  if (target == IndexTarget::kRefused) throw platform::Error(why + ": refused");
  if (must_be_index && target != IndexTarget::kIndex)
    throw platform::Error(folder + ": no index to add to");
  return {folder, target};
}

}  // namespace

IndexManifest BuildIndex(const std::vector<std::string> &operands,
                         const IndexBuildSettings &settings, const std::string &given_folder,
                         const JobReports &reports) {
  const auto [folder, target] = TargetFolder(given_folder, false);
  int64_t problems = 0;
  const JobReports counted{CountingSink(reports.problems, problems), reports.progress};
  return WriteIndex(
      folder, target, ManifestBase(settings), settings.memory_budget,
      [&](IndexWriter &writer) {
        CheckSomeTextRead(ReadInto(operands, settings, writer, counted), problems);
        writer.SetSources(SourcesOf(FilesOf(operands, BuildWalk(settings))));
      },
      reports);
}

IndexManifest AddToIndex(const std::vector<std::string> &operands, const IndexBuildSettings &given,
                         const std::string &given_folder, const JobReports &reports) {
  const auto [folder, target] = TargetFolder(given_folder, true);
  const CorpusIndex index = CorpusIndex::Open(folder);
  const IndexManifest &manifest = index.manifest();
  IndexBuildSettings settings = given;
  settings.words = manifest.word_rule;
  settings.lcid = manifest.lcid;
  settings.lcid_given = manifest.lcid_given;
  settings.code_page = manifest.code_page;
  settings.tag_suffix = static_cast<char16_t>(manifest.tag_suffix);
  settings.options = manifest.options;
  const std::vector<std::string> files = FilesOf(operands, BuildWalk(settings));
  for (const std::string &file : files)
    for (const IndexSource &source : manifest.sources)
      if (source.path == file)
        throw platform::Error(file + ": already in the index " + folder +
                              " (build the index again to take a changed file)");
  int64_t problems = 0;
  const JobReports counted{CountingSink(reports.problems, problems), reports.progress};
  return WriteIndex(
      folder, target, ManifestBase(settings), settings.memory_budget,
      [&](IndexWriter &writer) {
        writer.AddIndex(index);
        CheckSomeTextRead(ReadInto(operands, settings, writer, counted), problems);
        std::vector<IndexSource> sources = manifest.sources;
        for (IndexSource &source : SourcesOf(files)) sources.push_back(std::move(source));
        writer.SetSources(std::move(sources));
      },
      reports);
}

}  // namespace qv7
