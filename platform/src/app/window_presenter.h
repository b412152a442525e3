#pragma once
// Shows a canvas in a top-level window's desktop window through an SDL
// renderer on it (accelerated where the driver offers it, else software).
#include "platform/app/canvas.h"
#include "platform/win/window.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat::app {

class WindowPresenter {
 public:
  WindowPresenter() = default;
  ~WindowPresenter();
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // False without a desktop window or renderer.
  bool Present(win::WindowHandle top_level, const Canvas& canvas);
  // Draws the canvas as Present does and reads the window's pixels back before
  // showing them.
  DialogImage Capture(win::WindowHandle top_level, const Canvas& canvas);
  // Before the desktop window goes.
  void Release();

 private:
  bool Draw(win::WindowHandle top_level, const Canvas& canvas);

  SDL_Renderer* renderer_ = nullptr;  // owned
  SDL_Texture* texture_ = nullptr;    // owned
  int texture_width_ = 0;
  int texture_height_ = 0;
  bool failed_ = false;  // no renderer for this window: not tried again
};

}  // namespace plat::app
