/*
 * Writes the UTF-16 text as little-endian byte pairs and appends them through the platform file
 * layer, handing it the FF FE signature for a new or empty file.
 */
#include "runtime1/text/FileOfChar.h"

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"

void AddToFileOfChar(std::u16string_view file_name, std::u16string_view text) {
  if (file_name.empty()) return;
  std::vector<uint8_t> bytes(text.size() * 2);
  for (size_t i = 0; i < text.size(); ++i) {
    // Low byte first, so u'A' (0x0041) becomes the bytes 41 00.
    bytes[2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
  }
  const std::string name = platform::NativeFileName(file_name);
  std::string error;
  if (!platform::AppendToFile(name, bytes.data(), bytes.size(), std::string_view("\xFF\xFE", 2),
                              &error))
    throw platform::Error("cannot append to " + name + ": " + error);
}
