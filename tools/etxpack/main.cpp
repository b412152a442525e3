// EtxPack pack [--edt] [--key N] [--crlf] <plain file> <container file>
// EtxPack unpack <container file> <plain file>
//
// pack scrambles a plain text file into the "ZeltETX" container (or
// "ZeltEDT" with --edt); --crlf first turns every lone line feed into CR LF,
// the line end the engine's parsers need. unpack restores the plain text.
// The output is written beside its target and renamed over it when whole.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/EtxContainer.h"
#include "platform/sys/file.h"

namespace {

using u8 = std::uint8_t;

// Exit codes: 0 is success, kFailure an I/O or container error, kUsageError a bad command line,
// which Usage also returns.
constexpr int kFailure = 1;
constexpr int kUsageError = 2;
constexpr u8 kDefaultKey = 0x2A;

// Settings that main collects only for the pack command; Unpack takes none of them.
struct PackOptions {
  base::etx::Form form = base::etx::Form::kAdditive;
  u8 key = kDefaultKey;
  bool crlf = false;
};

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s pack [--edt] [--key N] [--crlf] <plain file> <container file>\n"
               "       %s unpack <container file> <plain file>\n"
               "  --edt   write the exclusive-or form instead of the additive one\n"
               "  --key   the key byte, 0 to 255 (default %d)\n"
               "  --crlf  turn lone line feeds into CR LF first\n",
               program, program, kDefaultKey);
  return kUsageError;
}

// Puts a CR before each LF that does not already follow one, so mixed input is not doubled:
// "a\nb\r\n" becomes "a\r\nb\r\n", and an LF at index 0 gets a CR too. A lone CR is left as it is.
std::vector<u8> WithCrLf(const std::vector<u8>& text) {
  std::vector<u8> out;
  // Only a capacity hint of one extra byte per 16; more line feeds just make the vector grow.
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
    out.push_back(text[i]);
  }
  return out;
}

bool ParseKey(const char* text, u8* key) {
  char* end = nullptr;
  errno = 0;
  // Base 0 accepts decimal, 0x hex and leading-zero octal, so 200, 0xC8 and 0310 all give 200.
  long value = std::strtol(text, &end, 0);
  // Rejects empty text, trailing characters such as "12x", overflow and anything outside 0 to 255;
  // on failure *key keeps its old value.
  if (end == text || *end != '\0' || errno == ERANGE || value < 0 || value > 255) return false;
  *key = static_cast<u8>(value);
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "EtxPack: %s\n", message.c_str());
  return kFailure;
}

// Reads the whole plain file, converts line ends if asked, builds the container in memory and
// writes it in one call; errno is reported after a failed read or write.
int Pack(const PackOptions& options, const std::string& from, const std::string& to) {
  std::vector<u8> plain;
  if (!plat::sys::ReadWholeFile(from, &plain)) return Fail("cannot read " + from + ": " + std::strerror(errno));
  if (options.crlf) plain = WithCrLf(plain);
  std::vector<u8> container;
  if (!base::etx::BuildFile(plain.data(), plain.size(), options.key, options.form, &container)) {
    return Fail(from + " is too large for the container (4 GiB and more)");
  }
  if (!plat::sys::WriteWholeFile(to, container.data(), container.size())) return Fail("cannot write " + to + ": " + std::strerror(errno));
  return 0;
}

int Unpack(const std::string& from, const std::string& to) {
  std::vector<u8> container;
  if (!plat::sys::ReadWholeFile(from, &container)) return Fail("cannot read " + from + ": " + std::strerror(errno));
  base::etx::Header header;
  std::vector<u8> plain;
  // Each Problem value gets its own message; a missing tag and a header shorter than its fixed
  // size are both reported as not being a container.
  switch (base::etx::ReadFile(container.data(), container.size(), &plain, &header)) {
    case base::etx::Problem::kNone:
      break;
    case base::etx::Problem::kNoTag:
    case base::etx::Problem::kShortHeader:
      return Fail(from + " is not a scrambled text file (no ZeltETX or ZeltEDT header)");
    case base::etx::Problem::kShortBody:
      // Compares the length the header claims with the bytes that actually follow the fixed-size
      // header.
      return Fail(from + ": the body length " + std::to_string(header.length) +
                  " is more than the file holds (" + std::to_string(container.size() - base::etx::kHeaderSize) +
                  " bytes)");
  }
  if (!plat::sys::WriteWholeFile(to, plain.data(), plain.size())) return Fail("cannot write " + to + ": " + std::strerror(errno));
  return 0;
}

}  // namespace

// Arguments are scanned left to right, so options and the two file names may come in any order.
int main(int argc, char** argv) {
  if (argc < 2) return Usage(argv[0]);
  std::string command = argv[1];
  std::vector<std::string> files;
  PackOptions options;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    // The pack options are recognised only after the pack command; given to unpack, they reach the
    // double-dash check and print usage.
    if (command == "pack" && arg == "--edt") {
      options.form = base::etx::Form::kXor;
    } else if (command == "pack" && arg == "--crlf") {
      options.crlf = true;
    } else if (command == "pack" && arg == "--key") {
      // --key takes the next argument as its value and skips over it; a missing or invalid value
      // prints usage.
      if (i + 1 >= argc || !ParseKey(argv[i + 1], &options.key)) return Usage(argv[0]);
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      return Usage(argv[0]);
    } else {
      files.push_back(arg);
    }
  }
  // Both commands need exactly two names, input then output; an unknown command also ends in
  // usage.
  if (files.size() != 2) return Usage(argv[0]);
  if (command == "pack") return Pack(options, files[0], files[1]);
  if (command == "unpack") return Unpack(files[0], files[1]);
  return Usage(argv[0]);
}
