// The topic name of a help-context number, read from a help include file of lines
// "NAME = NUMBER".
#pragma once

#include <cstdint>
#include <string>

// The first word of the first line whose number after "=" equals `number` (blanks after "="
// skipped, then a run of decimal digits; a run too long for 32 bits matches nothing). The word
// ends at the first blank or control character, so "X=120" gives the whole "X=120". Empty when
// no line matches. Raises platform::FileOpenError naming the file when it is missing or cannot
// be read.
std::u16string NameFromNumber(int32_t number, const std::u16string &file_name);
