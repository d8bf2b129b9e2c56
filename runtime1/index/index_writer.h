// Writes the files of a corpus index (docs/index.md) into a folder the caller made for it: the
// texts come one by one with their running text, tokens and attribute values, and Finish
// writes the lexicons, postings, token streams and the manifest. Memory stays bounded: each
// attribute's values by position are held as ids until they take a quarter of the budget, then
// spilled to a scratch folder of the writer's own as runs (the ids, and the positions grouped by
// value) that Finish reads back in order; what else is held is the lexicon of each attribute
// and the table of texts.
//
//   IndexWriter writer(folder, manifest_base, 256 << 20);
//   writer.AddText(record, running_text, tokens, annotated_or_null);
//   IndexManifest manifest = writer.Finish();
//
// Every file goes through platform::ReplacingFileStream and takes its name only when Finish
// commits it. Failures raise platform::Error. One thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime1/corpus/annotated_texts.h"
#include "runtime1/index/index_format.h"

namespace qv7 {

class CorpusIndex;

class IndexWriter {
 public:
  // `base` gives the build's options (word rule, locale, code page, tag suffix, options); its
  // attributes, totals and files are the writer's. The folder must exist.
  IndexWriter(std::string folder, IndexManifest base, size_t memory_budget);
  ~IndexWriter();
  IndexWriter(const IndexWriter &) = delete;
  IndexWriter &operator=(const IndexWriter &) = delete;

  // Adds a text: `record` gives its name, format, locale, metadata and counts (the rest is the
  // writer's); `tokens` ascending and inside `running`. An annotated text gives its tokens,
  // parts and attribute values through `annotated` (whose tokens are `tokens`); a plain text's
  // tokens have only their word. Raises platform::Error when the index would hold more than
  // 2^32 - 1 tokens.
  void AddText(IndexText record, std::u16string_view running, std::span<const TextToken> tokens,
               const AnnotatedText *annotated);

  // Adds every text of an index, before any other text: its stored texts, offsets and parts
  // are copied as they are, its values taken from its token streams with its lexicons' counts.
  // With the texts added after it, the index written is the one a build of its texts and those
  // would write (the same options given). Raises std::logic_error after AddText, IndexDamaged
  // as the index's reads do.
  void AddIndex(const CorpusIndex &index);

  // The files the texts came from, for the manifest.
  void SetSources(std::vector<IndexSource> sources);

  // Writes the rest and commits every file; returns the manifest written.
  IndexManifest Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace qv7
