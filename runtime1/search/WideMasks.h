// File-name masks with the wildcards "*" and "?", as used when folders and zip archives are
// scanned for texts: building an array of masks from a ";"-separated text and testing names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Splits a mask text into masks: the text is trimmed, every CR LF becomes ";", and the text is
// cut at each ";". Empty pieces stay in the array (an empty text gives an empty array).
void BuildAMask(std::vector<std::u16string> &masks, std::u16string_view text);

// True when text is not empty and matches mask. The mask may itself list several patterns
// separated by ";" (leading spaces of each are skipped); "*" matches any run of characters,
// "?" exactly one character, "*.*" every name, and letter case is ignored.
bool MatchesMask(std::u16string_view text, std::u16string_view mask);

// A mask text made ready for testing many names, as a folder's listing does: the patterns are
// cut and upper-cased once, and a name of up to kShortName units is upper-cased without an
// allocation. Matches gives what MatchesMask gives for the same text and mask.
class TPreparedMask {
 public:
  static constexpr size_t kShortName = 256;

  explicit TPreparedMask(std::u16string_view mask);
  // MatchesMask(text, mask) for the mask given.
  bool Matches(std::u16string_view text) const;

 private:
  std::vector<std::u16string> fPatterns;  // upper-cased, non-empty, leading spaces dropped
  bool fMatchesAll = false;               // a pattern takes every name: "*.*", "*", "**" ...
};

// The 0-based index of the first non-empty mask that text matches, or -1.
int32_t WhereInAMask(std::u16string_view text, const std::vector<std::u16string> &masks);

// A list of masks, any of which a name may match, made ready for many names (a subcorpus named
// text by text): the masks that are plain names (no "*", "?", ";" or leading blank) are found
// by a binary search among them, the others tried in turn. Matches gives what a test of each
// mask by MatchesMask gives.
class TMaskList {
 public:
  explicit TMaskList(const std::vector<std::u16string> &masks);
  bool Matches(std::u16string_view text) const;
  // Whether every mask is a plain name.
  bool PlainNamesOnly() const { return fPatterns.empty(); }
  // Whether a plain name listed begins with `prefix` (letter case ignored).
  bool SomeNameBeginsWith(std::u16string_view prefix) const;

 private:
  std::vector<std::u16string> fNames;  // the plain names, upper-cased, sorted
  std::vector<TPreparedMask> fPatterns;
};
