#include "runtime1/index/cql_texts.h"

#include <algorithm>
#include <string>

#include "platform/regex_search.h"
#include "platform/unicode_properties.h"

namespace qv7 {

namespace {

using Alternatives = std::vector<const CqlValueTest *>;

// The tests of a token condition one of which every token it accepts passes: a test that is
// not negated, one operand's of an "&", every operand's of an "|".
std::optional<Alternatives> PositiveTests(const CqlCondition &condition) {
  switch (condition.kind) {
    case CqlCondition::Kind::kTest:
      if (condition.test.negated) return std::nullopt;
      return Alternatives{&condition.test};
    case CqlCondition::Kind::kAnd:
      for (const CqlCondition &operand : condition.operands)
        if (auto tests = PositiveTests(operand)) return tests;
      return std::nullopt;
    case CqlCondition::Kind::kOr: {
      Alternatives all;
      for (const CqlCondition &operand : condition.operands) {
        const auto tests = PositiveTests(operand);
        if (!tests) return std::nullopt;
        all.insert(all.end(), tests->begin(), tests->end());
      }
      return all;
    }
    case CqlCondition::Kind::kAny:
    case CqlCondition::Kind::kNot:
      return std::nullopt;
  }
  return std::nullopt;
}

// The alternatives of tests of which every hit has a token passing one, for each token every
// hit must hold: the tokens of a sequence and of a repetition at least once.
void RequiredTests(const CqlNode &node, std::vector<Alternatives> &required) {
  switch (node.kind) {
    case CqlNode::Kind::kToken:
      if (auto tests = PositiveTests(node.token)) required.push_back(std::move(*tests));
      return;
    case CqlNode::Kind::kSequence:
      for (const CqlNode &item : node.items) RequiredTests(item, required);
      return;
    case CqlNode::Kind::kRepeat:
      if (node.min >= 1 && !node.items.empty()) RequiredTests(node.items[0], required);
      return;
    case CqlNode::Kind::kAlternatives:
      return;
  }
}

// Marks the texts that hold a value of the test's attribute that its pattern matches; false
// when the lexicon cannot say (no such attribute, a pattern that fails, too many values).
bool MarkTextsMatching(const CorpusIndex &index, const CqlValueTest &test,
                       std::vector<bool> &marked) {
  const std::vector<std::string> &names = index.manifest().attributes;
  const auto named = std::find(names.begin(), names.end(), test.name);
  if (named == names.end()) return false;
  const auto a = static_cast<size_t>(named - names.begin());
  const size_t values = index.LexiconSize(a);
  if (values > kMostCqlLexiconTests) return false;
  std::string error;
  const std::unique_ptr<platform::RegexValueTest> regex = CompileCqlPattern(test, &error);
  if (regex == nullptr) return false;
  const std::vector<IndexText> &texts = index.texts();
  for (size_t i = 0; i < values; ++i) {
    const LexiconEntry entry = index.Entry(a, i);
    std::u16string units = Wtf8ToUtf16(entry.value);
    if (test.ignore_diacritics) units = platform::WithoutDiacritics(units);
    const int matches = regex->Matches(units, 1000, &error);
    if (matches < 0) return false;
    if (matches == 0) continue;
    size_t t = 0;
    for (const uint32_t position : index.Positions(a, i)) {
      while (t < texts.size() && position >= texts[t].first_token + texts[t].tokens) ++t;
      if (t < texts.size()) marked[t] = true;
    }
  }
  return true;
}

// Whether the text has the attribute the test names ("word": every text).
bool HasAttribute(const CorpusIndex &index, const IndexText &text, const std::string &name) {
  if (name == "word") return true;
  const std::vector<std::string> &names = index.manifest().attributes;
  const auto a = static_cast<uint32_t>(std::find(names.begin(), names.end(), name) - names.begin());
  return std::find(text.attributes.begin(), text.attributes.end(), a) != text.attributes.end();
}

}  // namespace

std::optional<std::vector<bool>> CqlCandidateTexts(const CorpusIndex &index,
                                                   const CqlQuery &query) {
  std::vector<Alternatives> required;
  RequiredTests(query.pattern, required);
  const std::vector<IndexText> &texts = index.texts();
  std::optional<std::vector<bool>> candidates;
  for (const Alternatives &tests : required) {
    std::vector<bool> holding(texts.size(), false);
    bool narrows = true;
    for (const CqlValueTest *test : tests) {
      if (!MarkTextsMatching(index, *test, holding)) {
        narrows = false;
        break;
      }
      // A text without the attribute is searched, and the search says it has none.
      for (size_t t = 0; t < texts.size(); ++t)
        if (!HasAttribute(index, texts[t], test->name)) holding[t] = true;
    }
    if (!narrows) continue;
    if (!candidates) {
      candidates = std::move(holding);
    } else {
      for (size_t t = 0; t < texts.size(); ++t) (*candidates)[t] = (*candidates)[t] && holding[t];
    }
  }
  // A plain text is searched, and the search says a query reads annotated texts only.
  if (candidates)
    for (size_t t = 0; t < texts.size(); ++t)
      if (!texts[t].annotated) (*candidates)[t] = true;
  return candidates;
}

}  // namespace qv7
