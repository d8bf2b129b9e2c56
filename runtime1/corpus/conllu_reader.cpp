// CoNLL-U, as the Universal Dependencies format description gives it.
#include <array>
#include <charconv>

#include "platform/utf16_text.h"
#include "runtime1/corpus/corpus_formats.h"
#include "runtime1/corpus/format_lines.h"

namespace qv7 {

namespace {

constexpr size_t kColumns = 10;
const std::vector<std::string> kAttributes = {"lemma", "upos",   "xpos", "feats",
                                              "head",  "deprel", "deps", "misc"};

// The ID column: a word "7", a multiword token's range "3-4", or an empty node "5.1".
struct TokenId {
  enum Kind { kWord, kRange, kEmpty } kind;
  uint64_t first = 0, last = 0;
};

// The number of decimal digits at the start of `text`, read into `value`; 0 when there is none
// or the number is too large.
size_t ReadNumber(std::string_view text, uint64_t &value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? static_cast<size_t>(end - text.data()) : 0;
}

std::optional<TokenId> ParseId(std::string_view id) {
  TokenId parsed{TokenId::kWord};
  const size_t digits = ReadNumber(id, parsed.first);
  if (digits == 0 || (id[0] < '0' || id[0] > '9')) return std::nullopt;
  if (digits == id.size()) {
    if (parsed.first == 0) return std::nullopt;
    parsed.last = parsed.first;
    return parsed;
  }
  // A range "3-4" or an empty node "5.1": one more number after the sign.
  const char sign = id[digits];
  if (sign != '-' && sign != '.') return std::nullopt;
  const std::string_view rest = id.substr(digits + 1);
  uint64_t second = 0;
  if (rest.empty() || rest[0] < '0' || rest[0] > '9' || ReadNumber(rest, second) != rest.size())
    return std::nullopt;
  if (sign == '.') {
    parsed.kind = TokenId::kEmpty;
    return parsed;
  }
  parsed.kind = TokenId::kRange;
  parsed.last = second;
  if (parsed.last <= parsed.first) return std::nullopt;
  return parsed;
}

bool NoSpaceAfter(std::string_view misc) {
  if (misc == "_") return false;
  while (!misc.empty()) {
    const size_t bar = misc.find('|');
    if (misc.substr(0, bar) == "SpaceAfter=No") return true;
    if (bar == misc.npos) break;
    misc.remove_prefix(bar + 1);
  }
  return false;
}

// The value of a "# key = value" comment, when the comment is of that key.
std::optional<std::string_view> CommentValue(std::string_view comment, std::string_view key) {
  comment.remove_prefix(1);
  while (comment.starts_with(' ')) comment.remove_prefix(1);
  if (!comment.starts_with(key)) return std::nullopt;
  comment.remove_prefix(key.size());
  while (comment.starts_with(' ')) comment.remove_prefix(1);
  if (comment.empty()) return std::string_view();
  if (!comment.starts_with('=')) return std::nullopt;
  comment.remove_prefix(1);
  while (comment.starts_with(' ')) comment.remove_prefix(1);
  return comment;
}

class ConlluReader {
 public:
  ConlluReader(std::span<const uint8_t> bytes, const WantedAttributes &wanted)
      : lines_(bytes),
        kept_(KeptColumns(kAttributes, wanted, kept_names_)),
        builder_(CorpusFormat::kConllu, kept_names_) {
    // A word's line is some 40 to 100 bytes, its form and space some 4 to 8 characters.
    builder_.Reserve(bytes.size() / 8, bytes.size() / 40);
  }

  AnnotatedText Read() && {
    std::string_view line;
    while (lines_.NextSplit(line, fields_, field_count_)) {
      if (line.find_first_not_of(" \t") == line.npos) {
        EndSentence();
      } else if (line.starts_with('#')) {
        Comment(line);
      } else {
        Word();
      }
    }
    EndSentence();
    EndParagraph();
    if (documents_ > 1) builder_.End(StructureKind::kSection);
    return std::move(builder_).Finish();
  }

 private:
  void EndSentence() {
    if (range_last_ != 0) lines_.Fail("the words of a multiword token end before its range");
    builder_.End(StructureKind::kSentence);
    last_id_ = 0;
  }

  // A paragraph ends where the next begins ("# newpar"), at a new document and at the end.
  void EndParagraph() {
    if (in_paragraph_) builder_.End(StructureKind::kParagraph);
    in_paragraph_ = false;
  }

  void Comment(std::string_view line) {
    if (const auto id = CommentValue(line, "newdoc id"); id || CommentValue(line, "newdoc")) {
      // Each document after the first is a section of its own.
      if (documents_++ == 0) {
        if (id) builder_.AddMetadata("id", std::string(*id));
      } else {
        EndParagraph();
        builder_.End(StructureKind::kSection);
      }
    } else if (CommentValue(line, "newpar id") || CommentValue(line, "newpar")) {
      EndParagraph();
      in_paragraph_ = true;
    }
  }

  // The word of the line whose fields are fields_.
  void Word() {
    if (field_count_ != kColumns)
      lines_.Fail(std::to_string(kColumns) + " columns wanted, found " +
                  std::to_string(field_count_));
    const std::optional<TokenId> id = ParseId(fields_[0]);
    if (!id) lines_.Fail("\"" + std::string(fields_[0]) + "\" is not a word's ID");
    if (id->kind == TokenId::kEmpty) return;
    const bool space_after = !NoSpaceAfter(fields_[9]);
    if (id->kind == TokenId::kRange) {
      if (range_last_ != 0 || id->first != last_id_ + 1)
        lines_.Fail("a multiword token's range out of order");
      builder_.AddMultipartToken(platform::Utf8ToUtf16(fields_[1]), space_after);
      range_last_ = id->last;
      return;
    }
    if (id->first != last_id_ + 1)
      lines_.Fail("word " + std::to_string(id->first) + " out of order");
    last_id_ = id->first;
    values_.clear();
    for (size_t a = 0; a < kept_.size(); ++a)
      if (kept_[a] >= 0) values_.push_back(fields_[2 + a]);
    const std::span<const std::string_view> values(values_);
    if (range_last_ != 0) {
      // A part of the multiword token: its form is in the token's.
      builder_.AddPart(values);
      if (id->first == range_last_) range_last_ = 0;
      return;
    }
    builder_.AddTokenUtf8(fields_[1], values, space_after);
  }

  format_lines::Lines lines_;
  std::vector<std::string> kept_names_;  // the attributes kept, in column order
  std::vector<int32_t> kept_;            // per attribute column: its number kept, or -1
  AnnotatedTextBuilder builder_;
  std::array<std::string_view, kColumns> fields_;
  size_t field_count_ = 0;  // of the line, kColumns or not
  std::vector<std::string_view> values_;
  uint64_t last_id_ = 0;     // of the sentence's last word
  uint64_t range_last_ = 0;  // the last word of the multiword token being read, 0 outside one
  size_t documents_ = 0;
  bool in_paragraph_ = false;  // a "# newpar" began the paragraph being read
};

}  // namespace

AnnotatedText ReadConllu(std::span<const uint8_t> bytes, const WantedAttributes &wanted) {
  return ConlluReader(bytes, wanted).Read();
}

}  // namespace qv7
