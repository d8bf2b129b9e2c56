// Word chunks: a line of text cut into the runs that are measured and painted as units, each
// knowing whether it runs against the line's base direction and which colours and typefaces it
// takes. The chunk list answers which chunks fit a width and reorders opposite-direction runs
// for right-to-left display; free routines measure text, centre a point, draw a string with an
// ellipsis or transparently, and find the bounded positions of search words in a line. The text
// drawer (text_drawer.h) paints through all of this.
//
//   TWordChunkList chunks(BogStandardColoursAndTypeface, false, u' ');
//   chunks.LoadFrom(u"the cat", 7, 0, nullptr, canvas, lcid, bdLeftToRight, false);
//   // chunks: "the", " ", "cat"
//
// Rules:
//   - Cutting follows the bidirectional classes of platform/char_types (CT_CTYPE2, and
//     CT_CTYPE3 for right-to-left lines). Non-spacing marks, format characters and U+200D are
//     passed over, so a pointed Arabic or Hebrew word stays one chunk; a surrogate pair is
//     never cut; nothing past the text is read.
//   - Positions handed to LoadFrom (midpoint) are 1-based; extra-font records are read in
//     0-based, inclusive character positions, and a negative end leaves a record open.
//   - Chunk indices are 0-based; an index outside the list reads as the empty chunk.
//   - Widths are the canvas's, in the canvas font with the chunk's typefaces applied.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "runtime1/definitions/extra_font_records.h"
#include "runtime1/lists/Useful_Classes.h"
#include "runtime1/lists/streamed_lists.h"
#include "runtime1/locale/language_utils.h"
#include "runtime1/painting/MyTMSStyleBase.h"
#include "runtime1/search/search_word_items.h"

// One chunk of a line.
struct TWordChunk {
  std::u16string w;
  int32_t pixel_width = 0;
  bool odd_direction = false;   // its direction differs from the line's base direction
  TExtraFontRec colourAndFont;  // default_ is true when it takes the default colours
};

struct TWordChunkHolder {
  TWordChunk data;
};

// A span of chunks that fits a width.
struct TWordsWhichFit {
  int32_t first_segment = 0;
  int32_t last_segment = -1;
  int32_t pixels = 0;
  bool reorder_check_needed = false;
};

enum TNextWordFitting : uint8_t {
  nw_untested = 0,
  nw_fits_OK = 1,
  nw_wont_fit = 2,
  nw_done_all = 3,
  nw_found_span = 4,
};
constexpr int EnumCount(TNextWordFitting) {
  return 5;
}

struct TNextWordFitPlusLastWordnumber {
  TNextWordFitting nextword_fit = nw_untested;
  int32_t last_wordnumber_painted = 0;
};

// A too-wide chunk being shortened.
struct TShrinkRec {
  std::u16string shrink_str;
  int32_t mid = 0;
  platform::Rect R;
};

class TWordChunkList {
 public:
  TWordChunkList(const TMyCanvasColourRecAndTypeface &default_colours, bool is_concordancing,
                 char16_t padding);

  // Cuts line into chunks (the list is emptied first) and measures them on canvas. midpoint is
  // the 1-based position of the hit in a concordance line (plain callers pass the line's
  // length); the scan starts at the smaller of midpoint and the first character above a space.
  // Chunks take their colours from extra_fonts (may be null) at their middle character; a
  // chunk also ends where an extra-font record starts or ends and, in a concordancing list,
  // where the hit (hit_characters from midpoint) starts and ends, so that colours cover
  // exactly their characters. With pad, a chunk of the padding character in the default
  // colours stands before the search-word chunk and after the chunk holding the hit's last
  // character.
  // Returns the index of the search-word chunk in a concordancing list (the last chunk when the
  // midpoint lies in none), else -1; -1 for an empty text, an all-blank text or midpoint < 1.
  int32_t LoadFrom(std::u16string_view line, int32_t midpoint, int32_t hit_characters,
                   const TExtraFontList *extra_fonts, platform::Canvas &canvas, uint32_t lcid,
                   TBiDiMode base_direction, bool pad);

  int32_t Count() const { return static_cast<int32_t>(fChunks.size()); }
  // A copy of chunk index; the empty chunk for any index outside the list.
  TWordChunk GetAWordChunk(int32_t index) const;
  // The chunk itself; index must lie in the list.
  const TWordChunk &At(int32_t index) const { return fChunks[static_cast<size_t>(index)].data; }
  // The sum of the widths of the listed chunks (indices outside the list count 0).
  int32_t LineWidth(std::span<const int32_t> indices) const;
  // The chunks from start on that fit width, as a span (see the .cpp); with trim, a blank
  // chunk at the start is passed over and a blank chunk ending the span is not counted.
  TWordsWhichFit WhichWordsFit(int32_t start, int32_t width, bool trim) const;
  // Swaps two chunks; nothing when either index is outside the list.
  void Exchange(int32_t a, int32_t b);
  void Clear();

