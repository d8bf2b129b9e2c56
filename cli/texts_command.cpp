// qv7 texts: one row per text of a corpus, with its format, its tokens, sentences and
// paragraphs, and its metadata as columns of their own.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/corpus_options.h"
#include "cli/table_output.h"
#include "runtime1/index/corpus_index.h"
#include "runtime1/jobs/texts_job.h"

namespace qv7 {

namespace {

int RunTexts(const ParsedArguments &arguments) {
  // Exactly one source is allowed: operands without --index, or --index without operands. Both
  // together, or neither, make the two sides of the comparison equal and raise the usage error.
  if (arguments.Operands().empty() != arguments.Has("--index"))
    throw UsageError("texts wants at least one corpus, or --index DIR and no corpus");
  RefuseReadingOptionsWithIndex(arguments);
  // The same default CorpusWalk{} is handed to CorpusWalkOptions in TextsCommand, so the options
  // listed and the defaults read here come from one value.
  const CorpusWalk walk = CorpusWalkFrom(arguments, CorpusWalk{});
  // The metadata keys become columns in the order first met, so the rows are written at the end.
  std::vector<TextRecord> records;
  std::vector<std::string> keys;
  // Collects each record as the job delivers it and adds any metadata key not yet seen. A key met
  // again, in the same text or another, is found by the linear search and skipped, so keys holds
  // no duplicates.
  const auto take = [&](const TextRecord &record) {
    for (const auto &[key, value] : record.metadata)
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    records.push_back(record);
  };
  if (arguments.Has("--index")) {
    RunIndexTextsJob(CorpusIndex::Open(arguments.Value("--index")), walk, take, PrintWarning);
  } else {
    RunTextsJob(arguments.Operands(), walk, take, PrintWarning);
  }
  // Five fixed columns, then one per key in first-met order: texts with metadata {year, author}
  // and then {genre, year} give meta_year, meta_author, meta_genre.
  std::vector<std::string> columns = {"text", "format", "tokens", "sentences", "paragraphs"};
  for (const std::string &key : keys) columns.push_back("meta_" + key);
  TableWriter table(std::cout, OutputFormatNamed(arguments.Value("--format", "text")), columns);
  for (const TextRecord &record : records) {
    // The string_view cells point into the record held in records, which stays alive until the
    // table is done.
    std::vector<Cell> row = {std::string_view(record.name), std::string_view(record.format),
                             record.tokens, record.sentences, record.paragraphs};
    for (const std::string &key : keys) {
      // A text without the key keeps the empty view and so gets an empty cell; if a text repeats a
      // key, its first value wins.
      std::string_view value;
      for (const auto &[k, v] : record.metadata)
        if (k == key) {
          value = v;
          break;
        }
      row.emplace_back(value);
    }
    // Every row has 5 + keys.size() cells, matching the column list built above.
    table.Row(row);
  }
  return 0;
}

}  // namespace

CommandSpec TextsCommand() {
  std::vector<OptionSpec> walk = CorpusWalkOptions(CorpusWalk{});
  for (const OptionSpec &option : CorpusFormatOptions()) walk.push_back(option);
  CommandSpec spec{
      "texts",
      "CORPUS ...",
      "the texts of a corpus: format, tokens, sentences, paragraphs, metadata",
      "Lists each text of the CORPUS (files, folders, zip archives) in the order the corpus\n"
      "commands read them. Columns: text, its name (a file of several texts gives each as\n"
      "FILE#ID); format, the format it was read in (plain, conllu, vrt, tei, html, odt, pdf);\n"
      "tokens, sentences and paragraphs, those an annotated file holds, or for plain text its\n"
      "words by the word rule and the sentences and paragraphs a concordance marks in it; then\n"
      "one column meta_KEY per metadata key of any text (empty where a text has none).\n"
      "--where keeps the texts whose metadata matches. With --index DIR the texts are those\n"
      "of the corpus index (qv7 index build), with the rows their corpus gives.",
      {},
      RunTexts};
  // The format and index options come first, then the walk options followed by the corpus format
  // options gathered above.
  spec.options.push_back(FormatOption());
  spec.options.push_back(IndexOption());
  spec.options.insert(spec.options.end(), walk.begin(), walk.end());
  return spec;
}

}  // namespace qv7
