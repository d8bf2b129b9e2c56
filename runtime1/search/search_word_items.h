// The lists that hold a search request: the main search words, context words, exclusion words
// and tag-context words, each a list of parsed search words (TSearch_word_format_rec) with its
// own hit counter, hit limit, language and flags. Typed text is split into alternatives and
// parsed on the way in; the lists save themselves as text files (one typed word per line) and
// in binary streams.
//
// Indices are 0-based positions in the list. Getters answer 0, false, an empty text or an
// all-zero record for an index outside the list, and the guarded setters do nothing; the
// setters that take the item on trust (SetAutoLemmaAdded, SetHitsFound, SetLanguage,
// SetNToFind) raise ListIndexError instead. Each item is held on the heap, so a pointer from
// GetPtr stays valid until that item is removed, whatever is added or moved meanwhile.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/streams.h"
#include "runtime1/lists/Useful_Classes.h"
#include "runtime1/search/search_engines.h"
#include "runtime1/search/search_parsing.h"

// One search word of a list.
struct TSWHolder {
  explicit TSWHolder(const TSearch_word_format_rec &rec) : data(rec) {}
  TSearch_word_format_rec data;
};

// The list's storage: owns its holders and frees them when they are removed or cleared.
using TSWList = TIndexCheckList<std::unique_ptr<TSWHolder>>;

class TBaseSearchItems {
 public:
  // An empty list: no tags, locale 0, no splitting at slashes, no specific word chosen (-1).
  TBaseSearchItems() = default;
  TBaseSearchItems(const TIgnore_tag_type &tags, uint32_t lcid, bool splitting_at_slashes);
  virtual ~TBaseSearchItems() = default;
  TBaseSearchItems(const TBaseSearchItems &) = delete;
  TBaseSearchItems &operator=(const TBaseSearchItems &) = delete;

  // ---- Adding and finding ----

  // Adds the alternatives of a typed entry (runs of blanks reduced to one, split at slashes
  // when the list splits) that are not yet in the list, parsing each (as already in internal
  // form when FormatPreChecked). Alternatives are taken from the last to the first; one that
  // parses to an empty search text is dropped. Returns, in that order, the index of each
  // alternative kept, whether it was added now or found already present. Logs each parse
  // while the log is kept.
  virtual std::vector<int32_t> fAddedSearchWordsIndices(std::u16string_view typed);

  // fAddedSearchWordsIndices, then the given field set on every item whose index it returned
  // (items found already present included). The three setters have names of their own so
  // that a plain number or a boolean cannot pick the wrong one.
  std::vector<int32_t> AddedSearchWords(std::u16string_view typed);
  std::vector<int32_t> AddedSearchWordsInLanguage(std::u16string_view typed, int16_t language);
  std::vector<int32_t> AddedSearchWordsAutoLemma(std::u16string_view typed, bool auto_lemma);
  std::vector<int32_t> AddedSearchWordsWanting(std::u16string_view typed, int32_t n_to_find);

  // Adds as AddedSearchWordsAutoLemma and moves the items it returned to the top of the list,
  // in the order of the result; items that already lay within the first n positions (n the
  // length of the result) are not moved. Returns the items' final indices.
  std::vector<int32_t> InsertSearchWordsAtTop(std::u16string_view typed, bool use_any_lemmas);

  // Appends a copy of rec; its index.
  int32_t AddOneSW(const TSearch_word_format_rec &rec);
  // IndexOf(rec), or AddOneSW(rec) when absent.
  int32_t EnsureContains(const TSearch_word_format_rec &rec);
  // The first item whose typed_in_text and Langnum both equal rec's, or -1.
  int32_t IndexOf(const TSearch_word_format_rec &rec) const;
  // The first item whose typed_in_text equals text exactly (case counts), or -1. Yields once
  // per item.
  int32_t TypeInIndexOf(std::u16string_view text) const;
  // The alternatives of a typed entry: runs of blanks reduced to one, then split at slashes
  // when the list splits.
  std::vector<std::u16string> TypeInParts(std::u16string_view typed) const;

