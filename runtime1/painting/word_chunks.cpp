/*
 * Cuts one line of text into word chunks, colours them and measures them, and gives the helpers
 * that lay those chunks out on a canvas. LoadFrom reads the line's bidi classes into fClasses (and
 * shape classes into fShapes for right-to-left text). It then runs the Cutter state machine, which
 * calls AddChunk once per chunk; AddChunk colours each chunk from the extra-font list, measures it
 * on the canvas and, for a concordance, pads and records the hit chunk. The reading routines then
 * fit spans of chunks into a width and reverse runs of opposite-direction chunks. Separate
 * routines find search-word positions in a string, and draw, measure and place text on a canvas.
 */
#include "runtime1/painting/word_chunks.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "platform/case_mapping.h"
#include "platform/char_types.h"
#include "platform/utf16_text.h"
#include "runtime1/search/search_engines.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_section_boundaries.h"

namespace {

// Fills fClasses and fShapes past the line's end and starts previous_class_; Step treats it like
// whitespace, so the position just past the text always ends the last word.
constexpr uint16_t kPastEnd = 0xFFFF;
constexpr char16_t kZeroWidthJoiner = 0x200D;
constexpr char16_t kZeroWidthNonJoiner = 0x200C;

// Only a chunk holding exactly one space counts as blank; a chunk of several spaces does not.
bool IsBlankChunk(const TWordChunk &chunk) {
  return chunk.w == u" ";
}

bool IsAsciiDigit(char16_t u) {
  return u >= u'0' && u <= u'9';
}

}  // namespace

// ---- Cutting ---------------------------------------------------------------------------------

// The state machine that cuts one line. Positions are 0-based units; a chunk runs from
// `start` (0-based) to an inclusive end. A surrogate pair is read as one character, so every
// cut falls between characters.
class TWordChunkList::Cutter {
 public:
  Cutter(TWordChunkList &list, std::u16string_view line, int32_t midpoint, int32_t hit_characters,
         const TExtraFontList *extra_fonts, platform::Canvas &canvas, bool pad,
         std::vector<size_t> boundaries)
      : list_(list),
        line_(line),
        midpoint_(midpoint),
        hit_characters_(hit_characters),
        extra_fonts_(extra_fonts),
        canvas_(canvas),
        pad_(pad),
        base_(list.BaseDirection == bdLeftToRight ? 0 : 1),
        boundaries_(std::move(boundaries)) {}

  // The loop runs one position past the end (with a width of one unit) so that Step sees kPastEnd
  // there; fClasses has five spare slots for this. The index of the chunk holding the hit, or -1,
  // comes back from AddChunk through result_.
  int32_t Run(size_t first) {
    direction_ = previous_direction_ = base_;
    start_ = first;
    const size_t length = line_.size();
    auto boundary = boundaries_.begin();
    for (size_t p = first; p <= length;) {
      const size_t units = p < length ? platform::CodePointAt(line_, p).units : 1;
      // Where colours change (a hit's ends, an extra font's), a chunk ends, so that a colour
      // covers exactly its characters: "liberty" of "liberty—though" or "(liberty)". A mark
      // stays with the character before it.
      while (boundary != boundaries_.end() && *boundary < p) ++boundary;
      // A colour boundary cuts only when the pending chunk is non-empty and the character at p is
      // not a mark or format character, which must stay with what precedes it.
      if (boundary != boundaries_.end() && *boundary == p && start_ < p && !PassedOver(p))
        Cut(p, direction_);
      Step(p, p + units - 1);
      p += units;
    }
    // Past the end every position splits; what a blank or unclassed character left open is
    // cut here.
    Cut(length, direction_);
    return result_;
  }

 private:
  uint16_t ClassAt(size_t p) const { return list_.fClasses[p]; }

