// What the readers' tests compare: a fixture's bytes, and an annotated text's token forms and
// attribute values as one line each.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/utf16_text.h"
#include "runtime1/corpus/annotated_texts.h"

namespace qv7::annotated_text_views {

inline std::span<const uint8_t> Bytes(const std::string &text) {
  return {reinterpret_cast<const uint8_t *>(text.data()), text.size()};
}

// The tokens' forms joined by "|".
inline std::string Forms(const AnnotatedText &text) {
  std::string joined;
  for (const TextToken &t : text.tokens)
    joined += (joined.empty() ? "" : "|") +
              platform::Utf16ToUtf8(std::u16string_view(text.text).substr(t.start, t.length));
  return joined;
}

// The values of an attribute, part by part, joined by `separator`; "(none)" when the text has
// no attribute of the name.
inline std::string Values(const AnnotatedText &text, const std::string &name,
                          std::string_view separator = " ") {
  const int32_t a = text.AttributeNamed(name);
  if (a < 0) return "(none)";
  std::string joined;
  for (uint32_t p = 0; p < text.parts; ++p)
    joined += std::string(p ? separator : "") + std::string(text.Value(static_cast<size_t>(a), p));
  return joined;
}

}  // namespace qv7::annotated_text_views
