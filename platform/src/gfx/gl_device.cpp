// The OpenGL device: context, back buffer, frames, copies and the cursor.
#include "gfx/gl_device.h"

#include <algorithm>
#include <mutex>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "gfx/gl_tables.h"
#include "platform/gfx/caps.h"
#include "platform/sys/debug.h"
#include "win/native.h"

namespace plat::gfx::detail {
namespace {

// What the device tells about texture memory; GL has no portable query.
constexpr uint32_t kReportedTextureMemory = 64u << 20;

// A software rasteriser allocates the memory it sorts a frame's triangles
// into as it goes and frees it when the frame is drawn. With the allocator's
// default thresholds every such free hands the pages back to the system and
// the next frame faults them in again, which costs more than the drawing
// itself once many figures are in view. Freed memory up to these sizes stays
// with the process instead.
void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  static std::once_flag once;
  std::call_once(once, [] {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
  });
#endif
}

}  // namespace

std::unique_ptr<GlDevice> GlDevice::Create(const DeviceParams& params, std::string* error) {
  // Full screen the screen is taken before the window is on the desktop: it
  // is then made over the whole desktop, drawing surface included.
  FullScreenHold screen(params);
  SDL_Window* window = win::GetNativeWindow(params.window);
  if (window == nullptr) {
    *error = "the device window has no desktop window (not a top-level window, destroyed, or no video)";
    return nullptr;
  }
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) {
    *error = "the device window cannot take OpenGL";
    return nullptr;
  }
  std::unique_ptr<GlDevice> device(new GlDevice(params, window, std::move(screen)));
  if (!device->Initialise(error)) return nullptr;
  // Only now: with the allocator's defaults for the driver's own start, the
  // software rasteriser's process starts 2 MB smaller.
  KeepFreedMemoryForReuse();
  return device;
}

GlDevice::GlDevice(const DeviceParams& params, SDL_Window* window, FullScreenHold screen)
    : DeviceBase(params, std::move(screen)),
      window_(window),
      window_id_(SDL_GetWindowID(window)),
      creator_thread_(std::this_thread::get_id()) {}

bool GlDevice::Initialise(std::string* error) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    *error = std::string("cannot create an OpenGL context: ") + SDL_GetError();
    return false;
  }
  context_thread_ = std::this_thread::get_id();
  context_current_ = true;
  if (!gl_.Load(error)) return false;
  SDL_GL_SetSwapInterval(win::HasDisplay() ? 1 : 0);

  // Rows stored top-down, as the window stores its own: the present then
  // neither flips nor converts, and a software rasteriser copies it instead
  // of compiling a shader of its own for the first frame. Which faces are
  // front faces does not change with the origin.
  rows_top_down_ = gl_.ClipControl != nullptr;
  if (rows_top_down_) gl_.ClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
  const GLubyte* renderer = gl_.GetString(GL_RENDERER);
  stretch_by_copies_ = renderer != nullptr && IsSoftwareRenderer(reinterpret_cast<const char*>(renderer));

  // The back buffer: a texture in the window's channel order (an unsized
  // format, so the driver stores what the pixels name). Without alpha in
  // the format, draws leave alpha as the clears write it, opaque, so that
  // destination alpha reads as on a 16-bit screen.
  keeps_alpha_ = params_.back_buffer_format == Format::kA1R5G5B5;
  gl_.GenTextures(1, &color_texture_);
  gl_.BindTexture(GL_TEXTURE_2D, color_texture_);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(params_.width), static_cast<GLsizei>(params_.height),
                 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  gl_.GenFramebuffers(1, &framebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_texture_, 0);
  if (params_.depth_buffer) {
    gl_.GenRenderbuffers(1, &depth_buffer_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_buffer_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, static_cast<GLsizei>(params_.width),
                            static_cast<GLsizei>(params_.height));
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_buffer_);
  }
  if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    *error = "the OpenGL driver refuses a back buffer of that size";
    return false;
  }

  gl_.GenTextures(1, &copy_texture_);
  gl_.GenFramebuffers(1, &copy_framebuffer_);

  // Fixed for the device's life: flat shading takes the first vertex's
  // colour, lit geometry has no material of its own, colours come from the
  // vertices when they carry one.
  gl_.ProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  const GLfloat zero[4] = {0, 0, 0, 0};
  gl_.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, zero);
  gl_.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, zero);
  gl_.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, zero);
  gl_.Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, zero);
  gl_.ColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
  gl_.FrontFace(GL_CCW);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);

  DoClear(clear::kTarget | (params_.depth_buffer ? clear::kZBuffer : 0), 0xFF000000u, 1.0f, 0);
  ReleaseContext();
  return true;
}

