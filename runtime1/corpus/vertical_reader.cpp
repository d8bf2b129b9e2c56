// Vertical files as the corpus workbenches encode them: one token a line, TAB-separated
// positional attributes, structural tags on lines of their own.
#include <memory>

#include "platform/utf16_text.h"
#include "runtime1/corpus/corpus_formats.h"
#include "runtime1/corpus/format_lines.h"

namespace qv7 {

namespace {

// The most structures open at once.
constexpr size_t kDeepestNesting = 256;

// A parsed tag line: its kind, its name and its attributes in written order; ParseTag gives close
// tags no attributes.
struct Tag {
  enum Kind { kOpen, kClose, kEmpty } kind;
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
};

// Replaces the five XML entities and copies any other '&' as it is. Replaced text is not scanned
// again, so "a&amp;lt;b" becomes "a&lt;b".
std::string Unescaped(std::string_view text) {
  static const std::pair<std::string_view, char> kEntities[] = {
      {"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    bool replaced = false;
    if (text[i] == '&')
      for (const auto &[entity, c] : kEntities)
        if (text.substr(i, entity.size()) == entity) {
          out += c;
          // One less than the entity's length, because the loop's ++i takes the last step.
          i += entity.size() - 1;
          replaced = true;
          break;
        }
    if (!replaced) out += text[i];
  }
  return out;
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.' || c == ':';
}

// A line that is a structural tag: "<name a="v">", "</name>" or "<name/>".
bool LooksLikeTag(std::string_view line) {
  // The size check makes line[1] exist and rejects "<>". Lines such as "<!--" or "<?" fail here,
  // since '!' and '?' are not name characters.
  return line.size() >= 3 && line.front() == '<' && line.back() == '>' &&
         (line[1] == '/' || IsNameChar(line[1]));
}

// Parses a tag line; false when it is not well formed.
bool ParseTag(std::string_view line, Tag &tag) {
  // Strips the angle brackets; callers have already checked LooksLikeTag, so the line has at least
  // three characters.
  line = line.substr(1, line.size() - 2);
  tag = {Tag::kOpen, {}, {}};
  if (line.starts_with('/')) {
    tag.kind = Tag::kClose;
    line.remove_prefix(1);
  } else if (line.ends_with('/')) {
    tag.kind = Tag::kEmpty;
    line.remove_suffix(1);
  }
  size_t i = 0;
  while (i < line.size() && IsNameChar(line[i])) ++i;
  if (i == 0) return false;
  tag.name = line.substr(0, i);
  while (true) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == line.size()) return true;
    // A close tag may only be followed by spaces; "</s x='1'>" is rejected.
    if (tag.kind == Tag::kClose) return false;
    const size_t name_start = i;
    while (i < line.size() && IsNameChar(line[i])) ++i;
    // The '=' must come right after the name with a quote right after it, so "a = 'v'" is
    // rejected.
    if (i == name_start || i + 1 >= line.size() || line[i] != '=') return false;
    const char quote = line[i + 1];
    if (quote != '"' && quote != '\'') return false;
    const size_t value_start = i + 2;
    // The value ends at the first matching quote, so the other quote kind may appear inside it.
    // Because no space is required after a value, "a='1'b='2'" still gives two attributes.
    const size_t value_end = line.find(quote, value_start);
    if (value_end == line.npos) return false;
    tag.attributes.emplace_back(std::string(line.substr(name_start, i - name_start)),
                                Unescaped(line.substr(value_start, value_end - value_start)));
    i = value_end + 1;
  }
}

// Names not listed here, such as "text" or "g", give nullopt and only take part in the nesting
// checks.
std::optional<StructureKind> StructureOf(std::string_view tag) {
  if (tag == "s") return StructureKind::kSentence;
  if (tag == "p") return StructureKind::kParagraph;
  if (tag == "head" || tag == "h") return StructureKind::kHeading;
  if (tag == "div" || tag == "section" || tag == "chapter") return StructureKind::kSection;
  return std::nullopt;
}

// The names of a "<!-- #attributes word pos lemma -->" comment line.
std::optional<std::vector<std::string>> AttributesComment(std::string_view line) {
  constexpr std::string_view kStart = "<!-- #attributes", kEnd = "-->";
  if (!line.starts_with(kStart) || !line.ends_with(kEnd)) return std::nullopt;
  // Names are separated by spaces or commas, so "<!-- #attributes word, pos -->" gives {"word",
  // "pos"}; a comment with no names gives an empty list.
  line = line.substr(kStart.size(), line.size() - kStart.size() - kEnd.size());
  std::vector<std::string> names;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == ',')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != ',') ++i;
    if (i > start) names.emplace_back(line.substr(start, i - start));
  }
  return names;
}

// Single use: Read is rvalue-qualified and moves out the texts it built.
class VerticalReader {
 public:
  VerticalReader(std::span<const uint8_t> bytes, const std::vector<std::string> &names,
                 const WantedAttributes &wanted)
      : lines_(bytes), names_(names) {
    // When no names are given, a separate pass over the same bytes takes them from the file.
    if (names_.empty()) names_ = NamesOfFile(bytes);
    // Column 0, the word form, is left out of the selection. KeptColumns fills kept_names_ and
    // returns, for each attribute column, its kept number or -1.
    kept_ = KeptColumns(std::vector<std::string>(names_.begin() + 1, names_.end()), wanted,
                        kept_names_);
  }

