/*
 * Implements reading, writing and lookup for the saved lists: section starts, sorted by byte
 * position and searched by it; extra fonts, kept as owned holders whose raw pointers sit in the
 * three-key sortable base list; language records; and a string list with a wide stream form and an
 * older narrow one. Each reader works item by item, calls MyYieldProcess per item and appends
 * through the list's own add method, so flags and duplicate rules apply as items arrive. The
 * extra-font sort goes through SetBase and Compare, which share base_int, so SetBase must run
 * before Compare at each level.
 */
#include "runtime1/lists/streamed_lists.h"

#include <algorithm>
#include <array>

#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/streams.h"
#include "runtime1/definitions/wdef_mini.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime1/lists/myFileStreamU.h"
#include "runtime1/lists/quick_sort.h"

// ---- Section starts ----

int32_t SortSectionTags(const TSectionStartHolder &item1, const TSectionStartHolder &item2) {
  // Equal starts compare 0, and the quicksort is not stable, so sections that share a start may
  // end in either order.
  return CompareLongints(item1.data.start_byte_position, item2.data.start_byte_position);
}

TSectionTagRec TSectionStartsList::GetASection(int32_t index) const {
  if (!IndexAssignedOK(index)) return {-1, {}};
  return At(index).data;
}

void TSectionStartsList::Sort() {
  // Sorts the holders in place in fItems, by start only.
  if (Count() > 1) qv7_lists::QuickSortRange(fItems.data(), 0, Count() - 1, SortSectionTags);
}

bool TSectionStartsList::ReadFromStream(TStream &stream) {
  int32_t count = 0;
  if (!platform::ReadValue(stream, count)) return false;
  // A negative count runs no iterations, so the call returns true with nothing added.
  for (int32_t k = 0; k < count; ++k) {
    MyYieldProcess();
    TSectionTagRec rec;
    if (!platform::ReadValue(stream, rec.start_byte_position)) return false;
    ReadAString(stream, rec.w);
    // Items are appended in stream order without sorting; call Sort before SectionFromBytePosition
    // when that order is not already ascending.
    AddOne(rec);
  }
  return true;
}

bool TSectionStartsList::SaveToStream(TStream &stream) const {
  if (!platform::WriteValue<int32_t>(stream, Count())) return false;
  for (const TSectionStartHolder &item : fItems) {
    MyYieldProcess();
    if (!platform::WriteValue(stream, item.data.start_byte_position) ||
        !WriteAString(stream, item.data.w))
      return false;
  }
  return true;
}

bool TSectionStartsList::ReadFromFile(std::u16string_view filename) {
  platform::FileStream stream(platform::NativeFileName(filename),
                              platform::FileStream::Mode::kOpenRead);
  TCheckSignature header;
  // The same routine writes the header when given `writing` (SaveToFile), so both directions share
  // one header layout.
  if (!DiskSignatureISOKForToolAndList(header, current_tool_var, lt_sections_list, stream, reading))
    return false;
  return ReadFromStream(stream);
}

bool TSectionStartsList::SaveToFile(std::u16string_view filename) const {
  platform::ReplacingFileStream stream(platform::NativeFileName(filename));
  if (!stream.IsOpen()) return false;
  TCheckSignature header;
  // The && chain runs header, items, then Commit; any false stops it before Commit.
  return DiskSignatureISOKForToolAndList(header, current_tool_var, lt_sections_list, stream,
                                         writing) &&
         SaveToStream(stream) && stream.Commit();
}

TSectionStartInfo TSectionStartsList::SectionFromBytePosition(int32_t count_from,
                                                              int32_t byte_position) const {
  TSectionStartInfo info;
  // Example: starts 0, 100, 250 and byte_position 180: k=0 and k=1 overwrite info, and at k=2 the
  // start 250 > 180 ends the loop, giving section 1. A position of exactly 100 also gives section
  // 1.
  for (int32_t k = std::max(count_from, 0); k < Count(); ++k) {
    const TSectionTagRec &rec = At(k).data;
    if (rec.start_byte_position > byte_position) break;
    info.section = rec.w;
    info.section_number = k;
  }
  return info;
}

// ---- Extra fonts ----

namespace {

bool HasTypefaces(const TExtraFontRec &rec) {
  // Any nonzero bit in either typeface set counts.
  return rec.default_typeface.bits != 0 || rec.highlight_typeface.bits != 0;
}

}  // namespace