  // Marks and format characters belong to the character before them.
  bool PassedOver(size_t p) const {
    // Past the end nothing is passed over, so the final Step always runs.
    if (p >= line_.size()) return false;
    const char16_t ch = line_[p];
    // The joiner always binds to the previous character, while the non-joiner is handled as a
    // neutral of its own.
    if (ch == kZeroWidthJoiner) return true;
    if (ch == kZeroWidthNonJoiner) return false;
    const char32_t code = platform::CodePointAt(line_, p).code;
    const uint16_t c3 = platform::CharTypeOfCodePoint(platform::CT_CTYPE3, code);
    if ((c3 & platform::C3_NONSPACING) != 0 && ch > u' ') return true;
    const uint16_t c1 = platform::CharTypeOfCodePoint(platform::CT_CTYPE1, code);
    // An unclassed control character at 0x7F or above is taken as a format character and joined to
    // the previous one.
    return ClassAt(p) == platform::C2_NOTAPPLICABLE && (c1 & platform::C1_CNTRL) != 0 &&
           code >= 0x7F;
  }

  void Step(size_t p, size_t last_unit) {
    if (PassedOver(p)) return;
    const char16_t ch = p < line_.size() ? line_[p] : char16_t{0};
    uint16_t t = ClassAt(p);
    if (ch == kZeroWidthNonJoiner) t = platform::C2_OTHERNEUTRAL;
    switch (t) {
      case platform::C2_NOTAPPLICABLE:
      case platform::C2_WHITESPACE:
      // Only the first blank after a word splits off as a chunk of its own; later blanks in a run
      // stay open and begin the next chunk. For "a  b" the chunks are "a", " " and " b".
      case kPastEnd:
        if (previous_class_ != platform::C2_NOTAPPLICABLE &&
            previous_class_ != platform::C2_WHITESPACE)
          Split(p, last_unit, direction_);
        break;
      case platform::C2_LEFTTORIGHT:
      case platform::C2_RIGHTTOLEFT:
        direction_ = t == platform::C2_LEFTTORIGHT ? 0 : 1;
        // A change of strong direction, or any letter after a closing '>', ends the pending chunk
        // with the old direction, so each chunk has one direction.
        if (after_tag_ || direction_ != previous_direction_) Flush(p, previous_direction_);
        break;
      case platform::C2_EUROPENUMBER:
      case platform::C2_ARABICNUMBER:
        direction_ = 0;
        // Numbers count as left to right but only cut inside a tag; elsewhere they set
        // after_number_, so a following neutral or separator splits off.
        after_number_ = !in_tag_;
        if (in_tag_ && (after_tag_ || direction_ != previous_direction_)) Flush(p, base_);
        break;
      case platform::C2_EUROPESEPARATOR:
      case platform::C2_EUROPETERMINATOR:
        direction_ = 0;
        // A run of European separators stays together, since only the first one of the run can
        // flush.
        if (previous_class_ != platform::C2_EUROPESEPARATOR &&
            (after_tag_ || direction_ != previous_direction_))
          Flush(p, base_);
        break;
      case platform::C2_COMMONSEPARATOR:
      case platform::C2_BLOCKSEPARATOR:
      case platform::C2_SEGMENTSEPARATOR:
        Separator(p, last_unit, ch, t);
        break;
      default:
        Neutral(p, last_unit, ch);
        break;
    }
    previous_class_ = t;
    previous_direction_ = direction_;
  }

  void Separator(size_t p, size_t last_unit, char16_t ch, uint16_t t) {
    // Inside a tag, a common separator right after '<' stays with it rather than splitting off.
    if (in_tag_ && p > 0 && line_[p - 1] == u'<' && t == platform::C2_COMMONSEPARATOR) return;
    // After a number, a comma or full stop followed by an ASCII digit stays inside it, so "3,5" or
    // "2.75" is one chunk.
    if (after_number_ && (ch == u',' || ch == u'.') && p + 1 < line_.size() &&
        IsAsciiDigit(line_[p + 1]))
      return;
    // The check relies on the three separator classes being consecutive in value, so a run of
    // separators becomes a single chunk.
    if (previous_class_ < platform::C2_COMMONSEPARATOR ||
        previous_class_ > platform::C2_SEGMENTSEPARATOR)
      Split(p, last_unit, direction_);
  }

