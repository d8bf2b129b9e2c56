// Text files of a corpus: what a file holds (8-bit text, UTF-8, UTF-16 of either byte order,
// a zip archive or a word-processor document), decoding its bytes to UTF-16, loading it as
// lines, converting an 8-bit file to UTF-16 in place, saving and inserting text, and the
// checksum of a file.
//
// Decoding always starts from the raw bytes of one file and from nothing else: a UTF-16 mark
// or a UTF-16 text without one gives UTF-16 (a file cut to an odd length keeps its mark's
// word: its last byte is dropped, and the decoding says so); the UTF-8 signature, or bytes that are
// UTF-8 throughout, give UTF-8 (decoded once, the signature dropped); anything else is 8-bit text
// of the code page the caller names (0: the process ANSI code page). So 8-bit text whose first
// accented letters happen to look like a UTF-8 sequence still reads as 8-bit text, and nothing
// that an earlier file set changes how the next one is read.
//
// Every file these routines change is replaced through platform::WriteFileAtomically: a new
// file takes the old one's place only when it is complete, so a failure reports false and
// leaves the old file as it was. File names are UTF-16, as the interfaces receive them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/streams.h"

// The kinds of content a file can show; member n is bit n of TFileContentsSet.
enum TFileContentsTypes : uint8_t {
  _8_bit = 0,            // 8-bit text, plain ASCII included
  _UTF8 = 1,             // UTF-8 text
  _16_bit = 2,           // UTF-16 little-endian text
  _early_Word = 3,       // an early word-processor document (DB A5 2D 00)
  _Storage = 4,          // a compound storage document (D0 CF 11 E0)
  _Zip = 5,              // a zip archive (50 4B 03 04)
  _16_bit_reversed = 6,  // UTF-16 big-endian text
};

// The one-byte set of content kinds, as saved file records store it.
class TFileContentsSet {
 public:
  constexpr TFileContentsSet() = default;
  constexpr explicit TFileContentsSet(uint8_t byte) : bits_(byte) {}
  constexpr TFileContentsSet(std::initializer_list<TFileContentsTypes> kinds) {
    for (const TFileContentsTypes kind : kinds) Include(kind);
  }

