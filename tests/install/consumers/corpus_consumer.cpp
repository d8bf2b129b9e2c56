// A program built outside the runtime's source tree against an installed copy: the word list and
// the concordance of a folder through the corpus jobs of QV7GeneralRuntimePack1, with the
// problems of the texts it could not read handed to it rather than written anywhere.
//
//   corpus_consumer FOLDER WORD
//
// Prints "texts T tokens N types Y", the three most frequent words as "WORD FREQ", "hits H", one
// line "FILE:POSITION LEFT[HIT]RIGHT" per hit and "problem: FILE: WHY" per problem, FILE being
// the name within the folder.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "runtime1/jobs/concord_job.h"
#include "runtime1/jobs/word_list_job.h"

namespace {

std::string NameIn(const std::string &folder, const std::string &path) {
  return path.compare(0, folder.size() + 1, folder + "/") == 0 ? path.substr(folder.size() + 1)
                                                               : path;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: corpus_consumer FOLDER WORD\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<std::string> problems;
  const qv7::JobReports reports{
      [&](const qv7::TextProblem &problem) {
        problems.push_back(NameIn(folder, problem.text) + ": " + problem.problem);
      },
      nullptr};
  try {
    qv7::WordListJob list;
    list.corpus = {folder};
    list.listing.top = 3;
    const qv7::WordListResult words = qv7::RunWordListJob(list, reports);
    std::printf("texts %lld tokens %lld types %lld\n", static_cast<long long>(words.texts),
                static_cast<long long>(words.tokens), static_cast<long long>(words.types));
    for (const qv7::WordListRow &row : words.rows)
      std::printf("%s %lld\n", row.word.c_str(), static_cast<long long>(row.freq));

    qv7::ConcordSettings settings;
    settings.texts = {folder};
    settings.search_words = platform::Utf8ToUtf16(argv[2]);
    settings.width = 10;
    std::vector<std::string> lines;
    const qv7::ConcordTotals totals = qv7::RunConcordJob(
        settings,
        [&](qv7::ConcordLine &&line, const std::string &text) {
          lines.push_back(NameIn(folder, text) + ":" +
                          std::to_string(line.hit.hit_pos_in_characters) + " " + line.left + "[" +
                          line.middle + "]" + line.right);
        },
        reports);
    std::printf("hits %lld\n", static_cast<long long>(totals.hits));
    for (const std::string &line : lines) std::printf("%s\n", line.c_str());
  } catch (const std::exception &error) {
    std::fprintf(stderr, "corpus_consumer: %s\n", error.what());
    return 1;
  }
  for (const std::string &problem : problems) std::printf("problem: %s\n", problem.c_str());
  return 0;
}