  void Neutral(size_t p, size_t last_unit, char16_t ch) {
    if (ch == u'<') {
      // A tag that opens straight after a closed one ends the pending chunk first, so back-to-back
      // tags become separate chunks.
      if (after_tag_) Flush(p, base_);
      in_tag_ = true;
    } else if (ch == u'>') {
      after_tag_ = true;
    }
    // Consecutive neutrals stay in one chunk.
    if (previous_class_ == platform::C2_OTHERNEUTRAL) return;
    // fShapes is filled only for right-to-left lines; the base_ test comes first, so it is never
    // read otherwise.
    const bool symbol_in_rtl = base_ == 1 && list_.fShapes[p] >= platform::C3_SYMBOL;
    if (after_number_ || direction_ != previous_direction_ || symbol_in_rtl)
      Split(p, last_unit, direction_);
  }

  // Cuts the chunk that ends just before position `before` (nothing when it is empty).
  void Flush(size_t before, int direction) { Cut(before, direction); }

  // Ends the chunk before p, then makes the character at p..last_unit a chunk of its own.
  void Split(size_t p, size_t last_unit, int direction) {
    Cut(p, direction);
    Cut(last_unit + 1, direction);
  }

  void Cut(size_t end, int direction) {
    // Split can ask for a cut one past the end; stop clamps it to the line, and start_ still moves
    // past it.
    const size_t stop = std::min(end, line_.size());
    if (stop > start_)
      list_.AddChunk(line_, static_cast<int32_t>(start_), static_cast<int32_t>(stop),
                     direction != base_, midpoint_, hit_characters_, pad_, extra_fonts_, canvas_,
                     result_, hit_met_);
    after_number_ = false;
    start_ = std::max(start_, end);
    // The tag flags survive a cut only inside a tag whose '>' has not yet appeared.
    if (!(in_tag_ && !after_tag_)) in_tag_ = after_tag_ = false;
  }

  TWordChunkList &list_;
  std::u16string_view line_;
  int32_t midpoint_;
  int32_t hit_characters_;
  const TExtraFontList *extra_fonts_;
  platform::Canvas &canvas_;
  bool pad_;
  int base_;
  int direction_ = 0;
  int previous_direction_ = 0;
  uint16_t previous_class_ = kPastEnd;
  bool in_tag_ = false;
  bool after_tag_ = false;
  bool after_number_ = false;
  bool hit_met_ = false;
  size_t start_ = 0;
  int32_t result_ = -1;
  std::vector<size_t> boundaries_;  // 0-based positions where a chunk must end, ascending
};

namespace {

// The 0-based positions where colours change: the ends of a concordance line's hit, and of
// every extra-font record; ascending, once each.
std::vector<size_t> ColourBoundaries(int32_t midpoint, int32_t hit_characters, bool concordancing,
                                     const TExtraFontList *extra_fonts) {
  // Position 0 is never added, since a cut there would end an empty chunk.
  std::vector<size_t> at;
  const auto add = [&at](int64_t position) {
    if (position > 0) at.push_back(static_cast<size_t>(position));
  };
  if (concordancing && midpoint >= 1) {
    // midpoint is 1-based, so midpoint 5 with 3 hit characters gives cuts at 4 and 7, and 0-based
    // positions 4 to 6 form the hit's own chunk.
    add(int64_t{midpoint} - 1);
    if (hit_characters > 0) add(int64_t{midpoint} - 1 + hit_characters);
  }
  if (extra_fonts != nullptr) {
    for (int32_t i = 0; i < extra_fonts->Count(); ++i) {
      const TExtraFontRec rec = extra_fonts->GetAFontFrec(i);
      add(rec.basics.switch_on_at_char);
      // Records use 0-based inclusive positions, so the cut is one past switch_off_at_char; a
      // negative end adds no cut.
      if (rec.basics.switch_off_at_char >= 0) add(int64_t{rec.basics.switch_off_at_char} + 1);
    }
  }
  // Sorting and removing duplicates keeps the list ascending for the one forward pass in Run.
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());
  return at;
}

}  // namespace

TWordChunkList::TWordChunkList(const TMyCanvasColourRecAndTypeface &default_colours,
                               bool is_concordancing, char16_t padding)
    : fdefault(default_colours),
      searchword_padding_character(padding),
      concordancing(is_concordancing) {}

