// Clipboard text through SDL, converted at the edge between code page 949 and UTF-8.
#include "platform/win/clipboard.h"

#include <SDL.h>

#include "platform/sys/text.h"
#include "win/native.h"

namespace plat::win {

bool SetClipboardText(std::string_view cp949) {
  if (!EnsureVideo()) return false;
  return SDL_SetClipboardText(sys::Cp949ToUtf8(cp949).c_str()) == 0;
}

std::string GetClipboardText() {
  if (!EnsureVideo() || !SDL_HasClipboardText()) return {};
  char* utf8 = SDL_GetClipboardText();
  if (utf8 == nullptr) return {};
  std::string text = sys::Utf8ToCp949(utf8);
  SDL_free(utf8);
  return text;
}

}  // namespace plat::win
