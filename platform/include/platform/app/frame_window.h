#pragma once
// The application's main window: a top-level window with a caption whose end
// ends the message loop.
#include <string_view>

#include "platform/app/window.h"
#include "platform/export.h"

namespace plat::app {

class PLATFORM_API FrameWindow : public Window {
 public:
  // A top-level window with the caption (code page 949) and the size of its
  // client area, centred on the screen; shown when `visible`.
  bool Create(std::string_view caption, int client_width, int client_height, bool visible = true);

 protected:
  // When this window is the application's main window, its end posts the quit
  // message with code 0.
  void OnNcDestroy() override;
};

}  // namespace plat::app
