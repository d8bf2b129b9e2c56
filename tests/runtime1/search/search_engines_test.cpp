/*
 * Tests the search engine, which walks a text buffer alongside a parallel array of character-type
 * words. It reports each hit of a parsed search word through a found event, and the whole text's
 * counts through a word-count event. Most cases go through SearchText, which copies text and types
 * into exactly sized memory and runs the engine twice: once on UTF-16 and once on Windows-1252
 * bytes. Hits are compared with tables, and each hit's counts are compared with CountTextSections
 * walked up to the hit's start. Further tests cover limits, cancelling, re-entry, errors, buffer
 * rules, 8-bit code pages, the word-list search, tag units and the sorted hit list.
 */
#include "runtime1/search/search_engines.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "platform/error.h"
#include "runtime1/files/WinGenOk.h"
#include "runtime1/search/user_input_wildcard_parsing.h"
#include "test_support.h"

namespace {

using std::u16string;

constexpr uint32_t kEnglishUS = 0x0409;
constexpr uint32_t kJapanese = 0x0411;

using test_support::ShowUnits;

// A hit as the tables give it: start, hit characters, exact length and words passed.
struct Hit {
  // Fields follow hit_pos_in_characters, hit_characters, exact_hit_len and count_stats.number[0].
  // So the row {4, 7, 3, 1} for "the*" in "the Theatre theme" reads: start 4, seven characters of
  // "Theatre" taken, three matched exactly, one word before it.
  int32_t start, hc, ex, n0;
  friend bool operator==(const Hit &, const Hit &) = default;
};

// Gives gtest a readable form such as "4/7/3 n0 1" when a row in a table differs.
std::ostream &operator<<(std::ostream &out, const Hit &hit) {
  return out << hit.start << "/" << hit.hc << "/" << hit.ex << " n0 " << hit.n0;
}

// Changes to the type array of a text: pass-over characters and marker words.
struct TypeMarks {
  u16string pass_over;                             // every occurrence becomes pass-over
  std::vector<std::pair<size_t, uint16_t>> words;  // (index, word) set as given
  bool numbers = false;                            // separators inside numbers become digits
};

// A text and its type array copied into memory of exactly their length (no terminator, and no
// spare words in the type array), so that any read past them is caught by the address checker.
template <typename Unit>
struct ExactBuffer {
  // Both arrays get at least one element, so an empty text still has live pointers. Only count
  // type words are copied, so type_words must hold at least text.size() entries.
  ExactBuffer(std::basic_string_view<Unit> text, const std::vector<uint16_t> &type_words)
      : count(text.size()),
        units(std::make_unique<Unit[]>(std::max<size_t>(count, 1))),
        types(std::make_unique<uint16_t[]>(std::max<size_t>(count, 1))) {
    std::copy(text.begin(), text.end(), units.get());
    std::copy(type_words.begin(), type_words.begin() + static_cast<ptrdiff_t>(count), types.get());
  }
  // The view and the span cover count units only, leaving the engine no terminator or spare slot
  // to read.
  std::basic_string_view<Unit> view() const { return {units.get(), count}; }
  std::span<uint16_t> type_span() const { return {types.get(), count}; }

