// The library's main unit: the four tables of 22 list slots, the listing collector and the
// exported functions. Every export checks its slot, kind and pointers and lets no error out,
// so a host gets the call's false, null or 0 result instead of a crash.
#include "QV7CorvaneLemmatiser.h"

#include <array>
#include <memory>

#include "lemmatiser/LemmaStopMatchTypes.h"
#include "lemmatiser/myLemmaAndMatchLists.h"
#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"

namespace lemmatiser {
namespace {

// Results of the 16-bit exports: kTrue is -1 and kFalse is 0, as the header promises to the host.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

// One owned list per slot number, 0 to QV7_SLOT_COUNT - 1, indexed directly by the caller's slot.
template <typename List>
using SlotTable = std::array<std::unique_ptr<List>, QV7_SLOT_COUNT>;

// Everything the library keeps from load to unload. Lists are created case-sensitive, with
// commas as entry separators; every load sets the case behaviour anew.
struct Library {
  // Shared by all four tables: TraversedOne fills its lines and GetAString reads them back, so a
  // listing lasts only until the next TraversedOne.
  TShowClass collector;
  SlotTable<TLemmaList> lemmas;
  SlotTable<TMatchList> relations;
  SlotTable<TStopList> stops;
  SlotTable<TMatchList> matches;

