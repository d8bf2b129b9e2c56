/*
 * Keeps only a text's ASCII letters, to form an XML element name.
 */
#include "runtime2/images/my_xml.h"

std::u16string LegalXMLElementTypeNamefromString(const std::u16string &text) {
  std::u16string name;
  for (char16_t c : text) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) name.push_back(c);
  }
  return name;
}
