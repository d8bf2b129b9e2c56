// The running text of a marked-up document (TEI, HTML, OpenDocument text) built from its
// character data, for the readers of those formats: the words that the project's word rule
// finds (ForEachWord) become tokens, the characters between them are kept as they are, and a
// run of white space becomes one space, as a browser shows it, so that the indentation of a
// file is not read as text. An element that breaks a line (a block, a line break) is a space
// between words; an inline element (emphasis, a name) is nothing, so a word that it cuts stays
// one word.
//
//   MarkupText text(builder);
//   text.Begin(StructureKind::kParagraph);
//   text.Text("Dogs <b>bark</b>.") ... text.Break() ... text.Token(u"cats", {"cat", "NOUN"});
//   text.End(StructureKind::kParagraph);
//
// White space at the start of a line (after a structure's end) and before a structure's end
// is dropped. Tokens found in running text have empty attribute values.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "runtime1/corpus/annotated_texts.h"

namespace qv7 {

class MarkupText {
 public:
  // Builds into `builder`, which must outlive this object.
  explicit MarkupText(AnnotatedTextBuilder &builder) : builder_(builder) {}

  // Character data of the document (UTF-8), in order; words may go on over several calls.
  void Text(std::string_view utf8);
  // `count` spaces of the document's own (an OpenDocument text's text:s), kept between words
  // as they are; at most kMostSpaces.
  void Spaces(size_t count);
  // A break between words: what came before and what comes after are never one word.
  void Break();
  // A token given whole, with its attribute values (a TEI w element), after the text before it.
  void Token(std::u16string_view form, std::span<const std::string_view> values);
  // Where a structure begins and ends (AnnotatedTextBuilder::Begin and End), after the text
  // before it.
  void Begin(StructureKind kind);
  void End(StructureKind kind);
  // Hands the text gathered so far to the builder (the other calls do when they need to).
  void Flush();

  static constexpr size_t kMostSpaces = 100;

 private:
  void PayOwedSpace();

  AnnotatedTextBuilder &builder_;
  std::u16string pending_;   // text since the last flush, runs of white space as one space
  bool space_owed_ = false;  // white space or a break came since the last text given
};

// Whether a character is white space to XML (space, tab, carriage return, line feed).
constexpr bool IsMarkupSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// A text with its runs of XML white space as one space and none at either end (of a title or
// another value of the metadata).
std::string CollapsedSpace(std::string_view utf8);

}  // namespace qv7
