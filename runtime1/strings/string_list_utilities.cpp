/*
 * Helpers around TStringList: splitting text by commas, by a separator or into quoted fields;
 * turning range text such as "1,3-5" into boolean flags; and a user-defined sort order. Others
 * edit number lists, compare tab-separated lines, trim, thin and join lists, and append to text
 * files. The custom order works in three steps: CustomSortPreparedStringlist builds the piece
 * list, NormalisedLineForCustomSort rewrites each line with marks taken from it, and
 * CustomLinesSorted sorts the lines by those rewritten keys. RandomReduceStringlist keeps one
 * random generator alive across calls.
 */
#include "runtime1/strings/string_list_utilities.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <random>

#include "platform/code_pages.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/integer_text.h"
#include "platform/locale_ids.h"
#include "platform/streams.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/definitions/GeneralRuntime1Const.h"
#include "runtime1/files/WinGenOk.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime1/text/FileOfChar.h"
#include "runtime1/text/my_string_functions.h"
#include "runtime1/text/string_searching.h"
#include "runtime1/text/text_files.h"

namespace {

constexpr size_t npos = std::u16string_view::npos;

std::u16string Decimal(int64_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// The flag index of a number, clamped to the array; nothing for an empty array.
size_t FlagIndex(int32_t number, bool zero_based, size_t count) {
  // With one-based numbers, 0 becomes index -1 and is clamped to 0; 50 with 10 flags is clamped to
  // 9.
  const int64_t index = zero_based ? int64_t{number} : int64_t{number} - 1;
  return static_cast<size_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(count) - 1));
}

// Sets flags from one number to another, inclusive. An empty from starts at the first flag, a
// non-numeric end sets nothing, and a backwards range such as "5-3" sets nothing. One-based, "3-5"
// sets indexes 2 to 4.
void SetFlagRange(std::u16string_view from, std::u16string_view to, bool zero_based,
                  std::vector<bool> &flags) {
  const auto a = from.empty() ? std::optional<int32_t>(zero_based ? 0 : 1)
                              : platform::TryStrToInt(platform::Trim(from));
  const auto b = platform::TryStrToInt(platform::Trim(to));
  if (!a || !b) return;
  const size_t first = from.empty() ? 0 : FlagIndex(*a, zero_based, flags.size());
  const size_t last = FlagIndex(*b, zero_based, flags.size());
  for (size_t k = first; k <= last; ++k) flags[k] = true;
}

int32_t Sign(int64_t v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

int32_t Directed(int32_t order, bool descending) {
  return descending ? -order : order;
}

// The text before the tab, upper-cased with the user's default locale, so file names compare
// without case.
std::u16string UpperedFilename(std::u16string_view line) {
  std::u16string name = PreTabPart(line);
  WinUpperCased(platform::kLocaleUserDefault, name);
  return name;
}

}  // namespace

// ---- Splitters ----

std::unique_ptr<TStringList<>> CommaSeparatedStrings(std::u16string_view text) {
  auto list = std::make_unique<TStringList<>>();
  size_t from = 0;
  for (size_t comma = text.find(u','); comma != npos; comma = text.find(u',', from)) {
    list->Add(std::u16string(platform::Trim(text.substr(from, comma - from))));
    from = comma + 1;
  }
  if (from < text.size()) list->Add(std::u16string(text.substr(from)));
  return list;
}

// After each separator one '\n' is skipped, so '\r' as the separator splits CRLF lines; the final
// piece is always added, so "a;" gives "a" and "".
std::unique_ptr<TStringList<>> StringListFromString(char16_t separator, std::u16string_view text) {
  auto list = std::make_unique<TStringList<>>();
  size_t from = 0;
  for (size_t at = text.find(separator); at != npos; at = text.find(separator, from)) {
    list->Add(std::u16string(text.substr(from, at - from)));
    from = at + 1;
    if (from < text.size() && text[from] == u'\n') ++from;
  }
  list->Add(std::u16string(text.substr(std::min(from, text.size()))));
  return list;
}

