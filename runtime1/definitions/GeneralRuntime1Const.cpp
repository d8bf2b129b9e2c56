/*
 * Keeps one catalogue of named texts for the whole process. Its entries map names to entries,
 * starting with this unit's own list and growing through RegisterResStringTable, while its
 * translations map names to replacement texts. A lookup returns the translation when one is set,
 * else the English text. SetResStringTranslation refuses names no table registered. FillIn puts
 * arguments into "%s" and "%d" patterns. The catalogue is built on the first call that needs it
 * and is never destroyed.
 */
#include "runtime1/definitions/GeneralRuntime1Const.h"

#include <string>
#include <unordered_map>

namespace {

// The X-macro expands to a pointer to each qvres entry, in the order the list declares them.
constexpr const TQVResourceString *kOwnEntries[] = {
#define QV_LIST_RES_STRING(id, text) &qvres::QV##id,
    QV_GENERAL_RUNTIME1_TEXTS(QV_LIST_RES_STRING)
#undef QV_LIST_RES_STRING
};

struct Catalogue {
  std::unordered_map<std::string_view, const TQVResourceString *> entries;
  std::unordered_map<std::string, std::u16string> translations;

  Catalogue() {
    for (const TQVResourceString *entry : kOwnEntries) entries.emplace(entry->name, entry);
  }
};

// Built at first use, so that other units may read texts while the package loads.
Catalogue &TheCatalogue() {
  // The function-local static builds the catalogue on the first call, and it is never deleted.
  static Catalogue *catalogue = new Catalogue();  // lives until the process ends
  return *catalogue;
}

}  // namespace

std::u16string LoadResString(const TQVResourceString &entry) {
  const auto &translations = TheCatalogue().translations;
  if (!translations.empty()) {
    const auto found = translations.find(entry.name);
    // Translations are keyed by name alone, so an entry that was never registered still gets a
    // translation stored under its name.
    if (found != translations.end()) return found->second;
  }
  return entry.english;
}

std::u16string LoadResStringByName(std::string_view name) {
  const auto &entries = TheCatalogue().entries;
  const auto found = entries.find(name);
  if (found == entries.end()) return {};
  return LoadResString(*found->second);
}

bool ResStringExists(std::string_view name) {
  return TheCatalogue().entries.contains(name);
}

bool SetResStringTranslation(std::string_view name, std::u16string text) {
  Catalogue &catalogue = TheCatalogue();
  const auto found = catalogue.entries.find(name);
  if (found == catalogue.entries.end()) return false;
  // The key is copied from the registered entry's name rather than the argument, so the stored key
  // always matches an entry.
  catalogue.translations[std::string(found->second->name)] = std::move(text);
  return true;
}

void ClearResStringTranslations() {
  TheCatalogue().translations.clear();
}

void RegisterResStringTable(std::span<const TQVResourceString *const> entries) {
  Catalogue &catalogue = TheCatalogue();
  for (const TQVResourceString *entry : entries) {
    if (entry != nullptr && entry->name != nullptr && entry->english != nullptr) {
      // Entries with a null name or null text are skipped, and emplace keeps the first entry when
      // a name repeats.
      catalogue.entries.emplace(entry->name, entry);
    }
  }
}

std::span<const TQVResourceString *const> GeneralRuntime1ResStrings() {
  return kOwnEntries;
}

std::u16string FillIn(std::u16string_view pattern, std::initializer_list<std::u16string> args) {
  std::u16string text;
  auto next = args.begin();
  // Example: "Delete %s?" with {u"a.txt"} gives "Delete a.txt?". A "%" followed by any other
  // character is copied unchanged, and "%d" takes a string argument just like "%s".
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'%' && i + 1 < pattern.size() &&
        (pattern[i + 1] == u's' || pattern[i + 1] == u'd') && next != args.end()) {
      text += *next++;
      ++i;
    } else {
      text.push_back(pattern[i]);
    }
  }
  return text;
}