  size_t count;
  std::unique_ptr<Unit[]> units;
  std::unique_ptr<uint16_t[]> types;
};

// The order of the steps matters. Base classes come first, then number separators, then pass-over
// bits ORed in, and last the marker words. A marker therefore replaces any pass-over bit at its
// index. The result is cut to text.size() entries.
std::vector<uint16_t> TypesOf(std::u16string_view text, const TypeMarks &marks) {
  TCharTypeArray built = BuildCharTypeArray(text, kEnglishUS);
  if (marks.numbers) HandleMiddleCharsInNumbers(false, text, built);
  for (size_t i = 0; i < text.size(); ++i) {
    if (marks.pass_over.find(text[i]) != u16string::npos) built[i] |= kPassOverBit;
  }
  for (const auto &[index, word] : marks.words) built[index] = word;
  return {built.begin(), built.begin() + static_cast<ptrdiff_t>(text.size())};
}

// The text as 8-bit bytes of Windows-1252 (the tables use only characters it has).
std::string Bytes1252(std::u16string_view text) {
  // CheckCase asserts that the byte count equals the unit count. Every table character must
  // therefore map to one byte, so hit positions agree between the two runs.
  return platform::FromUtf16(text, 1252);
}

// hits holds a copy of every record the found event received, accepted or not. end keeps the stats
// of the word-count event, and word_count_calls shows that it came exactly once.
struct RunResult {
  std::vector<TSearchFound_Rec> hits;
  TSearchStatsRec end;  // what the word-count event received
  int word_count_calls = 0;
};

// found is handed to SetArrayOfTagsFound. The tests set slot 1 for sentence-end markers and slots
// 4 and 5 for heading start and end. A limit of 0 means no limit, as the "no limit" case in
// LimitsAndTheFoundEvent shows.
struct RunOptions {
  bool skip_punctuation = false;
  TTagsFoundArray found{};
  int32_t limit = 0;
  std::function<bool(TSearchAndDoEngine &, TSearchFound_Rec &)> on_hit;  // default: accept
};

// Searches a text for a search word with the engine on exactly sized memory, as UTF-16 or as
// 8-bit text.
template <typename Unit>
RunResult SearchText(std::basic_string_view<Unit> text, const std::vector<uint16_t> &types,
                     const TSearch_word_format_rec &word, const RunOptions &options = {}) {
  // The main engine keeps its heading state in this global. A run that ended inside a heading
  // would otherwise shift number[3] of the next run.
  Global_in_heading = false;
  ExactBuffer<Unit> buffer(text, types);
  // The first argument picks UTF-16 for char16_t and 8-bit text for char; the same type array
  // serves both, since positions coincide.
  TSearchAndDoEngine engine(std::is_same_v<Unit, char16_t>, true, kEnglishUS);
  RunResult result;
  auto found = [&](TSearchAndDoEngine &sender, TSearchFound_Rec &hit) {
    result.hits.push_back(hit);
    return options.on_hit ? options.on_hit(sender, hit) : true;
  };
  auto counted = [&](TSearchAndDoEngine &, TSearchStatsRec &stats) {
    result.end = stats;
    ++result.word_count_calls;
  };
  // PrepareFirst in PercentOfFileUsesTheFilePosition shows that its two numbers reach
  // percent_of_file and FileBytePos. Here they stay 0 because no file size is known.
  EXPECT_TRUE(engine.PrepareForConcordancing(u"t.txt", buffer.view(), buffer.type_span(), 0, 0,
                                             options.skip_punctuation, found, counted));
  // The tags-found array is set after preparing and before searching, so the counts of this run
  // use it.
  engine.SetArrayOfTagsFound(options.found);
  // The caller's record is copied so the limit can go into n_to_find without changing the word the
  // caller passed in.
  TSearch_word_format_rec sought = word;
  sought.n_to_find = options.limit;
  EXPECT_TRUE(engine.SearchAndDo(sought));
  return result;
}

// Keeps only the four fields the tables compare; pointers and other counts are checked elsewhere.
std::vector<Hit> HitsOf(const RunResult &result) {
  std::vector<Hit> hits;
  for (const TSearchFound_Rec &hit : result.hits)
    hits.push_back({hit.hit_pos_in_characters, hit.hit_characters, hit.exact_hit_len,
                    hit.count_stats.number[0]});
  return hits;
}

// The counts a plain walk over types[0..through] gives, as a hit record shows them.
TSearchStatsRec ReferenceCountsAt(const std::vector<uint16_t> &types, size_t through,
                                  const TTagsFoundArray &found) {
  // Walks through + 1 entries, so the hit's own start position is included in the count.
  TSearchStatsRec stats;
  bool in_heading = false;
  CountTextSections(types, static_cast<int32_t>(through + 1), stats, in_heading, found);
  // A hit outside a heading shows -1 in both heading slots, and the heading tests check this
  // through >= 0. The reference follows the same rule.
  if (!in_heading) stats.number[3] = stats.position[3] = -1;
  return stats;
}

// Unlike ReferenceCountsAt, the heading slot stays as the walk leaves it, which is what the
// word-count event gets.
TSearchStatsRec ReferenceTotals(const std::vector<uint16_t> &types, const TTagsFoundArray &found) {
  TSearchStatsRec stats;
  bool in_heading = false;
  CountTextSections(types, static_cast<int32_t>(types.size()), stats, in_heading, found);
  return stats;
}

// Every hit's counts equal a plain count up to its start, the hit lies inside the buffer, and
// the word-count event gets the whole text's counts.
void ExpectCountsAgreeWithReference(const RunResult &result, const std::vector<uint16_t> &types,
                                    const TTagsFoundArray &found) {
  // Each hit is checked on its own, so an error in the carried counting state shows at the first
  // hit it affects.
  for (const TSearchFound_Rec &hit : result.hits) {
    const size_t start = static_cast<size_t>(hit.hit_pos_in_characters);
    EXPECT_EQ(hit.count_stats, ReferenceCountsAt(types, start, found)) << "hit at " << start;
    EXPECT_LE(start + static_cast<size_t>(hit.hit_characters), types.size());
    // The exact length never exceeds the hit's length, because a trailing open end only adds
    // characters after the exact part.
    EXPECT_LE(hit.exact_hit_len, hit.hit_characters);
  }
  // The word-count event comes once per SearchAndDo, even when a search finds nothing or stops
  // early.
  EXPECT_EQ(result.word_count_calls, 1);
  EXPECT_EQ(result.end, ReferenceTotals(types, found));
}

struct EngineCase {
  u16string text;
  u16string typed;  // the search word as a user types it
  TypeMarks marks;
  bool skip_punctuation;
  std::vector<Hit> hits;
};

// Runs a case on UTF-16 and on 8-bit text and checks hits, counts and totals.
void CheckCase(const EngineCase &c) {
  SCOPED_TRACE("text \"" + ShowUnits(c.text) + "\" word \"" + ShowUnits(c.typed) + "\"" +
               (c.skip_punctuation ? " skipping punctuation" : ""));
  // An empty ignore-tag record is used, so "<" and ">" in typed words stay plain characters.
  const TSearch_word_format_rec word = Parsed_SearchWord({}, c.typed);
  const std::vector<uint16_t> types = TypesOf(c.text, c.marks);
  RunOptions options;
  options.skip_punctuation = c.skip_punctuation;
  const RunResult wide = SearchText<char16_t>(c.text, types, word, options);
  EXPECT_EQ(HitsOf(wide), c.hits);
  ExpectCountsAgreeWithReference(wide, types, {});
  const std::string bytes = Bytes1252(c.text);
  // Equal sizes let the same table and the same type array apply to the 8-bit run.
  ASSERT_EQ(bytes.size(), c.text.size());
  const RunResult narrow = SearchText<char>(std::string_view(bytes), types, word, options);
  EXPECT_EQ(HitsOf(narrow), c.hits) << "8-bit";
  ExpectCountsAgreeWithReference(narrow, types, {});
}

// Rows to note: "==the==" keeps case, so only "the" at 8 matches. "colourscheme" spans the
// pass-over hyphen, giving a hit of 13 units. "*ana*" in "banana" gives 1 with length 5 and 3 with
// length 3, each with an exact length of 3.
TEST(SearchAndDo, PlainWordsBoundsAndPassOver) {
  const TypeMarks none;
  TypeMarks hyphen;
  hyphen.pass_over = u"-";
  const std::vector<EngineCase> cases = {
      {u"the Theatre theme", u"the", none, false, {{0, 3, 3, 0}}},
      {u"the Theatre theme", u"the*", none, false, {{0, 3, 3, 0}, {4, 7, 3, 1}, {12, 5, 3, 2}}},
      {u"The THE the", u"==the==", none, false, {{8, 3, 3, 2}}},
      {u"the colour-scheme works", u"colour", hyphen, false, {{4, 6, 6, 1}}},
      {u"the colour-scheme works", u"colourscheme", hyphen, false, {{4, 13, 13, 1}}},
      {u"the colour-scheme works", u"scheme", hyphen, false, {{11, 6, 6, 1}}},
      {u"banana", u"*ana*", none, false, {{1, 5, 3, 0}, {3, 3, 3, 0}}},
      // At the start and the end of the buffer.
      {u"the", u"the", none, false, {{0, 3, 3, 0}}},
      {u"a cat", u"cat", none, false, {{2, 3, 3, 1}}},
      {u"-colour", u"colour", hyphen, false, {{1, 6, 6, 0}}},
      {u"my colour-", u"colours", hyphen, false, {}},
      {u"cats", u"cat", none, false, {}},
      {u"ca", u"cat", none, false, {}},
  };
  for (const EngineCase &c : cases) CheckCase(c);
}

// Rows show that a space in the search word takes one separator and then the run of white after
// it. "a  b" matches with a length of 4, but "a, b" matches only when punctuation is skipped. A
// lone "*" must take a word, so "a * b" fails on "a  b".
TEST(SearchAndDo, SpacesInSearchWords) {
  const TypeMarks none;
  const std::vector<EngineCase> cases = {
      {u"a,b", u"a b", none, false, {{0, 3, 3, 0}}},
      {u"a,b", u"a b", none, true, {{0, 3, 3, 0}}},
      {u"a, b", u"a b", none, false, {}},
      {u"a, b", u"a b", none, true, {{0, 4, 4, 0}}},
      {u"a  b", u"a b", none, false, {{0, 4, 4, 0}}},
      {u"x of the y", u"of the", none, false, {{2, 6, 6, 1}}},
      {u"a xy b", u"a * b", none, false, {{0, 6, 6, 0}}},
      {u"a xy, b", u"a * b", none, false, {{0, 7, 7, 0}}},
      {u"a  b", u"a * b", none, false, {}},
  };
  for (const EngineCase &c : cases) CheckCase(c);
}

// Rows to note: "b^t" takes "bat" and "bet" but not "b t" or "b9t". "#" takes a run of digits, so
// "14th" hits from 7 with 4 units. With numbers marked, "1,000" is one hit of 5. Without that, "1"
// and "000" are separate hits.
TEST(SearchAndDo, Wildcards) {
  const TypeMarks none;
  TypeMarks numbers;
  numbers.numbers = true;
  const std::vector<EngineCase> cases = {
      // "*" inside a word tries every length, so later letters can still match.
      {u"the tyre there three",
       u"t*e",
       none,
       false,
       {{0, 3, 3, 0}, {4, 4, 4, 1}, {9, 5, 5, 2}, {15, 5, 5, 3}}},
      {u"te", u"t*e", none, false, {{0, 2, 2, 0}}},
      {u"sisters", u"s*s", none, false, {{0, 7, 7, 0}}},
      {u"baab", u"b*ab", none, false, {{0, 4, 4, 0}}},
      {u"xaaab", u"x*aab", none, false, {{0, 5, 5, 0}}},
      {u"don't", u"don*t", none, false, {{0, 5, 5, 0}}},
      {u"to be", u"t*e", none, false, {}},
      // The unit after "*" is tested by its own rule.
      {u"ab12 a1", u"a*#", none, false, {{0, 4, 4, 0}, {5, 2, 2, 1}}},
      // A trailing "*" takes the rest of the word, possibly nothing.
      {u"book bo", u"bo**", none, false, {{0, 4, 4, 0}, {5, 2, 2, 1}}},
      {u"then is", u"th* is", none, false, {{0, 7, 7, 0}}},
      {u"th is", u"th* is", none, false, {{0, 5, 5, 0}}},
      {u"then, is", u"th* is", none, false, {}},
      {u"then, is", u"th* is", none, true, {{0, 8, 8, 0}}},
      {u"bat bet b t b9t", u"b^t", none, false, {{0, 3, 3, 0}, {4, 3, 3, 1}}},
      {u"x, y", u"x? y", none, false, {}},
      {u"x, y", u"x? y", none, true, {{0, 4, 4, 0}}},
      {u"xz y", u"x? y", none, false, {{0, 4, 4, 0}}},
      {u"xa", u"*a?", none, false, {}},
      {u"on the 14th day", u"#th", none, false, {{7, 4, 4, 2}}},
      {u"on the 14th day", u"*#th", none, false, {{7, 4, 4, 2}, {8, 3, 3, 2}}},
      {u"1,000 and 2.5", u"#", numbers, false, {{0, 5, 5, 0}, {10, 3, 3, 2}}},
      {u"1,000 and 2.5",
       u"#",
       none,
       false,
       {{0, 1, 1, 0}, {2, 3, 3, 0}, {10, 1, 1, 2}, {12, 1, 1, 2}}},
  };
  for (const EngineCase &c : cases) CheckCase(c);
}

// Marker words are never read as classes: 0x800F carries the digit and the space bits.
TEST(SearchAndDo, MarkerWordsAreNotDigitsOrLetters) {
  // The marker sits on the full stop of "12. x", so "#*" ends the hit at 2 and finds nothing after
  // the marker.
  TypeMarks marked;
  marked.words = {{2, 0x8000 | marker_sentence_end}};
  CheckCase({u"12. x", u"#*", marked, false, {{0, 2, 2, 0}}});
}

TEST(SearchAndDo, HeadingMarkersGiveHeadingCounts) {
  // Heading start on the first "<", heading end on the second; the rest of each tag passes over.
  const u16string text = u"a <h>b c</h> d";
  TypeMarks marks;
  marks.words = {{2, 0x8000 | marker_heading_start}, {8, 0x8000 | marker_heading_end}};
  std::vector<uint16_t> types = TypesOf(text, marks);
  for (const size_t i : {3, 4, 9, 10, 11}) types[i] |= kPassOverBit;
  RunOptions options;
  // Slots 4 and 5 tell the engine that heading start and end tags were found, so those markers are
  // counted.
  options.found = {0, 0, 0, 0, 1, 1, 0, 0};
  const std::string bytes = Bytes1252(text);
  struct HeadingCase {
    const char16_t *typed;
    int32_t start;
    bool in_heading;
  };
  for (const HeadingCase &c :
       {HeadingCase{u"b", 5, true}, HeadingCase{u"c", 7, true}, HeadingCase{u"d", 13, false}}) {
    SCOPED_TRACE(ShowUnits(c.typed));
    const TSearch_word_format_rec word = Parsed_SearchWord({}, c.typed);
    for (const RunResult &result :
         {SearchText<char16_t>(text, types, word, options),
          SearchText<char>(std::string_view(bytes), types, word, options)}) {
      ASSERT_EQ(result.hits.size(), 1u);
      EXPECT_EQ(result.hits[0].hit_pos_in_characters, c.start);
      EXPECT_EQ(result.hits[0].count_stats.number[3] >= 0, c.in_heading);
      EXPECT_EQ(result.hits[0].count_stats.position[3] >= 0, c.in_heading);
      ExpectCountsAgreeWithReference(result, types, options.found);
      // The whole text holds one heading, whichever word was sought.
      EXPECT_EQ(result.end.number[3], 1);
    }
  }
}

TEST(SearchAndDo, SentenceMarkerCountsMatchThePlainCount) {
  // The marker is on the full stop at 1, so the hit "b" at 3 has passed one sentence end.
  const u16string text = u"a. b";
  TypeMarks marks;
  marks.words = {{1, 0x8000 | marker_sentence_end}};
  const std::vector<uint16_t> types = TypesOf(text, marks);
  RunOptions options;
  // Only slot 1 is set, so the sentence-end marker is the only tag the counts use.
  options.found = {0, 1, 0, 0, 0, 0, 0, 0};
  const RunResult result = SearchText<char16_t>(text, types, Parsed_SearchWord({}, u"b"), options);
  ASSERT_EQ(result.hits.size(), 1u);
  EXPECT_EQ(result.hits[0].hit_pos_in_characters, 3);
  EXPECT_EQ(result.hits[0].count_stats.number[1], 1);
  ExpectCountsAgreeWithReference(result, types, options.found);
}

// Random texts and search words: hits lie in the buffer, come in order, carry the counts of a
// plain walk up to them, and the totals are those of the whole text (each position counted
// once), in both kinds of buffer alike.
TEST(SearchAndDo, RandomTextsCountEveryPositionOnce) {
  // The fixed seed gives the same 300 texts on every run, so a failing round can be found again
  // from its trace.
  std::mt19937 random(7);
  // The alphabet mixes letters, space, hyphen, comma, full stop, apostrophe and a digit, so
  // bounds, separators, pass-over and "#" all meet.
  const u16string alphabet = u"ab -,.'1";
  const std::vector<u16string> words = {u"a",  u"ab", u"a b",   u"*a*", u"a*b", u"?",
                                        u"b^", u"#",  u"a * b", u"a**", u"*b?", u"a? b"};
  for (int round = 0; round < 300; ++round) {
    u16string text;
    const int length = static_cast<int>(random() % 12);
    // Lengths run from 0 to 11, so the empty text is among the cases.
    for (int i = 0; i < length; ++i) text.push_back(alphabet[random() % alphabet.size()]);
    TypeMarks marks;
    // Every third round, apostrophes pass over.
    if (round % 3 == 0) marks.pass_over = u"'";
    // Sentence-end markers, which hits can start on or next to: each call of the scan goes on
    // with the counting state that the last one left (white space before a tag, in a tag).
    RunOptions options;
    // Each push raises found[1], so two markers placed on one index still count as two found tags
    // in the options.
    if (round % 4 == 1) {
      for (int k = 0; k < 2 && length > 0; ++k) {
        marks.words.push_back({random() % static_cast<size_t>(length),
                               static_cast<uint16_t>(kMarkerBit | marker_sentence_end)});
        ++options.found[1];
      }
    }
    const std::vector<uint16_t> types = TypesOf(text, marks);
    const u16string &typed = words[random() % words.size()];
    SCOPED_TRACE("\"" + ShowUnits(text) + "\" " + ShowUnits(typed) + " round " +
                 std::to_string(round));
    const TSearch_word_format_rec word = Parsed_SearchWord({}, typed);
    // Punctuation skipping alternates with the round's parity, so both settings meet every kind of
    // text.
    options.skip_punctuation = round % 2 == 0;
    const RunResult wide = SearchText<char16_t>(text, types, word, options);
    ExpectCountsAgreeWithReference(wide, types, options.found);
    const std::string bytes = Bytes1252(text);
    const RunResult narrow = SearchText<char>(std::string_view(bytes), types, word, options);
    // No table exists here, so the 8-bit run must give the same hits as the UTF-16 run.
    EXPECT_EQ(HitsOf(narrow), HitsOf(wide));
    // Starts must strictly increase, so no two hits share a start.
    for (size_t k = 1; k < wide.hits.size(); ++k)
      EXPECT_LT(wide.hits[k - 1].hit_pos_in_characters, wide.hits[k].hit_pos_in_characters);
  }
}

// Hit lengths are 32-bit: an unbounded hit over a run of more than 65,535 letters keeps its
// length.
TEST(SearchAndDo, LongHitsKeepTheirLength) {
  // 70000 is past 65,535, so a length kept in 16 bits would show as 4464.
  const u16string text(70000, u'a');
  const std::vector<uint16_t> types = TypesOf(text, {});
  const RunResult result = SearchText<char16_t>(text, types, Parsed_SearchWord({}, u"a*"));
  EXPECT_EQ(HitsOf(result), (std::vector<Hit>{{0, 70000, 1, 0}}));
  // A double "*" puts the rest of the word into the exact length: 70000 rather than the 1 that
  // "a*" gives.
  const RunResult absorbed = SearchText<char16_t>(text, types, Parsed_SearchWord({}, u"a**"));
  EXPECT_EQ(HitsOf(absorbed), (std::vector<Hit>{{0, 70000, 70000, 0}}));
}

// ---- Limits, events, cancelling ----

TEST(SearchAndDo, LimitsAndTheFoundEvent) {
  // "a" stands at 0, 4 and 8. The text has four changes from white to a word, so end_words is 4
  // whenever the whole text is counted.
  const u16string text = u"a b a b a";
  const std::vector<uint16_t> types = TypesOf(text, {});
  const TSearch_word_format_rec word = Parsed_SearchWord({}, u"a");
  struct LimitCase {
    const char *name;
    int32_t limit;
    std::function<bool(TSearchAndDoEngine &, TSearchFound_Rec &)> on_hit;
    std::vector<int32_t> starts;
    int32_t end_words;  // words counted when the word-count event comes
  };
  // A refused hit does not count toward the limit, so a limit of 1 still reports all three.
  // Cancelling leaves the counts at the first hit, which has 0 words before it. The word-count
  // event still comes once in every case.
  const std::vector<LimitCase> cases = {
      {"rejected hits do not count toward the limit",
       1,
       [](TSearchAndDoEngine &, TSearchFound_Rec &) { return false; },
       {0, 4, 8},
       4},
      {"the limit stops the search, the rest is still counted", 1, nullptr, {0}, 4},
      {"a limit of 2", 2, nullptr, {0, 4}, 4},
      {"no limit", 0, nullptr, {0, 4, 8}, 4},
      {"enough found, the rest is still counted",
       0,
       [](TSearchAndDoEngine &engine, TSearchFound_Rec &) {
         engine.FoundEnough();
         return true;
       },
       {0},
       4},
      {"cancelled: the counts stop where the search stopped",
       0,
       [](TSearchAndDoEngine &engine, TSearchFound_Rec &) {
         engine.Cancel();
         return true;
       },
       {0},
       0},
  };
  for (const LimitCase &c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options;
    options.limit = c.limit;
    options.on_hit = c.on_hit;
    const RunResult result = SearchText<char16_t>(text, types, word, options);
    std::vector<int32_t> starts;
    for (const auto &hit : result.hits) starts.push_back(hit.hit_pos_in_characters);
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(result.end.number[0], c.end_words);
    EXPECT_EQ(result.word_count_calls, 1);
  }
}

// A fixture engine over a UTF-16 text with its own type array.
class EngineTest : public ::testing::Test {
 protected:
  // The text is copied into text_ before PrepareFirst. The engine's pointers, such as
  // where_hit_started, point into this member, so it must outlive every search.
  void Prepare(std::u16string_view text) {
    Global_in_heading = false;
    text_ = text;
    ASSERT_TRUE(engine_.PrepareFirst(
        text_, 0, 0,
        [this](TSearchAndDoEngine &sender, TSearchFound_Rec &hit) {
          hits_.push_back(hit);
          return on_hit_ ? on_hit_(sender, hit) : true;
        },
        [this](TSearchAndDoEngine &, TSearchStatsRec &stats) { totals_.push_back(stats); }));
  }
  std::vector<int32_t> Starts() const {
    std::vector<int32_t> starts;
    for (const auto &hit : hits_) starts.push_back(hit.hit_pos_in_characters);
    return starts;
  }

