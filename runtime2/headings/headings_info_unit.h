// The default columns of a list type's grid with their texts, and a list that remembers, for a
// grid whose columns were moved or hidden, each displayed heading's original column and whether
// it holds numbers, so that sorting and export can find the data column behind it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime1/definitions/basic_types.h"
#include "runtime1/definitions/my_types_mini.h"
#include "runtime1/lists/string_list.h"

// The default columns of a grid of `type`: its layout's records (the word list's for the types
// that show another list as a word list) with heading and hint filled in from their numbers.
// Empty for the types without a layout and for values outside the list types.
std::vector<grid_head_type32> DefaultHeadings(list_type type);

struct THeaderInfoRec {
  bool is_numerical = false;
  int32_t original_Col_num = 0;
  friend bool operator==(const THeaderInfoRec &, const THeaderInfoRec &) = default;
};

class THeaderInfoHolder {
 public:
  explicit THeaderInfoHolder(const THeaderInfoRec &record) : data(record) {}
  THeaderInfoRec data;
};

// Headings with an owned holder each.
class THeaderInfoList : public TStringList<std::unique_ptr<THeaderInfoHolder>> {
 public:
  // Appends the heading with a new holder copying the record; returns its index.
  int32_t AddOne(const std::u16string &heading, const THeaderInfoRec &record);
  // The record of entry `index`; a record of zeros (false, 0) for an index out of range.
  THeaderInfoRec GetAHeaderInfo(int32_t index) const;
  // Frees every holder, then clears the headings.
  void Clear();
};
