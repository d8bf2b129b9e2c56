/*
 * Tests how TWordChunkList cuts a UTF-16 line into chunks, and the free measuring, drawing and
 * search-position routines beside it. Chunks are cut at blanks, separators, tags, direction
 * changes and extra-font ends, and a concordance hit is found and padded. Each test builds its own
 * platform::RecordingCanvas and list and calls LoadFrom first, because Count, At, WhichWordsFit
 * and ReorderAnyLTRSinRTLSequences all read what the last LoadFrom left. The recording canvas
 * measures 10 pixels per character and 16 pixels of height, which is where most expected widths
 * below come from.
 */
#include "runtime1/painting/word_chunks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "platform/utf16_text.h"
#include "runtime1/text/my_string_functions.h"

namespace {

using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

// The chunks as "text" or "text~" for an odd-direction chunk.
std::vector<std::string> Chunks(const TWordChunkList &list) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.Count(); ++i)
    out.push_back(Utf16ToUtf8(list.At(i).w) + (list.At(i).odd_direction ? "~" : ""));
  return out;
}

// Loads the whole line with the midpoint set to its length, a hit length of 0, no extra fonts and
// no padding, and returns the chunks as strings.
std::vector<std::string> Cut(const std::string &line, TBiDiMode direction) {
  platform::RecordingCanvas canvas;
  TWordChunkList list(BogStandardColoursAndTypeface, false, u' ');
  const std::u16string text = Utf8ToUtf16(line);
  list.LoadFrom(text, static_cast<int32_t>(text.size()), 0, nullptr, canvas, 0, direction, false);
  return Chunks(list);
}

using V = std::vector<std::string>;

// Blanks are chunks of their own, but a second blank in a row joins the next word ("a  b" gives "
// b"). Leading blanks are dropped and trailing ones kept. A comma between digits does not cut
// while a colon does. An opening tag is its own chunk while a closing tag stays on its word, and
// of "..." only the first dot is cut off.
TEST(WordChunksTest, CutsLinesAtSpacesSeparatorsTagsAndDirectionChanges) {
  // In a right-to-left line each left-to-right word gets the odd-direction flag, and so does a
  // blank standing between two such words. A Hebrew word in a left-to-right line is odd too.
  // Combining marks, joiners, soft hyphens and surrogate pairs never start a new chunk.
  const struct {
    const char *line;
    TBiDiMode direction;
    V chunks;
  } cases[] = {
      {"the cat", bdLeftToRight, {"the", " ", "cat"}},
      {"a  b", bdLeftToRight, {"a", " ", " b"}},
      {"1,000", bdLeftToRight, {"1,000"}},
      {"12:30", bdLeftToRight, {"12", ":", "30"}},
      {"<b>word</b>", bdLeftToRight, {"<b>", "word</b>"}},
      {"the cat.", bdLeftToRight, {"the", " ", "cat", "."}},
      {"end...", bdLeftToRight, {"end", ".", ".."}},
      {"a-b +5 $10 50%", bdLeftToRight, {"a-b", " ", "+5", " ", "$10", " ", "50%"}},
      {"  lead", bdLeftToRight, {"lead"}},
      {"a  ", bdLeftToRight, {"a", " ", " "}},  // nothing is lost at the end
      {"it's \"so\"", bdLeftToRight, {"it's", " ", "\"so\""}},
      {"שלום word", bdRightToLeft, {"שלום", " ", "word~"}},
      {"שלום one two", bdRightToLeft, {"שלום", " ", "one~", " ~", "two~"}},
      {"שלום 12:30", bdRightToLeft, {"שלום", " ", "12~", ":~", "30~"}},
      {"hello שלום", bdLeftToRight, {"hello", " ", "שלום~"}},
      // Pointed words stay whole: Arabic harakat, Hebrew points, a joiner, a soft hyphen.
      {"كَتَبَ ok", bdRightToLeft, {"كَتَبَ", " ", "ok~"}},
      {"בְּרֵאשִׁית א", bdRightToLeft, {"בְּרֵאשִׁית", " ", "א"}},
      {"a\u200db c\u00add", bdLeftToRight, {"a\u200db", " ", "c\u00add"}},
      {"café noël", bdLeftToRight, {"café", " ", "noël"}},
      // A character outside the BMP is never cut in two.
      {"x \U0001F600 y", bdLeftToRight, {"x", " ", "\U0001F600", " ", "y"}},
      {"\U00010900\U00010901 ab", bdRightToLeft, {"\U00010900\U00010901", " ", "ab~"}},
  };
  // All cases share one EXPECT_EQ, so SCOPED_TRACE names the line that failed.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Cut(c.line, c.direction), c.chunks);
  }
}

