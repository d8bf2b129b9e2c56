// Sentence and paragraph ends of plain text, marked in its character-type array as a
// concordancer marks them before it searches, so that the engine's counts of sentences and
// paragraphs (and the position of each hit within them) mean something for texts without
// markup. Positions in the text do not move: a marker takes the place of the type word of a
// character that is already there, and keeps that character's part in the counting of words
// (kMarkedWhiteBit, kMarkedWordBit), so that marking never changes a count of words: a lone
// "." between blanks is a word with its mark as without it.
//
//   Sentence end: the last of a run of sentence-ending punctuation (". ! ?" and those of other
//   scripts), with any closing quotes or brackets after it, followed by white space or the
//   end of the text (or by anything, after the full stops of scripts written without spaces),
//   when the next word does not begin with a lower-case letter. The marker sits on that
//   punctuation character.
//   Paragraph end: a run of white space holding two or more line breaks (a blank line), or the
//   line breaks that end the text. The marker sits on the run's last line break, after white
//   space, so the next word still begins a word.
//
// Abbreviations followed by a capital ("Mr. Smith") end a sentence under this rule.
#pragma once

#include <span>
#include <string_view>

#include "runtime1/definitions/text_scan_counts.h"

namespace qv7 {

// Marks the ends in types (one word per unit of text, at least) and returns the counts of the
// markers placed, in the engine's TTagsFoundArray order.
TTagsFoundArray MarkSentencesAndParagraphs(std::u16string_view text, std::span<uint16_t> types);
// The same for 8-bit text, where only the ASCII punctuation ends sentences.
TTagsFoundArray MarkSentencesAndParagraphs(std::string_view text, std::span<uint16_t> types);

}  // namespace qv7
