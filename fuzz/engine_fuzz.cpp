// Runs the search-and-do engine on arbitrary texts and search words: 8-bit buffers in single-
// and double-byte code pages and UTF-16 buffers, each with a type array of exactly the text's
// length (no spare words) that may carry pass-over bits and section markers. Nothing may read
// past the buffers; every hit lies inside the text, hits come in order, the word-count event
// always gets the counts of the whole text, and the scan finds the same hits whether its matcher
// keeps what it learns between starts or not.
//
// Input: byte 0 options, byte 1 the search word's length n, n bytes of search word (each byte a
// UTF-16 unit U+0000..U+00FF, so the internal wildcard units occur), the rest the text.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime1/files/WinGenOk.h"
#include "runtime1/search/search_engines.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Options {
  bool skip_punctuation, parse_typed, limit_one, marks;
  uint32_t lcid;
};

Options OptionsOf(uint8_t byte) {
  static const uint32_t kLocales[4] = {0x0409, 0x0411, 0x0419, 0x0804};  // 1252, 932, 1251, 936
  return {(byte & 1) != 0, (byte & 2) != 0, (byte & 4) != 0, (byte & 8) != 0,
          kLocales[(byte >> 4) & 3]};
}

// Pass-over bits on "|" and markers on "<" (the code from the next unit), as tools place them.
template <typename Unit>
std::vector<uint16_t> TypesOf(std::basic_string_view<Unit> text, const Options &options) {
  const TCharTypeArray built = BuildCharTypeArray(text, options.lcid);
  std::vector<uint16_t> types(built.begin(), built.begin() + static_cast<ptrdiff_t>(text.size()));
  if (!options.marks) return types;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto unit = static_cast<std::make_unsigned_t<Unit>>(text[i]);
    if (unit == '|') types[i] |= kPassOverBit;
    if (unit == '<' && i + 1 < text.size()) {
      const auto code = static_cast<std::make_unsigned_t<Unit>>(text[i + 1]);
      types[i] = static_cast<uint16_t>(kMarkerBit | (marker_sentence_start + code % 8));
    }
  }
  return types;
}

// Every hit of the scan from the start, called again one place after each hit, as (start,
// exact length, hit length).
template <typename Unit>
std::vector<std::array<size_t, 3>> ScanHits(std::basic_string_view<Unit> text,
                                            std::span<const uint16_t> types,
                                            const TScanPattern &pattern,
                                            const TScanSettings &settings) {
  std::vector<std::array<size_t, 3>> hits;
  TScanCursor cursor;
  TSearchStatsRec counts;
  bool in_heading = false;
  while (cursor.position < text.size() &&
         NewFindWantedInBuffer(text, types, pattern, settings, cursor, counts, in_heading)) {
    hits.push_back({cursor.position, static_cast<size_t>(cursor.exact_hit_len),
                    static_cast<size_t>(cursor.hit_characters)});
    ++cursor.position;
  }
  return hits;
}

// What the matcher keeps between starts never changes a hit: the scan's hits with it and
// without it are the same.
template <typename Unit>
void CompareWithAScanThatKeepsNothing(std::basic_string_view<Unit> text,
                                      std::span<const uint16_t> types,
                                      const TSearch_word_format_rec &word, const Options &options) {
  if (word.search_text.empty()) return;
  const auto &copies = word.copies;
  const bool same = copies[1].size() == copies[0].size() && copies[2].size() == copies[0].size() &&
                    copies[3].size() == copies[0].size();
  TScanPattern pattern;
  pattern.upper = same ? copies[1] : copies[0];
  pattern.lower = same ? copies[2] : copies[0];
  pattern.title = same ? copies[3] : copies[0];
  pattern.case_sensitive = word.flags.Contains(myCaseIsSensitive);
  pattern.left_bounded = word.flags.Contains(myLeftBounded);
  pattern.right_bounded = word.flags.Contains(myRightBounded);
  TScanSettings keeping, forgetting;
  keeping.skip_punctuation = forgetting.skip_punctuation = options.skip_punctuation;
  forgetting.remember = false;
  Check(ScanHits(text, types, pattern, keeping) == ScanHits(text, types, pattern, forgetting));
}