TEST(WordChunksTest, BadLinesGiveSoundResults) {
  platform::RecordingCanvas canvas;
  TWordChunkList list(BogStandardColoursAndTypeface, true, u' ');
  // Lone halves of pairs: two high units 0xD800 with no low unit after them, and a low unit 0xDC00
  // with no high unit before it.
  const std::u16string lone = {u'a', 0xD800, u' ', 0xDC00, u'b', 0xD800};
  // Midpoint 1 with hit length 1 is the "a". The last argument true asks for padding in the
  // constructor's blank, so a blank lands on each side of "a" while every lone unit survives in
  // place.
  EXPECT_GE(list.LoadFrom(lone, 1, 1, nullptr, canvas, 0, bdRightToLeft, true), 0);
  std::u16string joined;
  for (int32_t i = 0; i < list.Count(); ++i) joined += list.At(i).w;
  // A lone surrogate is a chunk of its own; padding stands on both sides of the hit.
  EXPECT_EQ(joined,
            u" a \xD800 \xDC00"
            u"b\xD800");
  // A lone surrogate after a blank is kept to the end of the line.
  const std::u16string tail = {u'/', u' ', 0x00AD, 0xDC00};
  // Midpoint 4 with hit length 0 and no padding: the soft hyphen and the trailing lone low unit
  // must both come back, so the joined chunks equal the input.
  list.LoadFrom(tail, 4, 0, nullptr, canvas, 0, bdLeftToRight, false);
  joined.clear();
  for (int32_t i = 0; i < list.Count(); ++i) joined += list.At(i).w;
  EXPECT_EQ(joined, tail);
  // An empty or all-blank line has no chunk to hold a hit, so LoadFrom answers -1 and leaves the
  // list empty, even though it held chunks from the call before.
  for (const std::u16string &bad : {std::u16string(), std::u16string(u"   ")}) {
    EXPECT_EQ(list.LoadFrom(bad, 1, 1, nullptr, canvas, 0, bdLeftToRight, true), -1);
    EXPECT_EQ(list.Count(), 0);
  }
  // The midpoint is 1-based, so 0 or a negative value names no character and gives -1.
  EXPECT_EQ(list.LoadFrom(u"the cat", 0, 1, nullptr, canvas, 0, bdLeftToRight, true), -1);
  EXPECT_EQ(list.LoadFrom(u"the cat", -5, 1, nullptr, canvas, 0, bdLeftToRight, true), -1);
  // A midpoint past the end picks the last chunk.
  EXPECT_EQ(list.LoadFrom(u"the cat", 100, 1, nullptr, canvas, 0, bdLeftToRight, true), 2);
}

TEST(WordChunksTest, ConcordanceLinesFindAndPadTheHit) {
  platform::RecordingCanvas canvas;
  TWordChunkList list(BogStandardColoursAndTypeface, true, u'_');
  // "cat" starts at 1-based 5: the padding stands in chunks of its own on both sides of it.
  EXPECT_EQ(list.LoadFrom(u"the cat sat", 5, 3, nullptr, canvas, 0, bdLeftToRight, true), 3);
  // LoadFrom returned 3, the hit's chunk, because the padding chunk "_" at index 2 pushes "cat"
  // one place on.
  EXPECT_EQ(Chunks(list), (V{"the", " ", "_", "cat", "_", " ", "sat"}));
  // The hit chunk is measured without its padding: three characters at 10 pixels.
  EXPECT_EQ(list.At(3).pixel_width, 30);
  // Padding chunks keep the default colour and font.
  EXPECT_TRUE(list.At(2).colourAndFont.default_);
  // The hit still ends after three characters, so the "s" of "cats" is cut into a chunk of its own
  // after the closing padding.
  EXPECT_EQ(list.LoadFrom(u"the cats", 5, 3, nullptr, canvas, 0, bdLeftToRight, true), 3);
  EXPECT_EQ(Chunks(list), (V{"the", " ", "_", "cat", "_", "s"}));
  // With the last argument false no padding chunks are made, and "cat" is back at index 2.
  EXPECT_EQ(list.LoadFrom(u"the cat sat", 5, 3, nullptr, canvas, 0, bdLeftToRight, false), 2);
  EXPECT_EQ(Chunks(list), (V{"the", " ", "cat", " ", "sat"}));
}

