// The one-byte set of search-word flags that typed search words, the search engine, simple
// search-word lists and saved colour conditions share; member n is bit n of the byte.
#pragma once

#include <cstdint>

// The members of the set.
enum TMySearchFlag : uint8_t {
  myReplace = 0,
  myConfirmFinds = 1,
  myCaseIsSensitive = 2,
  mySW_To_Avoid = 3,
  myLeftBounded = 4,
  myRightBounded = 5
};

// The one-byte set of search-word flags.
class TMySearchFlags {
 public:
  constexpr TMySearchFlags() = default;
  constexpr explicit TMySearchFlags(uint8_t byte) : bits_(byte) {}

  constexpr uint8_t AsByte() const { return bits_; }
  constexpr bool Contains(TMySearchFlag flag) const { return (bits_ >> flag) & 1u; }
  constexpr void Include(TMySearchFlag flag) { bits_ = static_cast<uint8_t>(bits_ | (1u << flag)); }
  constexpr void Exclude(TMySearchFlag flag) {
    bits_ = static_cast<uint8_t>(bits_ & ~(1u << flag));
  }
  friend constexpr bool operator==(TMySearchFlags, TMySearchFlags) = default;

 private:
  uint8_t bits_ = 0;
};

// The flags of a fresh search word: bounded on both sides (the byte 0x30).
constexpr TMySearchFlags kFreshSearchFlags{0x30};
