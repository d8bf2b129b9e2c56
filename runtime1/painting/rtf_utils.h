// Helpers that colour and scroll a rich-text control (platform::RichText): margins, the
// colours and styles of a stretch of text, centring a line, and colouring every occurrence of a
// list of words. Positions are 0-based character positions of the control, a line break
// counting as one character.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/canvas.h"
#include "platform/rich_text.h"
#include "runtime1/lists/Useful_Classes.h"

// Sets the left and right margins in pixels.
void SetRicheditMargins(platform::RichText &edit, int32_t left, int32_t right);
// Sets the background colour of the selection, nothing else.
void RichEdit_SetSelBgColor(platform::RichText &edit, int32_t colour);
// Selects section.long1 characters from section.long0 and gives them the font styles, text
// colour and background.
void RichEdit_ColourASection(platform::RichText &edit, int32_t text_colour, int32_t background,
                             platform::FontStyles styles, const T3_longint_rec &section);
// Scrolls so that `line` (0-based) is near the middle of the view: with visible lines
// round(client height / |font height|) (halves to even; a font height of 0 counts as one
// visible line), the first line becomes max(0, line - round(visible / 2) + 1) when more than
// one line is visible, else the line itself.
void CentreLineVerticallyInEdit(platform::RichText &edit, int32_t line);
// For a position of 0 or more, while the control is showing: focuses it, puts the caret at the
// position and scrolls the caret into view.
void RichEdit_ScrollToPOsition(platform::RichText &edit, int32_t position);

// Colours, styles and the hit list for RichEdit_ColourAllTheseWords.
struct TRichEditWordColours {
  int32_t found_text = 0;
  int32_t found_background = 0xFFFFFF;
  int32_t avoid_text = 0;
  int32_t avoid_background = 0xFFFFFF;
  platform::FontStyles found_styles = 0;
  platform::FontStyles avoid_styles = 0;
};

// Colours every occurrence of the listed words (letter case ignored; whole words for a word
// bounded on both sides, otherwise a match next to a letter on a bounded side is passed over and
// the search goes on after its first character). Each accepted match is added to hits as
// (position, length, word index); matches after the first whole-word occurrence of start_text
// (all, for an empty start_text) are coloured, with the avoid colours for a word to avoid. Empty
// words (also after carriage returns are removed) are skipped. Calls progress (when given) with
// the percentage before each word, and the yield hook per word and per match; setting busy to
// false from either stops the work. Returns the position of the first hit listed, or -1; with
// a result the caret is put there. With an empty list or no hit list nothing is done (busy is
// left as it was) and the result is -1; otherwise busy is set while working and false after.
int32_t RichEdit_ColourAllTheseWords(platform::RichText &edit, std::u16string_view start_text,
                                     const TRichEditWordColours &colours,
                                     const TSimpleSearchlist &words, T3LongintList *hits,
                                     const std::function<void(int32_t)> &progress, bool &busy);
