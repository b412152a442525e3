#pragma once
// Game text is code page 949 bytes; it becomes UTF-8 only where it meets the
// desktop (window titles, message boxes, the terminal, native text input).
#include <string>
#include <string_view>

#include "platform/export.h"

namespace plat::sys {

// Bytes that do not convert become '?'; the rest of the text survives.
PLATFORM_API std::string Cp949ToUtf8(std::string_view text);
PLATFORM_API std::string Utf8ToCp949(std::string_view text);

}  // namespace plat::sys
