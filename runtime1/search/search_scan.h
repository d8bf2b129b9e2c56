// The scan behind the search-and-do engine: finds the next hit of one search word (in the
// engine's internal form, wildcards included) in an 8-bit or UTF-16 buffer with its type words,
// counting words, sentences, paragraphs, headings and sections on the way. The engine
// (search_engines.h) calls it once per hit; a caller may call it directly, as the word chunks
// of painted lines do. Buffers are pointer + length; the scan never reads past the last
// character or its type word, whatever the search word. Positions are 0-based units.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime1/definitions/text_scan_counts.h"
#include "runtime1/text/text_section_boundaries.h"

// One search word as the scan matches it: three case copies of equal length, compared at the
// same index. The lower copy is the one read; units below U+0020 in it are wildcards or tag and
// line units. For an 8-bit buffer the copies hold byte values (0..255).
struct TScanPattern {
  std::u16string_view upper, lower, title;
  bool case_sensitive = false;
  bool left_bounded = true;
  bool right_bounded = true;
};

// The settings of one scan that do not change between calls over a buffer.
struct TScanSettings {
  bool skip_punctuation = false;  // punctuation is passed over like white space after a space
  TSectionEndsMarked ends;        // which kinds of section-end marker the text holds
  // For an 8-bit buffer in a double-byte code page: which byte values begin a two-byte
  // character. Null for single-byte code pages and UTF-16.
  const std::array<bool, 256> *lead_bytes = nullptr;
};

// Where a scan starts and where it found a hit.
struct TScanCursor {
  size_t position = 0;  // in: first position to try; out: the hit start
  // The next position at or after `position` known to begin a character (double-byte buffers
  // only: positions before it are trail bytes and never start a hit).
  size_t next_char_start = 0;
  int32_t hit_characters = 0;  // out: units of the hit with its extension
  int32_t exact_hit_len = 0;   // out: units matched by the search word proper
  // The counting state after the last position counted, handed from call to call.
  TTextSectionCounter::TCarry carry;
};

// Tries every position from cursor.position to the buffer's end as a hit start, counting each
// position once into counts (and in_heading, and cursor.carry) before trying it, and stops at
// the first hit.
// Returns true with cursor.position at the hit start and the hit's lengths; false when the
// buffer's end was reached (every remaining position then counted). types must hold at least
// one word per unit of text; nothing beyond text.size() is read from either. An empty pattern
// finds nothing and counts nothing.
bool NewFindWantedInBuffer(std::u16string_view text, std::span<const uint16_t> types,
                           const TScanPattern &pattern, const TScanSettings &settings,
                           TScanCursor &cursor, TSearchStatsRec &counts, bool &in_heading);
bool NewFindWantedInBuffer(std::string_view text, std::span<const uint16_t> types,
                           const TScanPattern &pattern, const TScanSettings &settings,
                           TScanCursor &cursor, TSearchStatsRec &counts, bool &in_heading);
