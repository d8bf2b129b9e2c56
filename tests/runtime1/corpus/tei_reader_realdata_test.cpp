// The 13 TEI novels of eltec-eng.zip: each one text whose title, author and year agree with the
// collection's own metadata table, and whose body's words, paragraphs, chapters (div) and
// headings agree with counts that tei_body_counts.py makes of the same files with lxml.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "platform/zip_archive.h"
#include "runtime1/corpus/corpus_formats.h"

namespace qv7 {
namespace {

// The four tallies for one novel, in the script's column order. The defaulted == compares all
// four, so one EXPECT_EQ reports a whole mismatched novel, and operator<< prints it in the failure
// message.
struct Counts {
  size_t words = 0, paragraphs = 0, sections = 0, headings = 0;
  bool operator==(const Counts &) const = default;
};

// Lets gtest print a Counts as, for example, "120000 words, 3000 paragraphs, 40 sections, 40
// headings" rather than as raw bytes.
std::ostream &operator<<(std::ostream &out, const Counts &c) {
  return out << c.words << " words, " << c.paragraphs << " paragraphs, " << c.sections
             << " sections, " << c.headings << " headings";
}

// Splits at each tab. "a\t\tb" gives {"a", "", "b"}, but getline drops a trailing empty field, so
// "a\tb\t" gives {"a", "b"}, and an empty line gives no fields.
std::vector<std::string> Fields(const std::string &line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

// What a command prints, and its exit status.
std::pair<std::string, int> RunCommand(const std::string &command) {
  std::string out;
  // popen runs the command through the shell, so the callers put single quotes around paths. Only
  // standard output is read.
  FILE *pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {out, -1};
  char buffer[4096];
  // Reads until fread returns 0 and appends only the n bytes each call got, so a short last block
  // adds no garbage.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  // A child killed by a signal gets -1, the same value as a failed popen. Callers only test for 0.
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The rows of the metadata table by file name: author, title, reference year.
std::map<std::string, std::vector<std::string>> MetadataTable(const std::string &tsv) {
  std::map<std::string, std::vector<std::string>> rows;
  std::stringstream in(tsv);
  std::string line;
  // The first line is the header. Columns are looked up by name, so their order in the file does
  // not matter.
  std::getline(in, line);
  const std::vector<std::string> header = Fields(line);
  const auto column = [&](const std::string &name) {
    // A name missing from the header gives header.size(). The size check below then rejects every
    // row, the table ends up empty, and the contains check in the test fails.
    return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  const size_t file = column("filename"), author = column("author-name"), title = column("title"),
               year = column("reference-year");
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    // Rows too short for the highest needed column are skipped rather than indexed past their end.
    // The key gets ".xml" because the table names files without the extension, while zip entries
    // have it.
    if (f.size() > std::max({file, author, title, year}))
      rows[f[file] + ".xml"] = {f[author], f[title], f[year]};
  }
  return rows;
}

TEST(TeiReaderRealData, ElTecNovelsAgreeWithTheirTableAndAnIndependentCount) {
  const std::string archive = std::string(QV7_SHARED_DATA_DIR) + "/eltec-eng.zip";
  if (!std::filesystem::exists(archive)) GTEST_SKIP() << "no " << archive;
  // The independent count needs lxml. Without it the test is skipped, not failed, and the probe's
  // error text is sent to /dev/null.
  if (RunCommand("/usr/bin/python3 -c 'import lxml' 2>/dev/null").second != 0)
    GTEST_SKIP() << "python3-lxml is not installed: the independent count cannot be made";
  const std::string script =
      std::string(QV7_TEST_FIXTURES_DIR) + "/../runtime1/corpus/tei_body_counts.py";
  // The script is expected to print one tab-separated line per novel: entry name, words,
  // paragraphs, sections, headings.
  const auto [listing, status] = RunCommand("/usr/bin/python3 '" + script + "' '" + archive + "'");
  ASSERT_EQ(status, 0) << listing;
  std::map<std::string, Counts> expected;
  std::stringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> f = Fields(line);
    ASSERT_EQ(f.size(), 5u) << line;
    // stoul throws on a field that is not a number, which ends the test with an exception.
    expected[f[0]] = {std::stoul(f[1]), std::stoul(f[2]), std::stoul(f[3]), std::stoul(f[4])};
  }
  // The map keeps one entry per name, so a duplicated line in the listing would show up here as
  // fewer than 13.
  ASSERT_EQ(expected.size(), 13u) << listing;

  platform::ZipArchive zip;
  std::string error;
  ASSERT_TRUE(zip.Open(archive, &error)) << error;
  // The metadata table is read from inside the same archive as the novels.
  const auto tsv_index = zip.FindEntry("ELTeC-eng_metadata.tsv");
  ASSERT_TRUE(tsv_index);
  const auto tsv = zip.ExtractToString(*tsv_index, platform::kDefaultExtractLimit, &error);
  ASSERT_TRUE(tsv) << error;
  const auto table = MetadataTable(*tsv);

  size_t novels = 0;
  for (const platform::ZipEntryInfo &entry : zip.Entries()) {
    // Only .xml entries are novels. The metadata table and any other entries are skipped.
    if (!entry.name.ends_with(".xml")) continue;
    // Every failure below then names the novel it belongs to.
    SCOPED_TRACE(entry.name);
    ++novels;
    const auto bytes = zip.ExtractToBytes(entry.index, platform::kDefaultExtractLimit, &error);
    ASSERT_TRUE(bytes) << error;
    ASSERT_EQ(DetectCorpusFormat(entry.name, *bytes), CorpusFormat::kTei);
    const std::vector<AnnotatedText> texts = ReadTei(*bytes);
    ASSERT_EQ(texts.size(), 1u);
    const AnnotatedText &text = texts[0];

    ASSERT_TRUE(table.contains(entry.name));
    const std::vector<std::string> &row = table.at(entry.name);
    // The header says "Title : ELTeC edition" and "Author (born-died)" where the table has
    // the title and the name alone.
    EXPECT_TRUE(text.MetadataValue("author").starts_with(row[0])) << text.MetadataValue("author");
    EXPECT_TRUE(text.MetadataValue("title").starts_with(row[1])) << text.MetadataValue("title");
    // Only the year is compared. A date such as "1847-01-01" gives "1847" against the table's
    // reference year.
    EXPECT_EQ(text.MetadataValue("date").substr(0, 4), row[2]);
    // The headers say "en" or "eng".
    EXPECT_TRUE(text.MetadataValue("language").starts_with("en")) << text.MetadataValue("language");
    EXPECT_NE(text.MetadataValue("extent").find(" words"), std::string_view::npos);

    // Words are the token count, compared with the script's word count together with the three
    // structure counts.
    const Counts read{text.tokens.size(), text.Count(StructureKind::kParagraph),
                      text.Count(StructureKind::kSection), text.Count(StructureKind::kHeading)};
    EXPECT_EQ(read, expected[entry.name]);
    // A floor that catches a body read as nearly empty, even if the script agreed with it.
    EXPECT_GT(read.words, 30000u);
  }
  // Counts the .xml entries seen. Together with the 13 lines of the listing, this ties both sides
  // to the same 13 novels.
  EXPECT_EQ(novels, 13u);
}

}  // namespace
}  // namespace qv7
