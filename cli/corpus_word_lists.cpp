/*
 * Counts the words or n-word clusters of a corpus into a TWordCounter, and reads the --words
 * choice between runs of letters and digits and ICU word breaks. Each text comes from ForEachText
 * under the walking settings. It is decoded with the settings' code page, loses its markup when
 * tag_span is positive and its tag suffixes when a suffix character is set, and only then is
 * counted. CountCorpus opens one ICU segmenter for the whole run when icu_words is set, opens a
 * text in the counter before each count, and reports progress after each text.
 */
#include "cli/corpus_word_lists.h"

#include <algorithm>
#include <memory>

#include "cli/corpus_input.h"
#include "platform/word_segmenter.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_files.h"

namespace qv7 {

namespace {

// Picks one of four counting paths by segmenter and n. An n of 0 or 1 counts single words, and a
// larger n counts clusters of n. Only the space-delimited cluster count takes tag_span, clamped at
// 0 so that a negative span acts as none.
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

// Markup is removed before tag suffixes are dropped. Each step runs only when its setting is not
// zero, so with both unset the text comes back as it was decoded.
std::u16string Prepared(std::u16string text, const CorpusCountSettings &settings) {
  if (settings.tag_span > 0) text = WithoutMarkup(text, settings.tag_span);
  if (settings.tag_suffix != 0) text = DroppedTagSuffixes(text, settings.tag_suffix);
  return text;
}

}  // namespace

bool IcuWordsNamed(const std::string &name) {
  // The test is case-sensitive, so "ICU" in capitals raises UsageError rather than choosing either
  // splitter.
  if (name != "spaces" && name != "icu")
    throw UsageError("--words wants spaces or icu, not '" + name + "'");
  return name == "icu";
}

OptionSpec WordsOption() {
  return {"--words", "W",
          "spaces (default: runs of letters and digits) or icu (ICU's word break, for scripts "
          "written without spaces)"};
}

std::u16string PreparedText(std::span<const uint8_t> bytes, const CorpusCountSettings &settings) {
  return Prepared(DecodedTextBytes(bytes, settings.code_page).text, settings);
}

void ForEachPreparedText(
    const std::vector<std::string> &operands, const CorpusCountSettings &settings,
    const std::function<void(const std::string &name, std::u16string_view text)> &visit) {
  ForEachText(operands, settings.walk, [&](CorpusText &text) {
    visit(text.name, PreparedText(text.bytes.span(), settings));
  });
}

std::vector<std::string> CountCorpus(const std::vector<std::string> &operands,
                                     const CorpusCountSettings &settings, TWordCounter &counter,
                                     Progress *progress) {
  // Names are kept in the order the texts were counted, one per text visited.
  std::vector<std::string> names;
  std::unique_ptr<platform::WordSegmenter> segmenter;
  if (settings.icu_words) {
    segmenter = std::make_unique<platform::WordSegmenter>();
    // If the rules cannot be opened, the run stops before any text is read instead of falling back
    // to space-delimited words.
    if (!segmenter->ok()) throw Failure("ICU's word break rules cannot be opened");
  }
  ForEachPreparedText(operands, settings, [&](const std::string &name, std::u16string_view text) {
    names.push_back(name);
    // The number handed over is the counter's text count before this text is counted.
    counter.StartText(counter.Texts());
    CountText(text, settings, segmenter.get(), counter);
    // Tokens are called words for n of 0 or 1 and clusters otherwise, matching the path CountText
    // took.
    if (progress != nullptr)
      progress->Report(std::to_string(counter.Texts()) + " texts, " +
                       std::to_string(counter.Tokens()) +
                       (settings.n <= 1 ? " words" : " clusters"));
  });
  return names;
}

}  // namespace qv7
