#include "cli/corpus_word_lists.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "cli/corpus_input.h"
#include "platform/utf16_text.h"
#include "platform/word_segmenter.h"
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
               platform::WordSegmenter *segmenter, TWordCounter &counter) {
  if (segmenter != nullptr) {
    if (settings.n <= 1) {
      CountSegmentedWordsOfTxt(text, *segmenter, counter, 1);
    } else {
      CountSegmentedNGramsOfTxt(text, settings.n, *segmenter, counter);
    }
  } else if (settings.n <= 1) {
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

bool IcuWordsNamed(const std::string &name) {
  if (name != "spaces" && name != "icu")
    throw UsageError("--words wants spaces or icu, not '" + name + "'");
  return name == "icu";
}

OptionSpec WordsOption() {
  return {"--words", "W",
          "spaces (default: runs of letters and digits) or icu (ICU's word break, for scripts "
          "written without spaces)"};
}

std::u16string PreparedText(const std::string &name, std::span<const uint8_t> bytes,
                            const CorpusCountSettings &settings) {
  if (EndsWithDocx(name)) return Prepared(DOCXBytesText(bytes), settings);
  return Prepared(DecodedTextBytes(bytes, settings.code_page).text, settings);
}

std::vector<std::string> CountCorpus(const std::vector<std::string> &operands,
                                     const CorpusCountSettings &settings, TWordCounter &counter,
                                     Progress *progress) {
  std::vector<std::string> names;
  std::string last_document;
  std::unique_ptr<platform::WordSegmenter> segmenter;
  if (settings.icu_words) {
    segmenter = std::make_unique<platform::WordSegmenter>();
    if (!segmenter->ok()) throw Failure("ICU's word break rules cannot be opened");
  }
  ForEachText(operands, [&](CorpusText &text) {
    std::u16string prepared;
    const std::string document = DocxOfPart(text.name);
    if (!document.empty()) {
      // The reader opened a .docx file as an archive: read the document once, as a whole.
      if (document == last_document) return;
      last_document = document;
      prepared = Prepared(DOCXFileText(platform::Utf8ToUtf16(document)), settings);
      names.push_back(document);
    } else {
      prepared = PreparedText(text.name, text.bytes.span(), settings);
      names.push_back(text.name);
    }
    counter.StartText(counter.Texts());
    CountText(prepared, settings, segmenter.get(), counter);
    if (progress != nullptr)
      progress->Report(std::to_string(counter.Texts()) + " texts, " +
                       std::to_string(counter.Tokens()) +
                       (settings.n <= 1 ? " words" : " clusters"));
  });
  return names;
}

}  // namespace qv7
