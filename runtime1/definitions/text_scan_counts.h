// The counts that a scan of a text keeps and that several folders share: the markers found in a
// text (TTagsFoundArray), the running counts of words, sentences, paragraphs, headings and
// sections (TSearchStatsRec), and the names of the five counting indices.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Counts of the section markers found in a text: sentence start, sentence end, paragraph start,
// paragraph end, heading start, heading end, section start, section end.
using TTagsFoundArray = std::array<int32_t, 8>;

// The indices of the five counts in number, position and out_of.
inline constexpr size_t kCountWord = 0;
inline constexpr size_t kCountSentence = 1;
inline constexpr size_t kCountParagraph = 2;
inline constexpr size_t kCountHeading = 3;
inline constexpr size_t kCountSection = 4;
inline constexpr size_t kCountKinds = 5;

// Running counts of one text scan, each indexed by the constants above.
// number[kCountWord]: word starts passed; number[kCountSentence..kCountSection]: sections of
// that kind ended; position[kCountSentence..kCountSection]: position of the current word in its
// section (1 for the first word after a boundary, 0 before it); out_of[kCountSentence..]:
// position as it stood at the end of the last scan call. position and out_of at kCountWord are
// not used.
struct TSearchStatsRec {
  std::array<int32_t, kCountKinds> number{};
  std::array<int32_t, kCountKinds> position{};
  std::array<int32_t, kCountKinds> out_of{};
  friend bool operator==(const TSearchStatsRec &, const TSearchStatsRec &) = default;
};
