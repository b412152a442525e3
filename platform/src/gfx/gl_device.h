#pragma once
// The OpenGL back end's device: a compatibility-profile context on the
// window's SDL window, drawing into a back buffer of its own (a framebuffer
// object of the requested size) that Present stretches over the window
// (gl_present.cpp).
// The back buffer keeps the window's pixel order where the driver can draw
// that way: rows top-down, blue-green-red-alpha; present is then a plain copy.
#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "gfx/device_base.h"
#include "gfx/gl_array_switches.h"
#include "gfx/gl_functions.h"

namespace plat::app {
struct OverlayPatch;
}

namespace plat::gfx::detail {

struct CopyRun;

class GlDevice final : public DeviceBase {
 public:
  // Null with the reason in `error`.
  static std::unique_ptr<GlDevice> Create(const DeviceParams& params, std::string* error);
  ~GlDevice() override;

  uint32_t GetAvailableTextureMemory() const override;
  void OnTextureDestroyed(const Texture* texture) override;
  void OnVertexBufferDestroyed(const VertexBuffer* buffer) override;
  void OnIndexBufferDestroyed(const IndexBuffer* buffer) override;

 protected:
  bool AcquireContext() override;
  void ReleaseContext() override;
  bool DoClear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override;
  bool DoPresent() override;
  bool DoDraw(const DrawCall& draw) override;
  bool DoCopyToBackBuffer(const Surface& source, const Rect& area, Point dest_point) override;
  bool DoReadBackBuffer(std::vector<uint32_t>* argb, const Rect& area) override;
  void DoCursorImage(const CursorState& cursor) override;
  void DoShowCursor(bool show) override;

 private:
  // What a texture has on the GL side: its name, the version of each level
  // last sent, and the sampling it was last set up for.
  struct GlTexture {
    GLuint name = 0;
    std::vector<uint64_t> level_versions;
    uint32_t sampler_key[7] = {};
    bool sampler_set = false;
  };

  // What the draw path last sent to GL, so that a draw sends only the
  // groups of state that changed since. Each key holds the inputs its group
  // is computed from.
  struct RenderKey {
    std::array<uint32_t, 23> states{};
    bool pretransformed = false;
    bool has_diffuse = false;
    bool operator==(const RenderKey& o) const {
      return states == o.states && pretransformed == o.pretransformed && has_diffuse == o.has_diffuse;
    }
  };
  struct StageKey {
    std::array<uint32_t, 7> values{};  // enabled, colour op/args, alpha op/args
    uint32_t factor = 0;
    bool operator==(const StageKey& o) const { return values == o.values && factor == o.factor; }
  };
  struct SentState {
    bool viewport_sent = false;
    Viewport viewport;
    bool render_sent = false;
    RenderKey render;
    bool fogged = false;
    bool stage_sent = false;
    StageKey stage;
    bool transforms_sent = false;
    bool transforms_pretransformed = false;
    Matrix projection{};
    Matrix model_view{};
  };

  GlDevice(const DeviceParams& params, SDL_Window* window, FullScreenHold screen);
  bool Initialise(std::string* error);
  bool WindowAlive() const;
  void DeletePendingTextures();
  void DeletePendingBuffers();
  void ForgetBuffer(const void* buffer);
  // The GL y of the edge above row `row` of the picture (rows counted
  // top-down) in the back buffer, whichever way its rows are stored.
  GLint EdgeOfRow(int64_t row) const;
  // The GL y of the lowest stored row of the rows top ... top + height - 1.
  GLint LowestRow(int64_t top, int64_t height) const;
  // gl_present.cpp
  // Black over the whole window, for the bars beside a fitted picture.
  void ClearWindow();
  // Shows the back buffer over `target`, a rectangle of the window's
  // framebuffer (rows counted top-down), `window_height` rows high.
  void ShowPicture(const Rect& target, int window_height);
  // The same as runs of plain copies; false, having drawn nothing, where
  // the copies would cost more than the stretch or GL refuses the stretch buffer.
  bool CopyPicture(const Rect& target, int window_height);
  // Makes the stretch buffer `width` columns of the back buffer's height,
  // stored as the back buffer is; false if GL refuses.
  bool PrepareStretchBuffer(int width);
  // Copies rows `rows` and columns `columns` of the back buffer, or of the
  // stretch buffer, bound for reading, into `target` of the window.
  void CopyToWindow(const CopyRun& rows, const CopyRun& columns, const Rect& target, int window_height);
  // Draws a window overlay picture over the presented frame, its client
  // points scaled into the client area's rectangle `client` of the window.
  void DrawOverlayPatch(const app::OverlayPatch& patch, const Rect& client, int client_height, int window_height);

  // gl_draw.cpp
  bool ApplyRenderStates(bool pretransformed, bool has_diffuse);  // answers whether fog is on
  bool SendRenderStates(bool pretransformed, bool has_diffuse);
  void ApplyTextureStage();
  bool BindTexture(Texture& texture);
  void ApplyTransforms(bool pretransformed);
  void ApplyViewport();
  void BuildScreenPositions(const DrawCall& draw);
  void SetArrays(const DrawCall& draw, bool fogged);
  // Where the draw's vertex 0 lies for the array pointers: an offset into
  // the buffer's GL copy (sent again when the buffer changed), or memory.
  // Kept as a number: an offset is no pointer to do arithmetic on.
  uintptr_t VertexSource(const DrawCall& draw);
  // The same for the draw's first index.
  uintptr_t IndexSource(const DrawCall& draw);
  // Binds the GL copy of `buffer` (made at its first use) to `target`, its
  // bytes sent again when `version` differs from the copy's.
  void BindCopy(GLenum target, const void* buffer, const uint8_t* data, uint32_t length, uint64_t version);
  // Binds `name` to `target` (GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER) unless it is bound already.
  void BindBuffer(GLenum target, GLuint name);

  SDL_Window* window_;
  uint32_t window_id_;
  SDL_GLContext context_ = nullptr;
  GlFunctions gl_;
  std::thread::id creator_thread_;
  std::thread::id context_thread_;
  bool context_current_ = false;

  GLuint framebuffer_ = 0;
  GLuint color_texture_ = 0;
  bool rows_top_down_ = false;    // GL's window origin moved to the upper left
  bool keeps_alpha_ = false;      // the back buffer's format has alpha; else it stays opaque
  GLuint depth_buffer_ = 0;
  bool stretch_by_copies_ = false;  // a software rasteriser: CopyPicture
  GLuint stretch_framebuffer_ = 0;  // the back buffer's columns stretched to the window's width
  GLuint stretch_texture_ = 0;
  int stretch_width_ = 0;
  GLuint copy_framebuffer_ = 0;  // reads the copy texture in CopyToBackBuffer
  GLuint copy_texture_ = 0;
  std::vector<uint32_t> copy_pixels_;

  std::unordered_map<const Texture*, GlTexture> textures_;
  std::vector<GLuint> doomed_textures_;  // deleted when the context is next current

  SentState sent_;
  GlArraySwitches arrays_{gl_};

  // GL copies of the vertex and index buffers drawn, with the version each holds.
  struct GlBuffer {
    GLuint name = 0;
    uint64_t version = 0;
  };
  std::unordered_map<const void*, GlBuffer> buffers_;
  std::vector<GLuint> doomed_buffers_;  // deleted when the context is next current
  GLuint bound_array_buffer_ = 0;
  GLuint bound_element_buffer_ = 0;

  std::vector<float> screen_positions_;  // pre-transformed vertices in clip space
  std::vector<float> fog_coords_;

  SDL_Cursor* cursor_ = nullptr;
};

}  // namespace plat::gfx::detail
