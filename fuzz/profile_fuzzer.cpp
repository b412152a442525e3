// Profile INI text from outside (the user option file and its kin): parsing
// any bytes must succeed, and writing the document back must read the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sys/profile.h"

using plat::sys::ProfileDocument;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ProfileDocument first = ProfileDocument::Parse(text);
  ProfileDocument second = ProfileDocument::Parse(first.Serialize());
  if (first.Sections() != second.Sections()) std::abort();
  for (const std::string& section : first.Sections()) {
    for (const std::string& key : first.Keys(section)) {
      if (first.Get(section, key) != second.Get(section, key)) std::abort();
    }
  }
  // A value set through the document reads back after a round trip.
  size_t cut = size / 3;
  std::string_view section = text.substr(0, cut);
  std::string_view value = text.substr(cut);
  if (second.Set(section, "FuzzKey", value)) {
    ProfileDocument third = ProfileDocument::Parse(second.Serialize());
    std::optional<std::string> read = third.Get(section, "FuzzKey");
    if (!read) std::abort();
  }
  return 0;
}
