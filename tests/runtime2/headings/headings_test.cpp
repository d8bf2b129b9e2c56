/*
 * Checks the built-in column records of each list type against a tab-separated fixture and against
 * a numbering rule, then checks the heading and hint texts found by number or by resource name.
 * ArraysByName ties each fixture name to its record array and list type. ReadFixtureRows and
 * AddGeneratedStatisticsRows build the expected rows, and Cells turns a record into the same
 * string cells, so whole rows compare at once. The translation test sets translations, copies the
 * headings, and clears the translations before asserting, so later tests see the English texts
 * again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "runtime2/headings/base_heading_consts.h"
#include "runtime2/headings/base_headingsu.h"
#include "runtime2/headings/headings_info_unit.h"

namespace {

// The arrays by the name the fixture gives them, with the list type whose numbers they use.
struct NamedArray {
  // Points at a global array; the static map below lives for the whole program, so the pointer
  // stays valid in every test.
  const std::vector<grid_head_type32> *records;
  // Indexes OfficialStandardNOfHeaders and sets the base of each record's localization number,
  // (type + 1) * 100 + column.
  list_type type;
};
const std::map<std::string, NamedArray> &ArraysByName() {
  // Built once, on the first call; a std::map iterates by name, so the loops in later tests visit
  // the arrays alphabetically.
  static const std::map<std::string, NamedArray> arrays = {
      {"QVBH_WORD_LIST", {&QVBH_WORD_LIST, lt_word_list}},
      {"QVBH_KEY_WORD_LIST", {&QVBH_KEY_WORD_LIST, lt_keyword_list}},
      {"QVBH_KEYWORDS_DATABASE", {&QVBH_KEYWORDS_DATABASE, lt_KW_database_list}},
      {"QVBH_DETAILED_CONSISTENCY_RELATIONS_LIST",
       {&QVBH_DETAILED_CONSISTENCY_RELATIONS_LIST, lt_detailed_consistency_relations_list}},
      {"QVBH_DETAILED_CONSISTENCY_LIST",
       {&QVBH_DETAILED_CONSISTENCY_LIST, lt_detailed_consistency_list}},
      {"QVBH_COLLOCATE_LIST", {&QVBH_COLLOCATE_LIST, lt_collocate_list}},
      {"QVBH_CONCORDANCE_LIST", {&QVBH_CONCORDANCE_LIST, lt_concordance_list}},
      {"QVBH_KEYWORDS_PLOT_LIST", {&QVBH_KEYWORDS_PLOT_LIST, lt_KW_plot_list}},
      {"QVBH_CONCORDANCE_PLOT_LIST", {&QVBH_CONCORDANCE_PLOT_LIST, lt_concordance_plot_list}},
      {"QVBH_CONCORDANCE_CLUSTER_LIST",
       {&QVBH_CONCORDANCE_CLUSTER_LIST, lt_concordance_cluster_list}},
      {"QVBH_CONCORDANCE_PATTERN_LIST",
       {&QVBH_CONCORDANCE_PATTERN_LIST, lt_concordance_pattern_list}},
      {"QVBH_ASSOCIATE_LIST", {&QVBH_ASSOCIATE_LIST, lt_associate_list}},
      {"QVBH_FILENAME_LIST", {&QVBH_FILENAME_LIST, lt_filename_list}},
      {"QVBH_LINK_LIST", {&QVBH_LINK_LIST, lt_link_list}},
      {"QVBH_STATISTICS_LIST", {&QVBH_STATISTICS_LIST, lt_statistics_list}},
      {"QVBH_TIMELINE_LIST", {&QVBH_TIMELINE_LIST, lt_timeline_list}},
      {"QVBH_ALIGNER_LIST", {&QVBH_ALIGNER_LIST, lt_aligner_list}},
      {"QVBH_TEXT_LIST", {&QVBH_TEXT_LIST, lt_aligner_plaintext_list}},
      {"QVBH_KEYWORDS_CLUSTER_LIST", {&QVBH_KEYWORDS_CLUSTER_LIST, lt_kw_cluster_list}},
      {"QVBH_RELATIONSHIPS_LIST", {&QVBH_RELATIONSHIPS_LIST, lt_relationship_list}},
      {"QVBH_CHARGRAM_LIST", {&QVBH_CHARGRAM_LIST, lt_chargram_list}},
  };
  return arrays;
}

std::vector<std::vector<std::string>> ReadFixtureRows() {
  // A missing file leaves the stream failed and the rows empty, so the first test's size assertion
  // fails rather than the tests crashing.
  std::ifstream in(std::string(QV7_TEST_FIXTURES_DIR) + "/headings/default_columns.tsv");
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::stringstream split(line);
    for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
    // getline with a delimiter gives no cell for an empty last field: "a\tb\t" yields only "a" and
    // "b", so an empty cell is added to keep a row whose last column is blank at full width.
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    rows.push_back(cells);
  }
  return rows;
}

// The statistics list's columns 29 to 77, laid out like column 28 ("1-letter words").
void AddGeneratedStatisticsRows(std::vector<std::vector<std::string>> &rows) {
  std::vector<std::string> pattern;
  for (const auto &row : rows) {
    // If several rows match, the last one wins; its cells are copied as the template.
    if (row[0] == "QVBH_STATISTICS_LIST" && row[1] == "28") pattern = row;
  }
  // A failed ASSERT here returns only from this helper, and the caller's next size check then
  // fails.
  ASSERT_FALSE(pattern.empty());
  for (int column = 29; column <= 77; ++column) {
    auto row = pattern;
    row[1] = std::to_string(column);
    // Column 29 becomes "2-letter words" and column 77 "50-letter words"; the 49 added rows take
    // the fixture from 189 rows to 238.
    row[2] = std::to_string(column - 27) + "-letter words";
    rows.push_back(row);
  }
}

std::string Other(const grid_head_type32 &r) {
  std::string other;
  // Joins the words with ", ", e.g. "conc_aligned, wordwrap", and gives "" when nothing applies.
  auto add = [&](const char *word) { other += (other.empty() ? "" : ", ") + std::string(word); };
  if (r.alignment == conc_aligned) add("conc_aligned");
  if (r.alignment == default_aligned) add("default_aligned");
  if (r.alignment == plotting_aligned) add("plotting_aligned");
  if (r.output_case == upper_case_output) add("upper_case_output");
  if (r.output_case == lower_case_output) add("lower_case_output");
  if (r.wordwrap) add("wordwrap");
  return other;
}

std::string YesNo(bool b) {
  return b ? "yes" : "no";
}

// Default stream formatting, with six significant digits: 0.5 prints as "0.5" and 3.0 as "3".
std::string Minimum(float m) {
  std::ostringstream out;
  out << m;
  return out.str();
}

// The fixture's cells for a record, in its column order.
std::vector<std::string> Cells(const std::string &name, const grid_head_type32 &r) {
  // Any editable value other than these two is shown as "other".
  const std::string edit = r.editable == nao_pode    ? "nao_pode"
                           : r.editable == tanto_faz ? "tanto_faz"
                                                     : "other";
  return {name,
          std::to_string(r.original_column),
          platform::Utf16ToUtf8(WideHStringFromN(r.localization_number)),
          platform::Utf16ToUtf8(WideHStringFromN(r.localization_number + kHintNumberOffset)),
          YesNo(r.numerical),
          edit,
          YesNo(r.allow_case_change),
          YesNo(r.percent_data),
          Minimum(r.minimum),
          std::to_string(r.decimals),
          std::to_string(r.pixel_width96),
          Other(r)};
}

TEST(DefaultColumns, EveryRecordMatchesTheTranscribedTables) {
  auto expected = ReadFixtureRows();
  ASSERT_EQ(expected.size(), 189u);
  AddGeneratedStatisticsRows(expected);
  ASSERT_EQ(expected.size(), 238u);
  std::vector<std::vector<std::string>> actual;
  for (auto &row : expected) {
    // Sends the fixture's text through stof and the same formatting, so "0.10" and the stored
    // float both print "0.1".
    row[8] = Minimum(std::stof(row[8]));  // the minimum compares as the float it is stored in
    const auto &array = ArraysByName().at(row[0]);
    const size_t column = std::stoul(row[1]);
    // The fixture's column number indexes the array; a number past the end stops the test before
    // the out-of-range read.
    ASSERT_LT(column, array.records->size()) << row[0];
    actual.push_back(Cells(row[0], (*array.records)[column]));
  }
  // Compares row by row, so a failure names the differing row instead of dumping the whole table.
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]);
  size_t records = 0;
  for (const auto &[name, array] : ArraysByName()) records += array.records->size();
  // The array total equals the fixture's row count.
  EXPECT_EQ(records, 238u);
}

TEST(DefaultColumns, FixedFieldsFollowTheNumberingRule) {
  for (const auto &[name, array] : ArraysByName()) {
    ASSERT_EQ(static_cast<int32_t>(array.records->size()), OfficialStandardNOfHeaders[array.type])
        << name;
    for (size_t c = 0; c < array.records->size(); ++c) {
      const auto &r = (*array.records)[c];
      // The word list's column 2 has number 102, as the borrower test below expects.
      EXPECT_EQ(r.localization_number, (array.type + 1) * 100 + static_cast<int32_t>(c)) << name;
      EXPECT_EQ(r.original_column, static_cast<int16_t>(c)) << name;
      EXPECT_TRUE(r.heading_visible);
      // Records carry no heading or hint text; those come from WideHStringFromN by number.
      EXPECT_TRUE(r.heading.empty() && r.hint.empty());
    }
  }
}

TEST(WideHStringFromN, TextsByNumber) {
  // Covers numbers below 100 and numbers in gaps, which give empty texts, and two hint numbers
  // that share one text. 2028 and 2077 give the first and last statistics heading, and 2078, one
  // past it, gives "".
  const std::pair<int32_t, std::u16string> cases[] = {
      {0, u""},
      {-5, u""},
      {99, u""},
      {100, u"N"},
      {32868, u""},
      {32869, u""},
      {32870, u"frequency"},
      {32969, u"click to sort"},
      {33869, u"click to sort"},
      {700, u""},
      {2028, u"1-letter words"},
      {2077, u"50-letter words"},
      {2078, u""},
      {3408, u"Set"},
      {36176, u"user-defined class"},
      {4300, u""},
      {1000000, u""},
  };
  for (const auto &[number, text] : cases) {
    EXPECT_EQ(WideHStringFromN(number), text) << number;
  }
}

TEST(HeadingTexts, TranslationsApplyToHeadingsAndHints) {
  HeadingResStrings();
  ASSERT_TRUE(SetResStringTranslation("_QVColumnHeading_101", u"Wort"));
  ASSERT_TRUE(SetResStringTranslation("_QVColumnHint_102", u"Häufigkeit"));
  const auto words = DefaultHeadings(lt_word_list);
  // This list type borrows the word list's layout, so the translated heading shows up here too.
  const auto index = DefaultHeadings(lt_wordlist_index_list);  // borrows the word list's
  const std::u16string status = WideHStringFromN(102 + kHintNumberOffset);
  // Cleared before any assertion runs, so a failing ASSERT cannot leave a translation behind;
  // words and index are copies and keep the translated texts.
  ClearResStringTranslations();
  ASSERT_EQ(words.size(), 9u);
  EXPECT_EQ(words[1].heading, u"Wort");
  EXPECT_EQ(words[2].hint, u"Häufigkeit");
  // Translating hint 102 leaves heading 102 in English.
  EXPECT_EQ(words[2].heading, u"Freq.");
  EXPECT_EQ(index[1].heading, u"Wort");
  EXPECT_EQ(status, u"Häufigkeit");
  // Once the translations are cleared, a fresh call returns the English heading.
  EXPECT_EQ(DefaultHeadings(lt_word_list)[1].heading, u"Word");
}

TEST(HeadingTexts, EveryHeadingAndHintIsAnEntryOfItsOwn) {
  std::set<std::string> names;
  for (const TQVResourceString *entry : HeadingResStrings()) {
    // insert(...).second is false for a name already seen, which flags a duplicate entry.
    EXPECT_TRUE(names.insert(entry->name).second) << entry->name;
    EXPECT_EQ(LoadResStringByName(entry->name), entry->english) << entry->name;
  }
  // Every column of every own layout has a heading entry; hints only where there is one.
  size_t headings = 0, hints = 0;
  // Walks list types 0 to 42.
  for (int t = 0; t < 43; ++t) {
    for (const THeadingRow &row : OwnHeadingRows(static_cast<list_type>(t))) {
      ++headings;
      if (row.hint != nullptr) ++hints;
    }
  }
  // Equal counts mean each heading and each hint has an entry of its own, with none shared.
  EXPECT_EQ(names.size(), headings + hints);
}

TEST(DefaultHeadings, BorrowersTakeTheWordListAndTypesWithoutLayoutGetNone) {
  int with_layout = 0;
  for (int t = 0; t < 43; ++t) {
    const auto columns = DefaultHeadings(static_cast<list_type>(t));
    // A header count of 1 marks a type that has no layout of its own.
    if (OfficialStandardNOfHeaders[t] == 1) {
      EXPECT_TRUE(columns.empty()) << t;
      continue;
    }
    ++with_layout;
    EXPECT_EQ(static_cast<int32_t>(columns.size()), OfficialStandardNOfHeaders[t]) << t;
  }
  EXPECT_EQ(with_layout, 26);
  // An out-of-range type gives an empty list rather than failing.
  EXPECT_TRUE(DefaultHeadings(static_cast<list_type>(200)).empty());
  const auto index_list = DefaultHeadings(lt_wordlist_index_list);
  ASSERT_EQ(index_list.size(), 9u);
  EXPECT_EQ(index_list[2].localization_number, 102);
  EXPECT_EQ(index_list[2].heading, u"Freq.");
  EXPECT_EQ(index_list[2].hint, u"frequency");
  EXPECT_EQ(DefaultHeadings(lt_keyword_list)[1].hint, u"click to sort");
}

TEST(THeaderInfoList, AddReadAndClear) {
  THeaderInfoList list;
  // AddOne returns the index of the new entry.
  EXPECT_EQ(list.AddOne(u"Word", {false, 1}), 0);
  EXPECT_EQ(list.AddOne(u"Freq.", {true, 2}), 1);
  EXPECT_EQ(list.GetAHeaderInfo(1), (THeaderInfoRec{true, 2}));
  EXPECT_EQ(list.Strings(0), u"Word");
  // Indexes that are negative or past the end give a default-constructed record.
  for (int32_t bad : {-1, 2, 1000}) EXPECT_EQ(list.GetAHeaderInfo(bad), THeaderInfoRec{});
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.GetAHeaderInfo(0), THeaderInfoRec{});
}

}  // namespace
