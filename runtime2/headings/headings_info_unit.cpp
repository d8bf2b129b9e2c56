/*
 * Builds a list type's default grid columns from its layout owner's rows, filling the texts in
 * through the heading catalogue. It also implements the heading list, whose entries each own a
 * holder of a column record.
 */
#include "runtime2/headings/headings_info_unit.h"

#include "runtime2/headings/base_heading_consts.h"
#include "runtime2/headings/base_headingsu.h"

std::vector<grid_head_type32> DefaultHeadings(list_type type) {
  // Rejects values outside the list types before they are used as an index.
  if (static_cast<size_t>(type) >= OfficialStandardNOfHeaders.size()) return {};
  const list_type owner = LayoutOwner(type);
  const auto rows = OwnHeadingRows(owner);
  std::vector<grid_head_type32> columns;
  // The column count is capped both by the owner's rows and by the type's own header count, so a
  // type that borrows another layout can show fewer columns.
  const auto wanted = static_cast<size_t>(OfficialStandardNOfHeaders[type]);
  for (size_t column = 0; column < rows.size() && column < wanted; ++column) {
    grid_head_type32 record = MakeHeadingRecord(owner, static_cast<int32_t>(column), rows[column]);
    record.heading = WideHStringFromN(record.localization_number);
    record.hint = WideHStringFromN(record.localization_number + kHintNumberOffset);
    columns.push_back(std::move(record));
  }
  return columns;
}

int32_t THeaderInfoList::AddOne(const std::u16string &heading, const THeaderInfoRec &record) {
  return AddObject(heading, std::make_unique<THeaderInfoHolder>(record));
}

THeaderInfoRec THeaderInfoList::GetAHeaderInfo(int32_t index) const {
  // Both an unassigned index and a null holder give the default record.
  if (!IndexAssigned(index) || !Objects(index)) return {};
  return Objects(index)->data;
}

void THeaderInfoList::Clear() {
  // Frees the holders first; the base Clear then drops the emptied slots.
  for (int32_t i = 0; i < Count(); ++i) Objects(i).reset();
  TStringList::Clear();
}