void TExtraFontList::NoteTypefaces(const TExtraFontRec &rec) {
  // Only sets the flag and never clears it; XReadFromStream resets it before reading.
  if (HasTypefaces(rec)) insert_space_between_words = true;
}

void TExtraFontList::Clear() {
  sorted = false;
  // The base list drops its pointers before fOwned frees the holders, so it never holds a pointer
  // to a freed holder.
  T3SortNonYieldingList::Clear();
  fOwned.clear();
}

int32_t TExtraFontList::AddOne(const TExtraFontRec &rec) {
  NoteTypefaces(rec);
  // Each holder is allocated separately, so the address handed to the base list stays valid when
  // fOwned grows.
  fOwned.push_back(std::make_unique<TExtraFontHolder>(rec));
  return Add(fOwned.back().get());
}

void TExtraFontList::Delete(int32_t index) {
  if (index < 0 || index >= Count()) return;
  // The pointer is taken before the base Delete, because afterwards Items(index) names another
  // item; it is then used to find and free the matching owner.
  void *const item = Items(index);
  T3SortNonYieldingList::Delete(index);
  const auto owned = std::find_if(fOwned.begin(), fOwned.end(),
                                  [item](const auto &holder) { return holder.get() == item; });
  if (owned != fOwned.end()) fOwned.erase(owned);
}

int32_t TExtraFontList::IndexOfStart(int32_t startpoint) const {
  for (int32_t k = 0; k < Count(); ++k) {
    const int32_t start = At(k).fData.basics.switch_on_at_char;
    if (start == startpoint) return k;
    // When `sorted` is set, items are taken to be in ascending start order, so a larger start ends
    // the search.
    if (sorted && start > startpoint) return -1;
  }
  return -1;
}

int32_t TExtraFontList::IndexOfStartAndEnd(int32_t startpoint, int32_t endpoint) const {
  // Inclusive at both ends. With 10..20, an item starting at 15 with end -1 matches; one ending at
  // 25 does not.
  const auto within = [&](int32_t x) { return x >= startpoint && x <= endpoint; };
  for (int32_t k = 0; k < Count(); ++k) {
    const TExtraFontRecOld &font = At(k).fData.basics;
    if (within(font.switch_on_at_char) &&
        (font.switch_off_at_char < 0 || within(font.switch_off_at_char)))
      return k;
  }
  return -1;
}

TExtraFontRec TExtraFontList::GetAFontFrec(int32_t index) const {
  if (index < 0 || index >= Count()) return {};
  return At(index).fData;
}

void TExtraFontList::SetAFontFrec(int32_t index, const TExtraFontRec &rec) {
  if (index < 0 || index >= Count()) return;
  NoteTypefaces(rec);
  static_cast<TExtraFontHolder *>(Items(index))->fData = rec;
  // The new start may break the order that IndexOfStart's early exit relies on.
  sorted = false;
}

int32_t TExtraFontList::KeyOf(const TExtraFontHolder &holder) const {
  // The sort level in current_sort_rec picks the key: start on the first level, applies_to on
  // later ones.
  if (current_sort_rec.current_sort_doing == sort_first_sort)
    return holder.fData.basics.switch_on_at_char;
  return holder.fData.applies_to;
}

void TExtraFontList::SetBase(void *P, int32_t) {
  // sortvar is unused; the pivot's key is stored for each following Compare.
  base_int = KeyOf(*static_cast<const TExtraFontHolder *>(P));
}

int32_t TExtraFontList::Compare(void *item) const {
  return CompareLongints(base_int, KeyOf(*static_cast<const TExtraFontHolder *>(item)));
}

void TExtraFontList::SortOnStartpoints() {
  DoADoubleSort([this](void *item) { return Compare(item); }, 0, 1);
}

