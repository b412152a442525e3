// Compressing and restoring a 64 MiB file of mixed content with the
// compression library, side by side with `gzip -9` and `gzip -d` on the same
// file. Each iteration times both; the counters give the library's time and
// output size as ratios to gzip's (below 1: the library is faster or smaller).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "scoped_temp_dir.h"
#include "squell/squell.h"

// The process environment, handed to posix_spawnp so gzip is found on the same PATH and runs with
// the same variables as the benchmark.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// 64 << 20 is 67,108,864 bytes and 64 << 10 is 65,536, so the file is 1,024 chunks, 256 of each
// kind.
constexpr size_t kFileSize = 64u << 20;
constexpr size_t kChunkSize = 64u << 10;

// Chunks of four kinds in turn, like a game's data: random bytes (packed
// images), words (text tables), little-endian records, and runs of one byte.
std::string MixedContent() {
  // Ten entries, matching the `% 10` that picks one in the word case.
  static const char* const kWords[] = {"Stand ", "Move ", "Battle ", "EntChar_", "Rc/Mdl/", "[System]\r\n",
                                       "Lang=0\r\n", "texture ", "0.500000 ", "Cast "};
  // A fixed seed, so every run and both tools get the same bytes.
  std::mt19937 generator(20240601);
  std::string content;
  content.reserve(kFileSize);
  for (size_t chunk = 0; content.size() < kFileSize; ++chunk) {
    // Clamped so the last chunk stops at the file size.
    size_t end = std::min(kFileSize, content.size() + kChunkSize);
    switch (chunk % 4) {
      case 0:
        while (content.size() < end) content.push_back(static_cast<char>(generator() & 0xFF));
        break;
      case 1:
        while (content.size() < end) content += kWords[generator() % 10];
        break;
      case 2:
        // Each record is 16 bytes in host byte order, so a 65,536-byte chunk holds exactly 4,096
        // records, numbered from 0 again in each chunk.
        for (uint32_t record = 0; content.size() < end; ++record) {
          uint32_t fields[4] = {record, record * 7, static_cast<uint32_t>(generator() % 1000), 0xDDDD};
          content.append(reinterpret_cast<const char*>(fields), sizeof fields);
        }
        break;
      default:
        // `chunk & 0xFF` gives each run chunk (chunks 3, 7, 11, and so on) a different byte.
        content.append(end - content.size(), static_cast<char>(chunk & 0xFF));
        break;
    }
    // Words can overshoot `end`; for example, a 7-byte word started 3 bytes before it leaves 4
    // extra bytes, which this cuts off.
    content.resize(end);
  }
  return content;
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
}

// The arguments are taken by value because `argv` points into this copy, which lives until
// `waitpid` returns.
bool RunGzip(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "gzip");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (::posix_spawnp(&child, "gzip", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // True only for a normal exit with status 0; a child ended by a signal counts as a failure.
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <typename Action>
double Seconds(Action action) {
  auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct SideBySide {
  double squellSeconds = 0;
  double gzipSeconds = 0;
  uintmax_t squellBytes = 0;
  uintmax_t gzipBytes = 0;
};

// The `_s` counters are means per iteration; the ratios divide totals, so the iteration count
// cancels out.
void Report(benchmark::State& state, const SideBySide& total) {
  double iterations = static_cast<double>(state.iterations());
  state.counters["squell_s"] = total.squellSeconds / iterations;
  state.counters["gzip_s"] = total.gzipSeconds / iterations;
  state.counters["time_vs_gzip"] = total.squellSeconds / total.gzipSeconds;
  state.counters["size_vs_gzip"] = static_cast<double>(total.squellBytes) / static_cast<double>(total.gzipBytes);
  state.counters["pat_vs_source"] = static_cast<double>(total.squellBytes) / (iterations * kFileSize);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void Compress(benchmark::State& state) {
  ScopedTempDir dir;
  std::string content = MixedContent();
  // InitDll must return 1 before any Zelt call; otherwise the benchmark is skipped.
  if (InitDll() != 1) return state.SkipWithError("zlib could not be loaded");
  SideBySide total;
  for (auto _ : state) {
    // Both inputs are rewritten each pass, since gzip replaces `gzip.bin` with `gzip.bin.gz`.
    WriteFile("squell.bin", content);
    WriteFile("gzip.bin", content);
    double squell = Seconds([] { ZeltCompress("squell.bin"); });
    bool gzipped = false;
    double gzip = Seconds([&] { gzipped = RunGzip({"-9", "gzip.bin"}); });
    if (!gzipped) return state.SkipWithError("gzip -9 failed");
    // With manual time, the reported iteration time is the library's alone; gzip's time reaches
    // only the counters.
    state.SetIterationTime(squell);
    total.squellSeconds += squell;
    total.gzipSeconds += gzip;
    total.squellBytes += fs::file_size("squell.bin.pat");
    total.gzipBytes += fs::file_size("gzip.bin.gz");
    // Outputs are removed so the next pass starts clean; gzip without -f will not overwrite an
    // existing .gz.
    fs::remove("squell.bin.pat");
    fs::remove("gzip.bin.gz");
  }
  Report(state, total);
  CloseDll();
}

void Restore(benchmark::State& state) {
  ScopedTempDir dir;
  WriteFile("master.bin", MixedContent());
  // The copy is made first, because gzip consumes `gzip.bin` when compressing it.
  fs::copy_file("master.bin", "gzip.bin");
  if (InitDll() != 1) return state.SkipWithError("zlib could not be loaded");
  // Both archives are made once; each pass restores fresh copies of them.
  ZeltCompress("master.bin");
  if (!RunGzip({"-9", "gzip.bin"})) return state.SkipWithError("gzip -9 failed");
  SideBySide total;
  for (auto _ : state) {
    fs::copy_file("master.bin.pat", "squell.bin.pat", fs::copy_options::overwrite_existing);
    fs::copy_file("gzip.bin.gz", "restore.bin.gz", fs::copy_options::overwrite_existing);
    double squell = Seconds([] { ZeltDecompress("squell.bin.pat"); });
    bool restored = false;
    double gzip = Seconds([&] { restored = RunGzip({"-d", "restore.bin.gz"}); });
    if (!restored) return state.SkipWithError("gzip -d failed");
    state.SetIterationTime(squell);
    total.squellSeconds += squell;
    total.gzipSeconds += gzip;
    // The compressed sizes are the same every pass, so `size_vs_gzip` compares the archives being
    // restored.
    total.squellBytes += fs::file_size("master.bin.pat");
    total.gzipBytes += fs::file_size("gzip.bin.gz");
    // The restored files are removed so the next `gzip -d` does not stop on an existing
    // `restore.bin`.
    fs::remove("squell.bin");
    fs::remove("restore.bin");
  }
  Report(state, total);
  CloseDll();
}

}  // namespace

// Two iterations, as each one writes and processes 64 MiB twice.
BENCHMARK(Compress)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Restore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
