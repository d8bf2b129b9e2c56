// qv7 wordlist and qv7 clusters: the frequency list of the words, or of the n-word clusters, of
// a corpus, optionally lemmatised and with stop words left out through the lemmatiser library.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/progress.h"
#include "cli/table_output.h"
#include "cli/word_list_job.h"

namespace qv7 {

namespace {

void WriteTotals(OutputFormat format, int64_t texts, int64_t tokens, int64_t types) {
  if (format == OutputFormat::kTsv)
    std::cout << "# texts=" << texts << " tokens=" << tokens << " types=" << types << "\n";
}

void WriteClosingTotals(OutputFormat format, int64_t texts, int64_t tokens, int64_t types) {
  if (format == OutputFormat::kJson)
    std::cout << "{\"texts\":" << texts << ",\"tokens\":" << tokens << ",\"types\":" << types
              << "}\n";
  else if (format == OutputFormat::kText)
    std::cout << texts << " texts, " << tokens << " tokens, " << types << " types\n";
}

void WriteListing(const WordListResult &result, OutputFormat format) {
  WriteTotals(format, result.texts, result.tokens, result.types);
  TableWriter table(std::cout, format, {"rank", "word", "freq", "percent", "texts", "forms"});
  for (const WordListRow &row : result.rows)
    table.Row({row.rank, row.word, row.freq, row.percent, row.texts, row.forms});
  std::cout.flush();
  WriteClosingTotals(format, result.texts, result.tokens, result.types);
}

int RunList(const ParsedArguments &arguments, int32_t n) {
  const WordListJob job = WordListJobOf(arguments, n);
  const OutputFormat format = OutputFormatNamed(arguments.Value("--format", "text"));
  Progress progress;
  WriteListing(RunWordListJob(job, &progress), format);
  return 0;
}

int RunWordlist(const ParsedArguments &arguments) {
  return RunList(arguments, 1);
}

int RunClusters(const ParsedArguments &arguments) {
  return RunList(arguments, ClusterSizeOf(arguments));
}

constexpr const char *kColumns =
    "Columns: rank, word, freq, percent (of the running words), texts (how many texts it\n"
    "occurs in), forms (the forms merged under a headword with --lemmas). tsv opens with a\n"
    "line '# texts=N tokens=N types=N'; json and text end with those totals. tokens counts\n"
    "every running word (or cluster), stop words included; types counts the entries of the\n"
    "list before --min-freq, --min-len and --top.\n\n"
    "Texts are files, folders (walked in name order), zip archives and .docx documents, or\n"
    "'-' for standard input. Entries that differ only in case are one entry, spelled as first\n"
    "met; look-ups in a list with --ignore-case are upper-cased.\n\n"
    "With --words icu, words are the segments of ICU's word break that hold a letter or a\n"
    "number: dictionaries find the words of Chinese, Japanese, Thai, Lao, Khmer and Burmese,\n"
    "which are written without spaces. Use it for such texts; the default suits the rest.\n\n";

}  // namespace

CommandSpec WordlistCommand() {
  return {"wordlist",
          "CORPUS ...",
          "the frequency word list of a corpus",
          std::string("Counts the words of the corpus: runs of letters and digits of any script,\n"
                      "with the combining marks that follow them.\n\n") +
              kColumns + kListFiles,
          WordListOptions(),
          RunWordlist};
}

CommandSpec ClustersCommand() {
  return {"clusters",
          "--n N CORPUS ...",
          "the frequency list of the n-word clusters of a corpus",
          std::string("Counts every run of N consecutive words (column word holds the cluster,\n"
                      "its words joined by single spaces). Blanks, line ends, symbols, commas and\n"
                      "dashes let a cluster run on; other punctuation ends it.\n\n") +
              kColumns + kListFiles,
          ClusterListOptions(),
          RunClusters};
}

}  // namespace qv7
