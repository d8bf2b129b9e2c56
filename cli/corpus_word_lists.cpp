#include "cli/corpus_word_lists.h"

#include <algorithm>
#include <cctype>

#include "cli/corpus_input.h"
#include "platform/utf16_text.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

namespace {

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool EndsWithDocx(const std::string &name) {
  return name.size() > 5 && Lowered(name.substr(name.size() - 5)) == ".docx";
}

// The document a text belongs to when it is a part of a .docx file that the corpus reader
// opened as an archive ("report.docx:word/document.xml"); empty otherwise.
std::string DocxOfPart(const std::string &name) {
  const size_t at = Lowered(name).find(".docx:");
  return at == std::string::npos ? std::string() : name.substr(0, at + 5);
}

void CountText(std::u16string_view text, const CorpusCountSettings &settings,
               TWordCounter &counter) {
  if (settings.n <= 1) {
    CountWordsOfTxt(text, counter, 1);
  } else {
    CountNGramsOfTxt(text, settings.n, std::max(settings.tag_span, 0), counter);
  }
}

std::u16string Prepared(std::u16string text, const CorpusCountSettings &settings) {
  if (settings.tag_span > 0) text = WithoutMarkup(text, settings.tag_span);
  if (settings.tag_suffix != 0) text = DroppedTagSuffixes(text, settings.tag_suffix);
  return text;
}

}  // namespace

std::u16string PreparedText(const std::string &name, std::span<const uint8_t> bytes,
                            const CorpusCountSettings &settings) {
  if (EndsWithDocx(name)) return Prepared(DOCXBytesText(bytes), settings);
  return Prepared(DecodedTextBytes(bytes, settings.code_page).text, settings);
}

void ForEachPreparedText(
    const std::vector<std::string> &operands, const CorpusCountSettings &settings,
    const std::function<void(const std::string &name, std::u16string_view text)> &visit) {
  std::string last_document;
  ForEachText(operands, settings.walk, [&](CorpusText &text) {
    const std::string document = DocxOfPart(text.name);
    if (document.empty()) {
      visit(text.name, PreparedText(text.name, text.bytes.span(), settings));
    } else if (document != last_document) {
      // The reader opened a .docx file as an archive: read the document once, as a whole.
      last_document = document;
      visit(document, Prepared(DOCXFileText(platform::Utf8ToUtf16(document)), settings));
    }
  });
}

std::vector<std::string> CountCorpus(const std::vector<std::string> &operands,
                                     const CorpusCountSettings &settings, TWordCounter &counter,
                                     Progress *progress) {
  std::vector<std::string> names;
  ForEachPreparedText(operands, settings, [&](const std::string &name, std::u16string_view text) {
    names.push_back(name);
    counter.StartText(counter.Texts());
    CountText(text, settings, counter);
    if (progress != nullptr)
      progress->Report(std::to_string(counter.Texts()) + " texts, " +
                       std::to_string(counter.Tokens()) +
                       (settings.n <= 1 ? " words" : " clusters"));
  });
  return names;
}

}  // namespace qv7