// Quotes toggle a state in which separators are kept. A closing quote ends an item, and a
// separator straight after it adds no second item: "x,y",z with a comma gives x,y and z and
// returns 2. The count comes back negated when a quote is left open; empty text clears the list
// and returns 0.
int32_t StringToStringList(char16_t separator, std::u16string_view text, TStringList<> &list) {
  list.Clear();
  if (text.empty()) return 0;
  std::u16string gathered;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'"') {
      quoted = !quoted;
      if (!quoted) list.Add(std::exchange(gathered, {}));
    } else if (c == separator && !quoted) {
      if (i == 0 || text[i - 1] != u'"') list.Add(std::exchange(gathered, {}));
    } else {
      gathered.push_back(c);
    }
  }
  list.Add(std::move(gathered));
  return quoted ? -list.Count() : list.Count();
}

// Clears every flag, then sets one flag per number and one run per dashed range; entries that are
// not integers are skipped. One-based with 5 flags, "1,3-4" sets indexes 0, 2 and 3, and "-2" sets
// 0 and 1.
void ConvertStringToRangeOfBoolean(std::u16string_view text, bool zero_based,
                                   std::vector<bool> &flags) {
  std::fill(flags.begin(), flags.end(), false);
  if (flags.empty()) return;
  auto items = CommaSeparatedStrings(text);
  for (int32_t k = 0; k < items->Count(); ++k) {
    const std::u16string_view item = platform::Trim(items->Get(k));
    const size_t dash = item.find(u'-');
    if (dash == npos) {
      if (const auto n = platform::TryStrToInt(item))
        flags[FlagIndex(*n, zero_based, flags.size())] = true;
    } else {
      SetFlagRange(item.substr(0, dash), item.substr(dash + 1), zero_based, flags);
    }
  }
}

// ---- User-defined sort order ----

std::unique_ptr<TStringList<>> CustomSortPreparedStringlist(std::u16string_view order) {
  auto pieces = CommaSeparatedStrings(order);
  auto prepared = std::make_unique<TStringList<>>();
  prepared->SetCaseSensitive(true);
  for (int32_t k = 0; k < pieces->Count(); ++k) {
    std::u16string piece(platform::Trim(pieces->Get(k)));
    if (!piece.empty()) prepared->AddObject(std::move(piece), prepared->Count());
  }
  prepared->CustomSort([](const TStringList<> &list, int32_t i, int32_t j) {
    const std::u16string &a = list.Get(i);
    const std::u16string &b = list.Get(j);
    if (a.size() != b.size()) return a.size() > b.size() ? -1 : 1;
    return platform::CompareCodeUnits(a, b);
  });
  return prepared;
}

// Replaces each occurrence of a piece that does not overlap text already claimed with units of
// value position + 64, so lines sort by the order the pieces were listed in. With order "b,a",
// line "ab" becomes 65, 64 and line "ba" becomes 64, 65, which sorts first; unmatched units keep
// their own values.
std::u16string NormalisedLineForCustomSort(std::u16string_view line,
                                           const TStringList<> &prepared) {
  std::u16string out(line);
  std::vector<bool> covered(line.size(), false);
  size_t first_free = 0;
  for (int32_t k = 0; k < prepared.Count() && first_free < line.size(); ++k) {
    const std::u16string &piece = prepared.Get(k);
    if (piece.empty()) continue;
    const char16_t mark = static_cast<char16_t>(std::clamp(prepared.Objects(k) + 64, 0, 0xFFFF));
    for (size_t at = line.find(piece, first_free); at != npos; at = line.find(piece, at + 1)) {
      const auto begin = covered.begin() + static_cast<std::ptrdiff_t>(at);
      const auto end = begin + static_cast<std::ptrdiff_t>(piece.size());
      if (std::find(begin, end, true) != end) continue;
      std::fill(begin, end, true);
      std::fill(out.begin() + static_cast<std::ptrdiff_t>(at),
                out.begin() + static_cast<std::ptrdiff_t>(at + piece.size()), mark);
      // Jumps past the replaced piece, so the next search starts at its end rather than inside it.
      at += piece.size() - 1;
    }
    while (first_free < covered.size() && covered[first_free]) ++first_free;
  }
  return out;
}