int32_t TWordChunkList::LoadFrom(std::u16string_view line, int32_t midpoint, int32_t hit_characters,
                                 const TExtraFontList *extra_fonts, platform::Canvas &canvas,
                                 uint32_t lcid, TBiDiMode base_direction, bool pad) {
  (void)lcid;  // the character classes are the same in every locale
  Clear();
  BaseDirection = base_direction == bdLeftToRight ? bdLeftToRight : bdRightToLeft;
  // An empty line, or one so long that positions near the 32-bit limit would overflow, gives an
  // empty list and -1.
  if (line.empty() || line.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() - 8))
    return -1;
  const size_t first_above_blank =
      std::find_if(line.begin(), line.end(), [](char16_t u) { return u > u' '; }) - line.begin();
  // A midpoint below 1 leaves the list empty even when not concordancing.
  if (first_above_blank == line.size() || midpoint < 1) return -1;
  // Cutting starts at the earlier of the midpoint and the first visible character. For "   cat",
  // midpoint 2 starts at index 1, while midpoint 10 starts at index 3, which skips the leading
  // blanks.
  const size_t first = std::min(static_cast<size_t>(midpoint), first_above_blank + 1) - 1;

  fClasses.assign(line.size() + 5, kPastEnd);
  platform::GetStringTypeW(platform::CT_CTYPE2, line, fClasses);
  if (BaseDirection != bdLeftToRight) {
    fShapes.assign(line.size() + 5, kPastEnd);
    platform::GetStringTypeW(platform::CT_CTYPE3, line, fShapes);
  }
  int32_t result = Cutter(*this, line, midpoint, hit_characters, extra_fonts, canvas, pad,
                          ColourBoundaries(midpoint, hit_characters, concordancing, extra_fonts))
                       .Run(first);
  // A concordance line whose hit no chunk held falls back to its last chunk; other lines always
  // give -1.
  if (concordancing && result < 0 && Count() > 0) result = Count() - 1;
  return concordancing ? result : -1;
}

