// Heading and hint texts of the default grid columns, looked up by number: a column's heading
// number is (list type ordinal + 1) * 100 + column index, its hint number that plus 32768.
#pragma once

#include <cstdint>
#include <string>

// The heading or hint text of a number; empty for a number that names no column, for a column
// without a hint, and for the unused numbers of the types that borrow the word list's columns.
std::u16string WideHStringFromN(int32_t number);
