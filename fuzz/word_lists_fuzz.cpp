// Feeds arbitrary bytes, read as UTF-16 text, to the sentence splitters, the word and n-gram
// lists, markup removal and the repeated-sentence finder, and as a whole .docx archive and a
// document.xml part to the document reader. Nothing may crash, hang or read outside its text,
// and a few results are checked against what they promise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "runtime1/strings/word_lists.h"
#include "runtime1/text/sentences_and_words.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void FuzzSentences(std::u16string_view text, int32_t small) {
  for (const std::u16string &s : SentencesFromParagraph(text, u"", 0x0409, small))
    Check(!s.empty());
  SentencesFromParagraph(text, u". ", 0x0409, small);
  SentencesExtractedFromParagraph(true, small, text);
  SentencesExtractedFromParagraph(false, small, text);
  const int32_t n = static_cast<int32_t>(text.size());
  for (int32_t from : {-1, 0, 1, n / 2, n, n + 1}) {
    const int32_t end = EndOfSentence(from, text);
    Check(end == -1 || (end >= 1 && end <= n));
    const int32_t start = FirstValidStartOfSentence(text, from);
    Check(start >= 0 && start <= std::max(n, std::max(from, 1)));
  }
}

void FuzzLists(std::u16string_view text, int32_t small) {
  TWordCounter counter;
  CountWordsOfTxt(text, counter, 1);
  Check(counter.Tokens() == BasicWordCount(text));
  for (int32_t n : {2, 3}) SimpleNGramListOfTxt(text, n, small, true);
  const std::u16string without = WithoutMarkup(text, small);
  Check(without.size() <= text.size());
  // Nested open marks repeat the markup after them, so the result can grow with the square of
  // the text: a short piece is enough.
  const std::u16string_view piece = text.substr(0, 2048);
  Check(MarkupWithoutText(piece).size() <= piece.size() * piece.size());
  BagOfWordsSimilar(text, without, 0, 1, 1);
  TRepeatedChunks chunks;
  chunks.processing = true;
  chunks.AddedToRepeatedSentencesInTxt(0, text);
  RepeatedXCharChunks(101, 1, 3, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > 1 << 16) return 0;
  const std::string_view bytes(reinterpret_cast<const char *>(data), size);
  DocumentXmlText(bytes);
  DOCXBytesText(std::span<const uint8_t>(data, size));
  std::u16string text(size / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  const int32_t small = size == 0 ? 0 : data[0] % 12;
  FuzzSentences(text, small);
  FuzzLists(text, small);
  return 0;
}
