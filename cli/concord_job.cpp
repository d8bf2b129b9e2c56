#include "cli/concord_job.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <utility>

#include "cli/corpus_word_lists.h"
#include "cli/icu_word_search.h"
#include "cli/section_marking.h"
#include "cli/table_output.h"
#include "platform/case_mapping.h"
#include "platform/char_types.h"
#include "platform/charset_detection.h"
#include "platform/code_pages.h"
#include "platform/regex_search.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/search/search_word_items.h"
#include "runtime1/text/myUnicodeNew.h"
#include "runtime1/text/text_files.h"
#include "runtime1/text/text_section_boundaries.h"

namespace qv7 {

namespace {

// A locale whose ANSI code page is `code_page`, so that the type array of an 8-bit text is
// built in the page the user named; empty when none of these is it.
std::optional<uint32_t> LocaleOfCodePage(uint32_t code_page) {
  static const std::pair<uint32_t, uint32_t> kLocales[] = {
      {874, 0x041E},  {932, 0x0411},  {936, 0x0804},  {949, 0x0412},  {950, 0x0404},
      {1250, 0x0405}, {1251, 0x0419}, {1252, 0x0409}, {1253, 0x0408}, {1254, 0x041F},
      {1255, 0x040D}, {1256, 0x0401}, {1257, 0x0425}, {1258, 0x042A}};
  for (const auto &[page, lcid] : kLocales)
    if (page == code_page) return lcid;
  return std::nullopt;
}

std::pair<int32_t, int32_t> HorizonOf(const std::string &text) {
  const size_t comma = text.find(',');
  const auto left = ParseInteger(text.substr(0, comma), 0, 1000);
  const auto right =
      comma == std::string::npos ? left : ParseInteger(text.substr(comma + 1), 0, 1000);
  if (!left || !right)
    throw UsageError("--horizon wants L,R (words to the left and right), not '" + text + "'");
  return {static_cast<int32_t>(*left), static_cast<int32_t>(*right)};
}

// The search words or regular expressions, and the texts, of the operands and options.
void SoughtAndTexts(const ParsedArguments &arguments, ConcordSettings &settings) {
  const std::vector<std::string> &operands = arguments.Operands();
  if (arguments.Has("--regex")) {
    if (operands.empty()) throw UsageError("concord --regex wants at least one text");
    for (const std::string &pattern : arguments.Values("--regex"))
      settings.regexes.push_back(platform::Utf8ToUtf16(pattern));
    settings.texts = operands;
  } else {
    if (operands.size() < 2) throw UsageError("concord wants search words and at least one text");
    settings.search_words = platform::Utf8ToUtf16(operands[0]);
    settings.texts.assign(operands.begin() + 1, operands.end());
  }
  settings.regex_timeout_ms = 1000 * arguments.Integer("--regex-timeout", 10, 1, 86400);
  settings.icu_words = IcuWordsNamed(arguments.Value("--words", "spaces"));
  if ((settings.icu_words || !settings.regexes.empty()) && arguments.Has("--bytes"))
    throw UsageError("--bytes cannot go with --regex or --words icu, which search UTF-16 text");
}

// The picture options, when --png or --pdf asks for a picture.
std::optional<ConcordPictureSettings> PictureSettingsOf(const ParsedArguments &arguments,
                                                        bool lcid_given, uint32_t lcid) {
  if (!arguments.Has("--png") && !arguments.Has("--pdf")) {
    for (const char *option : {"--pixels", "--font", "--size", "--style", "--wrap"})
      if (arguments.Has(option)) throw UsageError(std::string(option) + " needs --png or --pdf");
    return std::nullopt;
  }
  ConcordPictureSettings picture;
  picture.png = arguments.Value("--png");
  picture.pdf = arguments.Value("--pdf");
  if ((arguments.Has("--png") && picture.png.empty()) ||
      (arguments.Has("--pdf") && picture.pdf.empty()))
    throw UsageError("--png and --pdf want a file name");
  picture.width = static_cast<int32_t>(arguments.Integer("--pixels", 800, 100, 16384));
  picture.font = platform::Utf8ToUtf16(arguments.Value("--font", "DejaVu Sans"));
  picture.points = static_cast<int32_t>(arguments.Integer("--size", 11, 4, 200));
  picture.style = static_cast<uint8_t>(arguments.Integer("--style", 7, 0, 255));
  picture.wrap = arguments.Has("--wrap");
  if (lcid_given) picture.lcid = lcid;
  return picture;
}

ConcordSettings SettingsOf(const ParsedArguments &arguments) {
  ConcordSettings settings;
  SoughtAndTexts(arguments, settings);
  settings.lcid = LocaleOption(arguments, 0x0409);
  settings.lcid_given = arguments.Has("--locale");
  if (settings.lcid_given) settings.code_page = LCIDToCodePage(settings.lcid);
  if (arguments.Value("--codepage") == "auto") {
    settings.code_page = kGuessedCodePage;
  } else if (arguments.Has("--codepage")) {
    const auto page = static_cast<uint32_t>(arguments.Integer("--codepage", 0, 1, 65535));
    if (!platform::IsCodePageAvailable(page))
      throw UsageError("--codepage " + std::to_string(page) + " is not a code page known here");
    settings.code_page = page;
  }
  settings.bytes = arguments.Has("--bytes");
  settings.width = static_cast<size_t>(arguments.Integer("--width", 50, 0, 10000));
  settings.sort = arguments.Value("--sort", "pos");
  if (settings.sort != "pos" && settings.sort != "file" && settings.sort != "left1" &&
      settings.sort != "right1")
    throw UsageError("--sort wants left1, right1, file or pos, not '" + settings.sort + "'");
  settings.case_sensitive = arguments.Has("--case");
  settings.limit = static_cast<int32_t>(arguments.Integer("--limit", 0, 0, INT32_MAX));
  settings.skip_punctuation = arguments.Has("--skip-punctuation");
  settings.allowed = platform::Utf8ToUtf16(arguments.Value("--allowed"));
  settings.context_word = platform::Utf8ToUtf16(arguments.Value("--context"));
  if (arguments.Has("--horizon")) {
    if (settings.context_word.empty()) throw UsageError("--horizon needs --context");
    std::tie(settings.horizon_left, settings.horizon_right) =
        HorizonOf(arguments.Value("--horizon"));
  }
  settings.picture = PictureSettingsOf(arguments, settings.lcid_given, settings.lcid);
  return settings;
}

// The search words of the typed text: alternatives split at "/", each parsed; with --case every
// alternative is made case-sensitive.
std::unique_ptr<TSearchWordItems> SearchWordsOf(const std::u16string &typed,
                                                const ConcordSettings &settings) {
  auto items = std::make_unique<TSearchWordItems>(TIgnore_tag_type{}, settings.lcid, true);
  items->AddedSearchWordsWanting(typed, settings.limit);
  if (items->Count() == 0) throw UsageError("the search words hold nothing to search for");
  if (settings.case_sensitive) {
    for (int32_t i = 0; i < items->Count(); ++i) {
      TMySearchFlags flags = items->GetAFlag(i);
      flags.Include(myCaseIsSensitive);
      items->SetAFlag(i, flags);
    }
  }
  return items;
}

// The UTF-8 of one character of a single-byte code page: at most three bytes, since every
// such character lies in the Basic Multilingual Plane.
struct Utf8OfByte {
  uint8_t length = 0;
  std::array<char, 3> bytes{};
};
using Utf8Table = std::array<Utf8OfByte, 256>;

// The UTF-8 of each byte of a single-byte code page, tabs and line breaks as spaces, made once
// per code page, so that the context of a hit in 8-bit text is converted from a table.
const Utf8Table &Utf8OfBytes(uint32_t code_page) {
  static std::map<uint32_t, Utf8Table> tables;
  const auto [table, made] = tables.try_emplace(code_page);
  for (int byte = 0; made && byte < 256; ++byte) {
    const char unit = byte == '\t' || byte == '\r' || byte == '\n' ? ' ' : static_cast<char>(byte);
    std::string utf8 =
        platform::Utf16ToUtf8(platform::ToUtf16(std::string_view(&unit, 1), code_page));
    utf8.resize(std::min<size_t>(utf8.size(), 3));
    table->second[byte].length = static_cast<uint8_t>(utf8.size());
    std::copy(utf8.begin(), utf8.end(), table->second[byte].bytes.begin());
  }
  return table->second;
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

// The buffer the engine searches, in one of its two kinds, and its text for display.
class SearchedText {
 public:
  // Decodes the text by its mark, its bytes and the code page of the settings. Without a
  // locale of the user's, an 8-bit text gets a locale of its code page, so that its type array
  // is built in it. An 8-bit text stays bytes (taken from `text`) when the settings search 8-bit
  // texts as bytes, and also when its code page has one byte per character and is the locale's:
  // its bytes are then its UTF-16 units one for one, so the hits and their positions are the
  // same, and the text costs a third of the memory and no conversion. ICU's words work on
  // UTF-16 only: with them every text is converted. Regular expressions search UTF-16 too, or
  // such a text as bytes when all of them are ASCII (each the UTF-16 unit of the same number)
  // and `regexes_take_ascii`.
  SearchedText(CorpusText &text, const ConcordSettings &settings, bool regexes_take_ascii)
      : lcid_(settings.lcid) {
    const TDecodedText how = DecodingOfBytes(text.bytes.span(), settings.code_page);
    if (how.odd_byte_dropped) Warn(text.name, OddByteDroppedNote());
    if (how.encoding == TTextEncoding::kEightBit && !settings.lcid_given)
      lcid_ = LocaleOfCodePage(how.code_page).value_or(settings.lcid);
    const bool one_for_one =
        platform::IsSingleByteCodePage(how.code_page) && LCIDToCodePage(lcid_) == how.code_page;
    const bool utf16_wanted = settings.icu_words || !settings.regexes.empty();
    const auto all_ascii = [&text] {
      const std::span<const uint8_t> bytes = text.bytes.span();
      return platform::AsciiPrefixLength(
                 {reinterpret_cast<const char *>(bytes.data()), bytes.size()}) == bytes.size();
    };
    const bool ascii_for_regexes =
        regexes_take_ascii && !settings.icu_words && one_for_one && all_ascii();
    if (how.encoding == TTextEncoding::kEightBit &&
        ((!utf16_wanted && (settings.bytes || one_for_one)) || ascii_for_regexes)) {
      code_page_ = how.code_page;
      bytes_ = std::move(text.bytes);
      if (platform::IsSingleByteCodePage(code_page_)) {
        byte_utf8_ = &Utf8OfBytes(code_page_);
        keeps_ascii_ = true;
        for (int byte = 0; byte < 0x80; ++byte) {
          const Utf8OfByte &utf8 = (*byte_utf8_)[byte];
          const bool blank = byte == '\t' || byte == '\r' || byte == '\n';
          keeps_ascii_ = keeps_ascii_ && utf8.length == 1 &&
                         utf8.bytes[0] == (blank ? ' ' : static_cast<char>(byte));
        }
      }
    } else {
      utf16_ = DecodedTextBytes(text.bytes.span(), how).text;
    }
  }
  bool eight_bit() const { return code_page_ != 0; }
  uint32_t code_page() const { return code_page_; }
  uint32_t lcid() const { return lcid_; }
  size_t size() const { return eight_bit() ? bytes_.size() : utf16_.size(); }
  std::string_view bytes() const {
    return {reinterpret_cast<const char *>(bytes_.data()), bytes_.size()};
  }
  std::u16string_view utf16() const { return utf16_; }
  // Appends units [from, to) to `out` as UTF-8, with tabs and line breaks as spaces.
  void AppendUtf8(size_t from, size_t to, std::string &out) const {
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
  // Units [from, to) as UTF-16, with tabs and line breaks as spaces.
  std::u16string Slice(size_t from, size_t to) const {
    to = std::min(to, size());
    if (from >= to) return {};
    std::u16string slice = eight_bit()
                               ? platform::ToUtf16(bytes().substr(from, to - from), code_page_)
                               : utf16_.substr(from, to - from);
    std::replace_if(
        slice.begin(), slice.end(),
        [](char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; }, u' ');
    return slice;
  }

 private:
  uint32_t lcid_;
  uint32_t code_page_ = 0;
  platform::WholeFile bytes_;
  const Utf8Table *byte_utf8_ = nullptr;  // single-byte code pages only
  bool keeps_ascii_ = false;              // whose bytes below 0x80 are ASCII
  std::u16string utf16_;
};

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

// Fills `line` with the hit and its context, reusing the memory of its texts.
void FillLine(const TSearchFound_Rec &hit, const SearchedText &text,
              const ConcordSettings &settings, ConcordLine &line) {
  const size_t width = settings.width;
  const size_t start = static_cast<size_t>(hit.hit_pos_in_characters);
  const size_t end = start + static_cast<size_t>(std::max(hit.hit_characters, 0));
  const size_t left_start = start >= width ? start - width : 0;
  line.hit = hit;
  line.left.clear();
  line.middle.clear();
  line.right.clear();
  text.AppendUtf8(left_start, start, line.left);
  text.AppendUtf8(start, end, line.middle);
  text.AppendUtf8(end, end + width, line.right);
  // The nearest words only serve the sorts by them.
  line.left_word.clear();
  line.right_word.clear();
  if (settings.sort == "left1")
    line.left_word = NearestWord(text.Slice(left_start, start), false, settings.lcid);
  if (settings.sort == "right1")
    line.right_word = NearestWord(text.Slice(end, end + width), true, settings.lcid);
}

ConcordLine LineOf(const TSearchFound_Rec &hit, const SearchedText &text,
                   const ConcordSettings &settings) {
  ConcordLine line;
  FillLine(hit, text, settings, line);
  return line;
}

// The word numbers (count of word starts at the hit) of every hit of the context word.
std::vector<int32_t> ContextWordNumbers(const SearchedText &text,
                                        const TSearch_word_format_rec &context,
                                        const ConcordSettings &settings) {
  TAdditionalSearchAndDoEngine engine(!text.eight_bit(), true, text.lcid());
  if (text.eight_bit()) engine.Codepage = static_cast<int32_t>(text.code_page());
  std::vector<int32_t> numbers;
  const auto found = [&numbers](TSearchAndDoEngine &, TSearchFound_Rec &hit) {
    numbers.push_back(hit.count_stats.number[kCountWord]);
    return true;
  };
  const bool prepared =
      text.eight_bit()
          ? engine.PrepareFirst(text.bytes(), static_cast<int64_t>(text.size()), 0, found, {})
          : engine.PrepareFirst(text.utf16(), static_cast<int64_t>(2 * text.size()), 0, found, {});
  if (!prepared) return numbers;
  engine.SetSkipPunctuation(settings.skip_punctuation);
  if (!settings.allowed.empty()) engine.HandleAllowables(settings.allowed, false, false);
  engine.SearchAndDo(context);
  return numbers;
}

bool NearAContextWord(int32_t word_number, const std::vector<int32_t> &context_numbers,
                      const ConcordSettings &settings) {
  const auto low = std::lower_bound(context_numbers.begin(), context_numbers.end(),
                                    word_number - settings.horizon_left);
  for (auto it = low; it != context_numbers.end() && *it <= word_number + settings.horizon_right;
       ++it)
    if (*it != word_number) return true;
  return false;
}

// The compiled regular expressions; raises UsageError naming a pattern that is refused.
std::vector<std::unique_ptr<platform::RegexSearch>> RegexesOf(const ConcordSettings &settings) {
  std::vector<std::unique_ptr<platform::RegexSearch>> regexes;
  for (const std::u16string &pattern : settings.regexes) {
    std::string error;
    regexes.push_back(platform::RegexSearch::Compile(pattern, settings.case_sensitive, error));
    if (!regexes.back())
      throw UsageError("--regex '" + platform::Utf16ToUtf8(pattern) + "': " + error);
  }
  return regexes;
}

class Concordancer {
 public:
  Concordancer(const ConcordSettings &settings, const ConcordLineSink &sink, Progress *progress)
      : settings_(settings),
        items_(settings_.regexes.empty() ? SearchWordsOf(settings_.search_words, settings_)
                                         : nullptr),
        regexes_(RegexesOf(settings_)),
        regexes_take_ascii_(!regexes_.empty() && std::all_of(regexes_.begin(), regexes_.end(),
                                                             [](const auto &regex) {
                                                               return regex->HasLiteralPrefilter();
                                                             })),
        sink_(sink),
        progress_(progress) {
    if (!settings_.context_word.empty()) {
      context_ = std::make_unique<TContextWordItems>(TIgnore_tag_type{}, settings_.lcid, false);
      context_->AddedSearchWords(settings_.context_word);
      if (context_->Count() == 0) throw UsageError("the context word holds nothing to search for");
    }
    if (settings_.icu_words) {
      segments_ = std::make_unique<TextSegments>();
      const IcuSearchSettings icu{settings_.lcid, settings_.skip_punctuation, settings_.allowed};
      if (items_) icu_items_ = std::make_unique<IcuWordSearch>(*items_, icu);
      if (context_) icu_context_ = std::make_unique<IcuWordSearch>(*context_, icu);
    }
  }

  void Add(CorpusText &corpus_text) {
    // Between texts the host may cancel the run (the engine's search itself does not yield).
    platform::CallYieldHook();
    const SearchedText text(corpus_text, settings_, regexes_take_ascii_);
    names_.push_back(corpus_text.name);
    std::vector<ConcordLine> lines = Search(corpus_text.name, text);
    for (ConcordLine &line : lines) line.text_number = static_cast<size_t>(totals_.texts);
    ++totals_.texts;
    totals_.hits += static_cast<int64_t>(lines.size());
    if (settings_.sort == "pos") {
      for (ConcordLine &line : lines) Print(std::move(line));
    } else {
      for (ConcordLine &line : lines) all_.push_back(std::move(line));
    }
    if (progress_ != nullptr)
      progress_->Report("concord: " + std::to_string(totals_.texts) + " texts, " +
                        std::to_string(totals_.hits) + " hits");
  }

  // Hands on the lines held for sorting, sorted; returns the totals.
  ConcordTotals Finish() {
    if (progress_ != nullptr) progress_->Finish();
    SortAll();
    for (ConcordLine &line : all_) Print(std::move(line));
    all_.clear();
    return totals_;
  }

 private:
  // The lines of a text's hits, in text order. When they would be printed just as they come
  // (one search word, text order, no context word), they are printed at once instead and
  // only counted, so that a text with many hits is never held as lines.
  std::vector<ConcordLine> Search(const std::string &name, const SearchedText &text) {
    std::vector<ConcordLine> lines;
    const bool print_at_once = settings_.sort == "pos" && !context_ && Searches() == 1;
    if (segments_) segments_->SetText(text.utf16());
    TSearchAndDoEngine engine(!text.eight_bit(), true, text.lcid());
    if (text.eight_bit()) engine.Codepage = static_cast<int32_t>(text.code_page());
    const auto found = [&](TSearchAndDoEngine &, TSearchFound_Rec &hit) {
      if (icu_items_ && !icu_items_->Keep(hit, *segments_)) return false;
      if (!print_at_once) {
        lines.push_back(LineOf(hit, text, settings_));
        return true;
      }
      // One line serves every hit: the sink reads its texts, and their memory is reused.
      FillLine(hit, text, settings_, line_);
      line_.text_number = static_cast<size_t>(totals_.texts);
      Print(std::move(line_));
      ++totals_.hits;
      return true;
    };
    std::optional<TSearchStatsRec> counts;
    const auto counted = [&counts](TSearchAndDoEngine &, TSearchStatsRec &stats) {
      if (!counts) counts = stats;
    };
    TCharTypeArray types = text.eight_bit() ? BuildCharTypeArray(text.bytes(), text.lcid())
                                            : BuildCharTypeArray(text.utf16(), text.lcid());
    const TTagsFoundArray markers = text.eight_bit()
                                        ? MarkSentencesAndParagraphs(text.bytes(), types)
                                        : MarkSentencesAndParagraphs(text.utf16(), types);
    const std::u16string file = platform::Utf8ToUtf16(name);
    const int64_t size = static_cast<int64_t>(text.eight_bit() ? text.size() : 2 * text.size());
    const bool prepared =
        text.eight_bit()
            ? engine.PrepareForConcordancing(file, text.bytes(), types, size, 0,
                                             settings_.skip_punctuation, found, counted)
            : engine.PrepareForConcordancing(file, text.utf16(), types, size, 0,
                                             settings_.skip_punctuation, found, counted);
    if (!prepared) throw Failure(name + ": a text of 2^31 characters or more cannot be searched");
    engine.SetArrayOfTagsFound(markers);
    if (!settings_.allowed.empty()) engine.HandleAllowables(settings_.allowed, false, false);
    for (int32_t i = 0; i < Searches(); ++i) {
      engine.ClearChunkTextStats();
      if (icu_items_ && icu_items_->IsPhrase(i)) {
        // ICU's words of a phrase may be written side by side, which the engine cannot match.
        const std::vector<TFoundSpan> spans = icu_items_->PhraseSpans(i, *segments_);
        engine.ReportFoundSpans(spans, i, settings_.limit);
      } else if (items_) {
        engine.SearchAndDo(*items_->GetPtr(i), i);
      } else {
        const std::vector<TFoundSpan> spans = RegexSpans(name, text, i);
        engine.ReportFoundSpans(spans, i, settings_.limit);
      }
    }
    if (counts) {
      // The engine counts a word at the white space before it, so a text that begins with a
      // word has one word more than it counted.
      const bool begins_with_word =
          text.size() > 0 && !IsWhiteType(types[0]) && !IsMarkerWord(types[0]);
      totals_.words += counts->number[kCountWord] + (begins_with_word ? 1 : 0);
      totals_.sentences += counts->number[kCountSentence];
      totals_.paragraphs += counts->number[kCountParagraph];
    }
    if (context_) KeepNearContext(text, lines);
    // The hits of one search word come in text order; several words need sorting.
    const auto by_position = [](const ConcordLine &a, const ConcordLine &b) {
      return a.hit.hit_pos_in_characters < b.hit.hit_pos_in_characters;
    };
    if (!std::is_sorted(lines.begin(), lines.end(), by_position))
      std::stable_sort(lines.begin(), lines.end(), by_position);
    return lines;
  }

  int32_t Searches() const {
    return items_ ? items_->Count() : static_cast<int32_t>(regexes_.size());
  }

  // The matches of regular expression i in the text; raises Failure when the search fails.
  std::vector<TFoundSpan> RegexSpans(const std::string &name, const SearchedText &text, int32_t i) {
    std::string error;
    platform::RegexSearch &regex = *regexes_[static_cast<size_t>(i)];
    const bool found =
        text.eight_bit()
            ? regex.FindAllAscii(text.bytes(), settings_.regex_timeout_ms, matches_, error)
            : regex.FindAll(text.utf16(), settings_.regex_timeout_ms, matches_, error);
    if (!found)
      throw Failure(name + ": --regex '" +
                    platform::Utf16ToUtf8(settings_.regexes[static_cast<size_t>(i)]) +
                    "': " + error);
    std::vector<TFoundSpan> spans;
    spans.reserve(matches_.size());
    for (const platform::RegexMatch &match : matches_) spans.push_back({match.start, match.length});
    return spans;
  }

  // Leaves out the lines without a context word near them. The distance is counted in the
  // engine's words, or with --words icu in ICU's words, where the context words are found too.
  void KeepNearContext(const SearchedText &text, std::vector<ConcordLine> &lines) const {
    std::vector<int32_t> numbers;
    for (int32_t i = 0; i < context_->Count(); ++i) {
      if (icu_context_) {
        for (const TFoundSpan &span : icu_context_->Hits(i, *segments_))
          numbers.push_back(segments_->WordsBefore(span.start));
        continue;
      }
      const std::vector<int32_t> found = ContextWordNumbers(text, *context_->GetPtr(i), settings_);
      numbers.insert(numbers.end(), found.begin(), found.end());
    }
    std::sort(numbers.begin(), numbers.end());
    std::erase_if(lines, [&](const ConcordLine &line) {
      const int32_t number =
          icu_context_ ? segments_->WordsBefore(static_cast<size_t>(line.hit.hit_pos_in_characters))
                       : line.hit.count_stats.number[kCountWord];
      return !NearAContextWord(number, numbers, settings_);
    });
  }

  void SortAll() {
    const auto by_place = [](const ConcordLine &a, const ConcordLine &b) {
      return std::tie(a.text_number, a.hit.hit_pos_in_characters) <
             std::tie(b.text_number, b.hit.hit_pos_in_characters);
    };
    if (settings_.sort == "file") {
      std::stable_sort(all_.begin(), all_.end(), [&](const ConcordLine &a, const ConcordLine &b) {
        const std::string &x = names_[a.text_number], &y = names_[b.text_number];
        return x != y ? x < y : by_place(a, b);
      });
    } else if (settings_.sort == "left1" || settings_.sort == "right1") {
      const bool left = settings_.sort == "left1";
      std::stable_sort(all_.begin(), all_.end(), [&](const ConcordLine &a, const ConcordLine &b) {
        const std::u16string &x = left ? a.left_word : a.right_word;
        const std::u16string &y = left ? b.left_word : b.right_word;
        return x != y ? x < y : by_place(a, b);
      });
    }
  }

  // Hands a line on, taking its texts.
  void Print(ConcordLine &&line) {
    const std::string &name = names_[line.text_number];
    sink_(std::move(line), name);
  }

  const ConcordSettings &settings_;
  std::unique_ptr<TSearchWordItems> items_;  // null with regular expressions
  std::vector<std::unique_ptr<platform::RegexSearch>> regexes_;
  // Whether ASCII texts are searched by the regular expressions as bytes: when every one of
  // them scans for its leading literal, so that ICU's matcher runs only where it stands. ICU's
  // own search from every place runs about twice as fast over UTF-16 as over the bytes.
  bool regexes_take_ascii_ = false;
  std::vector<platform::RegexMatch> matches_;  // of the last regular expression searched
  std::unique_ptr<TContextWordItems> context_;
  // With --words icu: the segments of the text searched, and the search and context words as
  // they are found among them.
  std::unique_ptr<TextSegments> segments_;
  std::unique_ptr<IcuWordSearch> icu_items_, icu_context_;
  const ConcordLineSink &sink_;
  Progress *progress_;
  ConcordTotals totals_;
  std::vector<ConcordLine> all_;
  ConcordLine line_;                // the line of the hit being printed at once
  std::vector<std::string> names_;  // the name of each text, by its number
};

}  // namespace

std::vector<OptionSpec> ConcordOptions() {
  std::vector<OptionSpec> options = {
      {"--width", "N", "characters of context on each side (default 50)"},
      {"--sort", "KEY",
       "pos (text order, the default), file, left1 or right1 (the first word "
       "to the left or right)"},
      {"--case", "", "case-sensitive search"},
      {"--limit", "N", "at most N hits of each search word in each text"},
      {"--skip-punctuation", "", "punctuation between the words of a phrase is passed over"},
      {"--allowed", "CHARS", "characters allowed inside words, such as - or '"},
      {"--context", "WORD", "keep only hits with this word nearby (see --horizon)"},
      {"--horizon", "L,R", "words to the left and right searched for --context (default 5,5)"},
      {"--locale", "LCID", "locale of the texts, decimal or 0x hex (default 0x0409)"},
      {"--codepage", "N", "the code page of 8-bit texts, or auto for a guess per text"},
      {"--bytes", "", "search 8-bit texts as bytes in their code page"},
      {"--regex", "PATTERN", "search for an ICU regular expression instead of search words", true},
      {"--regex-timeout", "S", "seconds each regular expression may take per text (default 10)"},
      WordsOption(),
      {"--png", "FILE", "also draw the concordance lines as a PNG image"},
      {"--pdf", "FILE", "also draw the concordance lines on a PDF page"},
      ForceOption(),
      {"--pixels", "N", "width of the picture in pixels (default 800)"},
      {"--font", "NAME", "font of the picture (default DejaVu Sans)"},
      {"--size", "POINTS", "font size of the picture (default 11)"},
      {"--style", "N", "colour style of the picture, 0-12 (default 7, white)"},
      {"--wrap", "", "in the picture, wrap long contexts onto lines above and below the hit"},
      FormatOption()};
  const std::vector<OptionSpec> walk = CorpusWalkOptions(CorpusWalk{});
  options.insert(options.end(), walk.begin(), walk.end());
  return options;
}

ConcordSettings ConcordSettingsOf(const ParsedArguments &arguments) {
  ConcordSettings settings = SettingsOf(arguments);
  settings.walk = CorpusWalkFrom(arguments, CorpusWalk{});
  return settings;
}

ConcordTotals RunConcordJob(const ConcordSettings &settings, const ConcordLineSink &sink,
                            Progress *progress) {
  Concordancer concordancer(settings, sink, progress);
  ForEachText(settings.texts, settings.walk, [&](CorpusText &text) { concordancer.Add(text); });
  return concordancer.Finish();
}

}  // namespace qv7
