// The tools' records that live only in memory: export and concordance-plot choices, chosen
// files with their paths, collocate entries, and what a grid shows in one cell. They hold texts,
// dynamic arrays and references to painting objects, so they have no byte image; the painting
// objects are only declared here, and this header stays below the painting code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime1/definitions/basic_types.h"
#include "runtime1/definitions/my_types_mini.h"
#include "runtime1/definitions/my_types_tools.h"

// Painting objects a grid cell points to: the word-chunk painter and the list of extra fonts.
class TWordChunkList;
class TExtraFontList;
// The time line of a cell (runtime1/locale/JulianDateRoutines.h).
struct TTimeLineDataRec;
// Whether a cell's file is where it was (runtime1/files/file_utils.h).
enum TQVFilestatus : uint8_t;

struct TQVExportSettings {
  bool separate_thousands = false;
  bool show_Vgridlines = false;
  bool show_HGridlines = false;
  bool include_numbers = false;
  bool include_heading_row = false;
  bool spare_om_sgs = false;
  TSave_as_format FilterFormat = TSave_as_format{};
  // The block of the grid to export.
  int32_t FirstRow = 0;
  int32_t FirstCol = 0;
  int32_t LastRow = 0;
  int32_t LastCol = 0;
  std::vector<int32_t> Columns_wanted;
  std::vector<int32_t> Rows_wanted;
  std::u16string separator;      // the column separator
  std::u16string full_filename;  // the target file
};

struct TConcplotChoices {
  // Groups of text numbers, and of search-word numbers, plotted together.
  std::vector<std::vector<int32_t>> FileNumberSets;
  std::vector<std::vector<int32_t>> SearchWordNumberSets;
  bool FilesFirst = false;
  bool spareB1 = false;
  bool spareB2 = false;
  bool spareB3 = false;
  TReserved<16> spare{};
};

struct TChosenFileDetailsFullRec {
  TChosenFile_BaseRec basics;
  std::u16string Path;
};

struct TQVTestFileReadRec {
  std::u16string filename;
  list_type ListType = lt_none_in_use;
};

// Frequencies of a collocate by position around the node.
using Tarray_of_colloc_freqs = std::vector<int32_t>;

struct TCollocateEntryRecToAug2010 {
  float spare_association_value = 0;
  int32_t most_frequent = 0;
  int32_t total = 0;
  int32_t total_left = 0;
  int32_t total_right = 0;
  int32_t n_texts = 0;         // texts it occurs in
  int32_t searchw_number = 0;  // the search word it goes with
  Tarray_of_colloc_freqs freqs;
  std::u16string w;
  std::u16string prefix_or_tag;
  std::u16string suffix;
  std::u16string search_word;
};

// The same counts over the collocate's lemma.
struct TCollocateLemmaData {
  int32_t lemma_total = 0;
  int32_t lemma_total_left = 0;
  int32_t lemma_total_right = 0;
  int32_t lemma_n_texts = 0;
  int32_t lemma_most_frequent = 0;
  Tarray_of_colloc_freqs lemma_freqs;
};

// One collocate of a collocate list.
struct TCollocateEntryRec32 {
  TCollocateEntryRecToAug2010 main;
  TCollocateLemmaData lemma_data;
  TCollocateFurtherData further_data;
};

// What a grid shows in one cell. The painting objects are the grid's, not the cell's.
struct drawgrid_data_rec {
  grid_head_type32 GridHeading;
  drawgrid_data_types data_type = ddt_string;
  int32_t TrueColumn = 0;
  int32_t concordance_hit_len = 0;
  int32_t concordance_midpoint = 0;
  int32_t spare_GridRow = 0;
  TWordChunkList *wordsAndTagDisplayer = nullptr;  // not owned
  TExtraFontList *extrafontList = nullptr;         // not owned
  bool deleted = false;
  bool joined_elsewhere = false;
  bool hasjoined = false;
  bool matched = false;
  uint8_t marcacao = 0;  // the mark set on the row
  TGeneralPlotArray plot_data;
  int32_t total_words_in_all_files = 0;
  std::shared_ptr<const TTimeLineDataRec> timeline_data;  // none for cells without a time line
  std::u16string prefix;
  std::u16string suffix;
  std::u16string str;
  std::u16string concord_text;
  std::u16string plot_mainword;
  float n = 0;  // the cell's number
  bool BiggestInTheRow = false;
  bool DataOK = false;
  bool IsEdgeData = false;
  bool IsMainWordColumn = false;
  bool ShowAsRaw = false;
  bool ShowAsPercent = false;
  bool ShowAsHeading = false;
  bool MoreDataNeeded = false;
  bool negative_result = false;
  bool Show_prefix = false;
  bool show_suffix = false;
  float raw_single = 0;  // the raw value
  float raw_out_of = 0;  // what a percentage is taken of
  TGridColumnDataRec32 grid_column_data;
  TStatsDataType data_form = tsdt_float;
  double textual_date = 0;  // a shifted Julian date
  TQVFilestatus FileStatus = TQVFilestatus{};
};
