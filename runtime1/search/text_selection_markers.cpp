/*
 * Converts a typed selection marker to its record and back: after tag wildcards are converted,
 * units below 32 act as wildcard codes that separate the start text from the end text.
 */
#include "runtime1/search/text_selection_markers.h"

#include "runtime1/search/user_input_wildcard_parsing.h"

TSelectTextFile_RecW StringToTSelectTextFile_RecW(std::u16string_view text) {
  std::u16string start, wilds, end;
  bool after_wildcard = false;
  for (const char16_t c : TagWildcardConverted(text)) {
    if (c < 32) {
      wilds += c;
      after_wildcard = true;
    } else {
      (after_wildcard ? end : start) += c;
    }
  }
  TSelectTextFile_RecW marker;
  marker.seekStart.assign(start);
  marker.seek_wilds.assign(wilds);
  marker.seekEnd.assign(end);
  // The length is measured from the stored field, so it matches what assign kept.
  marker.length_of_seek = static_cast<int32_t>(marker.seekStart.str().size());
  marker.contains_wildcard = !wilds.empty();
  return marker;
}

std::u16string TSelectTextFile_RecWToString(const TSelectTextFile_RecW &marker) {
  std::u16string text = marker.seekStart.str();
  // The first converter whose replacement unit matches wins. A code that matches no converter adds
  // nothing.
  for (const char16_t unit : marker.seek_wilds.str())
    for (const auto &kind : tag_wildcards_converters)
      if (kind[replacement_char] == unit) {
        text += kind[original_char];
        break;
      }
  return text + marker.seekEnd.str();
}
