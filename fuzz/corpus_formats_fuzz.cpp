// Feeds arbitrary bytes to the readers of annotated corpus files (the first byte picks the
// reader, the rest is the file), all in one target so that they share its seconds. A reader
// either raises platform::Error or gives texts whose tokens, parts, attribute values and
// structures all lie within the running text; nothing may crash or hang. The running text then
// goes through the structure markers of a concordance.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "runtime1/corpus/corpus_formats.h"
#include "runtime1/text/text_section_boundaries.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckText(const qv7::AnnotatedText &text) {
  const size_t size = text.text.size();
  uint32_t parts = 0;
  for (size_t t = 0; t < text.tokens.size(); ++t) {
    const qv7::TextToken &token = text.tokens[t];
    Check(token.start <= size && token.length <= size - token.start);
    Check(t == 0 || token.start >= text.tokens[t - 1].start + text.tokens[t - 1].length);
    Check(token.first_part >= parts);
    const auto [first, end] = text.PartsOf(t);
    Check(first < end && end <= text.parts);
    parts = end;
  }
  Check(parts == text.parts);
  for (const qv7::TokenAttribute &attribute : text.attributes) {
    Check(attribute.of_part.size() == text.parts);
    for (const uint32_t value : attribute.of_part) Check(value < attribute.values.size());
  }
  for (const qv7::TextStructure &s : text.structures)
    Check(s.start <= s.end && s.end == s.marker && s.marker < size && text.text[s.marker] == u'\n');
  TCharTypeArray types = BuildCharTypeArray(std::u16string_view(text.text), 0x0409);
  (void)qv7::MarkStructureEnds(text, types);
}

// The texts of the bytes as the reader the selector picks reads them: CoNLL-U, a vertical file,
// pdftotext's layout of a PDF, TEI (and the XML event reader under it) or HTML.
std::vector<qv7::AnnotatedText> Read(uint8_t selector, std::span<const uint8_t> bytes) {
  switch (selector % 5) {
    case 0:
      return qv7::ReadAnnotatedTexts(qv7::CorpusFormat::kConllu, bytes, {});
    case 1:
      return qv7::ReadAnnotatedTexts(qv7::CorpusFormat::kVertical, bytes, {});
    case 2: {
      std::vector<qv7::AnnotatedText> texts;
      texts.push_back(qv7::ReadPdfLayout(
          std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size())));
      Check(!texts.back().MetadataValue("pages").empty());
      return texts;
    }
    case 3:
      return qv7::ReadTei(bytes);
    default: {
      std::vector<qv7::AnnotatedText> texts;
      texts.push_back(qv7::ReadHtml(bytes));
      return texts;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  try {
    for (const qv7::AnnotatedText &text : Read(data[0], {data + 1, size - 1})) CheckText(text);
  } catch (const platform::Error &) {
  }
  return 0;
}