template <typename Unit>
void SearchOnce(std::basic_string_view<Unit> text, const TSearch_word_format_rec &word,
                const Options &options) {
  // Exactly sized copies of the text and its type array.
  const std::vector<uint16_t> types = TypesOf(text, options);
  auto units = std::make_unique<Unit[]>(std::max<size_t>(text.size(), 1));
  auto type_words = std::make_unique<uint16_t[]>(std::max<size_t>(text.size(), 1));
  std::copy(text.begin(), text.end(), units.get());
  std::copy(types.begin(), types.end(), type_words.get());
  const std::basic_string_view<Unit> exact(units.get(), text.size());
  const std::span<uint16_t> exact_types(type_words.get(), text.size());
  TTagsFoundArray found{};
  for (const uint16_t t : types)
    if (IsMarkerWord(t)) ++found[(t & kMarkerCodeMask) - marker_sentence_start];

  Global_in_heading = false;
  TSearchAndDoEngine engine(std::is_same_v<Unit, char16_t>, true, options.lcid);
  int32_t last_start = -1;
  TSearchStatsRec totals;
  bool counted = false;
  const bool prepared = engine.PrepareForConcordancing(
      u"fuzz", exact, exact_types, 0, 0, options.skip_punctuation,
      [&](TSearchAndDoEngine &, TSearchFound_Rec &hit) {
        Check(hit.hit_pos_in_characters > last_start);
        last_start = hit.hit_pos_in_characters;
        Check(hit.exact_hit_len > 0 && hit.exact_hit_len <= hit.hit_characters);
        Check(static_cast<size_t>(hit.hit_pos_in_characters) +
                  static_cast<size_t>(hit.hit_characters) <=
              text.size());
        return true;
      },
      [&](TSearchAndDoEngine &, TSearchStatsRec &stats) {
        totals = stats;
        counted = true;
      });
  Check(prepared);
  engine.SetArrayOfTagsFound(found);
  TSearch_word_format_rec sought = word;
  sought.n_to_find = options.limit_one ? 1 : 0;
  const bool searched = engine.SearchAndDo(sought);
  Check(searched == !word.search_text.empty());
  if (!searched) return;
  Check(counted);
  TSearchStatsRec expected;
  bool in_heading = false;
  CountTextSections(types, static_cast<int32_t>(types.size()), expected, in_heading, found);
  Check(totals == expected);
  Check(Global_in_heading == in_heading);
  CompareWithAScanThatKeepsNothing(exact, exact_types, word, options);
}

void SearchWordList(std::u16string_view text, const TSearch_word_format_rec &word) {
  TWLSearchAndDo search(0x0409);
  const std::u16string entry(text.substr(0, 40));
  if (!search.SetABuffer(std::u16string_view(entry))) std::abort();
  search.SetSearchWord(word.search_text, word.flags);
  search.QuickSearchFoundIgnoringTags();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  const Options options = OptionsOf(data[0]);
  const size_t word_length = std::min<size_t>(data[1] % 24, size - 2);
  std::u16string typed;
  for (size_t i = 0; i < word_length; ++i) typed.push_back(data[2 + i]);
  const TSearch_word_format_rec word =
      options.parse_typed ? Parsed_SearchWord({}, typed) : UnParsed_SearchWord(typed);
  const std::string_view text(reinterpret_cast<const char *>(data + 2 + word_length),
                              size - 2 - word_length);
  SearchOnce<char>(text, word, options);
  std::u16string wide(text.size() / 2, u'\0');
  std::memcpy(wide.data(), text.data(), wide.size() * 2);
  SearchOnce<char16_t>(std::u16string_view(wide), word, options);
  SearchWordList(wide, word);
  return 0;
}
