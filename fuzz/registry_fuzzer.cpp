// Arbitrary text through the registry file's parser, then the lookups a
// program makes: whatever the file holds, reading it is safe.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/sys/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1 << 16)) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const plat::sys::RegistryDocument document = plat::sys::RegistryDocument::Parse(text);
  for (const char* path : {"SOFTWARE\\Ostravel", "", "a"}) {
    document.HasKey(plat::sys::RegistryRoot::kLocalMachine, path);
    if (auto value = document.Get(plat::sys::RegistryRoot::kLocalMachine, path, "AppID")) {
      // A text is never longer than the file it came from.
      if (value->text.size() > size) __builtin_trap();
    }
  }
  return 0;
}