// A hit is its own chunk, whatever punctuation clings to it: the chunk the drawer centres and
// colours holds the hit's characters and no others.
TEST(WordChunksTest, TheHitIsExactlyItsCharacters) {
  platform::RecordingCanvas canvas;
  const struct {
    const char *line;
    int32_t midpoint, hit;
    V chunks;
    int32_t hit_chunk;
    const char *coloured;  // the coloured chunks joined
  } cases[] = {
      {"of liberty\u2014though we",
       4,
       7,
       {"of", " ", "liberty", "\u2014though", " ", "we"},
       2,
       "liberty"},
      {"a (liberty) b", 4, 7, {"a", " ", "(", "liberty", ")", " ", "b"}, 3, "liberty"},
      {"\"liberty,\" he", 2, 7, {"\"", "liberty", ",", "\"", " ", "he"}, 1, "liberty"},
      // A phrase keeps its chunks; a blank between its words is never coloured.
      {"the cat sat", 5, 7, {"the", " ", "cat", " ", "sat"}, 2, "catsat"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    TWordChunkList list(BogStandardColoursAndTypeface, true, u'_');
    const std::u16string line = Utf8ToUtf16(c.line);
    TExtraFontList fonts;
    TExtraFontRec rec;
    // The record spans the hit with 0-based inclusive ends. For "of liberty…", midpoint 4 gives
    // switch_on 3, and switch_off is 3 + 7 - 1 = 9, the last letter of "liberty".
    rec.basics.switch_on_at_char = c.midpoint - 1;
    rec.basics.switch_off_at_char = c.midpoint - 1 + c.hit - 1;
    rec.basics.colour_rec = StyleSearchColours;
    fonts.AddOne(rec);
    // No padding is asked for here. The hit chunk comes from the cuts forced by the record's ends,
    // such as between "liberty" and the em dash glued to "though".
    EXPECT_EQ(list.LoadFrom(line, c.midpoint, c.hit, &fonts, canvas, 0, bdLeftToRight, false),
              c.hit_chunk);
    EXPECT_EQ(Chunks(list), c.chunks);
    std::u16string coloured;
    // Only chunks drawn with the record's colours lose the default flag, so joining them shows
    // exactly which characters were coloured.
    for (int32_t i = 0; i < list.Count(); ++i)
      if (!list.At(i).colourAndFont.default_) coloured += list.At(i).w;
    EXPECT_EQ(Utf16ToUtf8(coloured), c.coloured);
  }
  // Outside concordances too, an extra font's ends cut chunks.
  TWordChunkList plain(BogStandardColoursAndTypeface, false, u' ');
  TExtraFontList fonts;
  TExtraFontRec rec;
  // 0-based 1 to 7 inclusive is "liberty" inside the brackets. Midpoint 9 is the line's length and
  // the hit length is 0, so there is no hit, yet the brackets still split off.
  rec.basics.switch_on_at_char = 1;
  rec.basics.switch_off_at_char = 7;
  fonts.AddOne(rec);
  plain.LoadFrom(u"(liberty)", 9, 0, &fonts, canvas, 0, bdLeftToRight, false);
  EXPECT_EQ(Chunks(plain), (V{"(", "liberty", ")"}));
}

TEST(WordChunksTest, ExtraFontsColourTheChunkAtItsMiddleAndBoldWidensIt) {
  platform::RecordingCanvas canvas;
  TExtraFontList fonts;
  TExtraFontRec rec;
  rec.basics.switch_on_at_char = 4;  // "cat" in "the cat sat", 0-based inclusive
  rec.basics.switch_off_at_char = 6;
  rec.basics.colour_rec = StyleSearchColours;
  // Bold widens "cat" from 30 to 33 pixels, as the width table below expects.
  rec.default_typeface = {tf_bold};
  fonts.AddOne(rec);
  TExtraFontRec open = rec;  // a negative end leaves the record open: "sat" onwards
  open.basics.switch_on_at_char = 8;
  open.basics.switch_off_at_char = -1;
  // The copy keeps StyleSearchColours, so "sat" is coloured too, while italics leave its width at
  // 30.
  open.default_typeface = {tf_italics};
  fonts.AddOne(open);
  TWordChunkList list(BogStandardColoursAndTypeface, false, u' ');
  list.LoadFrom(u"the cat sat", 11, 0, &fonts, canvas, 0, bdLeftToRight, false);
  // The blanks at 1 and 3 lie outside both records and keep the default.
  ASSERT_EQ(list.Count(), 5);
  const struct {
    int index;
    bool is_default;
    int32_t width;
  } cases[] = {{0, true, 30}, {1, true, 10}, {2, false, 33}, {3, true, 10}, {4, false, 30}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(list.At(c.index).colourAndFont.default_, c.is_default);
    EXPECT_EQ(list.At(c.index).pixel_width, c.width);
  }
  EXPECT_EQ(list.At(2).colourAndFont.basics.colour_rec, StyleSearchColours);
  EXPECT_EQ(canvas.State().font.styles, 0);  // restored after measuring
}

TEST(WordChunksTest, GetAWordChunkAndLineWidthAnswerForAnyIndex) {
  platform::RecordingCanvas canvas;
  TWordChunkList list(BogStandardColoursAndTypeface, false, u' ');
  list.LoadFrom(u"the cat", 7, 0, nullptr, canvas, 0, bdLeftToRight, false);
  // Every index outside 0 to 2, the int32 extremes included, gives an empty chunk of width 0.
  for (const int32_t bad : {-1, 3, INT32_MIN, INT32_MAX}) {
    EXPECT_TRUE(list.GetAWordChunk(bad).w.empty());
    EXPECT_EQ(list.GetAWordChunk(bad).pixel_width, 0);
  }
  EXPECT_EQ(list.GetAWordChunk(2).w, u"cat");
  const int32_t indices[] = {0, 2, 9, -4};
  // The sum takes 30 for "the" and 30 for "cat"; the out-of-range 9 and -4 add nothing.
  EXPECT_EQ(list.LineWidth(indices), 60);
}

// A list of chunks of the given widths: chunk i is i+1 "x" characters, or a blank.
TWordChunkList ListOfWidths(const std::u16string &line, platform::RecordingCanvas &canvas) {
  TWordChunkList list(BogStandardColoursAndTypeface, false, u' ');
  // The midpoint at the line's length with hit length 0 means no hit and no padding, only the
  // plain chunks.
  list.LoadFrom(line, static_cast<int32_t>(line.size()), 0, nullptr, canvas, 0, bdLeftToRight,
                false);
  return list;
}

TEST(WordChunksTest, WhichWordsFitTakesWholeChunksUpToTheWidth) {
  platform::RecordingCanvas canvas;
  // Widths 30, 10, 40, 10, 20.
  const TWordChunkList list = ListOfWidths(u"abc abcd ab", canvas);
  // Each case gives the start chunk, the width and whether a trailing blank is trimmed, then the
  // expected first chunk, last chunk and pixels. From 0 at width 80, 30 + 10 + 40 = 80 fits
  // exactly, so the span is chunks 0 to 2; the next blank would make 90.
  const struct {
    int32_t start, width;
    bool trim;
    TWordsWhichFit fit;
  } cases[] = {
      {0, 80, false, {0, 2, 80, false}},
      {0, 85, false, {0, 2, 80, false}},
      {0, 89, true, {0, 2, 80, false}},
      {0, 45, true, {0, 1, 30, false}},   // the blank ending the span takes no width
      {1, 85, true, {1, 4, 70, false}},   // a blank first chunk is passed over
      {0, 20, true, {0, -1, 0, false}},   // the first chunk too wide: nothing, 0 pixels
      {2, 30, true, {2, 1, 0, false}},    // never the chunk before the span
      {5, 100, false, {5, 4, 0, false}},  // past the end
      {0, 1000, false, {0, 4, 110, false}},
  };
  // At width 45 with trim, 30 + 10 fits, but the span then ends on a blank, so last_segment points
  // at the blank while pixels drop to 30. When nothing fits, last_segment is start - 1 with 0
  // pixels.
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.width << " " << c.trim);
    const TWordsWhichFit fit = list.WhichWordsFit(c.start, c.width, c.trim);
    EXPECT_EQ(fit.first_segment, c.fit.first_segment);
    EXPECT_EQ(fit.last_segment, c.fit.last_segment);
    EXPECT_EQ(fit.pixels, c.fit.pixels);
  }
}

