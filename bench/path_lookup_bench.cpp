// Opening files by names whose letter case differs from the disk's, in a
// folder of 10,000 files, against the C library opening them by their exact
// names; and
// the whole-folder scan a lookup used to make, against the same exact open.
// Counters: mismatched_vs_exact and scan_vs_exact (run: bench/measure path_lookup).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "interleaved.h"
#include "platform/sys/file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 10000;

// The folder, written once and removed at exit. Its time is set an hour
// back, as an installed game's folders are: the index then trusts it.
struct Folder {
  Folder() : dir(fs::temp_directory_path() / ("ostravel-lookup-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(dir / "Rc" / "Tex");
    for (int i = 0; i < kFiles; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "texture%05d.dds", i);
      std::ofstream(dir / "Rc" / "Tex" / name) << "x";
      exact.push_back((dir / "Rc" / "Tex" / name).string());
      std::string upper = name;
      std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
      mismatched.push_back((dir / "Rc" / "Tex" / upper).string());
      mismatched_folders.push_back((dir / "RC" / "TEX" / upper).string());
    }
    const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(dir / "Rc" / "Tex", hour_ago);
    fs::last_write_time(dir / "Rc", hour_ago);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  fs::path dir;
  std::vector<std::string> exact;
  std::vector<std::string> mismatched;          // the file name in upper case
  std::vector<std::string> mismatched_folders;  // the folders' names too
};

const Folder& TheFolder() {
  static const Folder folder;
  return folder;
}

// Through the platform's lookup.
void OpenAndClose(const std::string& path) {
  std::FILE* file = plat::sys::OpenStdio(path, "rb");
  if (file == nullptr) std::abort();
  std::fclose(file);
}

// The baseline: the C library's open of the exact name, no lookup at all.
void PlainOpenAndClose(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) std::abort();
  std::fclose(file);
}

// What every lookup of a name in another case did before the index: read
// the whole folder and sort the matches.
void ScanFolder(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.c_str());
  std::vector<std::string> matches;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) matches.emplace_back(e->d_name);
  }
  ::closedir(d);
  std::sort(matches.begin(), matches.end());
  benchmark::DoNotOptimize(matches.data());
}

// Argument 0: only the file name differs from the disk; 1: the folders too.
void BM_MismatchedCaseOpen(benchmark::State& state) {
  const Folder& folder = TheFolder();
  const std::vector<std::string>& names = state.range(0) == 0 ? folder.mismatched : folder.mismatched_folders;
  size_t next = 0;
  size_t base_next = 0;
  bench::RunInterleaved(
      state, "mismatched_vs_exact", [&] { PlainOpenAndClose(folder.exact[base_next++ % kFiles]); },
      [&] { OpenAndClose(names[next++ % kFiles]); });
  state.SetLabel(state.range(0) == 0 ? "file name in another case" : "folders and file in another case");
}
BENCHMARK(BM_MismatchedCaseOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FolderScanAsBefore(benchmark::State& state) {
  const Folder& folder = TheFolder();
  const std::string tex = (folder.dir / "Rc" / "Tex").string();
  size_t next = 0;
  size_t base_next = 0;
  bench::RunInterleaved(
      state, "scan_vs_exact", [&] { PlainOpenAndClose(folder.exact[base_next++ % kFiles]); },
      [&] { ScanFolder(tex, "TEXTURE" + std::to_string(next++ % kFiles) + ".DDS"); });
}
BENCHMARK(BM_FolderScanAsBefore)->Unit(benchmark::kMicrosecond);

}  // namespace
