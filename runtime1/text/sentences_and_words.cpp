#include "runtime1/text/sentences_and_words.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>

#include "platform/char_types.h"
#include "platform/unit_scan.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "platform/zip_archive.h"
#include "runtime1/text/sentence_terminators.h"
#include "runtime1/text/text_section_boundaries.h"

namespace word_rules {

const uint8_t *UnitClassTable() {
  static const std::array<uint8_t, 0x10000> table = [] {
    std::array<uint8_t, 0x10000> t{};
    const CharCategory *categories = platform::BmpCategoryTable();
    for (size_t u = 0; u < t.size(); ++u) {
      if (platform::IsHighSurrogate(static_cast<char16_t>(u)))
        t[u] = kLead;
      else if (platform::InCategories(categories[u], kLetterOrDigit))
        t[u] = kWord;
      else if (platform::InCategories(categories[u], kMark))
        t[u] = kContinuing;
    }
    return t;
  }();
  return table.data();
}

}  // namespace word_rules

namespace {

using platform::CharCategory;

// Yield to the host once per this many units of a long walk.
constexpr size_t kYieldEvery = 1 << 16;

// The category of the character that holds 0-based unit i; the second unit of a surrogate
// pair answers for the pair.
CharCategory CategoryOfUnit(std::u16string_view text, size_t i) {
  return platform::CategoryAt(text, platform::CharacterStartAtOrBefore(text, i)).category;
}

bool IsLowerAt(std::u16string_view text, int64_t p) {
  if (p < 1 || p > static_cast<int64_t>(text.size())) return false;
  return CategoryOfUnit(text, static_cast<size_t>(p - 1)) == CharCategory::Ll;
}

void AddTrimmed(std::vector<std::u16string> &list, std::u16string_view piece) {
  const std::u16string_view trimmed = platform::Trim(piece);
  if (!trimmed.empty()) list.emplace_back(trimmed);
}

}  // namespace

bool IsLetterOrDigitAt(std::u16string_view text, int64_t p) {
  if (p < 1 || p > static_cast<int64_t>(text.size())) return false;
  return platform::InCategories(CategoryOfUnit(text, static_cast<size_t>(p - 1)),
                                word_rules::kLetterOrDigit);
}

int32_t BasicWordCount(std::u16string_view text) {
  int32_t count = 0;
  ForEachWord(text, [&count](size_t, size_t) { ++count; });
  return count;
}

// --- Sentences by a separator or by character types ---

namespace {

std::vector<std::u16string> SplitBySeparator(std::u16string_view text,
                                             std::u16string_view separator) {
  std::vector<std::u16string> sentences;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::u16string_view::npos;
       at = text.find(separator, start)) {
    AddTrimmed(sentences, text.substr(start, at - start));
    start = at + separator.size();
  }
  AddTrimmed(sentences, text.substr(start));
  return sentences;
}

// Gives the characters of tags of at most max_tag_len units ("<" included) the type of plain
// punctuation, so that the words inside a tag neither end nor start a sentence.
void NeutraliseTags(std::u16string_view text, std::vector<uint16_t> &types, int32_t max_tag_len) {
  const size_t n = text.size();
  const size_t longest = static_cast<size_t>(std::max(max_tag_len, 0));
  size_t i = text.find(u'<');
  while (i != std::u16string_view::npos) {
    std::vector<uint16_t> saved;
    size_t k = i;
    while (k < n && text[k] != u'>' && saved.size() <= longest) {
      saved.push_back(types[k]);
      types[k] = platform::C1_PUNCT;
      ++k;
    }
    size_t next = k;
    if (saved.size() > longest) {
      std::copy(saved.begin(), saved.end(), types.begin() + static_cast<ptrdiff_t>(i));
    } else if (k < n) {
      next = k + 1;  // past the tag's ">"
    }
    i = next < n ? text.find(u'<', next) : std::u16string_view::npos;
  }
}

bool NeverEndsSentence(char16_t c) {
  static constexpr std::u16string_view kNever = u"\"'#%&*,/:;@\\\u00A1\u00B7\u00BF";
  return kNever.find(c) != std::u16string_view::npos;
}

