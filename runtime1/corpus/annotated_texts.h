// Texts that carry more than their characters: the tokens of an annotated corpus file with their
// attributes (lemma, part of speech, any further column), the structures they stand in
// (paragraphs, sentences, headings, sections) and the metadata of the text, as the readers of
// CoNLL-U, vertical files, TEI, HTML, ODT, PDF and tagged text give them
// (runtime1/corpus/corpus_formats.h).
//
// A reader builds its text through an AnnotatedTextBuilder:
//   AnnotatedTextBuilder b(CorpusFormat::kConllu, {"lemma", "upos"});
//   b.AddMetadata("id", "doc1");
//   b.AddToken(u"Dogs", {"dog", "NOUN"});          // a space follows
//   b.AddToken(u"bark", {"bark", "VERB"}, false);  // no space follows
//   b.AddToken(u".", {".", "PUNCT"});
//   b.End(StructureKind::kSentence);
//   b.End(StructureKind::kParagraph);
//   AnnotatedText text = std::move(b).Finish();   // text.text == u"Dogs bark.\n\n"
//
// Rules:
// - The running text is the tokens with the characters between them, so that a concordance of
//   an annotated text shows readable text: a space after a token unless the reader says none,
//   or the text the reader gives (AddBetween).
// - Each end of a structure is one line break of its own in the running text, on which the
//   section marker of that end sits (MarkStructureEnds): the engine's counts of sentences,
//   paragraphs, headings and sections and the positions of hits within them come from the
//   structure the file holds, not from a guess at full stops. Ends of structures that hold no
//   token are left out.
// - A token has one part or more: a multiword token of CoNLL-U ("don't") is one token of the
//   running text whose parts ("do", "n't") keep their own attribute values. Attribute values
//   are UTF-8, one list of distinct values per attribute.
// - Positions are UTF-16 units of the running text; a text stops growing at kMostTextUnits
//   (the builder raises platform::Error, which the reader reports as the file's problem).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime1/definitions/text_scan_counts.h"

namespace qv7 {

enum class CorpusFormat : uint8_t { kPlain, kConllu, kVertical, kTei, kHtml, kOdt, kPdf, kTagged };

enum class StructureKind : uint8_t { kParagraph, kSentence, kHeading, kSection };
constexpr size_t kStructureKinds = 4;

// A structure of the running text: units [start, end), and where its end's marker sits (the
// line break after it).
struct TextStructure {
  StructureKind kind;
  uint32_t start = 0, end = 0;
  uint32_t marker = 0;
};

struct TextToken {
  uint32_t start = 0, length = 0;  // in the running text
  uint32_t first_part = 0;         // its parts are first_part .. the next token's first_part
};

// The values of one attribute, for every part of every token: numbers into the distinct values.
struct TokenAttribute {
  std::string name;
  std::vector<std::string> values;  // distinct, in the order first met
  std::vector<uint32_t> of_part;    // one per part
};

struct AnnotatedText {
  CorpusFormat format = CorpusFormat::kPlain;
  std::u16string text;  // the running text
  std::vector<TextToken> tokens;
  uint32_t parts = 0;  // of all tokens
  std::vector<TokenAttribute> attributes;
  std::vector<TextStructure> structures;                      // in the order their ends come
  std::vector<std::pair<std::string, std::string>> metadata;  // in the order given

  // The parts of token t: [first, end).
  std::pair<uint32_t, uint32_t> PartsOf(size_t t) const {
    return {tokens[t].first_part, t + 1 < tokens.size() ? tokens[t + 1].first_part : parts};
  }
  // The value of attribute a for part p.
  std::string_view Value(size_t a, uint32_t p) const {
    return attributes[a].values[attributes[a].of_part[p]];
  }
  // The values of attribute a for token t's parts, joined by "+" (a multiword token's).
  std::string JoinedValue(size_t a, size_t t) const;
  // The attribute's number, or -1 when the text has none of that name.
  int32_t AttributeNamed(std::string_view name) const;
  // The token whose characters hold unit `at` of the running text, or -1.
  int64_t TokenAt(uint32_t at) const;
  // The metadata value of `key`, empty when there is none.
  std::string_view MetadataValue(std::string_view key) const;
  // How many structures of the kind it holds.
  size_t Count(StructureKind kind) const;
};

// Whether a value matches a pattern of the search words' kind: "*" any run of characters, "?"
// one, case ignored in the locale's way unless the pattern is "==pattern==".
class ValuePattern {
 public:
  ValuePattern(std::u16string_view pattern, uint32_t lcid);
  bool Matches(std::string_view value) const;

