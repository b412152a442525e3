// Any text through the tokenizer with the INI grammar, with and without its
// end mark: a parse or a reported failure, never a crash or a hang. A parsed
// text answers every key it stored.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "PsrIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text(data, data + size);
  for (bool with_end_mark : {false, true}) {
    if (with_end_mark) text.push_back('\0');
    PsrIni ini;
    if (!ini.Parse(text.data(), static_cast<u32>(text.size()))) continue;
    for (const auto& [key, value] : ini.GetItems()) {
      std::string read;
      if (!ini.GetValueString(read, key.first, key.second) || read != value.GetText()) std::abort();
      bool flag = false;
      int number = 0;
      float real = 0.0f;
      ini.GetValueBool(flag, key.first, key.second);
      ini.GetValueInt(number, key.first, key.second);
      ini.GetValueFloat(real, key.first, key.second);
    }
  }
  return 0;
}
