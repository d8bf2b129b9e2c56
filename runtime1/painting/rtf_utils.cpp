/*
 * Drives a platform::RichText control: margins, formatting of a selected section, vertical
 * centring of a line, and colouring of every occurrence of a list of words.
 * RichEdit_ColourAllTheseWords keeps its shared state in a TColouringJob and hands each word to
 * ColourOneWord. ColourOneWord finds matches with the control's Find, filters them by the word's
 * bound flags, records them and formats them through RichEdit_ColourASection. It yields between
 * words and between matches, so a caller can clear busy to stop the work.
 */
#include "runtime1/painting/rtf_utils.h"

#include <algorithm>
#include <cstdlib>

#include "platform/char_types.h"
#include "runtime1/files/logging_utilities.h"

namespace {

// num / den rounded to the nearest whole number, halves to the even neighbour (num >= 0,
// den > 0).
int64_t RoundedQuotient(int64_t num, int64_t den) {
  const int64_t q = num / den, r = num % den;
  // Rounds halves to even: 5/2 gives 2 because q = 2 is even, 7/2 gives 4 because q = 3 is odd,
  // and 7/3 gives 2 because 2r = 2 is below 3.
  if (2 * r > den || (2 * r == den && (q & 1) != 0)) return q + 1;
  return q;
}

bool IsLetter(char16_t c) {
  return (platform::CharTypeOfUnit(platform::CT_CTYPE1, c) & platform::C1_ALPHA) != 0;
}

// True when a match of `length` at `pos` touches a letter on a side the flags bound.
bool RejectedByBound(const std::u16string &text, int32_t pos, int32_t length,
                     TMySearchFlags flags) {
  const size_t end = static_cast<size_t>(pos) + static_cast<size_t>(length);
  if (flags.Contains(myRightBounded) && end < text.size() && IsLetter(text[end])) return true;
  // A left bound is checked only when pos > 0 and a right bound only before the end of the text,
  // so a match at either end of the text is never rejected on that side.
  return flags.Contains(myLeftBounded) && pos > 0 && IsLetter(text[static_cast<size_t>(pos) - 1]);
}

std::u16string WithoutCarriageReturns(std::u16string word) {
  std::erase(word, u'\r');
  return word;
}

// What one pass of RichEdit_ColourAllTheseWords works with.
struct TColouringJob {
  platform::RichText &edit;
  const TRichEditWordColours &colours;
  T3LongintList &hits;
  // A copy of the control's text taken once at the start; every bound check reads this copy, not
  // the live control.
  std::u16string text;
  int32_t start_limit = -1;
  bool &busy;
};

// Lists and colours every accepted match of one word; false when busy was cleared meanwhile.
bool ColourOneWord(TColouringJob &job, const std::u16string &word, TMySearchFlags flags,
                   int32_t item) {
  const bool whole = flags.Contains(myLeftBounded) && flags.Contains(myRightBounded);
  const bool avoid = flags.Contains(mySW_To_Avoid);
  const int32_t length = static_cast<int32_t>(word.size());
  int32_t pos = job.edit.Find(word, 0, whole, true);
  while (pos >= 0) {
    // Whole-word matches need no letter check because Find was asked for whole words; a rejected
    // match resumes one character later, so a match starting inside it can still be found.
    if (!whole && RejectedByBound(job.text, pos, length, flags)) {
      pos = job.edit.Find(word, pos + 1, whole, true);
      continue;
    }
    // Every accepted match is listed, including those at or before start_limit, which are listed
    // but left unformatted.
    job.hits.AddOne(T3_longint_rec{pos, length, item});
    if (pos > job.start_limit) {
      const auto &c = job.colours;
      RichEdit_ColourASection(job.edit, avoid ? c.avoid_text : c.found_text,
                              avoid ? c.avoid_background : c.found_background,
                              avoid ? c.avoid_styles : c.found_styles,
                              T3_longint_rec{pos, length, item});
    }
    MyYieldProcess();
    if (!job.busy) return false;
    // After an accepted match the next search starts at the match's end rather than one character
    // on.
    pos = job.edit.Find(word, pos + length, whole, true);
  }
  return true;
}

}  // namespace

void SetRicheditMargins(platform::RichText &edit, int32_t left, int32_t right) {
  edit.SetMargins(left, right);
}

void RichEdit_SetSelBgColor(platform::RichText &edit, int32_t colour) {
  edit.FormatSelection(platform::CharFormat{std::nullopt, colour, std::nullopt});
}

void RichEdit_ColourASection(platform::RichText &edit, int32_t text_colour, int32_t background,
                             platform::FontStyles styles, const T3_longint_rec &section) {
  edit.Select(section.long0, section.long1);
  edit.FormatSelection(platform::CharFormat{text_colour, background, styles});
}

void CentreLineVerticallyInEdit(platform::RichText &edit, int32_t line) {
  const int32_t first = edit.FirstVisibleLine();
  const int64_t font = std::abs(static_cast<int64_t>(edit.FontHeight()));
  const int64_t visible =
      font == 0 ? 1 : RoundedQuotient(std::max<int64_t>(0, edit.ClientHeight()), font);
  const int64_t target =
      visible > 1 ? std::max<int64_t>(0, line - RoundedQuotient(visible, 2) + 1) : line;
  // Scrolling is relative to the current first line, so only the difference is passed, and nothing
  // happens when the line is already in place.
  if (target != first) edit.ScrollLines(static_cast<int32_t>(target - first));
}

void RichEdit_ScrollToPOsition(platform::RichText &edit, int32_t position) {
  if (position < 0 || !edit.Showing()) return;
  edit.Focus();
  edit.ShowCaretAt(position);
}

int32_t RichEdit_ColourAllTheseWords(platform::RichText &edit, std::u16string_view start_text,
                                     const TRichEditWordColours &colours,
                                     const TSimpleSearchlist &words, T3LongintList *hits,
                                     const std::function<void(int32_t)> &progress, bool &busy) {
  if (words.Count() == 0 || hits == nullptr) return -1;
  // Set before the loop so that a callback which clears busy is noticed at the next yield.
  busy = true;
  hits->Clear();
  TColouringJob job{edit, colours, *hits, edit.Text(), -1, busy};
  // Redraw stays off for all the selecting and formatting and is turned back on below on every way
  // out of the loop, break included.
  edit.SetRedraw(false);
  // With an empty start_text the limit stays -1, and every match position, being 0 or more, lies
  // after it.
  if (!start_text.empty()) job.start_limit = edit.Find(start_text, 0, true, true);
  int32_t result = -1;
  for (int32_t i = 0; i < words.Count(); ++i) {
    // Computed in 64 bits so that i * 100 cannot overflow for a large list; the first call reports
    // 0.
    if (progress) progress(static_cast<int32_t>(int64_t{i} * 100 / words.Count()));
    MyYieldProcess();
    if (!busy) break;
    const TSimpleSearch_rec rec = words.GetAValue(i);
    const std::u16string word = WithoutCarriageReturns(rec.seek);
    if (word.empty()) continue;
    const bool carry_on = ColourOneWord(job, word, rec.flags, i);
    // Re-read after each word, so the result is the first listed hit, which is the first match of
    // the first word that had any, not necessarily the smallest position.
    if (hits->Count() > 0) result = hits->GetATriple(0).long0;
    if (!carry_on) break;
  }
  busy = false;
  edit.SetRedraw(true);
  if (result >= 0) RichEdit_ScrollToPOsition(edit, result);
  return result;
}
