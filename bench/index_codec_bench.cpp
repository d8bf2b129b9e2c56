// The storage of a corpus index, measured on real text: the Brown corpus (brown.zip), its tags
// taken off ("The/at" -> "The"), cut into words by ForEachWord, words lower-cased (Brown is
// ASCII), the token stream repeated --copies times (default 10: about 10 M tokens, as a corpus
// of 100 MB of text has 11 M). Every figure is printed beside the baseline of plain uint32
// arrays measured in the same run:
//   postings  the ascending positions of every word: StreamVByte of differences against
//             Roaring bitmaps (portable form, run-optimised): size, decoding all lists,
//             decoding `the`'s, and the adjacency join of `of` followed by `the`;
//   tokens    the value id at each position (ids given by falling frequency, so frequent words
//             take one byte) in blocks of 128, 256 and 1024: StreamVByte against zstd of the
//             plain ids; size, 100 random contexts of +-10 tokens, and the whole stream read;
//   text      one copy's characters, UTF-8 and UTF-16, by zstd at levels 1, 3 and 9, whole and in
//             blocks of 16, 64 and 256 KiB: size, compression speed, and one block decompressed.
//             (One copy only: ten copies of a text would let a long window find each copy in
//             the one before, which no real corpus offers; sizes are scaled by the copies.)
//   offsets   each token's start and end in UTF-16 units, as the gap from the previous token's
//             end and the token's length, StreamVByte in blocks of 128 with the block's first
//             start beside it; fetching 100 tokens' offsets;
//   estimate  the index per MB of text (UTF-8) for the best choices, against the goal of 1.2.
// Times are the best processor time of --runs runs.
//
// Usage: index_codec_bench [--runs N] [--copies N]
#include <roaring/roaring.h>
#include <streamvbytedelta.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bench/best_timing.h"
#include "platform/integer_blocks.h"
#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "platform/zstd_codec.h"
#include "runtime1/text/sentences_and_words.h"

