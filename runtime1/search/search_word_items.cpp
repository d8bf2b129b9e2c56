/*
 * Keeps an ordered list of parsed search words, each in its own heap holder, and builds it from
 * typed entries. An entry is reduced and split into alternatives by TypeInParts and parsed one
 * alternative at a time, and an alternative whose typed_in_text is already present reuses that
 * item's index. The Added... wrappers then set one field on every returned item. Getters and
 * guarded setters go through GetPtr and answer zero values or do nothing outside the list, while
 * setters that use Checked are not guarded. Streams store text, hits and language separated by
 * tabs, and reading adds each item back through the same virtual adding path.
 */
#include "runtime1/search/search_word_items.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "platform/integer_text.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/GeneralRuntime1Const.h"
#include "runtime1/files/inifileU2.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime1/text/my_string_functions.h"

namespace {

// The most items AllTypedSearchWordsAsOne shows when abbreviated.
constexpr int32_t kAbbreviatedWords = 10;

std::u16string Decimal(int32_t value) {
  return platform::Utf8ToUtf16(std::to_string(value));
}

// The string that stands for one item in a stream.
std::u16string StreamString(const TSearch_word_format_rec &rec) {
  // For example, typed text "cat" with 3 hits in language 2 gives "cat\t3\t2".
  return rec.typed_in_text + u'\t' + Decimal(rec.hits_found) + u'\t' + Decimal(rec.Langnum);
}

// A stream string cut into its text, hit-count and language parts. The numbers are taken
// from behind the last two tabs, so a tab inside the typed text cannot shift them.
struct StreamParts {
  std::u16string_view text, hits, language;
};

StreamParts CutStreamString(std::u16string_view s) {
  const size_t last = s.rfind(u'\t');
  // No tab means the whole string is text and both number parts are empty.
  if (last == std::u16string_view::npos) return {s, {}, {}};
  // When the only tab is at position 0, last - 1 would wrap to npos and rfind would find that same
  // tab again, so the search is skipped.
  const size_t second = last == 0 ? std::u16string_view::npos : s.rfind(u'\t', last - 1);
  // One tab splits into text and hits only, e.g. "cat\t3" gives text "cat" and hits "3".
  if (second == std::u16string_view::npos) return {s.substr(0, last), s.substr(last + 1), {}};
  // For example, "a\tb\t5\t7" gives text "a\tb", hits "5" and language "7".
  return {s.substr(0, second), s.substr(second + 1, last - second - 1), s.substr(last + 1)};
}

}  // namespace

TBaseSearchItems::TBaseSearchItems(const TIgnore_tag_type &tags, uint32_t lcid,
                                   bool splitting_at_slashes)
    : ignore_tags(tags), fLCID(lcid), fSplitting_at_slashes(splitting_at_slashes) {}

// ---- Adding and finding ---------------------------------------------------------------------

std::vector<int32_t> TBaseSearchItems::fAddedSearchWordsIndices(std::u16string_view typed) {
  const std::vector<std::u16string> parts = TypeInParts(typed);
  std::vector<int32_t> indices;
  // The first item of each typed text, as TypeInIndexOf finds it: one look-up per alternative
  // instead of a walk over the list, so that a long list of alternatives is added in linear
  // time. Only this routine adds items meanwhile, and it records them here.
  std::unordered_map<std::u16string, int32_t> first_of;
  // The map is built only for entries with more than one part. The walk runs from the back so that
  // a lower index overwrites a higher one, and each text keeps its first index, as a linear search
  // would find.
  if (parts.size() > 1) {
    for (int32_t i = Count() - 1; i >= 0; --i) first_of[fList.At(i)->data.typed_in_text] = i;
  }
  const auto index_of = [&](const std::u16string &text) {
    // A single part needs one linear search, which is cheaper than building the map.
    if (parts.size() <= 1) return TypeInIndexOf(text);
    // Yields once per look-up, because the map look-up replaces TypeInIndexOf, which yields per
    // item.
    MyYieldProcess();
    const auto found = first_of.find(text);
    return found == first_of.end() ? -1 : found->second;
  };
  // Parts are taken last to first, so the returned indices are in reverse typed order.
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    const TSearch_word_format_rec rec =
        fFormatPreChecked ? UnParsed_SearchWord(*part) : Parsed_SearchWord(ignore_tags, *part);
    if (keeping_log) AddToLogFile(u"\"" + *part + u"\" = \"" + rec.search_text + u"\"");
    // An alternative whose parsed search text is empty adds nothing and contributes no index.
    if (rec.search_text.empty()) continue;
    // The look-up uses the parsed record's typed_in_text, not the raw part.
    int32_t index = index_of(rec.typed_in_text);
    if (index < 0) {
      index = AddOneSW(rec);
      // A newly added item is recorded here so that a repeat within the same entry finds it. For
      // example, "a/b/a" adds a, then b, and the second a reuses the first a's index, so that
      // index appears twice in the result.
      if (parts.size() > 1) first_of.emplace(rec.typed_in_text, index);
    }
    indices.push_back(index);
  }
  return indices;
}

