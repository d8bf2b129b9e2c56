#include "platform/xml_reader.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <climits>
#include <mutex>

#include "platform/error.h"
#include "platform/utf16_text.h"

namespace platform {

namespace {

// libxml2 sets up its globals once per process before any thread may parse.
void InitialiseLibxml() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

const char *Chars(const xmlChar *text) {
  return text == nullptr ? "" : reinterpret_cast<const char *>(text);
}

std::string LinePrefix(long line) {
  return "line " + std::to_string(line < 0 ? 0 : line) + ": ";
}

// The line of a node as libxml2 recorded it, 0 when it knows none.
uint32_t LineOf(const xmlNode *node) {
  const long line = node == nullptr ? -1 : xmlGetLineNo(node);
  return line <= 0 ? 0 : static_cast<uint32_t>(std::min<long>(line, UINT32_MAX));
}

std::string DeeperThan(uint32_t line, uint32_t deepest) {
  return LinePrefix(line) + "elements nested deeper than " + std::to_string(deepest);
}

// Takes libxml2's messages that reach the thread's structured handler (those of the HTML
// parser, which has no handler of its own to install) while the object lives, so that none is
// printed; puts the handler that was there back.
class QuietErrors {
 public:
  QuietErrors() : handler_(xmlStructuredError), context_(xmlStructuredErrorContext) {
    xmlSetStructuredErrorFunc(nullptr, [](void *, xmlErrorPtr) {});
  }
  ~QuietErrors() { xmlSetStructuredErrorFunc(context_, handler_); }
  QuietErrors(const QuietErrors &) = delete;
  QuietErrors &operator=(const QuietErrors &) = delete;

 private:
  xmlStructuredErrorFunc handler_;
  void *context_;
};

}  // namespace

std::string_view XmlEvent::Attribute(std::string_view local_name) const {
  for (const auto &[name, value] : attributes)
    if (name == local_name) return value;
  return {};
}

class XmlReader::Source {
 public:
  virtual ~Source() = default;
  // The next event; false at the end. Raises platform::Error.
  virtual bool Next(XmlEvent &event) = 0;
};

// XML through xmlTextReader, which parses as it is read.
class XmlReader::XmlSource : public Source {
 public:
  XmlSource(std::span<const uint8_t> bytes, uint32_t deepest) : deepest_(deepest) {
    if (bytes.size() > static_cast<size_t>(INT_MAX))
      throw Error("the document is larger than 2 GiB");
    InitialiseLibxml();
    // No XML_PARSE_NOENT (entities stay references), no XML_PARSE_DTDLOAD, no
    // XML_PARSE_HUGE (libxml2 keeps its own limits on depth and entity amplification).
    reader_ = xmlReaderForMemory(reinterpret_cast<const char *>(bytes.data()),
                                 static_cast<int>(bytes.size()), nullptr, nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_BIG_LINES);
    if (reader_ == nullptr) throw Error("the XML reader could not be made");
    xmlTextReaderSetStructuredErrorHandler(reader_, &XmlSource::OnError, this);
  }
  ~XmlSource() override { xmlFreeTextReader(reader_); }
  XmlSource(const XmlSource &) = delete;
  XmlSource &operator=(const XmlSource &) = delete;

  bool Next(XmlEvent &event) override {
    if (pending_end_) {
      // The end of an empty element, whose start came last.
      pending_end_ = false;
      event.kind = XmlEvent::kEnd;
      event.attributes.clear();
      return true;
    }
    while (true) {
      const int read = xmlTextReaderRead(reader_);
      if (!error_.empty()) throw Error(error_);
      if (read == 0) return false;
      if (read < 0)
        throw Error(LinePrefix(xmlTextReaderGetParserLineNumber(reader_)) +
                    "the document cannot be read");
      if (Fill(event)) return true;
    }
  }

