// The records qv7 doctor can read from a file: every fixed layout by its type name, and the
// records that earlier versions wrote in other layouts, by a short name (textsett, lang, conc,
// mutualinfo, chosenfile, extrastats, oldheading, oldheading-short), each read the way the
// tools' readers read it: the layout is chosen by the version and the marker bytes, and the
// reading says which layout was found and why.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime1/definitions/record_codec.h"

namespace qv7 {

struct KnownRecord {
  std::string name;
  size_t size = 0;      // of the current layout
  std::string summary;  // one line
};

// Every record doctor knows, short names first, then the layouts by type name.
const std::vector<KnownRecord> &KnownRecords();

// One record read from a file.
struct RecordReading {
  std::string layout;    // the layout found (a type name)
  std::string why;       // why that layout ("16-bit era layout: byte 2 is 0")
  size_t size = 0;       // the bytes the layout takes
  bool complete = true;  // false when the file ends inside the record
  TFieldRows rows;       // offsets within the whole file
};

// Reads the named record at offset of bytes (version as the saved work gives it; 0 when not
// known, which decides by the bytes). Empty for an unknown name. An offset beyond the end gives
// an incomplete reading without rows.
std::optional<RecordReading> ReadRecordAt(const std::string &name, std::span<const uint8_t> bytes,
                                          size_t offset, uint32_t version);

}  // namespace qv7
