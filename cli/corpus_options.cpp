#include "cli/corpus_options.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <utility>

#include "platform/utf16_text.h"
#include "runtime1/corpus/parallel_texts.h"

namespace qv7 {

std::vector<OptionSpec> CorpusWalkOptions(const CorpusWalk &defaults) {
  const auto shown = [](const std::u16string &masks) {
    return masks.empty() ? std::string("none") : platform::Utf16ToUtf8(masks);
  };
  return {
      {"--mask", "MASKS",
       "files of folders to read, ';'-separated (default " + shown(defaults.masks) + ")"},
      {"--zip-mask", "MASKS",
       "members of zip archives to read, ';'-separated (default " + shown(defaults.zip_masks) +
           ")"},
      {"--exclude-dirs", "NAMES", "folders left out at any depth, ';'-separated masks"},
      {"--exclude-ext", "EXTS", "extensions left out, ';'-separated (bak;tmp)"},
      {"--recurse", "", "read the sub-folders of folders too"},
  };
}

CorpusWalk CorpusWalkFrom(const ParsedArguments &arguments, CorpusWalk walk) {
  const auto masks = [&](const char *option, std::u16string &into) {
    if (arguments.Has(option)) into = platform::Utf8ToUtf16(arguments.Value(option));
  };
  masks("--mask", walk.masks);
  masks("--zip-mask", walk.zip_masks);
  masks("--exclude-dirs", walk.exclude_dirs);
  if (arguments.Has("--exclude-ext"))
    walk.exclude_ext = ExtensionsWithDots(platform::Utf8ToUtf16(arguments.Value("--exclude-ext")));
  walk.recurse = arguments.Has("--recurse");
  return walk;
}

OptionSpec ThreadsOption() {
  return {"--threads", "N",
          "read and count the texts on N threads (default 0: one per core; 1: one after "
          "another on one thread); the results are the same"};
}

int32_t ThreadsOf(const ParsedArguments &arguments) {
  return WorkersFor(static_cast<int32_t>(arguments.Integer("--threads", 0, 0, kMostWorkers)));
}

OptionSpec WordsOption() {
  return {"--words", "W",
          "spaces (default: runs of letters and digits) or icu (ICU's word break, for scripts "
          "written without spaces)"};
}

bool IcuWordsNamed(const std::string &name) {
  if (name != "spaces" && name != "icu")
    throw UsageError("--words wants spaces or icu, not '" + name + "'");
  return name == "icu";
}

std::vector<OptionSpec> CorpusListOptions() {
  std::vector<OptionSpec> options = {
      {"--tag-span", "N", "remove tags <...> of at most N characters (default 0: keep them)"},
      {"--tag-suffix", "C", "drop each token's part from its last C on (word/tag: --tag-suffix /)"},
      {"--code-page", "N", "code page of 8-bit texts (default 0: the ANSI code page)"},
      WordsOption(),
      {"--lemmas", "LIST", "merge the forms of each headword of this lemma list into one entry"},
      {"--stop", "LIST", "leave out the words of this stop list"}};
  for (const OptionSpec &option : CorpusWalkOptions(CorpusWalk{})) options.push_back(option);
  for (const OptionSpec &option : ListOptions()) options.push_back(option);
  return options;
}

CorpusListSettings CorpusListSettingsOf(const ParsedArguments &arguments, int32_t n) {
  CorpusListSettings s;
  s.count.n = n;
  s.count.tag_span = static_cast<int32_t>(arguments.Integer("--tag-span", 0, 0, INT32_MAX));
  const std::u16string suffix = platform::Utf8ToUtf16(arguments.Value("--tag-suffix"));
  if (suffix.size() > 1) throw UsageError("--tag-suffix wants one character");
  s.count.tag_suffix = suffix.empty() ? char16_t{0} : suffix[0];
  s.count.code_page = static_cast<uint32_t>(arguments.Integer("--code-page", 0, 0, 65535));
  s.count.walk = CorpusWalkFrom(arguments, CorpusWalk{});
  s.count.icu_words = IcuWordsNamed(arguments.Value("--words", "spaces"));
  const std::string lemmas = arguments.Value("--lemmas"), stop = arguments.Value("--stop");
  if (!lemmas.empty() || !stop.empty())
    s.lists = std::make_shared<LemmatiserLists>(lemmas, stop, ListSettingsOf(arguments));
  return s;
}

void LoadCorpusLists(const CorpusListSettings &settings) {
  if (const auto *lists = dynamic_cast<const LemmatiserLists *>(settings.lists.get()))
    lists->Load();
}

void PrintWarning(const TextProblem &problem) {
  std::cerr << "qv7: warning: " << problem.text << ": " << problem.problem << '\n';
}

JobReports ReportsOnTerminal(Progress &progress, std::string prefix, std::string what) {
  return {PrintWarning, [&progress, prefix = std::move(prefix),
                         what = std::move(what)](const JobProgress &report) {
            if (report.finished) {
              progress.Finish();
              return;
            }
            progress.Report(prefix + std::to_string(report.texts) + " texts, " +
                            std::to_string(report.count) + " " + what);
          }};
}

}  // namespace qv7
