/*
 * Turns name and pattern pairs into attribute filters for concordance hits in annotated texts,
 * then tests a hit against them and copies its token's attribute values onto a line. The
 * constructor builds each pattern once, and Keeps and Fill then look up the token at the hit's
 * character position.
 */
#include "runtime1/jobs/hit_attributes.h"

#include "runtime1/corpus/corpus_reports.h"

namespace qv7 {

HitAttributes::HitAttributes(const std::vector<std::pair<std::string, std::u16string>> &filters,
                             uint32_t lcid) {
  for (const auto &[name, pattern] : filters) {
    if (name.empty() || pattern.empty())
      throw SettingsError("an attribute filter wants NAME=VALUE, both given");
    // Each pattern is built once with the given locale id, so every hit is matched by the same
    // rules.
    filters_.emplace_back(name, ValuePattern(pattern, lcid));
  }
}

bool HitAttributes::Keeps(const TSearchFound_Rec &hit, const AnnotatedText *text) const {
  if (text == nullptr || hit.hit_pos_in_characters < 0) return false;
  const auto at = static_cast<uint32_t>(hit.hit_pos_in_characters);
  const int64_t token = text->TokenAt(at);
  // A hit on a token begins it: the engine's words inside a token ("enter" of "re-enter") are
  // not hits on it, so that each token is found once.
  if (token < 0 || text->tokens[static_cast<size_t>(token)].start != at) return false;
  const auto [first, end] = text->PartsOf(static_cast<size_t>(token));
  for (const auto &[name, pattern] : filters_) {
    const int32_t a = text->AttributeNamed(name);
    if (a < 0) return false;
    bool any = false;
    // Filters are joined by and, a token's parts by or: with pos NN* a token whose parts are DT
    // and NN passes, since one part matches.
    for (uint32_t p = first; p < end && !any; ++p)
      any = pattern.Matches(text->Value(static_cast<size_t>(a), p));
    if (!any) return false;
  }
  return true;
}

void HitAttributes::Fill(const TSearchFound_Rec &hit, const AnnotatedText *text,
                         ConcordLine &line) {
  line.attributes.clear();
  if (text == nullptr || hit.hit_pos_in_characters < 0) return;
  // Unlike Keeps, this does not ask that the hit begin the token, so a hit inside a token still
  // gets that token's values.
  const int64_t token = text->TokenAt(static_cast<uint32_t>(hit.hit_pos_in_characters));
  if (token < 0) return;
  for (size_t a = 0; a < text->attributes.size(); ++a)
    line.attributes.emplace_back(text->attributes[a].name,
                                 text->JoinedValue(a, static_cast<size_t>(token)));
}

}  // namespace qv7