  // Every slot of every table gets its list here, so no exported call ever finds a null list. Stop
  // lists reuse the match handler, and the relation table holds TMatchList objects made with
  // as_relation.
  Library() {
    for (int slot = 0; slot < QV7_SLOT_COUNT; ++slot) {
      lemmas[slot] = std::make_unique<TLemmaList>(true);
      relations[slot] = std::make_unique<TMatchList>(true, as_relation);
      stops[slot] = std::make_unique<TStopList>(true);
      matches[slot] = std::make_unique<TMatchList>(true, as_match);
      lemmas[slot]->SetShowProc(collector.LemmaHandler());
      matches[slot]->SetShowProc(collector.MatchHandler());
      relations[slot]->SetShowProc(collector.RelationHandler());
      stops[slot]->SetShowProc(collector.MatchHandler());
    }
  }
};

// The single process-wide state, built during static initialisation and shared by every export
// without any locking.
Library g_library;

// The slot is unsigned, so only the upper bound needs testing: 21 passes and 22 fails.
bool ValidSlot(uint8_t slot) {
  return slot < QV7_SLOT_COUNT;
}

// The list of a slot and kind, or null for a slot or kind out of range.
TReadFileTree *ListOf(uint8_t slot, uint8_t kind) {
  // Kinds are the header's 0 to 3; for example kind 4 with a valid slot still gives null.
  if (!ValidSlot(slot)) return nullptr;
  switch (kind) {
    case as_lemma:
      return g_library.lemmas[slot].get();
    case as_match:
      return g_library.matches[slot].get();
    case as_stop:
      return g_library.stops[slot].get();
    case as_relation:
      return g_library.relations[slot].get();
    default:
      return nullptr;
  }
}

// No exception may cross the C boundary. The exports whose work can raise one (an allocation
// that fails, a file reader's error, a walk of a lopsided tree) run it through Guarded, which
// turns the error into the call's failure result; the others cannot raise and run bare.
template <typename Result, typename Body>
Result Guarded(Result on_error, Body body) noexcept {
  // catch (...) also takes errors that are not exceptions from this library, so nothing reaches
  // the host.
  try {
    return body();
  } catch (...) {
    return on_error;
  }
}
// The void form, used by the walks: an error ends the walk silently.
template <typename Body>
void Guarded(Body body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

// Returns the caller's own pointer for a null word, a bad slot or an unknown variant. A found
// headword is copied into one of the shared result buffers, so the result is only valid until the
// next call that writes that buffer.
const void *ChangeWord(uint8_t slot, const void *word, int16_t utf16_result) {
  if (word == nullptr || !ValidSlot(slot)) return word;
  const TLemmaEntryRec found = g_library.lemmas[slot]->FoundVariant(word);
  if (found.headwordp == nullptr) return word;
  const std::u16string_view headword = platform::ViewOf(found.headwordp);
  if (utf16_result != 0) return FillWideBuffer(headword);
  return FillAnsiBuffer(platform::FromUtf16(headword, 0));
}

// Installs the entry handler of a list and walks the list in key order.
template <typename List, typename Handler>
void WalkWith(List &list, Handler handler) {
  // The handler stays installed after the walk; TraversedOne installs the collector's handler
  // again each time, so a host handler does not leak into later listings.
  list.SetShowProc(handler);
  list.Traverse();
}

// The traversal exports: the caller's handler walks one slot of one table.
template <typename List, typename Handler>
void TraverseDoing(SlotTable<List> &table, uint8_t slot, Handler handler) noexcept {
  // Checked before indexing, because table[slot] on a std::array with slot 22 would read past its
  // end.
  if (!ValidSlot(slot)) return;
  Guarded([&] { WalkWith(*table[slot], handler); });
}

}  // namespace
}  // namespace lemmatiser

using namespace lemmatiser;

extern "C" {

int16_t LoadedOne(uint8_t slot, const char16_t *file_name, uint8_t kind,
                  QV7AnnounceNumberAndMessageProc line_count, QV7ShowSomeProgressProc progress,
                  uint32_t lcid, uint8_t case_sensitive, uint8_t allow_commas) {
  // Order matters: a lemma slot is emptied and a match slot's comma setting applied before the
  // null-name test, so a null name still clears a lemma slot. Any case_sensitive other than
  // exactly 1 (for example 2) forces upper case. After a lemma load the line announcer is told the
  // pair count.
  return Guarded<int16_t>(kFalse, [&]() -> int16_t {
    TReadFileTree *list = ListOf(slot, kind);
    if (list == nullptr) return kFalse;
    if (kind == as_lemma) list->Clear();
    if (kind == as_match) list->SetAllowStringsWithCommas(allow_commas == 1);
    if (file_name == nullptr) return kFalse;
    const std::string name = platform::NativeFileName(platform::ViewOf(file_name));
    const bool force_upper_case = case_sensitive != 1;
    if (!list->LoadFromFile(line_count, progress, lcid, force_upper_case, name)) return kFalse;
    if (kind == as_lemma) list->TellTotalLines(static_cast<TLemmaList *>(list)->LemmaPairEntries());
    return list->LoadedOK() ? kTrue : kFalse;
  });
}

// The slot is checked first so a bad slot gives 0, while a valid slot with a kind above 3 clears
// nothing and still gives -1.
int16_t ClearOne(uint8_t slot, uint8_t kind) {
  return Guarded<int16_t>(kFalse, [&]() -> int16_t {
    if (!ValidSlot(slot)) return kFalse;
    TReadFileTree *list = ListOf(slot, kind);
    if (list == nullptr) return kTrue;
    list->Clear();
    return list->Counter() == 0 ? kTrue : kFalse;
  });
}

// ListOf rejects both a bad slot and a bad kind, so no separate check is needed here.
void CancelOne(uint8_t slot, uint8_t kind) {
  if (TReadFileTree *list = ListOf(slot, kind)) list->Cancel();
}

// The unnamed int32_t is the code page, which is ignored. Unlike ChangeWord's own fallbacks, an
// error gives null rather than the word.
const void *TallymanChangeWord(uint8_t slot, const void *word, int32_t, int16_t utf16_result) {
  return Guarded<const void *>(nullptr, [&] { return ChangeWord(slot, word, utf16_result); });
}

// Same as TallymanChangeWord with the slot fixed at QV7_SIGHTLINE_SLOT.
const void *SightlineChangeWord(const void *word, int32_t, int16_t utf16_result) {
  return Guarded<const void *>(nullptr,
                               [&] { return ChangeWord(QV7_SIGHTLINE_SLOT, word, utf16_result); });
}

// Same as TallymanChangeWord with the slot fixed at QV7_SALIENT_SLOT.
const void *SalientChangeWord(const void *word, int32_t, int16_t utf16_result) {
  return Guarded<const void *>(nullptr,
                               [&] { return ChangeWord(QV7_SALIENT_SLOT, word, utf16_result); });
}

// The key is the word as converted by CopyOfPointer into the list's encoding; only word_is_utf16
// == 1 marks UTF-16 input. A lemma hit points into the list's store, not a result buffer.
const void *FoundInTheList(uint8_t slot, const void *word, uint8_t word_is_utf16, uint8_t kind) {
  return Guarded<const void *>(nullptr, [&]() -> const void * {
    TReadFileTree *list = ListOf(slot, kind);
    if (list == nullptr || word == nullptr) return nullptr;
    const void *key = list->CopyOfPointer(word, word_is_utf16 == 1);
    if (kind == as_lemma) return static_cast<TLemmaList *>(list)->FoundVariant(key).headwordp;
    return static_cast<TMatchList *>(list)->FoundEntry(key);
  });
}

// A null headword gives an empty text in the buffer rather than null, so the host can tell it
// apart from a bad slot.
const char16_t *LemmaVariantsOf(uint8_t slot, const char16_t *headword, const char16_t *separator) {
  return Guarded<const char16_t *>(nullptr, [&]() -> const char16_t * {
    if (!ValidSlot(slot)) return nullptr;
    if (headword == nullptr) return FillWideBuffer({});
    return g_library.lemmas[slot]->LemmaVariantsOf(platform::ViewOf(headword),
                                                   platform::ViewOf(separator));
  });
}

// The pointer is into the list's store, so it is not cut to 255 units and survives later buffer
// writes.
const char16_t *LemmaHeadWords(uint8_t slot, int32_t index) {
  return Guarded<const char16_t *>(nullptr, [&]() -> const char16_t * {
    if (!ValidSlot(slot)) return nullptr;
    const auto *headword = g_library.lemmas[slot]->Headwords().At(index);
    return headword == nullptr ? nullptr : headword->text;
  });
}

// None of the counting exports use Guarded; each only checks the slot.
int32_t LemmaHeadWordsCount(uint8_t slot) {
  return ValidSlot(slot) ? g_library.lemmas[slot]->Headwords().Count() : 0;
}

int32_t LemmaPairEntriesAltogether(uint8_t slot) {
  return ValidSlot(slot) ? g_library.lemmas[slot]->LemmaPairEntries() : 0;
}

// Lines() is the count of entries the last load accepted, repeats included.
int32_t MatchListWordsCount(uint8_t slot) {
  return ValidSlot(slot) ? g_library.matches[slot]->Lines() : 0;
}

int32_t StopListWordsCount(uint8_t slot) {
  return ValidSlot(slot) ? g_library.stops[slot]->Lines() : 0;
}

// The listing is cleared before any check, so after a bad slot or kind GetAString finds no lines
// and returns null. The default branch can only be as_relation, because ListOf has already
// rejected every other kind.
int32_t TraversedOne(uint8_t slot, int32_t maximum, uint8_t kind) {
  return Guarded<int32_t>(0, [&]() -> int32_t {
    TShowClass &collector = g_library.collector;
    collector.Clear();
    if (ListOf(slot, kind) == nullptr) return 0;
    collector.SetMaxToShow(maximum);
    switch (kind) {
      case as_lemma:
        WalkWith(*g_library.lemmas[slot], collector.LemmaHandler());
        break;
      case as_match:
        WalkWith(*g_library.matches[slot], collector.MatchHandler());
        break;
      case as_stop:
        WalkWith(*g_library.stops[slot], collector.MatchHandler());
        break;
      default:
        WalkWith(*g_library.relations[slot], collector.RelationHandler());
        break;
    }
    return static_cast<int32_t>(collector.Lines().size());
  });
}

// A negative index is rejected before the cast to size_t, where -1 would become a huge value.
const void *GetAString(int32_t index, uint8_t utf16_result, int32_t) {
  return Guarded<const void *>(nullptr, [&]() -> const void * {
    const auto &lines = g_library.collector.Lines();
    if (index < 0 || static_cast<size_t>(index) >= lines.size()) return nullptr;
    const std::u16string &line = lines[static_cast<size_t>(index)];
    if (utf16_result != 0) return FillWideBuffer(line);
    return FillAnsiBuffer(platform::FromUtf16(line, 0));
  });
}

// The host's code and object pair goes straight to SetShowProc and replaces the collector's
// handler on that slot.
void TraverseLemmasDoing(uint8_t slot, QV7HandleLemmaProc handler) {
  TraverseDoing(g_library.lemmas, slot, handler);
}

void TraverseMatchesDoing(uint8_t slot, QV7HandleMatchProc handler) {
  TraverseDoing(g_library.matches, slot, handler);
}

void TraverseRelationsDoing(uint8_t slot, QV7HandleMatchProc handler) {
  TraverseDoing(g_library.relations, slot, handler);
}

void TraverseStopsDoing(uint8_t slot, QV7HandleStopProc handler) {
  TraverseDoing(g_library.stops, slot, handler);
}

// The code and object are copied field for field into the platform yield hook.
void SetLemmatiserYieldProc(QV7YieldProc pump) {
  platform::SetYieldHook(platform::YieldHook{pump.code, pump.object});
}

}  // extern "C"