  int32_t Count() const { return fList.Count(); }
  // Removes every item and the plain words, and clears FromAFile.
  virtual void Clear();
  // Frees and removes item n; nothing outside the list.
  void ClearOne(int32_t n) { fList.Delete(n); }
  // Moves item n to the front when 0 < n < Count.
  void MoveToTop(int32_t n) { fList.Move(n, 0); }

  // ---- Reading and writing items ----

  TSearch_word_format_rec GetSWR(int32_t n) const;
  void PutSWR(int32_t n, const TSearch_word_format_rec &rec);
  // The record inside item n, or null; valid until the item is removed.
  TSearch_word_format_rec *GetPtr(int32_t n);
  const TSearch_word_format_rec *GetPtr(int32_t n) const;

  TMySearchFlags GetAFlag(int32_t n) const;
  void SetAFlag(int32_t n, TMySearchFlags flags);
  bool GetAutoLemmaAdded(int32_t n) const;
  void SetAutoLemmaAdded(int32_t n, bool value);
  int32_t GetHitsFound(int32_t n) const;
  void SetHitsFound(int32_t n, int32_t value);
  int16_t GetLanguage(int32_t n) const;
  void SetLanguage(int32_t n, int16_t value);
  int32_t GetNToFind(int32_t n) const;
  void SetNToFind(int32_t n, int32_t value);
  // The achou_suficiente field: enough hits have been found.
  bool GetSearchFound(int32_t n) const;
  void SetSearchFound(int32_t n, bool value);
  int32_t GetSpacesInSW(int32_t n) const;

  // ---- Hits ----

  // Adds one to hits_found of item n (held at the largest 32-bit value); nothing outside.
  void IncrementHits(int32_t n);
  void ClearHits();
  // Sets hits_found of the first min(Count, hits.size()) items from hits.
  void SetHits(std::span<const int32_t> hits);
  // The sum of every hits_found.
  int64_t TotalHits() const;

  // ---- Views ----

  // Every typed_in_text, in order.
  std::vector<std::u16string> TypedInWordsAsStringlist() const;
  // The typed_in_text of the items joined by "/"; when abbreviated, at most the first ten,
  // followed by a space and the catalogue's "etc." when there are more.
  std::u16string AllTypedSearchWordsAsOne(bool abbreviated) const;
  // One record per index: a copy of the item, or an all-zero record for an index outside the
  // list.
  std::vector<TSearch_word_format_rec> CopyOfArrayOFSWItems(std::span<const int32_t> indices) const;
  // Refills the plain words: for every item its typed_in_text without its marks, 1 hit
  // wanted, and the flags of the marks. A " context:=" tail stays in the word.
  const TSimpleSearchlist &ComputePlainSearchWords();
  const TSimpleSearchlist &PlainSearchWordsComputed() { return ComputePlainSearchWords(); }

  // ---- Files and streams ----

  // Writes every typed_in_text, one per line, as UTF-16 LE text with a byte-order mark, into
  // a new file that replaces the old one only when complete. True; raises platform::Error
  // when the file cannot be written (an older file is then left as it was).
  bool SaveToFile(std::u16string_view name) const;
  // Reads the lines of a text file (UTF-16 with a byte-order mark, UTF-8, else the ANSI code
  // page), clears the list and adds each non-empty line with AddedSearchWordsWanting(line,
  // n_wanted). The result, also kept as FromAFile, is true when some line added an item.
  // Raises platform::FileOpenError, the list unchanged, when the file cannot be read.
  bool LoadFromFile(std::u16string_view name, int32_t n_wanted);
  // A 4-byte count, then per item typed_in_text TAB hits_found TAB Langnum (decimal) as a
  // stream string (WriteAString). False when the stream fails; false, with nothing written,
  // when some typed_in_text is too long for ReadAString to read back.
  bool SaveToStream(TStream &Stream) const;
  // Reads a count and that many strings, appending to the items already here. Each string's
  // text part (before its second-last tab) is added with fAddedSearchWordsIndices; when the
  // part after that tab reads as an integer it becomes hits_found of every item returned, and
  // when the part after the last tab reads as a 16-bit integer it becomes their Langnum. A
  // string with one tab has just a text part and a hit count; without a tab it is all text.
  // False when the stream ends early or holds a bad string; items read before stay.
  bool ReadFromStream(TStream &Stream);

