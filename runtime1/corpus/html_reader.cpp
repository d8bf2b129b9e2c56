// HTML pages, parsed as a browser would (forgiving of broken markup) and read as events.
//
// Metadata: the head's title as "title", each meta element with a name and a content as that
// name (lower case) and its content ("author", "description", "keywords"), the html element's
// lang as "language".
//
// The running text is the visible text of body: script, style, nav, noscript, template, iframe
// and svg, and elements marked hidden, are left out (a page's menus live in nav). In it:
//   p and li        a paragraph (a list item reads as a paragraph of its own)
//   h1 - h6         a heading
//   section, article  a section
//   br, and the other elements that lay out blocks (div, table cells, blockquote, pre, ...):
//                   a break between words, no structure: pages nest divs for their layout,
//                   and a div read as a section or paragraph would count that layout
//   every other element (a, b, em, span, ...): nothing, so a word it cuts stays one word
#include <algorithm>
#include <cctype>

#include "platform/error.h"
#include "platform/xml_reader.h"
#include "runtime1/corpus/corpus_formats.h"
#include "runtime1/corpus/markup_text.h"

namespace qv7 {

namespace {

constexpr std::string_view kLeftOut[] = {"script",   "style",  "nav", "noscript",
                                         "template", "iframe", "svg", "head"};
constexpr std::string_view kBlocks[] = {
    "address", "aside",  "blockquote", "br",       "caption",    "dd",     "details", "dialog",
    "div",     "dl",     "dt",         "fieldset", "figcaption", "figure", "footer",  "form",
    "header",  "hr",     "legend",     "main",     "ol",         "pre",    "summary", "table",
    "tbody",   "td",     "tfoot",      "th",       "thead",      "tr",     "ul",      "body",
    "html",    "option", "select",     "textarea", "center",     "menu"};

template <size_t N>
bool In(const std::string_view (&names)[N], std::string_view name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

std::optional<StructureKind> StructureOf(std::string_view name) {
  if (name == "p" || name == "li") return StructureKind::kParagraph;
  if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')
    return StructureKind::kHeading;
  if (name == "section" || name == "article") return StructureKind::kSection;
  return std::nullopt;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

class HtmlReader {
 public:
  explicit HtmlReader(std::span<const uint8_t> bytes)
      : reader_(bytes, platform::XmlReader::kHtml),
        builder_(CorpusFormat::kHtml, {}),
        markup_(builder_) {}

  AnnotatedText Read() && {
    platform::XmlEvent event;
    while (reader_.Next(event)) {
      switch (event.kind) {
        case platform::XmlEvent::kStart:
          Start(event);
          break;
        case platform::XmlEvent::kEnd:
          End(event);
          break;
        case platform::XmlEvent::kText:
          if (in_title_) title_ += event.text;
          if (left_out_depth_ == 0 && in_body_) markup_.Text(event.text);
          break;
      }
    }
    markup_.Flush();
    AddTitle();
    for (auto &[key, value] : meta_) builder_.AddMetadata(std::move(key), std::move(value));
    return std::move(builder_).Finish();
  }

 private:
  void Start(const platform::XmlEvent &event) {
    const std::string &name = event.name;
    if (name == "html" && event.depth == 1) {
      const std::string lang = CollapsedSpace(event.Attribute("lang"));
      if (!lang.empty()) meta_.emplace_back("language", lang);
    } else if (name == "title" && !saw_title_ && !in_body_) {
      in_title_ = saw_title_ = true;
    } else if (name == "meta") {
      const std::string key = Lower(CollapsedSpace(event.Attribute("name")));
      const std::string content = CollapsedSpace(event.Attribute("content"));
      if (!key.empty() && !content.empty()) meta_.emplace_back(key, content);
    } else if (name == "body") {
      in_body_ = true;
    }
    if (left_out_depth_ != 0) return;
    if (In(kLeftOut, name) || std::any_of(event.attributes.begin(), event.attributes.end(),
                                          [](const auto &a) { return a.first == "hidden"; })) {
      left_out_depth_ = event.depth;
      return;
    }
    if (in_body_) Boundary(name, true);
  }

  void End(const platform::XmlEvent &event) {
    if (event.name == "title") in_title_ = false;
    if (left_out_depth_ != 0) {
      if (event.depth == left_out_depth_) left_out_depth_ = 0;
      return;
    }
    if (in_body_) Boundary(event.name, false);
    if (event.name == "body") in_body_ = false;
  }

  void Boundary(const std::string &name, bool start) {
    if (const auto kind = StructureOf(name)) {
      if (start)
        markup_.Begin(*kind);
      else
        markup_.End(*kind);
    } else if (In(kBlocks, name)) {
      markup_.Break();
    }
  }

  void AddTitle() {
    const std::string title = CollapsedSpace(title_);
    if (!title.empty()) meta_.insert(meta_.begin(), {"title", title});
  }

  platform::XmlReader reader_;
  AnnotatedTextBuilder builder_;
  MarkupText markup_;
  std::vector<std::pair<std::string, std::string>> meta_;
  std::string title_;
  bool in_title_ = false, saw_title_ = false, in_body_ = false;
  uint32_t left_out_depth_ = 0;  // of the element left out being read, 0 outside one
};

}  // namespace

AnnotatedText ReadHtml(std::span<const uint8_t> bytes) {
  return HtmlReader(bytes).Read();
}

}  // namespace qv7
