// Feeds arbitrary bytes to the reader of pdftotext's layout output (what a PDF reads as, once
// pdftotext has run on it): it either raises platform::Error or gives a text whose tokens and
// structures lie within its running text, in order. Nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/error.h"
#include "runtime1/corpus/corpus_formats.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view layout(reinterpret_cast<const char *>(data), size);
  try {
    const qv7::AnnotatedText text = qv7::ReadPdfLayout(layout);
    uint32_t after = 0;
    for (const qv7::TextToken &token : text.tokens) {
      Check(token.length > 0 && token.start >= after);
      after = token.start + token.length;
      Check(after <= text.text.size());
    }
    for (const qv7::TextStructure &s : text.structures) {
      Check(s.start <= s.end && s.end < text.text.size() && text.text[s.marker] == u'\n');
    }
    Check(!text.MetadataValue("pages").empty());
  } catch (const platform::Error &) {
  }
  return 0;
}
