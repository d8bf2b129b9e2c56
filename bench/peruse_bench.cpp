// Speed of walking a corpus tree: the corpus walker lists 100,000 files in 1,000 folders (every
// folder reported by ProcessAllSubDirectories, then each folder's files under the mask "*"
// gathered by HandleAllFilesIn into record lists) beside `find DIR -type f` listing the same
// tree in the same run, both on a warm cache. Prints seconds per walk and the ratio (walker
// time over find time; the aim is at most 2), in elapsed time and in CPU time; and the same
// beside `find -printf` of each file's size and time, since every record of the walker holds
// them and getting them takes a look at each file that a listing of names alone does not. The tree
// is made in a fresh folder under the temporary folder and removed afterwards.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "runtime1/corpus/PeruseDir.h"

namespace {

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 100;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A scratch tree of 10 top folders of 100 sub-folders (1,000 folders that hold files), each
// with 100 small files; removed when the object ends.
class Tree {
 public:
  Tree() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qv7perusebenchXXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    root_ = pattern;
    for (int f = 0; f < kFolders; ++f) {
      const std::string folder =
          root_ + "/top" + std::to_string(f / 100) + "/sub" + std::to_string(f % 100);
      std::filesystem::create_directories(folder);
      for (int k = 0; k < kFilesPerFolder; ++k)
        std::ofstream(folder + "/text" + std::to_string(k) + ".txt") << "a few words\n";
    }
  }
  ~Tree() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  const std::string &root() const { return root_; }

 private:
  std::string root_;
};

// CPU seconds (user and system) of this process or of its finished children: on a busy machine
// the fairer measure, since waiting for a core does not count.
double CpuSeconds(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  const auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int64_t WalkerCount(const std::string &root) {
  TPeruseDir walker(u"*", u"*", u"", u"", u"", true, false, false, false, false);
  std::vector<std::u16string> folders{platform::Utf8ToUtf16(root)};
  walker.fOnFoundDir = [&](const std::u16string &folder) { folders.push_back(folder); };
  walker.ProcessAllSubDirectories(folders.front());
  int64_t files = 0;
  for (const std::u16string &folder : folders) {
    TMySearchRecList list;
    walker.HandleAllFilesIn(folder, &list);
    files += list.Count();
  }
  return files;
}

// The lines `find` prints for the tree: with details, the size and time of each file too, which
// takes a look at every file as the walker's records do.
int64_t FindCount(const std::string &root, bool details = false) {
  const std::string command =
      "find '" + root + "' -type f" + (details ? " -printf '%s %T@ %p\\n'" : "");
  std::FILE *pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  int64_t lines = 0;
  char buffer[1 << 16];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    for (size_t i = 0; i < n; ++i) lines += buffer[i] == '\n';
  }
  ::pclose(pipe);
  return lines;
}

void BM_WalkTree(benchmark::State &state) {
  static const Tree tree;
  if (tree.root().empty()) return state.SkipWithError("no scratch folder");
  WalkerCount(tree.root());  // warm the cache
  FindCount(tree.root());
  double walker = 0, find = 0, walker_cpu = 0, find_cpu = 0, detailed = 0, detailed_cpu = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    double cpu = CpuSeconds(RUSAGE_SELF);
    const int64_t ours = WalkerCount(tree.root());
    walker += SecondsSince(start);
    walker_cpu += CpuSeconds(RUSAGE_SELF) - cpu;
    start = Clock::now();
    cpu = CpuSeconds(RUSAGE_CHILDREN);
    const int64_t theirs = FindCount(tree.root());
    find += SecondsSince(start);
    find_cpu += CpuSeconds(RUSAGE_CHILDREN) - cpu;
    start = Clock::now();
    cpu = CpuSeconds(RUSAGE_CHILDREN);
    const int64_t detailed_lines = FindCount(tree.root(), true);
    detailed += SecondsSince(start);
    detailed_cpu += CpuSeconds(RUSAGE_CHILDREN) - cpu;
    if (detailed_lines != ours) state.SkipWithError("find -printf found another number");
    if (ours != int64_t{kFolders} * kFilesPerFolder || theirs != ours)
      state.SkipWithError("the walks found different numbers of files");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["walker_s"] = walker / n;
  state.counters["find_s"] = find / n;
  state.counters["ratio"] = walker / find;
  state.counters["cpu_ratio"] = walker_cpu / find_cpu;
  std::printf(
      "walking 100,000 files in 1,000 folders: walker %.3f s, find %.3f s, ratio %.2f; "
      "CPU time walker %.3f s, find %.3f s, ratio %.2f\n",
      walker / n, find / n, walker / find, walker_cpu / n, find_cpu / n, walker_cpu / find_cpu);
  std::printf(
      "against find -printf of each file's size and time: find %.3f s, ratio %.2f; CPU time "
      "find %.3f s, ratio %.2f\n",
      detailed / n, walker / detailed, detailed_cpu / n, walker_cpu / detailed_cpu);
}
BENCHMARK(BM_WalkTree)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
