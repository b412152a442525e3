// app::FrameWindow: the centred main window whose end ends the message loop.
#include "platform/app/frame_window.h"

#include <algorithm>

#include "platform/app/application.h"

namespace plat::app {

bool FrameWindow::Create(std::string_view caption, int client_width, int client_height, bool visible) {
  const Rect screen = win::GetScreenRect();
  // A window larger than the screen keeps its caption on it.
  const int left = std::max(screen.left, screen.left + (screen.Width() - client_width) / 2);
  const int top = std::max(screen.top, screen.top + (screen.Height() - client_height) / 2);
  const uint32_t style = win::style::kDoubleClicks | (visible ? win::style::kVisible : 0);
  return CreateTopLevel(caption, Rect{left, top, left + client_width, top + client_height}, style);
}

void FrameWindow::OnNcDestroy() {
  Window::OnNcDestroy();
  const Application* app = Application::Current();
  if (app != nullptr && app->MainWindow() == this) win::PostQuit(0);
}

}  // namespace plat::app
