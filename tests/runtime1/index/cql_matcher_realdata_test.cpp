// The matcher on the treebank of the real data (its dev and test parts as CoNLL-U): the hits of
// a few queries equal counts made here by a direct loop over the files' own columns, read
// without the corpus readers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/zip_archive.h"
#include "runtime1/corpus/corpus_formats.h"
#include "runtime1/index/cql_matcher.h"

namespace qv7 {
namespace {

const std::string kTreebank = std::string(QV7_SHARED_DATA_DIR) + "/ud-english-ewt.zip";

// A token of the running text as the columns give it: a word line outside any range, or a
// range line with the values of its words joined by "+".
struct RawToken {
  std::string form, lemma, upos;
  size_t sentence = 0;
};

std::vector<std::string> Fields(const std::string &line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

std::vector<RawToken> RawTokens(const std::string &conllu) {
  std::vector<RawToken> tokens;
  std::stringstream in(conllu);
  std::string line;
  size_t sentence = 0, range_last = 0;
  bool in_sentence = false;
  while (std::getline(in, line)) {
    if (line.empty()) {
      sentence += in_sentence;
      in_sentence = false;
      continue;
    }
    if (line[0] == '#') continue;
    const std::vector<std::string> f = Fields(line);
    if (f.size() < 4 || f[0].find('.') != std::string::npos) continue;  // an empty node
    in_sentence = true;
    const size_t dash = f[0].find('-');
    if (dash != std::string::npos) {
      tokens.push_back({f[1], "", "", sentence});
      range_last = std::stoul(f[0].substr(dash + 1));
      continue;
    }
    const size_t id = std::stoul(f[0]);
    if (!tokens.empty() && id <= range_last && tokens.back().sentence == sentence) {
      RawToken &range = tokens.back();
      const bool first = range.lemma.empty() && range.upos.empty();
      range.lemma += (first ? "" : "+") + f[2];
      range.upos += (first ? "" : "+") + f[3];
      continue;
    }
    range_last = 0;
    tokens.push_back({f[1], f[2], f[3], sentence});
  }
  return tokens;
}

std::string Lower(std::string s) {
  for (char &c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Leftmost, non-overlapping runs of two tokens, the first passing `first` and the second
// `second` (in one sentence when `one_sentence`).
template <typename First, typename Second>
size_t Pairs(const std::vector<RawToken> &tokens, First first, Second second, bool one_sentence) {
  size_t count = 0;
  for (size_t i = 0; i + 1 < tokens.size();) {
    if (first(tokens[i]) && second(tokens[i + 1]) &&
        (!one_sentence || tokens[i].sentence == tokens[i + 1].sentence)) {
      ++count;
      i += 2;
    } else {
      ++i;
    }
  }
  return count;
}

TEST(CqlMatcherOnTheTreebank, HitsEqualCountsOfTheColumns) {
  if (!std::filesystem::exists(kTreebank)) GTEST_SKIP() << "no " << kTreebank;
  platform::ZipArchive zip;
  std::string error;
  ASSERT_TRUE(zip.Open(kTreebank, &error)) << error;
  size_t files = 0;
  for (int64_t i = 0; i < zip.EntryCount(); ++i) {
    const auto entry = zip.Entry(static_cast<uint64_t>(i));
    if (!entry || !entry->name.ends_with(".conllu")) continue;
    SCOPED_TRACE(entry->name);
    ++files;
    const auto bytes = zip.ExtractToBytes(entry->index, uint64_t{1} << 30, &error);
    ASSERT_TRUE(bytes) << error;
    const std::vector<RawToken> raw = RawTokens(std::string(bytes->begin(), bytes->end()));
    const AnnotatedText text = ReadConllu(*bytes);
    ASSERT_EQ(text.tokens.size(), raw.size());

    const auto be = [](const RawToken &t) { return t.lemma == "be"; };
    const auto verb = [](const RawToken &t) { return t.upos == "VERB"; };
    const auto punct = [](const RawToken &t) { return t.upos == "PUNCT"; };
    const auto any = [](const RawToken &) { return true; };
    size_t verbs = 0, the = 0, multiword_aux = 0;
    for (const RawToken &t : raw) {
      verbs += t.upos == "VERB";
      the += Lower(t.form) == "the";
      multiword_aux += t.upos.starts_with("AUX+");
    }
    const struct Case {
      std::string query;
      size_t hits;
    } cases[] = {
        {R"([upos="VERB"])", verbs},
        {R"("the"%c)", the},
        {R"([upos="AUX\+.*"])", multiword_aux},
        {R"([lemma="be"] [upos="VERB"])", Pairs(raw, be, verb, false)},
        {R"([lemma="be"] [upos="VERB"] within s)", Pairs(raw, be, verb, true)},
        // Pairs that run on into the next sentence are not hits within s.
        {R"([upos="PUNCT"] [])", Pairs(raw, punct, any, false)},
        {R"([upos="PUNCT"] [] within s)", Pairs(raw, punct, any, true)},
    };
    for (const Case &c : cases) {
      SCOPED_TRACE(c.query);
      CqlMatcher matcher(ParseCql(c.query));
      const auto begun = std::chrono::steady_clock::now();
      const std::vector<CqlHit> hits = matcher.Hits(text);
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - begun)
                          .count();
      EXPECT_EQ(hits.size(), c.hits);
      EXPECT_GT(c.hits, 0u);
      std::printf("%s: %s: %zu hits in %zu tokens, %lld ms, %llu pattern tests\n",
                  entry->name.c_str(), c.query.c_str(), hits.size(), raw.size(),
                  static_cast<long long>(ms),
                  static_cast<unsigned long long>(matcher.pattern_tests()));
    }
  }
  EXPECT_EQ(files, 2u);
}

}  // namespace
}  // namespace qv7