  // ---- Settings ----

  int32_t CurrentSearch() const { return fCurrentSearch; }
  void SetCurrentSearch(int32_t value) { fCurrentSearch = value; }
  bool FormatPreChecked() const { return fFormatPreChecked; }
  void SetFormatPreChecked(bool value) { fFormatPreChecked = value; }
  bool FromAFile() const { return fFrom_a_file; }
  bool SplittingAtSlashes() const { return fSplitting_at_slashes; }
  void SetSplittingAtSlashes(bool value) { fSplitting_at_slashes = value; }
  uint32_t TheLCID() const { return fLCID; }
  void SetTheLCID(uint32_t value) { fLCID = value; }

  // The one item a tool wants processed, or -1 for all.
  int32_t process_one_specific_SW_number = -1;
  TIgnore_tag_type ignore_tags{};

 private:
  // A field of item n, or its zero value outside the list.
  template <typename T>
  T FieldOf(int32_t n, T TSearch_word_format_rec::*field) const {
    const TSearch_word_format_rec *item = GetPtr(n);
    return item != nullptr ? item->*field : T{};
  }
  // Item n; raises ListIndexError outside the list.
  TSearch_word_format_rec &Checked(int32_t n) { return fList.At(n)->data; }
  // Sets a field of every item whose index is in `indices`.
  template <typename Setter>
  std::vector<int32_t> WithEach(std::vector<int32_t> indices, Setter set);

  TSimpleSearchlist fPlainSWS;
  int32_t fCurrentSearch = 0;
  TSWList fList;
  uint32_t fLCID = 0;
  bool fSplitting_at_slashes = false;
  bool fFormatPreChecked = false;
  bool fFrom_a_file = false;
};

// The context words of a search; the tools read and write the three fields.
class TContextWordItems : public TBaseSearchItems {
 public:
  using TBaseSearchItems::TBaseSearchItems;
  int32_t sought_context_word_pos = 0;
  bool require_one_context_word_position = false;
  bool require_all_context_words = false;
};

// The exclusion words of a search.
class TExclusionWordItems : public TBaseSearchItems {
 public:
  using TBaseSearchItems::TBaseSearchItems;
};

// The tag-context words of a search.
class TTagContextWordItems : public TBaseSearchItems {
 public:
  using TBaseSearchItems::TBaseSearchItems;
};

// The main search words of a search.
class TSearchWordItems : public TBaseSearchItems {
 public:
  using TBaseSearchItems::TBaseSearchItems;

  // Adds nothing and returns an empty result when the whole typed text already equals an
  // item's typed_in_text; otherwise adds as the base list does. When something was returned
  // and the first item carries a file-based context word, the temporary context-word list
  // (with this list's tags and locale, splitting at slashes) and the temporary engine (for an
  // 8-bit buffer, UTF-16 search words, this list's locale and no type array) are made, once.
  std::vector<int32_t> fAddedSearchWordsIndices(std::u16string_view typed) override;

  // has_file_based_context_word of item n (false outside the list); when true, also sets
  // HasAnyContextWords.
  bool GetHasContextWord(int32_t n);

  // The temporary context-word list, or null until the first item with a file-based context
  // word is added. Owned by this list.
  TContextWordItems *TempCWItems() const { return ftempCWItems.get(); }
  // The temporary engine for the context words, made with the temporary list. Owned by this
  // list.
  TSearchAndDoEngine *TempEngine() const { return ftempEngine.get(); }

  // The column of a list to search in.
  int32_t ColunaPraProcura = 0;
  bool HasAnyContextWords = false;

 private:
  std::unique_ptr<TSearchAndDoEngine> ftempEngine;
  std::unique_ptr<TContextWordItems> ftempCWItems;
};
