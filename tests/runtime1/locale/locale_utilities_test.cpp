/*
 * Tests the locale query functions by replacing the global GetLocaleDataProc with a lambda that
 * answers from a map keyed by (identifier, type code), so each test decides exactly what the
 * database returns. StubbedLocaleData saves the previous procedure when it is built and puts it
 * back when it is destroyed, so every test leaves the global as it found it. The tests cover the
 * single-value questions and code page parsing, the joined currency string over a list of locales,
 * and the sorted country list of a language. They also cover the fallback when the procedure is
 * null, and locale-aware case mapping both by copy and in place over a span.
 */
#include "runtime1/locale/locale_utilities.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/utf16_text.h"

namespace {

using Answers = std::map<std::pair<uint32_t, uint32_t>, std::u16string>;

// Puts a table of answers in place of the locale database for one test.
class StubbedLocaleData {
 public:
  // The lambda owns the moved map by value, so it stays valid after the constructor's argument is
  // gone. Any (id, flag) pair missing from the map answers with an empty string, which is how
  // these tests model an unknown locale or an unset field.
  explicit StubbedLocaleData(Answers answers) : saved_(GetLocaleDataProc) {
    GetLocaleDataProc = [answers = std::move(answers)](uint32_t id, uint32_t flag) {
      const auto found = answers.find({id, flag});
      return found == answers.end() ? std::u16string() : found->second;
    };
  }
  // Restoring here also covers tests that overwrite GetLocaleDataProc themselves, such as the null
  // fallback test: the stub's destructor still puts back what was there before the stub.
  ~StubbedLocaleData() { GetLocaleDataProc = saved_; }