template <typename Setter>
std::vector<int32_t> TBaseSearchItems::WithEach(std::vector<int32_t> indices, Setter set) {
  // Each returned index is already in the list, and a repeated index simply gets the same value
  // twice.
  for (const int32_t index : indices) set(Checked(index));
  return indices;
}

std::vector<int32_t> TBaseSearchItems::AddedSearchWords(std::u16string_view typed) {
  // fAddedSearchWordsIndices is virtual, so a derived list's version runs here and in every
  // wrapper below.
  return fAddedSearchWordsIndices(typed);
}

std::vector<int32_t> TBaseSearchItems::AddedSearchWordsInLanguage(std::u16string_view typed,
                                                                  int16_t language) {
  return WithEach(fAddedSearchWordsIndices(typed),
                  [language](TSearch_word_format_rec &rec) { rec.Langnum = language; });
}

std::vector<int32_t> TBaseSearchItems::AddedSearchWordsAutoLemma(std::u16string_view typed,
                                                                 bool auto_lemma) {
  return WithEach(fAddedSearchWordsIndices(typed), [auto_lemma](TSearch_word_format_rec &rec) {
    rec.auto_lemma_added = auto_lemma;
  });
}

std::vector<int32_t> TBaseSearchItems::AddedSearchWordsWanting(std::u16string_view typed,
                                                               int32_t n_to_find) {
  return WithEach(fAddedSearchWordsIndices(typed),
                  [n_to_find](TSearch_word_format_rec &rec) { rec.n_to_find = n_to_find; });
}

std::vector<int32_t> TBaseSearchItems::InsertSearchWordsAtTop(std::u16string_view typed,
                                                              bool use_any_lemmas) {
  const std::vector<int32_t> added = AddedSearchWordsAutoLemma(typed, use_any_lemmas);
  const int32_t n = static_cast<int32_t>(added.size());
  // The items are followed by identity: every move shifts the indices of others.
  std::vector<const TSWHolder *> items;
  for (const int32_t index : added) items.push_back(fList.At(index).get());
  const auto position = [this](const TSWHolder *item) {
    for (int32_t i = 0; i < fList.Count(); ++i) {
      if (fList.At(i).get() == item) return i;
    }
    return -1;
  };
  for (int32_t k = 0; k < n; ++k) {
    // Each lookup scans the list linearly, so the whole pass grows with n times Count.
    const int32_t at = position(items[static_cast<size_t>(k)]);
    // An item already within the first n positions is left where it is, so the top n need not
    // follow the result order.
    if (at >= n) fList.Move(at, k);
  }
  std::vector<int32_t> result;
  // Positions are recomputed after all moves, because a move shifts the items between its source
  // and target, including ones left unmoved.
  for (const TSWHolder *item : items) result.push_back(position(item));
  return result;
}

int32_t TBaseSearchItems::AddOneSW(const TSearch_word_format_rec &rec) {
  return fList.Add(std::make_unique<TSWHolder>(rec));
}