// Builds every key once, then sorts indexes stably, so lines with equal keys keep their input
// order; each line keeps its object.
std::unique_ptr<TStringList<>> CustomLinesSorted(const TStringList<> &lines,
                                                 const TStringList<> &prepared) {
  std::vector<std::u16string> keys;
  keys.reserve(static_cast<size_t>(lines.Count()));
  for (int32_t k = 0; k < lines.Count(); ++k) {
    keys.push_back(NormalisedLineForCustomSort(lines.Get(k), prepared));
    MyYieldProcess();
  }
  std::vector<int32_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&keys](int32_t a, int32_t b) {
    return platform::CompareCodeUnits(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]) <
           0;
  });
  auto sorted = std::make_unique<TStringList<>>();
  sorted->Capacity(lines.Count());
  for (const int32_t k : order) sorted->AddObject(lines.Get(k), lines.Objects(k));
  return sorted;
}

std::vector<std::u16string> LinesSortedByCustomOrder(std::span<const std::u16string> lines,
                                                     std::u16string_view order) {
  TStringList<> list;
  for (const std::u16string &line : lines) list.Add(line);
  const auto sorted = CustomLinesSorted(list, *CustomSortPreparedStringlist(order));
  std::vector<std::u16string> out;
  out.reserve(static_cast<size_t>(sorted->Count()));
  for (int32_t k = 0; k < sorted->Count(); ++k) out.push_back(sorted->Get(k));
  return out;
}

// ---- Number lists and numbers ----

std::u16string HumanAbbreviatedNumberListString(const TStringList<> &lines) {
  std::vector<std::u16string> texts;
  texts.reserve(static_cast<size_t>(lines.Count()));
  for (int32_t k = 0; k < lines.Count(); ++k) texts.push_back(lines.Get(k));
  return HumanAbbreviatedNumberListString(std::span<const std::u16string>(texts));
}

std::unique_ptr<TStringList<>> TArrayOfIntegersToStringlist(std::span<const int32_t> values,
                                                            int32_t offset) {
  auto list = std::make_unique<TStringList<>>();
  for (const int32_t v : values) list->Add(Decimal(int64_t{v} + offset));
  return list;
}

// Adds n as decimal text unless a line already equals that text exactly, so "07" does not count as
// 7. It goes before the first value above n whose predecessor is below n, or at the front when the
// first value is above n, otherwise at the end: "1","5","9" with 7 becomes 1, 5, 7, 9.
void ForceItemsToInclude(TStringList<> &list, int32_t n) {
  const std::u16string text = Decimal(n);
  std::vector<int32_t> values;
  bool present = false;
  for (int32_t k = 0; k < list.Count(); ++k) {
    values.push_back(platform::StrToInt(list.Get(k)));
    present = present || list.Get(k) == text;
  }
  if (present) return;
  for (size_t k = 0; k < values.size(); ++k)
    if (values[k] > n && (k == 0 || values[k - 1] < n)) {
      list.Insert(static_cast<int32_t>(k), text);
      return;
    }
  list.Add(text);
}

// ---- Searching ----

std::unique_ptr<TQVLongintList> PositionsWordFoundIn(std::u16string_view word,
                                                     std::u16string_view text,
                                                     TMySearchFlags flags) {
  auto positions = std::make_unique<TQVLongintList>();
  // Positions are 1-based; each search resumes one past the last hit, and a result of 0 or less
  // ends the list.
  for (int32_t at = NextPosWordFoundIn(word, text, flags, 1); at > 0;
       at = NextPosWordFoundIn(word, text, flags, at + 1))
    positions->AddOne(at);
  return positions;
}

// ---- Tab-separated lines ----

int32_t IndexOfPreTabFnameOnly(const TStringList<> &list, std::u16string_view name) {
  // Compares the part before the tab exactly, including case, and returns the first match or -1.
  for (int32_t k = 0; k < list.Count(); ++k)
    if (PreTabPart(list.Get(k)) == name) return k;
  return -1;
}

