// WaveGen tone <hertz> <ms> <rate> <bits> <channels> <file>
// WaveGen silence <ms> <rate> <bits> <channels> <file>
// WaveGen tune <note ms> <rate> <bits> <channels> <file> <hertz>...
// WaveGen broken <kind> <file>
//
// Writes a PCM RIFF WAVE file: a sine tone, silence, or a tune of notes one
// after another (a hertz of 0 is a rest). Bits 8 or 16, channels 1 or 2.
// "broken" writes a file damaged in one known way (see the usage text).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "WaveWriters.h"
#include "platform/sys/file.h"

namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;
constexpr long kMaxMilliseconds = 60000;

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s tone <hertz> <ms> <rate> <bits> <channels> <file>\n"
               "       %s silence <ms> <rate> <bits> <channels> <file>\n"
               "       %s tune <note ms> <rate> <bits> <channels> <file> <hertz>...\n"
               "       %s broken <kind> <file>\n"
               "  ms up to %ld, rate 1000 to 48000, bits 8 or 16, channels 1 or 2\n"
               "  kinds:",
               program, program, program, program, kMaxMilliseconds);
  for (const auto& kind : wavewrite::BrokenKinds()) std::fprintf(stderr, " %s", kind.first.c_str());
  std::fprintf(stderr, "\n");
  return kUsageError;
}

bool ParseLong(const char* text, long low, long high, long* out) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE || value < low || value > high) return false;
  *out = value;
  return true;
}

bool ParseHertz(const char* text, double* out) {
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || errno == ERANGE || !(value >= 0.0 && value <= 20000.0)) return false;
  *out = value;
  return true;
}

// rate, bits, channels from three arguments.
bool ParsePcm(char** args, wavewrite::Pcm* pcm) {
  long rate = 0, bits = 0, channels = 0;
  if (!ParseLong(args[0], 1000, 48000, &rate) || !ParseLong(args[1], 8, 16, &bits) ||
      !ParseLong(args[2], 1, 2, &channels) || (bits != 8 && bits != 16)) {
    return false;
  }
  pcm->rate = static_cast<uint32_t>(rate);
  pcm->bits = static_cast<uint16_t>(bits);
  pcm->channels = static_cast<uint16_t>(channels);
  return true;
}

int Write(const std::string& path, const wavewrite::Bytes& bytes) {
  if (!plat::sys::WriteWholeFile(path, bytes.data(), bytes.size())) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return kFailure;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(argv[0]);
  const std::string command = argv[1];
  wavewrite::Pcm pcm;
  long ms = 0;
  if (command == "tone" && argc == 8) {
    double hertz = 0.0;
    if (!ParseHertz(argv[2], &hertz) || !ParseLong(argv[3], 1, kMaxMilliseconds, &ms) || !ParsePcm(argv + 4, &pcm)) {
      return Usage(argv[0]);
    }
    return Write(argv[7], wavewrite::Tone(pcm, hertz, static_cast<uint32_t>(ms)));
  }
  if (command == "silence" && argc == 7) {
    if (!ParseLong(argv[2], 1, kMaxMilliseconds, &ms) || !ParsePcm(argv + 3, &pcm)) return Usage(argv[0]);
    return Write(argv[6], wavewrite::Silence(pcm, static_cast<uint32_t>(ms)));
  }
  if (command == "tune" && argc >= 8) {
    if (!ParseLong(argv[2], 1, kMaxMilliseconds, &ms) || !ParsePcm(argv + 3, &pcm)) return Usage(argv[0]);
    std::vector<double> notes;
    for (int i = 7; i < argc; ++i) {
      double hertz = 0.0;
      if (!ParseHertz(argv[i], &hertz)) return Usage(argv[0]);
      notes.push_back(hertz);
    }
    if (static_cast<long>(notes.size()) * ms > kMaxMilliseconds) return Usage(argv[0]);
    return Write(argv[6], wavewrite::Tune(pcm, notes, static_cast<uint32_t>(ms)));
  }
  if (command == "broken" && argc == 4) {
    for (const auto& kind : wavewrite::BrokenKinds()) {
      if (kind.first == argv[2]) return Write(argv[3], wavewrite::BrokenWave(kind.second));
    }
  }
  return Usage(argv[0]);
}