 private:
  TGetLocaleFunct saved_;
};

std::string Utf8(const std::u16string &text) {
  return platform::Utf16ToUtf8(text);
}

// Each question asks the database about its own identifier with its own type code.
TEST(LocaleQuestions, AskTheirTypeCodes) {
  // 0x0C09 has primary language 9, like the English identifiers below. Each type code gets a
  // different answer, so a function asking with the wrong code would get another string or an
  // empty one.
  const uint32_t id = 0x0C09;
  StubbedLocaleData stub({{{id, 20}, u"A$"},
                          {{id, 0x1002}, u"Australia"},
                          {{id, 2}, u"Englisch (Australien)"},
                          {{id, 0x1001}, u"English"},
                          {{id, 11}, u"850"},
                          {{id, 0x1004}, u"1252"}});
  EXPECT_EQ(CurrencyFromLCID(id), u"A$");
  EXPECT_EQ(CountryFromLCID(id), u"Australia");
  EXPECT_EQ(LocalLanguageNameFromLCID(id), u"Englisch (Australien)");
  EXPECT_EQ(EnglishLanguageNameFromLCID(id), u"English");
  EXPECT_EQ(DOSCodepageFromLCID(id), 850);
  EXPECT_EQ(WindowsCodepageFromLCID(id), 1252);
  // 0x0409 has no entries in this stub, so the lookup misses and the currency is empty rather than
  // coming from the real database.
  EXPECT_EQ(CurrencyFromLCID(0x0409), u"");
}

TEST(LocaleQuestions, CodePagesReadOnlyWholeNumbers) {
  // Only a whole decimal number, with leading spaces allowed, or a $-prefixed hexadecimal parses:
  // $1B5 is 1*256 + 11*16 + 5 = 437. Trailing letters, a fraction, empty text, letters only, or a
  // value above the int32 maximum of 2147483647 all give 0.
  const std::vector<std::pair<std::u16string, int32_t>> cases = {
      {u"437", 437}, {u" 850", 850}, {u"$1B5", 437}, {u"0", 0},          {u"", 0},
      {u"abc", 0},   {u"437x", 0},   {u"1.5", 0},    {u"99999999999", 0}};
  for (const auto &[text, expected] : cases) {
    SCOPED_TRACE(Utf8(text));
    // A fresh stub per case answers the DOS type code 11 and the Windows code 0x1004 with the same
    // text, so both parsers are checked on identical input.
    StubbedLocaleData stub({{{0x0409, 11}, text}, {{0x0409, 0x1004}, text}});
    EXPECT_EQ(DOSCodepageFromLCID(0x0409), expected);
    EXPECT_EQ(WindowsCodepageFromLCID(0x0409), expected);
  }
}

// English locales with their symbols; 0x0401 (Arabic) and 0x0407 (German) are other languages.
const Answers kCurrencies = {
    {{0x0409, 20}, u"$"},  {{0x0809, 20}, u"£"}, {{0x1009, 20}, u"$"},
    {{0x4409, 20}, u"RM"}, {{0x1C09, 20}, u"R"}, {{0x2409, 20}, u""},
    {{0x3009, 20}, u"R$"}, {{0x0401, 20}, u"﷼"}, {{0x0407, 20}, u"€"},
};

TEST(AllCurrencies, EachWholeSymbolOnceInOrder) {
  struct Case {
    uint32_t lcid;
    TArrayOfLCID locales;
    std::u16string expected;
  };
  // Only locales sharing lcid's primary language count; empty symbols and repeated whole symbols
  // are dropped, and the rest are joined with commas in list order. In the second case lcid 0x0809
  // has symbol £, but only 0x0409 from the list matches, so the result is $. In the first case the
  // $ of 0x1009 repeats the $ of 0x0409 and is dropped.
  const std::vector<Case> cases = {
      {0x0409, {0x0409, 0x0809, 0x1009}, u"$,£"},
      {0x0809, {0x0401, 0x0409, 0x0407}, u"$"},
      // A symbol inside another is a currency of its own.
      {0x0409, {0x4409, 0x1C09, 0x3009, 0x0409}, u"RM,R,R$,$"},
      {0x0409, {0x2409, 0x0809, 0x2409, 0x0409}, u"£,$"},
      {0x0409, {}, u""},
      {0x0411, {0x0409, 0x0809}, u""},
  };
  // One stub serves every case, since the answers do not depend on which lcid is asked about.
  StubbedLocaleData stub(kCurrencies);
  for (const Case &c : cases) {
    SCOPED_TRACE(Utf8(c.expected));
    EXPECT_EQ(LCIDAllCurrencyString(c.lcid, c.locales), c.expected);
  }
}

TEST(SubVarieties, CountriesOfTheLanguageSortedWithTheirFirstIdentifier) {
  StubbedLocaleData stub({{{0x0409, 0x1002}, u"United States"},
                          {{0x0809, 0x1002}, u"United Kingdom"},
                          {{0x2809, 0x1002}, u"belize"},
                          {{0x1409, 0x1002}, u"UNITED STATES"},
                          {{0x0C09, 0x1002}, u"Australia"},
                          {{0x0009, 0x1002}, u""},
                          {{0x0401, 0x1002}, u"Saudi Arabia"}});
  // Only identifiers whose primary language is 9 take part, so 0x0401 is dropped. 0x0009 answers
  // an empty country and gets no line. United States and UNITED STATES match ignoring case, so
  // only the first identifier met, 0x0409, is kept. The sort also ignores case, which puts belize
  // between Australia and United Kingdom.
  const TStringList<uint32_t> countries =
      LCIDSubVarieties(0x0809, {0x0409, 0x0401, 0x0009, 0x0809, 0x2809, 0x1409, 0x0C09});
  std::vector<std::pair<std::string, uint32_t>> lines;
  for (int32_t k = 0; k < countries.Count(); ++k)
    lines.emplace_back(Utf8(countries.Get(k)), countries.Objects(k));
  const std::vector<std::pair<std::string, uint32_t>> expected = {{"Australia", 0x0C09},
                                                                  {"belize", 0x2809},
                                                                  {"United Kingdom", 0x0809},
                                                                  {"United States", 0x0409}};
  EXPECT_EQ(lines, expected);
  // An empty identifier list gives an empty list.
  EXPECT_EQ(LCIDSubVarieties(0x0809, {}).Count(), 0);
}

TEST(LocaleQuestions, EmptyQueryFallsBackToTheDatabase) {
  StubbedLocaleData stub({});
  // The stub is built before the procedure is nulled so that its destructor still restores the
  // original afterwards. With a null procedure these answers come from the database itself.
  GetLocaleDataProc = nullptr;
  EXPECT_EQ(CountryFromLCID(0x0809), u"United Kingdom");
  EXPECT_EQ(WindowsCodepageFromLCID(0x0809), 1252);
}

TEST(LocaleQuestions, DefaultQueryAnswersUnknownIdentifiersWithNothing) {
  // With no stub, the default procedure answers these identifiers with empty text, which the code
  // page functions turn into 0 as in the parsing cases.
  for (uint32_t lcid : {0x0000u, 0x1000u, 0x03FFu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(lcid);
    EXPECT_EQ(CurrencyFromLCID(lcid), u"");
    EXPECT_EQ(EnglishLanguageNameFromLCID(lcid), u"");
    EXPECT_EQ(DOSCodepageFromLCID(lcid), 0);
    EXPECT_EQ(WindowsCodepageFromLCID(lcid), 0);
  }
}

struct CaseMappingCase {
  uint32_t lcid;
  std::u16string text;
  std::u16string upper;
  std::u16string lower;
};

TEST(CaseMapping, FollowsTheLocaleAndKeepsTheLength) {
  // Under 0x041F and 0x042C, dotted and dotless i swap case forms: i to İ, ı to I, and back.
  // 0x0409 keeps ı and maps i to I. ß stays a single unit because every result keeps the input's
  // length, and the invalid identifier 0xFFFFFFFF still maps plain letters.
  const std::vector<CaseMappingCase> cases = {
      {0x041F, u"istanbul Iİı", u"İSTANBUL IİI", u"istanbul ıiı"},
      {0x042C, u"i", u"İ", u"i"},
      {0x0409, u"istanbul Iı", u"ISTANBUL II", u"istanbul iı"},
      {0x0407, u"straße", u"STRAßE", u"straße"},
      {0x0419, u"Москва", u"МОСКВА", u"москва"},
      {0xFFFFFFFF, u"aB", u"AB", u"ab"},
  };
  for (const CaseMappingCase &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.lcid << " " << Utf8(c.text));
    EXPECT_EQ(Uppercase(c.lcid, c.text), c.upper);
    EXPECT_EQ(Lowercase(c.lcid, c.text), c.lower);
  }
  // The overloads without an identifier use the plain mapping: i becomes I, ß is kept, and İ
  // lowers to i.
  EXPECT_EQ(Uppercase(u"iß"), u"Iß");
  EXPECT_EQ(Lowercase(u"İI"), u"ii");
}

TEST(CaseMapping, InPlaceStopsAtTheTerminatorOrTheCapacity) {
  std::u16string buffer = u"ab";
  buffer += u'\0';
  buffer += u"cd";
  // Mapping stops at the first NUL, so cd after it stays lowercase and the buffer keeps its 5
  // units.
  UppercaseIt(0x0409, buffer);
  EXPECT_EQ(buffer, std::u16string(u"AB\0cd", 5));

  // No terminator within the capacity: the whole span, and nothing past it.
  std::u16string longer = u"istanbul";
  // Only the first three units change. İ is a single UTF-16 unit, so the string keeps its 8 units.
  UppercaseIt(0x041F, std::span<char16_t>(longer).first(3));
  EXPECT_EQ(longer, u"İSTanbul");
  // Lowercasing two units under 0x041F turns İ back into i and S into s, leaving T untouched.
  LowercaseIt(0x041F, std::span<char16_t>(longer).first(2));
  EXPECT_EQ(longer, u"isTanbul");
  // An empty span is passed to check that the call returns without mapping anything.
  UppercaseIt(0x0409, std::span<char16_t>());
}

}  // namespace
