// The scan behind the search-and-do engine: finds the next hit of one search word (in the
// engine's internal form, wildcards included) in an 8-bit or UTF-16 buffer with its type words,
// counting words, sentences, paragraphs, headings and sections on the way. The engine
// (search_engines.h) calls it once per hit; a caller may call it directly, as the word chunks
// of painted lines do.
//
// Rules:
// - Buffers are pointer + length; the scan never reads past the last character or its type
//   word, whatever the search word. Positions are 0-based units of the buffer.
// - A search word with "*" inside it is matched by trying the rest of the word at each place
//   the "*" may end; what the matcher learns about such places (which end in a match, which
//   cannot) is kept in the cursor from call to call, so that a long word is not walked again
//   from every start: the scan of a buffer takes time in proportion to its length for the
//   usual search words. The cursor belongs to one buffer and one search word.
// - Long scans yield: the matcher calls the yield hook (platform/yield_hook.h) every
//   kScanStepsPerYield steps, so that a host can deliver a cancel request by raising from its
//   hook; and a time limit in the settings ends a scan that passes it with platform::Error
//   ("the search word ran out of time (N ms)"), as a regular expression's limit does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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
  // Milliseconds the scans of one cursor may take together, counted from its first call; 0 or
  // less: no limit.
  int64_t time_limit_ms = 0;
  // Whether the matcher keeps what it learns between starts (see above); the hits are the same
  // either way (off only for comparisons).
  bool remember = true;
};

// How often the matcher calls the yield hook and reads the clock, in steps.
inline constexpr uint64_t kScanStepsPerYield = uint64_t{1} << 14;

// What the matcher has learnt over one buffer and search word; kept by the cursor.
struct TScanMemo;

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
  // Steps the matcher has taken over all calls with this cursor: one per unit of the search
  // word tried and per place a "*" was moved to (a measure of the work, for tests).
  uint64_t match_steps = 0;
  // Made by the first call; copies of the cursor share it. Dropped (and made again) when the
  // cursor is used with another buffer or search word.
  std::shared_ptr<TScanMemo> memo;
};

// Tries every position from cursor.position to the buffer's end as a hit start, counting each
// position once into counts (and in_heading, and cursor.carry) before trying it, and stops at
// the first hit.
// Returns true with cursor.position at the hit start and the hit's lengths; false when the
// buffer's end was reached (every remaining position then counted). types must hold at least
// one word per unit of text; nothing beyond text.size() is read from either. An empty pattern
// finds nothing and counts nothing. Raises platform::Error when the settings' time limit has
// passed, and whatever the yield hook raises; counts and in_heading are then as they were at
// the call, and the cursor must not be used again.
bool NewFindWantedInBuffer(std::u16string_view text, std::span<const uint16_t> types,
                           const TScanPattern &pattern, const TScanSettings &settings,
                           TScanCursor &cursor, TSearchStatsRec &counts, bool &in_heading);
bool NewFindWantedInBuffer(std::string_view text, std::span<const uint16_t> types,
                           const TScanPattern &pattern, const TScanSettings &settings,
                           TScanCursor &cursor, TSearchStatsRec &counts, bool &in_heading);