  constexpr uint8_t AsByte() const { return bits_; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr bool Contains(TFileContentsTypes kind) const { return (bits_ >> kind) & 1u; }
  constexpr void Include(TFileContentsTypes kind) {
    bits_ = static_cast<uint8_t>(bits_ | (1u << kind));
  }
  friend constexpr bool operator==(TFileContentsSet, TFileContentsSet) = default;

 private:
  uint8_t bits_ = 0;
};

// --- Detection ---

// The kinds of a buffer holding the start of a file (quick mode: its first four bytes decide)
// or the whole file (thorough). Buffers of three bytes or fewer are of no kind. A zip, compound
// storage or early word-processor signature gives that kind alone. Quick mode gives _UTF8 for
// the UTF-8 signature and then _16_bit for FF FE, _16_bit_reversed for FE FF, else _8_bit (so
// signed UTF-8 is {_8_bit, _UTF8}). Thorough mode gives UTF-16 for a buffer with a mark, of
// any length (an odd last byte is a cut, as of a file copied short), or for UTF-16 text
// without one (big-endian when the mark or the text says so), else
// _UTF8 for the signature, else _UTF8 when the first non-ASCII sequence before any zero byte
// is well-formed UTF-8, else _8_bit.
TFileContentsSet FileBufferType(std::span<const uint8_t> buffer, bool thorough);

// FileBufferType of a file's first four bytes (quick) or of the whole file (thorough; files
// above kMaxThoroughBytes are judged on that many first bytes, and a pipe or a device, read as
// a stream, on at most platform::kDefaultExtractLimit). Files shorter than four bytes and read
// errors give the empty set. Raises platform::FileOpenError when the file cannot be opened.
constexpr uint64_t kMaxThoroughBytes = uint64_t{1} << 30;
TFileContentsSet FileContentsType(std::u16string_view file_name, bool thorough);

// -1, 0 or 1 as the first set, read as the number of its byte, is below, equal to or above
// the second.
int32_t FileContentsComparison(TFileContentsSet a, TFileContentsSet b);

// True when the buffer is longer than three bytes and starts with a UTF-16 mark of either
// order or reads as UTF-16 text without one.
bool StringIsInUnicode(std::span<const uint8_t> buffer);
// StringIsInUnicode of a whole file; false for a missing, unreadable or empty file.
bool TextFileInUnicode(std::u16string_view file_name);

// The members of a set as they are named in qv7's output ("8bit", "utf8", "utf16le",
// "utf16be", "early_word", "storage", "zip"), comma-joined in the order of their bits.
std::string FileContentsNames(TFileContentsSet kinds);

// --- Decoding ---

enum class TTextEncoding : uint8_t { kEightBit, kUtf8, kUtf16LE, kUtf16BE };

// A decoded text and how its bytes were encoded, so that it can be written back the same way.
struct TDecodedText {
  std::u16string text;
  TTextEncoding encoding = TTextEncoding::kEightBit;
  bool marked = false;     // the bytes began with a byte-order mark or the UTF-8 signature
  uint32_t code_page = 0;  // the code page of 8-bit text (never 0: the ANSI page resolved)
  // UTF-16 of an odd number of bytes: the last byte, half a unit, was dropped. Readers of a
  // corpus report it (OddByteDroppedNote) and go on with the text.
  bool odd_byte_dropped = false;
};

// What a reader reports of a text whose decoding dropped an odd last byte.
std::string OddByteDroppedNote();

// The code page argument that asks DecodedTextBytes to take the code page that ICU's charset
// detector guesses for 8-bit text (the ANSI code page when it has no usable guess).
constexpr uint32_t kGuessedCodePage = 0xFFFFFFFFu;

// Whether the bytes are no text at all but binary data (a program, an image): a zero byte
// among the first 8 KiB of bytes that are not UTF-16. Text never holds a zero byte, except
// as half of a UTF-16 unit.
bool LooksLikeBinaryData(std::span<const uint8_t> bytes);

// A warning for 8-bit text that is probably read in the wrong code page, or empty. The text
// (its first kCharsetSampleBytes) is suspect when, read in `code_page` (0: the ANSI code
// page), most of its letters lie beyond ASCII, ICU's charset detector is confident (50 or
// more) of another code page, and that page reads other letters from the same bytes: a
// Hebrew text read as Windows-1252, say, whose words are then made of Latin letters that no
// search word matches. Empty for UTF-8 and UTF-16, for plain ASCII, and when the caller
// asks for the guess itself (kGuessedCodePage).
std::optional<std::string> CodePageWarning(std::span<const uint8_t> bytes, uint32_t code_page);

// The bytes of a whole file as UTF-16 (see the opening comment); 8-bit text is read in
// `code_page` (0: the ANSI code page; an unknown page reads as Windows-1252). Never fails:
// malformed sequences become U+FFFD.
TDecodedText DecodedTextBytes(std::span<const uint8_t> bytes, uint32_t code_page);
// How DecodedTextBytes would decode the bytes (its encoding, mark and code page), without the
// text: for callers that keep 8-bit text as bytes.
TDecodedText DecodingOfBytes(std::span<const uint8_t> bytes, uint32_t code_page);
// The bytes decoded as `how` (from DecodingOfBytes of the same bytes) says, so that a caller
// that asked already does not recognise the bytes twice.
TDecodedText DecodedTextBytes(std::span<const uint8_t> bytes, const TDecodedText &how);

// The text encoded as `how` says, the mark or signature included when `how.marked`. False when
// a character has no form in an 8-bit code page (then `bytes` is unspecified).
bool EncodedText(std::u16string_view text, const TDecodedText &how, std::vector<uint8_t> &bytes);

// --- Loading as lines ---

// The lines of a text: cut at CR, LF and CR LF when line_break is CR LF, otherwise at each
// occurrence of line_break. A break at the very end makes no empty last line.
std::vector<std::u16string> SplitTextLines(std::u16string_view text,
                                           std::u16string_view line_break);

// Lines of a text file, loaded from its raw bytes. Stands in for the platform's string list
// with its one added flag.
class TPossiblyDodgyTextStringlist {
 public:
  // Whether the file loaded last began with the UTF-8 signature; set by every load.
  bool SignedUTF8 = false;
  // Ends each line in Text(); a list whose break is CR LF splits at CR, LF and CR LF.
  std::u16string LineBreak = u"\r\n";
  // The code page of 8-bit files (0: the ANSI code page).
  uint32_t CodePage = 0;
  std::vector<std::u16string> Strings;

