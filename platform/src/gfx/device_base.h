#pragma once
// What both back ends share: the state the classic API keeps (with its
// defaults), argument checks, resources in system memory, the scene and the
// hand-over of the device between threads. A back end draws, clears and
// presents in the Do* hooks, which run under the device lock and with the
// drawing context acquired (AcquireContext).
#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "gfx/device_link.h"
#include "gfx/full_screen_hold.h"
#include "platform/gfx/device.h"
#include "platform/gfx/recording.h"

namespace plat::gfx::detail {

// One draw as the back ends see it, checked and resolved.
struct DrawCall {
  PrimitiveType type = PrimitiveType::kTriangleList;
  uint32_t primitive_count = 0;
  uint32_t vertex_format = 0;
  VertexLayout layout;
  const uint8_t* vertices = nullptr;  // vertex 0 of the data the draw reads
  uint32_t vertex_count = 0;          // vertices from `vertices` the draw may read
  bool from_buffer = false;
  const VertexBuffer* buffer = nullptr;  // DrawPrimitive: the stream source
  uint32_t buffer_offset = 0;            // of vertex 0 in it, in bytes
  // Indexed draws only.
  const void* indices = nullptr;
  Format index_format = Format::kIndex16;
  uint32_t index_count = 0;
  uint32_t min_index = 0;                   // no index lies below it
  const IndexBuffer* index_buffer = nullptr;  // the indices' source, when a buffer
  uint32_t index_offset = 0;                  // of the first index in it, in bytes

  uint32_t IndexAt(uint32_t i) const;
};

// The classic defaults of every state the device knows.
std::array<uint32_t, kRenderStateLimit> DefaultRenderStates(bool depth_buffer);
std::array<uint32_t, kStageStateLimit> DefaultStageStates();

class DeviceBase : public Device, public ResourceWatcher {
 public:
  ~DeviceBase() override;

  bool BeginScene() final;
  bool EndScene() final;
  bool Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) final;
  bool Present() final;

  bool SetRenderState(RenderState state, uint32_t value) final;
  uint32_t GetRenderState(RenderState state) const final;
  bool SetStageState(StageState state, uint32_t value) final;
  uint32_t GetStageState(StageState state) const final;
  bool SetTexture(Texture* texture) final;
  Texture* GetTexture() const final;
  bool SetTransform(TransformKind kind, const Matrix& matrix) final;
  Matrix GetTransform(TransformKind kind) const final;
  bool SetViewport(const Viewport& viewport) final;
  Viewport GetViewport() const final;
  bool SetVertexFormat(uint32_t vertex_format) final;
  uint32_t GetVertexFormat() const final;
  bool SetStreamSource(const VertexBuffer* buffer, uint32_t stride) final;
  bool SetIndices(const IndexBuffer* buffer) final;

