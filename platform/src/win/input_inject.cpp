// The injection functions: input as if a person gave it, through the native translation.
#include <string>

#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "win/input_translate.h"
#include "win/key_codes.h"
#include "win/key_state.h"

namespace plat::win {

void InjectKey(int vk, bool down) {
  if (vk == vk::kLButton || vk == vk::kRButton || vk == vk::kMButton) return;
  if (!detail::TranslateVirtualKey(vk, down) || !down) return;
  // Native input reports typed text apart from the key; a person pressing
  // this key on a US layout would have typed it.
  if (detail::IsAsyncDown(vk::kControl) || detail::IsAsyncDown(vk::kMenu)) return;
  const detail::KeyInfo* key = detail::KeyByVk(vk);
  const char typed = detail::IsAsyncDown(vk::kShift) ? key->shifted : key->normal;
  if (typed != 0) detail::TranslateText(std::string(1, typed));
}

void InjectText(std::string_view utf8) { detail::TranslateText(utf8); }

void InjectComposition(std::string_view utf8) { detail::TranslateComposition(utf8); }

void InjectMouseMove(WindowHandle top_level, Point client_point) {
  detail::TranslateMouseMove(top_level, client_point);
}

void InjectMouseButton(WindowHandle top_level, Point client_point, int button, bool down, int clicks) {
  detail::TranslateMouseButton(top_level, client_point, button, down, clicks);
}

void InjectMouseWheel(WindowHandle top_level, Point client_point, int delta) {
  detail::TranslateMouseWheel(top_level, client_point, delta);
}

}  // namespace plat::win