int32_t StringListCompareStringsFilenamePreTab(const TStringList<> &list, int32_t i, int32_t j,
                                               bool descending) {
  // Upper-casing both names makes the comparison ignore case; descending only negates the result.
  return Directed(
      Sign(platform::CompareCodeUnits(UpperedFilename(list.Get(i)), UpperedFilename(list.Get(j)))),
      descending);
}

int32_t StringListCompareStringsDateAfterTab(const TStringList<> &list, int32_t i, int32_t j,
                                             bool descending) {
  const double a = AfterTabDateOf(list.Get(i));
  const double b = AfterTabDateOf(list.Get(j));
  return Directed(a < b ? -1 : (a > b ? 1 : 0), descending);
}

int32_t StringListCompareStringsIntegerAfterTab(const TStringList<> &list, int32_t i, int32_t j,
                                                bool descending) {
  return Directed(Sign(int64_t{AfterTabIntegerOf(list.Get(i))} - AfterTabIntegerOf(list.Get(j))),
                  descending);
}

void SetSortDescendingAndSort(bool descending, TStringList<> &list, TTabLineCompare compare) {
  list.CustomSort([compare, descending](const TStringList<> &l, int32_t i, int32_t j) {
    return compare(l, i, j, descending);
  });
}

// Tests each tab-separated field in turn and returns the first that names an existing file. A line
// without a tab is tested whole, and empty text comes back when no field qualifies.
std::u16string TFilenamesStringlist::FilenameInLine(std::u16string_view line) const {
  size_t from = 0;
  while (from <= line.size()) {
    const size_t tab = line.find(u'\t', from);
    const std::u16string_view field = line.substr(from, tab == npos ? npos : tab - from);
    if (IsAnExistingFilename(field)) return std::u16string(field);
    if (tab == npos) break;
    from = tab + 1;
  }
  return {};
}

bool TFilenamesStringlist::IsAnExistingFilename(std::u16string_view name) {
  return !name.empty() && platform::FileExists(platform::NativeFileName(name));
}

void TFilenamesStringlist::ReduceToExistingFilenames() {
  // Walks backwards so deleting a line does not shift the ones still to visit; kept lines are cut
  // down to their file name.
  for (int32_t k = Count() - 1; k >= 0; --k) {
    std::u16string name = FilenameInLine(Get(k));
    if (name.empty()) {
      Delete(k);
    } else {
      Put(k, std::move(name));
    }
  }
}

// ---- A list that tells its count ----

void TNotifyStringlist::SetTextStr(std::u16string_view text) {
  BeginUpdate();
  Clear();
  for (std::u16string &line : string_list_detail::Lines(text, LineBreak)) {
    Add(std::move(line));
    // Count() & 0xFF is 0xFF at 255, 511 and so on, so the callback fires every 256 lines, then
    // once more with the final count.
    if ((Count() & 0xFF) == 0xFF && OnTellContagem) OnTellContagem(Count());
  }
  EndUpdate();
  if (OnTellContagem) OnTellContagem(Count());
}

// ---- Arrays of lists and list utilities ----

TArrayOfStringLists ArrayOfStringlists(const TStringList<> &list, char16_t separator) {
  TArrayOfStringLists lists;
  for (int32_t k = 0; k < list.Count(); ++k) {
    if (list.Get(k).empty()) continue;
    TStringList<> &fields = lists.emplace_back();
    StringToStringList(separator, list.Get(k), fields);
  }
  return lists;
}

void StringListRemoveLinesMeetingCondition(
    TStringList<> *list, const std::function<bool(std::u16string_view)> &condition) {
  // A null list or an empty condition leaves everything as it is; deleting backwards keeps the
  // indexes valid.
  if (list == nullptr || !condition) return;
  for (int32_t k = list->Count() - 1; k >= 0; --k)
    if (condition(list->Get(k))) list->Delete(k);
}

