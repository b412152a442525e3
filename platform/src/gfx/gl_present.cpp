// Presenting: the back buffer shown over the window with nearest pixels,
// below the menu strip, with the overlay's pictures on top; full screen
// fitted to the desktop window with black bars where the aspects differ.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gfx/gl_device.h"
#include "gfx/nearest_runs.h"
#include "platform/app/window_overlay.h"
#include "win/picture_fit.h"

namespace plat::gfx::detail {

bool GlDevice::DoPresent() {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  if (width > 0 && height > 0) {
    // The window's client area fills the window; full screen it is the
    // screen, fitted to the desktop window as the pointer's points are read.
    const Rect client = params_.windowed ? Rect{0, 0, width, height}
                                         : win::FitPicture(win::Extent{static_cast<int32_t>(params_.width),
                                                                       static_cast<int32_t>(params_.height)},
                                                           win::Extent{width, height});
    if (client.Width() < width || client.Height() < height) ClearWindow();
    // A menu bar keeps a strip at the top of the client area; the picture
    // fills the rest. The overlay is a copy on a drawing thread of its own:
    // present reads nothing of the window layer, which is the UI thread's.
    const app::WindowOverlay overlay = app::GetWindowOverlay(params_.window);
    const int client_height = std::max(1, overlay.client_height);
    const int inset = std::clamp(overlay.top_inset * client.Height() / client_height, 0, client.Height() - 1);
    ShowPicture(Rect{client.left, client.top + inset, client.right, client.bottom}, height);
    for (const app::OverlayPatch& patch : overlay.patches) DrawOverlayPatch(patch, client, client_height, height);
    SDL_GL_SwapWindow(window_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  }
  return true;
}

void GlDevice::ClearWindow() {
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl_.Clear(GL_COLOR_BUFFER_BIT);
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, keeps_alpha_ ? GL_TRUE : GL_FALSE);
}

void GlDevice::ShowPicture(const Rect& target, int window_height) {
  // Nearest pixels whether or not the sizes match: a filtered stretch costs
  // most of an empty frame on a software rasteriser. Even a nearest one is
  // a textured draw over the whole window there (800 x 600 into 812 x 650:
  // about six times the processor time of the frame's clear and plain
  // copy), so such a rasteriser gets the same pixels from plain copies,
  // which are memory copies there.
  if (stretch_by_copies_ && CopyPicture(target, window_height)) return;
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The picture's top row goes to the target's top, in GL's upward y.
  gl_.BlitFramebuffer(0, EdgeOfRow(0), static_cast<GLint>(params_.width), EdgeOfRow(params_.height), target.left,
                      window_height - target.top, target.right, window_height - target.bottom, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

bool GlDevice::CopyPicture(const Rect& target, int window_height) {
  const int width = target.Width();
  const int picture_height = target.Height();
  const std::vector<CopyRun> columns = NearestRuns(static_cast<int>(params_.width), width);
  const std::vector<CopyRun> rows = NearestRuns(static_cast<int>(params_.height), picture_height);
  // Such a rasteriser copies a column run with a memory copy per row, each
  // costing about what a stretched pixel does: where those pieces outnumber
  // the picture's pixels (a window shrunk to about 0.6 of the back buffer's
  // size or less), the stretch costs less.
  if (static_cast<int64_t>(columns.size()) * params_.height > static_cast<int64_t>(width) * picture_height) {
    return false;
  }
  const bool one_axis = rows.size() == 1 || columns.size() == 1;
  if (!one_axis && !PrepareStretchBuffer(width)) return false;
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  if (one_axis) {
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    for (const CopyRun& row : rows) {
      for (const CopyRun& column : columns) CopyToWindow(row, column, target, window_height);
    }
    return true;
  }
  // Both axes: the columns into the stretch buffer, then its rows to the
  // window; a pass copies about a frame.
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, stretch_framebuffer_);
  const auto all_rows = static_cast<GLint>(params_.height);
  for (const CopyRun& column : columns) {
    gl_.BlitFramebuffer(column.source, 0, column.source + column.length, all_rows, column.target, 0,
                        column.target + column.length, all_rows, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, stretch_framebuffer_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const CopyRun all_columns{0, 0, width};
  for (const CopyRun& row : rows) CopyToWindow(row, all_columns, target, window_height);
  return true;
}

void GlDevice::CopyToWindow(const CopyRun& rows, const CopyRun& columns, const Rect& target, int window_height) {
  // The picture's rows run down from the target's top, in GL's upward y.
  const GLint left = target.left + columns.target;
  const GLint top = window_height - target.top - rows.target;
  gl_.BlitFramebuffer(columns.source, EdgeOfRow(rows.source), columns.source + columns.length,
                      EdgeOfRow(rows.source + rows.length), left, top, left + columns.length, top - rows.length,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

bool GlDevice::PrepareStretchBuffer(int width) {
  if (stretch_width_ == width) return true;
  if (stretch_texture_ == 0) gl_.GenTextures(1, &stretch_texture_);
  if (stretch_framebuffer_ == 0) gl_.GenFramebuffers(1, &stretch_framebuffer_);
  // The back buffer's format and height, so that copies between them stay
  // plain copies and its rows are stored the same way.
  gl_.BindTexture(GL_TEXTURE_2D, stretch_texture_);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, static_cast<GLsizei>(params_.height), 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, stretch_framebuffer_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, stretch_texture_, 0);
  const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  stretch_width_ = complete ? width : 0;
  return complete;
}

void GlDevice::DrawOverlayPatch(const app::OverlayPatch& patch, const Rect& client, int client_height,
                                int window_height) {
  const int32_t w = patch.rect.Width();
  const int32_t h = patch.rect.Height();
  if (w <= 0 || h <= 0 || patch.argb.size() != static_cast<size_t>(w) * h) return;
  // Client points to the window's pixels, at the client area's scale.
  const auto scale = [&](int v) {
    return static_cast<GLint>(static_cast<int64_t>(v) * client.Height() / client_height);
  };
  gl_.BindTexture(GL_TEXTURE_2D, copy_texture_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, patch.argb.data());
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, copy_framebuffer_);
  gl_.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy_texture_, 0);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Rows go top-down into the texture; the blit turns them.
  const GLint top = window_height - client.top;
  gl_.BlitFramebuffer(0, 0, w, h, client.left + scale(patch.rect.left), top - scale(patch.rect.top),
                      client.left + scale(patch.rect.right), top - scale(patch.rect.bottom), GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

}  // namespace plat::gfx::detail