  bool DrawPrimitive(PrimitiveType type, uint32_t start_vertex, uint32_t primitive_count) final;
  bool DrawPrimitiveUP(PrimitiveType type, uint32_t primitive_count, const void* vertices, uint32_t stride) final;
  bool DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t min_index, uint32_t vertex_count,
                              uint32_t primitive_count, const void* indices, Format index_format,
                              const void* vertices, uint32_t stride) final;
  bool DrawIndexedPrimitive(PrimitiveType type, uint32_t min_index, uint32_t vertex_count, uint32_t primitive_count,
                            const void* indices, Format index_format) final;
  bool DrawIndexedPrimitive(PrimitiveType type, uint32_t min_index, uint32_t vertex_count, uint32_t start_index,
                            uint32_t primitive_count) final;

  std::unique_ptr<Texture> CreateTexture(uint32_t width, uint32_t height, uint32_t levels, Format format) final;
  std::unique_ptr<Surface> CreateImageSurface(uint32_t width, uint32_t height, Format format) final;
  std::unique_ptr<VertexBuffer> CreateVertexBuffer(uint32_t length, uint32_t vertex_format) final;
  std::unique_ptr<IndexBuffer> CreateIndexBuffer(uint32_t length, Format format) final;

  bool CopyRects(const Surface& source, const Rect* source_area, Surface& dest, Point dest_point) final;
  bool CopyToBackBuffer(const Surface& source, const Rect* source_area, Point dest_point) final;
  bool ReadBackBuffer(std::vector<uint32_t>* argb, const Rect* area) final;

  bool SetCursorProperties(uint32_t hot_x, uint32_t hot_y, const Surface& image) final;
  void SetCursorPosition(int32_t x, int32_t y, uint32_t flags) final;
  bool ShowCursor(bool show) final;
  CursorState GetCursorState() const final;

  void OnTextureDestroyed(const Texture* texture) override;
  void OnVertexBufferDestroyed(const VertexBuffer* buffer) override;
  void OnIndexBufferDestroyed(const IndexBuffer* buffer) override;

  // How long a thread waits for another thread's scene before giving up the call.
  static constexpr int kSceneWaitMilliseconds = 5000;

 protected:
  // A full-screen device holds the screen (`screen`) as long as it lives.
  DeviceBase(const DeviceParams& params, FullScreenHold screen);
  // Back ends call this first thing in their destructor, so that no resource
  // reaches into a half-destroyed device.
  void DetachResources();

  // The current state, for the back ends (read under the lock).
  const std::array<uint32_t, kRenderStateLimit>& RenderStates() const { return render_states_; }
  const std::array<uint32_t, kStageStateLimit>& StageStates() const { return stage_states_; }
  const Matrix& World() const { return world_; }
  const Matrix& View() const { return view_; }
  const Matrix& Projection() const { return projection_; }
  const Viewport& CurrentViewport() const { return viewport_; }
  Texture* CurrentTexture() const { return texture_; }
  bool InScene() const { return scene_active_; }
  std::recursive_mutex& Mutex() const { return link_->mutex; }

  // Drawing context hand-over; the recording back end needs none.
  virtual bool AcquireContext() { return true; }
  virtual void ReleaseContext() {}

  // Every accepted call, for the recording back end.
  virtual void OnCall(CallKind /*kind*/, uint32_t /*what*/, uint32_t /*value*/, const void* /*object*/) {}

  virtual bool DoClear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) = 0;
  virtual bool DoPresent() = 0;
  virtual bool DoDraw(const DrawCall& draw) = 0;
  // `area` is checked to lie inside the source and its copy inside the back buffer.
  virtual bool DoCopyToBackBuffer(const Surface& source, const Rect& area, Point dest_point) = 0;
  virtual bool DoReadBackBuffer(std::vector<uint32_t>* argb, const Rect& area) = 0;
  // Cursor image as 0xAARRGGBB rows; the state is kept by the base already.
  virtual void DoCursorImage(const CursorState& /*cursor*/) {}
  virtual void DoShowCursor(bool /*show*/) {}

 private:
  // Runs `work` with the drawing context: the scene's when this thread is in
  // one, otherwise acquired for the call. Waits (bounded) for another thread's
  // scene to end.
  template <typename Work>
  bool WithContext(std::unique_lock<std::recursive_mutex>& lock, const char* what, Work&& work);
  bool WaitForOtherScene(std::unique_lock<std::recursive_mutex>& lock, const char* what);
  bool CheckedDraw(DrawCall& draw, uint32_t stride);
  // Points an indexed draw at the stream source's vertices; false when the
  // stream is missing, locked or shorter than the draw's vertex range.
  bool FromStream(DrawCall& draw) const;

  FullScreenHold screen_;
  std::shared_ptr<DeviceLink> link_;
  std::array<uint32_t, kRenderStateLimit> render_states_;
  std::array<uint32_t, kStageStateLimit> stage_states_;
  Matrix world_ = Matrix::Identity();
  Matrix view_ = Matrix::Identity();
  Matrix projection_ = Matrix::Identity();
  Viewport viewport_;
  uint32_t vertex_format_ = 0;
  const VertexBuffer* stream_ = nullptr;
  uint32_t stream_stride_ = 0;
  const IndexBuffer* indices_ = nullptr;
  Texture* texture_ = nullptr;
  CursorState cursor_;

  bool scene_active_ = false;
  std::thread::id scene_thread_;
  std::condition_variable_any scene_ended_;
};

}  // namespace plat::gfx::detail
