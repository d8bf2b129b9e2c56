/*
 * Loads list files into word trees and answers look-ups on them, and builds the listings shown for
 * them. LoadFromFile reads the whole file, sets the locale and options, and clears the list.
 * LoadFromStream then detects the encoding, seeds the tree and decodes the text. Parse splits it
 * into entries and hands each to the FormatIsOKA/FormatIsOKW override: TLemmaList turns "headword
 * -> variant" lines into pairs, TMatchList stores plain entries. Entries and key texts are
 * allocated in storage_, inserted both into the tree and into index_, and found again through
 * index_ by hashing their key bytes. THeadwordStore removes duplicate headwords by exact spelling
 * and then by collation key, sorting only when At needs it. TShowClass turns walked entries into
 * UTF-16 lines through callback handlers.
 */
#include "lemmatiser/myLemmaAndMatchLists.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/case_mapping.h"
#include "platform/code_pages.h"
#include "platform/collation.h"
#include "platform/files.h"
#include "platform/locale_ids.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"

namespace lemmatiser {

namespace {

// First characters of the 19 seed keys, in insertion order; each seed is the character
// followed by "_8z". Inserted in this order they give the tree a skeleton that spreads the
// words of any file over twenty gaps. 0xC0 and 0xE0 are the same bytes in 8-bit lists.
constexpr char16_t kSeedInitials[19] = {u'M', u'F',   u'S', u'C', u'U', 0x00C0, u'}',
                                        u'P', 0x00E0, u'J', u'T', u'm', u'f',   u's',
                                        u'c', u'u',   u'p', u'j', u't'};

template <typename Char>
constexpr bool IsLineTerminator(Char c) {
  // The 8-bit set has no vertical tab; the UTF-16 set adds it along with U+2028 and U+2029. NUL
  // counts as a terminator in both, so scans stop at the end of the text.
  if constexpr (sizeof(Char) == 1) {
    return c == 0 || c == '\n' || c == '\f' || c == '\r';
  } else {
    return c == 0 || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x2028 ||
           c == 0x2029;
  }
}

template <typename Char>
size_t KeyLength(const void *key) {
  // A null key has length 0, so a missing key reads as an empty one.
  return key == nullptr ? 0 : std::char_traits<Char>::length(static_cast<const Char *>(key));
}

template <typename Char>
std::basic_string_view<Char> KeyView(const void *key) {
  if (key == nullptr) return {};
  return {static_cast<const Char *>(key), KeyLength<Char>(key)};
}

// Gives the same bytes as BytesOf for UTF-16: "ab" as two units becomes four bytes, so stored keys
// and probed keys compare byte for byte.
std::string_view TReadFileTreeBytes(std::u16string_view text) {
  return {reinterpret_cast<const char *>(text.data()), text.size() * sizeof(char16_t)};
}

const void *KeyOfEntry(const void *entry) {
  // Reads the first pointer-sized field of an entry, which KeyField makes the key pointer for both
  // record types.
  return entry == nullptr ? nullptr : *static_cast<const void *const *>(entry);
}

platform::CaseInsensitiveCollator &HeadwordCollator() {
  // One collator is shared by every headword store and is built on first use.
  static platform::CaseInsensitiveCollator collator;
  return collator;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TKeyIndex

const void *TKeyIndex::Find(std::string_view key, uint64_t hash, bool wide) const {
  // The hash only narrows the probe; equality is settled by comparing the stored key, read as
  // UTF-16 or as bytes according to wide, against the probed bytes.
  const Slot *slot = table_.Find(hash, [key, wide](const Slot &s) {
    const void *stored = KeyOfEntry(s.entry);
    return wide ? key == TReadFileTreeBytes(KeyView<char16_t>(stored))
                : key == KeyView<char>(stored);
  });
  return slot == nullptr ? nullptr : slot->entry;
}

// ---------------------------------------------------------------------------------------------
// TReadFileTree

TReadFileTree::TReadFileTree(bool aCase_sensitive, TLemmaMatchStopOptions kind)
    : force_upper_case(!aCase_sensitive) {
  // A relation list is a match list and reports itself as one.
  const std::u16string_view name =
      LemmaMatchStopnames_of_processes(kind == as_relation ? as_match : kind);
  // At most 100 units are copied; any units left over keep the zeros from the member's
  // initialiser.
  std::copy_n(name.begin(), std::min<size_t>(name.size(), 100), name_of_process.begin());
  // The tree compares entries through the keys they point to, not through the entry addresses.
  SetCompareFunction(
      [this](const void *a, const void *b) { return CompareKeys(KeyOfEntry(a), KeyOfEntry(b)); });
}

// The index and the tree both hold pointers into storage_, so they are emptied before the storage
// is released.
void TReadFileTree::Clear() {
  lines = 0;
  cancelled = false;
  This_list_has_data = false;
  index_.Clear();
  TGeneral_Tree::Clear();
  storage_.Release();
}

bool TReadFileTree::LoadFromFile(TAnnounceNumberAndMessageProc aSetNLinesProc,
                                 TShowSomeProgressProc aProgressProc, uint32_t anLCID,
                                 bool aForceUpperCase, const std::string &Filename) {
  // Nothing is changed before both checks pass, so a failure leaves the loaded list and its
  // options as they were.
  if (!platform::FileExists(Filename)) return false;
  // The whole file is read before anything changes, so an unreadable file leaves the list as
  // it was.
  const auto data = platform::ReadWholeFile(Filename);
  if (!data) return false;
  // Locale, upper-casing and callbacks are set before Clear, which keeps them, so the parse below
  // uses the new values.
  SetLocale(anLCID);
  force_upper_case = aForceUpperCase;
  fSetNLinesProc = aSetNLinesProc;
  fProgressProc = aProgressProc;
  Clear();
  return LoadFromStream(*data);
}

void TReadFileTree::SetLocale(uint32_t lcid) {
  fLCID = lcid;
  fCodepage = static_cast<int32_t>(platform::AnsiCodePageOfLocale(lcid));
}

bool TReadFileTree::LoadFromStream(std::span<const uint8_t> Stream) {
  lines = 0;
  // Too short even for a byte-order mark: only lines is reset and the tree is left untouched.
  if (Stream.size() < 2) return false;
  // FF FE marks little-endian UTF-16 and FE FF big-endian UTF-16. Without either mark the whole
  // stream, first two bytes included, is parsed as 8-bit text.
  const bool little_endian = Stream[0] == 0xFF && Stream[1] == 0xFE;
  const bool big_endian = Stream[0] == 0xFE && Stream[1] == 0xFF;
  SetEncodingFunctions(little_endian || big_endian);
  // Seeds go in before any entry, so they sit at the top of the tree.
  Seed_Tree();
  if (using_unicode) {
    // Units after the 2-byte mark; an odd trailing byte is dropped. For example, 7 bytes give (7 -
    // 2) / 2 = 2 units.
    const size_t units = (Stream.size() - 2) / 2;
    std::u16string text(units, u'\0');
    bool swapping = big_endian;
    for (size_t i = 0; i < units; ++i) {
      const uint8_t first = Stream[2 + 2 * i];
      const uint8_t second = Stream[3 + 2 * i];
      // Little-endian: the bytes 0x41 0x00 give the unit 0x0041.
      char16_t unit = static_cast<char16_t>(first | (second << 8));
      if (swapping) {
        // Big-endian: the bytes 0x00 0x41 also give 0x0041.
        unit = static_cast<char16_t>((first << 8) | second);
        swapping = unit != 0;  // units after the first zero stay as they were read
      }
      text[i] = unit;
    }
    // An early estimate of carriage returns plus one: "a\r\nb" gives 2. The accepted-entry count
    // replaces it after parsing.
    TellTotalLines(static_cast<int32_t>(std::count(text.begin(), text.end(), u'\r')) + 1);
    Parse(text);
  } else {
    std::string text(reinterpret_cast<const char *>(Stream.data()), Stream.size());
    TellTotalLines(static_cast<int32_t>(std::count(text.begin(), text.end(), '\r')) + 1);
    Parse(text);
  }
  TellTotalLines(lines);
  return true;
}

template <typename Char>
void TReadFileTree::Parse(std::basic_string<Char> &text) {
  text.push_back(Char(0));  // the parser stops at the first NUL
  if (force_upper_case) {
    // Upper-casing stops at the first NUL, which is exactly the part the loop will read.
    const size_t length = std::char_traits<Char>::length(text.data());
    if constexpr (sizeof(Char) == 1) {
      platform::UpperCaseInPlace(std::span<char>(text.data(), length), fLCID,
                                 static_cast<uint32_t>(fCodepage));
    } else {
      platform::UpperCaseInPlace(std::span<char16_t>(text.data(), length), fLCID);
    }
  }
  // lines counts accepted entries, not physical lines.
  lines = 0;
  const Char comma = Char(',');
  const Char *p = text.data();
  // Cancel stops the loop between entries; the entries already stored stay, and LoadFromStream
  // still returns true.
  while (*p != 0 && !cancelled) {
    platform::CallYieldHook();
    const Char *end = p;
    while (!IsLineTerminator(*end) && (*end != comma || allow_strings_with_commas)) ++end;
    // Progress is reported only at line ends, and only while the accepted count is a multiple of
    // 256 (0, 256, 512, …). The same count can therefore be reported more than once when lines are
    // rejected.
    if (*end != comma && lines % 256 == 0) ReportProgress(lines);
    const std::basic_string_view<Char> entry =
        platform::Trim(std::basic_string_view<Char>(p, static_cast<size_t>(end - p)));
    // Blank lines and empty pieces between commas are skipped without being counted.
    if (!entry.empty()) {
      // The check runs on the trimmed piece, so a ';' after a comma also drops the rest of the
      // line: in "a, ;b, c" only "a" is offered.
      if (entry.front() == Char(';')) {
        while (!IsLineTerminator(*end)) ++end;  // a comment runs to the end of its line
      } else {
        bool accepted;
        if constexpr (sizeof(Char) == 1) {
          accepted = FormatIsOKA(entry);
        } else {
          accepted = FormatIsOKW(entry);
        }
        // Only entries the checker accepts add to the count.
        if (accepted) ++lines;
      }
    }
    p = end;
    // Exactly one terminator or comma is consumed, and CR LF is taken as one. "\n\r" counts as
    // two, but the empty piece between them is skipped anyway.
    if (*p != 0) {
      const Char terminator = *p++;
      if (terminator == Char('\r') && *p == Char('\n')) ++p;
    }
  }
}

void TReadFileTree::ReportProgress(int32_t n) {
  // Both callbacks are optional; a null code pointer means no call.
  if (fProgressProc.code != nullptr) fProgressProc.code(fProgressProc.object, n);
}

void TReadFileTree::TellTotalLines(int32_t n) {
  if (fSetNLinesProc.code != nullptr)
    fSetNLinesProc.code(fSetNLinesProc.object, n, name_of_process.data());
}

const void *TReadFileTree::CopyOfPointer(const void *p, bool p_in_unicode) {
  // When the encodings already match, p itself is returned with no copy made.
  if (p == nullptr || p_in_unicode == using_unicode) return p;
  // The key may itself live in a shared buffer, so it is copied out before the buffers fill.
  if (using_unicode) {
    // When the list is UTF-16, the 8-bit text is cut to 255 bytes, put in the ANSI buffer and
    // converted into the wide buffer, and the wide result is returned. The branch below works the
    // other way round.
    const std::string key(KeyView<char>(p).substr(0, 255));
    const std::string_view bytes = FillAnsiBuffer(key);
    return FillWideBuffer(platform::ToUtf16(bytes, 0));
  }
  const std::u16string key(KeyView<char16_t>(p).substr(0, 255));
  const std::u16string_view units = FillWideBuffer(key);
  return FillAnsiBuffer(platform::FromUtf16(units, 0));
}

bool TReadFileTree::IsASeed(const void *entry) {
  const void *key = KeyOfEntry(entry);
  // Any key containing "_8z" anywhere counts, including one read from a file.
  if (using_unicode) return KeyView<char16_t>(key).find(u"_8z") != std::u16string_view::npos;
  return KeyView<char>(key).find("_8z") != std::string_view::npos;
}

// The reader alone accepts nothing; the list classes override both checkers.
bool TReadFileTree::FormatIsOKA(std::string_view) {
  return false;
}
bool TReadFileTree::FormatIsOKW(std::u16string_view) {
  return false;
}

void TReadFileTree::SetEncodingFunctions(bool unicode) {
  using_unicode = unicode;
}

const void *TReadFileTree::NewKey(std::string_view text) {
  // One extra unit holds the terminator. The copy lives in storage_ until Clear releases it.
  auto *copy = static_cast<char *>(storage_.Allocate(text.size() + 1, alignof(char)));
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = 0;
  return copy;
}

const void *TReadFileTree::NewKey(std::u16string_view text) {
  auto *copy = static_cast<char16_t *>(
      storage_.Allocate((text.size() + 1) * sizeof(char16_t), alignof(char16_t)));
  std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
  copy[text.size()] = 0;
  return copy;
}

namespace {

// Compares NUL-terminated keys unit by unit as unsigned numbers: the difference of the first
// units that differ, 0 when both end together. A null key counts as empty.
template <typename Unit, typename Char>
int32_t CompareTerminated(const void *a, const void *b) {
  // Both reinterpret_casts work on raw storage; a null pointer is replaced by the empty string
  // below.
  const Char *x = a == nullptr ? nullptr : static_cast<const Char *>(a);
  const Char *y = b == nullptr ? nullptr : static_cast<const Char *>(b);
  static constexpr Char kEmpty[1] = {0};
  if (x == nullptr) x = kEmpty;
  if (y == nullptr) y = kEmpty;
  while (*x != 0 && *x == *y) {
    ++x;
    ++y;
  }
  // Units are compared unsigned, so 'a' (0x61) against 0xE0 gives -127 and high bytes sort after
  // ASCII. When x ends first, the result is 0 minus y's unit: "ab" against "abc" gives -99, so the
  // shorter key sorts first.
  return static_cast<int32_t>(static_cast<Unit>(*x)) - static_cast<int32_t>(static_cast<Unit>(*y));
}

}  // namespace

int32_t TReadFileTree::CompareKeys(const void *a, const void *b) const {
  // The unit width follows the list's current encoding, which LoadFromStream sets before any key
  // is stored.
  if (using_unicode) return CompareTerminated<uint16_t, char16_t>(a, b);
  return CompareTerminated<uint8_t, char>(a, b);
}

const void *TReadFileTree::FindText(std::string_view bytes) const {
  // Stored keys are hashed with the same HashOf over the same BytesOf form, so equal texts meet in
  // the same probe chain.
  return index_.Find(bytes, HashOf(bytes), using_unicode);
}

const void *TReadFileTree::FindEntry(const void *key) const {
  // A null key is answered before the yield hook is called.
  if (key == nullptr) return nullptr;
  platform::CallYieldHook();
  if (using_unicode) return FindText(BytesOf(KeyView<char16_t>(key)));
  return FindText(BytesOf(KeyView<char>(key)));
}

// The index accepts only keys it does not hold yet, so callers check FindText first.
void TReadFileTree::StoreEntry(void *entry) {
  const void *key = KeyOfEntry(entry);
  const std::string_view bytes =
      using_unicode ? BytesOf(KeyView<char16_t>(key)) : BytesOf(KeyView<char>(key));
  Add_OneKnownNew(entry);
  index_.Insert(entry, HashOf(bytes));
}

std::u16string TReadFileTree::KeyAsUtf16(const void *key) const {
  // In 8-bit lists the key is converted to UTF-16; in UTF-16 lists it is copied as is.
  if (using_unicode) return std::u16string(KeyView<char16_t>(key));
  return platform::ToUtf16(KeyView<char>(key), 0);
}

template <typename Entry, typename Char>
Entry *TReadFileTree::NewEntry(std::basic_string_view<Char> text, Entry record) {
  Entry *entry = storage_.New<Entry>(record);
  KeyField(*entry) = NewKey(text);  // the key text follows its record in memory
  return entry;
}

template <typename Entry>
void TReadFileTree::InsertSeeds(Entry record) {
  // In 8-bit lists each initial is cut to its low byte; all 19 fit, so the seeds are "M_8z",
  // "F_8z" and so on, four units each.
  for (const char16_t initial : kSeedInitials) {
    if (using_unicode) {
      const char16_t seed[] = {initial, u'_', u'8', u'z'};
      StoreEntry(NewEntry(std::u16string_view(seed, 4), record));
    } else {
      const char seed[] = {static_cast<char>(initial), '_', '8', 'z'};
      StoreEntry(NewEntry(std::string_view(seed, 4), record));
    }
  }
}

// ---------------------------------------------------------------------------------------------
// THeadwordStore

namespace {
std::string_view BytesOfWide(std::u16string_view text) {
  return {reinterpret_cast<const char *>(text.data()), text.size() * sizeof(char16_t)};
}
uint64_t HashBytes(std::string_view bytes) {
  return std::hash<std::string_view>{}(bytes);
}
}  // namespace

THeadwordStore::Headword *THeadwordStore::FindSpelling(std::u16string_view text, uint64_t hash) {
  // An exact match on UTF-16 bytes, needing no collation key.
  Headword **found = by_spelling_.Find(BytesOfWide(text), hash);
  return found == nullptr ? nullptr : *found;
}

std::string_view THeadwordStore::SortKeyOf(std::u16string_view text) {
  // key_buffer_ is overwritten on every call, so the returned view lasts only until the next call;
  // FindOrAdd copies it before storing.
  key_buffer_ = HeadwordCollator().SortKey(text);
  return key_buffer_;
}

THeadwordStore::Headword &THeadwordStore::FindOrAdd(std::u16string_view text) {
  const uint64_t spelling_hash = HashBytes(BytesOfWide(text));
  // Two spellings that collate equal share one headword. For example, if "cat" is stored first and
  // "Cat" comes later, "Cat" is found by sort key and then recorded as a spelling of the same
  // headword.
  if (Headword *known = FindSpelling(text, spelling_hash)) return *known;
  const std::string_view key = SortKeyOf(text);
  const uint64_t key_hash = HashBytes(key);
  // Keep the spelling; a new headword's text is this very copy.
  auto *copy = static_cast<char16_t *>(
      storage_.Allocate((text.size() + 1) * sizeof(char16_t), alignof(char16_t)));
  std::copy(text.begin(), text.end(), copy);
  copy[text.size()] = 0;
  const std::u16string_view spelling(copy, text.size());
  Headword *headword;
  if (Headword **same = by_sort_key_.Find(key, key_hash)) {
    headword = *same;
  } else {
    // No terminator is needed, because the sort key is always used as a sized view.
    auto *key_copy = static_cast<char *>(storage_.Allocate(key.size(), 1));
    std::copy(key.begin(), key.end(), key_copy);
    items_.push_back(Headword{copy, std::string_view(key_copy, key.size())});
    headword = &items_.back();
    by_sort_key_.Insert(headword->sort_key, key_hash, headword);
    // A new headword makes the sorted view stale; At rebuilds it on demand.
    sorted_valid_ = false;
  }
  // The spelling view points into storage_, so it lives as long as the map entries that use it.
  by_spelling_.Insert(BytesOfWide(spelling), spelling_hash, headword);
  return *headword;
}

const THeadwordStore::Headword *THeadwordStore::Find(std::u16string_view text) {
  // Only looks up and never records the spelling, so a variant spelling costs a collation key on
  // every call.
  if (Headword *known = FindSpelling(text, HashBytes(BytesOfWide(text)))) return known;
  const std::string_view key = SortKeyOf(text);
  Headword **same = by_sort_key_.Find(key, HashBytes(key));
  return same == nullptr ? nullptr : *same;
}

void THeadwordStore::AddHolder(Headword &headword, PLemmaEntryRec entry) {
  Holder *holder = storage_.New<Holder>(TLemmaPointerHolder{entry}, nullptr);
  // first and last are null together until the first holder arrives; appending at last keeps the
  // order in which pairs were read.
  if (headword.last == nullptr) {
    headword.first = holder;
  } else {
    headword.last->next = holder;
  }
  headword.last = holder;
}

const THeadwordStore::Headword *THeadwordStore::At(int32_t index) {
  // The range is checked before any sorting, so an out-of-range call leaves the sorted view as it
  // is.
  if (index < 0 || index >= Count()) return nullptr;
  if (!sorted_valid_) {
    sorted_.clear();
    sorted_.reserve(items_.size());
    for (const Headword &item : items_) sorted_.push_back(&item);
    // Sort keys are unique, because FindOrAdd merges equal keys, so the order has no ties.
    std::sort(sorted_.begin(), sorted_.end(),
              [](const Headword *a, const Headword *b) { return a->sort_key < b->sort_key; });
    sorted_valid_ = true;
  }
  return sorted_[static_cast<size_t>(index)];
}

void THeadwordStore::Clear() {
  // The maps hold views into storage_, so they are emptied before it is released. An empty store
  // counts as sorted.
  by_spelling_.Clear();
  by_sort_key_.Clear();
  sorted_.clear();
  items_.clear();
  storage_.Release();
  sorted_valid_ = true;
}

// ---------------------------------------------------------------------------------------------
// TLemmaList

TLemmaList::TLemmaList(bool aCase_sensitive) : TReadFileTree(aCase_sensitive, as_lemma) {}

TLemmaList::~TLemmaList() {
  ClearingWalk();
}

void TLemmaList::Clear() {
  TReadFileTree::Clear();
  headwords.Clear();
  lemma_pair_entries = 0;
  // Without this, a new load would attach its first arrow-less lines to the last headword of the
  // previous file.
  last_replaceA.clear();
  last_replaceW.clear();
}

void TLemmaList::Seed_Tree() {
  // Seeds have a null headword, so the walk never shows them, and they are not counted as pairs.
  InsertSeeds(TLemmaEntryRec{nullptr, nullptr});
  lemma_pair_entries = 0;
}

bool TLemmaList::FormatIsOKW(std::u16string_view s) {
  std::u16string_view variant = s;
  const size_t arrow = s.find(u"->");
  // "go -> went" sets the headword "go" and offers "went"; a following "gone" line, or ", gone"
  // after a comma, is offered under "go" too. "go ->" sets the headword but is rejected for its
  // empty variant.
  if (arrow != std::u16string_view::npos) {
    last_replaceW = std::u16string(platform::Trim(s.substr(0, arrow)));
    variant = platform::Trim(s.substr(arrow + 2));
  }
  const std::u16string_view headword = last_replaceW;
  // Rejected until the first arrow line, and for a pair such as "go -> go".
  if (headword.empty() || variant.empty() || headword == variant) return false;
  return AddPair(headword, variant);
}

bool TLemmaList::FormatIsOKA(std::string_view s) {
  std::string_view variant = s;
  const size_t arrow = s.find("->");
  if (arrow != std::string_view::npos) {
    last_replaceA = std::string(platform::Trim(s.substr(0, arrow)));
    variant = platform::Trim(s.substr(arrow + 2));
  }
  const std::string_view headword = last_replaceA;
  if (headword.empty() || variant.empty() || headword == variant) return false;
  // The headword is converted to UTF-16 for the store; the variant stays 8-bit as the tree key.
  return AddPair(std::u16string_view(platform::ToUtf16(headword, 0)), variant);
}

template <typename Char>
bool TLemmaList::AddPair(std::u16string_view headword, std::basic_string_view<Char> variant) {
  This_list_has_data = true;
  // The headword is stored even when the variant turns out to be a repeat.
  THeadwordStore::Headword &stored = headwords.FindOrAdd(headword);
  platform::CallYieldHook();
  // A variant is stored once, under the first headword met; a repeat changes nothing but the
  // headword store.
  if (FindText(BytesOf(variant)) != nullptr) return true;
  // The record points at the store's own copy of the headword, which stays until the store is
  // cleared.
  TLemmaEntryRec *entry = NewEntry(variant, TLemmaEntryRec{nullptr, stored.text});
  StoreEntry(entry);
  ++lemma_pair_entries;
  headwords.AddHolder(stored, entry);
  return true;
}

TLemmaEntryRec TLemmaList::FoundVariant(const void *x) const {
  // The caller receives a copy of the stored record, not a pointer to it.
  if (const void *entry = FindEntry(x)) return *static_cast<const TLemmaEntryRec *>(entry);
  return TLemmaEntryRec{x, nullptr};
}

const char16_t *TLemmaList::LemmaVariantsOf(std::u16string_view headword,
                                            std::u16string_view separated_with) {
  auto &buffer = SharedBuffers().wide;
  // Zeroing first keeps the result NUL-terminated and makes an unknown headword give an empty
  // string.
  buffer.fill(0);
  const THeadwordStore::Headword *stored = headwords.Find(headword);
  if (stored == nullptr) return buffer.data();
  // The last unit is kept for the terminator. append cuts text to fit: with 2 units left, "abcd"
  // adds "ab".
  constexpr size_t kLimit = QV7_RESULT_BUFFER_UNITS - 1;
  size_t length = 0;
  const auto append = [&](std::u16string_view text) {
    const size_t n = std::min(text.size(), kLimit - length);
    std::copy_n(text.begin(), n, buffer.begin() + static_cast<std::ptrdiff_t>(length));
    length += n;
  };
  for (const THeadwordStore::Holder *h = stored->first; h != nullptr && length < kLimit;
       h = h->next) {
    append(KeyAsUtf16(h->holder.data->variantp));
    // The separator goes only between variants, never after the last one.
    if (h->next != nullptr) append(separated_with);
  }
  return buffer.data();
}

void TLemmaList::Do_In_Order(anything_ptr &item) {
  if (ShowProc.code == nullptr || item == nullptr) return;
  const auto *entry = static_cast<const TLemmaEntryRec *>(item->this_);
  if (entry == nullptr || entry->variantp == nullptr || entry->headwordp == nullptr) return;
  // Seeds have a null headword and are already skipped by the check above; this catches them by
  // key as well.
  if (IsASeed(entry)) return;
  TLemmaEntryRec passed = *entry;  // the handler gets its own copy of the record
  ShowProc.code(ShowProc.object, &passed, using_unicode, HasAffixes(KeyAsUtf16(entry->variantp)),
                going, counter);
}

void TLemmaList::Do_Deleting(anything_ptr &item) {
  // The entry and its key live in the list's storage, released as a whole by Clear.
  if (item != nullptr) item->this_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// TMatchList

TMatchList::TMatchList(bool aCase_sensitive, TLemmaMatchStopOptions kind)
    : TReadFileTree(aCase_sensitive, kind) {}

TMatchList::~TMatchList() {
  ClearingWalk();
}

void TMatchList::Seed_Tree() {
  // Match seeds carry only their key.
  InsertSeeds(TMatchEntryRec{nullptr});
}

bool TMatchList::FormatIsOKA(std::string_view s) {
  return StoreText(s);
}

bool TMatchList::FormatIsOKW(std::u16string_view s) {
  return StoreText(s);
}

template <typename Char>
bool TMatchList::StoreText(std::basic_string_view<Char> text) {
  if (text.empty()) return false;
  This_list_has_data = true;
  // A repeat is not stored again but is still accepted and counted in lines.
  if (FindText(BytesOf(text)) == nullptr) StoreEntry(NewEntry(text, TMatchEntryRec{nullptr}));
  return true;  // every non-empty entry counts, repeats included
}

const void *TMatchList::FoundEntry(const void *key) const {
  const void *entry = FindEntry(key);
  // The stored key text itself is returned, held in the list's storage.
  return entry == nullptr ? nullptr : static_cast<const TMatchEntryRec *>(entry)->searchp;
}

void TMatchList::Do_In_Order(anything_ptr &item) {
  if (ShowProc.code == nullptr || item == nullptr) return;
  const auto *entry = static_cast<const TMatchEntryRec *>(item->this_);
  // Seeds and empty records are left out of listings.
  if (entry == nullptr || entry->searchp == nullptr || IsASeed(entry)) return;
  ShowProc.code(ShowProc.object, entry->searchp, using_unicode,
                HasAffixes(KeyAsUtf16(entry->searchp)), going, counter);
}

void TMatchList::Do_Deleting(anything_ptr &item) {
  if (item != nullptr) item->this_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// TShowClass

void TShowClass::AddText(const void *t, bool in_unicode, std::u16string_view suffix) {
  // Full is true only when the size is above the maximum, so with max_To_Show 2 lines are added at
  // sizes 0, 1 and 2, keeping three.
  if (Full() || t == nullptr) return;
  std::u16string line =
      in_unicode ? std::u16string(KeyView<char16_t>(t)) : platform::ToUtf16(KeyView<char>(t), 0);
  line.append(suffix);
  StringList.push_back(std::move(line));
}

void TShowClass::ShowALemma(TLemmaEntryRec *t, bool in_unicode, bool, int32_t, int32_t) {
  if (t == nullptr) return;
  // The headword is appended in brackets: "went (go)".
  std::u16string suffix = u" (";
  suffix.append(platform::ViewOf(t->headwordp));
  suffix.push_back(u')');
  AddText(t->variantp, in_unicode, suffix);
}

void TShowClass::ShowAMatch(const void *t, bool in_unicode, bool, int32_t, int32_t) {
  AddText(t, in_unicode);
}

void TShowClass::ShowARelation(const void *t, bool in_unicode, bool consider_affixes, int32_t this_,
                               int32_t out_of) {
  // Relations are listed the same way as matches.
  ShowAMatch(t, in_unicode, consider_affixes, this_, out_of);
}

void TShowClass::ShowAStop(const void *t, bool in_unicode, bool consider_affixes, int32_t this_,
                           int32_t out_of) {
  // Stops are listed the same way as matches.
  ShowAMatch(t, in_unicode, consider_affixes, this_, out_of);
}

THandleLemmaProc TShowClass::LemmaHandler() {
  // Capture-less lambdas convert to plain function pointers; the collector comes back as self, and
  // the byte flags become bools.
  return {[](void *self, QV7LemmaEntryRec *t, uint8_t u, uint8_t a, int32_t p, int32_t o) {
            static_cast<TShowClass *>(self)->ShowALemma(t, u != 0, a != 0, p, o);
          },
          this};
}

THandleMatchProc TShowClass::MatchHandler() {
  return {[](void *self, const void *t, uint8_t u, uint8_t a, int32_t p, int32_t o) {
            static_cast<TShowClass *>(self)->ShowAMatch(t, u != 0, a != 0, p, o);
          },
          this};
}

THandleMatchProc TShowClass::RelationHandler() {
  return {[](void *self, const void *t, uint8_t u, uint8_t a, int32_t p, int32_t o) {
            static_cast<TShowClass *>(self)->ShowARelation(t, u != 0, a != 0, p, o);
          },
          this};
}

THandleMatchProc TShowClass::StopHandler() {
  return {[](void *self, const void *t, uint8_t u, uint8_t a, int32_t p, int32_t o) {
            static_cast<TShowClass *>(self)->ShowAStop(t, u != 0, a != 0, p, o);
          },
          this};
}

}  // namespace lemmatiser
