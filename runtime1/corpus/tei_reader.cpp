// TEI P5 documents: one text per TEI element (a teiCorpus holds several), read as events.
//
// The header gives the metadata:
//   title     fileDesc/titleStmt/title: the one of type "main", else the first
//   author    fileDesc/titleStmt/author, several joined by "; "
//   date      the date of the source the text was taken from: the first date in a bibl (or
//             biblStruct, biblFull) of sourceDesc that is not of type "digitalSource" (whose
//             date is when the text was put on line, not when it was written); else the date
//             of the file's publication, publicationStmt/date. Its text, else its when.
//   language  profileDesc/langUsage/language: its ident, else its text (the first)
//   extent    fileDesc/extent: its measures as "207300 words, 387 pages", else its text
// A teiCorpus's own header is left out: each text's header is its own.
//
// The running text is that of text/body alone: front and back matter (title pages,
// dedications, appendices, an editor's notes) are not the work's running text, and a word
// count of a novel should not count its title page. In it:
//   div   a section; p and ab a paragraph; head a heading; s a sentence
//   w     a token whose lemma, pos and ana attributes are its values; its text is its form
//   note, fw, figDesc, teiHeader, and the sic, orig and abbr of a choice: left out
//   lb, pb, cb, milestone: a break between words, unless break="no"
//   the inline elements below (emphasis, names, quotations, corrections): nothing, so a word
//   they cut is one word; every other element breaks words at its start and its end.
#include <algorithm>
#include <memory>

#include "platform/error.h"
#include "platform/utf16_text.h"
#include "platform/xml_reader.h"
#include "runtime1/corpus/corpus_formats.h"
#include "runtime1/corpus/markup_text.h"

