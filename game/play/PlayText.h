#pragma once
// Texts of the data (system messages) with their values filled in. A text
// from the data is never used as a printf format: a stray "%n" or a second
// "%s" in a message file must not reach the formatter.
#include <string>

namespace play_text {

// The text with its first "%s" replaced by the name; without one, the text.
inline std::string WithName(std::string text, const std::string& name) {
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

}  // namespace play_text
