// Formats told by names and bytes, named and parsed back; tagged text read into tokens with their
// tags, its running text what dropping the tags leaves.
#include "runtime1/corpus/corpus_formats.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/utf16_text.h"
#include "runtime1/text/sentences_and_words.h"

namespace qv7 {
namespace {

std::span<const uint8_t> Bytes(const std::string &text) {
  return {reinterpret_cast<const uint8_t *>(text.data()), text.size()};
}

TEST(CorpusFormats, ToldByNameAndContent) {
  const struct {
    const char *name;
    std::string bytes;
    CorpusFormat format;
  } cases[] = {
      {"a.conllu", "", CorpusFormat::kConllu},
      {"dir/B.CONLL", "", CorpusFormat::kConllu},
      {"a.vrt", "", CorpusFormat::kVertical},
      {"a.zip:x.vert", "", CorpusFormat::kVertical},
      {"a.xml", "<TEI xmlns=\"http://www.tei-c.org/ns/1.0\">", CorpusFormat::kTei},
      {"a.xml", "<root/>", CorpusFormat::kPlain},
      {"a.htm", "", CorpusFormat::kHtml},
      {"a.txt", "\xEF\xBB\xBF  <!DOCTYPE html><html>", CorpusFormat::kHtml},
      {"a.odt", "PK", CorpusFormat::kOdt},
      {"scan", "%PDF-1.7", CorpusFormat::kPdf},
      {"a.txt", "The/at dog/nn", CorpusFormat::kPlain},
      {"conllu", "", CorpusFormat::kPlain},
  };
  for (const auto &c : cases)
    EXPECT_EQ(DetectCorpusFormat(c.name, Bytes(c.bytes)), c.format) << c.name << " " << c.bytes;
}

TEST(CorpusFormats, NamesGoBothWays) {
  for (const CorpusFormat format :
       {CorpusFormat::kPlain, CorpusFormat::kConllu, CorpusFormat::kVertical, CorpusFormat::kTei,
        CorpusFormat::kHtml, CorpusFormat::kOdt, CorpusFormat::kPdf, CorpusFormat::kTagged})
    EXPECT_EQ(CorpusFormatNamed(CorpusFormatName(format)), format);
  EXPECT_EQ(CorpusFormatNamed("VERTICAL"), CorpusFormat::kVertical);
  EXPECT_FALSE(CorpusFormatNamed("docx"));
}

TEST(CorpusFormats, TaggedTextKeepsItsBlanksAndGivesTagsAsPartOfSpeech) {
  const std::string file = "The/at dog/nn\tran/vbd ./.\n\n  and/or/cc x /nil";
  CorpusFormatSettings settings;
  settings.tag_suffix = u'/';
  const AnnotatedText text = ReadTagged(Bytes(file), settings);
  const std::u16string dropped = DroppedTagSuffixes(platform::Utf8ToUtf16(file), u'/');
  EXPECT_EQ(text.text, dropped);
  std::string tokens;
  for (size_t t = 0; t < text.tokens.size(); ++t)
    tokens += platform::Utf16ToUtf8(std::u16string_view(text.text).substr(text.tokens[t].start,
                                                                          text.tokens[t].length)) +
              "=" + std::string(text.Value(0, static_cast<uint32_t>(t))) + " ";
  EXPECT_EQ(tokens, "The=at dog=nn ran=vbd .=. and/or=cc x= ");
  EXPECT_TRUE(text.structures.empty());
}

}  // namespace
}  // namespace qv7
