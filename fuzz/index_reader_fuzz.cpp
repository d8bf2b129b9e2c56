// Changes the bytes of a small valid index and reads it whole: CorpusIndex::Open, every text's
// running text, tokens and annotated view, every lexicon entry's postings, the folded view and a
// concordance. A damaged index must raise platform::Error (IndexDamaged), never crash or read
// past a file. The index is built once per process from a corpus of a plain text and a CoNLL-U
// text with a multiword token. An input is a header and bytes: byte 0 chooses the file
// (IndexFileNames(2), in order), bytes 1-4 the offset (little-endian, modulo the file's size),
// byte 5 the way (0 overwrite, 1 XOR, 2 truncate at the offset), and the rest are the bytes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/error.h"
#include "runtime1/corpus/corpus_reports.h"
#include "runtime1/jobs/index_jobs.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// The folder of this process's work, the valid index's files by name, and the copy changed.
struct Work {
  test_support::TempDir root;  // made anew by this process: only its own work is removed
  std::string copy;
  std::vector<std::string> names;
  std::vector<std::vector<uint8_t>> files;

  Work() {
    if (root.path().empty()) throw platform::Error("no scratch folder for the fuzz run");
    fs::create_directories(root / "corpus");
    std::ofstream(root / "corpus/a.txt") << "The cat sat on the mat. The dog ran!\n\nA cat.\n";
    std::ofstream(root / "corpus/b.conllu")
        << "# newdoc id = d1\n# sent_id = 1\n1\tDogs\tdog\tNOUN\n2\tbark\tbark\tVERB\n\n"
           "# sent_id = 2\n1\tI\tI\tPRON\n2-3\tdon't\t_\t_\n2\tdo\tdo\tAUX\n3\tn't\tnot\tPART\n"
           "4\tbark\tbark\tVERB\n\n";
    qv7::BuildIndex({root / "corpus"}, {}, root / "index", {});
    names = qv7::IndexFileNames(2);
    for (const std::string &name : names)
      files.push_back(test_support::ReadAll(root / ("index/" + name)));
    copy = root / "copy";
    fs::create_directories(copy);
  }
};

void ReadWhole(const std::string &folder) {
  const qv7::CorpusIndex index = qv7::CorpusIndex::Open(folder);
  for (size_t t = 0; t < index.texts().size(); ++t) {
    index.RunningText(t);
    index.Tokens(t);
    if (index.texts()[t].annotated) index.Annotated(t);
  }
  for (size_t a = 0; a < index.manifest().attributes.size(); ++a)
    for (size_t i = 0; i < index.LexiconSize(a); ++i) index.Positions(a, i);
  for (size_t i = 0; i < index.FoldedSize(); ++i) index.FoldedEntry(i);
  qv7::ConcordSettings settings;
  settings.search_words = u"the/c*/bark";
  qv7::RunIndexConcord(index, settings, [](qv7::ConcordLine &&, const std::string &) {}, {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static Work work;
  if (size < 6) return 0;
  const size_t file = data[0] % work.names.size();
  for (size_t f = 0; f < work.names.size(); ++f) {
    std::vector<uint8_t> bytes = work.files[f];
    if (f == file && !bytes.empty()) {
      const uint32_t offset = static_cast<uint32_t>(data[1] | (data[2] << 8) | (data[3] << 16) |
                                                    (static_cast<uint32_t>(data[4]) << 24)) %
                              bytes.size();
      const uint8_t way = data[5] % 3;
      for (size_t k = 6; k < size && way != 2 && offset + (k - 6) < bytes.size(); ++k)
        bytes[offset + k - 6] = way == 0 ? data[k] : bytes[offset + k - 6] ^ data[k];
      if (way == 2) bytes.resize(offset);
    }
    test_support::WriteAll(work.copy + "/" + work.names[f], bytes);
  }
  try {
    ReadWhole(work.copy);
  } catch (const platform::Error &) {
  } catch (const qv7::SettingsError &) {
  }
  return 0;
}