// ReorderAnyLTRSinRTLSequences turns round each run of odd-direction chunks within first to last.
// A run of one or two chunks, such as "one~" alone or "one~" with the blank after it, stays in
// place. Indices -3 and 99 act as the list's ends.
TEST(WordChunksTest, ReorderReversesOnlyRunsOfMoreThanTwoOddChunks) {
  const struct {
    const char *line;
    int32_t first, last;
    V reordered;
  } cases[] = {
      {"שלום one two", 0, 4, {"שלום", " ", "two~", " ~", "one~"}},
      {"שלום one two three", 0, 6, {"שלום", " ", "three~", " ~", "two~", " ~", "one~"}},
      {"שלום one", 0, 2, {"שלום", " ", "one~"}},
      {"שלום one two", 0, 3, {"שלום", " ", "one~", " ~", "two~"}},  // run cut to two
      {"שלום one two עוד", 0, 7, {"שלום", " ", "two~", " ~", "one~", " ~", "עוד"}},
      {"שלום 12:30", -3, 99, {"שלום", " ", "30~", ":~", "12~"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    platform::RecordingCanvas canvas;
    TWordChunkList list(BogStandardColoursAndTypeface, false, u' ');
    const std::u16string text = Utf8ToUtf16(c.line);
    list.LoadFrom(text, static_cast<int32_t>(text.size()), 0, nullptr, canvas, 0, bdRightToLeft,
                  false);
    ReorderAnyLTRSinRTLSequences(list, c.first, c.last);
    EXPECT_EQ(Chunks(list), c.reordered);
  }
}

TEST(WordChunksTest, ReorderKeepsATrailingBlankAtTheEndOfTheRun) {
  platform::RecordingCanvas canvas;
  TWordChunkList list(BogStandardColoursAndTypeface, false, u' ');
  const std::u16string text = u"\u05D0 one two \u05D1";
  list.LoadFrom(text, static_cast<int32_t>(text.size()), 0, nullptr, canvas, 0, bdRightToLeft,
                false);
  // The blank after "two" still runs left to right, so it ends the odd run.
  ASSERT_EQ(Chunks(list), (V{"א", " ", "one~", " ~", "two~", " ~", "ב"}));
  // The run one~, blank, two~, blank has four chunks. Only the three before the last blank turn
  // round; reversing all four would put that blank first.
  ReorderAnyLTRSinRTLSequences(list, 0, list.Count() - 1);
  EXPECT_EQ(Chunks(list), (V{"א", " ", "two~", " ~", "one~", " ~", "ב"}));
}

// Builds one search-word record the way typed words are added and takes the first one.
TSearch_word_format_rec Word(const char16_t *typed) {
  TSearchWordItems items;
  items.AddedSearchWords(typed);
  return items.GetSWR(0);
}

// Each position packs two 32-bit halves into one int64. LoInt64 is the 1-based start and HiInt64
// the place just after the matched characters, so "cat" at 5 gives (5, 8).
std::vector<std::pair<int32_t, int32_t>> Positions(const TQVInt64List &list) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t i = 0; i < list.Count(); ++i)
    out.emplace_back(LoInt64(list.GetAValue(i)), HiInt64(list.GetAValue(i)));
  return out;
}