// The test decides per line: chuck drops it, otherwise convert_it chooses the converted text over
// the original.
std::unique_ptr<TStringList<>> StringListRemovingAnyLines(const TStringList<> &list,
                                                          const TRemoveOrConvertALineFunct &test) {
  auto out = std::make_unique<TStringList<>>();
  for (int32_t k = 0; k < list.Count(); ++k) {
    TConvertedStringAnd2BooleansRec verdict = test(list.Get(k));
    if (verdict.chuck) continue;
    out->Add(verdict.convert_it ? std::move(verdict.converted) : list.Get(k));
  }
  return out;
}

// Without keep_blank_lines, every blank line is deleted; with it, only a blank line followed by
// another blank goes, so runs collapse to one. A line with surrounding blanks becomes its trimmed
// text plus one space. The last line is only read as a neighbour, and clearing running stops the
// loop. Keeping blanks, "", "", "x" becomes "", "x".
void TrimAStringlist(TStringList<> &lines, bool keep_blank_lines, const TProgressProc &progress,
                     bool &running) {
  running = true;
  auto changed = [&](int32_t k) {
    MyYieldProcess();
    if (progress && lines.Count() > 0)
      progress(static_cast<int32_t>(int64_t{k} * 100 / lines.Count()));
  };
  for (int32_t k = 0; running && k < lines.Count() - 1;) {
    const std::u16string_view trimmed = platform::Trim(lines.Get(k));
    if (trimmed.empty() && (!keep_blank_lines || platform::Trim(lines.Get(k + 1)).empty())) {
      lines.Delete(k);
      changed(k);
      continue;
    }
    if (!trimmed.empty() && trimmed.size() < lines.Get(k).size()) {
      lines.Put(k, std::u16string(trimmed) + u" ");
      changed(k);
    }
    ++k;
  }
}

void TrimAStringlist(TStringList<> &lines, const TProgressProc &progress, bool &running) {
  TrimAStringlist(lines, false, progress, running);
}

void ReverseAStringList(TStringList<> &list) {
  list.BeginUpdate();
  for (int32_t i = 0, j = list.Count() - 1; i < j; ++i, --j) list.Exchange(i, j);
  list.EndUpdate();
}

// Keeps n randomly chosen lines with their objects, in their old order, and returns the new count;
// an n of 0 or less empties the list. The generator is seeded once and shared by all calls.
int32_t RandomReduceStringlist(TStringList<> &list, int32_t n) {
  static std::mt19937 generator{std::random_device{}()};
  const size_t keep = static_cast<size_t>(std::max(n, 0));
  if (static_cast<size_t>(list.Count()) <= keep) return list.Count();
  // Chooses the lines to keep (a partial shuffle of the indexes), then rebuilds the list in its
  // old order: one pass, however many lines go.
  std::vector<int32_t> indexes(static_cast<size_t>(list.Count()));
  std::iota(indexes.begin(), indexes.end(), 0);
  for (size_t k = 0; k < keep; ++k) {
    std::uniform_int_distribution<size_t> pick(k, indexes.size() - 1);
    std::swap(indexes[k], indexes[pick(generator)]);
  }
  indexes.resize(keep);
  std::sort(indexes.begin(), indexes.end());
  std::vector<std::pair<std::u16string, int32_t>> kept;
  kept.reserve(keep);
  for (const int32_t k : indexes) kept.emplace_back(list.Get(k), list.Objects(k));
  list.BeginUpdate();
  list.Clear();
  for (auto &[text, value] : kept) list.AddObject(std::move(text), value);
  list.EndUpdate();
  return list.Count();
}

// Joins the non-empty lines from index from onward with the separator. Once the text reaches
// max_len, a space and the resource string are added and joining stops, so the result can exceed
// max_len by one line. A negative from starts at 0.
std::u16string StringListToString(char16_t separator, const TStringList<> &list, int32_t from,
                                  int32_t max_len) {
  std::u16string out;
  for (int32_t k = std::max(from, 0); k < list.Count(); ++k) {
    if (list.Get(k).empty()) continue;
    if (static_cast<int64_t>(out.size()) >= max_len) {
      out += u" " + LoadResString(qvres::QVEtc);
      break;
    }
    if (!out.empty()) out.push_back(separator);
    out += list.Get(k);
  }
  return out;
}

