// Colour categories: conditions on the value of a list column (the word ends with a given
// ending, the frequency lies between two numbers, the row is marked) that give matching rows a
// colour, optionally combined with a further condition. Here are the condition record, its
// kinds, and the two captions: a kind's entry in a drop-down list (with place-holders "!C" for
// the column, "!X" the value sought, "!Y" the upper value, "!W" the neighbouring word and 99999
// the word span) and the description of a filled-in condition. Both come from the message
// catalogue, so they follow the user's language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime1/definitions/record_codec.h"
#include "runtime1/definitions/search_flags.h"

QV_ENUM(TColourCategSeeks, ccp_Ignore, ccp_FoundAnywhereIn, ccp_FoundWithinNWordsOf,
        ccp_FoundWithinNWordsToLeftOf, ccp_FoundWithinNWordsToRightOf, ccp_EndsWith, ccp_StartsWith,
        ccp_WordLengthEquals, ccp_WordLengthGreaterThan, ccp_WordLengthLessThan, ccp_Equals,
        ccp_Between, ccp_GreaterThan, ccp_LessThan, ccp_is_joined_head, ccp_is_Joined_member,
        ccp_is_marked, ccp_is_matched, ccp_spare4)
// How a category combines with the one linked to it.
QV_ENUM(TColourCatLinkType, ccl_and, ccl_or, ccl_but_not, ccl_spare)

struct TColourCategoryRec;
using PColourCategoryRec = TColourCategoryRec *;

struct TColourCategoryRec {
  int32_t data_column = 0;  // the column tested
  int32_t colour = 0;       // given to matching rows
  int32_t found = 0;        // rows that matched
  int32_t word_span = 0;    // for the kinds found within N words
  float n_seek_low = 0;     // the value sought, as a number
  float n_seek_high = 0;    // the upper value of a range
  float n_actual = 0;       // the row's value
  float found_percent = 0;  // matches as a percentage of the rows
  TColourCategSeeks how = ccp_Ignore;
  PColourCategoryRec linked = nullptr;  // the next condition of a combination; not owned
  TMySearchFlags seek_low_flags;
  TMySearchFlags neighbour_flags;
  TMySearchFlags seek_high_flags;
  bool opposite = false;  // the condition is negated
  bool data_numerical = false;
  bool other_data_numerical = false;
  bool Compare_with_OtherDataColumn = false;  // compare with another column, not a typed value
  bool spareB5 = false;
  bool spareB6 = false;
  TColourCatLinkType link_type = ccl_and;  // how linked combines with this one
  int32_t other_data_column = 0;
  float n_other_data_column_actual = 0;
  bool is_joined_head = false;
  bool is_joined_member = false;
  bool is_marked = false;
  bool is_matched = false;
  TReserved<4> bools{};
  TReserved<28> spares{};
  std::u16string s_seek_low;
  std::u16string s_seek_high;
  std::u16string neighbour_word;
  std::u16string s_actual;
};

// The drop-down caption of a kind; empty for ccp_spare4 and for any value beyond it.
std::u16string ConditionDropdownOption(TColourCategSeeks how);

// The description of a filled-in condition, such as "Freq column value is above 10". The tested
// column is named "<name> column value" (numerical) or "<name> column text", and compared with
// the sought value; when compared with another column, both are named "value of column <name>",
// or "col <n> (<name>) value" when the two names are equal. The length kinds give the sought
// value without one pair of surrounding single quotes when the rest reads as a number (a
// decimal point '.'), else "??". Empty for ccp_spare4 and beyond.
std::u16string ConditionArguments(TColourCategSeeks how, std::u16string_view seek_low,
                                  std::u16string_view other_column_name,
                                  std::u16string_view seek_high, std::u16string_view neighbour,
                                  std::u16string_view column_name, int32_t column,
                                  int32_t other_column, int32_t word_span, bool numerical,
                                  bool compare_with_other_column);
