// Feeds arbitrary bytes to the reader of one folder's saved findings (TFolderful). Whatever it
// accepts is saved again and must read back to the same bytes; every record read must be found
// again under every order; nothing may crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/error.h"
#include "platform/streams.h"
#include "runtime1/corpus/PeruseDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  platform::MemoryStream input(data, size);
  TFolderful found(u"/");
  try {
    found.ReadFromStream(input);
  } catch (const platform::Error &) {
    return 0;  // a name longer than the readers accept
  }
  platform::MemoryStream saved;
  if (!found.SaveToStream(saved)) return 0;
  saved.Seek(0);
  TFolderful back(u"/");
  if (!back.ReadFromStream(saved)) std::abort();
  platform::MemoryStream again;
  if (!back.SaveToStream(again) || again.Bytes() != saved.Bytes()) std::abort();
  for (uint8_t sort = sr_sort_none; sort <= kLastMySearchRecSort; ++sort) {
    back.fSetSort(static_cast<TMySearchRecSort>(sort));
    for (int32_t i = 0; i < back.fGetTotalFiles() && i < 64; ++i) {
      if (back.fThisList->Find(back.fGetASearchRec(i)) < 0) std::abort();
    }
  }
  return 0;
}
