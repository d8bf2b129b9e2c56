// Small records that the string utilities hand out and take: a word cut at its markup tag, a
// line test's verdict, a text with a number, two texts with a number, and a side of a word.
#pragma once

#include <cstdint>
#include <string>

// A word cut into prefix, root, infix and suffix, where the affix is a markup tag.
struct TPalavra {
  std::u16string prefixo;
  std::u16string raiz;
  std::u16string infixo;
  std::u16string sufixo;
  friend bool operator==(const TPalavra &, const TPalavra &) = default;
};

// A line test's verdict: drop the line (chuck), or replace it by `converted` (convert_it).
struct TConvertedStringAnd2BooleansRec {
  std::u16string converted;
  bool convert_it = false;
  bool chuck = false;
};

// A text with a number (a stretch with its running number, a heading with its width).
struct TStringAndIntegerRec {
  std::u16string s;
  int32_t i = 0;
};

// Two texts with a number (a tag, its context and its position).
struct T2StringsAndIntegerRec {
  int32_t int_ = 0;
  std::u16string s1;
  std::u16string s2;
};

// Which side of a replaced text a recorded position marks.
enum TRightOrLeft : uint8_t { at_left = 0, at_right = 1 };
