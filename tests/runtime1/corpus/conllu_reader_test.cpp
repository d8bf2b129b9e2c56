// CoNLL-U read into tokens, parts, attributes, structures and metadata; malformed files refused
// with the line that is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/utf16_text.h"
#include "runtime1/corpus/annotated_text_views.h"
#include "runtime1/corpus/corpus_formats.h"

namespace qv7 {
namespace {

using namespace annotated_text_views;

// A word line of ten columns.
std::string Word(const std::string &id, const std::string &form, const std::string &lemma,
                 const std::string &upos, const std::string &misc = "_") {
  // The ten columns are ID, FORM, LEMMA, UPOS, then XPOS and FEATS as "_", HEAD as 0, DEPREL and
  // DEPS as "_", and MISC last. Each line ends in "\n", so a caller ends a sentence by adding one
  // more "\n" for the blank line.
  return id + "\t" + form + "\t" + lemma + "\t" + upos + "\t_\t_\t0\t_\t_\t" + misc + "\n";
}

// Forms are joined by "|", and lemmas and UPOS by spaces. In the first case "bark" carries
// SpaceAfter=No, so "bark" and "." join and the sentence end adds "\n", giving "Dogs bark.\n". In
// the second, the range line "1-2" makes "don't" one token while its words 1 and 2 give the lemmas
// and tags, so two forms stand against three lemmas.
TEST(ConlluReader, TokensPartsAndTheRunningText) {
  const struct {
    const char *what;
    std::string file;
    std::string text, forms, lemmas, upos;
  } cases[] = {
      {"spaces from SpaceAfter",
       Word("1", "Dogs", "dog", "NOUN") + Word("2", "bark", "bark", "VERB", "SpaceAfter=No") +
           Word("3", ".", ".", "PUNCT") + "\n",
       "Dogs bark.\n", "Dogs|bark|.", "dog bark .", "NOUN VERB PUNCT"},
      {"a multiword token is one token of several parts",
       Word("1-2", "don't", "_", "_") + Word("1", "do", "do", "AUX") +
           Word("2", "n't", "not", "PART") + Word("3", "go", "go", "VERB") + "\n",
       "don't go\n", "don't|go", "do not go", "AUX PART VERB"},
      {"empty nodes are left out",
       Word("1", "I", "I", "PRON") + Word("1.1", "want", "want", "VERB") +
           Word("2", "tea", "tea", "NOUN") + "\n",
       "I tea\n", "I|tea", "I tea", "PRON NOUN"},
      {"two sentences, CR LF, a byte-order mark, no blank line at the end",
       "\xEF\xBB\xBF# sent_id = 1\r\n" + Word("1", "Hi", "hi", "INTJ") + "\r\n" +
           Word("1", "Bye", "bye", "INTJ"),
       "Hi\nBye\n", "Hi|Bye", "hi bye", "INTJ INTJ"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const AnnotatedText text = ReadConllu(Bytes(c.file));
    EXPECT_EQ(text.format, CorpusFormat::kConllu);
    // The running text is held as UTF-16 and is converted to UTF-8 to compare it with the expected
    // string.
    EXPECT_EQ(platform::Utf16ToUtf8(text.text), c.text);
    EXPECT_EQ(Forms(text), c.forms);
    EXPECT_EQ(Values(text, "lemma"), c.lemmas);
    EXPECT_EQ(Values(text, "upos"), c.upos);
  }
}

// Four sentences, two "# newpar" lines and two "# newdoc" lines give four sentences, two
// paragraphs and two sections. The metadata "id" is the first document's, "d1".
TEST(ConlluReader, DocumentsParagraphsAndSentencesAreStructures) {
  const std::string file = "# newdoc id = d1\n# newpar\n" + Word("1", "A", "a", "X") + "\n" +
                           Word("1", "B", "b", "X") + "\n# newpar\n" + Word("1", "C", "c", "X") +
                           "\n# newdoc id = d2\n" + Word("1", "D", "d", "X") + "\n";
  const AnnotatedText text = ReadConllu(Bytes(file));
  EXPECT_EQ(text.MetadataValue("id"), "d1");
  EXPECT_EQ(text.Count(StructureKind::kSentence), 4u);
  EXPECT_EQ(text.Count(StructureKind::kParagraph), 2u);
  EXPECT_EQ(text.Count(StructureKind::kSection), 2u);
  // Every end has a line break of its own, on which its marker sits.
  for (const TextStructure &s : text.structures) {
    // ASSERT rather than EXPECT, so a marker past the end is never used to index the text on the
    // next line.
    ASSERT_LT(s.marker, text.text.size());
    EXPECT_EQ(text.text[s.marker], u'\n');
  }
  // Each structure that ends adds its own line break, 4 + 2 + 2 = 8 in all. "B" closes a sentence
  // and a paragraph ("\n\n"), "C" a sentence, a paragraph and a section ("\n\n\n"), and "D" a
  // sentence and a section ("\n\n").
  EXPECT_EQ(platform::Utf16ToUtf8(text.text), "A\nB\n\nC\n\n\nD\n\n");
}

TEST(ConlluReader, MalformedFilesNameTheLine) {
  const struct {
    const char *what;
    std::string file;
    std::string message;
  } cases[] = {
      {"nine columns", Word("1", "a", "a", "X") + "2\tb\tb\tX\t_\t_\t0\t_\t_\n",
       "line 2: 10 columns wanted, found 9"},
      {"an ID that is none", Word("x", "a", "a", "X"), "line 1: \"x\" is not a word's ID"},
      {"words out of order", Word("1", "a", "a", "X") + Word("3", "b", "b", "X"),
       "line 2: word 3 out of order"},
      {"a range left open", Word("1-2", "ab", "_", "_") + Word("1", "a", "a", "X") + "\n",
       "line 3: the words of a multiword token end before its range"},
      {"a byte that is not UTF-8", Word("1", "a", "a", "X") + Word("2", "b\xFF", "b", "X"),
       "line 2: a byte that is not UTF-8"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadConllu(Bytes(c.file));
      // Reached only when ReadConllu returns. An exception of another type passes the catch and
      // fails the test.
      ADD_FAILURE() << "no error";
    } catch (const platform::Error &error) {
      EXPECT_EQ(platform::MessageOf(error), c.message);
    }
  }
}

}  // namespace
}  // namespace qv7