 private:
  // The event of the reader's node; false for a node that gives none.
  bool Fill(XmlEvent &event) {
    const int type = xmlTextReaderNodeType(reader_);
    const xmlNode *node = xmlTextReaderCurrentNode(reader_);
    event.line = LineOf(node);
    if (event.line == 0)
      event.line = static_cast<uint32_t>(std::max(0, xmlTextReaderGetParserLineNumber(reader_)));
    event.depth = static_cast<uint32_t>(xmlTextReaderDepth(reader_) + 1);
    switch (type) {
      case XML_READER_TYPE_ELEMENT:
        if (event.depth > deepest_) throw Error(DeeperThan(event.line, deepest_));
        event.kind = XmlEvent::kStart;
        Name(event);
        Attributes(event);
        pending_end_ = xmlTextReaderIsEmptyElement(reader_) == 1;
        return true;
      case XML_READER_TYPE_END_ELEMENT:
        event.kind = XmlEvent::kEnd;
        Name(event);
        event.attributes.clear();
        return true;
      case XML_READER_TYPE_TEXT:
      case XML_READER_TYPE_CDATA:
      case XML_READER_TYPE_WHITESPACE:
      case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
        event.kind = XmlEvent::kText;
        event.text = Chars(xmlTextReaderConstValue(reader_));
        return true;
      default:
        return false;  // comments, processing instructions, entity references, the doctype
    }
  }

  void Name(XmlEvent &event) {
    event.name = Chars(xmlTextReaderConstLocalName(reader_));
    event.namespace_uri = Chars(xmlTextReaderConstNamespaceUri(reader_));
  }

  void Attributes(XmlEvent &event) {
    event.attributes.clear();
    if (xmlTextReaderHasAttributes(reader_) != 1) return;
    while (xmlTextReaderMoveToNextAttribute(reader_) == 1) {
      if (xmlTextReaderIsNamespaceDecl(reader_) == 1) continue;
      event.attributes.emplace_back(Chars(xmlTextReaderConstLocalName(reader_)),
                                    Chars(xmlTextReaderConstValue(reader_)));
    }
    xmlTextReaderMoveToElement(reader_);
  }

  // Keeps the first error (warnings pass); libxml2's own limit on depth is said as ours is.
  static void OnError(void *self, xmlErrorPtr error) {
    auto *source = static_cast<XmlSource *>(self);
    if (error == nullptr || error->level < XML_ERR_ERROR || !source->error_.empty()) return;
    std::string message = Chars(reinterpret_cast<const xmlChar *>(error->message));
    // One line: libxml2 puts some details (the bytes that are not UTF-8) on a line of their own.
    std::replace(message.begin(), message.end(), '\n', ' ');
    while (!message.empty() && message.back() == ' ') message.pop_back();
    if (message.starts_with("Excessive depth in document"))
      message = "elements nested deeper than " + std::to_string(xmlParserMaxDepth);
    if (message.empty()) message = "the document is not well formed";
    source->error_ = LinePrefix(error->line) + message;
  }