int32_t TBaseSearchItems::EnsureContains(const TSearch_word_format_rec &rec) {
  // The match needs typed_in_text and language both equal, so the same text in another language is
  // added again.
  const int32_t index = IndexOf(rec);
  return index >= 0 ? index : AddOneSW(rec);
}

int32_t TBaseSearchItems::IndexOf(const TSearch_word_format_rec &rec) const {
  for (int32_t i = 0; i < Count(); ++i) {
    const TSearch_word_format_rec &item = fList.At(i)->data;
    if (item.typed_in_text == rec.typed_in_text && item.Langnum == rec.Langnum) return i;
  }
  return -1;
}

int32_t TBaseSearchItems::TypeInIndexOf(std::u16string_view text) const {
  for (int32_t i = 0; i < Count(); ++i) {
    MyYieldProcess();
    // The comparison ignores language, unlike IndexOf.
    if (fList.At(i)->data.typed_in_text == text) return i;
  }
  return -1;
}

std::vector<std::u16string> TBaseSearchItems::TypeInParts(std::u16string_view typed) const {
  std::u16string text = StrippedDoubleSpaces(typed);
  return SplitSWList(text, fSplitting_at_slashes);
}

void TBaseSearchItems::Clear() {
  // Settings such as locale, splitting, FormatPreChecked and CurrentSearch are kept.
  fList.Clear();
  fPlainSWS.Clear();
  fFrom_a_file = false;
}

// ---- Reading and writing items --------------------------------------------------------------

TSearch_word_format_rec TBaseSearchItems::GetSWR(int32_t n) const {
  const TSearch_word_format_rec *rec = GetPtr(n);
  // An index outside the list gives a value-initialised record.
  return rec != nullptr ? *rec : TSearch_word_format_rec{};
}

void TBaseSearchItems::PutSWR(int32_t n, const TSearch_word_format_rec &rec) {
  // An index outside the list is ignored.
  if (TSearch_word_format_rec *item = GetPtr(n)) *item = rec;
}

TSearch_word_format_rec *TBaseSearchItems::GetPtr(int32_t n) {
  return fList.IndexAssignedOK(n) ? &fList.At(n)->data : nullptr;
}

const TSearch_word_format_rec *TBaseSearchItems::GetPtr(int32_t n) const {
  return fList.IndexAssignedOK(n) ? &fList.At(n)->data : nullptr;
}

TMySearchFlags TBaseSearchItems::GetAFlag(int32_t n) const {
  return FieldOf(n, &TSearch_word_format_rec::flags);
}
void TBaseSearchItems::SetAFlag(int32_t n, TMySearchFlags flags) {
  if (TSearch_word_format_rec *item = GetPtr(n)) item->flags = flags;
}
bool TBaseSearchItems::GetAutoLemmaAdded(int32_t n) const {
  return FieldOf(n, &TSearch_word_format_rec::auto_lemma_added);
}
void TBaseSearchItems::SetAutoLemmaAdded(int32_t n, bool value) {
  // Unlike SetAFlag and SetSearchFound, this setter goes through Checked, so an index outside the
  // list is not silently ignored.
  Checked(n).auto_lemma_added = value;
}
int32_t TBaseSearchItems::GetHitsFound(int32_t n) const {
  return FieldOf(n, &TSearch_word_format_rec::hits_found);
}
void TBaseSearchItems::SetHitsFound(int32_t n, int32_t value) {
  Checked(n).hits_found = value;
}
int16_t TBaseSearchItems::GetLanguage(int32_t n) const {
  return FieldOf(n, &TSearch_word_format_rec::Langnum);
}
void TBaseSearchItems::SetLanguage(int32_t n, int16_t value) {
  Checked(n).Langnum = value;
}
int32_t TBaseSearchItems::GetNToFind(int32_t n) const {
  return FieldOf(n, &TSearch_word_format_rec::n_to_find);
}
void TBaseSearchItems::SetNToFind(int32_t n, int32_t value) {
  Checked(n).n_to_find = value;
}
bool TBaseSearchItems::GetSearchFound(int32_t n) const {
  return FieldOf(n, &TSearch_word_format_rec::achou_suficiente);
}
void TBaseSearchItems::SetSearchFound(int32_t n, bool value) {
  if (TSearch_word_format_rec *item = GetPtr(n)) item->achou_suficiente = value;
}
int32_t TBaseSearchItems::GetSpacesInSW(int32_t n) const {
  return FieldOf(n, &TSearch_word_format_rec::spaces_in_sw);
}