  std::vector<AnnotatedText> Read() && {
    std::string_view line;
    while (lines_.Next(line)) {
      if (line.empty() || line.starts_with("<!--") || line.starts_with("<?")) {
        continue;
      } else if (LooksLikeTag(line)) {
        OnTag(line);
      } else {
        Token(line);
      }
    }
    // A tag still open when the input runs out is reported through Fail before the last text is
    // finished.
    if (!open_.empty()) lines_.Fail("<" + open_.back() + "> is not closed at the end");
    // Tokens outside any <text> still form a text, because Builder() creates one when needed; the
    // text in progress is finished here.
    EndText();
    return std::move(texts_);
  }

 private:
  void OnTag(std::string_view line) {
    Tag tag;
    if (!ParseTag(line, tag)) lines_.Fail("a tag that is not well formed: " + std::string(line));
    if (tag.kind == Tag::kEmpty) {
      // Any empty tag other than <g/> is ignored, and <g/> does nothing when no text has been
      // started.
      if (tag.name == "g" && builder_) builder_->NoSpace();  // glue: no space before the next
      return;
    }
    if (tag.kind == Tag::kClose) {
      // A close tag must match the innermost open tag: "<s><p></s>" reports "</s> closes <p>".
      if (open_.empty() || open_.back() != tag.name)
        lines_.Fail("</" + tag.name + "> closes " +
                    (open_.empty() ? std::string("nothing") : "<" + open_.back() + ">"));
      open_.pop_back();
      if (tag.name == "text")
        EndText();
      else if (const auto kind = StructureOf(tag.name); kind && builder_)
        builder_->End(*kind);
      return;
    }
    if (open_.size() >= kDeepestNesting) lines_.Fail("structures nested too deep");
    open_.push_back(tag.name);
    // Opening <text> first finishes any text in progress, for example tokens that came before it,
    // and then starts a new one whose metadata is the tag's attributes in order.
    if (tag.name == "text") {
      EndText();
      Builder();
      for (auto &[key, value] : tag.attributes) builder_->AddMetadata(key, value);
    } else if (const auto kind = StructureOf(tag.name)) {
      // A structure opened outside any <text> starts a text through Builder().
      Builder().Begin(*kind);
    }
  }

  // The names of a file's columns: its "#attributes" comment's, else "word", "col2", ... as
  // many as its first token has columns.
  static std::vector<std::string> NamesOfFile(std::span<const uint8_t> bytes) {
    format_lines::Lines lines(bytes);
    std::string_view line;
    std::vector<std::string_view> fields;
    while (lines.Next(line)) {
      // Checked before the skip below, because this comment also starts with "<!--"; it only
      // counts if it comes before the first token line.
      if (const auto names = AttributesComment(line); names && !names->empty()) return *names;
      if (line.empty() || line.starts_with("<!--") || line.starts_with("<?") || LooksLikeTag(line))
        continue;
      format_lines::SplitTabs(line, fields);
      std::vector<std::string> names = {"word"};
      // A first token "dogs\tNNS\tdog" gives {"word", "col2", "col3"}.
      for (size_t c = 2; c <= fields.size(); ++c) names.push_back("col" + std::to_string(c));
      return names;
    }
    // A file with no token line gets only the word column.
    return {"word"};
  }

  void Token(std::string_view line) {
    format_lines::SplitTabs(line, fields_);
    // Every token line needs exactly as many columns as names, the word column included.
    if (fields_.size() != names_.size())
      lines_.Fail(std::to_string(names_.size()) + " columns wanted, found " +
                  std::to_string(fields_.size()));
    values_.clear();
    for (size_t a = 0; a < kept_.size(); ++a)
      if (kept_[a] >= 0) values_.push_back(fields_[1 + a]);
    Builder().AddTokenUtf8(fields_[0], values_);
  }

  // Builders are created lazily, each with the kept attribute names, so a file without tokens or
  // <text> tags yields no texts.
  AnnotatedTextBuilder &Builder() {
    if (!builder_) {
      builder_ = std::make_unique<AnnotatedTextBuilder>(CorpusFormat::kVertical, kept_names_);
    }
    return *builder_;
  }

  void EndText() {
    if (!builder_) return;
    // Resetting the builder makes the next Builder() call start a fresh text.
    texts_.push_back(std::move(*builder_).Finish());
    builder_.reset();
  }

  format_lines::Lines lines_;
  std::vector<std::string> names_;       // of every column, the word form's first
  std::vector<std::string> kept_names_;  // of the attributes kept, in column order
  std::vector<int32_t> kept_;            // per attribute column: its number kept, or -1
  // Kept as members so their storage is reused from one token line to the next.
  std::vector<std::string_view> fields_, values_;
  std::vector<std::string> open_;  // the tags open, innermost last
  std::unique_ptr<AnnotatedTextBuilder> builder_;
  std::vector<AnnotatedText> texts_;
};

}  // namespace

// An empty attribute list makes the reader take the column names from the file itself.
std::vector<AnnotatedText> ReadVertical(std::span<const uint8_t> bytes,
                                        const std::vector<std::string> &attributes,
                                        const WantedAttributes &wanted) {
  return VerticalReader(bytes, attributes, wanted).Read();
}

}  // namespace qv7