  xmlTextReaderPtr reader_ = nullptr;
  uint32_t deepest_;
  bool pending_end_ = false;
  std::string error_;  // the first error libxml2 reported
};

// HTML through libxml2's HTML parser into a tree, walked without recursion.
class XmlReader::HtmlSource : public Source {
 public:
  HtmlSource(std::span<const uint8_t> bytes, uint32_t deepest) : deepest_(deepest) {
    if (bytes.size() > static_cast<size_t>(INT_MAX))
      throw Error("the document is larger than 2 GiB");
    InitialiseLibxml();
    const std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    // libxml2 takes HTML without a charset for ISO-8859-1; UTF-8 is far likelier today, and
    // bytes that are well-formed UTF-8 hardly ever are anything else.
    const char *encoding = IsWellFormedUtf8(text) ? "UTF-8" : nullptr;
    QuietErrors quiet;
    doc_ = htmlReadMemory(
        text.data(), static_cast<int>(text.size()), nullptr, encoding,
        HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    // An empty document gives no tree, and no events.
    node_ = doc_ == nullptr ? nullptr : doc_->children;
  }
  ~HtmlSource() override { xmlFreeDoc(doc_); }
  HtmlSource(const HtmlSource &) = delete;
  HtmlSource &operator=(const HtmlSource &) = delete;

  bool Next(XmlEvent &event) override {
    while (node_ != nullptr) {
      xmlNode *node = node_;
      if (leaving_) {
        const uint32_t depth = ancestors_ + 1;
        Leave();
        if (node->type != XML_ELEMENT_NODE) continue;
        event.kind = XmlEvent::kEnd;
        event.name = Chars(node->name);
        event.namespace_uri.clear();
        event.attributes.clear();
        event.line = LineOf(node);
        event.depth = depth;
        return true;
      }
      event.line = LineOf(node);
      event.depth = ancestors_ + 1;
      if (node->type == XML_ELEMENT_NODE) {
        if (event.depth > deepest_) throw Error(DeeperThan(event.line, deepest_));
        Start(node, event);
        Enter();
        return true;
      }
      leaving_ = true;
      if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        event.kind = XmlEvent::kText;
        event.text = Chars(node->content);
        return true;
      }
    }
    return false;
  }

 private:
  static void Start(const xmlNode *node, XmlEvent &event) {
    event.kind = XmlEvent::kStart;
    event.name = Chars(node->name);
    event.namespace_uri.clear();
    event.attributes.clear();
    for (const xmlAttr *a = node->properties; a != nullptr; a = a->next) {
      xmlChar *value = xmlNodeListGetString(node->doc, a->children, 1);
      event.attributes.emplace_back(Chars(a->name), Chars(value));
      xmlFree(value);
    }
  }

  // Into the node's children, or past it when it has none.
  void Enter() {
    if (node_->children != nullptr) {
      node_ = node_->children;
      ++ancestors_;
    } else {
      leaving_ = true;
    }
  }

  // To the next sibling, entering it, or up to the parent, leaving it; nowhere past the root.
  void Leave() {
    if (node_->next != nullptr) {
      node_ = node_->next;
      leaving_ = false;
      return;
    }
    node_ = node_->parent;
    if (node_ == nullptr || node_->type == XML_HTML_DOCUMENT_NODE ||
        node_->type == XML_DOCUMENT_NODE) {
      node_ = nullptr;
      return;
    }
    --ancestors_;
    leaving_ = true;
  }

  xmlDocPtr doc_ = nullptr;
  xmlNode *node_ = nullptr;  // the node entered or being left
  bool leaving_ = false;     // node_'s children (if any) were given
  uint32_t ancestors_ = 0;   // the elements above node_
  uint32_t deepest_;
};

XmlReader::XmlReader(std::span<const uint8_t> bytes, Syntax syntax, XmlLimits limits)
    : limits_(limits) {
  if (syntax == kHtml)
    source_ = std::make_unique<HtmlSource>(bytes, limits_.deepest);
  else
    source_ = std::make_unique<XmlSource>(bytes, limits_.deepest);
}

XmlReader::~XmlReader() = default;

bool XmlReader::Next(XmlEvent &event) {
  if (failed_) return false;
  try {
    if (!source_->Next(event)) return false;
    Count(event);
    return true;
  } catch (...) {
    failed_ = true;
    throw;
  }
}

void XmlReader::Count(const XmlEvent &event) {
  if (++events_ > limits_.most_events)
    throw Error(LinePrefix(event.line) + "more than " + std::to_string(limits_.most_events) +
                " elements and texts in one document");
  if (event.kind != XmlEvent::kText) return;
  text_bytes_ += event.text.size();
  if (text_bytes_ > limits_.most_text_bytes)
    throw Error(LinePrefix(event.line) + "more than " + std::to_string(limits_.most_text_bytes) +
                " bytes of text in one document");
}

}  // namespace platform