TEST(WordChunksTest, FindBoundedPositionsHonoursBoundsCaseAndWildcards) {
  using P = std::vector<std::pair<int32_t, int32_t>>;
  // A plain word matches only whole words, so "cat" finds neither "scattered" nor "cats". A
  // trailing "*" lets the word run on, but the position covers only the typed stem, so "cats"
  // gives (19, 22). Case is ignored unless the word is wrapped in "==". Digits join a word while
  // "_" does not, so only "cat_" holds a bounded "cat".
  const struct {
    std::vector<const char16_t *> words;
    const char16_t *text;
    P found;
  } cases[] = {
      {{u"cat"}, u"the cat scattered cats", {{5, 8}}},
      {{u"cat*"}, u"the cat scattered cats", {{5, 8}, {19, 22}}},
      {{u"*cat"}, u"the cat scattered cats", {{5, 8}}},
      {{u"CAT"}, u"Cat cat", {{1, 4}, {5, 8}}},
      {{u"==Cat=="}, u"cat Cat", {{5, 8}}},
      {{u"sat", u"the"}, u"the cat sat", {{1, 4}, {9, 12}}},
      {{u"c?t"}, u"the cat cot cart", {{5, 8}, {9, 12}}},
      {{u"c*t"}, u"the cat cart dog", {{5, 8}, {9, 13}}},
      {{u"ca*"}, u"the cat cart dog", {{5, 7}, {9, 11}}},  // "*" at the end: unbounded
      {{u"cat"}, u"cat2 cat_ 2cat", {{6, 9}}},
      {{u"שלום"}, u"שלום עולם", {{1, 5}}},
  };
  // The positions come in text order whatever the order of the words, as the "sat", "the" case
  // shows.
  for (const auto &c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    TSearchWordItems items;
    for (const char16_t *w : c.words) items.AddedSearchWords(w);
    EXPECT_EQ(Positions(FindBoundedSWPositionsInString(items, c.text)), c.found);
  }
}

