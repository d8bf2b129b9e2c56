/*
 * Turns a list file into stop words or lemma pairs and looks words up in them. The file's bytes
 * are read, decoded and cut into numbered lines, and blank lines and ';' comment lines are
 * dropped. Each remaining line is cut into trimmed entries. StopWordsOfText and LemmaPairsOfText
 * keep the first line that yielded nothing, so that a file giving no entry at all can be refused
 * with that reason. ListsFromFiles stores every entry under its collation key, so a lookup matches
 * any spelling that maps to the same key.
 */
#include "runtime1/jobs/list_files.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/utf16_text.h"
#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/lists/string_list.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

namespace {

using string_list_detail::CollationKey;

// The lines of a text, each with its number (from 1); comment lines and blank lines left out.
struct Line {
  int32_t number;
  std::u16string_view text;  // trimmed
  std::u16string_view raw;   // as written, for the tab that may open it
};

std::u16string_view Trimmed(std::u16string_view s) {
  return platform::Trim(s);
}

std::vector<Line> ListLines(std::u16string_view text) {
  std::vector<Line> lines;
  int32_t number = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of(u"\r\n", at);
    if (end == std::u16string_view::npos) end = text.size();
    ++number;
    const std::u16string_view line = Trimmed(text.substr(at, end - at));
    if (!line.empty() && line.front() != u';')
      lines.push_back({number, line, text.substr(at, end - at)});
    at = end;
    // A "\r\n" pair is skipped as one break, and a lone '\r' or '\n' as one.
    if (at < text.size()) at += text.substr(at, 2) == u"\r\n" ? 2 : 1;
  }
  return lines;
}

// The entries of a field: cut at commas unless they are allowed, each trimmed, empty ones
// dropped.
std::vector<std::u16string> EntriesOf(std::u16string_view field, const ListFileSettings &s) {
  std::vector<std::u16string> entries;
  size_t at = 0;
  // Using '<=' reads the piece after the last comma as an entry: "a, ,b" yields "a" and "b". With
  // commas allowed, end becomes the size, so the whole field is one entry and the loop ends.
  while (at <= field.size()) {
    size_t end = s.allow_commas ? std::u16string_view::npos : field.find(u',', at);
    if (end == std::u16string_view::npos) end = field.size();
    const std::u16string_view entry = Trimmed(field.substr(at, end - at));
    if (!entry.empty()) entries.emplace_back(entry);
    at = end + 1;
  }
  return entries;
}

[[noreturn]] void NoEntry(const std::string &name, const std::string &why) {
  throw SettingsError(name + ": no entry was read from the list (" + why + ")");
}

std::string LineSays(const Line &line, const std::string &why) {
  return "line " + std::to_string(line.number) + ": " + why;
}

}  // namespace

std::vector<std::u16string> StopWordsOfText(std::u16string_view text, const std::string &name,
                                            const ListFileSettings &settings) {
  std::vector<std::u16string> words;
  std::string first_failure;
  for (const Line &line : ListLines(text)) {
    std::vector<std::u16string> entries = EntriesOf(line.text, settings);
    // A line of only commas is noted, but reading goes on; the note is raised only if no line
    // gives a word.
    if (entries.empty() && first_failure.empty())
      first_failure = LineSays(line, "only commas and blanks");
    for (std::u16string &entry : entries) words.push_back(std::move(entry));
  }
  if (words.empty())
    NoEntry(name, first_failure.empty() ? "it holds nothing but blank lines and ';' comments"
                                        : first_failure);
  return words;
}