namespace qv7 {

namespace {

constexpr std::string_view kTeiNamespace = "http://www.tei-c.org/ns/1.0";
const std::vector<std::string> kAttributes = {"lemma", "pos", "ana"};

constexpr std::string_view kInline[] = {
    "abbr",     "add",  "anchor",   "c",        "choice",  "cl",        "corr", "damage",
    "date",     "del",  "distinct", "emph",     "expan",   "foreign",   "g",    "gap",
    "gloss",    "hi",   "index",    "m",        "measure", "mentioned", "name", "num",
    "orgName",  "orig", "pc",       "persName", "phr",     "placeName", "ptr",  "q",
    "quote",    "ref",  "reg",      "rs",       "said",    "seg",       "sic",  "soCalled",
    "supplied", "term", "time",     "title",    "unclear"};
constexpr std::string_view kLeftOut[] = {"note", "fw", "figDesc", "teiHeader"};
constexpr std::string_view kBreaks[] = {"lb", "pb", "cb", "milestone"};

template <size_t N>
bool In(const std::string_view (&names)[N], std::string_view name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

std::optional<StructureKind> StructureOf(std::string_view name) {
  if (name == "p" || name == "ab") return StructureKind::kParagraph;
  if (name == "head") return StructureKind::kHeading;
  if (name == "div" ||
      (name.size() == 4 && name.starts_with("div") && name[3] >= '1' && name[3] <= '7'))
    return StructureKind::kSection;
  if (name == "s") return StructureKind::kSentence;
  return std::nullopt;
}

// An element open in the document.
struct Open {
  std::string name;  // local name; empty for an element of another namespace than TEI's
  std::string type;  // its type attribute
};

// The metadata of one teiHeader, gathered as its events come.
class TeiHeader {
 public:
  // An element of the header begins; `open` holds it and the elements above it.
  void Start(const platform::XmlEvent &event, const std::vector<Open> &open) {
    const std::string &name = open.back().name;
    if (name == "measure" && capture_ == kExtent) {
      measure_unit_ = event.Attribute("unit");
      measure_.clear();
      in_measure_ = true;
    }
    if (capture_ != kNone) return;  // inside a value: its text is the value's
    if (name == "title" && Under(open, "titleStmt") && !Under(open, "bibl")) {
      Capture(kTitle, open, std::string(event.Attribute("type")));
    } else if (name == "author" && Under(open, "titleStmt") && !Under(open, "bibl")) {
      Capture(kAuthor, open, "");
    } else if (name == "date" && Under(open, "sourceDesc")) {
      const Open *bibl = Innermost(open, {"bibl", "biblStruct", "biblFull"});
      if (bibl != nullptr && bibl->type != "digitalSource" && source_date_.empty())
        Capture(kSourceDate, open, std::string(event.Attribute("when")));
    } else if (name == "date" && Under(open, "publicationStmt") && published_.empty()) {
      Capture(kPublished, open, std::string(event.Attribute("when")));
    } else if (name == "language" && Under(open, "langUsage") && language_.empty()) {
      language_ = event.Attribute("ident");
      if (language_.empty()) Capture(kLanguage, open, "");
    } else if (name == "extent" && Under(open, "fileDesc")) {
      Capture(kExtent, open, "");
    }
  }

  void Text(std::string_view text) {
    if (capture_ != kNone) value_ += text;
    if (in_measure_) measure_ += text;
  }

  // The element open.back() ends.
  void End(const std::vector<Open> &open) {
    if (in_measure_ && open.back().name == "measure") {
      in_measure_ = false;
      const std::string number = CollapsedSpace(measure_);
      if (!number.empty())
        measures_ += (measures_.empty() ? "" : ", ") + number +
                     (measure_unit_.empty() ? "" : " " + measure_unit_);
    }
    if (capture_ == kNone || open.size() != capture_depth_) return;
    std::string value = CollapsedSpace(value_);
    if (value.empty()) value = fallback_;
    switch (capture_) {
      case kTitle:
        if (title_.empty() || (title_type_ != "main" && fallback_type_ == "main")) {
          title_ = value;
          title_type_ = fallback_type_;
        }
        break;
      case kAuthor:
        if (!value.empty()) authors_ += (authors_.empty() ? "" : "; ") + value;
        break;
      case kSourceDate:
        source_date_ = value;
        break;
      case kPublished:
        published_ = value;
        break;
      case kLanguage:
        language_ = value;
        break;
      case kExtent:
        extent_ = measures_.empty() ? value : measures_;
        break;
      case kNone:
        break;
    }
    capture_ = kNone;
  }

  void AddTo(AnnotatedTextBuilder &builder) const {
    const std::pair<const char *, const std::string &> fields[] = {
        {"title", title_},
        {"author", authors_},
        {"date", source_date_.empty() ? published_ : source_date_},
        {"language", language_},
        {"extent", extent_}};
    for (const auto &[key, value] : fields)
      if (!value.empty()) builder.AddMetadata(key, value);
  }

 private:
  enum Field { kNone, kTitle, kAuthor, kSourceDate, kPublished, kLanguage, kExtent };

  static bool Under(const std::vector<Open> &open, std::string_view name) {
    return std::any_of(open.begin(), open.end(), [&](const Open &o) { return o.name == name; });
  }
  static const Open *Innermost(const std::vector<Open> &open,
                               std::initializer_list<std::string_view> names) {
    for (auto o = open.rbegin(); o != open.rend(); ++o)
      if (std::find(names.begin(), names.end(), o->name) != names.end()) return &*o;
    return nullptr;
  }

  // Gathers the text of the element open.back() as a field's value; `fallback` when it has
  // none (a date's when), or for a title its type.
  void Capture(Field field, const std::vector<Open> &open, std::string fallback) {
    capture_ = field;
    capture_depth_ = open.size();
    value_.clear();
    if (field == kTitle) {
      fallback_type_ = std::move(fallback);
      fallback_.clear();
    } else {
      fallback_ = std::move(fallback);
    }
    if (field == kExtent) measures_.clear();
  }

  Field capture_ = kNone;
  size_t capture_depth_ = 0;
  std::string value_, fallback_, fallback_type_;
  std::string title_, title_type_, authors_, source_date_, published_, language_, extent_;
  bool in_measure_ = false;
  std::string measure_, measure_unit_, measures_;
};

class TeiReader {
 public:
  TeiReader(std::span<const uint8_t> bytes, const WantedAttributes &wanted)
      : reader_(bytes, platform::XmlReader::kXml),
        unreserved_bytes_(bytes.size()),
        kept_(KeptColumns(kAttributes, wanted, kept_names_)) {}

  std::vector<AnnotatedText> Read() && {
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
          Text(event);
          break;
      }
    }
    if (texts_.empty()) throw platform::Error("no TEI element in the document");
    return std::move(texts_);
  }

 private:
  static bool IsTei(const platform::XmlEvent &event) {
    return event.namespace_uri == kTeiNamespace || event.namespace_uri.empty();
  }

  void Start(const platform::XmlEvent &event) {
    open_.push_back(
        {IsTei(event) ? event.name : std::string(), std::string(event.Attribute("type"))});
    const std::string &name = open_.back().name;
    if (!builder_) {
      if (name == "TEI") BeginText();
      return;
    }
    if (in_header_) {
      header_.Start(event, open_);
      return;
    }
    if (name == "teiHeader" && open_.size() == text_depth_ + 1) {
      in_header_ = true;
      return;
    }
    if (body_depth_ == 0) {
      if (name == "body" && open_.size() >= 2 && open_[open_.size() - 2].name == "text")
        body_depth_ = open_.size();
      return;
    }
    if (left_out_depth_ != 0) return;
    if (LeftOut()) {
      left_out_depth_ = open_.size();
      return;
    }
    if (name == "w" && word_depth_ == 0) {
      word_depth_ = open_.size();
      word_form_.clear();
      word_values_.assign(kAttributes.size(), std::string());
      for (size_t a = 0; a < kAttributes.size(); ++a)
        word_values_[a] = event.Attribute(kAttributes[a]);
      return;
    }
    if (word_depth_ != 0) return;
    BoundaryOf(event, true);
  }

