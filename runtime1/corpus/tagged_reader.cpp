// Tagged text: "The/at dog/nn barked/vbd ./." tokens, each with its tag as "pos".
#include "platform/utf16_text.h"
#include "runtime1/corpus/corpus_formats.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

AnnotatedText ReadTagged(std::span<const uint8_t> bytes, const CorpusFormatSettings &settings) {
  // The tag is what follows the last mark in a token, so with '/' the token "and/or/cc" gives the
  // form "and/or" and the tag "cc"; a tag_suffix of 0 means '/'.
  const char16_t mark = settings.tag_suffix != 0 ? settings.tag_suffix : u'/';
  std::u16string text = DecodedTextBytes(bytes, settings.code_page).text;
  if (settings.tag_span > 0) text = WithoutMarkup(text, settings.tag_span);
  AnnotatedTextBuilder builder(CorpusFormat::kTagged, {"pos"});
  const std::u16string_view units(text);
  size_t at = 0;
  // Each round takes a run of blanks, passed on as the text between tokens, then a run of
  // non-blanks as one token.
  while (at < units.size()) {
    const size_t blanks = at;
    while (at < units.size() && platform::IsTrimmable(units[at])) ++at;
    builder.AddBetween(units.substr(blanks, at - blanks), true);
    const size_t token = at;
    while (at < units.size() && !platform::IsTrimmable(units[at])) ++at;
    const std::u16string_view whole = units.substr(token, at - token);
    const size_t cut = whole.rfind(mark);
    const std::u16string_view form = cut == whole.npos ? whole : whole.substr(0, cut);
    // A run with nothing before its mark, such as "/nn", or the empty run left after trailing
    // blanks, adds no token.
    if (form.empty()) continue;
    // A token without the mark gets an empty tag.
    const std::string tag =
        cut == whole.npos ? std::string() : platform::Utf16ToUtf8(whole.substr(cut + 1));
    builder.AddToken(form, {std::string_view(tag)}, false);
  }
  return std::move(builder).Finish();
}

}  // namespace qv7
