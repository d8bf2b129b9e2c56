// The baseline of qv7 wordlist --words icu: a plain loop over ICU's word break iterator that
// counts the segments holding a letter or a number into a hash map, with nothing else (no case
// merging, no per-text counts, no sorting). Reads one UTF-8 file, prints its tokens and types.
//
// Usage: word_break_bench FILE
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <unordered_map>

namespace {

bool HoldsLetterOrNumber(const UChar *units, int32_t length) {
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U16_NEXT(units, i, length, c);
    if ((U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_N_MASK)) != 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::cerr << "usage: word_break_bench FILE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  UErrorCode status = U_ZERO_ERROR;
  std::u16string text(bytes.size(), u'\0');
  int32_t length = 0;
  u_strFromUTF8WithSub(reinterpret_cast<UChar *>(text.data()), static_cast<int32_t>(text.size()),
                       &length, bytes.data(), static_cast<int32_t>(bytes.size()), 0xFFFD, nullptr,
                       &status);
  text.resize(static_cast<size_t>(length));
  UBreakIterator *breaks =
      ubrk_open(UBRK_WORD, "", reinterpret_cast<const UChar *>(text.data()), length, &status);
  if (U_FAILURE(status)) {
    std::cerr << "word_break_bench: " << u_errorName(status) << "\n";
    return 1;
  }
  std::unordered_map<std::u16string, int64_t> counts;
  int64_t tokens = 0;
  int32_t start = ubrk_first(breaks);
  for (int32_t end = ubrk_next(breaks); end != UBRK_DONE; end = ubrk_next(breaks)) {
    const UChar *at = reinterpret_cast<const UChar *>(text.data()) + start;
    if (HoldsLetterOrNumber(at, end - start)) {
      ++counts[std::u16string(text, static_cast<size_t>(start), static_cast<size_t>(end - start))];
      ++tokens;
    }
    start = end;
  }
  ubrk_close(breaks);
  std::printf("tokens=%lld types=%zu\n", static_cast<long long>(tokens), counts.size());
  return 0;
}