namespace {

using bench::Best;

// The number of timed runs that each decode, fetch and read is measured over, keeping the best;
// main sets it from --runs and never lets it fall below 1. Encodes and compressions run once.
int g_runs = 5;

// Converts seconds to milliseconds, and the function below converts them to microseconds, for the
// printed columns.
double Ms(double seconds) {
  return seconds * 1e3;
}
double Us(double seconds) {
  return seconds * 1e6;
}

// The corpus as the index would hold it.
struct Corpus {
  // utf8 and utf16 hold one copy only. The other fields cover all copies, so token positions and
  // offsets keep rising from copy to copy.
  std::string utf8;                // one copy of the plain text
  std::u16string utf16;            // the same
  std::vector<std::string> words;  // by id: ids by falling frequency
  std::vector<uint32_t> ids;       // the token stream, all copies
  // Copy n's offsets are shifted by n times one copy's UTF-16 length, as if the copies were one
  // text laid end to end.
  std::vector<uint32_t> starts;    // each token's start in UTF-16 units, all copies
  std::vector<uint32_t> ends;
  // postings[id] lists, in ascending order, every index into ids that holds id, so the lengths of
  // all lists add up to ids.size().
  std::vector<std::vector<uint32_t>> postings;  // by id
};

// A Brown file's text without its tags: each "word/tag" becomes "word", lines kept.
void AppendUntagged(std::string_view tagged, std::string &out) {
  // Walks the text line by line. Within a line, runs of space, tab and CR separate tokens, which
  // are joined again by single spaces, so CRs and repeated blanks are dropped. Every line, the
  // last one included even when the input lacks a final newline, ends with '\n' in out.
  size_t i = 0;
  while (i < tagged.size()) {
    // find gives npos on a last line with no newline, and min turns that into the text's end.
    const size_t line_end = std::min(tagged.find('\n', i), tagged.size());
    bool first = true;
    size_t j = i;
    while (j < line_end) {
      while (j < line_end && (tagged[j] == ' ' || tagged[j] == '\t' || tagged[j] == '\r')) ++j;
      size_t k = j;
      while (k < line_end && tagged[k] != ' ' && tagged[k] != '\t' && tagged[k] != '\r') ++k;
      if (k > j) {
        std::string_view token = tagged.substr(j, k - j);
        const size_t slash = token.rfind('/');
        // The cut is at the last slash, so "1/2/cd" keeps "1/2". A token whose only slash is its
        // first character, such as "/", is kept whole.
        if (slash != token.npos && slash > 0) token = token.substr(0, slash);
        if (!first) out += ' ';
        out += token;
        first = false;
      }
      j = k;
    }
    out += '\n';
    i = line_end + 1;
  }
}

// Concatenates the untagged text of every member whose base name is four characters starting with
// 'c', in archive order. The program exits if the archive cannot be opened, and members that fail
// to extract are skipped.
std::string BrownText(const std::string &zip_name) {
  platform::ZipArchive zip;
  std::string error;
  if (!zip.Open(zip_name, &error)) {
    std::fprintf(stderr, "cannot open %s: %s\n", zip_name.c_str(), error.c_str());
    std::exit(1);
  }
  std::string text;
  for (const platform::ZipEntryInfo &entry : zip.Entries()) {
    // rfind gives npos for a name with no folder, and npos + 1 wraps to 0, so the base is then the
    // whole name.
    const std::string base = entry.name.substr(entry.name.rfind('/') + 1);
    if (base.size() != 4 || base[0] != 'c') continue;  // ca01 ... cr09, not README or cats.txt
    auto bytes = zip.ExtractToBytes(entry.index, platform::kDefaultExtractLimit, &error);
    if (!bytes) continue;
    AppendUntagged({reinterpret_cast<const char *>(bytes->data()), bytes->size()}, text);
  }
  return text;
}

// One copy's tokens are found once. ids, starts, ends and postings are then written copies times
// from them, so the token stream is the same sequence repeated.
Corpus MakeCorpus(const std::string &zip_name, int copies) {
  Corpus c;
  c.utf8 = BrownText(zip_name);
  c.utf16 = platform::Utf8ToUtf16(c.utf8);
  std::vector<std::string> tokens;
  std::vector<uint32_t> starts, ends;
  ForEachWord(c.utf16, [&](size_t start, size_t length) {
    std::string word = platform::Utf16ToUtf8(c.utf16.substr(start, length));
    // Byte-wise tolower leaves any non-ASCII byte to the C locale. For ASCII text each word keeps
    // its length, which the offset fetches check.
    for (char &ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    tokens.push_back(std::move(word));
    starts.push_back(static_cast<uint32_t>(start));
    ends.push_back(static_cast<uint32_t>(start + length));
  });
  std::unordered_map<std::string, uint32_t> counts;
  for (const std::string &t : tokens) ++counts[t];
  std::vector<std::pair<std::string, uint32_t>> by_count(counts.begin(), counts.end());
  // Words with equal counts fall back to alphabetical order, so the ids are the same on every run.
  // For example, two words seen 7 times each get adjacent ids, with the alphabetically first one
  // lower.
  std::sort(by_count.begin(), by_count.end(), [](const auto &a, const auto &b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  std::unordered_map<std::string, uint32_t> id_of;
  for (const auto &[word, count] : by_count) {
    id_of.emplace(word, static_cast<uint32_t>(c.words.size()));
    c.words.push_back(word);
  }
  c.postings.resize(c.words.size());
  const uint32_t units = static_cast<uint32_t>(c.utf16.size());
  for (int copy = 0; copy < copies; ++copy) {
    for (size_t t = 0; t < tokens.size(); ++t) {
      const uint32_t id = id_of[tokens[t]];
      // Each position is the current length of ids, recorded before the id is pushed, so every
      // postings list comes out ascending without a sort.
      c.postings[id].push_back(static_cast<uint32_t>(c.ids.size()));
      c.ids.push_back(id);
      // For example, with one copy of 6,000,000 units, copy 2's token at unit 40 starts at
      // 12,000,040.
      c.starts.push_back(starts[t] + static_cast<uint32_t>(copy) * units);
      c.ends.push_back(ends[t] + static_cast<uint32_t>(copy) * units);
    }
  }
  return c;
}

// Searches words linearly; the index found is the word's id, and the result is words.size() when
// the word is absent.
uint32_t IdOf(const Corpus &c, const std::string &word) {
  return static_cast<uint32_t>(std::find(c.words.begin(), c.words.end(), word) - c.words.begin());
}

// Positions p of `first` with p + 1 in `second`: the adjacency join of two sorted lists.
size_t AdjacentPairs(const std::vector<uint32_t> &first, const std::vector<uint32_t> &second) {
  // A merge: because first is ascending, j only moves forward, so the work is linear in the two
  // lists' lengths. For example, with first {3, 7} and second {4, 9}, p 3 finds 4 (a pair), then p
  // 7 moves j to 9, which is not 8, so the result is 1.
  size_t pairs = 0, j = 0;
  for (uint32_t p : first) {
    while (j < second.size() && second[j] < p + 1) ++j;
    if (j < second.size() && second[j] == p + 1) ++pairs;
  }
  return pairs;
}

// --- Postings ---

struct EncodedLists {
  std::vector<uint8_t> bytes;
  std::vector<size_t> offsets;  // list i is bytes[offsets[i], offsets[i + 1])
};

// Lists are appended one after another with no count in the bytes. offsets says where each list
// starts, and a reader needs each list's length from elsewhere; SvbDecode takes it from postings.
EncodedLists SvbPostings(const Corpus &c) {
  EncodedLists e;
  e.offsets.push_back(0);
  for (const auto &list : c.postings) {
    platform::AppendAscendingUint32s(list, 0, e.bytes);
    e.offsets.push_back(e.bytes.size());
  }
  return e;
}

EncodedLists RoaringPostings(const Corpus &c) {
  EncodedLists e;
  e.offsets.push_back(0);
  for (const auto &list : c.postings) {
    // Each list gets its own bitmap. The bitmap is run-optimised, bytes is grown by exactly its
    // reported portable size, the bitmap is written there, and then it is freed.
    roaring_bitmap_t *bitmap = roaring_bitmap_of_ptr(list.size(), list.data());
    roaring_bitmap_run_optimize(bitmap);
    const size_t size = roaring_bitmap_portable_size_in_bytes(bitmap);
    e.bytes.resize(e.bytes.size() + size);
    roaring_bitmap_portable_serialize(
        bitmap, reinterpret_cast<char *>(e.bytes.data()) + e.bytes.size() - size);
    roaring_bitmap_free(bitmap);
    e.offsets.push_back(e.bytes.size());
  }
  return e;
}

// The span runs from the list's start to the end of all the bytes, not to the next offset; the
// count already set in out decides how many values are read.
void SvbDecode(const Corpus &c, const EncodedLists &e, uint32_t id, std::vector<uint32_t> &out) {
  out.resize(c.postings[id].size());  // the count, as the lexicon would give it
  platform::DecodeAscendingUint32s(
      std::span(e.bytes).subspan(e.offsets[id], e.bytes.size() - e.offsets[id]), 0, out);
}

// The library's decoder called directly, without the bounds check: what the check costs.
void SvbDecodeUnchecked(const Corpus &c, const EncodedLists &e, uint32_t id,
                        std::vector<uint32_t> &out) {
  // Uses the same count and start value 0 as SvbDecode, but passes a raw pointer instead of a
  // span.
  out.resize(c.postings[id].size());
  streamvbyte_delta_decode(e.bytes.data() + e.offsets[id], out.data(),
                           static_cast<uint32_t>(out.size()), 0);
}

void RoaringDecode(const EncodedLists &e, uint32_t id, std::vector<uint32_t> &out) {
  // This reader is given the list's exact byte range. The bitmap's own cardinality then sizes out,
  // and a failed read ends the program.
  roaring_bitmap_t *bitmap = roaring_bitmap_portable_deserialize_safe(
      reinterpret_cast<const char *>(e.bytes.data()) + e.offsets[id],
      e.offsets[id + 1] - e.offsets[id]);
  if (bitmap == nullptr) {
    std::fprintf(stderr, "roaring could not read its own bitmap %u\n", id);
    std::exit(1);
  }
  out.resize(roaring_bitmap_get_cardinality(bitmap));
  roaring_bitmap_to_uint32_array(bitmap, out.data());
  roaring_bitmap_free(bitmap);
}

// The baseline: reading a list costs one copy of its uint32s.
void PlainDecode(const Corpus &c, uint32_t id, std::vector<uint32_t> &out) {
  const auto &list = c.postings[id];
  out.resize(list.size());
  std::memcpy(out.data(), list.data(), list.size() * sizeof(uint32_t));
}

struct PostingsFigures {
  // Bytes of the streamvbyte postings per token position, with their total below; main's estimate
  // uses the total.
  double bytes_per_position = 0;
  size_t bytes = 0;
};

// Each encode runs once. Decoding every list, decoding `the` alone and the `of the` join each run
// g_runs times, keeping the best. The shared buffers a and b are reused across calls, so after the
// first run they seldom need to grow.
PostingsFigures MeasurePostings(const Corpus &c) {
  const uint32_t the = IdOf(c, "the"), of = IdOf(c, "of");
  const size_t positions = c.ids.size();
  std::printf("\n== postings: %zu positions, %zu words; `the` %zu, `of` %zu ==\n", positions,
              c.words.size(), c.postings[the].size(), c.postings[of].size());
  EncodedLists svb, roaring;
  const double svb_encode = Best(1, [&] { svb = SvbPostings(c); }).cpu;
  const double roaring_encode = Best(1, [&] { roaring = RoaringPostings(c); }).cpu;
  std::vector<uint32_t> a, b;
  // all, join and the_only are generic lambdas, so each row passes in its own decoder and the same
  // timing code serves all four forms.
  auto all = [&](auto decode) {
    return Best(g_runs,
                [&] {
                  for (uint32_t id = 0; id < c.postings.size(); ++id) decode(id, a);
                })
        .cpu;
  };
  auto plain_one = [&](uint32_t id, std::vector<uint32_t> &out) { PlainDecode(c, id, out); };
  auto svb_one = [&](uint32_t id, std::vector<uint32_t> &out) { SvbDecode(c, svb, id, out); };
  auto unchecked_one = [&](uint32_t id, std::vector<uint32_t> &out) {
    SvbDecodeUnchecked(c, svb, id, out);
  };
  auto roaring_one = [&](uint32_t id, std::vector<uint32_t> &out) {
    RoaringDecode(roaring, id, out);
  };
  auto join = [&](auto decode) {
    size_t pairs = 0;
    const double t = Best(g_runs, [&] {
                       decode(of, a);
                       decode(the, b);
                       pairs = AdjacentPairs(a, b);
                     }).cpu;
    return std::pair(t, pairs);
  };
  auto the_only = [&](auto decode) { return Best(g_runs, [&] { decode(the, a); }).cpu; };
  std::printf("%-22s %12s %9s %10s %12s %9s %12s\n", "form", "bytes", "B/pos", "encode ms",
              "all lists ms", "the ms", "of+the ms");
  auto row = [&](const char *name, size_t bytes, double encode, auto decode) {
    const auto [join_time, pairs] = join(decode);
    // B/pos is bytes over positions: for example, 15,000,000 bytes for 10,000,000 positions prints
    // 1.500. The base row is 4.000 by construction.
    std::printf("%-22s %12zu %9.3f %10.1f %12.2f %9.3f %12.3f  (%zu pairs)\n", name, bytes,
                static_cast<double>(bytes) / static_cast<double>(positions), Ms(encode),
                Ms(all(decode)), Ms(the_only(decode)), Ms(join_time), pairs);
  };
  row("plain uint32 (base)", positions * 4, 0.0, plain_one);
  row("streamvbyte delta", svb.bytes.size(), svb_encode, svb_one);
  row("  the same, unchecked", svb.bytes.size(), svb_encode, unchecked_one);
  row("roaring (portable)", roaring.bytes.size(), roaring_encode, roaring_one);
  // Returns the streamvbyte figures, since that is the form main's estimate counts for postings.
  return {static_cast<double>(svb.bytes.size()) / static_cast<double>(positions), svb.bytes.size()};
}

// --- Token stream ---

struct Blocks {
  std::vector<uint8_t> bytes;
  std::vector<uint64_t> offsets;  // block i is bytes[offsets[i], offsets[i + 1]), stored too
  // Size counts 8 bytes for each stored offset, the final end offset included, because an index
  // would keep them to find a block.
  size_t Size() const { return bytes.size() + 8 * offsets.size(); }
};

// Cuts values into blocks of `block`, the last possibly shorter: 300 values at 128 give blocks of
// 128, 128 and 44, with four offsets.
Blocks SvbBlocks(const std::vector<uint32_t> &values, size_t block) {
  Blocks b;
  for (size_t i = 0; i < values.size(); i += block) {
    b.offsets.push_back(b.bytes.size());
    platform::AppendUint32s(std::span(values).subspan(i, std::min(block, values.size() - i)),
                            b.bytes);
  }
  b.offsets.push_back(b.bytes.size());
  return b;
}

Blocks ZstdBlocks(const std::vector<uint32_t> &values, size_t block, int level) {
  Blocks b;
  for (size_t i = 0; i < values.size(); i += block) {
    b.offsets.push_back(b.bytes.size());
    const size_t n = std::min(block, values.size() - i);
    // Compresses each block's uint32s as their in-memory bytes, n * 4 of them, into one zstd frame
    // per block.
    const std::vector<uint8_t> frame = platform::ZstdCompress(
        {reinterpret_cast<const uint8_t *>(values.data() + i), n * 4}, level);
    b.bytes.insert(b.bytes.end(), frame.begin(), frame.end());
  }
  b.offsets.push_back(b.bytes.size());
  return b;
}

// Decodes block `k` of `values_total` values into out (resized to the block's count).
using BlockDecoder = std::function<void(size_t k, std::vector<uint32_t> &out)>;

// StreamVByte blocks, each compressed again by zstd.
Blocks SvbZstdBlocks(const std::vector<uint32_t> &values, size_t block, int level) {
  Blocks b;
  std::vector<uint8_t> raw;
  for (size_t i = 0; i < values.size(); i += block) {
    b.offsets.push_back(b.bytes.size());
    raw.clear();
    platform::AppendUint32s(std::span(values).subspan(i, std::min(block, values.size() - i)), raw);
    const std::vector<uint8_t> frame = platform::ZstdCompress(raw, level);
    b.bytes.insert(b.bytes.end(), frame.begin(), frame.end());
  }
  b.offsets.push_back(b.bytes.size());
  return b;
}

BlockDecoder SvbZstdDecoder(const Blocks &b, size_t block, size_t total) {
  // The scratch buffer holds the largest streamvbyte encoding of one block. It sits behind a
  // shared_ptr so that copies of the returned function share it. The lambda keeps b by reference,
  // so b must outlive the decoder.
  auto inflated = std::make_shared<std::vector<uint8_t>>(platform::MaxEncodedUint32sSize(block));
  return [&b, block, total, inflated](size_t k, std::vector<uint32_t> &out) {
    // The block's count is block, or whatever is left for the last block: with 300 values at 128,
    // block 2 gets min(128, 44) = 44.
    out.resize(std::min(block, total - k * block));
    const size_t size = platform::ZstdDecompressInto(
        std::span(b.bytes).subspan(b.offsets[k], b.offsets[k + 1] - b.offsets[k]), *inflated);
    platform::DecodeUint32s(std::span(*inflated).first(size), out);
  };
}

BlockDecoder SvbDecoder(const Blocks &b, size_t block, size_t total) {
  return [&b, block, total](size_t k, std::vector<uint32_t> &out) {
    out.resize(std::min(block, total - k * block));
    // Given the bytes from the block's start to the end of all blocks; the count in out bounds the
    // read.
    platform::DecodeUint32s(std::span(b.bytes).subspan(b.offsets[k]), out);
  };
}

BlockDecoder ZstdDecoder(const Blocks &b, size_t block, size_t total) {
  return [&b, block, total](size_t k, std::vector<uint32_t> &out) {
    out.resize(std::min(block, total - k * block));
    // Decompresses straight into out's memory, viewed as out.size() * 4 bytes.
    platform::ZstdDecompressInto(
        std::span(b.bytes).subspan(b.offsets[k], b.offsets[k + 1] - b.offsets[k]),
        {reinterpret_cast<uint8_t *>(out.data()), out.size() * 4});
  };
}

// The ids of +-10 tokens around each position, through whole blocks.
uint64_t Contexts(const std::vector<uint32_t> &positions, size_t total, size_t block,
                  const BlockDecoder &decode, std::vector<uint32_t> &buffer) {
  // Sums the ids so the reads have a result. Each window covers p - 10 through p + 10, clipped to
  // the stream.
  uint64_t sum = 0;
  for (uint32_t p : positions) {
    const size_t lo = p >= 10 ? p - 10 : 0, hi = std::min<size_t>(total, p + 11);
    // Every block the window touches is decoded whole. With blocks of 128 and p = 130, lo = 120
    // and hi = 141 span blocks 0 and 1: positions 120 to 127 come from block 0 and 128 to 140 from
    // block 1.
    for (size_t k = lo / block; k <= (hi - 1) / block; ++k) {
      decode(k, buffer);
      const size_t first = std::max(lo, k * block), last = std::min(hi, (k + 1) * block);
      for (size_t i = first; i < last; ++i) sum += buffer[i - k * block];
    }
  }
  return sum;
}

// Prints the plain baseline, then four forms at each block size: form 0 is streamvbyte, forms 1
// and 2 are zstd at levels 1 and 3, and form 3 is streamvbyte then zstd 3. Encodes run once;
// contexts and whole-stream reads run g_runs times. Returns the size of streamvbyte in blocks of
// 128, the form the estimate uses.
size_t MeasureTokens(const Corpus &c, const std::vector<uint32_t> &random_positions) {
  const size_t total = c.ids.size();
  std::printf("\n== token stream: %zu tokens, %zu value ids ==\n", total, c.words.size());
  std::printf("%-36s %12s %8s %10s %16s %12s\n", "form", "bytes", "B/tok", "encode ms",
              "100 contexts us", "whole ms");
  std::vector<uint32_t> buffer;
  uint64_t sink = 0;
  const double plain_contexts = Best(g_runs, [&] {
                                  for (uint32_t p : random_positions) {
                                    const size_t lo = p >= 10 ? p - 10 : 0;
                                    const size_t hi = std::min<size_t>(total, p + 11);
                                    for (size_t i = lo; i < hi; ++i) sink += c.ids[i];
                                  }
                                }).cpu;
  const double plain_whole = Best(g_runs, [&] {
                               // The plain whole read is one copy of the ids into the shared
                               // buffer.
                               buffer.assign(c.ids.begin(), c.ids.end());
                               sink += buffer.back();
                             }).cpu;
  std::printf("%-36s %12zu %8.3f %10s %16.1f %12.2f\n", "plain uint32 (base)", total * 4, 4.0, "-",
              Us(plain_contexts), Ms(plain_whole));
  size_t best = total * 4;
  for (size_t block : {128, 256, 1024}) {
    for (int form = 0; form < 4; ++form) {
      Blocks b;
      const double encode = Best(1, [&] {
                              b = form == 0   ? SvbBlocks(c.ids, block)
                                  : form == 3 ? SvbZstdBlocks(c.ids, block, 3)
                                              : ZstdBlocks(c.ids, block, form == 1 ? 1 : 3);
                            }).cpu;
      // The decoder is built after b is filled and captures b by reference, so it is used only
      // within this iteration.
      const BlockDecoder decode = form == 0   ? SvbDecoder(b, block, total)
                                  : form == 3 ? SvbZstdDecoder(b, block, total)
                                              : ZstdDecoder(b, block, total);
      const double contexts = Best(g_runs, [&] {
                                sink += Contexts(random_positions, total, block, decode, buffer);
                              }).cpu;
      const double whole = Best(g_runs, [&] {
                             // offsets has one more entry than there are blocks, hence k + 1.
                             for (size_t k = 0; k + 1 < b.offsets.size(); ++k) decode(k, buffer);
                           }).cpu;
      char name[64];
      const char *forms[] = {"streamvbyte", "zstd 1", "zstd 3", "streamvbyte + zstd 3"};
      std::snprintf(name, sizeof name, "%s, blocks of %zu", forms[form], block);
      std::printf("%-36s %12zu %8.3f %10.1f %16.1f %12.2f\n", name, b.Size(),
                  static_cast<double>(b.Size()) / static_cast<double>(total), Ms(encode),
                  Us(contexts), Ms(whole));
      if (form == 0 && block == 128) best = b.Size();
    }
  }
  // sink is read once here so that every timed read feeds a value that is used; the branch itself
  // has no meaning.
  if (sink == 42) std::printf(" ");
  return best;
}

// --- Text ---

double MeasureText(const Corpus &c, int copies) {
  // For UTF-8 and UTF-16, each level and each block size (0 meaning the whole copy as one frame),
  // compresses once, then times decompressing up to 50 randomly picked frames and reports the time
  // per frame. Returns the UTF-8, level 3, 64 KiB size times copies.
  std::printf("\n== text: one copy, %zu bytes UTF-8, %zu bytes UTF-16; sizes x%d ==\n",
              c.utf8.size(), c.utf16.size() * 2, copies);
  std::printf("%-8s %-6s %-10s %12s %7s %12s %16s\n", "form", "level", "blocks", "bytes (xN)",
              "ratio", "compress MB/s", "one block us");
  const std::span<const uint8_t> utf8(reinterpret_cast<const uint8_t *>(c.utf8.data()),
                                      c.utf8.size());
  const std::span<const uint8_t> utf16(reinterpret_cast<const uint8_t *>(c.utf16.data()),
                                       c.utf16.size() * 2);
  double chosen = 0;
  // A fixed seed shared across all configurations, so the picks are the same each time the program
  // runs.
  std::mt19937 random(11);
  for (int encoding = 0; encoding < 2; ++encoding) {
    const std::span<const uint8_t> text = encoding == 0 ? utf8 : utf16;
    std::printf("%-8s %-6s %-10s %12zu %7.3f %12s %16s\n", encoding == 0 ? "UTF-8" : "UTF-16", "-",
                "plain", text.size() * copies, 1.0, "-", "-");
    for (int level : {1, 3, 9}) {
      for (size_t block : {size_t{0}, size_t{16} << 10, size_t{64} << 10, size_t{256} << 10}) {
        const size_t size = block == 0 ? text.size() : block;
        std::vector<std::vector<uint8_t>> frames;
        const double compress = Best(1, [&] {
                                  for (size_t i = 0; i < text.size(); i += size)
                                    frames.push_back(platform::ZstdCompress(
                                        text.subspan(i, std::min(size, text.size() - i)), level));
                                }).cpu;
        size_t bytes = 0;
        for (const auto &f : frames) bytes += f.size();
        // out holds one block's uncompressed size, or the whole copy when block is 0; only the
        // last frame can be shorter.
        std::vector<uint8_t> out(size);
        std::vector<size_t> picks(std::min<size_t>(50, frames.size()));
        for (size_t &k : picks) k = random() % frames.size();
        const double one = Best(g_runs,
                                [&] {
                                  for (size_t k : picks)
                                    platform::ZstdDecompressInto(frames[k], out);
                                })
                               .cpu /
                           static_cast<double>(picks.size());
        char blocks[32];
        if (block == 0)
          std::snprintf(blocks, sizeof blocks, "whole");
        else
          std::snprintf(blocks, sizeof blocks, "%zu KiB", block >> 10);
        std::printf("%-8s %-6d %-10s %12zu %7.3f %12.1f %16.1f\n",
                    encoding == 0 ? "UTF-8" : "UTF-16", level, blocks, bytes * copies,
                    static_cast<double>(bytes) / static_cast<double>(text.size()),
                    static_cast<double>(text.size()) / 1e6 / compress, Us(one));
        if (encoding == 0 && level == 3 && block == (size_t{64} << 10))
          chosen = static_cast<double>(bytes);
      }
    }
  }
  return chosen * copies;
}

// --- Offsets ---

size_t MeasureOffsets(const Corpus &c, const std::vector<uint32_t> &random_positions) {
  // Measures four stored forms of token offsets, checks every fetched start against the true one,
  // and returns the size of the smallest form.
  const size_t total = c.ids.size();
  std::printf("\n== token offsets: %zu tokens ==\n", total);
  // Without stored lengths, a token's length is its word's (lower-casing keeps lengths), by
  // its value id from the token stream (read here from the plain ids).
  std::vector<uint32_t> word_lengths(c.words.size());
  // These UTF-8 byte lengths stand in for UTF-16 lengths; the check on every fetch ends the
  // program if the two ever differ.
  for (size_t id = 0; id < c.words.size(); ++id)
    word_lengths[id] = static_cast<uint32_t>(c.words[id].size());
  std::printf("%-44s %12s %8s %16s\n", "form", "bytes", "B/tok", "100 offsets us");
  uint64_t sink = 0;
  const double plain = Best(g_runs, [&] {
                         // The baseline reads start and end straight from the uint32 arrays.
                         for (uint32_t p : random_positions) sink += c.starts[p] + c.ends[p];
                       }).cpu;
  std::printf("%-44s %12zu %8.3f %16.2f\n", "plain start+end uint32 (base)", total * 8, 8.0,
              Us(plain));
  // Per block: the start of its first token (8 bytes) and the block's offset (8 bytes), then
  // the gaps from each token's previous token's end (the first's from its own start: 0) and,
  // in one form, the lengths; in the zstd forms those bytes compressed.
  struct Form {
    const char *name;
    size_t block;
    bool with_lengths;
    int zstd_level;  // 0: none
  };
  size_t chosen = 0;
  for (const Form form : {Form{"streamvbyte gaps + lengths, 128", 128, true, 0},
                          Form{"streamvbyte gaps (lengths known), 128", 128, false, 0},
                          Form{"streamvbyte gaps + lengths, zstd 3, 1024", 1024, true, 3},
                          Form{"streamvbyte gaps, zstd 3, 1024", 1024, false, 3}}) {
    const size_t block = form.block;
    Blocks b;
    std::vector<uint64_t> firsts;
    std::vector<uint32_t> gaps, lengths;
    std::vector<uint8_t> raw;
    for (size_t i = 0; i < total; i += block) {
      const size_t n = std::min(block, total - i);
      gaps.assign(n, 0);
      lengths.assign(n, 0);
      for (size_t j = 0; j < n; ++j) {
        // The block's first gap is 0 because its start is kept in firsts. The other gaps are the
        // blanks between tokens, which are small numbers.
        gaps[j] = j == 0 ? 0 : c.starts[i + j] - c.ends[i + j - 1];
        lengths[j] = c.ends[i + j] - c.starts[i + j];
      }
      b.offsets.push_back(b.bytes.size());
      firsts.push_back(c.starts[i]);
      raw.clear();
      platform::AppendUint32s(gaps, raw);
      if (form.with_lengths) platform::AppendUint32s(lengths, raw);
      // In the zstd forms, a block's gap and length bytes together become one frame.
      if (form.zstd_level != 0) raw = platform::ZstdCompress(raw, form.zstd_level);
      b.bytes.insert(b.bytes.end(), raw.begin(), raw.end());
    }
    b.offsets.push_back(b.bytes.size());
    // Adds 8 bytes per block for firsts to Size's bytes and offsets.
    const size_t size = b.Size() + 8 * firsts.size();
    std::vector<uint32_t> g(block), l(block);
    // Twice one block's largest encoding, room for gaps and lengths together.
    std::vector<uint8_t> inflated(platform::MaxEncodedUint32sSize(block) * 2);
    const double fetch =
        Best(g_runs, [&] {
          for (uint32_t p : random_positions) {
            const size_t k = p / block, n = std::min(block, total - k * block);
            g.resize(n);
            l.resize(n);
            std::span<const uint8_t> bytes =
                std::span(b.bytes).subspan(b.offsets[k], b.offsets[k + 1] - b.offsets[k]);
            if (form.zstd_level != 0)
              bytes = std::span(inflated).first(platform::ZstdDecompressInto(bytes, inflated));
            // DecodeUint32s returns the number of bytes it used, which is where the lengths begin.
            const size_t used = platform::DecodeUint32s(bytes, g);
            if (form.with_lengths)
              platform::DecodeUint32s(bytes.subspan(used), l);
            else
              for (size_t i = 0; i < n; ++i) l[i] = word_lengths[c.ids[k * block + i]];
            uint64_t at = firsts[k];
            // Adds every gap up to and including the token, and every length before it. For a
            // block starting at 100 with tokens [100,103), [104,107) and [110,...), the gaps are
            // 0, 1, 3 and the lengths 3, 3, so token 2 is 100 + 0 + 3 + 1 + 3 + 3 = 110.
            for (size_t i = 0; i <= p - k * block; ++i) at += g[i] + (i < p - k * block ? l[i] : 0);
            if (at != c.starts[p]) {
              std::fprintf(stderr, "offsets: token %u read back as %llu, not %u\n", p,
                           static_cast<unsigned long long>(at), c.starts[p]);
              std::exit(1);
            }
            sink += at;
          }
        }).cpu;
    std::printf("%-44s %12zu %8.3f %16.2f\n", form.name, size,
                static_cast<double>(size) / static_cast<double>(total), Us(fetch));
    if (chosen == 0 || size < chosen) chosen = size;
  }
  if (sink == 42) std::printf(" ");
  return chosen;
}

}  // namespace

// Options are read in pairs. An unknown name or a lone last argument is ignored, and both values
// are kept at 1 or more.
int main(int argc, char **argv) {
  int copies = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) g_runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--copies") == 0) copies = std::max(1, std::atoi(argv[i + 1]));
  }
  const std::string zip = std::string(QV7_SHARED_DATA_DIR) + "/brown.zip";
  Corpus c;
  const double prepare = Best(1, [&] { c = MakeCorpus(zip, copies); }).cpu;
  std::printf(
      "Brown x%d: %zu tokens, %zu bytes of UTF-8 text (%zu a copy), %zu distinct words "
      "(lower-cased); prepared in %.1f s\n",
      copies, c.ids.size(), c.utf8.size() * copies, c.utf8.size(), c.words.size(), prepare);
  std::mt19937 random(5);
  // The same 100 positions, drawn from a fixed seed, serve both the token fetches and the offset
  // fetches.
  std::vector<uint32_t> random_positions(100);
  for (uint32_t &p : random_positions) p = static_cast<uint32_t>(random() % c.ids.size());

  const PostingsFigures postings = MeasurePostings(c);
  const size_t tokens = MeasureTokens(c, random_positions);
  const double text = MeasureText(c, copies);
  const size_t offsets = MeasureOffsets(c, random_positions);

  // The lexicon: each word's UTF-8, plus its offset, count and postings offset (4 + 4 + 8).
  size_t lexicon = 0;
  for (const std::string &w : c.words) lexicon += w.size() + 16;
  const double text_mb = static_cast<double>(c.utf8.size()) * copies / 1e6;
  // Sums the four chosen forms with the lexicon; text is already in bytes and scaled by copies.
  const double total = static_cast<double>(postings.bytes + tokens + offsets + lexicon) + text;
  std::printf("\n== estimate per MB of UTF-8 text (%.1f MB) ==\n", text_mb);
  auto part = [&](const char *name, double bytes) {
    // Each part is printed as MB of index per MB of UTF-8 text: for example, 12,000,000 bytes over
    // 10 MB of text prints 1.200, the goal's limit.
    std::printf("%-44s %8.3f MB/MB\n", name, bytes / 1e6 / text_mb);
  };
  part("postings (streamvbyte delta)", static_cast<double>(postings.bytes));
  part("token stream (streamvbyte, blocks of 128)", static_cast<double>(tokens));
  part("text (UTF-8, zstd 3, blocks of 64 KiB)", text);
  part("offsets (the smallest form above)", static_cast<double>(offsets));
  part("lexicon (words + 16 bytes each)", static_cast<double>(lexicon));
  part("whole index (goal: at most 1.2)", total);
  return 0;
}