bool IsListedTerminator(char16_t c) {
  return std::find(basic_sent_terminators.begin(), basic_sent_terminators.end(), c) !=
             basic_sent_terminators.end() ||
         std::binary_search(other_sent_terminators.begin(), other_sent_terminators.end(), c);
}

// Where the sentence ends for the candidate at 0-based index i, or nothing when the next word
// begins in lower case (or a listed terminator is followed by lower case or a digit).
std::optional<size_t> SentenceEndAfter(std::u16string_view text, const std::vector<uint16_t> &types,
                                       size_t i) {
  using namespace platform;
  if (NeverEndsSentence(text[i])) return std::nullopt;
  if (IsListedTerminator(text[i]) && (types[i + 1] & (C1_LOWER | C1_DIGIT)) != 0)
    return std::nullopt;
  std::optional<size_t> white;
  size_t j = i + 1;
  while ((types[j] & (C1_ALPHA | C1_DIGIT)) == 0) {
    if (!white && (types[j] & (C1_SPACE | C1_CNTRL | C1_BLANK)) != 0) white = j;
    ++j;
  }
  if ((types[j] & C1_LOWER) != 0) return std::nullopt;
  return white ? *white : j - 1;
}

bool IsCandidate(std::u16string_view text, const std::vector<uint16_t> &types, size_t i) {
  const char16_t c = text[i];
  return (types[i] & platform::C1_PUNCT) != 0 && CategoryOfUnit(text, i) == CharCategory::Po &&
         (c < 0xC0 || !IsPunctNotEndingSent(c));
}

std::vector<std::u16string> SplitByCharacterTypes(std::u16string_view text, uint32_t locale,
                                                  int32_t max_tag_len) {
  const size_t n = text.size();
  std::vector<uint16_t> types(n + 2, 0);
  if (!GetStringTypeExNT2000(true, locale, platform::CT_CTYPE1, types, static_cast<int32_t>(n),
                             text.data()))
    return {};
  if (text.find(u'<') != std::u16string_view::npos) NeutraliseTags(text, types, max_tag_len);
  types[n + 1] = platform::C1_ALPHA;  // the end of the text starts a word not in lower case
  std::vector<std::u16string> sentences;
  size_t start = 0;
  for (size_t i = 1; i < n; ++i) {
    if (i % kYieldEvery == 0) platform::CallYieldHook();
    if (!IsCandidate(text, types, i)) continue;
    const std::optional<size_t> end = SentenceEndAfter(text, types, i);
    if (!end || *end < start) continue;
    AddTrimmed(sentences, text.substr(start, std::min(*end + 1, n) - start));
    start = std::min(*end + 1, n);
  }
  AddTrimmed(sentences, text.substr(start));
  return sentences;
}

}  // namespace

std::vector<std::u16string> SentencesFromParagraph(std::u16string_view text,
                                                   std::u16string_view separator, uint32_t locale,
                                                   int32_t max_tag_len) {
  if (text.empty()) return {};
  if (!separator.empty()) return SplitBySeparator(text, separator);
  return SplitByCharacterTypes(text, locale, max_tag_len);
}

// --- Sentences by general categories ---

namespace {

constexpr uint32_t kStartsSentence =
    platform::CategoryBit(CharCategory::Lo) | platform::CategoryBit(CharCategory::Lt) |
    platform::CategoryBit(CharCategory::Lu) | platform::CategoryBit(CharCategory::Nd) |
    platform::CategoryBit(CharCategory::Nl) | platform::CategoryBit(CharCategory::No);
constexpr uint32_t kCountsOnly = platform::CategoryBit(CharCategory::Ll) |
                                 platform::CategoryBit(CharCategory::Lm) | word_rules::kMark;

struct SentenceCutter {
  std::u16string_view text;
  int32_t min_len;
  std::vector<std::u16string> sentences;
  std::optional<size_t> start;  // 0-based
  size_t after_last = 0;        // just after the last sentence added
  int64_t count = 0;

