// SplineGen: writes the scene's curve files.
//   SplineGen ase <points.txt> <out.ase> [stored value]
//   SplineGen sg <value> <text> <out.sg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SplineWriter.h"
#include "platform/sys/file.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: SplineGen ase <points.txt> <out.ase> [stored value]\n"
               "       SplineGen sg <value> <text> <out.sg>\n");
  return 2;
}

// Base 10 only, and the whole text must be consumed: "12x" fails because end stops at 'x', and ""
// fails because end == text.
bool ParseNumber(const char* text, long long low, long long high, long long* out) {
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > high) return false;
  *out = value;
  return true;
}

// argv[2] names the point list, argv[3] the output and argv[4] the optional stored value; every
// failure returns 1 before anything is written.
int WriteAse(int argc, char** argv) {
  if (argc != 4 && argc != 5) return Usage();
  std::string text;
  if (!plat::sys::ReadWholeFile(argv[2], &text)) {
    std::fprintf(stderr, "SplineGen: cannot read %s\n", argv[2]);
    return 1;
  }
  splinegen::AseShape shape;
  std::string error;
  if (!splinegen::ParsePointList(text, &shape.points, &error)) {
    std::fprintf(stderr, "SplineGen: %s: %s\n", argv[2], error.c_str());
    return 1;
  }
  // Without a fifth argument, storedValue stays unset.
  if (argc == 5) {
    long long value = 0;
    // The range of int, so the cast below keeps the exact value.
    if (!ParseNumber(argv[4], -2147483648LL, 2147483647LL, &value)) {
      std::fprintf(stderr, "SplineGen: the stored value must be an integer\n");
      return 1;
    }
    shape.storedValue = static_cast<int>(value);
  }
  const std::string out = splinegen::AseShapeText(shape);
  if (!plat::sys::WriteWholeFile(argv[3], out.data(), out.size())) {
    std::fprintf(stderr, "SplineGen: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}

int WriteShapeGroup(int argc, char** argv) {
  if (argc != 5) return Usage();
  long long value = 0;
  // The range of uint32_t, so "-1" is rejected rather than wrapped and the cast is exact.
  if (!ParseNumber(argv[2], 0, 0xFFFFFFFFLL, &value)) {
    std::fprintf(stderr, "SplineGen: the value must be a number from 0 to 4294967295\n");
    return 1;
  }
  const std::vector<std::uint8_t> bytes = splinegen::ShapeGroupFile(static_cast<std::uint32_t>(value), argv[3]);
  if (!plat::sys::WriteWholeFile(argv[4], bytes.data(), bytes.size())) {
    std::fprintf(stderr, "SplineGen: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}

}  // namespace

// Exit codes: 2 for usage, 1 for a read, parse or write failure, 0 for success.
int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "ase") return WriteAse(argc, argv);
  if (command == "sg") return WriteShapeGroup(argc, argv);
  return Usage();
}
