#pragma once
// The desktop's clipboard, for text. The game's text is code page 949; the
// desktop's is UTF-8, converted here both ways.
#include <string>
#include <string_view>

#include "platform/export.h"

namespace plat::win {

// Puts code page 949 text on the clipboard; false without video or when the
// desktop refuses it.
PLATFORM_API bool SetClipboardText(std::string_view cp949);
// The clipboard's text in code page 949 (characters it cannot hold become
// '?'); empty when there is none.
PLATFORM_API std::string GetClipboardText();

}  // namespace plat::win
