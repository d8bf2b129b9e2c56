/*
 * Asks fontconfig for the font it matches to the Font's family, weight and slant, then turns that
 * font's character set into runs of consecutive code points. The pattern gets configuration and
 * default substitution before matching. The character set is walked page by page in ascending
 * order, and AddPage extends the last run while code points stay consecutive, across page
 * boundaries too.
 */
#include "platform/raster/font_coverage.h"

#include <fontconfig/fontconfig.h>

#include <bit>

#include "platform/utf16_text.h"

namespace platform {

namespace {

// Adds the code points set in one fontconfig page (256 code points from `base`) to the runs,
// joining a run that the previous page left open.
void AddPage(uint32_t base, const FcChar32 (&map)[FC_CHARSET_MAP_SIZE],
             std::vector<UnicodeRun> &runs) {
  for (uint32_t word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
    for (uint32_t bit = 0; bit < 32; ++bit) {
      if ((map[word] & (1u << bit)) == 0) continue;
      // Bit b of word w is the code point base + w*32 + b: base 0x100, word 1, bit 3 gives 0x123.
      const uint32_t code = base + word * 32 + bit;
      // A run {0x41, 26} ends at 0x5A, so 0x5B makes it {0x41, 27}; a gap starts a new run.
      if (!runs.empty() && runs.back().first + runs.back().count == code)
        ++runs.back().count;
      else
        runs.push_back({code, 1});
    }
  }
}

}  // namespace

std::vector<UnicodeRun> FontUnicodeRuns(const Font &font) {
  std::vector<UnicodeRun> runs;
  // Without fontconfig the answer is no runs.
  if (!FcInit()) return runs;
  FcPattern *pattern = FcPatternCreate();
  const std::string family = Utf16ToUtf8(font.name);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT,
                      (font.styles & fsBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT,
                      (font.styles & fsItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern *match = FcFontMatch(nullptr, pattern, &result);
  // The query pattern is no longer needed once the match is made.
  FcPatternDestroy(pattern);
  if (match == nullptr) return runs;
  FcCharSet *charset = nullptr;
  // The character set belongs to the match, so it is read before the match is destroyed and is not
  // freed on its own.
  if (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch && charset != nullptr) {
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    // next carries the walk's position from one page call to the next.
    for (FcChar32 base = FcCharSetFirstPage(charset, map, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(charset, map, &next))
      AddPage(base, map, runs);
  }
  FcPatternDestroy(match);
  return runs;
}

}  // namespace platform
