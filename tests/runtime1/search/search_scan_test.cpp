#include "runtime1/search/search_scan.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/error.h"
#include "platform/yield_hook.h"
#include "runtime1/search/search_engines.h"
#include "runtime1/search/search_parsing.h"
#include "test_support.h"

namespace {

using std::u16string;
using test_support::ShowUnits;

constexpr uint32_t kEnglishUS = 0x0409;

// A search word as the engine hands it to the scan for a UTF-16 buffer.
struct Pattern {
  explicit Pattern(std::u16string_view typed) : word(Parsed_SearchWord({}, typed)) {
    scan.upper = word.copies[1];
    scan.lower = word.copies[2];
    scan.title = word.copies[3];
    scan.case_sensitive = word.flags.Contains(myCaseIsSensitive);
    scan.left_bounded = word.flags.Contains(myLeftBounded);
    scan.right_bounded = word.flags.Contains(myRightBounded);
  }
  TSearch_word_format_rec word;
  TScanPattern scan;
};

struct ScanResult {
  std::vector<std::pair<size_t, int32_t>> hits;  // start and exact length
  uint64_t steps = 0;
};

// Every hit of the word in the text, the scan called again one place after each hit as the
// engine calls it. The characters of pass_over are marked to be passed over.
ScanResult ScanAll(std::u16string_view text, std::u16string_view typed,
                   const TScanSettings &settings = {}, std::u16string_view pass_over = {}) {
  const Pattern pattern(typed);
  TCharTypeArray types = BuildCharTypeArray(text, kEnglishUS);
  for (size_t i = 0; i < text.size(); ++i)
    if (pass_over.find(text[i]) != std::u16string_view::npos) types[i] |= kPassOverBit;
  TScanCursor cursor;
  TSearchStatsRec counts;
  bool in_heading = false;
  ScanResult result;
  while (cursor.position < text.size() &&
         NewFindWantedInBuffer(text, types, pattern.scan, settings, cursor, counts, in_heading)) {
    result.hits.push_back({cursor.position, cursor.exact_hit_len});
    ++cursor.position;
  }
  result.steps = cursor.match_steps;
  return result;
}

// Sets a yield hook for the life of the object and puts the old one back.
class HookGuard {
 public:
  explicit HookGuard(platform::YieldHook hook) : saved_(platform::GetYieldHook()) {
    platform::SetYieldHook(hook);
  }
  ~HookGuard() { platform::SetYieldHook(saved_); }
  HookGuard(const HookGuard &) = delete;
  HookGuard &operator=(const HookGuard &) = delete;