  void End(const platform::XmlEvent &event) {
    const size_t depth = open_.size();
    if (builder_ && in_header_) {
      if (depth == text_depth_ + 1) {
        in_header_ = false;
      } else {
        header_.End(open_);
      }
    } else if (builder_ && depth == text_depth_) {
      EndText();
    } else if (builder_ && body_depth_ != 0) {
      if (depth == body_depth_) {
        body_depth_ = 0;
        markup_->Break();
      } else if (left_out_depth_ != 0) {
        if (depth == left_out_depth_) left_out_depth_ = 0;
      } else if (depth == word_depth_) {
        EndWord();
      } else if (word_depth_ == 0) {
        BoundaryOf(event, false);
      }
    }
    open_.pop_back();
  }

  void Text(const platform::XmlEvent &event) {
    if (!builder_) return;
    if (in_header_) {
      header_.Text(event.text);
    } else if (body_depth_ != 0 && left_out_depth_ == 0) {
      if (word_depth_ != 0)
        word_form_ += event.text;
      else
        markup_->Text(event.text);
    }
  }

  // Whether the element open_.back() is kept out of the running text.
  bool LeftOut() const {
    const std::string &name = open_.back().name;
    if (In(kLeftOut, name)) return true;
    return (name == "sic" || name == "orig" || name == "abbr") && open_.size() >= 2 &&
           open_[open_.size() - 2].name == "choice";
  }

  // What the start or end of an element of the body does to the running text.
  void BoundaryOf(const platform::XmlEvent &event, bool start) {
    const std::string &name = open_.back().name;
    if (In(kInline, name)) return;
    if (In(kBreaks, name)) {
      if (start && event.Attribute("break") != "no") markup_->Break();
      return;
    }
    if (const auto kind = StructureOf(name)) {
      if (start)
        markup_->Begin(*kind);
      else
        markup_->End(*kind);
      return;
    }
    markup_->Break();
  }

  void EndWord() {
    word_depth_ = 0;
    const std::u16string form = platform::Utf8ToUtf16(CollapsedSpace(word_form_));
    if (form.empty()) return;
    std::vector<std::string_view> values;
    for (size_t a = 0; a < kept_.size(); ++a)
      if (kept_[a] >= 0) values.push_back(word_values_[a]);
    markup_->Token(form, values);
  }

  void BeginText() {
    builder_ = std::make_unique<AnnotatedTextBuilder>(CorpusFormat::kTei, kept_names_);
    // The first text is given room for the whole file: most of a file is its running text, a
    // word for every five or six bytes.
    builder_->Reserve(unreserved_bytes_, unreserved_bytes_ / 5);
    unreserved_bytes_ = 0;
    markup_ = std::make_unique<MarkupText>(*builder_);
    header_ = TeiHeader();
    text_depth_ = open_.size();
  }

  void EndText() {
    markup_->Flush();
    header_.AddTo(*builder_);
    texts_.push_back(std::move(*builder_).Finish());
    markup_.reset();
    builder_.reset();
    text_depth_ = body_depth_ = left_out_depth_ = word_depth_ = 0;
  }

  platform::XmlReader reader_;
  size_t unreserved_bytes_;  // the bytes of the file no text has been given room for
  std::vector<Open> open_;               // the elements open, innermost last
  std::vector<std::string> kept_names_;  // the attributes kept, in the order of kAttributes
  std::vector<int32_t> kept_;            // per attribute of kAttributes: its number kept, or -1
  std::unique_ptr<AnnotatedTextBuilder> builder_;  // of the TEI element being read
  std::unique_ptr<MarkupText> markup_;
  TeiHeader header_;
  bool in_header_ = false;
  // The depths (sizes of open_) of the TEI element, its body, an element left out and a w
  // being read; 0 when there is none.
  size_t text_depth_ = 0, body_depth_ = 0, left_out_depth_ = 0, word_depth_ = 0;
  std::string word_form_;
  std::vector<std::string> word_values_;
  std::vector<AnnotatedText> texts_;
};

}  // namespace

std::vector<AnnotatedText> ReadTei(std::span<const uint8_t> bytes, const WantedAttributes &wanted) {
  return TeiReader(bytes, wanted).Read();
}

}  // namespace qv7
