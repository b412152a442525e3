#pragma once
// The 3D device: the fixed-function drawing the engine does, with the
// semantics of the classic 3D API it was written for (states and their
// defaults, transforms in the row-vector convention, clip-space z in [0, 1],
// pixel centres at whole coordinates for pre-transformed vertices, screen-space
// culling, alpha test against ref/255).
//
// Threads: every call takes the device's lock, so a second thread (the
// loading screen) may draw while the first one does other work. The drawing
// context belongs to one thread at a time: from BeginScene to EndScene, or
// for the length of one call made outside a scene.
//
// Resources (textures, surfaces, vertex and index buffers) are owned by whoever created
// them; the device must outlive them for them to be drawn, and a resource that
// outlives its device stays valid as plain memory.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/gfx/format.h"
#include "platform/gfx/fvf.h"
#include "platform/gfx/index_buffer.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/types.h"
#include "platform/gfx/vertex_buffer.h"
#include "platform/win/window.h"

namespace plat::gfx {

struct DeviceParams {
  uint32_t adapter = 0;
  win::WindowHandle window = nullptr;  // a top-level window; the device draws into it
  uint32_t width = 800;                // back buffer, shown stretched over the window
  uint32_t height = 600;
  Format back_buffer_format = Format::kR5G6B5;
  bool windowed = true;
  bool depth_buffer = true;  // an automatic 16-bit depth buffer
};

// The hardware cursor as the device keeps it.
struct CursorState {
  bool has_image = false;
  uint32_t hot_x = 0;
  uint32_t hot_y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> argb;  // the image, rows top-down
  bool visible = false;
  int32_t x = 0;  // last SetCursorPosition
  int32_t y = 0;
  uint32_t image_changes = 0;
};

class PLATFORM_API Device {
 public:
  virtual ~Device() = default;

  const DeviceParams& Params() const { return params_; }
  uint32_t BackBufferWidth() const { return params_.width; }
  uint32_t BackBufferHeight() const { return params_.height; }
  Format BackBufferFormat() const { return params_.back_buffer_format; }

  // Frame. Draws belong between BeginScene and EndScene; Present comes after.
  virtual bool BeginScene() = 0;
  virtual bool EndScene() = 0;
  // Fills the viewport: colour (flag clear::kTarget, 0xAARRGGBB), depth.
  virtual bool Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) = 0;
  // Shows the whole back buffer in the window.
  virtual bool Present() = 0;

  // States. Unknown state numbers below the limits are kept and recorded but
  // change nothing on screen.
  virtual bool SetRenderState(RenderState state, uint32_t value) = 0;
  virtual uint32_t GetRenderState(RenderState state) const = 0;
  bool SetRenderState(uint32_t state, uint32_t value) { return SetRenderState(static_cast<RenderState>(state), value); }
  // Texture stage 0, the only stage the engine uses.
  virtual bool SetStageState(StageState state, uint32_t value) = 0;
  virtual uint32_t GetStageState(StageState state) const = 0;
  virtual bool SetTexture(Texture* texture) = 0;  // not owned; null: none
  virtual Texture* GetTexture() const = 0;
  virtual bool SetTransform(TransformKind kind, const Matrix& matrix) = 0;
  virtual Matrix GetTransform(TransformKind kind) const = 0;
  virtual bool SetViewport(const Viewport& viewport) = 0;
  virtual Viewport GetViewport() const = 0;
  virtual bool SetVertexFormat(uint32_t vertex_format) = 0;
  virtual uint32_t GetVertexFormat() const = 0;
  virtual bool SetStreamSource(const VertexBuffer* buffer, uint32_t stride) = 0;  // not owned
  virtual bool SetIndices(const IndexBuffer* buffer) = 0;                         // not owned

  // Drawing. A format outside DescribeVertexFormat, a stride other than the
  // format's, a zero or oversized count or an index out of range refuses the
  // draw (false).
  virtual bool DrawPrimitive(PrimitiveType type, uint32_t start_vertex, uint32_t primitive_count) = 0;
  virtual bool DrawPrimitiveUP(PrimitiveType type, uint32_t primitive_count, const void* vertices,
                               uint32_t stride) = 0;
  // Indices (Format::kIndex16 or kIndex32) refer to vertices from `vertices`;
  // each must lie within [min_index, min_index + vertex_count).
  virtual bool DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t min_index, uint32_t vertex_count,
                                      uint32_t primitive_count, const void* indices, Format index_format,
                                      const void* vertices, uint32_t stride) = 0;
  // The same from the stream source: indices refer to its vertices, so a
  // buffer of distinct vertices is drawn without repeating shared ones.
  virtual bool DrawIndexedPrimitive(PrimitiveType type, uint32_t min_index, uint32_t vertex_count,
                                    uint32_t primitive_count, const void* indices, Format index_format) = 0;
  // The same with the indices from the index buffer (SetIndices), starting at
  // its index `start_index`.
  virtual bool DrawIndexedPrimitive(PrimitiveType type, uint32_t min_index, uint32_t vertex_count,
                                    uint32_t start_index, uint32_t primitive_count) = 0;

  // Resources, tied to this device's lock. Null on bad arguments.
  virtual std::unique_ptr<Texture> CreateTexture(uint32_t width, uint32_t height, uint32_t levels, Format format) = 0;
  virtual std::unique_ptr<Surface> CreateImageSurface(uint32_t width, uint32_t height, Format format) = 0;
  virtual std::unique_ptr<VertexBuffer> CreateVertexBuffer(uint32_t length, uint32_t vertex_format) = 0;
  virtual std::unique_ptr<IndexBuffer> CreateIndexBuffer(uint32_t length, Format format) = 0;

  // Rectangle copies with the classic rules (same format, both areas inside).
  virtual bool CopyRects(const Surface& source, const Rect* source_area, Surface& dest, Point dest_point) = 0;
  virtual bool CopyToBackBuffer(const Surface& source, const Rect* source_area, Point dest_point) = 0;
  // The back buffer (or `area` of it) as 0xAARRGGBB words, rows top-down.
  virtual bool ReadBackBuffer(std::vector<uint32_t>* argb, const Rect* area = nullptr) = 0;

  // Hardware cursor: a 32-bit ARGB image (Format::kA8R8G8B8) and its hot spot.
  virtual bool SetCursorProperties(uint32_t hot_x, uint32_t hot_y, const Surface& image) = 0;
  virtual void SetCursorPosition(int32_t x, int32_t y, uint32_t flags) = 0;
  virtual bool ShowCursor(bool show) = 0;  // answers the previous visibility
  virtual CursorState GetCursorState() const = 0;

  virtual uint32_t GetAvailableTextureMemory() const = 0;

 protected:
  explicit Device(const DeviceParams& params) : params_(params) {}
  DeviceParams params_;
};

}  // namespace plat::gfx
