// The attributes of the tokens that hits fall on, in annotated texts (corpus_formats.h): the
// filters the hits of a concordance must pass ("pos" and "NN*": the token's part of speech
// begins with NN), and the values its lines carry.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime1/corpus/annotated_texts.h"
#include "runtime1/search/concordance_lines.h"

namespace qv7 {

class HitAttributes {
 public:
  // Raises SettingsError for a filter without a name or a pattern.
  HitAttributes(const std::vector<std::pair<std::string, std::u16string>> &filters, uint32_t lcid);
  bool filters() const { return !filters_.empty(); }
  // Whether the hit begins a token that passes every filter: one of its parts' values of the
  // filter's attribute matches. A hit inside a token, in a text without annotation or without
  // the attribute never does.
  bool Keeps(const TSearchFound_Rec &hit, const AnnotatedText *text) const;
  // Sets line.attributes to the names and values of the token the hit begins on (the values
  // of its parts joined by "+"); empty when the text has no annotation or the hit no token.
  static void Fill(const TSearchFound_Rec &hit, const AnnotatedText *text, ConcordLine &line);

 private:
  std::vector<std::pair<std::string, ValuePattern>> filters_;
};

}  // namespace qv7
