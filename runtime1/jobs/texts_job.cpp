/*
 * Turns each text that a corpus walk reaches, or each text that a corpus index selects, into a
 * TextRecord and hands it to the caller's visitor. An annotated text supplies its format, token,
 * sentence and paragraph counts and metadata as they stand. A plain text is decoded here, its
 * words are counted and its sentences and paragraphs are marked. Each visit runs inside
 * WithTextNamed with the text's name.
 */
#include "runtime1/jobs/texts_job.h"

#include "runtime1/text/section_marking.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_files.h"
#include "runtime1/text/text_section_boundaries.h"

namespace qv7 {

namespace {

TextRecord RecordOf(const CorpusText &text, const ProblemSink &problems) {
  TextRecord record;
  record.name = text.name;
  // An annotated text takes every count from its annotation, so none of the plain-text work below
  // runs for it.
  if (const AnnotatedText *annotated = text.annotated.get()) {
    record.format = CorpusFormatName(annotated->format);
    record.tokens = static_cast<int64_t>(annotated->tokens.size());
    record.sentences = static_cast<int64_t>(annotated->Count(StructureKind::kSentence));
    record.paragraphs = static_cast<int64_t>(annotated->Count(StructureKind::kParagraph));
    record.metadata = annotated->metadata;
    return record;
  }
  record.format = CorpusFormatName(CorpusFormat::kPlain);
  const TDecodedText decoded = DecodedTextBytes(text.bytes.span(), 0);
  // The dropped byte is only noted, and only when a sink is given; the record is still built from
  // the decoded text.
  if (decoded.odd_byte_dropped && problems) problems({text.name, OddByteDroppedNote()});
  // Each word found adds one token; the word's positions are not needed.
  ForEachWord(decoded.text, [&](size_t, size_t) { ++record.tokens; });
  TCharTypeArray types = BuildCharTypeArray(std::u16string_view(decoded.text), 0x0409);
  // The character types built from the decoded text drive the sentence and paragraph marking.
  const TTagsFoundArray found = MarkSentencesAndParagraphs(decoded.text, types);
  record.sentences = found[1];
  record.paragraphs = found[3];
  return record;
}

}  // namespace

void RunTextsJob(const std::vector<std::string> &operands, const CorpusWalk &walk,
                 const std::function<void(const TextRecord &record)> &visit,
                 const ProblemSink &problems) {
  int64_t texts = 0, problems_met = 0;
  // Problems pass through CountingSink so problems_met can be weighed against texts once the walk
  // ends.
  const ProblemSink sink = CountingSink(problems, problems_met);
  // A text's record needs its tokens, structures and metadata, none of its attributes.
  CorpusWalk without_attributes = walk;
  without_attributes.formats.wanted_attributes = std::vector<std::string>();
  ForEachText(
      operands, without_attributes,
      [&](CorpusText &text) {
        // Every text delivered is counted, so CheckSomeTextRead can tell a walk that read texts
        // from one where all failed.
        ++texts;
        WithTextNamed(text.name, [&] { visit(RecordOf(text, problems)); });
      },
      sink);
  CheckSomeTextRead(texts, problems_met);
}

void RunIndexTextsJob(const CorpusIndex &index, const CorpusWalk &walk,
                      const std::function<void(const TextRecord &record)> &visit,
                      const ProblemSink &problems) {
  // One flag per text of the index; only flagged texts are visited, in index order.
  const std::vector<bool> taken = index.TextsOf(walk);
  for (size_t t = 0; t < taken.size(); ++t) {
    if (!taken[t]) continue;
    const CorpusText text = index.CorpusTextOf(t);
    WithTextNamed(text.name, [&] { visit(RecordOf(text, problems)); });
  }
}

}  // namespace qv7
