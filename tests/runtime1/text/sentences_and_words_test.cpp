#include "runtime1/text/sentences_and_words.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "platform/zip_archive.h"
#include "tests/bounded_child.h"
#include "tests/test_support.h"

namespace {

using test_support::TempDir;

using Sentences = std::vector<std::u16string>;

std::u16string U(std::string_view utf8) {
  return platform::Utf8ToUtf16(utf8);
}

std::vector<std::u16string> WordsOf(std::u16string_view text) {
  std::vector<std::u16string> words;
  ForEachWord(text,
              [&](size_t start, size_t length) { words.emplace_back(text.substr(start, length)); });
  return words;
}

TEST(SentencesAndWords, WordsAreRunsOfLettersAndDigitsWithTheirMarks) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> words;
  } cases[] = {
      {u"it's 3.5 km", {u"it", u"s", u"3", u"5", u"km"}},
      {u"", {}},
      {u"  ...  ", {}},
      // A decomposed accent stays with its letter; a mark with no letter before it is no word.
      {u"cafe\u0301 \u0301x", {u"cafe\u0301", u"x"}},
      // Hindi: the vowel signs and the virama are marks inside the word.
      {U("हिन्दी भाषा"), {U("हिन्दी"), U("भाषा")}},
      // A letter outside the BMP is one letter, kept whole.
      {u"a\U0001D400b c", {u"a\U0001D400b", u"c"}},
      // A lone surrogate is no letter.
      {std::u16string(u"ab") + char16_t(0xD800) + u"cd", {u"ab", u"cd"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
    EXPECT_EQ(WordsOf(c.text), c.words);
    EXPECT_EQ(BasicWordCount(c.text), static_cast<int32_t>(c.words.size()));
  }
}

// The words found character by character, by each one's class alone: what ForEachWord finds
// with its look at sixteen ASCII units at a time.
std::vector<std::pair<size_t, size_t>> WordsOneByOne(std::u16string_view text) {
  std::vector<std::pair<size_t, size_t>> words;
  const uint8_t *table = word_rules::UnitClassTable();
  size_t i = 0;
  while (i < text.size()) {
    size_t units = 1;
    while (i < text.size() && word_rules::ClassAt(text, i, table, units) != word_rules::kWord)
      i += units;
    if (i >= text.size()) break;
    const size_t start = i;
    i += units;
    while (i < text.size() && word_rules::ClassAt(text, i, table, units) != word_rules::kOther)
      i += units;
    words.emplace_back(start, i - start);
  }
  return words;
}

TEST(SentencesAndWords, WordsFoundSixteenUnitsAtATimeAreThoseFoundOneByOne) {
  // Every ASCII character, and others that change a word where they stand: a mark, a letter
  // and a digit above ASCII, a pair of surrogates, a lone surrogate.
  std::u16string alphabet;
  for (char16_t c = 0; c < 0x80; ++c) alphabet += c;
  const std::u16string others[] = {u"\u0301",     u"\u00E9",
                                   u"\u0663",     u"\U0001D400",
                                   u"\U0001F600", std::u16string(1, char16_t(0xDC00)),
                                   u"\u3000"};
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    const size_t length = random() % 70;
    // Mostly letters and spaces, so that words run over the sixteen's edges.
    while (text.size() < length) {
      const uint32_t pick = random() % 20;
      if (pick < 10)
        text += char16_t(u'a' + random() % 3);
      else if (pick < 13)
        text += u' ';
      else if (pick < 18)
        text += alphabet[random() % alphabet.size()];
      else
        text += others[random() % std::size(others)];
    }
    std::vector<std::pair<size_t, size_t>> found;
    ForEachWord(text, [&](size_t start, size_t n) { found.emplace_back(start, n); });
    const auto wanted = WordsOneByOne(text);
    if (found != wanted) {
      ADD_FAILURE() << "round " << round << ": " << platform::Utf16ToUtf8(text);
      break;
    }
  }
}

