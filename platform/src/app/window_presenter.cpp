// app::WindowPresenter: a canvas shown in an SDL window through an SDL renderer.
#include "app/window_presenter.h"

#include <SDL.h>

#include <string>

#include "platform/sys/debug.h"
#include "app/native_types.h"
#include "win/native.h"

namespace plat::app {
namespace {

// Returns the index of the first render driver flagged as software, or -1 when there is none; -1
// makes SDL_CreateRenderer pick a driver itself.
int SoftwareRendererIndex() {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) return i;
  }
  return -1;
}

// The renderer makes its own GL context current; whoever drew with GL before
// (the 3D device) finds its context as it left it.
class KeepGlContext {
 public:
  // Records whichever window and context are current when the guard is made.
  KeepGlContext() : window_(SDL_GL_GetCurrentWindow()), context_(SDL_GL_GetCurrentContext()) {}
  ~KeepGlContext() {
    // Restores only when a context was current before and the renderer has since switched away
    // from it.
    if (context_ != nullptr && SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
  }
  KeepGlContext(const KeepGlContext&) = delete;
  KeepGlContext& operator=(const KeepGlContext&) = delete;

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
};

}  // namespace

WindowPresenter::~WindowPresenter() { Release(); }

void WindowPresenter::Release() {
  // Destroying the renderer may change the current GL context, hence the guard here too.
  KeepGlContext keep;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  texture_width_ = texture_height_ = 0;
  // Clearing `failed_` lets the next Draw try to create a renderer again.
  failed_ = false;
}

bool WindowPresenter::Draw(win::WindowHandle top_level, const Canvas& canvas) {
  // `failed_` is set only when no renderer can be made, and it stays set until Release.
  if (failed_ || SurfaceOf(canvas) == nullptr) return false;
  SDL_Window* window = win::GetNativeWindow(top_level);
  if (window == nullptr) return false;
  // The renderer is made on the first draw: the default driver first, then a software one.
  if (renderer_ == nullptr) {
    renderer_ = SDL_CreateRenderer(window, -1, 0);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window, SoftwareRendererIndex(), 0);
    if (renderer_ == nullptr) {
      failed_ = true;
      sys::DebugOutput(std::string("cannot draw a dialog in its window: ") + SDL_GetError() + "\n");
      return false;
    }
  }
  // The texture follows the canvas size; a canvas going from 320x200 to 400x300 makes a new one.
  if (texture_ == nullptr || texture_width_ != canvas.Width() || texture_height_ != canvas.Height()) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, canvas.Width(),
                                 canvas.Height());
    // This failure is not sticky; `texture_` is now null, so the next call tries again.
    if (texture_ == nullptr) return false;
    texture_width_ = canvas.Width();
    texture_height_ = canvas.Height();
  }
  SDL_Surface* surface = SurfaceOf(canvas);
  SDL_UpdateTexture(texture_, nullptr, surface->pixels, surface->pitch);
  SDL_RenderClear(renderer_);
  // Null rectangles stretch the whole canvas over the whole renderer output.
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  return true;
}

bool WindowPresenter::Present(win::WindowHandle top_level, const Canvas& canvas) {
  KeepGlContext keep;
  if (!Draw(top_level, canvas)) return false;
  SDL_RenderPresent(renderer_);
  return true;
}

// The image has the renderer's output size, which can differ from the canvas size. An ARGB8888 row
// is width times 4 bytes. A failed read returns an empty image.
DialogImage WindowPresenter::Capture(win::WindowHandle top_level, const Canvas& canvas) {
  KeepGlContext keep;
  DialogImage image;
  if (!Draw(top_level, canvas)) return image;
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * height);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), width * 4) != 0) {
    return DialogImage();
  }
  // The captured frame is also shown, as Present would show it.
  SDL_RenderPresent(renderer_);
  return image;
}

}  // namespace plat::app