TEST(WordChunksTest, FindBoundedPositionsSkipsEmptySearchTexts) {
  TSearchWordItems items;
  TSearch_word_format_rec empty;
  // The record with no search text is passed over, so only the "cat" record yields a position.
  items.AddOneSW(empty);
  items.AddOneSW(Word(u"cat"));
  EXPECT_EQ(FindBoundedSWPositionsInString(items, u"a cat").Count(), 1);
}

TEST(WordChunksTest, FreeRoutines) {
  platform::RecordingCanvas canvas;
  // The high half of 0x0000000800000005 is 8 and the low half 5. LoInt64 reads the low half as
  // signed, so -1 stays -1.
  EXPECT_EQ(HiInt64(0x0000000800000005), 8);
  EXPECT_EQ(LoInt64(0x0000000800000005), 5);
  EXPECT_EQ(LoInt64(-1), -1);
  // With the flag true the width of the five characters comes out 2 pixels above the plain 50.
  EXPECT_EQ(CanvasPixelWidthAndHeight(u"a b c", canvas, true).cx, 52);
  EXPECT_EQ(CanvasPixelWidthAndHeight(u"a b c", canvas).cx, 50);
  EXPECT_EQ(ComputedTextHeight(canvas), 16);
  EXPECT_EQ(ComputedTextDisplacement(canvas, 3), 30);
  // The displacement is characters times 10, held at INT32_MAX rather than wrapping when the count
  // is INT32_MAX.
  EXPECT_EQ(ComputedTextDisplacement(canvas, INT32_MAX), INT32_MAX);
  // For text 16 high, x is the middle of left and right, and y is top + (100 - 16) / 2 = 42. For
  // {-5, 10, 0, 50}, x is -3 and y is 10 + (40 - 16) / 2 = 22. For a rect only 20 high the
  // expected y is 0.
  EXPECT_EQ(ComputedRectDeadCentre({0, 0, 300, 100}, 16), (platform::Point{150, 42}));
  EXPECT_EQ(ComputedRectDeadCentre({0, 0, 300, 20}, 16), (platform::Point{150, 0}));
  EXPECT_EQ(ComputedRectDeadCentre({-5, 10, 0, 50}, 16), (platform::Point{-3, 22}));
  EXPECT_EQ(GetMyTextFlags(bdRightToLeft), 132u);
  EXPECT_EQ(GetMyTextFlags(bdLeftToRight), 4u);
  EXPECT_EQ(GetMyDisplayMargins(7, true), 7);
  EXPECT_EQ(GetMyDisplayMargins(7, false), 0);
  TWordChunk chunk;
  chunk.pixel_width = 12;
  int32_t pixels = 20;
  // With true the chunk's width is returned and taken off the running pixels (20 - 12 = 8); with
  // false it is put back (8 + 12 = 20).
  EXPECT_EQ(ShiftUpLinePixels(pixels, chunk, true), 12);
  EXPECT_EQ(pixels, 8);
  ShiftUpLinePixels(pixels, chunk, false);
  EXPECT_EQ(pixels, 20);
}