bool TExtraFontList::XReadFromStream(TStream &stream, int32_t aWorkBaseVersionNumber) {
  int32_t count = platform::ReadValueExact<int32_t>(stream);
  if (aWorkBaseVersionNumber >= 20) {
    // -2^31 has no positive counterpart, so negating it would overflow; other negative counts are
    // read as their absolute value (-5 gives 5).
    if (count == INT32_MIN) return false;
    count = count < 0 ? -count : count;
    fEFVersion = platform::ReadValueExact<int32_t>(stream);
  } else {
    fEFVersion = 0;
  }
  // Reset here and set again by AddOne for any item that carries typefaces.
  insert_space_between_words = false;
  // rec is declared outside the loop, so an old-layout item keeps the newer fields of the item
  // before it.
  TExtraFontRec rec;
  std::array<uint8_t, TRecordLayout<TExtraFontRec>::kSize> bytes{};
  for (int32_t k = 0; k < count; ++k) {
    MyYieldProcess();
    if (fEFVersion != 0) {
      stream.ReadExact(bytes.data(), bytes.size());
      rec = DecodeRecord<TExtraFontRec>(bytes);
    } else {
      constexpr size_t kOld = TRecordLayout<TExtraFontRecOld>::kSize;
      // The buffer has room for a full record; only the first kOld bytes are filled for the old
      // layout.
      stream.ReadExact(bytes.data(), kOld);
      rec.basics =
          DecodeRecord<TExtraFontRecOld>(std::span<const uint8_t, kOld>(bytes.data(), kOld));
    }
    if (fEFVersion < 3) {
      rec.default_typeface = rec.basics.spare_typefaces;
      rec.highlight_typeface = rec.basics.spare_typefaces;
    }
    // Appends to whatever the list already holds; the list is not cleared first.
    AddOne(rec);
  }
  return true;
}

bool TExtraFontList::XSaveToStream(TStream &stream, int32_t aWorkBaseVersionNumber) {
  if (aWorkBaseVersionNumber < 20) return false;
  // A nonzero version makes the reader take full 72-byte records, and 3 or more keeps the
  // typefaces. The member keeps the raised value even if a later write fails.
  fEFVersion = std::max(fEFVersion, 3);
  if (!platform::WriteValue<int32_t>(stream, Count()) ||
      !platform::WriteValue<int32_t>(stream, fEFVersion))
    return false;
  for (int32_t k = 0; k < Count(); ++k) {
    const auto bytes = EncodeRecord(At(k).fData);
    if (!stream.WriteAll(bytes.data(), bytes.size())) return false;
  }
  return true;
}

// ---- Languages ----

fixed_lang_details_rec32 TFixedLangDetailsList::GetALang(int32_t index) const {
  return IndexAssignedOK(index) ? At(index).data : fixed_lang_details_rec32{};
}

void TFixedLangDetailsList::SetALang(int32_t index, const fixed_lang_details_rec32 &record) {
  if (IndexAssignedOK(index)) At(index).data = record;
}

// ---- A string list in a stream ----

TMyStreamableStringlist::TMyStreamableStringlist(const std::vector<std::u16string> &strings) {
  // Capacity takes an int32_t, so the vector size is clamped to INT32_MAX first.
  Capacity(static_cast<int32_t>(std::min<size_t>(strings.size(), INT32_MAX)));
  for (const std::u16string &s : strings) Add(s);
}

std::vector<std::u16string> TMyStreamableStringlist::AsVector() const {
  std::vector<std::u16string> strings;
  strings.reserve(static_cast<size_t>(Count()));
  for (int32_t k = 0; k < Count(); ++k) strings.push_back(Get(k));
  return strings;
}

bool TMyStreamableStringlist::ReadFromStream(TStream &stream) {
  Clear();
  int32_t count = 0;
  // -2^31 is refused, because negating it would overflow.
  if (!platform::ReadValue(stream, count) || count == INT32_MIN) return false;
  // A negative count marks the wide form: -3 reads three ReadAString strings, while 3 reads three
  // short strings in the ANSI code page.
  const bool wide = count < 0;
  const int32_t n = wide ? -count : count;
  for (int32_t k = 0; k < n; ++k) {
    MyYieldProcess();
    if (wide) {
      std::u16string s;
      // The refusal is checked before Add, so a list that rejects duplicates returns false instead
      // of raising.
      if (!TryReadAString(stream, s) || RefusesToAdd(s)) return false;
      Add(std::move(s));
    } else {
      std::string bytes;
      if (!TryReadShortString(stream, bytes)) return false;
      std::u16string s = platform::ToUtf16(bytes, platform::AnsiCodePage());
      if (RefusesToAdd(s)) return false;
      Add(std::move(s));
    }
  }
  return true;
}

bool TMyStreamableStringlist::SaveToStream(TStream &stream) const {
  // Always writes the wide form. An empty list writes 0, which the reader treats as the narrow
  // form with no strings, giving the same empty list.
  if (!platform::WriteValue<int32_t>(stream, -Count())) return false;
  for (int32_t k = 0; k < Count(); ++k) {
    MyYieldProcess();
    if (!WriteAString(stream, Get(k))) return false;
  }
  return true;
}
