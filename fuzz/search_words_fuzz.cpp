// Feeds arbitrary bytes to the readers of search words: a saved search-word stream, read into
// the main and the context list (with and without splitting at slashes), and a word file of
// simple search words, read plain and with key=value entries. What a stream reader accepted
// is saved again and must read back; nothing may crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/streams.h"
#include "platform/utf16_text.h"
#include "runtime1/lists/Useful_Classes.h"
#include "runtime1/search/search_word_items.h"

namespace {

template <typename List>
void ReadAsStream(const uint8_t *data, size_t size, bool splitting) {
  platform::MemoryStream input(data, size);
  List list(TIgnore_tag_type{}, 0, splitting);
  list.ReadFromStream(input);
  (void)list.AllTypedSearchWordsAsOne(true);
  (void)list.ComputePlainSearchWords();
  platform::MemoryStream saved;
  if (!list.SaveToStream(saved)) return;
  saved.Seek(0);
  List back(TIgnore_tag_type{}, 0, splitting);
  if (!back.ReadFromStream(saved)) std::abort();
}

void ReadAsWordFile(const uint8_t *data, size_t size) {
  static const std::string name = platform::PrivateTempFolder() + "/fuzz_words.txt";
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  for (const bool keys : {false, true}) {
    TSimpleSearchlist list;
    if (!list.LoadFromFile(platform::Utf8ToUtf16(name), keys)) std::abort();
    for (int32_t i = 0; i < list.Count(); ++i) {
      if (list.GetAValue(i).seek.empty() || list.GetAValue(i).n_wanted < 1) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  ReadAsStream<TSearchWordItems>(data, size, true);
  ReadAsStream<TContextWordItems>(data, size, false);
  ReadAsWordFile(data, size);
  return 0;
}