GlDevice::~GlDevice() {
  DetachResources();
  std::lock_guard<std::recursive_mutex> lock(Mutex());
  if (cursor_ != nullptr) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(cursor_);
  }
  if (context_ == nullptr) return;
  // Deleting the context frees everything in it; the window may already be gone.
  if (WindowAlive() && (context_current_ || AcquireContext())) {
    for (auto& entry : textures_) doomed_textures_.push_back(entry.second.name);
    DeletePendingTextures();
    for (auto& entry : buffers_) doomed_buffers_.push_back(entry.second.name);
    DeletePendingBuffers();
    gl_.DeleteTextures(1, &copy_texture_);
    gl_.DeleteFramebuffers(1, &copy_framebuffer_);
    gl_.DeleteFramebuffers(1, &framebuffer_);
    gl_.DeleteTextures(1, &color_texture_);
    gl_.DeleteFramebuffers(1, &stretch_framebuffer_);
    gl_.DeleteTextures(1, &stretch_texture_);
    if (depth_buffer_ != 0) gl_.DeleteRenderbuffers(1, &depth_buffer_);
    ReleaseContext();
  }
  SDL_GL_DeleteContext(context_);
}

bool GlDevice::WindowAlive() const { return SDL_GetWindowFromID(window_id_) == window_; }

bool GlDevice::AcquireContext() {
  const std::thread::id me = std::this_thread::get_id();
  if (context_current_ && context_thread_ == me) return true;
  if (!WindowAlive()) {
    sys::DebugOutput("3D device: its window is gone\n");
    return false;
  }
  if (SDL_GL_MakeCurrent(window_, context_) != 0) {
    sys::DebugOutput(std::string("3D device: cannot take the OpenGL context: ") + SDL_GetError() + "\n");
    return false;
  }
  context_thread_ = me;
  context_current_ = true;
  DeletePendingTextures();
  DeletePendingBuffers();
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void GlDevice::ReleaseContext() {
  if (!context_current_) return;
  SDL_GL_MakeCurrent(window_, nullptr);
  context_current_ = false;
  // SDL keeps the current context in per-thread storage that it frees only
  // for its own threads; a drawing thread of ours would leave it behind.
  if (context_thread_ != creator_thread_) SDL_TLSCleanup();
  context_thread_ = std::thread::id();
}

void GlDevice::OnTextureDestroyed(const Texture* texture) {
  DeviceBase::OnTextureDestroyed(texture);
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  // The context may be another thread's now; the name goes at the next acquire.
  doomed_textures_.push_back(it->second.name);
  textures_.erase(it);
}

void GlDevice::OnVertexBufferDestroyed(const VertexBuffer* buffer) {
  DeviceBase::OnVertexBufferDestroyed(buffer);
  ForgetBuffer(buffer);
}

void GlDevice::OnIndexBufferDestroyed(const IndexBuffer* buffer) {
  DeviceBase::OnIndexBufferDestroyed(buffer);
  ForgetBuffer(buffer);
}

void GlDevice::ForgetBuffer(const void* buffer) {
  auto it = buffers_.find(buffer);
  if (it == buffers_.end()) return;
  doomed_buffers_.push_back(it->second.name);
  buffers_.erase(it);
}

void GlDevice::DeletePendingBuffers() {
  if (doomed_buffers_.empty()) return;
  for (GLuint name : doomed_buffers_) {
    // Deleting unbinds it.
    if (name == bound_array_buffer_) bound_array_buffer_ = 0;
    if (name == bound_element_buffer_) bound_element_buffer_ = 0;
  }
  gl_.DeleteBuffers(static_cast<GLsizei>(doomed_buffers_.size()), doomed_buffers_.data());
  doomed_buffers_.clear();
}

void GlDevice::DeletePendingTextures() {
  if (doomed_textures_.empty()) return;
  gl_.DeleteTextures(static_cast<GLsizei>(doomed_textures_.size()), doomed_textures_.data());
  doomed_textures_.clear();
}

uint32_t GlDevice::GetAvailableTextureMemory() const { return kReportedTextureMemory; }

GLint GlDevice::EdgeOfRow(int64_t row) const {
  return static_cast<GLint>(rows_top_down_ ? row : static_cast<int64_t>(params_.height) - row);
}

GLint GlDevice::LowestRow(int64_t top, int64_t height) const {
  return std::min(EdgeOfRow(top), EdgeOfRow(top + height));
}

bool GlDevice::DoClear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) {
  ApplyViewport();
  const Viewport& vp = CurrentViewport();
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.Scissor(static_cast<GLint>(vp.x), LowestRow(vp.y, vp.height), static_cast<GLsizei>(vp.width),
              static_cast<GLsizei>(vp.height));
  GLbitfield bits = 0;
  if (flags & clear::kTarget) {
    GLfloat c[4];
    ArgbToFloats(keeps_alpha_ ? argb : argb | 0xFF000000u, c);
    // Alpha is written here even where draws leave it alone.
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_.ClearColor(c[0], c[1], c[2], c[3]);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & clear::kZBuffer) {
    // A clear writes depth whatever the z-write state says.
    gl_.DepthMask(GL_TRUE);
    gl_.ClearDepth(std::clamp(z, 0.0f, 1.0f));
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (flags & clear::kStencil) {
    gl_.ClearStencil(static_cast<GLint>(stencil));
    bits |= GL_STENCIL_BUFFER_BIT;
  }
  gl_.Clear(bits);
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, keeps_alpha_ ? GL_TRUE : GL_FALSE);
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.DepthMask(RenderStates()[static_cast<uint32_t>(RenderState::kZWriteEnable)] ? GL_TRUE : GL_FALSE);
  // The depth mask may now differ from what the last draw sent.
  sent_.render_sent = false;
  return true;
}

