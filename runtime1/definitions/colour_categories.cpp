/*
 * Builds the user-language captions for colour-category conditions. Each kind maps either to its
 * catalogue drop-down entry or to a filled catalogue pattern. ConditionArguments first names the
 * tested and compared operands, then picks the pattern by kind and argument order.
 */
#include "runtime1/definitions/colour_categories.h"

#include <array>
#include <charconv>
#include <string>

#include "runtime1/definitions/GeneralRuntime1Const.h"

namespace {


// One entry per kind from ccp_Ignore up to ccp_spare4 exclusive, in declaration order; the array
// index is the kind's value.
constexpr std::array<const TQVResourceString *, ccp_spare4> kDropdown = {
    &qvres::QVCcpIgnore,
    &qvres::QVCcpFoundAnywhereIn,
    &qvres::QVCcpFoundWithinNWordsOf,
    &qvres::QVCcpFoundWithinNWordsToLeftOf,
    &qvres::QVCcpFoundWithinNWordsToRightOf,
    &qvres::QVCcpEndsWith,
    &qvres::QVCcpStartsWith,
    &qvres::QVCcpWordLengthEquals,
    &qvres::QVCcpWordLengthGreaterThan,
    &qvres::QVCcpWordLengthLessThan,
    &qvres::QVCcpEquals,
    &qvres::QVCcpBetween,
    &qvres::QVCcpGreaterThan,
    &qvres::QVCcpLessThan,
    &qvres::QVCcpIsJoinedHead,
    &qvres::QVCcpIsJoinedMember,
    &qvres::QVCcpIsMarked,
    &qvres::QVCcpIsMatched,
};

// The pattern is loaded from the catalogue and then filled with the arguments in the order given.
std::u16string Fill(const TQVResourceString &pattern, std::initializer_list<std::u16string> args) {
  return FillIn(LoadResString(pattern), args);
}

// Digits are ASCII, so widening each char to char16_t is exact; a negative number keeps its '-'.
std::u16string Number(int32_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// Whether the whole text reads as an integer or a floating-point number ('.' as the point).
bool ReadsAsNumber(std::u16string_view text) {
  std::string ascii;
  for (char16_t c : text) {
    // Any non-ASCII character, such as a full-width digit, makes the text not a number.
    if (c > 0x7F) return false;
    ascii += static_cast<char>(c);
  }
  if (ascii.empty()) return false;
  // from_chars accepts no leading '+', so one is skipped by hand: "+3.5" is parsed from "3.5".
  const char *first = ascii.data() + (ascii[0] == '+' ? 1 : 0);
  const char *last = ascii.data() + ascii.size();
  double value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  // Trailing text fails the end check: "12abc" parses 12 but is rejected. Leading spaces fail as
  // well.
  return error == std::errc() && end == last;
}

// The sought value for the length kinds: without one pair of surrounding single quotes when
// what remains is a number, "??" otherwise.
std::u16string LengthValue(std::u16string_view b) {
  if (b.size() >= 2 && b.front() == u'\'' && b.back() == u'\'') b = b.substr(1, b.size() - 2);
  return ReadsAsNumber(b) ? std::u16string(b) : u"??";
}

}  // namespace

std::u16string ConditionDropdownOption(TColourCategSeeks how) {
  // Bounds the table index; any value at or past ccp_spare4 yields an empty caption.
  if (how >= ccp_spare4) return {};
  return LoadResString(*kDropdown[how]);
}

std::u16string ConditionArguments(TColourCategSeeks how, std::u16string_view seek_low,
                                  std::u16string_view other_column_name,
                                  std::u16string_view seek_high, std::u16string_view neighbour,
                                  std::u16string_view column_name, int32_t column,
                                  int32_t other_column, int32_t word_span, bool numerical,
                                  bool compare_with_other_column) {
  using namespace qvres;
  const std::u16string name(column_name), other(other_column_name);
  std::u16string a, b;
  // Equal names are told apart by adding each column's number.
  if (compare_with_other_column && column_name == other_column_name) {
    a = Fill(QVCcColumnAndNameValue, {Number(column), name});
    b = Fill(QVCcColumnAndNameValue, {Number(other_column), other});
  } else if (compare_with_other_column) {
    a = Fill(QVCcValueOfColumn, {name});
    b = Fill(QVCcValueOfColumn, {other});
  } else {
    a = Fill(numerical ? QVCcColumnValue : QVCcColumnText, {name});
    // Without a second column, the compared value is the typed low value as entered.
    b = std::u16string(seek_low);
  }
  const std::u16string span = Number(word_span), word(neighbour), high(seek_high);
  switch (how) {
    case ccp_Ignore:
      return LoadResString(QVCcpIgnore);
    case ccp_FoundAnywhereIn:
      // These patterns take the sought value before the column description, unlike the comparison
      // kinds below.
      return Fill(QVCcFoundAnywhereIn, {b, a});
    case ccp_FoundWithinNWordsOf:
      return Fill(QVCcFoundWithinNWordsOf, {b, a, span, word});
    case ccp_FoundWithinNWordsToLeftOf:
      return Fill(QVCcFoundWithinNWordsLeftOf, {b, a, span, word});
    case ccp_FoundWithinNWordsToRightOf:
      return Fill(QVCcFoundWithinNWordsRightOf, {b, a, span, word});
    case ccp_EndsWith:
      return Fill(QVCcEndsWith, {a, b});
    case ccp_StartsWith:
      return Fill(QVCcStartsWith, {a, b});
    case ccp_WordLengthEquals:
      // The length kinds wrap the column in a "length of" phrase and pass the sought value through
      // LengthValue.
      return Fill(QVCcEquals, {Fill(QVCcLengthOf, {a}), LengthValue(b)});
    case ccp_WordLengthGreaterThan:
      return Fill(QVCcIsAbove, {Fill(QVCcLengthOf, {a}), LengthValue(b)});
    case ccp_WordLengthLessThan:
      return Fill(QVCcIsBelow, {Fill(QVCcLengthOf, {a}), LengthValue(b)});
    case ccp_Equals:
      return Fill(QVCcEquals, {a, b});
    case ccp_Between:
      return Fill(QVCcIsBetween, {a, b, high});
    case ccp_GreaterThan:
      // The numerical flag chooses between a numeric and an alphabetical comparison wording.
      return Fill(numerical ? QVCcIsAbove : QVCcFollowsAlphabetically, {a, b});
    case ccp_LessThan:
      return Fill(numerical ? QVCcIsBelow : QVCcBeforeAlphabetically, {a, b});
    // The flag kinds use no operands and reuse their drop-down caption.
    case ccp_is_joined_head:
    case ccp_is_Joined_member:
    case ccp_is_marked:
    case ccp_is_matched:
      return ConditionDropdownOption(how);
    // Reached by ccp_spare4 and any larger value, which give an empty description.
    default:
      return {};
  }
}
