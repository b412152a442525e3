#pragma once
// The application's main window: a top-level window with a caption whose end
// ends the message loop.
#include <memory>
#include <string_view>

#include "platform/app/bitmap.h"
#include "platform/app/menu_bar.h"
#include "platform/app/window.h"
#include "platform/export.h"

namespace plat::app {

class PLATFORM_API FrameWindow : public Window {
 public:
  // A top-level window with the caption (code page 949) and the size of its
  // client area, centred on the screen; shown when `visible`.
  FrameWindow() = default;
  ~FrameWindow() override;

  bool Create(std::string_view caption, int client_width, int client_height, bool visible = true);

  // A menu bar across the top of the client area, above the 3D device's
  // picture (null removes it). Its commands arrive as kCommand messages.
  void SetMenuBar(std::unique_ptr<MenuBar> bar);
  MenuBar* GetMenuBar() const { return menu_.get(); }
  // The icon of the desktop window (task bar, window list); an invalid
  // picture leaves the desktop's default.
  void SetIcon(DialogBitmap icon);
  const DialogBitmap& GetIcon() const { return icon_; }
  int MenuHeight() const { return menu_ ? MenuBar::kBarHeight : 0; }
  // Gives the menu bar the mouse and keys it takes, from this window and its children.
  bool PreTranslateMessage(const win::Message& message) override;

 protected:
  // When this window is the application's main window, its end posts the quit
  // message with code 0.
  void OnNcDestroy() override;

 private:
  std::unique_ptr<MenuBar> menu_;
  DialogBitmap icon_;
  WindowHandle overlay_window_ = nullptr;  // where the menu's overlay is registered
};

}  // namespace plat::app
