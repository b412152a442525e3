// squell [-d] FILE...: what the patching step does with the compression
// library. InitDll, then every FILE compressed into FILE.pat (or, with -d,
// restored from its ".pat" file), then CloseDll. A failure inside the library
// ends the program with exit code 1 and its message; a source that could not
// be removed afterwards is reported and also gives exit code 1.
#include <cstdio>
#include <cstring>

#include "squell/squell.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [-d] FILE...\n"
               "  compresses each FILE into FILE.pat and removes FILE;\n"
               "  with -d restores each FILE from FILE.pat (FILE may name either) and removes the .pat file\n",
               program);
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  bool restore = false;
  if (argc > 1 && std::strcmp(argv[1], "-d") == 0) {
    restore = true;
    first = 2;
  }
  if (first >= argc) return Usage(argv[0]);

  if (InitDll() != 1) return kFailure;
  int status = 0;
  for (int i = first; i < argc; ++i) {
    int removed = restore ? ZeltDecompress(argv[i]) : ZeltCompress(argv[i]);
    if (removed != 0) {
      std::fprintf(stderr, "%s: %s, but the source could not be removed\n", argv[i],
                   restore ? "restored" : "compressed");
      status = kFailure;
    }
  }
  CloseDll();
  return status;
}
