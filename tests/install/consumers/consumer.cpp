// A program built outside the runtime's source tree against an installed copy: it searches a
// text for search words through QV7GeneralRuntimePack1 and looks a word up in a lemma list
// through the lemmatiser's C exports, and prints what it found.
//
//   consumer LEMMA_LIST WORD SEARCHWORDS TEXT
//
// Prints "hits: P P ..." (the hits' positions in UTF-16 units) and "WORD -> HEADWORD".
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "QV7CorvaneLemmatiser.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/my_types.h"
#include "runtime1/search/search_engines.h"
#include "runtime1/search/search_word_items.h"

namespace {

constexpr uint32_t kEnglishUS = 0x0409;

std::vector<int32_t> HitPositions(const std::u16string &text, const std::u16string &typed) {
  TSearchWordItems items(TIgnore_tag_type{}, kEnglishUS, true);
  items.AddedSearchWordsWanting(typed, 0);
  std::vector<int32_t> positions;
  TSearchAndDoEngine engine(true, true, kEnglishUS);
  const auto found = [&positions](TSearchAndDoEngine &, TSearchFound_Rec &hit) {
    positions.push_back(hit.hit_pos_in_characters);
    return true;
  };
  Global_in_heading = false;
  if (!engine.PrepareFirst(std::u16string_view(text), 0, 0, found, {})) return positions;
  for (int32_t i = 0; i < items.Count(); ++i) engine.SearchAndDo(*items.GetPtr(i), i);
  return positions;
}

std::string HeadwordOf(const std::string &list_file, const std::string &word) {
  const std::u16string name = platform::Utf8ToUtf16(list_file);
  if (LoadedOne(0, name.c_str(), QV7_AS_LEMMA, {}, {}, kEnglishUS, 1, 0) == 0)
    return "(not loaded)";
  const std::u16string query = platform::Utf8ToUtf16(word);
  const auto *headword =
      static_cast<const char16_t *>(FoundInTheList(0, query.c_str(), 1, QV7_AS_LEMMA));
  return headword == nullptr ? "(no headword)" : platform::Utf16ToUtf8(headword);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: consumer LEMMA_LIST WORD SEARCHWORDS TEXT\n");
    return 2;
  }
  std::printf("hits:");
  for (const int32_t position :
       HitPositions(platform::Utf8ToUtf16(argv[4]), platform::Utf8ToUtf16(argv[3])))
    std::printf(" %d", position);
  std::printf("\n%s -> %s\n", argv[2], HeadwordOf(argv[1], argv[2]).c_str());
  return 0;
}
