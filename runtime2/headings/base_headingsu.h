// Heading and hint texts of the default grid columns, looked up by number: a column's heading
// number is (list type ordinal + 1) * 100 + column index, its hint number that plus 32768.
//
// The texts are entries of the package's message catalogue, so that a translation applies:
// "_QVColumnHeading_<heading number>" and "_QVColumnHint_<heading number>".
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "runtime1/definitions/GeneralRuntime1Const.h"

// The heading or hint text of a number, translated when a translation names it; empty for a
// number that names no column, for a column without a hint, and for the unused numbers of the
// types that borrow the word list's columns.
std::u16string WideHStringFromN(int32_t number);

// Every heading and hint entry, in heading-number order (each heading before its hint). The
// first call registers them with the catalogue; call it before setting their translations.
std::span<const TQVResourceString *const> HeadingResStrings();