TEST(WordChunksTest, TypefacesAndColoursCompare) {
  EXPECT_EQ(TypeFaceToFontStyles({tf_bold, tf_strikeout}),
            platform::fsBold | platform::fsStrikeOut);
  EXPECT_EQ(LargerTypeFaceToFontStyles({tf_italics}, {tf_underline}),
            platform::fsItalic | platform::fsUnderline);
  EXPECT_EQ(LargerOfTwoTypeFaces({}, {tf_bold}), Ttypeface_Set({tf_bold}));
  EXPECT_EQ(LargerOfTwoTypeFaces({tf_italics}, {tf_bold}), Ttypeface_Set({tf_italics}));
  TExtraFontRec a, b;
  EXPECT_FALSE(ColourOrTypeFacesDifferent(a, b));
  // A change in one colour entry is enough to count as different.
  b.basics.colour_rec.colours[3] = 1;
  EXPECT_TRUE(ColourOrTypeFacesDifferent(a, b));
  b = a;
  b.highlight_typeface = {tf_bold};
  EXPECT_TRUE(ColourOrTypeFacesDifferent(a, b));
  b = a;
  b.basics.switch_on_at_char = 9;  // positions are not colours
  EXPECT_FALSE(ColourOrTypeFacesDifferent(a, b));
}

TEST(WordChunksTest, TransparentPutAStringMovesThePositionByReadingDirection) {
  platform::RecordingCanvas canvas;
  const platform::Rect r{0, 0, 200, 20};
  platform::Point at{10, 2};
  // Left to right, the string is drawn from at.x, and at.x moves right by its width: 10 + 20 = 30.
  TransparentPutAString(bdLeftToRight, r, canvas, at, u"ab", false);
  EXPECT_EQ(at.x, 30);
  at = {100, 2};
  // Right to left, at.x is the right edge: "ab" is drawn from 80 to 100 and the trailing blank on
  // its own from 70 to 80, leaving at.x at 100 - 30 = 70.
  TransparentPutAString(bdRightToLeft, r, canvas, at, u"ab ", false);
  EXPECT_EQ(at.x, 70);
  // An empty string draws nothing and leaves at.x where it was.
  TransparentPutAString(bdLeftToRight, r, canvas, at, u"", false);
  EXPECT_EQ(at.x, 70);
  canvas.State().brush.clear = false;  // the calls before left it clear
  // With the last argument true and a brush that is not clear, the record shows a white fill of
  // the whole rect before the text.
  TransparentPutAString(bdLeftToRight, r, canvas, at, u"x", true);
  EXPECT_EQ(canvas.DescribeAll(), (std::vector<std::string>{
                                      "text 10,2 30,18 \"ab\" ink 000000 clip 0,0 200,20",
                                      "text 80,2 100,18 \"ab\" ink 000000 clip 0,0 200,20 rtl",
                                      "text 70,2 80,18 \" \" ink 000000 clip 0,0 200,20 rtl",
                                      "fill 0,0 200,20 FFFFFF",
                                      "text 4,0 14,16 \"x\" ink 000000 clip 0,0 200,20",
                                  }));
}

TEST(WordChunksTest, EllipsisOutputShortensLinesAndPaths) {
  const struct {
    const char16_t *text;
    const char *drawn;
  } cases[] = {
      {u"short", "short"},
      {u"a long line of text", "a long lin…"},
      {u"/home/user/docs/file.txt", "/…/file.txt"},
      {u"C:\\Users\\me\\file.txt", "C…\\file.txt"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.drawn);
    platform::RecordingCanvas canvas;
    platform::Rect r{0, 0, 500, 20};
    // At 10 pixels a character, a width of 110 allows 11 characters including the ellipsis. Plain
    // text keeps its first ten. A path keeps its first character and its last part, with the
    // ellipsis between them.
    EllipsisOutputALine(canvas, c.text, r, 110);
    // The rect's right edge is brought to the given width.
    EXPECT_EQ(r.right, 110);
    ASSERT_EQ(canvas.Ops().size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(canvas.Ops()[0].text), c.drawn);
  }
}

// Digits of any script count, with one leading sign, "." or "," between digits and "%" after them.
// A blank, a letter, "$" or a trailing sign makes the text not a number, and an empty string
// counts as one.
TEST(WordChunksTest, IsANumberTakesDigitsOfAnyScript) {
  const struct {
    const char *text;
    bool number;
  } cases[] = {{"12.5%", true},  {"1,000", true}, {"", true},     {"-42", true}, {"+7", true},
               {"٣٤", true},     {"१२", true},    {"12a", false}, {"x9", false}, {"$FF", false},
               {"1 000", false}, {"-", false},    {"5-", false},  {"٣a", false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsANumber(Utf8ToUtf16(c.text)), c.number);
  }
}

}  // namespace
