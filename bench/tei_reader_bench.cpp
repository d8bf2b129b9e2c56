// Speed of reading TEI into annotated texts (parse, running text, tokens by the word rule,
// structures and header) over the 13 novels of eltec-eng.zip, beside xmllint --stream (libxml2's
// own streaming reader, parsing and nothing more) over the same files in the same run. Prints
// MB/s of each and the ratio of our time to xmllint's (the goal: within 2), and the same of the
// XML events alone (platform/xml_reader.h), which tells the parse from the building of the texts.
//
// Times are processor times, since the machine is shared and its load varies: ours the
// process's, xmllint's the child's own (user and system, from getrusage), whose start (a few
// milliseconds) and reading of the files from a scratch folder count against it where ours read
// from memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/xml_reader.h"
#include "platform/zip_archive.h"
#include "runtime1/corpus/corpus_formats.h"

namespace {

struct Novel {
  std::string name;
  std::vector<uint8_t> bytes;
};

const std::vector<Novel> &Novels() {
  static const std::vector<Novel> novels = [] {
    std::vector<Novel> all;
    platform::ZipArchive zip;
    if (!zip.Open(std::string(QV7_SHARED_DATA_DIR) + "/eltec-eng.zip")) return all;
    for (const auto &entry : zip.Entries())
      if (entry.name.ends_with(".xml"))
        if (auto bytes = zip.ExtractToBytes(entry.index)) all.push_back({entry.name, *bytes});
    return all;
  }();
  return novels;
}

int64_t TotalBytes() {
  int64_t total = 0;
  for (const Novel &n : Novels()) total += static_cast<int64_t>(n.bytes.size());
  return total;
}

// The novels written to a scratch folder of this run, for xmllint; removed by main.
struct Scratch {
  std::string folder;
  std::vector<std::string> files;
};
Scratch &Files() {
  static Scratch scratch = [] {
    Scratch s;
    std::string pattern = (std::filesystem::temp_directory_path() / "qv7teibenchXXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return s;
    s.folder = pattern;
    for (const Novel &n : Novels()) {
      const std::string file = s.folder + "/" + n.name;
      std::ofstream(file, std::ios::binary)
          .write(reinterpret_cast<const char *>(n.bytes.data()),
                 static_cast<std::streamsize>(n.bytes.size()));
      s.files.push_back(file);
    }
    return s;
  }();
  return scratch;
}

// Every attribute kept (lemma, pos, ana), or none, as a list by word or a concordance of words
// asks the reader.
void BM_ReadTeiEltec(benchmark::State &state) {
  if (Novels().empty()) return state.SkipWithError("no eltec-eng.zip in the shared data");
  const qv7::WantedAttributes wanted =
      state.range(0) == 0 ? qv7::WantedAttributes(std::vector<std::string>()) : std::nullopt;
  size_t tokens = 0;
  for (auto _ : state) {
    for (const Novel &n : Novels()) {
      const std::vector<qv7::AnnotatedText> texts = qv7::ReadTei(n.bytes, wanted);
      tokens += texts.front().tokens.size();
    }
  }
  benchmark::DoNotOptimize(tokens);
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}

// The events alone (libxml2's reader and our wrapper), to tell the parse from the building of
// the texts.
void BM_XmlEventsEltec(benchmark::State &state) {
  if (Novels().empty()) return state.SkipWithError("no eltec-eng.zip in the shared data");
  size_t events = 0;
  for (auto _ : state) {
    for (const Novel &n : Novels()) {
      platform::XmlReader reader(n.bytes, platform::XmlReader::kXml);
      platform::XmlEvent event;
      while (reader.Next(event)) ++events;
    }
  }
  benchmark::DoNotOptimize(events);
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}

void BM_XmllintStreamEltec(benchmark::State &state) {
  if (Novels().empty()) return state.SkipWithError("no eltec-eng.zip in the shared data");
  if (::access("/usr/bin/xmllint", X_OK) != 0)
    return state.SkipWithError("no /usr/bin/xmllint (Debian package libxml2-utils)");
  std::string command = "/usr/bin/xmllint --stream --noout";
  for (const std::string &file : Files().files) command += " '" + file + "'";
  const auto children_seconds = [] {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  };
  for (auto _ : state) {
    const double before = children_seconds();
    if (std::system(command.c_str()) != 0) return state.SkipWithError("xmllint failed");
    state.SetIterationTime(children_seconds() - before);
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}

BENCHMARK(BM_ReadTeiEltec)->Arg(1)->Arg(0)->ArgName("attributes")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlEventsEltec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmllintStreamEltec)->Unit(benchmark::kMillisecond)->UseManualTime();

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run> &runs) override {
    // Ours by the process's processor time, xmllint's by the child's (its "manual" time).
    for (const Run &run : runs)
      seconds[run.benchmark_name()] = (run.benchmark_name().find("manual_time") != std::string::npos
                                           ? run.GetAdjustedRealTime()
                                           : run.GetAdjustedCPUTime()) /
                                      1e3;  // reported in ms
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  Novels();
  Files();  // read and written outside the timing
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double xmllint = reporter.seconds["BM_XmllintStreamEltec/manual_time"];
  for (const auto &[run, kept] : {std::pair{"BM_ReadTeiEltec/attributes:1", "every attribute"},
                                  std::pair{"BM_ReadTeiEltec/attributes:0", "no attribute"}}) {
    const double ours = reporter.seconds[run];
    if (ours > 0 && xmllint > 0)
      std::printf(
          "ELTeC (%.1f MB): ReadTei (%s kept) %.0f MB/s, xmllint --stream %.0f MB/s, ratio "
          "%.2f (goal: at most 2)\n",
          TotalBytes() / 1e6, kept, TotalBytes() / ours / 1e6, TotalBytes() / xmllint / 1e6,
          ours / xmllint);
  }
  const double events = reporter.seconds["BM_XmlEventsEltec"];
  if (events > 0 && xmllint > 0)
    std::printf("ELTeC: XML events alone %.0f MB/s, ratio to xmllint %.2f\n",
                TotalBytes() / events / 1e6, events / xmllint);
  // Only what this run wrote, in the folder it made.
  for (const std::string &file : Files().files) std::filesystem::remove(file);
  if (!Files().folder.empty()) std::filesystem::remove(Files().folder);
  benchmark::Shutdown();
  return 0;
}