TEST(SentencesAndWords, AllowedCharactersJoinOnlyTheWordsTheyStandInside) {
  const auto words_allowing = [](std::u16string_view text, std::u16string_view allowed) {
    std::vector<std::u16string> words;
    ForEachWordAllowing(text, allowed, [&](size_t start, size_t length) {
      words.emplace_back(text.substr(start, length));
    });
    return words;
  };
  const struct {
    std::u16string text, allowed;
    std::vector<std::u16string> words;
  } cases[] = {
      {u"don't 'tis dogs' end", u"'", {u"don't", u"tis", u"dogs", u"end"}},
      {u"a--b well-known -x y-", u"-", {u"a", u"b", u"well-known", u"x", u"y"}},
      {u"o'clock-ish", u"'-", {u"o'clock-ish"}},
      // An accented letter after the allowed character, and a mark before it.
      {u"l'été café's", u"'", {u"l'été", u"café's"}},
      // A letter outside the BMP after it.
      {u"a'𝐀", u"'", {u"a'𝐀"}},
      {u"it's", u"", {u"it", u"s"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
    EXPECT_EQ(words_allowing(c.text, c.allowed), c.words);
  }
}

TEST(SentencesAndWords, SplitsAtASeparatorKeepingShortPieces) {
  EXPECT_EQ(SentencesFromParagraph(u"A. B. C", u". ", 0x0409, 0), (Sentences{u"A", u"B", u"C"}));
  EXPECT_EQ(SentencesFromParagraph(u" . . ", u".", 0x0409, 0), Sentences{});
  EXPECT_EQ(SentencesFromParagraph(u"", u"", 0x0409, 0), Sentences{});
}

TEST(SentencesAndWords, AutomaticSplitterFollowsTheNextWord) {
  struct Case {
    std::u16string text;
    Sentences sentences;
  } cases[] = {
      {u"It costs 3.5 dollars.", {u"It costs 3.5 dollars."}},
      {u"See e.g. this.", {u"See e.g. this."}},
      {u"Wait... then", {u"Wait... then"}},
      {u"Wait... Then", {u"Wait...", u"Then"}},
      {u"end.Next", {u"end.", u"Next"}},
      {u"One. Two! Three?", {u"One.", u"Two!", u"Three?"}},
      // A quote or a comma never ends a sentence; a full stop inside a short tag does nothing.
      {u"He said, \"Go\" Now", {u"He said, \"Go\" Now"}},
      {u"A <x. Y> b. C", {u"A <x. Y> b.", u"C"}},
      // A tag longer than the limit is text: its full stop ends the sentence.
      {u"A <xxxxxxxxx. Y> b", {u"A <xxxxxxxxx.", u"Y> b"}},
      {u"A <x.", {u"A <x."}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
    EXPECT_EQ(SentencesFromParagraph(c.text, u"", 0x0409, 5), c.sentences);
  }
}

TEST(SentencesAndWords, ExtractsSentencesByCategories) {
  struct Case {
    bool unterminated;
    int32_t min_len;
    std::u16string text;
    Sentences sentences;
  } cases[] = {
      {false, 0, u"The cat sat. A dog ran. tail", {u"The cat sat.", u"A dog ran."}},
      // Lower-case words before the first capital are not part of the sentence.
      {false, 0, u"and so The end. Next", {u"The end."}},
      {false, 0, u"Pi is 3.14 here.", {u"Pi is 3.14 here."}},
      // min_len counts word characters before a terminator may end, then characters kept.
      {false, 5, u"Ab. Abcdef. Xy", {u"Ab. Abcdef."}},
      {true, 0, u"One. Two three", {u"One.", u"Two three"}},
      // An unterminated tail without a start runs from after the last sentence only.
      {true, 0, u"One. two three", {u"One.", u"two three"}},
      {true, 0, u"x", {u"x"}},
      {false, 0, u"", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
    EXPECT_EQ(SentencesExtractedFromParagraph(c.unterminated, c.min_len, c.text), c.sentences);
  }
}

TEST(SentencesAndWords, SentenceEndsAndStarts) {
  EXPECT_EQ(EndOfSentence(1, u"Hello world"), 11);
  EXPECT_EQ(EndOfSentence(1, u"Hi. There"), 3);
  EXPECT_EQ(EndOfSentence(1, u"... "), -1);
  EXPECT_EQ(EndOfSentence(20, u"short"), -1);
  EXPECT_EQ(EndOfSentence(-5, u"a."), 2);
  EXPECT_EQ(FirstLetterOrDigitPosAfterSentenceEnd(u"..  x", 1), 5);
  EXPECT_EQ(FirstLetterOrDigitPosAfterSentenceEnd(u"....", 1), 4);
  EXPECT_EQ(FirstLetterOrDigitPosAfterSentenceEnd(u"ab", -3), 1);
  EXPECT_FALSE(FirstCharAfterSentenceEndUpperCase(u"ab", 1));
  EXPECT_TRUE(FirstCharAfterSentenceEndUpperCase(u"ab", 2));  // the last position
  EXPECT_TRUE(FirstCharAfterSentenceEndUpperCase(u"ab", 9));
  EXPECT_EQ(FirstValidStartOfSentence(u"one. Two", 1), 6);
  EXPECT_EQ(FirstValidStartOfSentence(u"one. two. Three", 1), 11);
  // No later sentence end: the length.
  EXPECT_EQ(FirstValidStartOfSentence(u"a.", 1), 2);
  EXPECT_EQ(FirstValidStartOfSentence(u"one two three", 1), 13);
  EXPECT_EQ(FirstValidStartOfSentence(u"", 1), 1);
}

TEST(SentencesAndWords, MarkupRemovedAndKept) {
  struct Case {
    std::u16string text;
    int32_t span;
    std::u16string without;
  } cases[] = {
      {u"a<b>c", 3, u"ac"},
      {u"a<bcdef>c", 3, u"a<bcdef>c"},
      {u"a<b>c", 0, u"a<b>c"},
      {u"x < y", 3, u"x "},  // the end is within the span: the rest goes
      {u"x < yyyyyy", 3, u"x < yyyyyy"},
      {u"<", 5, u""},
      {u"<<a>>", 5, u">"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
    EXPECT_EQ(WithoutMarkup(c.text, c.span), c.without);
  }
  EXPECT_EQ(WithoutMarkup(u"a[b]c", u'[', u']', 3), u"ac");
  EXPECT_EQ(MarkupWithoutText(u"a<b>c<i>d"), u"<b><i>");
  EXPECT_EQ(MarkupWithoutText(u"<a<b>"), u"<a<b><b>");
  EXPECT_EQ(MarkupWithoutText(u"a<b"), u"");
  EXPECT_EQ(MarkupWithoutText(u"(a)(b", u'(', u')'), u"(a)");
}

TEST(SentencesAndWords, TagSuffixesDropped) {
  const struct {
    std::u16string text, dropped;
  } cases[] = {
      {u"The/at Fulton/np-tl 1/2/cd\r\nx /  y", u"The Fulton 1/2\r\nx   y"},
      {u"", u""},
      {u"/a/b  /", u"/a  "},
      {u"  word  ", u"  word  "},
      {u"a/b", u"a"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
    EXPECT_EQ(DroppedTagSuffixes(c.text, u'/'), c.dropped);
    std::u16string in_place = c.text;
    DropTagSuffixes(in_place, u'/');
    EXPECT_EQ(in_place, c.dropped);
  }
}

// Random texts of short and long tokens (beyond the eight units read at once), runs of
// blanks and controls, marks anywhere and units on both sides of 0x20 and high in the BMP,
// against a plain token-by-token reference, copied and in place.
TEST(SentencesAndWords, TagSuffixesDroppedAsAPlainPassDropsThem) {
  const auto reference = [](std::u16string_view text, char16_t mark) {
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
      while (i < text.size() && text[i] <= 0x20) out += text[i++];
      const size_t token = i;
      while (i < text.size() && text[i] > 0x20) ++i;
      const size_t cut = text.substr(token, i - token).rfind(mark);
      out += text.substr(token, cut == std::u16string_view::npos ? i - token : cut);
    }
    return out;
  };
  std::mt19937 random(5);
  const char16_t units[] = {u'a', u'Z', u'/', u'/',   u' ',   u'\t',     u'\r', u'\n',
                            0x20, 0x21, 0x1F, 0xFFFF, 0x8020, u'\u00E9', u'_'};
  for (int round = 0; round < 400; ++round) {
    std::u16string text;
    for (size_t n = random() % 60; n > 0; --n) {
      const size_t run = random() % 4 == 0 ? 9 + random() % 20 : 1 + random() % 4;
      text.append(run, units[random() % std::size(units)]);
      text += units[random() % std::size(units)];
    }
    SCOPED_TRACE(round);
    EXPECT_EQ(DroppedTagSuffixes(text, u'/'), reference(text, u'/'));
    std::u16string in_place = text;
    DropTagSuffixes(in_place, u'/');
    EXPECT_EQ(in_place, reference(text, u'/'));
  }
}

// A .docx archive with the given parts, made in a scratch folder.
std::string MakeDocx(const TempDir &dir,
                     const std::vector<std::pair<std::string, std::string>> &parts) {
  const std::string name = dir / "doc.docx";
  platform::ZipWriter writer;
  EXPECT_TRUE(writer.Create(name));
  for (const auto &[part, content] : parts) EXPECT_TRUE(writer.AddFile(part, content));
  EXPECT_TRUE(writer.Commit());
  return name;
}

std::string Body(const std::string &paragraphs) {
  return "<?xml version=\"1.0\"?><w:document><w:body>" + paragraphs + "</w:body></w:document>";
}

TEST(SentencesAndWords, DocxParagraphsRunsAndEntities) {
  struct Case {
    std::string xml;
    std::u16string text;
  } cases[] = {
      {"<w:p><w:r><w:t>Hello</w:t></w:r><w:r><w:t xml:space=\"preserve\"> world</w:t></w:r></w:p>",
       u"Hello world\r\n"},
      {"<w:p/><w:p w:rsidR=\"1\"/>", u""},
      {"<w:p></w:p>", u"\r\n"},
      {"<w:p><w:pPr><w:tabs><w:tab w:val=\"left\"/></w:tabs></w:pPr><w:r><w:t>a</w:t><w:tab/>"
       "<w:t>b</w:t><w:br/><w:t>c</w:t></w:r></w:p>",
       u"a\tb\r\nc\r\n"},
      {"<w:p><w:r><w:t>A &amp; B &lt;&gt; &#8217;&#x41; &bogus; &</w:t></w:r></w:p>",
       u"A & B <> \u2019A &bogus; &\r\n"},
      {"<w:p><mc:AlternateContent><mc:Choice><w:t>new</w:t></mc:Choice><mc:Fallback><w:t>old"
       "</w:t></mc:Fallback></mc:AlternateContent></w:p>",
       u"old\r\n"},
      // An alternate block without its end is left as it stands.
      {"<w:p><mc:AlternateContent><w:t>x</w:t></w:p>", u"x\r\n"},
      // "<w:pPr" is no paragraph; an unclosed run ends the paragraph's text.
      {"<w:pPr><w:p><w:r><w:t>x", u"\r\n"},
      {std::string("<w:p><w:t>a</w:t></w:p>\0<w:p><w:t>b</w:t></w:p>", 46), u"a\r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(DocumentXmlText(Body(c.xml)), c.text);
  }
}

TEST(SentencesAndWords, DocxReadsTheMainDocumentPart) {
  TempDir dir;
  const std::string glossary = Body("<w:p><w:t>glossary</w:t></w:p>");
  const std::string main = Body("<w:p><w:t>main</w:t></w:p>");
  EXPECT_EQ(DOCXFileText(platform::Utf8ToUtf16(MakeDocx(
                dir, {{"word/glossary/document.xml", glossary}, {"word/document.xml", main}}))),
            u"main\r\n");
  EXPECT_EQ(DOCXFileText(platform::Utf8ToUtf16(MakeDocx(dir, {{"other/Document.XML", main}}))),
            u"main\r\n");
  EXPECT_EQ(DOCXFileText(platform::Utf8ToUtf16(MakeDocx(dir, {{"word/styles.xml", main}}))), u"");
  EXPECT_EQ(DOCXFileText(platform::Utf8ToUtf16(dir / "missing.docx")), u"");
  const std::string damaged = "PK\3\4 this is not really an archive";
  EXPECT_EQ(
      DOCXBytesText(std::span(reinterpret_cast<const uint8_t *>(damaged.data()), damaged.size())),
      u"");
}

// Document parts built to make a reader go back over the same bytes for each element: many
// alternate-content blocks (each once replaced over the whole rest of the part), many "<w:p "
// whose tags end only at one far "/>", and many '&' before one far ';'. Each is read in one pass;
// the child's time limit is only a guard against a reading that would take minutes.
TEST(SentencesAndWords, DocxShapesThatCostAPassPerElementAreReadInOne) {
  const auto repeated = [](std::string_view piece, size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
  };
  // Enough that a pass per element would take far beyond the guard.
  constexpr size_t kBlocks = 200000, kMany = 4000000;
  struct Case {
    const char *what;
    std::string xml;
    std::u16string text;
  } cases[] = {
      {"alternate-content blocks",
       "<w:p>" +
           repeated("<mc:AlternateContent><mc:Choice><w:t>c</w:t></mc:Choice><mc:Fallback><w:t>f"
                    "</w:t></mc:Fallback></mc:AlternateContent>",
                    kBlocks) +
           "</w:p>",
       std::u16string(kBlocks, u'f') + u"\r\n"},
      {"paragraph tags that end far away", repeated("<w:p ", kMany) + "/>", u""},
      {"ampersands before one semicolon", "<w:p><w:t>" + repeated("&", kMany) + ";</w:t></w:p>",
       std::u16string(kMany, u'&') + u";\r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string body = Body(c.xml);
    const test_support::ChildEnd end = test_support::RunInChild(
        [&] { return DocumentXmlText(body) == c.text ? 0 : 1; },
        test_support::ChildLimits{.seconds = 60, .address_space = 2ull << 30});
    EXPECT_TRUE(end.Succeeded()) << end.Describe();
  }
}

// Reading a large document calls the yield hook now and then, through which a host (Python's
// Ctrl-C) cancels it: what the hook raises comes out of the reader.
TEST(SentencesAndWords, DocxReadingYieldsAndCanBeCancelled) {
  struct Cancelled {};
  const platform::YieldHook saved = platform::GetYieldHook();
  platform::SetYieldHook({[](void *) { throw Cancelled{}; }, nullptr});
  std::string paragraphs, alternates = "<w:p>";
  for (int i = 0; i < 20000; ++i) {
    paragraphs += "<w:p><w:r><w:t>word</w:t></w:r></w:p>";
    alternates += "<mc:AlternateContent><mc:Fallback>f</mc:Fallback></mc:AlternateContent>";
  }
  alternates += "</w:p>";
  for (const std::string &xml : {paragraphs, alternates}) {
    EXPECT_THROW(DocumentXmlText(Body(xml)), Cancelled);
  }
  platform::SetYieldHook(saved);
}

}  // namespace
