/*
 * Checks the captions built for colour-category conditions. ConditionArguments fills a pattern's
 * caption from the typed values, the column names and numbers, and a flag that chooses between
 * comparing with a typed value and comparing two columns. ConditionDropdownOption gives the bare
 * catalogue caption with its !C, !X and !Y markers. A translation set by key replaces a caption's
 * text until it is cleared.
 */
#include "runtime1/definitions/colour_categories.h"

#include <gtest/gtest.h>

#include "runtime1/definitions/GeneralRuntime1Const.h"

namespace {

struct Case {
  // how is the condition kind, seek_low the typed value, and numerical chooses numeric wording
  // ("value is above") over alphabetical wording ("follows ... alphabetically").
  TColourCategSeeks how;
  std::u16string seek_low;
  std::u16string column_name;
  bool numerical;
  std::u16string expected;
};

// Conditions on a typed-in value, for each kind of pattern.
TEST(ColourCategories, CaptionsOfConditionsOnATypedValue) {
  const Case cases[] = {
      {ccp_GreaterThan, u"10", u"Freq", true, u"Freq column value is above 10"},
      {ccp_GreaterThan, u"10", u"Word", false, u"Word column text follows 10 alphabetically"},
      {ccp_LessThan, u"b", u"Word", false, u"Word column text before b alphabetically"},
      {ccp_Between, u"10", u"Freq", true, u"Freq column value is between 10 and 20"},
      {ccp_FoundWithinNWordsOf, u"cat", u"Word", false,
       u"cat found in Word column text within 5 words of dog"},
      {ccp_FoundWithinNWordsToLeftOf, u"cat", u"Word", false,
       u"cat found in Word column text within 5 words left of dog"},
      {ccp_FoundAnywhereIn, u"cat", u"Word", false, u"cat found anywhere in Word column text"},
      {ccp_EndsWith, u"ing", u"Word", false, u"Word column text ends with ing"},
      {ccp_WordLengthEquals, u"'5'", u"Word", false, u"length of Word column text = 5"},
      {ccp_WordLengthGreaterThan, u"2.5", u"Word", false,
       u"length of Word column text is above 2.5"},
      {ccp_WordLengthLessThan, u"abc", u"Word", false, u"length of Word column text is below ??"},
      {ccp_WordLengthEquals, u"'", u"Word", false, u"length of Word column text = ??"},
      {ccp_WordLengthEquals, u"''", u"Word", false, u"length of Word column text = ??"},
      {ccp_Ignore, u"x", u"Word", false, u"ignore"},
      {ccp_is_marked, u"x", u"Word", false, u"item is marked"},
      {ccp_spare4, u"x", u"Word", false, u""},
      {static_cast<TColourCategSeeks>(200), u"x", u"Word", false, u""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.how));
    // Every case uses "20" as the upper bound, "dog" as the other word, columns 1 and 0, and 5
    // words as the distance. The false last argument compares with a typed value.
    EXPECT_EQ(ConditionArguments(c.how, c.seek_low, u"", u"20", u"dog", c.column_name, 1, 0, 5,
                                 c.numerical, false),
              c.expected);
  }
}

TEST(ColourCategories, CaptionsOfConditionsComparingTwoColumns) {
  // With the last argument true, the third argument names the other column. Equals prints both
  // column numbers, while GreaterThan names column_name first and then that other column.
  EXPECT_EQ(
      ConditionArguments(ccp_Equals, u"ignored", u"Freq", u"", u"", u"Freq", 3, 5, 0, true, true),
      u"col 3 (Freq) value = col 5 (Freq) value");
  EXPECT_EQ(ConditionArguments(ccp_GreaterThan, u"ignored", u"Texts", u"", u"", u"Freq", 3, 5, 0,
                               true, true),
            u"value of column Freq is above value of column Texts");
}

TEST(ColourCategories, DropdownCaptionsFollowTheCatalogue) {
  EXPECT_EQ(ConditionDropdownOption(ccp_Between), u"!C is between !X and !Y");
  EXPECT_EQ(ConditionDropdownOption(ccp_is_matched), u"item is matched");
  EXPECT_EQ(ConditionDropdownOption(ccp_spare4), u"");
  EXPECT_EQ(ConditionDropdownOption(static_cast<TColourCategSeeks>(255)), u"");
  // The translation's first %s takes "Freq column value" and its second takes "10". Clearing it
  // afterwards keeps the English captions for the other tests.
  ASSERT_TRUE(SetResStringTranslation("_QVCcIsAbove", u"%s est au-dessus de %s"));
  EXPECT_EQ(
      ConditionArguments(ccp_GreaterThan, u"10", u"", u"", u"", u"Freq", 1, 0, 0, true, false),
      u"Freq column value est au-dessus de 10");
  ClearResStringTranslations();
}

}  // namespace
