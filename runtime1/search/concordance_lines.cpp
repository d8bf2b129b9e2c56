#include "runtime1/search/concordance_lines.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/case_mapping.h"
#include "platform/char_types.h"
#include "platform/charset_detection.h"
#include "platform/code_pages.h"
#include "platform/utf16_text.h"
#include "runtime1/text/myUnicodeNew.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_files.h"
#include "runtime1/text/text_section_boundaries.h"

namespace qv7 {

namespace {

// A locale whose ANSI code page is `code_page`, so that the type array of an 8-bit text is
// built in the page the text is read in; empty when none of these is it.
std::optional<uint32_t> LocaleOfCodePage(uint32_t code_page) {
  static const std::pair<uint32_t, uint32_t> kLocales[] = {
      {874, 0x041E},  {932, 0x0411},  {936, 0x0804},  {949, 0x0412},  {950, 0x0404},
      {1250, 0x0405}, {1251, 0x0419}, {1252, 0x0409}, {1253, 0x0408}, {1254, 0x041F},
      {1255, 0x040D}, {1256, 0x0401}, {1257, 0x0425}, {1258, 0x042A}};
  for (const auto &[page, lcid] : kLocales)
    if (page == code_page) return lcid;
  return std::nullopt;
}

bool IsTabOrBreak(char c) {
  return c == '\t' || c == '\r' || c == '\n';
}

void BlankTabsAndBreaks(std::span<char> text) {
  for (char &c : text) c = IsTabOrBreak(c) ? ' ' : c;
}

// Copies the units of the text up to its first one outside ASCII to `out`, a byte each;
// returns how many it copied.
size_t CopyAsciiUnits(std::u16string_view units, char *out) {
  size_t i = 0;
  for (; i + 4 <= units.size(); i += 4) {
    uint64_t four;
    std::memcpy(&four, units.data() + i, 8);
    if ((four & 0xFF80FF80FF80FF80ull) != 0) break;
    for (size_t k = i; k < i + 4; ++k) out[k] = static_cast<char>(units[k]);
  }
  for (; i < units.size() && units[i] < 0x80; ++i) out[i] = static_cast<char>(units[i]);
  return i;
}

bool IsWordUnit(char16_t c) {
  uint16_t type = 0;
  platform::GetStringTypeW(platform::CT_CTYPE1, std::u16string_view(&c, 1), std::span(&type, 1));
  return (type & (platform::C1_ALPHA | platform::C1_DIGIT)) != 0;
}

// The first word of the text from its start or from its end, upper-cased for the locale.
std::u16string NearestWord(std::u16string_view text, bool from_start, uint32_t lcid) {
  std::u16string word;
  if (from_start) {
    size_t i = 0;
    while (i < text.size() && !IsWordUnit(text[i])) ++i;
    while (i < text.size() && IsWordUnit(text[i])) word += text[i++];
  } else {
    size_t i = text.size();
    while (i > 0 && !IsWordUnit(text[i - 1])) --i;
    size_t end = i;
    while (i > 0 && IsWordUnit(text[i - 1])) --i;
    word = text.substr(i, end - i);
  }
  platform::UpperCaseInPlace(std::span<char16_t>(word.data(), word.size()), lcid);
  return word;
}

constexpr ColumnType kText = ColumnType::kText, kInteger = ColumnType::kInteger;

const std::array<ConcordColumn, kConcordColumnCount> kColumns = {{
    {"file", kText, "the text's name: its path, or \"archive.zip:member\", or \"-\""},
    {"search_number", kInteger, "which search word or regular expression found it, from 0"},
    {"hit_pos_in_characters", kInteger,
     "where the hit starts, in 0-based units of the buffer searched: UTF-16 units, or bytes of "
     "an 8-bit text searched as bytes"},
    {"hit_characters", kInteger, "units of the hit, run on to the end of its word"},
    {"exact_hit_len", kInteger, "units matched by the search word itself"},
    {"words", kInteger,
     "words counted up to the hit, each at the white space before it (the hit's word counted, "
     "a text's first word not)"},
    {"sentences", kInteger, "sentences ended before the hit"},
    {"paragraphs", kInteger, "paragraphs ended before the hit"},
    {"headings", kInteger, "headings ended before the hit; -1 outside a heading"},
    {"sections", kInteger, "sections ended before the hit"},
    {"pos_in_sentence", kInteger, "the place of the hit's word in its sentence, counted as words"},
    {"pos_in_paragraph", kInteger, "the place of the hit's word in its paragraph"},
    {"pos_in_heading", kInteger, "the place of the hit's word in its heading; -1 outside one"},
    {"pos_in_section", kInteger, "the place of the hit's word in its section"},
    {"left", kText, "the left context: up to the width's units before the hit"},
    {"hit", kText, "the hit"},
    {"right", kText, "the right context: up to the width's units after the hit"},
}};

}  // namespace

// ---- SearchedText

const SearchedText::Utf8Table &SearchedText::Utf8OfBytes(uint32_t code_page) {
  // Made once per code page; the map's entries never move, so a table found stays valid.
  static std::mutex mutex;
  static std::map<uint32_t, Utf8Table> tables;
  const std::lock_guard<std::mutex> lock(mutex);
  const auto [table, made] = tables.try_emplace(code_page);
  for (int byte = 0; made && byte < 256; ++byte) {
    const char unit = IsTabOrBreak(static_cast<char>(byte)) ? ' ' : static_cast<char>(byte);
    std::string utf8 =
        platform::Utf16ToUtf8(platform::ToUtf16(std::string_view(&unit, 1), code_page));
    utf8.resize(std::min<size_t>(utf8.size(), 3));
    table->second[byte].length = static_cast<uint8_t>(utf8.size());
    std::copy(utf8.begin(), utf8.end(), table->second[byte].bytes.begin());
  }
  return table->second;
}

SearchedText::SearchedText(platform::WholeFile &bytes, const SearchedTextSettings &settings)
    : lcid_(settings.lcid) {
  const std::span<const uint8_t> span = bytes.span();
  const TDecodedText how = DecodingOfBytes(span, settings.code_page);
  odd_byte_dropped_ = how.odd_byte_dropped;
  if (how.encoding == TTextEncoding::kEightBit && !settings.lcid_given)
    lcid_ = LocaleOfCodePage(how.code_page).value_or(settings.lcid);
  const bool one_for_one =
      platform::IsSingleByteCodePage(how.code_page) && LCIDToCodePage(lcid_) == how.code_page;
  const auto all_ascii = [span] {
    return platform::AsciiPrefixLength(
               {reinterpret_cast<const char *>(span.data()), span.size()}) == span.size();
  };
  const bool ascii_kept = settings.utf16 && settings.ascii_as_bytes && one_for_one && all_ascii();
  if (how.encoding == TTextEncoding::kEightBit &&
      ((!settings.utf16 && (settings.bytes || one_for_one)) || ascii_kept)) {
    code_page_ = how.code_page;
    bytes_ = std::move(bytes);
    if (platform::IsSingleByteCodePage(code_page_)) {
      byte_utf8_ = &Utf8OfBytes(code_page_);
      keeps_ascii_ = true;
      for (int byte = 0; byte < 0x80; ++byte) {
        const Utf8OfByte &utf8 = (*byte_utf8_)[byte];
        const char as_is = IsTabOrBreak(static_cast<char>(byte)) ? ' ' : static_cast<char>(byte);
        keeps_ascii_ = keeps_ascii_ && utf8.length == 1 && utf8.bytes[0] == as_is;
      }
    }
  } else {
    utf16_ = DecodedTextBytes(span, how).text;
  }
}

void SearchedText::AppendUtf8(size_t from, size_t to, std::string &out) const {
  to = std::min(to, size());
  if (from >= to) return;
  if (byte_utf8_ != nullptr) {
    // In a code page that keeps ASCII, ASCII bytes are their own UTF-8: copied at once up to
    // the first other byte.
    const std::string_view slice = bytes().substr(from, to - from);
    const size_t ascii = keeps_ascii_ ? platform::AsciiPrefixLength(slice) : 0;
    out.append(slice.substr(0, ascii));
    BlankTabsAndBreaks(std::span(out).last(ascii));
    for (const uint8_t byte : bytes_.span().subspan(from + ascii, to - from - ascii)) {
      const Utf8OfByte &utf8 = (*byte_utf8_)[byte];
      out.append(utf8.bytes.data(), utf8.length);
    }
    return;
  }
  const size_t begin = out.size();
  if (!eight_bit()) {
    // Contexts are mostly ASCII: its units are copied as they are, without a conversion, up
    // to the first other unit (never half of a pair); the rest is converted.
    const std::u16string_view units = utf16().substr(from, to - from);
    out.resize(begin + units.size());
    const size_t ascii = CopyAsciiUnits(units, out.data() + begin);
    out.resize(begin + ascii);
    if (ascii < units.size()) out += platform::Utf16ToUtf8(units.substr(ascii));
  } else {
    out += platform::Utf16ToUtf8(Slice(from, to));
  }
  // Tabs and line breaks are single bytes of UTF-8 that no other character contains.
  BlankTabsAndBreaks(std::span(out).subspan(begin));
}

std::u16string SearchedText::Slice(size_t from, size_t to) const {
  to = std::min(to, size());
  if (from >= to) return {};
  std::u16string slice = eight_bit()
                             ? platform::ToUtf16(bytes().substr(from, to - from), code_page_)
                             : utf16_.substr(from, to - from);
  std::replace_if(
      slice.begin(), slice.end(), [](char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; },
      u' ');
  return slice;
}

size_t SearchedText::CharacterStartAtOrBefore(size_t at) const {
  return eight_bit() ? platform::CharacterStartAtOrBefore(bytes(), at, code_page_)
                     : platform::CharacterStartAtOrBefore(utf16_, at);
}

// ---- Lines

namespace {

// Where the contexts of a hit begin and end: [left_start, start) the left context, [start, end)
// the hit, [end, right_end) the right context.
struct ContextBounds {
  size_t left_start, start, end, right_end;
};

ContextBounds BoundsOf(const TSearchFound_Rec &hit, const SearchedText &text, size_t width) {
  const size_t start = static_cast<size_t>(hit.hit_pos_in_characters);
  const size_t end = start + static_cast<size_t>(std::max(hit.hit_characters, 0));
  // A cut inside a character moves to the nearer end of the context: the left context then
  // begins after that character, the right one ends before it.
  size_t left_start = start >= width ? start - width : 0;
  if (text.CharacterStartAtOrBefore(left_start) != left_start) ++left_start;
  const size_t right_end = text.CharacterStartAtOrBefore(std::min(end + width, text.size()));
  return {left_start, start, end, right_end};
}

// The words of a stretch of text as (start, length) in its units.
using WordSpans = std::vector<std::pair<size_t, size_t>>;
WordSpans WordsOf(std::u16string_view text) {
  WordSpans words;
  ForEachWord(text, [&](size_t start, size_t length) { words.emplace_back(start, length); });
  return words;
}

// Where the words of a stretch that begins inside a context are surely the context's own: past
// its first character that is no part of a word (the word splitter is between words there,
// whatever came before); the stretch's size when it holds none.
size_t FirstSureWordStart(std::u16string_view stretch) {
  const uint8_t *table = word_rules::UnitClassTable();
  size_t units = 1;
  for (size_t i = 0; i < stretch.size(); i += units)
    if (word_rules::ClassAt(stretch, i, table, units) == word_rules::kOther) return i + units;
  return stretch.size();
}

// The stretches read start at this many units and double until the word is sure.
constexpr size_t kFirstStretch = 256;

std::u16string LeftContextWord(const SearchedText &text, const ContextBounds &at, size_t distance) {
  if (at.left_start >= at.start) return {};
  for (size_t stretch = kFirstStretch;; stretch *= 2) {
    const bool whole = at.start - at.left_start <= stretch;
    const size_t from = whole ? at.left_start : text.CharacterStartAtOrBefore(at.start - stretch);
    const std::u16string units = text.Slice(from, at.start);
    const WordSpans words = WordsOf(units);
    const size_t sure = whole ? 0 : FirstSureWordStart(units);
    const auto first_sure = std::find_if(words.begin(), words.end(),
                                         [&](const auto &word) { return word.first >= sure; });
    const auto sure_words = static_cast<size_t>(words.end() - first_sure);
    if (sure_words >= distance) {
      const auto &[start, length] = words[words.size() - distance];
      return units.substr(start, length);
    }
    if (whole) return {};
  }
}

std::u16string RightContextWord(const SearchedText &text, const ContextBounds &at,
                                size_t distance) {
  if (at.end >= at.right_end) return {};
  for (size_t stretch = kFirstStretch;; stretch *= 2) {
    const bool whole = at.right_end - at.end <= stretch;
    const size_t to = whole ? at.right_end : text.CharacterStartAtOrBefore(at.end + stretch);
    const std::u16string units = text.Slice(at.end, to);
    const WordSpans words = WordsOf(units);
    // A word that runs to the end of a stretch may run on past it.
    if (words.size() >= distance &&
        (whole || words[distance - 1].first + words[distance - 1].second < units.size())) {
      const auto &[start, length] = words[distance - 1];
      return units.substr(start, length);
    }
    if (whole) return {};
  }
}

}  // namespace

void FillConcordSortKey(const TSearchFound_Rec &hit, const SearchedText &text,
                        const ConcordLineSettings &settings, ConcordLine &line) {
  const ContextBounds at = BoundsOf(hit, text, settings.width);
  line.hit = hit;
  line.left.clear();
  line.middle.clear();
  line.right.clear();
  // The nearest words only serve the sorts by them.
  line.left_word.clear();
  line.right_word.clear();
  if (settings.sort_word == SortWord::kLeft)
    line.left_word = NearestWord(text.Slice(at.left_start, at.start), false, settings.lcid);
  if (settings.sort_word == SortWord::kRight)
    line.right_word = NearestWord(text.Slice(at.end, at.right_end), true, settings.lcid);
}

void FillConcordContexts(const SearchedText &text, const ConcordLineSettings &settings,
                         ConcordLine &line) {
  const ContextBounds at = BoundsOf(line.hit, text, settings.width);
  line.left.clear();
  line.middle.clear();
  line.right.clear();
  text.AppendUtf8(at.left_start, at.start, line.left);
  text.AppendUtf8(at.start, at.end, line.middle);
  text.AppendUtf8(at.end, at.right_end, line.right);
}

std::u16string ConcordContextWord(const TSearchFound_Rec &hit, const SearchedText &text,
                                  size_t width, bool left, size_t distance) {
  if (distance == 0) return {};
  const ContextBounds at = BoundsOf(hit, text, width);
  return left ? LeftContextWord(text, at, distance) : RightContextWord(text, at, distance);
}

std::u16string ConcordHitText(const TSearchFound_Rec &hit, const SearchedText &text) {
  const ContextBounds at = BoundsOf(hit, text, 0);
  return text.Slice(at.start, at.end);
}

void FillConcordLine(const TSearchFound_Rec &hit, const SearchedText &text,
                     const ConcordLineSettings &settings, ConcordLine &line) {
  FillConcordSortKey(hit, text, settings, line);
  FillConcordContexts(text, settings, line);
}

int64_t WordsOfText(const TSearchStatsRec &counts, std::span<const uint16_t> types) {
  return RunningWords(counts, types);
}

// ---- Columns

const std::array<ConcordColumn, kConcordColumnCount> &ConcordColumns() {
  return kColumns;
}

std::array<int32_t, kConcordNumberCount> ConcordNumbers(const TSearchFound_Rec &hit) {
  const TSearchStatsRec &c = hit.count_stats;
  return {hit.search_number,          hit.hit_pos_in_characters,   hit.hit_characters,
          hit.exact_hit_len,          c.number[kCountWord],        c.number[kCountSentence],
          c.number[kCountParagraph],  c.number[kCountHeading],     c.number[kCountSection],
          c.position[kCountSentence], c.position[kCountParagraph], c.position[kCountHeading],
          c.position[kCountSection]};
}

ConcordCell ConcordCellOf(const ConcordLine &line, const std::string &text, size_t column) {
  switch (column) {
    case 0:
      return std::string_view(text);
    case kConcordColumnCount - 3:
      return std::string_view(line.left);
    case kConcordColumnCount - 2:
      return std::string_view(line.middle);
    case kConcordColumnCount - 1:
      return std::string_view(line.right);
    default:
      return int64_t{ConcordNumbers(line.hit)[column - 1]};
  }
}

}  // namespace qv7
