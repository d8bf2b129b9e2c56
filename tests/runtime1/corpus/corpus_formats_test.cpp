// The format of a file told by its name and first bytes: TEI by its root element in the TEI
// namespace, HTML by name or its first tag, an OpenDocument text by name or its stored
// "mimetype" member.
#include "runtime1/corpus/corpus_formats.h"

#include <gtest/gtest.h>

#include <string>

namespace qv7 {
namespace {

std::span<const uint8_t> Bytes(const std::string &text) {
  return {reinterpret_cast<const uint8_t *>(text.data()), text.size()};
}

// The first local header of a zip archive and its data: a member `name` holding `data`, stored
// (method 0) or said to be deflated (8).
std::string FirstMember(const std::string &name, const std::string &data, uint8_t method) {
  const auto u16 = [](size_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
  };
  std::string bytes = "PK\x03\x04";
  bytes += u16(10) + u16(0) + u16(method) + u16(0) + u16(0) + std::string(4, '\0');
  bytes += u16(data.size()) + u16(0) + u16(data.size()) + u16(0);
  bytes += u16(name.size()) + u16(0) + name + data;
  return bytes + "PK\x03\x04 and the rest of the archive";
}

TEST(CorpusFormats, DetectedByNameAndFirstBytes) {
  const std::string tei_ns = "http://www.tei-c.org/ns/1.0";
  const std::string odt = "application/vnd.oasis.opendocument.text";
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
