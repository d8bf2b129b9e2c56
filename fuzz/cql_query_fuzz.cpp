// Feeds arbitrary bytes to the query parser as a query. A query either raises platform::Error or
// parses; what parses prints in a form that parses back to the same form, and is matched against
// a small fixed annotated text within a small time budget: its hits (or an error, for an
// attribute the text lacks or a search out of time) must come in text order, without overlap,
// each of one token or more and no longer than the longest hit. Nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "runtime1/index/cql_matcher.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Two sentences in a paragraph, a multiword token, a heading, metadata.
qv7::AnnotatedText FixedText() {
  qv7::AnnotatedTextBuilder b(qv7::CorpusFormat::kConllu, {"lemma", "pos"});
  b.AddMetadata("year", "1999");
  b.AddToken(u"Title", {"title", "NOUN"});
  b.End(qv7::StructureKind::kHeading);
  b.AddToken(u"The", {"the", "DET"});
  b.AddToken(u"dogs", {"dog", "NOUN"});
  b.AddToken(u"bark", {"bark", "VERB"});
  b.AddToken(u".", {".", "PUNCT"});
  b.End(qv7::StructureKind::kSentence);
  b.AddToken(u"Cafés", {"café", "NOUN"});
  b.AddMultipartToken(u"don't");
  const std::string_view part1[] = {"do", "AUX"}, part2[] = {"not", "PART"};
  b.AddPart(part1);
  b.AddPart(part2);
  b.AddToken(u"close", {"close", "VERB"});
  b.AddToken(u"the", {"the", "DET"});
  b.AddToken(u"dogs", {"dog", "NOUN"});
  b.End(qv7::StructureKind::kSentence);
  b.End(qv7::StructureKind::kParagraph);
  return std::move(b).Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const qv7::AnnotatedText text = FixedText();
  const std::string_view query(reinterpret_cast<const char *>(data), size);
  qv7::CqlQuery parsed;
  try {
    parsed = qv7::ParseCql(query);
  } catch (const platform::Error &) {
    return 0;
  }
  const std::string printed = qv7::PrintedCql(parsed);
  try {
    Check(qv7::PrintedCql(qv7::ParseCql(printed)) == printed);
  } catch (const platform::Error &) {
    std::abort();  // the printed form must parse
  }
  const qv7::CqlMatchSettings settings{.longest_hit = 8, .time_limit_ms = 200};
  try {
    qv7::CqlMatcher matcher(parsed, settings);
    uint32_t next = 0;
    for (const qv7::CqlHit &hit : matcher.Hits(text)) {
      Check(hit.first >= next && hit.tokens >= 1 && hit.tokens <= settings.longest_hit);
      Check(hit.first + hit.tokens <= text.tokens.size());
      next = hit.first + hit.tokens;
    }
  } catch (const platform::Error &) {
  }
  return 0;
}
