// Texts made fit to be XML element names.
#pragma once

#include <string>

// The text's ASCII letters A-Z and a-z, in order; everything else (digits, "_", "-", ".",
// blanks, other letters) dropped. Empty when no such letter is left: a writer of XML must
// then name the element itself.
std::u16string LegalXMLElementTypeNamefromString(const std::u16string &text);