  // Built for UTF-16 text, as SearchText does for char16_t.
  TSearchAndDoEngine engine_{true, true, kEnglishUS};
  u16string text_;
  std::vector<TSearchFound_Rec> hits_;
  std::vector<TSearchStatsRec> totals_;
  std::function<bool(TSearchAndDoEngine &, TSearchFound_Rec &)> on_hit_;
};

// The first search counts "a b c" to its end, which gives 2. The second search then adds to that:
// the hit at c shows 2 + 2 = 4. After ClearChunkTextStats it shows 2. HitsFound keeps counting
// across all three searches.
TEST_F(EngineTest, SecondSearchAddsToTheCountsUnlessCleared) {
  Prepare(u"a b c");
  ASSERT_TRUE(engine_.SearchAndDo(Parsed_SearchWord({}, u"b")));
  ASSERT_TRUE(engine_.SearchAndDo(Parsed_SearchWord({}, u"c")));
  ASSERT_EQ(hits_.size(), 2u);
  EXPECT_EQ(hits_[0].count_stats.number[0], 1);
  EXPECT_EQ(hits_[1].count_stats.number[0], 4);
  EXPECT_EQ(totals_.back().number[0], 4);
  engine_.ClearChunkTextStats();
  ASSERT_TRUE(engine_.SearchAndDo(Parsed_SearchWord({}, u"c")));
  EXPECT_EQ(hits_.back().count_stats.number[0], 2);
  EXPECT_EQ(totals_.back().number[0], 2);
  EXPECT_EQ(engine_.HitsFound(), 3);
}

// Search number 7 is passed through. With "two" at 4, where_hit_started is four units past the
// start of both the text and the memory.
TEST_F(EngineTest, SearchNumberAndPositionReachTheHit) {
  Prepare(u"one two");
  ASSERT_TRUE(engine_.SearchAndDo(Parsed_SearchWord({}, u"two"), 7));
  ASSERT_EQ(hits_.size(), 1u);
  EXPECT_EQ(hits_[0].search_number, 7);
  EXPECT_EQ(hits_[0].where_hit_started, text_.data() + 4);
  EXPECT_EQ(hits_[0].start_of_text, text_.data());
  EXPECT_EQ(hits_[0].start_of_memory, text_.data());
  EXPECT_EQ(hits_[0].hit_pos_in_wchar_kinds, 4);
  EXPECT_EQ(hits_[0].percent_of_file, 0.0f);  // no file size known
}

// An engine without a buffer refuses. A lone "*" leaves no search text and is refused. "zzz"
// searches, finds nothing and still reports the one word change in "a b". With no found event,
// SearchAndDo refuses.
TEST_F(EngineTest, RefusesToSearchWithoutWordBufferOrEvent) {
  TSearchAndDoEngine idle(true, true, kEnglishUS);
  EXPECT_FALSE(idle.SearchAndDo(Parsed_SearchWord({}, u"a")));  // not ready, no buffer
  Prepare(u"a b");
  EXPECT_FALSE(engine_.SearchAndDo(Parsed_SearchWord({}, u"*")));   // empty search text
  EXPECT_TRUE(engine_.SearchAndDo(Parsed_SearchWord({}, u"zzz")));  // searched, no hit
  EXPECT_TRUE(totals_.size() == 1 && totals_[0].number[0] == 1);
  engine_.SetSearchFoundEvent(nullptr);
  EXPECT_FALSE(engine_.SearchAndDo(Parsed_SearchWord({}, u"a")));
}

// Each of the two hits makes three calls, and all must return false, so six answers are false and
// the buffer is left as it was. Once the event stops calling in, the engine searches again.
TEST_F(EngineTest, ReentryFromTheFoundEventIsRefused) {
  Prepare(u"a b a");
  std::vector<bool> answers;
  on_hit_ = [&](TSearchAndDoEngine &engine, TSearchFound_Rec &) {
    answers.push_back(engine.SearchAndDo(Parsed_SearchWord({}, u"b")));
    answers.push_back(engine.SetABuffer(std::u16string_view(u"other")));
    answers.push_back(engine.PrepareFirst(std::u16string_view(u"x"), 0, 0, nullptr, nullptr));
    return true;
  };
  ASSERT_TRUE(engine_.SearchAndDo(Parsed_SearchWord({}, u"a")));
  EXPECT_EQ(Starts(), (std::vector<int32_t>{0, 4}));
  EXPECT_EQ(answers, std::vector<bool>(6, false));
  EXPECT_EQ(engine_.Buffer(), text_.data());
  on_hit_ = nullptr;
  EXPECT_TRUE(engine_.SearchAndDo(Parsed_SearchWord({}, u"b")));
}

// The event's exception comes out as a platform::Error. Its message names the file, which is empty
// after PrepareFirst, hence the double space, and the word. The first error is nested inside it.
// Searching() is false afterwards and the next search works.
TEST_F(EngineTest, AnErrorInTheEventNamesTheFileAndTheWord) {
  Prepare(u"the end");
  on_hit_ = [](TSearchAndDoEngine &, TSearchFound_Rec &) -> bool {
    throw std::runtime_error("tool failed");
  };
  try {
    engine_.SearchAndDo(Parsed_SearchWord({}, u"the"));
    FAIL() << "no error";
  } catch (const platform::Error &error) {
    EXPECT_STREQ(error.what(), "problem searching  for \"the\"");
    try {
      std::rethrow_if_nested(error);
      FAIL() << "the original error is not kept";
    } catch (const std::runtime_error &original) {
      EXPECT_STREQ(original.what(), "tool failed");
    }
  }
  EXPECT_FALSE(engine_.Searching());
  on_hit_ = nullptr;
  EXPECT_TRUE(engine_.SearchAndDo(Parsed_SearchWord({}, u"end")));
}

// Restore resets the global when the test leaves, including through a failed assertion, so later
// tests see 0.
TEST_F(EngineTest, LowestJumpToSkipsBytesOfTheBuffer) {
  struct Restore {
    ~Restore() { Global_LowestJumpTo = 0; }
  } restore;
  Prepare(u"the the the");
  for (const auto &[jump, starts] : std::vector<std::pair<int32_t, std::vector<int32_t>>>{
           {0, {0, 4, 8}}, {8, {4, 8}}, {9, {4, 8}}, {10, {8}}, {1000, {}}, {-5, {0, 4, 8}}}) {
    SCOPED_TRACE(jump);
    hits_.clear();
    Global_LowestJumpTo = jump;
    // The counts are cleared each round, so the rounds do not add up as in
    // SecondSearchAddsToTheCountsUnlessCleared.
    engine_.ClearChunkTextStats();
    EXPECT_TRUE(engine_.SearchAndDo(Parsed_SearchWord({}, u"the")));
    EXPECT_EQ(Starts(), starts);
  }
}

// With a file size of 200 and a byte position of 97, the hit at 3 lies at 100 of 200, which is 50
// percent. FileBytePos keeps the 97 that was passed in.
TEST_F(EngineTest, PercentOfFileUsesTheFilePosition) {
  TSearchAndDoEngine engine(false, true, kEnglishUS);
  std::vector<TSearchFound_Rec> hits;
  const std::string text = "xx hit";
  ASSERT_TRUE(engine.PrepareFirst(
      text, 200, 97,
      [&](TSearchAndDoEngine &, TSearchFound_Rec &hit) {
        hits.push_back(hit);
        return true;
      },
      nullptr));
  ASSERT_TRUE(engine.SearchAndDo(Parsed_SearchWord({}, u"hit")));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FLOAT_EQ(hits[0].percent_of_file, 50.0f);
  EXPECT_EQ(hits[0].FileBytePos, 97u);
}

// The additional engine keeps its own heading state; only the main engine uses the global one.
// Reports stretches found outside the engine over exactly sized UTF-16 memory.
RunResult ReportSpans(std::u16string_view text, const std::vector<uint16_t> &types,
                      const std::vector<TFoundSpan> &spans, const RunOptions &options = {}) {
  // Sets up the engine as SearchText does, never skipping punctuation. It then hands the spans to
  // ReportFoundSpans with search number 7, so each span becomes a found record.
  Global_in_heading = false;
  ExactBuffer<char16_t> buffer(text, types);
  TSearchAndDoEngine engine(true, true, kEnglishUS);
  RunResult result;
  auto found = [&](TSearchAndDoEngine &sender, TSearchFound_Rec &hit) {
    result.hits.push_back(hit);
    return options.on_hit ? options.on_hit(sender, hit) : true;
  };
  auto counted = [&](TSearchAndDoEngine &, TSearchStatsRec &stats) {
    result.end = stats;
    ++result.word_count_calls;
  };
  EXPECT_TRUE(engine.PrepareForConcordancing(u"t.txt", buffer.view(), buffer.type_span(), 0, 0,
                                             false, found, counted));
  engine.SetArrayOfTagsFound(options.found);
  EXPECT_TRUE(engine.ReportFoundSpans(spans, 7, options.limit));
  return result;
}

TEST(ReportFoundSpans, SpansGetTheCountsOfASearchWordsHitAtTheirStart) {
  // Units: heading markers on "<" at 2 and 9, tag letters passing over, "bc" at 5, d at 8, e at
  // 14, "F g" at 17, hh at 22 and ii at 25. The text is 27 units long.
  const u16string text = u"a <h>bc d</h> e. F g\n\nhh ii";
  TypeMarks marks;
  marks.words = {{2, 0x8000 | marker_heading_start}, {9, 0x8000 | marker_heading_end}};
  std::vector<uint16_t> types = TypesOf(text, marks);
  for (const size_t i : {3, 4, 10, 11, 12}) types[i] |= kPassOverBit;
  RunOptions options;
  options.found = {0, 0, 0, 0, 1, 1, 0, 0};
  // Starts inside words and on the heading's marker too; the disordered, empty and outside
  // spans at the end are passed over.
  const std::vector<TFoundSpan> spans = {{0, 1},  {5, 2},  {6, 1}, {8, 1},  {14, 1}, {17, 3},
                                         {22, 2}, {25, 2}, {5, 1}, {26, 0}, {26, 5}, {40, 1}};
  const RunResult result = ReportSpans(text, types, spans, options);
  std::vector<std::pair<int32_t, int32_t>> reported;
  for (const TSearchFound_Rec &hit : result.hits) {
    reported.emplace_back(hit.hit_pos_in_characters, hit.hit_characters);
    EXPECT_EQ(hit.exact_hit_len, hit.hit_characters);
    EXPECT_EQ(hit.search_number, 7);
  }
  EXPECT_EQ(reported, (std::vector<std::pair<int32_t, int32_t>>{
                          {0, 1}, {5, 2}, {6, 1}, {8, 1}, {14, 1}, {17, 3}, {22, 2}, {25, 2}}));
  ExpectCountsAgreeWithReference(result, types, options.found);
  // A search word's hit at the same place carries the same counts.
  const RunResult searched =
      SearchText<char16_t>(text, types, Parsed_SearchWord({}, u"hh"), options);
  ASSERT_EQ(searched.hits.size(), 1u);
  // result.hits[6] is the span {22, 2}, the same stretch that "hh" finds, so the counts of the two
  // paths must match.
  EXPECT_EQ(searched.hits[0].count_stats, result.hits[6].count_stats);
}

TEST(ReportFoundSpans, TheLimitCountsAcceptedHitsAndTheRestIsStillCounted) {
  const u16string text = u"a b a b a";
  const std::vector<uint16_t> types = TypesOf(text, {});
  const std::vector<TFoundSpan> spans = {{0, 1}, {4, 1}, {8, 1}};
  RunOptions options;
  options.limit = 2;
  int calls = 0;
  // Only the first call returns false, so that span is refused and does not count toward the limit
  // of 2.
  options.on_hit = [&calls](TSearchAndDoEngine &, TSearchFound_Rec &) { return ++calls != 1; };
  const RunResult result = ReportSpans(text, types, spans, options);
  EXPECT_EQ(result.hits.size(), 3u);  // the first was refused, so the limit ends at the third
  options.on_hit = nullptr;
  const RunResult limited = ReportSpans(text, types, spans, options);
  // Without refusals the limit stops at two spans, yet the word-count event still gets the whole
  // text's totals.
  EXPECT_EQ(limited.hits.size(), 2u);
  EXPECT_EQ(limited.end, ReferenceTotals(types, {}));
}

TEST(AdditionalEngine, KeepsItsOwnHeadingState) {
  const u16string text = u"<h x";
  std::vector<uint16_t> types = TypesOf(text, {});
  // The heading-start marker at 0 has no end marker, so every later position is inside the
  // heading.
  types[0] = 0x8000 | marker_heading_start;
  std::vector<TSearchFound_Rec> hits;
  auto keep = [&](TSearchAndDoEngine &, TSearchFound_Rec &hit) {
    hits.push_back(hit);
    return true;
  };
  Global_in_heading = false;
  TAdditionalSearchAndDoEngine additional(true, true, kEnglishUS);
  ASSERT_TRUE(additional.PrepareForConcordancing(u"", text, types, 0, 0, false, keep, nullptr));
  additional.SetArrayOfTagsFound({0, 0, 0, 0, 1, 1, 0, 0});
  ASSERT_TRUE(additional.SearchAndDo(Parsed_SearchWord({}, u"x")));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_GE(hits[0].count_stats.number[3], 0);  // in the heading
  // The additional engine reports the hit as inside the heading without setting the shared global.
  EXPECT_FALSE(Global_in_heading);

  TSearchAndDoEngine main(true, true, kEnglishUS);
  ASSERT_TRUE(main.PrepareForConcordancing(u"", text, types, 0, 0, false, keep, nullptr));
  main.SetArrayOfTagsFound({0, 0, 0, 0, 1, 1, 0, 0});
  ASSERT_TRUE(main.SearchAndDo(Parsed_SearchWord({}, u"x")));
  // The main engine ends inside the heading and leaves the global set, so the test clears it for
  // the tests that follow.
  EXPECT_TRUE(Global_in_heading);
  Global_in_heading = false;
}

TEST(SearchAndDo, RefusesATypeArrayShorterThanTheBuffer) {
  // A type array given to the constructor limits the buffer: three words allow at most three
  // units.
  std::vector<uint16_t> types(3, 0x0302);
  TSearchAndDoEngine engine(true, true, kEnglishUS, types);
  EXPECT_FALSE(engine.SetABuffer(std::u16string_view(u"abcd")));
  // A refused buffer leaves no buffer at all, not the one before it.
  EXPECT_EQ(engine.Buffer(), nullptr);
  EXPECT_TRUE(engine.SetABuffer(std::u16string_view(u"abc")));
}

TEST(SearchAndDo, ZeroTerminatedBufferStopsAtItsZero) {
  TSearchAndDoEngine engine(true, true, kEnglishUS);
  // The pointer overload reads up to the first zero, so the length is 2 and the units after it are
  // never seen.
  const char16_t text[] = u"ab\0cd";
  ASSERT_TRUE(engine.SetABuffer(text));
  EXPECT_EQ(engine.BufferLength(), 2);
  EXPECT_EQ(engine.BufferDetailsEnd() - engine.BufferDetailsStart(), 2);
  // A null pointer is accepted and leaves an empty buffer of length 0.
  ASSERT_TRUE(engine.SetABuffer(static_cast<const char16_t *>(nullptr)));
  EXPECT_EQ(engine.Buffer(), nullptr);
  EXPECT_EQ(engine.BufferLength(), 0);
}

TEST(SearchAndDo, AllowedCharactersJoinWords) {
  TSearchAndDoEngine engine(true, true, kEnglishUS);
  std::vector<int32_t> starts;
  const u16string text = u"don't don";
  ASSERT_TRUE(engine.PrepareFirst(
      text, 0, 0,
      [&](TSearchAndDoEngine &, TSearchFound_Rec &hit) {
        starts.push_back(hit.hit_pos_in_characters);
        return true;
      },
      nullptr));
  const TSearch_word_format_rec don = Parsed_SearchWord({}, u"don");
  // Without allowables the apostrophe ends "don", so "don't" gives a hit at 0. Once "'" is allowed
  // it joins the word, and only "don" at 6 remains.
  ASSERT_TRUE(engine.SearchAndDo(don));
  EXPECT_EQ(starts, (std::vector<int32_t>{0, 6}));
  engine.HandleAllowables(u"'", false, false);
  starts.clear();
  ASSERT_TRUE(engine.SearchAndDo(don));
  EXPECT_EQ(starts, (std::vector<int32_t>{6}));
}

// ---- 8-bit buffers ----

std::vector<int32_t> StartsIn8Bit(const std::string &bytes, uint32_t lcid,
                                  const TSearch_word_format_rec &word,
                                  TSearchAndDoEngine *engine_out = nullptr) {
  // A caller passes engine_out to keep an engine whose locale it changed between searches;
  // otherwise a fresh local engine is used.
  TSearchAndDoEngine own(false, true, lcid);
  TSearchAndDoEngine &engine = engine_out != nullptr ? *engine_out : own;
  std::vector<int32_t> starts;
  EXPECT_TRUE(engine.PrepareFirst(
      std::string_view(bytes), 0, 0,
      [&](TSearchAndDoEngine &, TSearchFound_Rec &hit) {
        starts.push_back(hit.hit_pos_in_characters);
        return true;
      },
      nullptr));
  EXPECT_TRUE(engine.SearchAndDo(word));
  return starts;
}

TEST(SearchAndDo8Bit, CaseCopiesAreBytesOfTheCodePage) {
  const std::string text = "Caf\xE9 CAF\xC9 caf\xE9";
  TSearch_word_format_rec word = Parsed_SearchWord({}, u"café");
  // The three words differ only in case, and each matches once its case copies have been turned
  // into bytes of the code page.
  EXPECT_EQ(StartsIn8Bit(text, kEnglishUS, word), (std::vector<int32_t>{0, 5, 10}));
  // The engine converts its own copy of the word, so the copies the caller built stay in UTF-16.
  EXPECT_FALSE(word.copies_converted);  // the caller's record is left as it was
  EXPECT_EQ(word.copies[2], u"café");
  word = Parsed_SearchWord({}, u"==CAFÉ==");
  EXPECT_EQ(StartsIn8Bit(text, kEnglishUS, word), (std::vector<int32_t>{5}));
}

TEST(SearchAndDo8Bit, WordWithoutAnExactFormFindsNothing) {
  // U+0101 has a best-fit "a" in Windows-1252, which must not make hits.
  EXPECT_TRUE(StartsIn8Bit("a b a", kEnglishUS, Parsed_SearchWord({}, u"\u0101")).empty());
  EXPECT_TRUE(StartsIn8Bit("a b a", kEnglishUS, Parsed_SearchWord({}, u"\u0101*")).empty());
}

TEST(SearchAndDo8Bit, CopiesFollowTheLocale) {
  const TSearch_word_format_rec word = Parsed_SearchWord({}, u"да");
  // The text is encoded in code page 1251. Under the US locale the copies come out in 1252 bytes,
  // which match nothing here.
  const std::string text = platform::FromUtf16(u"нет да ДА", 1251);
  TSearchAndDoEngine engine(false, true, kEnglishUS);
  EXPECT_TRUE(StartsIn8Bit(text, kEnglishUS, word, &engine).empty());
  engine.SetLCID(0x0419);
  EXPECT_EQ(engine.Codepage, 1251);
  // After SetLCID(0x0419) the code page becomes 1251, as the test checks. "да" at 4 and "ДА" at 7
  // then match, while "нет" at 0 does not.
  EXPECT_EQ(StartsIn8Bit(text, 0x0419, word, &engine), (std::vector<int32_t>{4, 7}));
}

TEST(SearchAndDo8Bit, DoubleByteWordsAreWholeAndNoHitStartsOnATrailByte) {
  if (!platform::IsCodePageAvailable(932)) GTEST_SKIP() << "no code page 932";
  const std::string text = platform::FromUtf16(u"日本 日 ", 932);
  // Each character takes two bytes and each space one: 2 + 2 + 1 + 2 + 1 = 8.
  ASSERT_EQ(text.size(), 8u);
  const TSearch_word_format_rec word = Parsed_SearchWord({}, u"日本");
  std::vector<int32_t> starts;
  std::vector<int32_t> lengths;
  TSearchAndDoEngine engine(false, true, kJapanese);
  ASSERT_TRUE(engine.PrepareFirst(
      std::string_view(text), 0, 0,
      [&](TSearchAndDoEngine &, TSearchFound_Rec &hit) {
        starts.push_back(hit.hit_pos_in_characters);
        lengths.push_back(hit.exact_hit_len);
        return true;
      },
      nullptr));
  ASSERT_TRUE(engine.SearchAndDo(word));
  EXPECT_EQ(starts, (std::vector<int32_t>{0}));
  // Positions and lengths count bytes here: one hit at 0 with an exact length of 4. The lone 日 at
  // 5 is not the whole word.
  EXPECT_EQ(lengths, (std::vector<int32_t>{4}));

  // 本 is 96 7B in code page 932, and 7B is also "{".
  const std::string braces = platform::FromUtf16(u"本{", 932);
  ASSERT_EQ(braces, "\x96\x7B\x7B");
  EXPECT_EQ(StartsIn8Bit(braces, kJapanese, Parsed_SearchWord({}, u"*{*")),
            (std::vector<int32_t>{2}));
}

// ---- The word-list search ----

TEST(WLSearchAndDo, FindsWordsInShortEntries) {
  struct WLCase {
    const char16_t *entry;
    u16string word;
    uint8_t flags;
    bool found;
  };
  // The entries hold the any-characters unit itself, built from kAnyCharsInWordUnit rather than
  // typed as "*".
  const u16string bo_any = u"bo" + u16string(1, kAnyCharsInWordUnit);
  // The rows show the flags at work. With 0x30, "the" matches "The" but not "theme", which 0x10
  // allows. With 0x34, "The" fails and "the" matches. An empty entry matches nothing.
  const std::vector<WLCase> cases = {
      {u"The", u"the", 0x30, true},
      {u"theme", u"the", 0x30, false},
      {u"theme", u"the", 0x10, true},
      {u"The", u"the", 0x34, false},
      {u"the", u"the", 0x34, true},
      {u"book", bo_any, 0x30, true},
      {u"bo", bo_any, 0x30, true},
      {u"a book", u"a bo" + u16string(1, kAnyCharsInWordUnit), 0x30, true},
      {u"", u"the", 0x30, false},
  };
  // One search object serves every row. Each row sets its buffer and word again, so no state
  // carries over between rows.
  TWLSearchAndDo search(kEnglishUS);
  for (const WLCase &c : cases) {
    SCOPED_TRACE(ShowUnits(c.entry) + " / " + ShowUnits(c.word));
    ASSERT_TRUE(search.SetABuffer(std::u16string_view(c.entry)));
    search.SetSearchWord(c.word, TMySearchFlags(c.flags));
    EXPECT_EQ(search.QuickSearchFoundIgnoringTags(), c.found);
  }
}

TEST(WLSearchAndDo, CopiesByCase) {
  TWLSearchAndDo search(kEnglishUS);
  // With 0x30 three copies are made. The title copy capitalizes after the apostrophe ("O'Neil")
  // but not after the digit ("X2y").
  search.SetSearchWord(u"x2y o'neil", TMySearchFlags(0x30));
  EXPECT_EQ(search.search_text, u"X2Y O'NEIL");
  EXPECT_EQ(search.lo_copy, u"x2y o'neil");
  EXPECT_EQ(search.title_copy, u"X2y O'Neil");
  // With 0x34 all three copies keep the word as typed.
  search.SetSearchWord(u"MiXed", TMySearchFlags(0x34));
  EXPECT_EQ(search.search_text, u"MiXed");
  EXPECT_EQ(search.lo_copy, u"MiXed");
  EXPECT_EQ(search.title_copy, u"MiXed");
}

TEST(CleanToTagOnOff, PairsEachOpeningWithTheNextClosing) {
  const u16string on(1, kTagOpenUnit), off(1, kTagCloseUnit);
  EXPECT_EQ(CleanToTagOnOff(u"<w>the"), on + u"w" + off + u"the");
  // Both openings become tag units before the single closing. In "a > b <c", by contrast, the ">"
  // has no opening before it and the "<" has no closing after it, so nothing changes.
  EXPECT_EQ(CleanToTagOnOff(u"<<x>"), on + on + u"x" + off);
  EXPECT_EQ(CleanToTagOnOff(u"a > b <c"), u"a > b <c");
  EXPECT_EQ(CleanToTagOnOff(u"<a><b>"), on + u"a" + off + on + u"b" + off);
}

// Tag searches: the tag units in the text match the units of the search word.
TEST(SearchAndDo, TagUnitsMatchLiterally) {
  // The text holds tag units rather than "<" and ">", and the parsed word has the same units, so
  // they match one for one.
  const u16string text = CleanToTagOnOff(u"<w>the <w>cat");
  TIgnore_tag_type tags;
  tags.chars[tag_on][0] = u'<';
  tags.chars[tag_off][0] = u'>';
  const TSearch_word_format_rec word = Parsed_SearchWord(tags, u"<w>the*");
  ASSERT_TRUE(word.contains_a_tag);
  const std::vector<uint16_t> types = TypesOf(text, {});
  const RunResult result = SearchText<char16_t>(text, types, word);
  // The tag units are control characters, so the first one counts as white before "w".
  EXPECT_EQ(HitsOf(result), (std::vector<Hit>{{0, 6, 6, 1}}));
  ExpectCountsAgreeWithReference(result, types, {});
}

// ---- The list of hits ----

TEST(SearchFoundList, SortsHitsByTheirPositionInMemory) {
  // Every hit points into this one buffer, so the sort can order hits by where_hit_started
  // measured from start_of_memory.
  const std::string buffer(64, 'x');
  TSearchFoundList list;
  // The hits go in out of order (40, 8, 24), so a list kept in insertion order would fail the
  // check.
  for (const int offset : {40, 8, 24}) {
    TSearchFound_Rec hit;
    hit.start_of_memory = buffer.data();
    hit.where_hit_started = buffer.data() + offset;
    hit.hit_pos_in_characters = offset;
    list.AddHit(hit);
  }
  list.SortByPosition();
  std::vector<int32_t> order;
  for (int32_t i = 0; i < list.Count(); ++i)
    order.push_back(list.Holder(i)->data().hit_pos_in_characters);
  EXPECT_EQ(order, (std::vector<int32_t>{8, 24, 40}));
  // An index past the last hit gives nullptr rather than a record.
  EXPECT_EQ(list.Holder(3), nullptr);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
