// The library's four exports: zlib bound once per process, and every failure
// of a file operation ending the process as the patching step expects.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "pat_files.h"
#include "platform/sys/path.h"
#include "squell/squell.h"
#include "zlib_api.h"

namespace {

constexpr const char* kZlibLibrary = "libz.so.1";
constexpr int kFatalExitCode = 1;

squell::ZlibApi& Zlib() {
  static squell::ZlibApi zlib;
  return zlib;
}

[[noreturn]] void Fatal(const char* line) {
  std::fprintf(stderr, "%s\n", line);
  std::exit(kFatalExitCode);
}

[[noreturn]] void Fatal(const std::string& line) { Fatal(line.c_str()); }

// Nothing may leave an export as an exception; running out of memory is as
// fatal here as any other failure.
template <typename Operation>
int Guarded(Operation operation) {
  try {
    return operation();
  } catch (const std::exception& error) {
    Fatal(error.what());
  }
}

const squell::ZlibApi& BoundZlib() {
  if (!Zlib().IsBound()) Fatal("zlib is not loaded: call InitDll first");
  return Zlib();
}

std::string PathArgument(const char* path) {
  if (!path || !*path) Fatal("no file named");
  return path;
}

int RemoveAnswer(const std::string& path) { return plat::sys::RemoveFile(path) ? 0 : -1; }

}  // namespace

extern "C" {

int InitDll(void) {
  return Guarded([] {
    if (Zlib().IsBound()) return 1;
    std::string error;
    if (!Zlib().Load(kZlibLibrary, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 0;
    }
    return 1;
  });
}

int CloseDll(void) { return Zlib().Unload() ? 1 : 0; }

int ZeltCompress(const char* path) {
  return Guarded([path] {
    const squell::ZlibApi& zlib = BoundZlib();
    std::string source = PathArgument(path);
    if (squell::Failure failure = squell::CompressToPat(zlib, source)) Fatal(*failure);
    return RemoveAnswer(source);
  });
}

int ZeltDecompress(const char* path) {
  return Guarded([path] {
    const squell::ZlibApi& zlib = BoundZlib();
    squell::RestoreNames names = squell::NamesForRestore(PathArgument(path));
    if (squell::Failure failure = squell::RestoreFromPat(zlib, names)) Fatal(*failure);
    return RemoveAnswer(names.gzip);
  });
}

}  // extern "C"