  TMyCanvasColourRecAndTypeface fdefault;
  char16_t searchword_padding_character = u' ';
  bool concordancing = false;
  TBiDiMode BaseDirection = bdLeftToRight;
  bool has_odd_directions = false;

 private:
  class Cutter;
  void AddChunk(std::u16string_view line, int32_t start, int32_t end, bool right_to_left,
                int32_t midpoint, int32_t hit_characters, bool pad,
                const TExtraFontList *extra_fonts, platform::Canvas &canvas, int32_t &result,
                bool &hit_met);
  void ColourChunk(TWordChunk &chunk, int32_t middle, const TExtraFontList &extra_fonts) const;
  // Adds a chunk of the padding character in the default colours.
  void AddPadding(platform::Canvas &canvas);

  std::vector<TWordChunkHolder> fChunks;
  std::vector<uint16_t> fClasses;  // CT_CTYPE2 per unit, five spare entries
  std::vector<uint16_t> fShapes;   // CT_CTYPE3 per unit, five spare entries
};

// Reverses each run of more than two consecutive opposite-direction chunks among first..last
// (a run ending in a blank keeps the blank at its end). Runs of one or two stay as they are.
void ReorderAnyLTRSinRTLSequences(TWordChunkList &list, int32_t first, int32_t last);

// Subtracts (or adds) the chunk's width from pixels; returns the width.
int32_t ShiftUpLinePixels(int32_t &pixels, const TWordChunk &chunk, bool subtract);

// Every bounded occurrence of every search word of items in text, each as a value whose high
// half is the 1-based position after the occurrence and whose low half its 1-based start;
// sorted ascending. Plain words compare exactly with myCaseIsSensitive, else in upper case; a
// side bounded by the word's flags rejects an occurrence next to a letter or digit. Words with
// wildcards go through the search engine's matcher. Empty search texts are skipped.
TQVInt64List FindBoundedSWPositionsInString(const TBaseSearchItems &items, std::u16string_view text,
                                            uint32_t lcid = 0);

constexpr int32_t HiInt64(int64_t value) {
  return static_cast<int32_t>(static_cast<uint64_t>(value) >> 32);
}
constexpr int32_t LoInt64(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// The text's extent in the canvas font; with add_space_pixels, one more pixel of width for
// every space in the text.
platform::TextSize CanvasPixelWidthAndHeight(std::u16string_view text, platform::Canvas &canvas);
platform::TextSize CanvasPixelWidthAndHeight(std::u16string_view text, platform::Canvas &canvas,
                                             bool add_space_pixels);
// The height of "Yy".
int32_t ComputedTextHeight(platform::Canvas &canvas);
// n times the width of "n".
int32_t ComputedTextDisplacement(platform::Canvas &canvas, int32_t n);
// x: the rectangle's horizontal centre; y: its top when it is less than twice height tall,
// else top + (its height - height) / 2. Divisions truncate toward zero.
platform::Point ComputedRectDeadCentre(const platform::Rect &r, int32_t height);

// Text-output option bits, numerically those of the original platform.
constexpr uint32_t ETO_CLIPPED = 4;
constexpr uint32_t ETO_RTLREADING = 0x80;
// ETO_CLIPPED, plus ETO_RTLREADING for right to left (4 or 132).
uint32_t GetMyTextFlags(TBiDiMode mode);
// The same as canvas options.
platform::TextOutOptions TextOutOptionsFromFlags(uint32_t flags);
// n when wanted, else 0.
constexpr int32_t GetMyDisplayMargins(int32_t n, bool wanted) {
  return wanted ? n : 0;
}

// Draws text in one line from r.left, r.right becoming r.left + width; a text too wide ends in
// "…", or, for a path (holding ":\", "\\" or starting with "/" and holding another "/"), loses
// the middle of its folder part. Returns the height drawn.
int32_t EllipsisOutputALine(platform::Canvas &canvas, std::u16string_view text, platform::Rect &r,
                            int32_t width);

// Draws text with a clear brush. Left to right: with fill, fills r and draws the text 4 pixels
// in from its left edge; otherwise draws at position (clipped to r) and moves position right by
// the text's width. Right to left without fill: moves position left by the text's width and
// draws there (a trailing space drawn separately to the left of the rest). The brush is left
// clear.
void TransparentPutAString(TBiDiMode mode, const platform::Rect &r, platform::Canvas &canvas,
                           platform::Point &position, std::u16string_view text, bool fill);

// True when any of the four colours or either typeface set differ.
bool ColourOrTypeFacesDifferent(const TExtraFontRec &a, const TExtraFontRec &b);
platform::FontStyles TypeFaceToFontStyles(Ttypeface_Set typefaces);
// The styles of the union of a and b.
platform::FontStyles LargerTypeFaceToFontStyles(Ttypeface_Set a, Ttypeface_Set b);
// a, unless it is empty; then b.
Ttypeface_Set LargerOfTwoTypeFaces(Ttypeface_Set a, Ttypeface_Set b);