  // Replaces the lines by those of the file. Raises platform::FileOpenError when the file
  // cannot be read; the list is then as it was.
  void LoadFromFile(std::u16string_view file_name);
  // LoadFromFile answering with a value: false, the list as it was and a message in *error
  // when one is given, when the file cannot be read.
  bool TryLoadFromFile(std::u16string_view file_name, std::string *error = nullptr);
  // Replaces the lines by those of the text; an empty text leaves the list empty.
  void SetText(std::u16string_view text);
  // The lines, each followed by LineBreak.
  std::u16string Text() const;
  // How the file loaded last was encoded.
  const TDecodedText &Loaded() const { return loaded_; }

 private:
  TDecodedText loaded_;
};

// The whole text of a file as TPossiblyDodgyTextStringlist loads it, lines joined and ended by
// CR LF; empty when the file does not exist. Raises platform::FileOpenError when it exists
// but cannot be read.
std::u16string TextFileContents(std::u16string_view file_name);
// TextFileContents answering with a value: empty optional, with a message in *error when one
// is given, where TextFileContents raises.
std::optional<std::u16string> TryTextFileContents(std::u16string_view file_name,
                                                  std::string *error = nullptr);

// --- Converting, saving and inserting ---

// Rewrites an 8-bit or UTF-8 file as UTF-16 little-endian with the mark FF FE: UTF-8 (signed,
// or valid throughout) as UTF-8, other bytes in the code page of the locale. A file that is
// UTF-16 already is left as it is. True when the file is UTF-16 afterwards; false, the file
// untouched, when it does not exist, cannot be read or cannot be replaced.
bool ConvertATextFileAnsiToUTF16(std::u16string_view file_name, uint32_t lcid);

// Replaces the file with FF FE and the text's UTF-16 units. An empty text writes nothing and
// gives false; so does a failed write, which leaves an older file as it was.
bool SavedTextAsStream(std::u16string_view text, std::u16string_view file_name);

// Insert text so that it starts at character `position` (1-based; 0 means 1, and a position
// past the end appends), keeping every other byte of the file's text, line ends included.
// With `backup` the file is first copied to the same name with the extension ".bak".
// InsertIntoFileA takes 8-bit text in the ANSI code page and writes the file back in the
// encoding it had; InsertIntoFileW writes UTF-16 little-endian with the mark FF FE. False, the
// file untouched, when the backup cannot be made, a character of the result has no form in
// the file's 8-bit code page, or the file cannot be replaced. Raises platform::FileOpenError
// when the file cannot be read.
bool InsertIntoFileA(std::u16string_view file_name, std::string_view text, bool backup,
                     uint32_t position);
bool InsertIntoFileW(std::u16string_view file_name, std::u16string_view text, bool backup,
                     uint32_t position);

// --- Checksums ---

// A file opened for reading whose one extra operation is the checksum of the whole file.
class TMyCheckSumFileStream : public platform::FileStream {
 public:
  explicit TMyCheckSumFileStream(const std::string &native_file_name)
      : FileStream(native_file_name, Mode::kOpenRead) {}
  // My4Checksum over every byte of the file, read from its start in blocks: the sum of its
  // little-endian 32-bit words modulo 2^32, a last incomplete word left out. 0 when a read
  // fails.
  uint32_t CheckSum();
};

// The checksum of a whole file (TMyCheckSumFileStream); 0 when it does not exist. A pipe or a
// device is read once as a stream. Raises platform::FileOpenError when it exists but cannot be
// opened, or is a stream that goes on beyond platform::kDefaultExtractLimit bytes.
uint32_t CheckSumOfAFile(std::u16string_view file_name);
