// A rich-text document as an edit control shows it: text, a selection, character formats,
// margins and vertical scrolling. Stands in for the platform's rich-edit control and the
// messages the runtime sends it (EM_SETMARGINS, EM_SETCHARFORMAT on the selection, EM_EXSETSEL,
// EM_FINDTEXTEX, EM_GETFIRSTVISIBLELINE, EM_LINESCROLL, EM_SCROLLCARET, WM_SETREDRAW, focus).
// A host with a real control implements RichText over it; MemoryRichText keeps the document in
// memory as text and format runs, for tests and for building a document off screen.
//
// Positions are 0-based character positions of the control's text, in which a line break
// counts as one character ("\r"). Lengths count UTF-16 units.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace platform {

// A change of character format: each part that is set replaces that part of the format.
struct CharFormat {
  std::optional<int32_t> colour;      // text colour, 0x00BBGGRR
  std::optional<int32_t> background;  // background colour
  std::optional<FontStyles> styles;
  friend bool operator==(const CharFormat &, const CharFormat &) = default;
};

class RichText {
 public:
  virtual ~RichText() = default;

  // The whole text, each line break as one character.
  virtual std::u16string Text() const = 0;
  // The first match of word at or after `from`, or -1 (also for an empty word). With
  // whole_word, a match must not have a letter, digit or "_" just before or after it; with
  // ignore_case, letter case is ignored.
  virtual int32_t Find(std::u16string_view word, int32_t from, bool whole_word,
                       bool ignore_case) const = 0;
  // Selects `length` characters from `start` (both clamped to the text).
  virtual void Select(int32_t start, int32_t length) = 0;
  // Applies the set parts of the format to the selection.
  virtual void FormatSelection(const CharFormat &format) = 0;
  // Margins in pixels.
  virtual void SetMargins(int32_t left, int32_t right) = 0;

  virtual int32_t FirstVisibleLine() const = 0;
  virtual int32_t ClientHeight() const = 0;
  // The font's height in pixels; may be negative (a character height) or 0.
  virtual int32_t FontHeight() const = 0;
  // Scrolls by `lines` (down for positive), kept within the document.
  virtual void ScrollLines(int32_t lines) = 0;

  virtual void SetRedraw(bool on) = 0;
  virtual bool Showing() const = 0;
  virtual void Focus() = 0;
  // Puts the caret at a position (clamped to the text) and scrolls it into view.
  virtual void ShowCaretAt(int32_t position) = 0;
};

// A rich-text document in memory. Its view is `client_height` pixels tall with a font
// `font_height` high; scrolling to the caret puts the caret's line at the top when it is not
// in view.
class MemoryRichText : public RichText {
 public:
  explicit MemoryRichText(std::u16string text = {}) : text_(std::move(text)) {}

  // One stretch of text with one format (unformatted parts are not listed).
  struct Run {
    int32_t start = 0;
    int32_t length = 0;
    CharFormat format;
    friend bool operator==(const Run &, const Run &) = default;
  };

  // Replaces the text; formats, selection and scrolling start afresh.
  void SetText(std::u16string text);
  // The format of the character at a position (all parts unset for plain text).
  CharFormat FormatAt(int32_t position) const;
  // The formatted stretches in order, neighbours with the same format joined.
  std::vector<Run> Runs() const;
  int32_t SelStart() const { return sel_start_; }
  int32_t SelLength() const { return sel_length_; }
  int32_t LeftMargin() const { return left_margin_; }
  int32_t RightMargin() const { return right_margin_; }
  bool Redrawing() const { return redraw_; }
  bool Focused() const { return focused_; }
  int32_t Caret() const { return caret_; }
  int32_t LineCount() const;
  // The line that holds a position.
  int32_t LineOf(int32_t position) const;

  void SetShowing(bool on) { showing_ = on; }
  void SetClientHeight(int32_t pixels) { client_height_ = pixels; }
  void SetFontHeight(int32_t pixels) { font_height_ = pixels; }

  std::u16string Text() const override { return text_; }
  int32_t Find(std::u16string_view word, int32_t from, bool whole_word,
               bool ignore_case) const override;
  void Select(int32_t start, int32_t length) override;
  void FormatSelection(const CharFormat &format) override;
  void SetMargins(int32_t left, int32_t right) override;
  int32_t FirstVisibleLine() const override { return first_line_; }
  int32_t ClientHeight() const override { return client_height_; }
  int32_t FontHeight() const override { return font_height_; }
  void ScrollLines(int32_t lines) override;
  void SetRedraw(bool on) override { redraw_ = on; }
  bool Showing() const override { return showing_; }
  void Focus() override { focused_ = true; }
  void ShowCaretAt(int32_t position) override;

 private:
  int32_t Length() const { return static_cast<int32_t>(text_.size()); }

  std::u16string text_;
  std::vector<CharFormat> formats_;  // one per character once anything is formatted
  int32_t sel_start_ = 0;
  int32_t sel_length_ = 0;
  int32_t left_margin_ = 0;
  int32_t right_margin_ = 0;
  int32_t first_line_ = 0;
  int32_t client_height_ = 160;
  int32_t font_height_ = 16;
  int32_t caret_ = 0;
  bool redraw_ = true;
  bool showing_ = true;
  bool focused_ = false;
};

}  // namespace platform