 private:
  std::u16string pattern_;
  bool case_sensitive_ = false;
  uint32_t lcid_;
};

// The most UTF-16 units of a running text.
constexpr uint32_t kMostTextUnits = (uint32_t{1} << 31) - 2;

// Of a file's columns (`names`, in order), the ones kept: the number of each among the kept
// attributes, or -1 for one left out. `kept_names` receives the kept names in column order.
std::vector<int32_t> KeptColumns(const std::vector<std::string> &names,
                                 const std::optional<std::vector<std::string>> &wanted,
                                 std::vector<std::string> &kept_names);

class AnnotatedTextBuilder {
 public:
  AnnotatedTextBuilder(CorpusFormat format, std::vector<std::string> attribute_names);

  // A token with the values of its one part (as many as the attributes; missing ones are
  // empty, extra ones left out); then a space unless space_after is false.
  void AddToken(std::u16string_view form, std::span<const std::string_view> values,
                bool space_after = true);
  // The same with a form in UTF-8, converted as it is appended.
  void AddTokenUtf8(std::string_view form, std::span<const std::string_view> values,
                    bool space_after = true);
  void AddToken(std::u16string_view form, std::initializer_list<std::string_view> values,
                bool space_after = true) {
    AddToken(form, std::span<const std::string_view>(values.begin(), values.size()), space_after);
  }
  // Running text that holds no tab or line break, each of its words (ForEachWord) a token of
  // one part with empty values, the rest between them: as AddBetween and AddToken(word, {},
  // false) would give it piece by piece, at once.
  void AddTextOfWords(std::u16string_view text);
  // A token whose parts follow (AddPart); one without any is given one of empty values.
  void AddMultipartToken(std::u16string_view form, bool space_after = true);
  // A further part of the last token.
  void AddPart(std::span<const std::string_view> values);
  // Characters between tokens, as the file has them (tabs and line breaks become spaces, so
  // that only structure ends break lines, unless keep_breaks: a text without structures keeps
  // its line breaks for a concordance to find its paragraphs in); the space a token asked for
  // is dropped when such text follows it.
  void AddBetween(std::u16string_view text, bool keep_breaks = false);
  // No space before the next token, whatever the last one asked for.
  void NoSpace() { space_pending_ = false; }
  // Where a structure of the kind begins: at the next token.
  void Begin(StructureKind kind);
  // Ends the innermost open structure of the kind (one begun by Begin, else one begun after the
  // last end of that kind).
  void End(StructureKind kind);
  void AddMetadata(std::string key, std::string value);
  size_t tokens() const { return text_.tokens.size(); }
  // The last unit of the running text so far (0 while it is empty): the readers of marked-up
  // text ask it whether a line has begun and whether a space is there already.
  char16_t last_unit() const { return text_.text.empty() ? u'\0' : text_.text.back(); }

  // Ends what is open, innermost first, and hands the text over.
  AnnotatedText Finish() &&;
  // Room made ahead for a text of about `units` characters and `tokens` tokens (a reader's
  // guess from the size of its file), so that the text and tokens are not copied as they grow.
  void Reserve(size_t units, size_t tokens);

 private:
  void Append(std::u16string_view units);
  void AppendOnOneLine(std::u16string_view units);
  void PendingSpace();
  void CloseToken();
  uint32_t Intern(size_t attribute, std::string_view value);
  uint32_t EmptyValue(size_t attribute);

  AnnotatedText text_;
  bool space_pending_ = false;
  // The numbers of an attribute's values: an open-addressing table whose slots hold a value's
  // number + 1 (0 an empty slot) in their low half and the high half of its hash in their high
  // half, looked up by a view, so that a value met before costs a hash and one compare.
  struct ValueIds {
    std::vector<uint64_t> slots = std::vector<uint64_t>(64, 0);
    std::vector<uint64_t> hashes;  // of each value, by number
    uint32_t empty = UINT32_MAX;   // the number of the empty value, once it is met
  };
  std::vector<ValueIds> ids_;
  std::vector<uint32_t> open_[kStructureKinds];  // starts of structures begun and not ended
  uint32_t last_end_[kStructureKinds] = {};      // where the last of each kind ended
};

// Places the section marker of each structure end on its line break in the type array of the
// running text (one type word per unit), as MarkSentencesAndParagraphs does for plain text,
// and returns the counts of markers placed in TTagsFoundArray order.
TTagsFoundArray MarkStructureEnds(const AnnotatedText &text, std::span<uint16_t> types);

}  // namespace qv7