 private:
  platform::YieldHook saved_;
};

// What the matcher keeps between starts never changes a hit: random texts (surrogate pairs,
// separators, tags, digits) searched with and without it.
TEST(ScanMemo, TheHitsAreThoseOfAScanThatKeepsNothing) {
  std::mt19937 random(11);
  const std::vector<u16string> pieces = {u"a", u"b", u"ab", u"ba", u" ",  u"-",          u",",
                                         u"1", u"<", u">",  u"'",  u"bb", u"\U0001D400", u"11"};
  const std::vector<u16string> words = {u"*a*b",  u"*a*",  u"a*b*a", u"*b*a*b", u"*1*b",
                                        u"*ab*",  u"b*a?", u"*a* b", u"*<*>",   u"*\U0001D400*b",
                                        u"*a*b*", u"a*",   u"*-*b",  u"*#a",    u"a#*b"};
  for (int round = 0; round < 400; ++round) {
    u16string text;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
    const u16string &typed = words[random() % words.size()];
    SCOPED_TRACE("\"" + ShowUnits(text) + "\" " + ShowUnits(typed));
    TScanSettings keeping, forgetting;
    keeping.skip_punctuation = forgetting.skip_punctuation = round % 2 == 0;
    forgetting.remember = false;
    const std::u16string_view pass_over = round % 3 == 0 ? u"'" : u"";
    EXPECT_EQ(ScanAll(text, typed, keeping, pass_over).hits,
              ScanAll(text, typed, forgetting, pass_over).hits);
  }
}

// A "*" inside a word (or the run a last "*" absorbs, or a "#" takes) used to be walked again
// from every start in a long token: `*a*b` over a token of 200,000 letters took a minute. The
// steps now grow with the token's length.
TEST(ScanMemo, WildcardsOverALongTokenTakeStepsInProportionToIt) {
  constexpr size_t kLength = 30000;
  const auto repeated = [](std::u16string_view piece, size_t units) {
    u16string text;
    while (text.size() < units) text += piece;
    return text;
  };
  // A "*" at either end of a typed word only leaves that end unbounded; "**" at the end is a
  // "*" of the word.
  const struct {
    u16string text;
    const char16_t *typed;
    size_t hits;
  } cases[] = {
      // From every "a": the "*" is moved to the end of the token, and "b" never comes.
      {repeated(u"ac", kLength), u"*a*b", 0},
      {repeated(u"xay", kLength), u"*a*b*c", 0},
      // From every "a": the match ends at the token's end.
      {repeated(u"a", kLength) + u"b", u"*a*b", kLength},
      // From every "a": the last "*" absorbs the rest of the token.
      {repeated(u"ab", kLength), u"*a**", kLength / 2},
      // From every digit: "#" takes the rest of the digits, and "b" never comes.
      {repeated(u"1", kLength), u"*#b", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(ShowUnits(c.typed));
    const ScanResult result = ScanAll(c.text, c.typed);
    EXPECT_EQ(result.hits.size(), c.hits);
    EXPECT_LT(result.steps, 20 * c.text.size());
  }
}

// The matcher calls the yield hook in a long match, so that a host (the Python module on
// Ctrl-C) can stop it by raising from the hook; the engine passes the error on, nested.
TEST(ScanLimits, TheYieldHookCanStopALongMatch) {
  struct Stop {};
  int calls = 0;
  // The engine yields once before it scans; the second call comes from inside the match.
  const HookGuard hook({[](void *object) {
                          if (++*static_cast<int *>(object) == 2) throw Stop{};
                        },
                        &calls});
  u16string text;
  while (text.size() < 40000) text += u"ac";
  TSearchAndDoEngine engine(true, true, kEnglishUS);
  ASSERT_TRUE(engine.PrepareFirst(
      std::u16string_view(text), 0, 0,
      [](TSearchAndDoEngine &, TSearchFound_Rec &) { return true; }, nullptr));
  try {
    engine.SearchAndDo(Parsed_SearchWord({}, u"*a*b"));
    FAIL() << "the hook was not called inside the match";
  } catch (const platform::Error &error) {
    EXPECT_STREQ(error.what(), "problem searching  for \"*a*b\"");
    EXPECT_THROW(std::rethrow_if_nested(error), Stop);
  }
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(engine.Searching());
}

// A search word has a time limit as a regular expression has: past it the search ends with a
// reason. The hook here lets time pass, so that the limit is passed at the first check.
TEST(ScanLimits, ASearchWordThatPassesItsTimeLimitEndsWithAReason) {
  const HookGuard hook(
      {[](void *) { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }, nullptr});
  u16string text;
  while (text.size() < 100000) text += u"ac";
  TSearchAndDoEngine engine(true, true, kEnglishUS);
  ASSERT_TRUE(engine.PrepareFirst(
      std::u16string_view(text), 0, 0,
      [](TSearchAndDoEngine &, TSearchFound_Rec &) { return true; }, nullptr));
  EXPECT_TRUE(engine.SearchAndDo(Parsed_SearchWord({}, u"*a*b")));  // no limit
  engine.SetTimeLimit(1);
  try {
    engine.SearchAndDo(Parsed_SearchWord({}, u"*a*b"));
    FAIL() << "the time limit was not kept";
  } catch (const platform::Error &error) {
    try {
      std::rethrow_if_nested(error);
      FAIL() << "no reason given";
    } catch (const platform::Error &reason) {
      EXPECT_STREQ(reason.what(), "the search word ran out of time (1 ms)");
    }
  }
  EXPECT_FALSE(engine.Searching());
}

}  // namespace