void TWordChunkList::AddChunk(std::u16string_view line, int32_t start, int32_t end,
                              bool odd_direction, int32_t midpoint, int32_t hit_characters,
                              bool pad, const TExtraFontList *extra_fonts, platform::Canvas &canvas,
                              int32_t &result, bool &hit_met) {
  // first is the chunk's 1-based first character and after is one past its last, so a chunk
  // covering 0-based 4..6 gives first 5 and after 8.
  const int64_t first = int64_t{start} + 1;  // 1-based
  const int64_t after = first + (end - start);
  // The hit's last character, 1-based; the hit chunk's own when the hit has no length.
  const int64_t hit_last = int64_t{midpoint} + std::max(hit_characters, 1) - 1;
  const bool holds_hit_start =
      concordancing && midpoint >= 0 && first <= midpoint && midpoint < after;
  const bool holds_hit_end =
      concordancing && (hit_met || holds_hit_start) && first <= hit_last && hit_last < after;
  if (holds_hit_start) {
    if (pad) AddPadding(canvas);
    // Count() is read after any leading padding has been added, so result is the index of the hit
    // chunk itself.
    result = Count();
    hit_met = true;
  }
  TWordChunkHolder holder;
  TWordChunk &chunk = holder.data;
  chunk.w.assign(line.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
  chunk.odd_direction = odd_direction;
  if (odd_direction) has_odd_directions = true;
  chunk.colourAndFont.default_ = true;
  chunk.colourAndFont.basics.colour_rec = fdefault.colourset;
  chunk.colourAndFont.default_typeface = fdefault.default_typeface;
  chunk.colourAndFont.highlight_typeface = fdefault.highlight_typeface;
  // The chunk is coloured by its middle character; single blanks keep the default colours.
  if (extra_fonts != nullptr && chunk.w != u" ")
    ColourChunk(chunk, start + (end - start) / 2, *extra_fonts);
  platform::FontStyles &styles = canvas.State().font.styles;
  // The chunk is measured in its own styles, and then the canvas styles are put back, so measuring
  // leaves the canvas font unchanged.
  const platform::FontStyles saved = styles;
  if (!chunk.colourAndFont.default_)
    styles = LargerTypeFaceToFontStyles(chunk.colourAndFont.default_typeface,
                                        chunk.colourAndFont.highlight_typeface);
  chunk.pixel_width = canvas.TextWidth(chunk.w);
  styles = saved;
  fChunks.push_back(std::move(holder));
  if (pad && holds_hit_end) AddPadding(canvas);
}

void TWordChunkList::AddPadding(platform::Canvas &canvas) {
  TWordChunkHolder holder;
  TWordChunk &chunk = holder.data;
  // The padding chunk always gets the default colours and is measured in the canvas's current
  // styles.
  chunk.w.assign(1, searchword_padding_character);
  chunk.colourAndFont.default_ = true;
  chunk.colourAndFont.basics.colour_rec = fdefault.colourset;
  chunk.colourAndFont.default_typeface = fdefault.default_typeface;
  chunk.colourAndFont.highlight_typeface = fdefault.highlight_typeface;
  chunk.pixel_width = canvas.TextWidth(chunk.w);
  fChunks.push_back(std::move(holder));
}

// The last record covering the chunk's middle character wins; a negative end leaves a record
// open. The scan stops at the first record starting after the middle (lists sorted by start).
void TWordChunkList::ColourChunk(TWordChunk &chunk, int32_t middle,
                                 const TExtraFontList &extra_fonts) const {
  for (int32_t i = 0; i < extra_fonts.Count(); ++i) {
    const TExtraFontRec rec = extra_fonts.GetAFontFrec(i);
    if (rec.basics.switch_on_at_char > middle) break;
    const int32_t off = rec.basics.switch_off_at_char;
    // A record that has already closed before the middle is skipped, but the scan goes on, since a
    // later record may still cover it.
    if (off >= 0 && middle > off) continue;
    chunk.colourAndFont.basics.colour_rec = rec.basics.colour_rec;
    chunk.colourAndFont.default_typeface = rec.default_typeface;
    chunk.colourAndFont.highlight_typeface = rec.highlight_typeface;
    chunk.colourAndFont.default_ = false;
  }
}

// ---- Reading the list ------------------------------------------------------------------------

TWordChunk TWordChunkList::GetAWordChunk(int32_t index) const {
  // Out of range gives a default-constructed chunk.
  if (index < 0 || index >= Count()) return {};
  return At(index);
}

int32_t TWordChunkList::LineWidth(std::span<const int32_t> indices) const {
  int64_t sum = 0;
  for (const int32_t i : indices)
    if (i >= 0 && i < Count()) sum += At(i).pixel_width;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The span starts at start and grows while the chunks' widths add up to at most width. With
// trim, a blank first chunk takes no width, and a blank chunk that ends the span (inside it) is
// not counted in pixels. A chunk wider than width at the start gives an empty span of 0 pixels.
TWordsWhichFit TWordChunkList::WhichWordsFit(int32_t start, int32_t width, bool trim) const {
  TWordsWhichFit fit;
  fit.first_segment = start;
  // The span is empty until a chunk fits: it ends just before start (held within 32 bits).
  fit.last_segment = static_cast<int32_t>(
      std::max<int64_t>(int64_t{start} - 1, std::numeric_limits<int32_t>::min()));
  // A negative start is read from chunk 0, while first_segment keeps the given value. Example with
  // trim and width 60, chunks 40, blank 10 and 30: the pixels run 40, then 50, then 30 does not
  // fit, so last_segment is 1 and the trailing blank is taken off, giving 40.
  for (int32_t i = std::max(start, 0); i < Count(); ++i) {
    const TWordChunk &chunk = At(i);
    // This flag is set only for chunks examined, up to and including the first that does not fit.
    if (chunk.odd_direction) fit.reorder_check_needed = true;
    if (trim && i == start && IsBlankChunk(chunk)) {
      fit.last_segment = i;
      continue;
    }
    if (int64_t{fit.pixels} + chunk.pixel_width > width) {
      fit.last_segment = i - 1;
      if (trim && i - 1 >= fit.first_segment && IsBlankChunk(At(i - 1)))
        fit.pixels -= At(i - 1).pixel_width;
      break;
    }
    fit.last_segment = i;
    fit.pixels += chunk.pixel_width;
  }
  return fit;
}

void TWordChunkList::Exchange(int32_t a, int32_t b) {
  // Exchanging with an index outside the list does nothing.
  if (a < 0 || b < 0 || a >= Count() || b >= Count()) return;
  std::swap(fChunks[static_cast<size_t>(a)], fChunks[static_cast<size_t>(b)]);
}

void TWordChunkList::Clear() {
  fChunks.clear();
  has_odd_directions = false;
}

// ---- Free routines ---------------------------------------------------------------------------

namespace {

void ReverseRun(TWordChunkList &list, int32_t first, int32_t last) {
  // Runs of one or two chunks are left in their order.
  if (last - first + 1 <= 2) return;
  // A last chunk comparing no greater than one space, a lone blank for instance, stays at the end
  // of the run.
  if (list.At(last).w <= u" ") --last;
  for (; first < last; ++first, --last) list.Exchange(first, last);
}

}  // namespace

// The range is clamped to the list, and each maximal run of odd-direction chunks in it is reversed
// in place.
void ReorderAnyLTRSinRTLSequences(TWordChunkList &list, int32_t first, int32_t last) {
  first = std::max(first, 0);
  last = std::min(last, list.Count() - 1);
  int32_t run_start = -1;
  for (int32_t i = first; i <= last; ++i) {
    if (list.At(i).odd_direction) {
      if (run_start < 0) run_start = i;
      continue;
    }
    if (run_start >= 0) ReverseRun(list, run_start, i - 1);
    run_start = -1;
  }
  if (run_start >= 0) ReverseRun(list, run_start, last);
}

// Adds or subtracts the chunk's width and returns that width.
int32_t ShiftUpLinePixels(int32_t &pixels, const TWordChunk &chunk, bool subtract) {
  pixels += subtract ? -chunk.pixel_width : chunk.pixel_width;
  return chunk.pixel_width;
}

namespace {

bool HasWildcards(std::u16string_view search_text) {
  // Any character below a space marks the text as a pattern for the matcher rather than a plain
  // word.
  return std::any_of(search_text.begin(), search_text.end(), [](char16_t u) { return u < u' '; });
}

// 1-based start and the position after the end, as one value.
int64_t PositionPair(int64_t start, int64_t after) {
  // The end goes in the high 32 bits, so an ascending sort orders pairs by end first and then by
  // start. Start 5 with after 8 gives (8 << 32) | 5.
  return static_cast<int64_t>((static_cast<uint64_t>(after) << 32) | static_cast<uint32_t>(start));
}

void FindPlain(const TSearch_word_format_rec &rec, std::u16string_view text,
               std::u16string_view upper_text, uint32_t lcid, TQVInt64List &found) {
  const bool exact = rec.flags.Contains(myCaseIsSensitive);
  std::u16string word = rec.search_text;
  // When case is ignored, the word and the text are both upper-cased in place, so their lengths
  // and positions stay the same.
  if (!exact) platform::UpperCaseInPlace(std::span<char16_t>(word), lcid);
  const std::u16string_view haystack = exact ? text : upper_text;
  const int64_t length = static_cast<int64_t>(word.size());
  for (size_t from = 0;;) {
    const size_t at = haystack.find(word, from);
    if (at == std::u16string_view::npos) break;
    const int64_t p = static_cast<int64_t>(at) + 1;
    const int64_t e = p + length;
    // A left-bounded match that fails is retried one unit further on; every other match moves the
    // search past its own end, so matches never overlap.
    if (rec.flags.Contains(myLeftBounded) && IsLetterOrDigitAt(text, p - 1)) {
      from = at + 1;
      continue;
    }
    // e - 1 equals at + length, which advances only for a non-empty word; the caller skips empty
    // ones.
    from = static_cast<size_t>(e - 1);
    if (rec.flags.Contains(myRightBounded) && IsLetterOrDigitAt(text, e)) continue;
    found.AddOne(PositionPair(p, e));
  }
}

void FindWithMatcher(const TSearch_word_format_rec &rec, std::u16string_view text,
                     std::span<const uint16_t> types, TQVInt64List &found) {
  TScanPattern pattern;
  // The three case copies are used only when all have the search text's length; otherwise the
  // plain text is matched case-sensitively.
  const bool same_lengths = rec.copies[1].size() == rec.search_text.size() &&
                            rec.copies[2].size() == rec.search_text.size() &&
                            rec.copies[3].size() == rec.search_text.size();
  pattern.upper = same_lengths ? std::u16string_view(rec.copies[1]) : rec.search_text;
  pattern.lower = same_lengths ? std::u16string_view(rec.copies[2]) : rec.search_text;
  pattern.title = same_lengths ? std::u16string_view(rec.copies[3]) : rec.search_text;
  pattern.case_sensitive = rec.flags.Contains(myCaseIsSensitive) || !same_lengths;
  pattern.left_bounded = rec.flags.Contains(myLeftBounded);
  pattern.right_bounded = rec.flags.Contains(myRightBounded);
  TScanCursor cursor;
  TSearchStatsRec counts;
  bool in_heading = false;
  while (cursor.position < text.size() &&
         NewFindWantedInBuffer(text, types, pattern, TScanSettings{}, cursor, counts, in_heading)) {
    const int64_t p = static_cast<int64_t>(cursor.position) + 1;
    // Each hit counts at least one character, so the cursor always advances and the loop ends.
    const int32_t length = std::max(cursor.hit_characters, 1);
    found.AddOne(PositionPair(p, p + length));
    cursor.position += static_cast<size_t>(length);
  }
}

}  // namespace

TQVInt64List FindBoundedSWPositionsInString(const TBaseSearchItems &items, std::u16string_view text,
                                            uint32_t lcid) {
  TQVInt64List found;
  // The text is upper-cased once for all plain words.
  std::u16string upper_text(text);
  platform::UpperCaseInPlace(std::span<char16_t>(upper_text), lcid);
  std::vector<uint16_t> types;
  for (int32_t i = 0; i < items.Count(); ++i) {
    const TSearch_word_format_rec *rec = items.GetPtr(i);
    if (rec == nullptr || rec->search_text.empty()) continue;
    if (!HasWildcards(rec->search_text)) {
      FindPlain(*rec, text, upper_text, lcid, found);
      continue;
    }
    // The character-type array is built lazily, once, and only when some pattern has wildcards.
    if (types.empty()) {
      types.assign(text.size() + kCharTypeSpareWords, 0);
      FillCharTypeArray(text, lcid, types);
    }
    FindWithMatcher(*rec, text, types, found);
  }
  if (found.Count() > 1) found.SortAscendingDefault();
  return found;
}

platform::TextSize CanvasPixelWidthAndHeight(std::u16string_view text, platform::Canvas &canvas) {
  return canvas.TextExtent(text);
}

platform::TextSize CanvasPixelWidthAndHeight(std::u16string_view text, platform::Canvas &canvas,
                                             bool add_space_pixels) {
  platform::TextSize size = canvas.TextExtent(text);
  // With add_space_pixels, each space adds one pixel to the width.
  if (add_space_pixels) size.cx += static_cast<int32_t>(std::count(text.begin(), text.end(), u' '));
  return size;
}

int32_t ComputedTextHeight(platform::Canvas &canvas) {
  // "Yy" covers both ascender and descender, so the height fits any line.
  return canvas.TextHeight(u"Yy");
}

int32_t ComputedTextDisplacement(platform::Canvas &canvas, int32_t n) {
  if (n == 0) return 0;
  // The shift is n widths of "n"; it is made in 64 bits and clamped.
  const int64_t shift = int64_t{n} * canvas.TextWidth(u"n");
  return static_cast<int32_t>(std::clamp<int64_t>(shift, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

platform::Point ComputedRectDeadCentre(const platform::Rect &r, int32_t height) {
  const int64_t width = int64_t{r.right} - r.left;
  const int64_t tall = int64_t{r.bottom} - r.top;
  platform::Point centre;
  centre.x = static_cast<int32_t>(r.left + width / 2);
  // A rectangle less than two line heights tall keeps its top; otherwise a line is centred, so top
  // 0, bottom 100 and height 20 give y 40.
  centre.y = tall < int64_t{2} * height ? r.top : static_cast<int32_t>(r.top + (tall - height) / 2);
  return centre;
}

uint32_t GetMyTextFlags(TBiDiMode mode) {
  return mode == bdRightToLeft ? (ETO_CLIPPED | ETO_RTLREADING) : ETO_CLIPPED;
}

platform::TextOutOptions TextOutOptionsFromFlags(uint32_t flags) {
  platform::TextOutOptions options;
  options.clipped = (flags & ETO_CLIPPED) != 0;
  options.rtl = (flags & ETO_RTLREADING) != 0;
  return options;
}

namespace {

// A Windows path ("C:\...", "\\server\...") or a Linux one ("/usr/share/...").
bool LooksLikeAPath(std::u16string_view text) {
  if (text.find(u":\\") != std::u16string_view::npos) return true;
  if (text.find(u"\\\\") != std::u16string_view::npos) return true;
  return text.size() > 1 && text[0] == u'/' && text.find(u'/', 1) != std::u16string_view::npos;
}

}  // namespace

int32_t EllipsisOutputALine(platform::Canvas &canvas, std::u16string_view text, platform::Rect &r,
                            int32_t width) {
  // r is changed for the caller: its right edge becomes left + width, clamped.
  r.right = static_cast<int32_t>(std::clamp<int64_t>(int64_t{r.left} + width,
                                                     std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
  platform::DrawTextOptions options;
  options.single_line = true;
  // Text that looks like a path is shortened in the middle, while other text loses its end.
  if (LooksLikeAPath(text))
    options.path_ellipsis = true;
  else
    options.end_ellipsis = true;
  return canvas.DrawTextInRect(text, r, options);
}

void TransparentPutAString(TBiDiMode mode, const platform::Rect &r, platform::Canvas &canvas,
                           platform::Point &position, std::u16string_view text, bool fill) {
  // The filled form paints r and writes the text 4 pixels in from its left at its top, ignoring
  // mode and position, and leaves position unmoved.
  if (fill && !text.empty()) {
    canvas.FillRect(r);
    canvas.State().brush.clear = true;
    canvas.TextOut(r.left + 4, r.top, text, r, {.clipped = true});
    return;
  }
  // The brush is left clear even when there is nothing to write.
  canvas.State().brush.clear = true;
  if (text.empty()) return;
  const platform::TextOutOptions options{.clipped = true, .rtl = mode == bdRightToLeft};
  // From left to right, position is where the text starts and advances past it.
  if (mode != bdRightToLeft) {
    canvas.TextOut(position.x, position.y, text, r, options);
    position.x += canvas.TextWidth(text);
    return;
  }
  // From right to left, position is the right edge and moves left. A trailing blank is split off
  // and drawn to the left of the body: for "abc " at x 100 with "abc" 30 wide and the space 4
  // wide, "abc" is drawn at 70 and the space at 66.
  if (text.back() == u' ' && text.size() > 1) {
    const std::u16string_view body = text.substr(0, text.size() - 1);
    position.x -= canvas.TextWidth(body);
    canvas.TextOut(position.x, position.y, body, r, options);
    position.x -= canvas.TextWidth(u" ");
    canvas.TextOut(position.x, position.y, u" ", r, options);
    return;
  }
  position.x -= canvas.TextWidth(text);
  canvas.TextOut(position.x, position.y, text, r, options);
}

bool ColourOrTypeFacesDifferent(const TExtraFontRec &a, const TExtraFontRec &b) {
  return a.basics.colour_rec != b.basics.colour_rec || a.default_typeface != b.default_typeface ||
         a.highlight_typeface != b.highlight_typeface;
}

platform::FontStyles TypeFaceToFontStyles(Ttypeface_Set typefaces) {
  platform::FontStyles styles = 0;
  if (typefaces.contains(tf_bold)) styles |= platform::fsBold;
  if (typefaces.contains(tf_italics)) styles |= platform::fsItalic;
  if (typefaces.contains(tf_underline)) styles |= platform::fsUnderline;
  if (typefaces.contains(tf_strikeout)) styles |= platform::fsStrikeOut;
  return styles;
}

// Unites the styles of both sets.
platform::FontStyles LargerTypeFaceToFontStyles(Ttypeface_Set a, Ttypeface_Set b) {
  return TypeFaceToFontStyles(a) | TypeFaceToFontStyles(b);
}

Ttypeface_Set LargerOfTwoTypeFaces(Ttypeface_Set a, Ttypeface_Set b) {
  // Gives a unless it has no bits set, and b then; the two sets are not combined.
  return a.bits == 0 ? b : a;
}
