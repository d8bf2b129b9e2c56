// A corpus index opened for reading (docs/index.md): its files mapped read-only, the manifest
// and the table of texts decoded and checked whole, the rest read where a query asks. A text's
// running text, tokens and annotated view come back as the concordance searched them when the
// index was built; the lexicons find a value's postings without scanning.
//
//   CorpusIndex index = CorpusIndex::Open("/data/brown.idx");
//   for (size_t t = 0; t < index.texts().size(); ++t) ... index.RunningText(t) ...
//   if (auto i = index.Find(0, u"the")) ... index.Positions(0, *i) ...
//
// Rules:
// - Open raises IndexDamaged (index_format.h) for a folder that is not a whole index of a
//   version this qv7 reads: a missing or extra-short file, a size other than the manifest's, a
//   wrong magic, a text whose pieces lie outside their files or whose tokens do not follow the
//   text before; and platform::Error when a file cannot be mapped. Reads after Open check what
//   they read (block sizes, counts, ids) and raise IndexDamaged too, never reading past a file.
// - Lexicon indexes are positions in a lexicon's order (values sorted by UTF-16 units); ids are
//   the numbers of the token stream (by falling frequency).
// - Open maps every file through one handle of the folder, so that an index swapped into its
//   name meanwhile (a build or an add replacing it) is never mixed with the one opened; when
//   that swap made a file go missing, it opens the index again (three times at most).
// - Reading from several threads is safe.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mapped_file.h"
#include "runtime1/corpus/annotated_texts.h"
#include "runtime1/corpus/corpus_texts.h"
#include "runtime1/index/index_format.h"

namespace qv7 {

class TextSegments;

// The tokens of a plain text by an index's word rule: ForEachWord's words, or ICU's word
// segments (`segments`, made when first needed, keeps ICU's rules open across texts).
std::vector<TextToken> PlainTokens(std::u16string_view text, IndexWordRule rule,
                                   std::unique_ptr<TextSegments> &segments);

struct LexiconEntry {
  std::string value;  // WTF-8
  uint32_t id = 0;
  uint64_t frequency = 0;
  uint32_t texts = 0;
  uint64_t postings_offset = 0;
  uint32_t postings_bytes = 0;
};

class CorpusIndex {
 public:
  static CorpusIndex Open(const std::string &folder);

  const std::string &folder() const { return folder_; }
  const IndexManifest &manifest() const { return manifest_; }
  const std::vector<IndexText> &texts() const { return texts_; }

  // The running text of text t, unit for unit.
  std::u16string RunningText(size_t t) const;
  // Its tokens' character ranges (parts not filled in): an annotated text's as stored, a plain
  // text's cut again by the index's word rule (PlainTokens), which must give the tokens the
  // index holds of it (IndexDamaged otherwise: the rule is no longer the one it was built by).
  std::vector<TextToken> Tokens(size_t t) const;
  // The annotated text as its reader gave it (running text, tokens, parts, attribute values,
  // structures, metadata), for an annotated text.
  AnnotatedText Annotated(size_t t) const;
  // Text t as the jobs are handed a text of a corpus: its running text as UTF-16 bytes with
  // their mark, the locale it is searched in, and for an annotated text the AnnotatedText.
  CorpusText CorpusTextOf(size_t t) const;
  // Per text, whether the walk takes it: its stored metadata passes every condition of
  // walk.where (MetadataPasses) and its name matches walk.text_names (NamePasses), as a walk
  // of the corpus takes texts. A subcorpus; the walk's other options are not read.
  std::vector<bool> TextsOf(const CorpusWalk &walk) const;

  // The number of values of attribute a.
  size_t LexiconSize(size_t a) const;
  LexiconEntry Entry(size_t a, size_t index) const;
  // The lexicon index of the value, if the attribute has it.
  std::optional<size_t> Find(size_t a, std::u16string_view value) const;
  // The lexicon indexes of the word forms that upper-case (in the index's locale) to `folded`.
  std::vector<size_t> FoldedForms(std::u16string_view folded) const;
  // Calls visit(folded form, lexicon indexes) for each entry of the folded view, in order.
  template <class Visit>
  void ForEachFolded(Visit &&visit) const;
  size_t FoldedSize() const;
  std::pair<std::u16string, std::vector<size_t>> FoldedEntry(size_t i) const;
  // The ascending positions of lexicon entry `index` of attribute a.
  std::vector<uint32_t> Positions(size_t a, size_t index) const;
  // The ids + 1 (0: no value) of attribute a at positions [first, first + count).
  std::vector<uint32_t> StreamValues(size_t a, uint64_t first, size_t count) const;
  // The lexicon index of id.
  size_t IndexOfId(size_t a, uint32_t id) const;
  // The text that holds token position p.
  size_t TextOfPosition(uint64_t position) const;
  // The bytes of its file `name` (index_format.h's names), magic included.
  std::span<const uint8_t> File(const std::string &name) const;

 private:
  CorpusIndex() = default;
  static CorpusIndex OpenIn(const platform::FolderHandle &folder);
  void CheckTexts();
  std::string folder_;
  IndexManifest manifest_;
  std::vector<IndexText> texts_;
  std::map<std::string, platform::MappedFile> files_;
  // Each attribute's files, their names and where its lexicon's tables lie, found once.
  struct AttributeFiles {
    std::string lexicon_name, postings_name, stream_name;
    std::span<const uint8_t> lexicon, postings, stream;
    uint32_t count = 0;        // values
    size_t entry_offsets = 0;  // byte of the lexicon's first entry offset
    size_t entries = 0;        // byte of its first entry
  };
  std::vector<AttributeFiles> attributes_;
};

template <class Visit>
void CorpusIndex::ForEachFolded(Visit &&visit) const {
  for (size_t i = 0; i < FoldedSize(); ++i) {
    auto [folded, forms] = FoldedEntry(i);
    visit(folded, forms);
  }
}

}  // namespace qv7
