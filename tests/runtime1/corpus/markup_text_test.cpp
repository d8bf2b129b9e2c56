// The running text of marked-up documents: white space collapsed however the character data
// comes in pieces, and the words of it as tokens.
#include "runtime1/corpus/markup_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/utf16_text.h"
#include "runtime1/text/sentences_and_words.h"

namespace qv7 {
namespace {

// Runs of XML white space as one space, none at either end: the running text of one paragraph.
std::u16string Collapsed(const std::string &utf8) {
  std::u16string out;
  for (const char16_t c : platform::Utf8ToUtf16(utf8)) {
    if (!IsMarkupSpace(c)) {
      out += c;
    } else if (!out.empty() && out.back() != u' ') {
      out += u' ';
    }
  }
  if (!out.empty() && out.back() == u' ') out.pop_back();
  return out;
}

TEST(MarkupText, WhiteSpaceCollapsedHoweverTheTextComesInPieces) {
  // Long runs of plain ASCII among white space of every kind and other characters, cut into
  // pieces anywhere (even inside a character), as a parser may hand them over.
  const std::vector<std::string> bits = {"a",
                                         "b",
                                         "word",
                                         " ",
                                         " ",
                                         "\t",
                                         "\n",
                                         "\r\n",
                                         "\xC3\xA9",
                                         "\xE2\x80\x94",
                                         "\xF0\x9D\x90\x80",
                                         "."};
  std::mt19937 random(11);
  for (int round = 0; round < 2000; ++round) {
    std::string document;
    for (size_t n = random() % 60; n > 0; --n) document += bits[random() % bits.size()];
    AnnotatedTextBuilder builder(CorpusFormat::kHtml, {});
    MarkupText text(builder);
    text.Begin(StructureKind::kParagraph);
    // Pieces end only between characters: a parser hands over whole characters.
    size_t at = 0;
    while (at < document.size()) {
      size_t end = std::min(document.size(), at + 1 + random() % 40);
      while (end < document.size() && (static_cast<unsigned char>(document[end]) & 0xC0) == 0x80)
        ++end;
      text.Text(std::string_view(document).substr(at, end - at));
      at = end;
    }
    text.End(StructureKind::kParagraph);
    const AnnotatedText built = std::move(builder).Finish();
    const std::u16string running = Collapsed(document);
    std::vector<std::pair<size_t, size_t>> words, tokens;
    ForEachWord(running, [&](size_t start, size_t n) { words.emplace_back(start, n); });
    // A paragraph that holds no word leaves no line.
    const std::u16string wanted = words.empty() ? running : running + u"\n";
    ASSERT_EQ(platform::Utf16ToUtf8(built.text), platform::Utf16ToUtf8(wanted))
        << "round " << round;
    for (const TextToken &token : built.tokens) tokens.emplace_back(token.start, token.length);
    ASSERT_EQ(tokens, words) << "round " << round;
  }
}

}  // namespace
}  // namespace qv7
