#include "runtime1/locale/valued_stringlist.h"

#include "platform/collation.h"

int32_t CompareStringlistTexts(std::u16string_view a, std::u16string_view b) {
  // One collator for the process: opening one costs far more than a comparison.
  static const platform::CaseInsensitiveCollator collator;
  return collator.Compare(a, b);
}