  // Adds text[from..to] (0-based, inclusive) when, trimmed, it is longer than min_len.
  void Add(size_t from, size_t to) {
    const std::u16string_view trimmed = platform::Trim(text.substr(from, to + 1 - from));
    if (static_cast<int64_t>(trimmed.size()) > min_len) sentences.emplace_back(trimmed);
    after_last = to + 1;
  }
  bool NextIsDigit(size_t after) const {
    return after < text.size() && CategoryOfUnit(text, after) == CharCategory::Nd;
  }
};

}  // namespace

std::vector<std::u16string> SentencesExtractedFromParagraph(bool include_unterminated,
                                                            int32_t min_len,
                                                            std::u16string_view text) {
  SentenceCutter cut{text, min_len, {}, std::nullopt, 0, 0};
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    if (i % kYieldEvery == 0) platform::CallYieldHook();
    const platform::CategoryAndUnits cu = platform::CategoryAt(text, i);
    const size_t last_unit = i + cu.units - 1;
    if (last_unit + 1 == n && include_unterminated) {
      cut.Add(cut.start.value_or(cut.after_last), last_unit);
      break;
    }
    if (platform::InCategories(cu.category, kStartsSentence)) {
      if (!cut.start) cut.start = i;
      ++cut.count;
    } else if (platform::InCategories(cu.category, kCountsOnly)) {
      ++cut.count;
    } else if (cu.category == CharCategory::Po && cut.count >= min_len && cut.start &&
               IsPotentialSentenceTerminator(text[i]) && !cut.NextIsDigit(i + 1)) {
      cut.Add(*cut.start, i);
      cut.start.reset();
      cut.count = 0;
    }
    i += cu.units;
  }
  return std::move(cut.sentences);
}

int32_t EndOfSentence(int32_t from, std::u16string_view text) {
  const int64_t n = static_cast<int64_t>(text.size());
  if (from > n) return -1;
  bool seen = false;
  for (int64_t p = std::max<int64_t>(from, 1); p <= n; ++p) {
    seen = seen || IsLetterOrDigitAt(text, p);
    if (!seen) continue;
    if (p == n) return static_cast<int32_t>(p);
    if (p != 1 && IsPotentialSentenceTerminator(text[static_cast<size_t>(p - 1)]) &&
        !IsLetterOrDigitAt(text, p + 1))
      return static_cast<int32_t>(p);
  }
  return -1;
}

int32_t FirstLetterOrDigitPosAfterSentenceEnd(std::u16string_view text, int32_t from) {
  const int64_t n = static_cast<int64_t>(text.size());
  int64_t p = std::max<int64_t>(from, 1);
  while (p < n && !IsLetterOrDigitAt(text, p)) ++p;
  return static_cast<int32_t>(p);
}

bool FirstCharAfterSentenceEndUpperCase(std::u16string_view text, int32_t at) {
  return !(IsLowerAt(text, at) && at < static_cast<int64_t>(text.size()));
}

int32_t FirstValidStartOfSentence(std::u16string_view text, int32_t from) {
  int32_t r = FirstLetterOrDigitPosAfterSentenceEnd(text, from);
  while (!FirstCharAfterSentenceEndUpperCase(text, r)) {
    const int32_t end = EndOfSentence(r + 1, text);
    if (end < 0) return static_cast<int32_t>(text.size());
    r = FirstLetterOrDigitPosAfterSentenceEnd(text, end);
  }
  return r;
}

// --- Markup ---

std::u16string WithoutMarkup(std::u16string_view text, int32_t max_tag_span) {
  return WithoutMarkup(text, u'<', u'>', max_tag_span);
}