void FormatStringListWithPOintersAsSingles(TStringList<> &list, std::u16string_view separator) {
  for (int32_t k = 0; k < list.Count(); ++k) {
    // Each object's bits are read as a float, then formatted with no decimals after the separator.
    const float value = std::bit_cast<float>(list.Objects(k));
    list.Put(k, list.Get(k) + std::u16string(separator) +
                    platform::FormatFixedWithThousands(value, 0, false, UserDefaultFormatSettings));
  }
}

std::u16string StringListAsStringWithPointersFormattedAs(const TStringList<> &list,
                                                         std::u16string_view format) {
  std::u16string out;
  // Each line is followed by the format filled with its object as a decimal; nothing separates the
  // lines.
  for (int32_t k = 0; k < list.Count(); ++k)
    out += list.Get(k) + FillIn(format, {Decimal(list.Objects(k))});
  return out;
}

// Names the last folder of each entry up to index last, joined by '+'. Trailing slashes are
// stripped first, so "/x/y/" gives "y"; a negative last gives empty text.
std::u16string FolderNamesAsText(const TStringList<> &list, int32_t last) {
  std::u16string out;
  for (int32_t k = 0; k <= std::min(last, list.Count() - 1); ++k) {
    std::u16string_view folder = list.Get(k);
    while (!folder.empty() && (folder.back() == u'/' || folder.back() == u'\\'))
      folder.remove_suffix(1);
    if (k > 0) out.push_back(u'+');
    out += BothSlashesExtractFilename(folder);
  }
  return out;
}

std::unique_ptr<TStringList<>> FromColumnedWidestringListToVerticalTabbed(std::u16string_view text,
                                                                          char16_t c) {
  auto list = std::make_unique<TStringList<>>();
  list->SetTextStr(FromColumnedWidestringToVerticalTabbed(text, c));
  return list;
}

// Splits text marked as <#digits>word. Plain text before a mark is added without an object. The
// word after the mark, up to and including the next space, gets the value parsed from "$" plus the
// digits, or 0 when parsing fails. "hi <#FF>red rest" gives "hi ", "red " and "rest"; with no
// space after a word, the rest is added without a colour.
std::unique_ptr<TStringList<>> StringlistFromStringWithHexColourWords(std::u16string_view text) {
  auto list = std::make_unique<TStringList<>>();
  size_t from = 0;
  while (true) {
    const size_t mark = text.find(u"<#", from);
    if (mark == npos) break;
    const size_t close = text.find(u'>', mark + 2);
    if (close == npos) break;
    if (mark > from) list->Add(std::u16string(text.substr(from, mark - from)));
    const std::u16string hex = u"$" + std::u16string(text.substr(mark + 2, close - mark - 2));
    const int32_t colour = platform::TryStrToInt(hex).value_or(0);
    const size_t blank = text.find(u' ', close + 1);
    from = close + 1;
    if (blank == npos) break;
    list->AddObject(std::u16string(text.substr(close + 1, blank - close)), colour);
    from = blank + 1;
  }
  if (from < text.size()) list->Add(std::u16string(text.substr(from)));
  return list;
}

// ---- Files ----

std::u16string GetTextFromFile(std::u16string_view name) {
  // A file that cannot be read and an empty file both give empty text.
  return TryTextFileContents(name).value_or(std::u16string());
}

// Appends only to a file that already exists, converting each line by FromUtf16 with argument 0
// and ending it with CRLF; returns false for a missing file, otherwise the result of AppendToFile.
bool AnsiAppendToTextFile(std::u16string_view name, const TStringList<> &lines) {
  const std::string native = platform::NativeFileName(name);
  if (!platform::FileExists(native)) return false;
  std::string bytes;
  for (int32_t k = 0; k < lines.Count(); ++k)
    bytes += platform::FromUtf16(lines.Get(k), 0) + "\r\n";
  return platform::AppendToFile(native, bytes.data(), bytes.size());
}

void UnicodeAppendToTextFile(std::u16string_view name, const TStringList<> &lines) {
  AddToFileOfChar(name, lines.Text());
}
