// Feeds arbitrary bytes to the loader of shared-memory lists: the bytes become the whole block
// (total at offset 0, then the items) and the list loads it. Nothing may crash or read outside
// the block; a block that loads is copied again and must load back to the same items.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "runtime1/lists/myStreamMemLists.h"

namespace {

// Items travel as a prefix and a 32-bit value.
class IntMemList : public TMyStreamMemList<int32_t> {
 public:
  using TMyStreamMemList::TMyStreamMemList;
  int32_t SizeofHolderData(int32_t) override { return 8; }
  bool WriteHolderToMap(int32_t i) override {
    const int32_t record[2] = {8, fItems[static_cast<size_t>(i)]};
    return memmap->WriteToMemmap(record, memmap->FPosition, 8);
  }
  int32_t ReadHolderFromMap() override {
    int32_t value = 0;
    if (memmap->ReadFromMemmap(&value, memmap->FPosition, 4) != 4) return 0;
    Add(value);
    return 4;
  }
  const std::vector<int32_t> &Values() const { return fItems; }
};

// One block for the whole run; destroyed at exit, which removes its name.
IntMemList &List() {
  static IntMemList list(platform::Utf8ToUtf16("fuzz" + std::to_string(getpid())));
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  IntMemList &list = List();
  if (size > 1 << 20 || !list.memmap->Checksize(static_cast<int32_t>(std::max<size_t>(size, 4)))) {
    return 0;
  }
  uint8_t *block = list.memmap->Base();
  std::memset(block, 0, static_cast<size_t>(list.memmap->MappedSize()));
  if (size > 0) std::memcpy(block, data, size);
  if (!list.LoadFromMemmap()) {
    if (list.Count() != 0) std::abort();
    return 0;
  }
  const std::vector<int32_t> loaded = list.Values();
  if (!list.CopyToMemmap() || !list.LoadFromMemmap() || list.Values() != loaded) std::abort();
  return 0;
}