std::u16string WithoutMarkup(std::u16string_view text, char16_t open_mark, char16_t close_mark,
                             int32_t max_tag_span) {
  if (max_tag_span < 1) return std::u16string(text);
  const size_t n = text.size();
  const size_t span = static_cast<size_t>(max_tag_span);
  std::u16string out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    const size_t open = text.find(open_mark, i);
    if (open == std::u16string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, open - i));
    // Look for the close mark only as far as the span reaches.
    const size_t window = std::min(span, n - 1 - open);
    const size_t close = text.substr(open + 1, window).find(close_mark);
    if (close != std::u16string_view::npos) {
      i = open + 1 + close + 1;
    } else if (open + span >= n - 1) {
      break;  // no close mark before the end, which is within the span: the rest goes
    } else {
      out.push_back(open_mark);
      i = open + 1;
    }
  }
  return out;
}

std::u16string MarkupWithoutText(std::u16string_view text) {
  return MarkupWithoutText(text, u'<', u'>');
}

std::u16string MarkupWithoutText(std::u16string_view text, char16_t open_mark,
                                 char16_t close_mark) {
  std::u16string out;
  for (size_t open = text.find(open_mark); open != std::u16string_view::npos;
       open = text.find(open_mark, open + 1)) {
    const size_t close = text.find(close_mark, open + 1);
    if (close == std::u16string_view::npos) break;
    out.append(text.substr(open, close + 1 - open));
  }
  return out;
}

namespace {

// The first blank (a unit up to 0x20) from `at` on, or `end`.
const char16_t *NextBlank(const char16_t *at, const char16_t *const end) {
  const std::u16string_view rest(at, static_cast<size_t>(end - at));
  return at + platform::FindUnitIn(rest, 0, platform::UnitRange(0, 0x20));
}

// Copies n units from `from` down to `to` (to <= from; the ranges may overlap): every unit is
// read before the first write that could reach it. Short runs, the usual case, take two
// overlapping loads and stores instead of a call.
void MoveUnitsDown(char16_t *to, const char16_t *from, size_t n) {
  uint64_t a, b;
  if (n >= 4 && n <= 8) {
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + n - 4, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + n - 4, &b, 8);
  } else if (n >= 2 && n < 4) {
    uint32_t c, d;
    std::memcpy(&c, from, 4);
    std::memcpy(&d, from + n - 2, 4);
    std::memcpy(to, &c, 4);
    std::memcpy(to + n - 2, &d, 4);
  } else if (n == 1) {
    *to = *from;
  } else if (n > 8) {
    std::memmove(to, from, n * sizeof(char16_t));
  }
}

// Copies the text from `at` to `end` to `write` with each token cut before its last mark; the
// end of what was written. `write` may be `at` itself, or any place before it: the copy never
// overtakes the reading.
char16_t *CopiedWithoutTagSuffixes(const char16_t *at, const char16_t *const end, char16_t *write,
                                   char16_t mark) {
  // One pass: a run of blanks and the token after it are copied in one piece, up to the
  // token's last mark when it has one (looked for from the token's end, where tags are).
  while (at < end) {
    const char16_t *const start = at;
    while (at < end && platform::IsTrimmable(*at)) ++at;
    const char16_t *const token = at;
    at = NextBlank(at, end);
    const char16_t *kept = at;
    for (const char16_t *p = at; p > token;)
      if (*--p == mark) {
        kept = p;
        break;
      }
    if (write != start) MoveUnitsDown(write, start, static_cast<size_t>(kept - start));
    write += kept - start;
  }
  return write;
}

}  // namespace

std::u16string DroppedTagSuffixes(std::u16string_view text, char16_t mark) {
  std::u16string out(text.size(), u'\0');
  const char16_t *const write =
      CopiedWithoutTagSuffixes(text.data(), text.data() + text.size(), out.data(), mark);
  out.resize(static_cast<size_t>(write - out.data()));
  return out;
}

void DropTagSuffixes(std::u16string &text, char16_t mark) {
  char16_t *const begin = text.data();
  const char16_t *const write = CopiedWithoutTagSuffixes(begin, begin + text.size(), begin, mark);
  text.resize(static_cast<size_t>(write - begin));
}

// --- Word-processor documents ---

