// ".pat" files: single gzip streams written and read through zlib.
#include "pat_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/sys/file.h"
#include "platform/sys/path.h"
#include "platform/sys/staged_file.h"

namespace squell {
namespace {

constexpr size_t kBlockSize = 16384;
constexpr const char* kPatSuffix = ".pat";
constexpr size_t kPatSuffixLength = 4;
constexpr const char* kWriteMode = "wb9 ";  // write, binary, level 9

using plat::sys::StagedFile;
using plat::sys::StdioFile;

// Closes a gzip file that a failure leaves open.
class GzHandle {
 public:
  GzHandle(const ZlibApi& zlib, GzFile file) : zlib_(zlib), file_(file) {}
  ~GzHandle() {
    if (file_) zlib_.gzclose(file_);
  }
  GzHandle(const GzHandle&) = delete;
  GzHandle& operator=(const GzHandle&) = delete;

  GzFile get() const { return file_; }
  explicit operator bool() const { return file_ != nullptr; }
  int Close() {
    GzFile file = file_;
    file_ = nullptr;
    return zlib_.gzclose(file);
  }

 private:
  const ZlibApi& zlib_;
  GzFile file_;
};

std::string SystemError(const std::string& name, int error) { return name + ": " + std::strerror(error); }

// The fixed texts of the patching step stand alone on their line; the file
// they concern goes on the line before.
std::string AboutFile(const std::string& name, const std::string& text) { return name + "\n" + text; }

// zlib begins its texts with the path it was opened with; the caller knows
// the file by the name it gave.
std::string ZlibError(const ZlibApi& zlib, const GzHandle& file, const std::string& openedAs,
                      const std::string& name) {
  int code = kZOk;
  std::string text = zlib.gzerror(file.get(), &code);
  std::string prefix = openedAs + ": ";
  if (text.compare(0, prefix.size(), prefix) == 0) text.erase(0, prefix.size());
  return name + ": " + (text.empty() ? "zlib error " + std::to_string(code) : text);
}

bool StreamEndedEarly(const ZlibApi& zlib, const GzHandle& file) {
  int code = kZOk;
  zlib.gzerror(file.get(), &code);
  return code != kZOk;
}

std::string WithoutPatSuffix(const std::string& path) { return path.substr(0, path.size() - kPatSuffixLength); }

}  // namespace

RestoreNames NamesForRestore(const std::string& path) {
  bool hasSuffix = path.size() > kPatSuffixLength &&
                   path.compare(path.size() - kPatSuffixLength, kPatSuffixLength, kPatSuffix) == 0;
  if (hasSuffix) return {path, WithoutPatSuffix(path), path};
  return {path + kPatSuffix, path, path};
}

Failure CompressToPat(const ZlibApi& zlib, const std::string& path) {
  const std::string target = path + kPatSuffix;
  // Names found in another letter case keep the case they have on disk.
  const std::string onDisk = plat::sys::ResolvePath(path);
  StdioFile source(std::fopen(onDisk.c_str(), "rb"));
  if (!source) return SystemError(path, errno);

  StagedFile output;
  if (!output.Create(onDisk + kPatSuffix)) {
    return "can't gzopen " + target;
  }
  GzHandle gz(zlib, zlib.gzopen(output.TempPath().c_str(), kWriteMode));
  if (!gz) return "can't gzopen " + target;

  std::vector<char> block(kBlockSize);
  for (;;) {
    size_t count = std::fread(block.data(), 1, block.size(), source.get());
    if (std::ferror(source.get())) return AboutFile(path, std::string("fread: ") + std::strerror(errno));
    if (count == 0) break;
    if (zlib.gzwrite(gz.get(), block.data(), static_cast<unsigned>(count)) != static_cast<int>(count)) {
      return ZlibError(zlib, gz, output.TempPath(), target);
    }
  }
  source.reset();
  if (gz.Close() != kZOk) return AboutFile(target, "failed gzclose");
  if (!output.Commit()) return SystemError(target, output.Error());
  return std::nullopt;
}

Failure RestoreFromPat(const ZlibApi& zlib, const RestoreNames& names) {
  const std::string gzipPath = plat::sys::ResolvePath(names.gzip);
  GzHandle gz(zlib, zlib.gzopen(gzipPath.c_str(), "rb"));
  if (!gz) return "can't gzopen " + names.gzip;
  // zlib copies a file without the gzip header as it is; an empty or damaged
  // ".pat" must not pass for a restored file.
  if (zlib.gzdirect(gz.get())) return names.gzip + ": not in gzip format";

  StagedFile output;
  if (!output.Create(WithoutPatSuffix(gzipPath))) {
    return SystemError(names.given, output.Error());
  }
  StdioFile out(std::fopen(output.TempPath().c_str(), "wb"));
  if (!out) return SystemError(names.given, errno);

  std::vector<char> block(kBlockSize);
  for (;;) {
    int count = zlib.gzread(gz.get(), block.data(), static_cast<unsigned>(block.size()));
    if (count < 0) return ZlibError(zlib, gz, gzipPath, names.gzip);
    if (count == 0) {
      if (StreamEndedEarly(zlib, gz)) return ZlibError(zlib, gz, gzipPath, names.gzip);
      break;
    }
    if (std::fwrite(block.data(), 1, static_cast<size_t>(count), out.get()) != static_cast<size_t>(count)) {
      return AboutFile(names.output, "failed fwrite");
    }
  }
  if (!plat::sys::CloseStdio(out)) return AboutFile(names.output, "failed fclose");
  if (gz.Close() != kZOk) return AboutFile(names.gzip, "failed gzclose");
  if (!output.Commit()) return SystemError(names.given, output.Error());
  return std::nullopt;
}

}  // namespace squell
