// TolmSmoke [--frames N]: starts the engine kernel on the main frame and runs
// until the frame is closed, or for N idle passes and then shuts down. The
// exit code is the quit code.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "SmokeApp.h"

namespace {

constexpr int kUsageError = 2;

bool ParseFrameCount(const char* text, long* frames) {
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE || value <= 0) return false;
  *frames = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc && ParseFrameCount(argv[i + 1], &frames)) {
      ++i;
      continue;
    }
    std::fprintf(stderr, "usage: %s [--frames N]  (N: a positive number of idle passes)\n", argv[0]);
    return kUsageError;
  }
  SmokeApp app(frames);
  return app.Run();
}
