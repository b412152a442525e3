// Any text filled with a text and a number, as the game fills the messages
// of its data: an answer, never a crash, a hang or a read past the values;
// the answer is never much longer than the text and the values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "play/MessageFields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string name = "Grey Wolf";
  const std::string filled = FillFields(text, {name, 4294967295u, -7, 2.5f});
  // Each conversion takes at most one value, padded to at most 999 bytes.
  if (filled.size() > text.size() + 4 * (999 + 64)) std::abort();
  return 0;
}