// ---- Hits -----------------------------------------------------------------------------------

void TBaseSearchItems::IncrementHits(int32_t n) {
  TSearch_word_format_rec *item = GetPtr(n);
  // The count stops at the largest int32_t instead of wrapping to a negative value.
  if (item != nullptr && item->hits_found < std::numeric_limits<int32_t>::max()) {
    ++item->hits_found;
  }
}

void TBaseSearchItems::ClearHits() {
  for (int32_t i = 0; i < Count(); ++i) fList.At(i)->data.hits_found = 0;
}

void TBaseSearchItems::SetHits(std::span<const int32_t> hits) {
  // Only the shorter length is used. For example, 3 items and 5 hits set the 3 items, and 5 items
  // with 3 hits leave items 3 and 4 unchanged.
  const size_t n = std::min(static_cast<size_t>(Count()), hits.size());
  for (size_t i = 0; i < n; ++i) fList.At(static_cast<int32_t>(i))->data.hits_found = hits[i];
}

int64_t TBaseSearchItems::TotalHits() const {
  // The sum is kept in 64 bits, so many large 32-bit counts do not overflow it.
  int64_t total = 0;
  for (int32_t i = 0; i < Count(); ++i) total += fList.At(i)->data.hits_found;
  return total;
}

// ---- Views ----------------------------------------------------------------------------------

std::vector<std::u16string> TBaseSearchItems::TypedInWordsAsStringlist() const {
  std::vector<std::u16string> words;
  words.reserve(static_cast<size_t>(Count()));
  for (int32_t i = 0; i < Count(); ++i) words.push_back(fList.At(i)->data.typed_in_text);
  return words;
}

std::u16string TBaseSearchItems::AllTypedSearchWordsAsOne(bool abbreviated) const {
  // For example, 12 items abbreviated show the first 10 joined by "/", then a space and the QVEtc
  // resource string. With 10 or fewer items, nothing is appended.
  const int32_t shown = abbreviated ? std::min(Count(), kAbbreviatedWords) : Count();
  std::u16string text;
  for (int32_t i = 0; i < shown; ++i) {
    if (i > 0) text += u'/';
    text += fList.At(i)->data.typed_in_text;
  }
  if (shown < Count()) text += u" " + LoadResString(qvres::QVEtc);
  return text;
}

std::vector<TSearch_word_format_rec> TBaseSearchItems::CopyOfArrayOFSWItems(
    std::span<const int32_t> indices) const {
  std::vector<TSearch_word_format_rec> records;
  records.reserve(indices.size());
  for (const int32_t index : indices) records.push_back(GetSWR(index));
  return records;
}

const TSimpleSearchlist &TBaseSearchItems::ComputePlainSearchWords() {
  // The plain list is rebuilt from scratch on each call, so it reflects the items as they are now.
  // Every entry wants exactly 1 hit.
  fPlainSWS.Clear();
  for (int32_t i = 0; i < Count(); ++i) {
    TSimpleSearch_rec plain;
    plain.seek = fList.At(i)->data.typed_in_text;
    plain.flags = FlagsFromSW(plain.seek);
    plain.n_wanted = 1;
    fPlainSWS.AddOne(plain);
  }
  return fPlainSWS;
}

// ---- Files and streams ----------------------------------------------------------------------

bool TBaseSearchItems::SaveToFile(std::u16string_view name) const {
  std::string error;
  if (!WriteUtf16LinesFile(name, TypedInWordsAsStringlist(), &error)) {
    // Failure is reported only by the exception, so a normal return is always true.
    throw platform::FileOpenError(error);
  }
  return true;
}