bool GlDevice::DoCopyToBackBuffer(const Surface& source, const Rect& area, Point dest_point) {
  // A raw copy: through a texture and a framebuffer blit, which no render
  // state touches (nor the colour mask: alpha is made opaque here where the
  // back buffer has none). Rows go top-down into the texture and the blit
  // turns them where the back buffer's run bottom-up.
  const int32_t w = area.Width();
  const int32_t h = area.Height();
  const uint32_t opaque = keeps_alpha_ ? 0u : 0xFF000000u;
  copy_pixels_.resize(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      copy_pixels_[static_cast<size_t>(y) * w + x] =
          source.ArgbAt(static_cast<uint32_t>(area.left + x), static_cast<uint32_t>(area.top + y)) | opaque;
    }
  }
  gl_.BindTexture(GL_TEXTURE_2D, copy_texture_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, copy_pixels_.data());
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, copy_framebuffer_);
  gl_.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy_texture_, 0);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
  gl_.BlitFramebuffer(0, 0, w, h, dest_point.x, EdgeOfRow(dest_point.y), dest_point.x + w,
                      EdgeOfRow(static_cast<int64_t>(dest_point.y) + h), GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

bool GlDevice::DoReadBackBuffer(std::vector<uint32_t>* argb, const Rect& area) {
  const int32_t w = area.Width();
  const int32_t h = area.Height();
  argb->resize(static_cast<size_t>(w) * h);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl_.ReadPixels(area.left, LowestRow(area.top, h), w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb->data());
  if (rows_top_down_) return true;
  // GL's rows ran bottom-up.
  const auto row = [&](int32_t n) { return argb->begin() + static_cast<ptrdiff_t>(n) * w; };
  for (int32_t y = 0; y < h / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(h - 1 - y));
  return true;
}

void GlDevice::DoCursorImage(const CursorState& cursor) {
  if (!win::HasDisplay()) return;  // nothing to show it on; the state is kept
  std::vector<uint32_t> pixels = cursor.argb;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), static_cast<int>(cursor.width),
                                                            static_cast<int>(cursor.height), 32,
                                                            static_cast<int>(cursor.width * 4), SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_Cursor* made = SDL_CreateColorCursor(surface, static_cast<int>(cursor.hot_x), static_cast<int>(cursor.hot_y));
  SDL_FreeSurface(surface);
  if (made == nullptr) return;
  if (cursor.visible) SDL_SetCursor(made);
  if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
  cursor_ = made;
}

void GlDevice::DoShowCursor(bool show) {
  if (!win::HasDisplay()) return;
  // Hidden, the pointer falls back to the desktop's arrow. Shown, it is the
  // pointer even where the desktop's own pointer was put away.
  SDL_SetCursor(show && cursor_ != nullptr ? cursor_ : SDL_GetDefaultCursor());
  if (show) SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace plat::gfx::detail
