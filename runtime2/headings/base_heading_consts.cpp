/*
 * Holds the column layouts of the list grids as static tables of THeadingRow, one table per list
 * type, and turns them into grid_head_type32 records. OwnHeadingRows picks the table of a list
 * type, and LayoutOwner maps the list types that reuse the word-list layout onto lt_word_list. The
 * statistics table is finished on first use: its 29 written rows are followed by 49 rows copied
 * from its "1-letter words" row, for words of 2 to 50 letters. BuildRecords walks a table in order
 * and passes each row with its index to MakeHeadingRecord, so a row's place in its table decides
 * its column number and its localization and help numbers. The QVBH_ globals hold those records
 * per list type and are built when this unit's static objects are initialized.
 */
#include "runtime2/headings/base_heading_consts.h"

#include <string>

const std::array<int32_t, 43> OfficialStandardNOfHeaders = {
    9, 13, 8, 8, 6, 15, 9,  9, 9, 9, 16, 7, 7, 6, 12, 6, 1, 2, 5, 78, 7, 3,
    2, 9,  3, 1, 1, 1,  16, 1, 1, 1, 1,  9, 1, 1, 1,  1, 1, 1, 1, 1,  1};

namespace {

// clang-format off
const THeadingRow kQvbhWordList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Word", nullptr, false, tanto_faz, true, false, 0.0f, 0, 144, right_aligned, as_it_comes_output, false},
    {u"Freq.", u"frequency", true, tanto_faz, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"%", u"% of running words", true, nao_pode, false, true, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"Texts", u"number of texts", true, tanto_faz, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"%", u"% of texts", true, nao_pode, false, true, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"Dispersion", u"Dispersion", true, nao_pode, false, true, 0.0f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"Lemmas", u"joined words", false, nao_pode, true, false, 0.0f, 0, 48, right_aligned, lower_case_output, false},
    {u"Set", u"user-defined class", false, tanto_faz, true, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
};
// Thirteen columns, numbered 0 to 12 in the order written. Each row's index becomes its column
// number and enters its localization number, so inserting or moving a row renumbers every row
// after it.
const THeadingRow kQvbhKeyWordList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Key word", u"click to sort", false, tanto_faz, true, false, 0.0f, 0, 192, right_aligned, as_it_comes_output, false},
    {u"Freq.", u"frequency in this text", true, tanto_faz, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"%", u"% in this text", true, nao_pode, false, true, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"Texts", u"number of texts", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"RC. Freq.", u"frequency in reference corpus", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"RC. %", u"% of reference corpus tokens", true, nao_pode, false, true, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"BIC", u"BIC score (Bayes factor)", true, nao_pode, false, false, -9999999.0f, 2, 72, right_aligned, as_it_comes_output, false},
    {u"Log_L", u"Log Likelihood", true, nao_pode, false, false, -9999999.0f, 2, 72, right_aligned, as_it_comes_output, false},
    {u"Log_R", u"Log Ratio", true, nao_pode, false, false, -9999999.0f, 2, 72, right_aligned, as_it_comes_output, false},
    {u"P", u"significance", true, nao_pode, false, false, -9999999.0f, 10, 144, right_aligned, as_it_comes_output, false},
    {u"Lemmas", u"joined KWs", false, nao_pode, true, false, 0.0f, 0, 48, right_aligned, lower_case_output, false},
    {u"Set", u"user-defined class", false, tanto_faz, true, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
};
// Eight columns, 0 to 7. Column 6, the associates, is the only row here with lower_case_output.
// Its Set row has the value 48 where most other tables' Set rows have 24.
const THeadingRow kQvbhKeywordsDatabase[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"KW", u"Key word", false, tanto_faz, true, false, 0.0f, 0, 144, right_aligned, as_it_comes_output, false},
    {u"Texts", u"no. of texts", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"%", u"% of texts", true, nao_pode, false, true, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"Overall Freq.", u"total frequency as a KW", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"No. Ass.", u"number of associates", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Associates", u"top associates", false, nao_pode, true, false, 0.0f, 0, 288, right_aligned, lower_case_output, false},
    {u"Set", u"user-defined class", false, tanto_faz, true, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
};
// Eight columns with two rows headed "Count" (columns 2 and 4), each after its "File" column (1
// and 3). A heading alone does not identify a column here; only the index and the second text tell
// the rows apart.
const THeadingRow kQvbhDetailedConsistencyRelationsList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"File 1", nullptr, false, tanto_faz, true, false, 0.0f, 0, 144, right_aligned, as_it_comes_output, false},
    {u"Count", u"number of types in file 1", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"File 2", nullptr, false, tanto_faz, true, false, 0.0f, 0, 144, right_aligned, as_it_comes_output, false},
    {u"Count", u"number of types in file 2", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Joint", u"number of joint types", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Relation", u"relation strength", true, nao_pode, false, false, -9999999.0f, 3, 48, right_aligned, as_it_comes_output, false},
    {u"Set", u"user-defined class", false, tanto_faz, true, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
};
// Six columns, 0 to 5. Set is the last column, as it is in most tables that have one.
const THeadingRow kQvbhDetailedConsistencyList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Word", nullptr, false, tanto_faz, true, false, 0.0f, 0, 144, right_aligned, as_it_comes_output, false},
    {u"Total", u"frequency", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Texts", u"number of texts", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"No. of Lemmas", u"number of joined words", true, nao_pode, false, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
    {u"Set", u"user-defined class", false, tanto_faz, true, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
};
// Fifteen columns. The score columns run from 3 (Dice) to 9 (Log_R). Set sits at column 10, before
// Texts, Total, Total Left and Total Right at 11 to 14, so any new score row shifts all five of
// those.
const THeadingRow kQvbhCollocateList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Word", nullptr, false, tanto_faz, true, false, 0.0f, 0, 96, right_aligned, as_it_comes_output, false},
    {u"With", u"search-word", false, tanto_faz, true, false, 0.0f, 0, 96, right_aligned, as_it_comes_output, false},
    {u"Dice", u"Dice score", true, nao_pode, false, false, -9999999.0f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"MI", u"mutual information score", true, nao_pode, false, false, -9999999.0f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"MI3", u"MI3 score", true, nao_pode, false, false, -9999999.0f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"Z", u"Z score", true, nao_pode, false, false, -9999999.0f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"Log_L", u"log likelihood score", true, nao_pode, false, false, -9999999.0f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"T", u"T score", true, nao_pode, false, false, -9999999.0f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"Log_R", u"log ratio score", true, nao_pode, false, false, -9999999.0f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"Set", u"user-defined class", false, tanto_faz, true, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
    {u"Texts", u"number of texts", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Total", u"total overall", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Total Left", u"total to the left", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Total Right", u"total to the right", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
};
// Sixteen columns, and the only table with conc_aligned (column 1). Columns 5 to 12 pair a number
// with a position for sentence, paragraph, heading and section in turn: each odd column holds a
// number and the even column after it the matching position.
const THeadingRow kQvbhConcordanceList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Concordance", u"click to sort", false, nao_pode, true, false, 0.0f, 0, 480, conc_aligned, as_it_comes_output, false},
    {u"Set", u"user-defined class", false, tanto_faz, true, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
    {u"Tag", u"tag context", false, nao_pode, true, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
    {u"Word #", u"word number in the text", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Sent. #", u"sentence number", true, nao_pode, false, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
    {u"Sent. Pos.", u"sentence position", true, nao_pode, false, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
    {u"Para. #", u"paragraph number", true, nao_pode, false, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
    {u"Para. Pos.", u"paragraph position", true, nao_pode, false, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
    {u"Head. #", u"heading number", true, nao_pode, false, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
    {u"Head. Pos.", u"heading position", true, nao_pode, false, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
    {u"Sect. #", u"section number", true, nao_pode, false, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
    {u"Sect. Pos.", u"section position", true, nao_pode, false, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
    {u"File", u"filename", false, nao_pode, true, false, 0.0f, 0, 96, right_aligned, as_it_comes_output, false},
    {u"Date", u"text date", false, nao_pode, true, false, 0.0f, 0, 96, right_aligned, as_it_comes_output, false},
    {u"%", u"% position in its text", true, nao_pode, false, true, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
};
// Seven columns. As in the concordance-plot and timeline tables, the plotting column is column 6,
// the one row with plotting_aligned and upper_case_output.
const THeadingRow kQvbhKeywordsPlotList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Key word", u"Key word", false, tanto_faz, true, false, 0.0f, 0, 144, right_aligned, as_it_comes_output, false},
    {u"Dispersion", u"amount of dispersion", true, nao_pode, false, false, -9999999.0f, 3, 40, right_aligned, as_it_comes_output, false},
    {u"Keyness", u"Keyness", true, nao_pode, false, false, -9999999.0f, 2, 40, right_aligned, as_it_comes_output, false},
    {u"Link tokens", u"links with other KWs (tokens)", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Hits", u"frequency in the text", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Plot", u"plot of distribution in the text", false, nao_pode, true, false, 0.0f, 0, 480, plotting_aligned, upper_case_output, false},
};
// Seven columns that line up with the timeline table through column 4 (N, File, Words, Hits, per
// 1,000). The File row is the only row in all these tables whose last value is true.
const THeadingRow kQvbhConcordancePlotList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"File", nullptr, false, nao_pode, true, false, 0.0f, 0, 96, right_aligned, as_it_comes_output, true},
    {u"Words", u"running words in text", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Hits", u"frequency in the text", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"per 1,000", u"per 1,000 words", true, nao_pode, false, false, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"Dispersion", u"amount of dispersion", true, nao_pode, false, false, -9999999.0f, 3, 48, right_aligned, as_it_comes_output, false},
    {u"Plot", u"plot of distribution in the text", false, nao_pode, true, false, 0.0f, 0, 480, plotting_aligned, upper_case_output, false},
};
// Six columns. Cluster at column 1 and Related at column 5 share the width value 288.
const THeadingRow kQvbhConcordanceClusterList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Cluster", u"computed cluster", false, tanto_faz, true, false, 0.0f, 0, 288, right_aligned, as_it_comes_output, false},
    {u"Freq.", u"frequency in concordance", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Set", u"user-defined class", false, tanto_faz, true, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
    {u"Length", u"cluster length", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Related", u"related clusters", false, nao_pode, true, false, 0.0f, 0, 288, right_aligned, as_it_comes_output, false},
};
// Twelve columns placed round the centre word: Centre is column 6, and the word k places to the
// left or right is at column 6 - k or 6 + k. For example, L3 is column 3 and R4 is column 10.
const THeadingRow kQvbhConcordancePatternList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 72, right_aligned, as_it_comes_output, false},
    {u"L5", u"5th to the left", false, tanto_faz, true, false, 0.0f, 0, 72, right_aligned, as_it_comes_output, false},
    {u"L4", u"4th to the left", false, tanto_faz, true, false, 0.0f, 0, 72, right_aligned, as_it_comes_output, false},
    {u"L3", u"3rd to the left", false, tanto_faz, true, false, 0.0f, 0, 72, right_aligned, as_it_comes_output, false},
    {u"L2", u"2nd to the left", false, tanto_faz, true, false, 0.0f, 0, 72, right_aligned, as_it_comes_output, false},
    {u"L1", u"word to the left", false, tanto_faz, true, false, 0.0f, 0, 72, right_aligned, as_it_comes_output, false},
    {u"Centre", u"centre word", false, tanto_faz, true, false, 0.0f, 0, 72, right_aligned, as_it_comes_output, false},
    {u"R1", u"word to the right", false, tanto_faz, true, false, 0.0f, 0, 72, right_aligned, as_it_comes_output, false},
    {u"R2", u"2nd to the right", false, tanto_faz, true, false, 0.0f, 0, 72, right_aligned, as_it_comes_output, false},
    {u"R3", u"3rd to the right", false, tanto_faz, true, false, 0.0f, 0, 72, right_aligned, as_it_comes_output, false},
    {u"R4", u"4th to the right", false, tanto_faz, true, false, 0.0f, 0, 72, right_aligned, as_it_comes_output, false},
    {u"R5", u"5th to the right", false, tanto_faz, true, false, 0.0f, 0, 72, right_aligned, as_it_comes_output, false},
};
// Six columns, 0 to 5. Strength is column 2, with 3 as its decimals value.
const THeadingRow kQvbhAssociateList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Associate", u"Associate", false, tanto_faz, true, false, 0.0f, 0, 144, right_aligned, as_it_comes_output, false},
    {u"Strength", u"strength of association", true, nao_pode, false, false, -9999999.0f, 3, 64, right_aligned, as_it_comes_output, false},
    {u"Texts", u"number of texts", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"%", u"% of texts", true, nao_pode, false, true, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"Set", u"user-defined class", false, tanto_faz, true, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
};
// Two columns: the row number and the file name.
const THeadingRow kQvbhFilenameList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"filename", u"source text filename", false, tanto_faz, true, false, 0.0f, 0, 336, right_aligned, as_it_comes_output, false},
};
// Five columns. Linked KWs at column 4 is the only row here with lower_case_output.
const THeadingRow kQvbhLinkList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Key word", u"Key word", false, tanto_faz, true, false, 0.0f, 0, 144, right_aligned, as_it_comes_output, false},
    {u"Link types", u"links to other KWs (types)", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Hits", u"frequency in text", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Linked KWs", u"Linked KWs", false, nao_pode, true, false, 0.0f, 0, 288, right_aligned, lower_case_output, false},
};
// Twenty-nine written rows, 0 to 28. Sentences, paragraphs, headings and sections (13, 16, 19 and
// 22) are each followed by a "mean (in words)" row and a "std.dev." row, so those two headings
// appear four times each. Row 28, "1-letter words", is the pattern that BuildStatisticsRows copies
// for the generated columns.
const THeadingRow kQvbhStatisticsListWritten[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"text file", nullptr, false, tanto_faz, true, false, 0.0f, 0, 96, right_aligned, as_it_comes_output, false},
    {u"file size", nullptr, true, tanto_faz, false, false, 0.0f, 0, 60, right_aligned, as_it_comes_output, false},
    {u"tokens (running words) in text", nullptr, true, tanto_faz, false, false, 0.0f, 0, 60, right_aligned, as_it_comes_output, false},
    {u"tokens used for word list", nullptr, true, nao_pode, false, false, 0.0f, 0, 60, right_aligned, as_it_comes_output, false},
    {u"sum of entries", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"types (distinct words)", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"type/token ratio (TTR)", nullptr, true, nao_pode, false, false, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"standardised TTR", nullptr, true, nao_pode, false, false, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"STTR std.dev.", nullptr, true, nao_pode, false, false, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"STTR basis", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"mean word length (in characters)", nullptr, true, nao_pode, false, false, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"word length std.dev.", nullptr, true, nao_pode, false, false, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"sentences", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"mean (in words)", nullptr, true, nao_pode, false, false, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"std.dev.", nullptr, true, nao_pode, false, false, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"paragraphs", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"mean (in words)", nullptr, true, nao_pode, false, false, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"std.dev.", nullptr, true, nao_pode, false, false, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"headings", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"mean (in words)", nullptr, true, nao_pode, false, false, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"std.dev.", nullptr, true, nao_pode, false, false, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"sections", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"mean (in words)", nullptr, true, nao_pode, false, false, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"std.dev.", nullptr, true, nao_pode, false, false, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"numbers removed", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"stoplist tokens removed", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"stoplist types removed", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"1-letter words", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
};
// Seven columns that line up with the concordance-plot table through column 4. Spread and Timeline
// take the places of Dispersion and Plot.
const THeadingRow kQvbhTimelineList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"File", nullptr, false, nao_pode, true, false, 0.0f, 0, 96, right_aligned, as_it_comes_output, false},
    {u"Words", u"running words in text", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Hits", u"frequency in the text", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"per 1,000", u"per 1,000 words", true, nao_pode, false, false, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"Spread", u"amount of spread", true, nao_pode, false, false, -9999999.0f, 3, 48, right_aligned, as_it_comes_output, false},
    {u"Timeline", u"text times & dates", false, nao_pode, true, false, 0.0f, 0, 480, plotting_aligned, upper_case_output, false},
};
// Three columns: the row number, then sentences and paragraphs at the same width value, 480.
const THeadingRow kQvbhAlignerList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"sentences", u"sentences", false, tanto_faz, true, false, 0.0f, 0, 480, right_aligned, as_it_comes_output, false},
    {u"paragraphs", u"paragraphs", false, tanto_faz, true, false, 0.0f, 0, 480, right_aligned, as_it_comes_output, false},
};
// Two columns. Its Text row is the only row in these tables with default_aligned.
const THeadingRow kQvbhTextList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Text", u"Text", false, tanto_faz, true, false, 0.0f, 0, 336, default_aligned, as_it_comes_output, false},
};
// Three columns: the row number, the cluster and its frequency.
const THeadingRow kQvbhKeywordsClusterList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"KW Cluster", u"KW Cluster", false, tanto_faz, true, false, 0.0f, 0, 384, right_aligned, as_it_comes_output, false},
    {u"Freq.", u"frequency in these KWs", true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
};
// Sixteen columns with two rows headed "Freq." (columns 2 and 4), each after the word it counts
// (columns 1 and 3). The scores run from column 8 (MI) to 14 (Log Ratio), and Set is last at 15.
const THeadingRow kQvbhRelationshipsList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Word 1", nullptr, false, tanto_faz, true, false, 0.0f, 0, 144, right_aligned, as_it_comes_output, false},
    {u"Freq.", u"frequency word 1", true, tanto_faz, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Word 2", nullptr, false, nao_pode, true, false, 0.0f, 0, 144, right_aligned, as_it_comes_output, false},
    {u"Freq.", u"frequency word 2", true, tanto_faz, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Texts", u"texts with pair", true, tanto_faz, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Gap", u"typical gap distance", true, tanto_faz, false, false, 0.0f, 0, 36, right_aligned, as_it_comes_output, false},
    {u"Joint", u"joint frequency", true, tanto_faz, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"MI", u"mutual information score", true, nao_pode, false, false, -9999999.0f, 2, 72, right_aligned, as_it_comes_output, false},
    {u"Z", u"Z score", true, nao_pode, false, false, -9999999.0f, 2, 72, right_aligned, as_it_comes_output, false},
    {u"MI3", u"MI3 score", true, nao_pode, false, false, -9999999.0f, 2, 72, right_aligned, as_it_comes_output, false},
    {u"Log L.", u"log likelihood score", true, nao_pode, false, false, -9999999.0f, 2, 72, right_aligned, as_it_comes_output, false},
    {u"T score", u"T score", true, nao_pode, false, false, -9999999.0f, 2, 72, right_aligned, as_it_comes_output, false},
    {u"Dice", u"dice coefficient", true, nao_pode, false, false, -9999999.0f, 2, 72, right_aligned, as_it_comes_output, false},
    {u"Log Ratio", u"Log Ratio", true, nao_pode, false, false, -9999999.0f, 2, 72, right_aligned, as_it_comes_output, false},
    {u"Set", u"user-defined class", false, tanto_faz, true, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
};
// Nine columns. Contexts at column 7 is the only row here with lower_case_output.
const THeadingRow kQvbhChargramList[] = {
    {u"N", nullptr, true, nao_pode, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Chargram", nullptr, false, tanto_faz, true, false, 0.0f, 0, 144, right_aligned, as_it_comes_output, false},
    {u"Position", u"word-position", false, tanto_faz, true, false, 0.0f, 0, 144, right_aligned, as_it_comes_output, false},
    {u"Freq.", u"frequency", true, tanto_faz, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Length", u"Length", true, tanto_faz, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"Texts", u"number of texts", true, tanto_faz, false, false, 0.0f, 0, 48, right_aligned, as_it_comes_output, false},
    {u"%", u"% of texts", true, nao_pode, false, true, 0.01f, 2, 48, right_aligned, as_it_comes_output, false},
    {u"Contexts", u"typical contexts", false, nao_pode, true, false, 0.0f, 0, 288, right_aligned, lower_case_output, false},
    {u"Set", u"user-defined class", false, tanto_faz, true, false, 0.0f, 0, 24, right_aligned, as_it_comes_output, false},
};
// clang-format on

// Columns 29 to 77 of the statistics list: words of 2 to 50 letters, laid out like column 28.
constexpr int32_t kLetterWordColumnsFrom = 28;
// The full statistics layout: the 29 written rows (0 to 28) plus 49 generated ones (29 to 77), for
// words of 2 to 50 letters.
constexpr int32_t kStatisticsColumns = 78;

// Copies the written statistics rows and appends one row per column from 29 to 77. Each appended
// row equals row 28 except for its heading text.
std::vector<THeadingRow> BuildStatisticsRows() {
  // The generated headings live here for the whole run because each row keeps only a pointer to
  // its text. Only indices 29 to 77 are ever filled. Each call reassigns these strings, so the
  // rows built by a call are good only until the next call; StatisticsRows makes exactly one call.
  static std::array<std::u16string, kStatisticsColumns> generated_texts;
  std::vector<THeadingRow> rows(std::begin(kQvbhStatisticsListWritten),
                                std::end(kQvbhStatisticsListWritten));
  // Copied by value, not held by reference: push_back below may reallocate rows, which would leave
  // a reference to rows[28] pointing at freed memory.
  const THeadingRow pattern = rows[kLetterWordColumnsFrom];
  for (int32_t column = kLetterWordColumnsFrom + 1; column < kStatisticsColumns; ++column) {
    // The number is the column's offset from the pattern plus one: column 29 gives "2-letter
    // words" and column 77 gives "50-letter words".
    const std::string text = std::to_string(column - kLetterWordColumnsFrom + 1) + "-letter words";
    // Widening each byte to a char16_t gives the right UTF-16 text only because this text is plain
    // ASCII digits, letters, a hyphen and a space.
    generated_texts[column] = std::u16string(text.begin(), text.end());
    THeadingRow row = pattern;
    // Points into the static array, so the text outlives the local string built above.
    row.heading = generated_texts[column].c_str();
    rows.push_back(row);
  }
  return rows;
}

// The 78 statistics rows, built on the first call and kept for the rest of the run; the span
// returned refers to that kept vector.
std::span<const THeadingRow> StatisticsRows() {
  // A function-local static is built once; under the C++ rules, a second thread that calls during
  // construction waits for it to finish.
  static const std::vector<THeadingRow> rows = BuildStatisticsRows();
  return rows;
}

// One record per row of the list type's own table, in table order, with each row's index passed on
// as its column.
std::vector<grid_head_type32> BuildRecords(list_type type) {
  std::vector<grid_head_type32> records;
  // Uses OwnHeadingRows directly, without LayoutOwner, so a type that only borrows another layout
  // gets an empty vector here.
  const auto rows = OwnHeadingRows(type);
  for (size_t column = 0; column < rows.size(); ++column) {
    records.push_back(MakeHeadingRecord(type, static_cast<int32_t>(column), rows[column]));
  }
  return records;
}

}  // namespace

// The rows of a list type's own layout. Each span refers to a static array or to the kept
// statistics vector, so it stays usable for the whole run.
std::span<const THeadingRow> OwnHeadingRows(list_type type) {
  switch (type) {
    case lt_word_list:
      return kQvbhWordList;
    case lt_keyword_list:
      return kQvbhKeyWordList;
    case lt_KW_database_list:
      return kQvbhKeywordsDatabase;
    case lt_detailed_consistency_relations_list:
      return kQvbhDetailedConsistencyRelationsList;
    case lt_detailed_consistency_list:
      return kQvbhDetailedConsistencyList;
    case lt_collocate_list:
      return kQvbhCollocateList;
    case lt_concordance_list:
      return kQvbhConcordanceList;
    case lt_KW_plot_list:
      return kQvbhKeywordsPlotList;
    case lt_concordance_plot_list:
      return kQvbhConcordancePlotList;
    case lt_concordance_cluster_list:
      return kQvbhConcordanceClusterList;
    case lt_concordance_pattern_list:
      return kQvbhConcordancePatternList;
    case lt_associate_list:
      return kQvbhAssociateList;
    case lt_filename_list:
      return kQvbhFilenameList;
    case lt_link_list:
      return kQvbhLinkList;
    case lt_statistics_list:
      // Goes through StatisticsRows rather than the written array, so callers see all 78 columns,
      // not the first 29.
      return StatisticsRows();
    case lt_timeline_list:
      return kQvbhTimelineList;
    case lt_aligner_list:
      return kQvbhAlignerList;
    case lt_aligner_plaintext_list:
      return kQvbhTextList;
    case lt_kw_cluster_list:
      return kQvbhKeywordsClusterList;
    case lt_relationship_list:
      return kQvbhRelationshipsList;
    case lt_chargram_list:
      return kQvbhChargramList;
    // Any type not listed, including the five that LayoutOwner maps onto lt_word_list, gets an
    // empty span, and a loop over it does nothing.
    default:
      return {};
  }
}

// The list type whose table gives the layout of type. Five list types shown below as words use the
// word-list columns; every other type is its own owner.
list_type LayoutOwner(list_type type) {
  switch (type) {
    case lt_KWs_as_word_list:
    case lt_KWDB_as_word_list:
    case lt_associates_as_word_list:
    case lt_clumps_as_word_list:
    case lt_wordlist_index_list:
      return lt_word_list;
    default:
      return type;
  }
}

// Copies a row's layout values into a new grid record and derives the record's column identity
// from the list type and the column index.
grid_head_type32 MakeHeadingRecord(list_type type, int32_t column, const THeadingRow &row) {
  grid_head_type32 record;
  record.alignment = row.alignment;
  record.editable = row.editable;
  record.minimum = row.minimum;
  record.decimals = row.decimals;
  record.allow_case_change = row.allow_case_change;
  record.numerical = row.numerical;
  // Always set: every column starts visible, whatever its row says.
  record.heading_visible = true;
  // Narrowed to 16 bits; the largest column any table here gives is 77, from the statistics list.
  record.original_column = static_cast<int16_t>(column);
  record.pixel_width96 = row.pixel_width96;
  record.output_case = row.output_case;
  record.wordwrap = row.wordwrap;
  record.percent_data = row.percent_data;
  // The hundreds carry the list type and the remainder carries the column. For a type whose value
  // is 4, column 3 gets (4 + 1) * 100 + 3 = 503. Numbers stay distinct across types only while a
  // table has fewer than 100 rows.
  record.localization_number = (static_cast<int32_t>(type) + 1) * 100 + column;
  record.HelpContext = record.localization_number;  // one help topic per column
  return record;
}

// Built during dynamic initialization of this unit, in the order written. Code in other units must
// not read them from its own static initializers, because the order across units is unspecified.
const std::vector<grid_head_type32> QVBH_WORD_LIST = BuildRecords(lt_word_list);
const std::vector<grid_head_type32> QVBH_KEY_WORD_LIST = BuildRecords(lt_keyword_list);
const std::vector<grid_head_type32> QVBH_KEYWORDS_DATABASE = BuildRecords(lt_KW_database_list);
const std::vector<grid_head_type32> QVBH_DETAILED_CONSISTENCY_RELATIONS_LIST =
    BuildRecords(lt_detailed_consistency_relations_list);
const std::vector<grid_head_type32> QVBH_DETAILED_CONSISTENCY_LIST =
    BuildRecords(lt_detailed_consistency_list);
const std::vector<grid_head_type32> QVBH_COLLOCATE_LIST = BuildRecords(lt_collocate_list);
const std::vector<grid_head_type32> QVBH_CONCORDANCE_LIST = BuildRecords(lt_concordance_list);
const std::vector<grid_head_type32> QVBH_KEYWORDS_PLOT_LIST = BuildRecords(lt_KW_plot_list);
const std::vector<grid_head_type32> QVBH_CONCORDANCE_PLOT_LIST =
    BuildRecords(lt_concordance_plot_list);
const std::vector<grid_head_type32> QVBH_CONCORDANCE_CLUSTER_LIST =
    BuildRecords(lt_concordance_cluster_list);
const std::vector<grid_head_type32> QVBH_CONCORDANCE_PATTERN_LIST =
    BuildRecords(lt_concordance_pattern_list);
const std::vector<grid_head_type32> QVBH_ASSOCIATE_LIST = BuildRecords(lt_associate_list);
const std::vector<grid_head_type32> QVBH_FILENAME_LIST = BuildRecords(lt_filename_list);
const std::vector<grid_head_type32> QVBH_LINK_LIST = BuildRecords(lt_link_list);
// Holds 78 records, since OwnHeadingRows hands BuildRecords the generated statistics rows.
const std::vector<grid_head_type32> QVBH_STATISTICS_LIST = BuildRecords(lt_statistics_list);
const std::vector<grid_head_type32> QVBH_TIMELINE_LIST = BuildRecords(lt_timeline_list);
const std::vector<grid_head_type32> QVBH_ALIGNER_LIST = BuildRecords(lt_aligner_list);
// Built from lt_aligner_plaintext_list, so it holds the two columns of the text table.
const std::vector<grid_head_type32> QVBH_TEXT_LIST = BuildRecords(lt_aligner_plaintext_list);
const std::vector<grid_head_type32> QVBH_KEYWORDS_CLUSTER_LIST = BuildRecords(lt_kw_cluster_list);
const std::vector<grid_head_type32> QVBH_RELATIONSHIPS_LIST = BuildRecords(lt_relationship_list);
// Nine records, one per chargram column; the last global built by this unit.
const std::vector<grid_head_type32> QVBH_CHARGRAM_LIST = BuildRecords(lt_chargram_list);