namespace {

// The most a document.xml part may inflate to.
constexpr uint64_t kMaxDocumentXmlBytes = 512ull * 1024 * 1024;

bool IsBlankOrClose(std::string_view xml, size_t at) {
  return at < xml.size() && (xml[at] == ' ' || xml[at] == '>' || xml[at] == '\t' ||
                             xml[at] == '\r' || xml[at] == '\n');
}

// The position of the next "<name" that is followed by a blank or ">", from `from` on.
size_t FindElement(std::string_view xml, std::string_view name, size_t from) {
  for (size_t at = xml.find(name, from); at != std::string_view::npos;
       at = xml.find(name, at + 1)) {
    if (IsBlankOrClose(xml, at + name.size())) return at;
  }
  return std::string_view::npos;
}

// Calls the yield hook once every kElementsPerYield elements a loop over a document passes,
// so that a host can cancel the reading of a large one.
constexpr uint32_t kElementsPerYield = 4096;
class YieldEvery {
 public:
  void Step() {
    if (++steps_ % kElementsPerYield == 0) platform::CallYieldHook();
  }

 private:
  uint32_t steps_ = 0;
};

// Each alternate-content block replaced by its fallback; a block without its end or without a
// fallback inside stays as it is and ends the replacing. One pass: the text between blocks and
// each fallback are copied once into the result, and every search goes forward.
std::string WithFallbacks(std::string_view xml) {
  static constexpr std::string_view kOpen = "<mc:AlternateContent",
                                    kClose = "</mc:AlternateContent>";
  static constexpr std::string_view kFallback = "<mc:Fallback>", kFallbackEnd = "</mc:Fallback>";
  std::string result;
  result.reserve(xml.size());
  YieldEvery yield;
  size_t from = 0;
  for (size_t open = xml.find(kOpen); open != std::string_view::npos;
       open = xml.find(kOpen, from)) {
    yield.Step();
    const size_t close = xml.find(kClose, open);
    if (close == std::string_view::npos) break;
    // The fallback is looked for within the block only, so that a block without one costs no
    // search beyond its end.
    const std::string_view block = xml.substr(open, close - open);
    const size_t fallback = block.find(kFallback);
    if (fallback == std::string_view::npos) break;
    const size_t fallback_end = block.find(kFallbackEnd, fallback);
    if (fallback_end == std::string_view::npos) break;
    const size_t content = fallback + kFallback.size();
    result.append(xml.substr(from, open - from));
    result.append(block.substr(content, fallback_end - content));
    from = close + kClose.size();
  }
  result.append(xml.substr(from));
  return result;
}

void AppendCodePoint(std::u16string &out, uint32_t code) {
  if (code >= 0x10000) {
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(code));
  }
}

