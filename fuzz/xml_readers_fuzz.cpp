// Feeds arbitrary bytes to the TEI and HTML readers (and so to the XML and HTML event readers
// under them). Either reader may refuse the bytes with platform::Error; nothing may crash, hang
// or allocate without bound, and every text read must hold together: tokens in order inside
// the running text, each structure's marker on a line break of its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/error.h"
#include "runtime1/corpus/corpus_formats.h"

namespace {

void Check(const qv7::AnnotatedText &text) {
  uint32_t end = 0;
  for (const qv7::TextToken &t : text.tokens) {
    if (t.start < end || t.start + t.length > text.text.size() || t.length == 0) std::abort();
    end = t.start + t.length;
  }
  for (const qv7::TextStructure &s : text.structures)
    if (s.start > s.end || s.marker >= text.text.size() || text.text[s.marker] != u'\n')
      std::abort();
  for (const qv7::TokenAttribute &a : text.attributes)
    if (a.of_part.size() != text.parts) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  try {
    for (const qv7::AnnotatedText &text : qv7::ReadTei(bytes)) Check(text);
  } catch (const platform::Error &) {
  }
  try {
    Check(qv7::ReadHtml(bytes));
  } catch (const platform::Error &) {
  }
  return 0;
}
