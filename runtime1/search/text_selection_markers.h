// Text-selection markers as users type them: a tag with wildcards ("<p*>") that tells which
// part of a text file to use, turned into the marker record and back.
#pragma once

#include <string>
#include <string_view>

#include "runtime1/definitions/my_types_mini.h"

// The marker of a typed text: its tag wildcards converted (each kind's first occurrence becomes
// its internal control unit, see TagWildcardConverted), then the units before the first control
// unit go to seekStart, every control unit to seek_wilds (setting contains_wildcard), and the
// other units after the first control unit to seekEnd. Each field keeps at most 80 units;
// length_of_seek is the length of seekStart as kept. An empty text gives the cleared record.
TSelectTextFile_RecW StringToTSelectTextFile_RecW(std::u16string_view text);

// seekStart, then the wildcard character of each unit of seek_wilds (units that stand for no
// wildcard are dropped), then seekEnd.
std::u16string TSelectTextFile_RecWToString(const TSelectTextFile_RecW &marker);