// The value of a numeric reference "#123" or "#x7B"; nothing for anything else.
std::optional<uint32_t> NumericReference(std::string_view name) {
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (const char c : digits) {
    int d = -1;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    if (d < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<uint32_t>(d);
  }
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return value;
}

// Run text with the predefined entities and numeric references decoded; anything else that
// starts with "&" stays as it is.
void AppendDecoded(std::u16string &out, std::string_view raw) {
  static constexpr std::pair<std::string_view, char16_t> kNamed[] = {
      {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}};
  size_t i = 0;
  while (i < raw.size()) {
    const size_t amp = raw.find('&', i);
    out += platform::Utf8ToUtf16(raw.substr(i, amp == std::string_view::npos ? amp : amp - i));
    if (amp == std::string_view::npos) return;
    // A reference is at most ten characters long: ';' is looked for no further, so that a
    // text of many '&' and one late ';' is read in one pass.
    const size_t semi = raw.substr(0, std::min(raw.size(), amp + 11)).find(';', amp);
    std::optional<uint32_t> code;
    if (semi != std::string_view::npos) {
      const std::string_view name = raw.substr(amp + 1, semi - amp - 1);
      code = NumericReference(name);
      for (const auto &[entity, c] : kNamed)
        if (name == entity) code = c;
    }
    if (code) {
      AppendCodePoint(out, *code);
      i = semi + 1;
    } else {
      out.push_back(u'&');
      i = amp + 1;
    }
  }
}

// The text of one paragraph's runs: texts joined, tabs as TAB, breaks as CR LF; paragraph
// properties (which list tab stops) left out.
std::u16string ParagraphText(std::string_view content, YieldEvery &yield) {
  std::u16string text;
  size_t i = 0;
  while (i < content.size()) {
    yield.Step();
    const size_t lt = content.find('<', i);
    if (lt == std::string_view::npos) break;
    const std::string_view rest = content.substr(lt);
    if (rest.starts_with("<w:pPr") && IsBlankOrClose(content, lt + 6)) {
      const size_t end = content.find("</w:pPr>", lt);
      i = end == std::string_view::npos ? content.size() : end + 8;
    } else if (rest.starts_with("<w:t") && IsBlankOrClose(content, lt + 4)) {
      const size_t gt = content.find('>', lt);
      const size_t end = content.find("</w:t>", lt);
      if (gt == std::string_view::npos || end == std::string_view::npos || end < gt) break;
      AppendDecoded(text, content.substr(gt + 1, end - gt - 1));
      i = end + 6;
    } else if (rest.starts_with("<w:tab/>") || rest.starts_with("<w:tab ")) {
      text.push_back(u'\t');
      i = lt + 6;
    } else if (rest.starts_with("<w:br/>") || rest.starts_with("<w:br ") ||
               rest.starts_with("<w:cr/>")) {
      text.append(u"\r\n");
      i = lt + 5;
    } else {
      i = lt + 1;
    }
  }
  return text;
}

// The bytes of the part to read: word/document.xml, else the first part named document.xml.
std::optional<std::vector<uint8_t>> DocumentPart(platform::ZipArchive &zip) {
  std::optional<uint64_t> index = zip.FindEntry("word/document.xml", true);
  if (!index) {
    for (const platform::ZipEntryInfo &entry : zip.Entries()) {
      platform::CallYieldHook();
      const size_t slash = entry.name.find_last_of("/\\");
      std::string base = entry.name.substr(slash == std::string::npos ? 0 : slash + 1);
      std::transform(base.begin(), base.end(), base.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (base == "document.xml" && !entry.is_folder) {
        index = entry.index;
        break;
      }
    }
  }
  if (!index) return std::nullopt;
  return zip.ExtractToBytes(*index, kMaxDocumentXmlBytes);
}

std::u16string TextOfArchive(platform::ZipArchive &zip) {
  const std::optional<std::vector<uint8_t>> part = DocumentPart(zip);
  zip.Close();
  if (!part || part->empty()) return {};
  return DocumentXmlText(
      std::string_view(reinterpret_cast<const char *>(part->data()), part->size()));
}

}  // namespace

std::u16string DocumentXmlText(std::string_view xml) {
  const size_t zero = xml.find('\0');
  const std::string body = WithFallbacks(xml.substr(0, zero));
  const std::string_view view(body);
  std::u16string text;
  YieldEvery yield;
  for (size_t p = FindElement(view, "<w:p", 0); p != std::string_view::npos;
       p = FindElement(view, "<w:p", p + 1)) {
    yield.Step();
    const size_t gt = view.find('>', p);
    if (gt == std::string_view::npos) break;
    // The next paragraph is looked for after this one's '>': elements that never close their
    // tag are then passed once, not each time up to a far '>'.
    if (view[gt - 1] == '/') {
      p = gt;
      continue;
    }
    const size_t end = view.find("</w:p>", gt);
    const size_t stop = end == std::string_view::npos ? view.size() : end;
    text += ParagraphText(view.substr(gt + 1, stop - gt - 1), yield);
    text.append(u"\r\n");
    if (end == std::string_view::npos) break;
    p = end;
  }
  return text;
}

std::u16string DOCXBytesText(std::span<const uint8_t> bytes) {
  platform::ZipArchive zip;
  if (!zip.OpenFromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()))) return {};
  return TextOfArchive(zip);
}

std::u16string DOCXFileText(std::u16string_view file_name) {
  platform::ZipArchive zip;
  if (!zip.Open(platform::Utf16ToUtf8(file_name))) return {};
  return TextOfArchive(zip);
}
