// Formats told by names and bytes (TEI by its root element in the TEI namespace, HTML by name
// or its first tag, an OpenDocument text by name or its stored "mimetype" member), named and
// parsed back; tagged text read into tokens with their tags, its running text what dropping
// the tags leaves.
#include "runtime1/corpus/corpus_formats.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/utf16_text.h"
#include "runtime1/corpus/annotated_text_views.h"
#include "runtime1/text/sentences_and_words.h"

namespace qv7 {
namespace {

using namespace annotated_text_views;

// Listed extensions decide whatever the bytes, in any letter case, also after an archive's "name:"
// prefix. Otherwise the bytes decide, and what neither tells is plain. E.g. a byte-order mark and
// blanks before "<!DOCTYPE html>" still give HTML, while ".xml" with "<root/>", and "conllu"
// without a dot, are plain.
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
  // The name and bytes are streamed because this loop has no SCOPED_TRACE to name the failing
  // case.
  for (const auto &c : cases)
    EXPECT_EQ(DetectCorpusFormat(c.name, Bytes(c.bytes)), c.format) << c.name << " " << c.bytes;
}

// Each listed format's name parses back to it. Parsing ignores letter case, and an unknown name
// gives a value that tests false.
TEST(CorpusFormats, NamesGoBothWays) {
  for (const CorpusFormat format :
       {CorpusFormat::kPlain, CorpusFormat::kConllu, CorpusFormat::kVertical, CorpusFormat::kTei,
        CorpusFormat::kHtml, CorpusFormat::kOdt, CorpusFormat::kPdf, CorpusFormat::kTagged})
    EXPECT_EQ(CorpusFormatNamed(CorpusFormatName(format)), format);
  EXPECT_EQ(CorpusFormatNamed("VERTICAL"), CorpusFormat::kVertical);
  EXPECT_FALSE(CorpusFormatNamed("docx"));
}

// "and/or/cc" splits at its last slash into the token "and/or" and the tag "cc". "x" has no slash
// and gets an empty tag, and "/nil", with nothing before its slash, gives no token. The tab, the
// blank line and the leading spaces stay where they were, as in DroppedTagSuffixes' result.
TEST(CorpusFormats, TaggedTextKeepsItsBlanksAndGivesTagsAsPartOfSpeech) {
  const std::string file = "The/at dog/nn\tran/vbd ./.\n\n  and/or/cc x /nil";
  CorpusFormatSettings settings;
  settings.tag_suffix = u'/';
  const AnnotatedText text = ReadTagged(Bytes(file), settings);
  const std::u16string dropped = DroppedTagSuffixes(platform::Utf8ToUtf16(file), u'/');
  EXPECT_EQ(text.text, dropped);
  std::string tokens;
  // Value(0, t) reads the first attribute of token t, which holds the tags here. Each token's span
  // is cut from the running text by its start and length.
  for (size_t t = 0; t < text.tokens.size(); ++t)
    tokens += platform::Utf16ToUtf8(std::u16string_view(text.text).substr(text.tokens[t].start,
                                                                          text.tokens[t].length)) +
              "=" + std::string(text.Value(0, static_cast<uint32_t>(t))) + " ";
  EXPECT_EQ(tokens, "The=at dog=nn ran=vbd .=. and/or=cc x= ");
  // Tagged text marks no sentences or paragraphs, so even the blank line makes no structure.
  EXPECT_TRUE(text.structures.empty());
}

// The first local header of a zip archive and its data: a member `name` holding `data`, stored
// (method 0) or said to be deflated (8).
std::string FirstMember(const std::string &name, const std::string &data, uint8_t method) {
  // Writes a 16-bit value as two bytes, low byte first, as zip headers store numbers.
  const auto u16 = [](size_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
  };
  std::string bytes = "PK\x03\x04";
  // Version needed 10, flags 0, the method, time and date 0, then four zero bytes where the CRC-32
  // sits.
  bytes += u16(10) + u16(0) + u16(method) + u16(0) + u16(0) + std::string(4, '\0');
  // The compressed and uncompressed sizes, each 32 bits with a zero high half, are both the data's
  // length.
  bytes += u16(data.size()) + u16(0) + u16(data.size()) + u16(0);
  // The name length and a zero extra-field length are followed by the name and then the data,
  // unchanged even when the method says 8.
  bytes += u16(name.size()) + u16(0) + name + data;
  // A second local-header signature follows, so the first member looks like the start of a longer
  // archive.
  return bytes + "PK\x03\x04 and the rest of the archive";
}

TEST(CorpusFormats, DetectedByNameAndFirstBytes) {
  const std::string tei_ns = "http://www.tei-c.org/ns/1.0";
  const std::string odt = "application/vnd.oasis.opendocument.text";
  // The header takes 30 bytes and "mimetype" 8, and the ODT mimetype is 39 bytes, so the member
  // ends at byte 77. Cutting at 60 leaves its data 17 bytes short. "mimetypx" has the same length
  // as "mimetype", so only the name differs.
  const struct {
    const char *what;
    std::string name, bytes;
    CorpusFormat format;
  } cases[] = {
      {"TEI after a declaration, processing instructions and a comment", "n.xml",
       "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<?xml-model href=\"a.rng\"?><!-- <x> -->\n"
       "<TEI xmlns=\"" +
           tei_ns + "\" xml:id=\"a\">",
       CorpusFormat::kTei},
      {"a prefixed TEI element and a doctype with an internal subset", "n.TEI",
       "<!DOCTYPE tei:TEI [<!ENTITY e \"<x>\">]><tei:TEI xmlns:tei=\"" + tei_ns + "\">",
       CorpusFormat::kTei},
      {"a teiCorpus", "c.xml", "<teiCorpus xmlns=\"" + tei_ns + "\">", CorpusFormat::kTei},
      {"a TEI element outside the namespace is not TEI", "n.xml", "<TEI><text/></TEI>",
       CorpusFormat::kPlain},
      {"the namespace beyond the root's tag is not TEI", "n.xml",
       "<doc><TEI xmlns=\"" + tei_ns + "\"/></doc>", CorpusFormat::kPlain},
      {"TEI needs its extension", "n.txt", "<TEI xmlns=\"" + tei_ns + "\">", CorpusFormat::kPlain},
      {"HTML by extension", "p.HTM", "anything", CorpusFormat::kHtml},
      {"XHTML by extension", "p.xhtml", "<html/>", CorpusFormat::kHtml},
      {"HTML by its doctype", "page", "\n  <!DOCTYPE html>", CorpusFormat::kHtml},
      {"HTML by its first tag", "page.txt", "<HTML lang=\"en\">", CorpusFormat::kHtml},
      {"ODT by extension", "d.odt", "x", CorpusFormat::kOdt},
      {"ODT by its stored mimetype", "d", FirstMember("mimetype", odt, 0), CorpusFormat::kOdt},
      {"a mimetype said to be deflated is not told", "d", FirstMember("mimetype", odt, 8),
       CorpusFormat::kPlain},
      {"a spreadsheet is not an ODT", "d",
       FirstMember("mimetype", "application/vnd.oasis.opendocument.spreadsheet", 0),
       CorpusFormat::kPlain},
      {"a truncated archive", "d", FirstMember("mimetype", odt, 0).substr(0, 60),
       CorpusFormat::kPlain},
      {"another first member", "d", FirstMember("mimetypx", odt, 0), CorpusFormat::kPlain},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DetectCorpusFormat(c.name, Bytes(c.bytes)), c.format);
  }
}

}  // namespace
}  // namespace qv7
