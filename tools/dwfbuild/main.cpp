// DwfBuild build <source> <layout.dwf>
// DwfBuild print <layout.dwf> <source>     ("-" as the source writes to standard output)
//
// build turns a readable layout source into a layout file; print turns a
// layout file back into its source. The source format (one window or element
// a line) is described at the top of DwfSource.h; in short:
//
//   order 1 0
//   window 100 size=300,200 pos=12,40 tex="/Rc/Interface/frame.tga" titlebar=24 title="Bag"
//     element button 101 pos=20,40 size=64,24 tex="/Rc/Interface/buttons.tga" origin0=0,0 origin1=0,24 flags=1,0,0,0
//     element text 102 pos=20,80 colour=0xFFFFFFFF text="Gold"
//   window 200 size=128,128 flags=8
//
// A layout file that a build writes prints to a source that builds it again
// byte for byte.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ByteCursor.h"
#include "DwfSource.h"
#include "platform/sys/file.h"

namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s build <source> <layout.dwf>\n"
               "       %s print <layout.dwf> <source or ->\n",
               program, program);
  return kUsageError;
}

int Fail(const std::string& text) {
  std::fprintf(stderr, "DwfBuild: %s\n", text.c_str());
  return kFailure;
}

int Build(const std::string& from, const std::string& to) {
  std::string text;
  if (!plat::sys::ReadWholeFile(from, &text)) return Fail("cannot read " + from + ": " + std::strerror(errno));
  Dwf::Layout layout;
  std::string error;
  if (!dwfsource::Parse(text, &layout, &error)) return Fail(from + ": " + error);
  std::vector<u8> bytes;
  Tolm::ByteCursor out(bytes);
  if (!Dwf::WriteLayout(out, layout)) return Fail("cannot lay out " + to);
  if (!plat::sys::WriteWholeFile(to, bytes.data(), bytes.size())) {
    return Fail("cannot write " + to + ": " + std::strerror(errno));
  }
  return 0;
}

int Print(const std::string& from, const std::string& to) {
  std::vector<u8> bytes;
  if (!plat::sys::ReadWholeFile(from, &bytes)) return Fail("cannot read " + from + ": " + std::strerror(errno));
  Tolm::ByteCursor in(bytes.data(), bytes.size());
  Dwf::Layout layout;
  const Dwf::ReadResult result = Dwf::ReadLayout(in, &layout);
  if (result.status != Dwf::ReadStatus::kComplete) return Fail(from + ": " + result.message);
  if (in.Remaining() != 0) return Fail(from + ": " + std::to_string(in.Remaining()) + " bytes after the last window");
  const std::string text = dwfsource::Print(layout);
  if (to == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  if (!plat::sys::WriteWholeFile(to, text.data(), text.size())) {
    return Fail("cannot write " + to + ": " + std::strerror(errno));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage(argv[0]);
  const std::string command = argv[1];
  if (command == "build") return Build(argv[2], argv[3]);
  if (command == "print") return Print(argv[2], argv[3]);
  return Usage(argv[0]);
}
