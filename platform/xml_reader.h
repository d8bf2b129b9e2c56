// XML and HTML documents in memory read as a stream of events (an element's start and end, its
// text) on libxml2: the only unit that calls libxml2. The readers of TEI, HTML and OpenDocument
// text (runtime1/corpus/corpus_formats.h) build on it.
//
//   platform::XmlReader reader(bytes, platform::XmlReader::kXml);
//   platform::XmlEvent event;
//   while (reader.Next(event)) {
//     if (event.kind == platform::XmlEvent::kStart && event.name == "p") ...
//   }
//
// Rules:
// - XML is read by libxml2's streaming reader (xmlTextReader), so a document is never held as a
//   tree. Entities are not expanded and no DTD is loaded, nothing is fetched from the network
//   and libxml2's "huge" mode stays off: an entity bomb and an external entity give nothing
//   but an error. The five predefined entities and character references are text as usual; a
//   reference to an entity that the document declares itself gives no event. A document in
//   another encoding than UTF-8 that says so in its declaration is converted.
// - HTML is parsed whole by libxml2's forgiving HTML parser (as browsers do, it never fails on
//   markup) and the tree walked without recursion. Bytes that are well-formed UTF-8 are read
//   as UTF-8; others by the document's own charset, else as ISO-8859-1 (libxml2's default).
//   Element names are lower case and have no namespace.
// - Every event carries its line as libxml2 records it (from 1; 0 when it knows none): for a
//   start, the line of its "<"; for an end, the start's line; for a text, the line where it
//   ends (where its first piece ends when libxml2 read it in pieces). HTML's lines stop at
//   65535. Every element gives a start and an end, an empty one too. Text is
//   UTF-8; white space between elements is text too (it separates words), comments and
//   processing instructions give nothing, CDATA is text.
// - Failures raise platform::Error "line N: what": libxml2's first error (its own message), an
//   element nested deeper than the limit, more events or more bytes of text than the limits.
//   libxml2 prints nothing: its messages are caught by the reader.
// - One object is used by one thread at a time; objects on other threads are independent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct XmlEvent {
  enum Kind : uint8_t { kStart, kEnd, kText };
  Kind kind = kText;
  std::string name;           // of an element (start and end): its local name
  std::string namespace_uri;  // of an element: its namespace, empty for none
  // A start's attributes, local name and value, in the document's order (namespace
  // declarations left out).
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // of a text event
  uint32_t line = 0;
  uint32_t depth = 0;  // of an element: 1 for the root; of a text: its element's depth + 1

  // The value of an attribute by local name, empty when the start has none of that name.
  std::string_view Attribute(std::string_view local_name) const;
};

struct XmlLimits {
  // Elements nested at most; XML deeper than 256 is refused by libxml2 whatever this says.
  uint32_t deepest = 256;
  uint64_t most_events = 64u << 20;     // starts, ends and texts of one document
  uint64_t most_text_bytes = 1u << 30;  // of all text events of one document
};

class XmlReader {
 public:
  enum Syntax : uint8_t { kXml, kHtml };

  // Reads `bytes`, which must outlive the reader. HTML is parsed here, so its reader may raise
  // platform::Error (nesting too deep); XML raises only from Next.
  XmlReader(std::span<const uint8_t> bytes, Syntax syntax, XmlLimits limits = {});
  ~XmlReader();
  XmlReader(const XmlReader &) = delete;
  XmlReader &operator=(const XmlReader &) = delete;

  // The next event into `event` (its strings reused); false at the end of the document. Raises
  // platform::Error for what cannot be read (see the rules); after that it answers false.
  bool Next(XmlEvent &event);

 private:
  class Source;
  class XmlSource;
  class HtmlSource;
  // Counts an event against the limits; raises when one is passed.
  void Count(const XmlEvent &event);

  std::unique_ptr<Source> source_;
  XmlLimits limits_;
  uint64_t events_ = 0, text_bytes_ = 0;
  bool failed_ = false;
};

}  // namespace platform