std::vector<LemmaPair> LemmaPairsOfText(std::u16string_view text, const std::string &name,
                                        const ListFileSettings &settings) {
  std::vector<LemmaPair> pairs;
  std::string first_failure;
  // This persists across lines, so a line with neither an arrow nor a tab adds forms to the last
  // headword.
  std::u16string headword;  // the last met, for lines that only list forms
  const auto failed = [&](const Line &line, const std::string &why) {
    if (first_failure.empty()) first_failure = LineSays(line, why);
  };
  for (const Line &line : ListLines(text)) {
    std::u16string_view forms = line.text;
    const size_t arrow = line.text.find(u"->");
    // The tab is looked for in the untrimmed line, because trimming may take away a tab that opens
    // it.
    const size_t tab = line.raw.find(u'\t');
    // The arrow is tried first, so a line holding both an arrow and a tab is read by its arrow.
    if (arrow != std::u16string_view::npos) {
      headword = std::u16string(Trimmed(line.text.substr(0, arrow)));
      forms = line.text.substr(arrow + 2);
      if (headword.empty()) {
        failed(line, "no headword before '->'");
        continue;
      }
    } else if (tab != std::u16string_view::npos) {
      // A line opening with a tab gives an empty headword and is refused below.
      headword = std::u16string(Trimmed(line.raw.substr(0, tab)));
      forms = line.raw.substr(tab + 1);
      if (headword.empty()) {
        failed(line, "no headword before the tab");
        continue;
      }
    } else if (headword.empty()) {
      failed(line,
             "a form without a headword: write 'HEADWORD -> FORM, FORM' or "
             "'HEADWORD<TAB>FORM'");
      continue;
    }
    // Tab fields after the first are further forms.
    std::u16string fields(forms);
    for (char16_t &c : fields)
      if (c == u'\t') c = settings.allow_commas ? u'\t' : u',';
    size_t added = 0;
    const std::string head_key = CollationKey(headword);
    for (std::u16string &form : EntriesOf(fields, settings)) {
      // A form whose key equals the headword's key, such as one differing only in case, would map
      // a word to itself, so it is skipped.
      if (CollationKey(form) == head_key) continue;
      pairs.push_back({headword, std::move(form)});
      ++added;
    }
    // Pairs the line already gave are kept; only the first such failure is recorded.
    if (added == 0) failed(line, "no form that differs from its headword");
  }
  if (pairs.empty())
    NoEntry(name, first_failure.empty() ? "it holds nothing but blank lines and ';' comments"
                                        : first_failure);
  return pairs;
}

std::u16string ListFileText(const std::string &file, const ListFileSettings &settings) {
  std::string error;
  const auto bytes = platform::ReadWholeFile(file, &error);
  if (!bytes) throw platform::Error(file + ": the list cannot be read (" + error + ")");
  return DecodedTextBytes(*bytes, settings.code_page).text;
}

ListsFromFiles::ListsFromFiles(const std::string &lemmas, const std::string &stop,
                               const ListFileSettings &settings) {
  std::vector<LemmaPair> pairs;
  std::vector<std::u16string> words;
  if (!lemmas.empty()) pairs = LemmaPairsOfText(ListFileText(lemmas, settings), lemmas, settings);
  if (!stop.empty()) words = StopWordsOfText(ListFileText(stop, settings), stop, settings);
  Add(pairs, words);
}

ListsFromFiles::ListsFromFiles(const std::vector<LemmaPair> &pairs,
                               const std::vector<std::u16string> &stop) {
  Add(pairs, stop);
}

void ListsFromFiles::Add(const std::vector<LemmaPair> &pairs,
                         const std::vector<std::u16string> &stop) {
  for (const LemmaPair &pair : pairs)
    headword_of_.try_emplace(CollationKey(pair.form), pair.headword);
  for (const std::u16string &word : stop) stop_.try_emplace(CollationKey(word), true);
}

std::optional<std::u16string> ListsFromFiles::HeadwordOf(const std::u16string &word) const {
  // With no lemmas loaded, the collation key is never computed.
  if (headword_of_.empty()) return std::nullopt;
  const auto found = headword_of_.find(CollationKey(word));
  if (found == headword_of_.end()) return std::nullopt;
  return found->second;
}

bool ListsFromFiles::IsStopWord(const std::u16string &word) const {
  return !stop_.empty() && stop_.contains(CollationKey(word));
}

}  // namespace qv7