bool TBaseSearchItems::LoadFromFile(std::u16string_view name, int32_t n_wanted) {
  std::string error;
  const auto lines = ReadTextFileLines(name, &error);
  // The list is cleared only after a successful read, so an unreadable file leaves the items in
  // place.
  if (!lines) throw platform::FileOpenError(error);
  Clear();
  bool added = false;
  for (const std::u16string &line : *lines) {
    // A line that returns no index does not count, whether it parsed to an empty search text or a
    // derived list refused it.
    if (!line.empty() && !AddedSearchWordsWanting(line, n_wanted).empty()) added = true;
  }
  fFrom_a_file = added;
  return added;
}

bool TBaseSearchItems::SaveToStream(TStream &Stream) const {
  std::vector<std::u16string> strings;
  strings.reserve(static_cast<size_t>(Count()));
  // Every string is built and measured before anything is written, so an overlong item returns
  // false with nothing written to the stream.
  for (int32_t i = 0; i < Count(); ++i) {
    strings.push_back(StreamString(fList.At(i)->data));
    // std::max keeps a negative limit from converting to a huge size_t and so allowing any length.
    if (strings.back().size() > static_cast<size_t>(std::max(global_string_safety_limit, 0))) {
      return false;
    }
  }
  if (!platform::WriteValue<int32_t>(Stream, Count())) return false;
  for (const std::u16string &s : strings) {
    MyYieldProcess();
    if (!WriteAString(Stream, s)) return false;
  }
  return true;
}

bool TBaseSearchItems::ReadFromStream(TStream &Stream) {
  int32_t count = 0;
  // A count of zero or less reads no strings and returns true.
  if (!platform::ReadValue(Stream, count)) return false;
  for (int32_t k = 0; k < count; ++k) {
    MyYieldProcess();
    std::u16string s;
    if (!TryReadAString(Stream, s)) return false;
    const StreamParts parts = CutStreamString(s);
    // Goes through the virtual adding path, so in a main search list an already present text
    // returns no indices and its numbers are dropped.
    const std::vector<int32_t> indices = fAddedSearchWordsIndices(parts.text);
    const std::optional<int32_t> hits = platform::TryStrToInt(parts.hits);
    const std::optional<int32_t> language = platform::TryStrToInt(parts.language);
    // A language outside the 16-bit range, e.g. "70000", is ignored, and the item keeps the
    // Langnum its parse gave.
    const bool language_fits = language && *language >= std::numeric_limits<int16_t>::min() &&
                               *language <= std::numeric_limits<int16_t>::max();
    for (const int32_t index : indices) {
      // The numbers overwrite those of every returned item, including items that were already
      // present.
      if (hits) Checked(index).hits_found = *hits;
      if (language_fits) Checked(index).Langnum = static_cast<int16_t>(*language);
    }
  }
  return true;
}

// ---- Main search words ----------------------------------------------------------------------

std::vector<int32_t> TSearchWordItems::fAddedSearchWordsIndices(std::u16string_view typed) {
  // The whole typed text is compared before any splitting. With "cat" present, typing "cat" adds
  // nothing, while "cat/dog" still returns cat's index and adds dog.
  if (TypeInIndexOf(typed) >= 0) return {};
  std::vector<int32_t> indices = TBaseSearchItems::fAddedSearchWordsIndices(typed);
  // The check looks at item 0, not at the items just added. Both temporaries must still be null,
  // so they are made at most once.
  if (!indices.empty() && GetHasContextWord(0) && !ftempCWItems && !ftempEngine) {
    ftempCWItems = std::make_unique<TContextWordItems>(ignore_tags, TheLCID(), true);
    ftempEngine = std::make_unique<TSearchAndDoEngine>(false, true, TheLCID());
  }
  return indices;
}

bool TSearchWordItems::GetHasContextWord(int32_t n) {
  const TSearch_word_format_rec *item = GetPtr(n);
  const bool has = item != nullptr && item->has_file_based_context_word;
  // HasAnyContextWords is only ever set here, never cleared.
  if (has) HasAnyContextWords = true;
  return has;
}
