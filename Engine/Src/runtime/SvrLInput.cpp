#include "SvrLInput.h"

#include "Kernel.h"
#include "platform/app/frame_window.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"

namespace {
SvrLInput g_SvrLInput;

// Codes beyond the key table answer "up" rather than aliasing a real key.
int AsVk(unsigned vk) { return vk < plat::win::vk::kCount ? static_cast<int>(vk) : -1; }
}  // namespace

SvrLInput* SvrLInput::GetInst() { return &g_SvrLInput; }

SvrLInput::SvrLInput() : m_Trigger(0) { m_strName = "SvrLInput"; }

SvrLInput::~SvrLInput() = default;

bool SvrLInput::Create(void*) {
  Kernel::Log("[SvrLInput] created.", false);
  return true;
}

void SvrLInput::Destroy() { Kernel::Log("[SvrLInput] destroyed.", false); }

// Full screen the screen is the picture itself: the platform reads the
// desktop's pointer back into it through the fit the present draws with.
plat::win::Point SvrLInput::PictureOrigin() {
  const auto* frame = dynamic_cast<const plat::app::FrameWindow*>(Kernel::GetMainWND());
  const int bar = frame != nullptr ? frame->MenuHeight() : 0;
  const plat::win::Point client = plat::win::ClientToScreen(Kernel::GetMainHWND(), plat::win::Point{});
  return plat::win::Point{client.x, client.y + bar};
}

plat::win::Point SvrLInput::GetCursorPos() {
  const plat::win::Point cursor = plat::win::GetCursorPos();
  const plat::win::Point origin = PictureOrigin();
  return plat::win::Point{cursor.x - origin.x, cursor.y - origin.y};
}

bool SvrLInput::IsKeyDn(const std::string& keys) {
  if (m_bBlock) return false;
  for (unsigned char key : keys) {
    if (IsKeyDn(static_cast<unsigned>(key))) return true;
  }
  return false;
}

bool SvrLInput::IsKeyDn(unsigned vk) {
  if (m_bBlock) return false;
  return plat::win::GetKeyState(AsVk(vk)) < 0;
}

bool SvrLInput::GetKeyState(unsigned vk, plat::win::Point* cursor) {
  if (m_bBlock) return false;
  if (cursor != nullptr) *cursor = GetCursorPos();
  return plat::win::GetAsyncKeyState(AsVk(vk)) != 0;
}

void SvrLInput::ClearKeyState() { plat::win::ClearKeyboardState(); }
