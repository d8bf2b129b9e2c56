// Word lists, trigram lists and repeated sentences of the Brown corpus held in memory as UTF-16,
// each beside a baseline measured in the same run:
//   words      TWordCounter over the 500 texts ten times over (tags dropped), against a plain
//              loop that splits on the same character table into an unordered_map;
//   trigrams   CountNGramsOfTxt (n = 3) against the same loop counting joined trigrams;
//   sentences  the repeated sentences of the 500 texts joined into one text, against a hash
//              count of its sentences as SentencesExtractedFromParagraph cuts them.
// Prints tokens and types of both sides, the best time of --runs runs (CPU time) and the ratios.
//
// Usage: word_lists_bench [--runs N] [--copies N] [--parts words,trigrams,sentences]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <regex>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/best_timing.h"
#include "platform/zip_archive.h"
#include "runtime1/strings/word_lists.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_files.h"

namespace {

using bench::Best;
using bench::Timing;

std::vector<std::u16string> BrownTexts(bool drop_tags) {
  platform::ZipArchive zip;
  std::vector<std::u16string> texts;
  if (!zip.Open(std::string(QV7_SHARED_DATA_DIR) + "/brown.zip")) return texts;
  const std::regex name("brown/c[a-r][0-9][0-9]");
  for (const platform::ZipEntryInfo &entry : zip.Entries()) {
    if (!std::regex_match(entry.name, name)) continue;
    const auto bytes = zip.ExtractToBytes(entry.index);
    if (!bytes) continue;
    std::u16string text = DecodedTextBytes(*bytes, 1252).text;
    texts.push_back(drop_tags ? DroppedTagSuffixes(text, u'/') : text);
  }
  return texts;
}

// Calls word(start, length) for each word, split on the word-list character table.
template <typename Word>
void PlainSplit(std::u16string_view text, Word &&word) {
  const uint8_t *table = word_rules::UnitClassTable();
  size_t i = 0, units = 1;
  const size_t n = text.size();
  while (i < n) {
    while (i < n && word_rules::ClassAt(text, i, table, units) != word_rules::kWord) i += units;
    if (i >= n) break;
    const size_t start = i;
    i += units;
    while (i < n && word_rules::ClassAt(text, i, table, units) != word_rules::kOther) i += units;
    word(start, i - start);
  }
}

// A goal of 0 means the ratio has none (the repeated sentences' goal is a time).
void Report(const char *what, const Timing &ours, const Timing &base, double goal) {
  std::printf(
      "  %-10s ours %7.3f s cpu (%7.3f wall)  baseline %7.3f s cpu (%7.3f wall)  ratio %.2f", what,
      ours.cpu, ours.wall, base.cpu, base.wall, ours.cpu / base.cpu);
  if (goal > 0) std::printf(" (goal at most %.1f)", goal);
  std::printf("\n");
}

void Words(const std::vector<std::u16string> &texts, int copies, int runs) {
  int64_t tokens = 0, types = 0, base_tokens = 0, base_types = 0;
  const Timing ours = Best(runs, [&] {
    TWordCounter counter;
    for (int c = 0; c < copies; ++c)
      for (const std::u16string &text : texts) {
        counter.StartText(counter.Texts());
        CountWordsOfTxt(text, counter, 1);
      }
    tokens = counter.Tokens();
    types = counter.Count();
  });
  const Timing base = Best(runs, [&] {
    std::unordered_map<std::u16string, int64_t> counts;
    int64_t n = 0;
    for (int c = 0; c < copies; ++c)
      for (const std::u16string &text : texts)
        PlainSplit(text, [&](size_t start, size_t length) {
          ++counts[std::u16string(text.substr(start, length))];
          ++n;
        });
    base_tokens = n;
    base_types = static_cast<int64_t>(counts.size());
  });
  std::printf(
      "words: %lld tokens, %lld types (case merged); baseline %lld tokens, %lld "
      "spellings\n",
      static_cast<long long>(tokens), static_cast<long long>(types),
      static_cast<long long>(base_tokens), static_cast<long long>(base_types));
  Report("words", ours, base, 1.5);
}

void Trigrams(const std::vector<std::u16string> &texts, int copies, int runs) {
  int64_t tokens = 0, types = 0, base_tokens = 0, base_types = 0;
  const Timing ours = Best(runs, [&] {
    TWordCounter counter;
    for (int c = 0; c < copies; ++c)
      for (const std::u16string &text : texts) {
        counter.StartText(counter.Texts());
        CountNGramsOfTxt(text, 3, 0, counter);
      }
    tokens = counter.Tokens();
    types = counter.Count();
  });
  const Timing base = Best(runs, [&] {
    std::unordered_map<std::u16string, int64_t> counts;
    int64_t n = 0;
    for (int c = 0; c < copies; ++c)
      for (const std::u16string &text : texts) {
        std::u16string_view last[3];
        int have = 0;
        PlainSplit(text, [&](size_t start, size_t length) {
          last[0] = last[1];
          last[1] = last[2];
          last[2] = std::u16string_view(text).substr(start, length);
          if (++have < 3) return;
          std::u16string gram(last[0]);
          gram.append(u" ").append(last[1]).append(u" ").append(last[2]);
          ++counts[gram];
          ++n;
        });
      }
    base_tokens = n;
    base_types = static_cast<int64_t>(counts.size());
  });
  std::printf(
      "trigrams: %lld tokens, %lld types; baseline (across punctuation) %lld tokens, "
      "%lld spellings\n",
      static_cast<long long>(tokens), static_cast<long long>(types),
      static_cast<long long>(base_tokens), static_cast<long long>(base_types));
  Report("trigrams", ours, base, 3.0);
}

void Sentences(const std::vector<std::u16string> &raw, int runs) {
  std::u16string joined;
  for (const std::u16string &text : raw) joined += text;
  TPossiblyDodgyTextStringlist lines;
  lines.SetText(joined);
  const std::u16string text = lines.Text();  // every line ended by CR LF
  int64_t recorded = 0, distinct = 0;
  const Timing ours = Best(runs, [&] {
    TRepeatedChunks chunks;
    chunks.SetSettings(false, 0, 2, 1, {}, {}, {});
    chunks.processing = true;
    recorded = chunks.AddedToRepeatedSentencesInTxt(0, text);
  });
  const Timing base = Best(runs, [&] {
    std::unordered_map<std::u16string, int64_t> counts;
    for (const std::u16string &line : lines.Strings)
      for (std::u16string &s : SentencesExtractedFromParagraph(false, 1, line)) ++counts[s];
    distinct = static_cast<int64_t>(counts.size());
  });
  std::printf(
      "sentences: %zu units of text; %lld repeated sentences recorded; baseline %lld "
      "distinct sentences\n",
      text.size(), static_cast<long long>(recorded), static_cast<long long>(distinct));
  Report("sentences", ours, base, 0);
  std::printf("  sentences: %.2f s wall (goal under 10 s)\n", ours.wall);
}

}  // namespace

int main(int argc, char **argv) {
  int runs = 3, copies = 10;
  std::string parts = "words,trigrams,sentences";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--copies") == 0) copies = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--parts") == 0) parts = argv[i + 1];
  }
  const std::vector<std::u16string> texts = BrownTexts(true);
  if (texts.empty()) {
    std::printf("word_lists_bench: skipped, no Brown corpus in %s\n", QV7_SHARED_DATA_DIR);
    return 0;
  }
  std::printf("Brown: %zu texts, tags dropped, %d copies; best of %d runs by CPU time\n",
              texts.size(), copies, runs);
  if (parts.find("words") != std::string::npos) Words(texts, copies, runs);
  if (parts.find("trigrams") != std::string::npos) Trigrams(texts, copies, runs);
  if (parts.find("sentences") != std::string::npos) Sentences(BrownTexts(false), 1);
  return 0;
}
