// XML and HTML read as events: starts, ends (empty elements too), text, namespaces, attributes
// and lines; malformed and hostile documents refused with the line, quickly and silently.
#include "platform/xml_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/error.h"

namespace platform {
namespace {

// Views the string's bytes without copying them, so the string must outlive any reader given the
// span.
std::span<const uint8_t> Bytes(const std::string &text) {
  return {reinterpret_cast<const uint8_t *>(text.data()), text.size()};
}

// The events of a document, one a line: "3 <ns|name a=v>", "3 </name>", "3 'text'".
std::string Events(const std::string &document, XmlReader::Syntax syntax, XmlLimits limits = {}) {
  // Reads until Next returns false. Any Error it throws reaches the caller.
  XmlReader reader(Bytes(document), syntax, limits);
  XmlEvent event;
  std::string out;
  while (reader.Next(event)) {
    out += std::to_string(event.line) + " ";
    switch (event.kind) {
      case XmlEvent::kStart:
        // The namespace URI and a bar appear only when the element has a URI. Attributes follow in
        // document order.
        out += "<" + (event.namespace_uri.empty() ? "" : event.namespace_uri + "|") + event.name;
        for (const auto &[name, value] : event.attributes) out += " " + name + "=" + value;
        out += ">";
        break;
      case XmlEvent::kEnd:
        out += "</" + event.name + ">";
        break;
      case XmlEvent::kText:
        out += "'" + event.text + "'";
        break;
    }
    // The depth closes each event line. A start and its end share a depth, and text inside an
    // element is one deeper.
    out += "@" + std::to_string(event.depth) + "\n";
  }
  return out;
}

// The message a document is refused with, or "(read)" when it is read.
std::string Refusal(const std::string &document, XmlReader::Syntax syntax, XmlLimits limits = {}) {
  // An Error becomes the returned message. Any other exception escapes and fails the test.
  try {
    Events(document, syntax, limits);
  } catch (const Error &e) {
    return e.what();
  }
  return "(read)";
}

// Wraps a single x in depth openings and closings, for example Nested(2, "<a>", "</a>") gives
// <a><a>x</a></a>.
std::string Nested(size_t depth, const std::string &open, const std::string &close) {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text += open;
  text += "x";
  for (size_t i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(XmlReader, EventsOfWellFormedDocuments) {
  const struct {
    const char *what;
    std::string document, events;
  } cases[] = {
      {"an empty element gives a start and an end; attributes in order",
       "<a><b x=\"1\" y='two'/></a>", "1 <a>@1\n1 <b x=1 y=two>@2\n1 </b>@2\n1 </a>@1\n"},
      {"namespaces by URI, local names, declarations left out of the attributes",
       "<t:r xmlns:t=\"urn:t\" xmlns=\"urn:d\"><e t:k=\"v\">x</e></t:r>",
       "1 <urn:t|r>@1\n1 <urn:d|e k=v>@2\n1 'x'@3\n1 </e>@2\n1 </r>@1\n"},
      {"lines of starts and of where texts end; white space between elements is text",
       "<a>\n  <b>one\ntwo</b>\n</a>",
       "1 <a>@1\n2 '\n  '@2\n2 <b>@2\n3 'one\ntwo'@3\n2 </b>@2\n4 '\n'@2\n1 </a>@1\n"},
      {"predefined entities, character references and CDATA are text; comments and "
       "processing instructions give nothing",
       "<?xml version=\"1.0\"?><!-- c --><a>&lt;&amp;&#233;&#x1F600;<![CDATA[<x>]]><?pi z?></a>",
       "1 <a>@1\n1 '<&\xC3\xA9\xF0\x9F\x98\x80<x>'@2\n1 </a>@1\n"},
      {"a declared encoding is converted to UTF-8",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xE9</a>",
       "1 <a>@1\n1 'caf\xC3\xA9'@2\n1 </a>@1\n"},
      {"a byte-order mark is read past", "\xEF\xBB\xBF<a/>", "1 <a>@1\n1 </a>@1\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Events(c.document, XmlReader::kXml), c.events);
  }
}

TEST(XmlReader, MalformedAndHostileDocumentsAreRefusedQuicklyWithTheLine) {
  // lol1 holds ten references to lol, and each of lol2 to lol9 holds ten to the level below. Fully
  // expanded, lol9 would be 10^9 copies of "lol".
  std::string bomb =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n"
      "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n";
  for (int i = 2; i <= 9; ++i) {
    std::string refs;
    for (int k = 0; k < 10; ++k) refs += "&lol" + std::to_string(i - 1) + ";";
    bomb += "<!ENTITY lol" + std::to_string(i) + " \"" + refs + "\">\n";
  }
  bomb += "]>\n<lolz>&lol9;</lolz>\n";
  const struct {
    const char *what;
    std::string document;
    std::string message_start, message_part;
  } cases[] = {
      {"an unclosed element", "<a>\n<b>text\n</a>", "line 3: ", "mismatch"},
      {"the end of the document in an element", "<a>\n<b>", "line 2: ", "end"},
      {"an invalid UTF-8 byte", "<a>\nok\n\xFF</a>", "line 3: ", "UTF-8"},
      {"an undeclared entity", "<a>&nbsp;</a>", "line 1: ", "nbsp"},
      {"an entity bomb", bomb, "line ", "entit"},
      {"10,000 elements nested", Nested(10000, "<a>", "</a>"),
       "line 1: ", "nested deeper than 256"},
      {"text after the root", "<a/>\nx", "line 2: ", "Extra content"},
      {"no document", "", "line ", ""},
  };
  // Every refusal must take under two seconds, print nothing to stderr, begin with the line
  // prefix, contain the expected part and fit on one line.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    const std::string message = Refusal(c.document, XmlReader::kXml);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(message.starts_with(c.message_start)) << message;
    // For the empty document the part is empty and find("") always matches, so only the "line "
    // prefix is checked.
    EXPECT_NE(message.find(c.message_part), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

TEST(XmlReader, AnExternalEntityIsNeverFetched) {
  // Without entity expansion the reference gives no event: the file's bytes never appear.
  const std::string document =
      "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><a>[&x;]</a>";
  // The text around the reference arrives as two separate events, '[' and ']', with nothing
  // between them.
  EXPECT_EQ(Events(document, XmlReader::kXml), "1 <a>@1\n1 '['@2\n1 ']'@2\n1 </a>@1\n");
}

TEST(XmlReader, LimitsOnDepthEventsAndTextNameTheLine) {
  const std::string document = "<a>\n<b>\n<c>\n<d>hello</d></c></b></a>";
  const struct {
    const char *what;
    XmlLimits limits;
    std::string message;
  } cases[] = {
      {"depth", {3, 1000, 1000}, "line 4: elements nested deeper than 3"},
      {"events", {256, 5, 1000}, "line 4: more than 5 elements and texts in one document"},
      {"text", {256, 1000, 4}, "line 4: more than 4 bytes of text in one document"},
      {"within every limit", {4, 14, 9}, "(read)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Refusal(document, XmlReader::kXml, c.limits), c.message);
  }
}

// HTML mode supplies the missing html and body elements, closes an open p when the next p starts,
// lowercases names and knows HTML entities such as &nbsp;.
TEST(XmlReader, HtmlIsReadAsBrowsersForgiveIt) {
  const struct {
    const char *what;
    std::string document, events;
  } cases[] = {
      {"implied elements, unclosed paragraphs, upper-case names, entities",
       "<P>one<P>two&nbsp;&amp;</p>",
       "1 <html>@1\n1 <body>@2\n1 <p>@3\n1 'one'@4\n1 </p>@3\n1 <p>@3\n1 'two\xC2\xA0&'@4\n"
       "1 </p>@3\n1 </body>@2\n1 </html>@1\n"},
      {"UTF-8 without a charset is UTF-8; attributes without values",
       "<html><body><div hidden>caf\xC3\xA9</div></body></html>",
       "1 <html>@1\n1 <body>@2\n1 <div hidden=>@3\n1 'caf\xC3\xA9'@4\n1 </div>@3\n1 </body>@2\n"
       "1 </html>@1\n"},
      {"other bytes by the page's charset",
       "<html><head><meta charset=\"windows-1252\"></head><body>\x93q\x94</body></html>",
       "1 <html>@1\n1 <head>@2\n1 <meta charset=windows-1252>@3\n1 </meta>@3\n1 </head>@2\n"
       "1 <body>@2\n1 '\xE2\x80\x9Cq\xE2\x80\x9D'@3\n1 </body>@2\n1 </html>@1\n"},
      {"a script's text is text; comments give nothing; lines",
       "<html><body>\n<script>a<b</script><!-- c --></body></html>",
       "1 <html>@1\n1 <body>@2\n2 '\n'@3\n2 <script>@3\n2 'a<b'@4\n2 </script>@3\n"
       "1 </body>@2\n1 </html>@1\n"},
      {"nothing at all", "", ""},
  };
  // The tolerated errors must produce no diagnostics on stderr.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Events(c.document, XmlReader::kHtml), c.events);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

TEST(XmlReader, DeepHtmlIsRefusedQuicklyWithoutRecursion) {
  // html and body take depths 1 and 2, so the 255th div reaches depth 257 and crosses the default
  // 256. Every depth tried is refused with that same message within five seconds.
  for (const size_t depth : {size_t{300}, size_t{10000}, size_t{200000}}) {
    SCOPED_TRACE(depth);
    const auto start = std::chrono::steady_clock::now();
    const std::string message =
        Refusal("<html><body>" + Nested(depth, "<div>", "</div>"), XmlReader::kHtml);
    EXPECT_EQ(message, "line 1: elements nested deeper than 256");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
}

// The mismatched end </a> makes Next throw. After that the reader stays failed, and a further Next
// returns false without throwing again.
TEST(XmlReader, AfterAFailureNextAnswersFalse) {
  const std::string document = "<a><b></a>";
  XmlReader reader(Bytes(document), XmlReader::kXml);
  XmlEvent event;
  EXPECT_THROW(
      {
        while (reader.Next(event)) {
        }
      },
      Error);
  EXPECT_FALSE(reader.Next(event));
}

}  // namespace
}  // namespace platform
