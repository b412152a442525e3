// The state, checks, scenes and thread hand-over both back ends share.
#include "gfx/device_base.h"

#include <chrono>
#include <cstring>
#include <string>
#include <utility>

#include "platform/sys/debug.h"

namespace plat::gfx::detail {
namespace {

using Lock = std::unique_lock<std::recursive_mutex>;

// A draw may not read more than this many vertices or indices.
constexpr uint32_t kMaxDrawVertices = 1u << 22;

// Only values 1 to 6 are drawable types; 0 or anything larger refuses the draw.
bool ValidType(PrimitiveType type) {
  const auto value = static_cast<uint32_t>(type);
  return value >= 1 && value <= 6;
}

}  // namespace

// Reads index i from index bytes that may be unaligned, using memcpy. Each index is 4 bytes in
// 32-bit format and 2 otherwise, so index 3 of a 16-bit list starts at byte 6.
uint32_t DrawCall::IndexAt(uint32_t i) const {
  if (index_format == Format::kIndex32) {
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(indices) + 4 * static_cast<size_t>(i), 4);
    return v;
  }
  uint16_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(indices) + 2 * static_cast<size_t>(i), 2);
  return v;
}

// Each state is stored at its enum value; any state not set below starts at 0.
std::array<uint32_t, kRenderStateLimit> DefaultRenderStates(bool depth_buffer) {
  std::array<uint32_t, kRenderStateLimit> s{};
  auto set = [&s](RenderState state, uint32_t value) { s[static_cast<uint32_t>(state)] = value; };
  set(RenderState::kZEnable, depth_buffer ? zbuffer::kTrue : zbuffer::kFalse);
  set(RenderState::kFillMode, fill::kSolid);
  set(RenderState::kShadeMode, shade::kGouraud);
  set(RenderState::kZWriteEnable, 1);
  set(RenderState::kLastPixel, 1);
  set(RenderState::kSrcBlend, blend::kOne);
  set(RenderState::kDestBlend, blend::kZero);
  set(RenderState::kCullMode, cull::kCcw);
  set(RenderState::kZFunc, cmp::kLessEqual);
  set(RenderState::kAlphaFunc, cmp::kAlways);
  set(RenderState::kFogEnd, FloatBits(1.0f));
  set(RenderState::kFogDensity, FloatBits(1.0f));
  set(RenderState::kTextureFactor, 0xFFFFFFFFu);
  set(RenderState::kLighting, 1);
  set(RenderState::kColorVertex, 1);
  set(RenderState::kPointSize, FloatBits(1.0f));
  return s;
}

// By default, stage colour is the texture times the incoming colour, and alpha is the texture's
// own.
std::array<uint32_t, kStageStateLimit> DefaultStageStates() {
  std::array<uint32_t, kStageStateLimit> s{};
  auto set = [&s](StageState state, uint32_t value) { s[static_cast<uint32_t>(state)] = value; };
  set(StageState::kColorOp, texop::kModulate);
  set(StageState::kColorArg1, texarg::kTexture);
  set(StageState::kColorArg2, texarg::kCurrent);
  set(StageState::kAlphaOp, texop::kSelectArg1);
  set(StageState::kAlphaArg1, texarg::kTexture);
  set(StageState::kAlphaArg2, texarg::kCurrent);
  set(StageState::kAddressU, texaddress::kWrap);
  set(StageState::kAddressV, texaddress::kWrap);
  set(StageState::kMagFilter, texfilter::kPoint);
  set(StageState::kMinFilter, texfilter::kPoint);
  set(StageState::kMipFilter, texfilter::kNone);
  set(StageState::kMaxAnisotropy, 1);
  return s;
}

// link_ is shared with every resource this device creates, and its watcher points back at the
// device until DetachResources.
DeviceBase::DeviceBase(const DeviceParams& params, FullScreenHold screen)
    : Device(params),
      screen_(std::move(screen)),
      link_(std::make_shared<DeviceLink>()),
      render_states_(DefaultRenderStates(params.depth_buffer)),
      stage_states_(DefaultStageStates()) {
  // The viewport starts at the origin and covers the whole back buffer.
  viewport_.width = params.width;
  viewport_.height = params.height;
  link_->watcher = this;
}

DeviceBase::~DeviceBase() { DetachResources(); }

// The watcher is cleared under the link's mutex, so the shared link, which can outlive the device,
// stops pointing at it.
void DeviceBase::DetachResources() {
  std::lock_guard<std::recursive_mutex> lock(link_->mutex);
  link_->watcher = nullptr;
}

// A texture that is being destroyed is unbound, so the device keeps no pointer to it.
void DeviceBase::OnTextureDestroyed(const Texture* texture) {
  if (texture_ == texture) texture_ = nullptr;
}

void DeviceBase::OnVertexBufferDestroyed(const VertexBuffer* buffer) {
  if (stream_ == buffer) stream_ = nullptr;
}

void DeviceBase::OnIndexBufferDestroyed(const IndexBuffer* buffer) {
  if (indices_ == buffer) indices_ = nullptr;
}

// Waits up to kSceneWaitMilliseconds while another thread's scene is active. The wait releases the
// lock so that thread can reach EndScene. It answers true at once when no scene runs or this
// thread owns it; on a timeout, it writes a debug line naming the refused call.
bool DeviceBase::WaitForOtherScene(Lock& lock, const char* what) {
  const std::thread::id me = std::this_thread::get_id();
  const bool ended = scene_ended_.wait_for(lock, std::chrono::milliseconds(kSceneWaitMilliseconds),
                                           [&] { return !scene_active_ || scene_thread_ == me; });
  if (!ended) {
    sys::DebugOutput(std::string("3D device: ") + what + " refused, another thread's scene did not end\n");
  }
  return ended;
}

// Runs work with the rendering context held. Inside this thread's scene, the scene already holds
// the context; otherwise the context is acquired just for this call and released afterwards,
// whatever work answers.
template <typename Work>
bool DeviceBase::WithContext(Lock& lock, const char* what, Work&& work) {
  if (!WaitForOtherScene(lock, what)) return false;
  if (scene_active_) return work();  // this thread's scene holds the context
  // If the context cannot be taken, the call is refused without running work.
  if (!AcquireContext()) return false;
  const bool result = work();
  ReleaseContext();
  return result;
}

bool DeviceBase::BeginScene() {
  Lock lock(link_->mutex);
  if (!WaitForOtherScene(lock, "BeginScene")) return false;
  // A second BeginScene on the same thread is refused rather than nested.
  if (scene_active_) return false;  // already in this thread's scene
  if (!AcquireContext()) return false;
  scene_active_ = true;
  // The owning thread is recorded so other threads wait, and only this one may end the scene.
  scene_thread_ = std::this_thread::get_id();
  OnCall(CallKind::kBeginScene, 0, 0, nullptr);
  return true;
}

bool DeviceBase::EndScene() {
  Lock lock(link_->mutex);
  // Only the thread that began the scene may end it.
  if (!scene_active_ || scene_thread_ != std::this_thread::get_id()) return false;
  OnCall(CallKind::kEndScene, 0, 0, nullptr);
  scene_active_ = false;
  ReleaseContext();
  // Wakes every thread waiting in WaitForOtherScene once the context is released.
  scene_ended_.notify_all();
  return true;
}

bool DeviceBase::Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) {
  // At least one of target, depth or stencil must be asked for.
  if ((flags & (clear::kTarget | clear::kZBuffer | clear::kStencil)) == 0) return false;
  // A depth clear is refused on a device made without a depth buffer.
  if ((flags & clear::kZBuffer) && !params_.depth_buffer) return false;
  Lock lock(link_->mutex);
  return WithContext(lock, "Clear", [&] {
    OnCall(CallKind::kClear, flags, argb, nullptr);
    return DoClear(flags, argb, z, stencil);
  });
}

bool DeviceBase::Present() {
  Lock lock(link_->mutex);
  return WithContext(lock, "Present", [&] {
    OnCall(CallKind::kPresent, 0, 0, nullptr);
    return DoPresent();
  });
}

bool DeviceBase::SetRenderState(RenderState state, uint32_t value) {
  const auto index = static_cast<uint32_t>(state);
  // The index is checked before the lock is taken; an unknown state changes nothing.
  if (index >= kRenderStateLimit) return false;
  Lock lock(link_->mutex);
  render_states_[index] = value;
  OnCall(CallKind::kRenderState, index, value, nullptr);
  return true;
}

uint32_t DeviceBase::GetRenderState(RenderState state) const {
  const auto index = static_cast<uint32_t>(state);
  // An unknown state reads as 0.
  if (index >= kRenderStateLimit) return 0;
  Lock lock(link_->mutex);
  return render_states_[index];
}

bool DeviceBase::SetStageState(StageState state, uint32_t value) {
  const auto index = static_cast<uint32_t>(state);
  if (index >= kStageStateLimit) return false;
  Lock lock(link_->mutex);
  stage_states_[index] = value;
  OnCall(CallKind::kStageState, index, value, nullptr);
  return true;
}

uint32_t DeviceBase::GetStageState(StageState state) const {
  const auto index = static_cast<uint32_t>(state);
  if (index >= kStageStateLimit) return 0;
  Lock lock(link_->mutex);
  return stage_states_[index];
}

bool DeviceBase::SetTexture(Texture* texture) {
  Lock lock(link_->mutex);
  // Any pointer is stored as given; null unbinds the texture.
  texture_ = texture;
  OnCall(CallKind::kTexture, 0, 0, texture);
  return true;
}

Texture* DeviceBase::GetTexture() const {
  Lock lock(link_->mutex);
  return texture_;
}

bool DeviceBase::SetTransform(TransformKind kind, const Matrix& matrix) {
  Lock lock(link_->mutex);
  switch (kind) {
    case TransformKind::kWorld: world_ = matrix; break;
    case TransformKind::kView: view_ = matrix; break;
    case TransformKind::kProjection: projection_ = matrix; break;
    // Unknown kinds are refused and not recorded.
    default: return false;
  }
  OnCall(CallKind::kTransform, static_cast<uint32_t>(kind), 0, nullptr);
  return true;
}

Matrix DeviceBase::GetTransform(TransformKind kind) const {
  Lock lock(link_->mutex);
  switch (kind) {
    case TransformKind::kWorld: return world_;
    case TransformKind::kView: return view_;
    case TransformKind::kProjection: return projection_;
  }
  // An unknown kind reads as the identity matrix.
  return Matrix::Identity();
}

bool DeviceBase::SetViewport(const Viewport& viewport) {
  // The viewport must lie inside the back buffer.
  if (viewport.width == 0 || viewport.height == 0) return false;
  // The check subtracts rather than adds so x + width cannot wrap: in a 640-wide buffer, x 600
  // allows widths up to 40.
  if (viewport.x > params_.width || viewport.width > params_.width - viewport.x) return false;
  if (viewport.y > params_.height || viewport.height > params_.height - viewport.y) return false;
  // The test is negated so that NaN depths fail as well.
  if (!(viewport.min_z >= 0.0f && viewport.max_z <= 1.0f && viewport.min_z <= viewport.max_z)) return false;
  Lock lock(link_->mutex);
  viewport_ = viewport;
  OnCall(CallKind::kViewport, 0, 0, nullptr);
  return true;
}

Viewport DeviceBase::GetViewport() const {
  Lock lock(link_->mutex);
  return viewport_;
}

bool DeviceBase::SetVertexFormat(uint32_t vertex_format) {
  Lock lock(link_->mutex);
  vertex_format_ = vertex_format;
  OnCall(CallKind::kVertexFormat, 0, vertex_format, nullptr);
  return true;
}

uint32_t DeviceBase::GetVertexFormat() const {
  Lock lock(link_->mutex);
  return vertex_format_;
}

bool DeviceBase::SetStreamSource(const VertexBuffer* buffer, uint32_t stride) {
  Lock lock(link_->mutex);
  stream_ = buffer;
  stream_stride_ = stride;
  // The stride is not checked here; each draw checks it against the vertex format.
  OnCall(CallKind::kStreamSource, 0, stride, buffer);
  return true;
}

bool DeviceBase::SetIndices(const IndexBuffer* buffer) {
  Lock lock(link_->mutex);
  indices_ = buffer;
  OnCall(CallKind::kIndices, 0, 0, buffer);
  return true;
}

// Holds the checks every draw shares, with the lock already held. The type must be known and the
// primitive count nonzero. The current vertex format must be describable, and its stride must
// equal the given one. Vertices must be present, with a count from 1 to kMaxDrawVertices. The draw
// is then recorded and handed to the back end.
bool DeviceBase::CheckedDraw(DrawCall& draw, uint32_t stride) {
  if (!ValidType(draw.type) || draw.primitive_count == 0) return false;
  // The vertex format is taken at draw time, so a later SetVertexFormat does not change this draw.
  draw.vertex_format = vertex_format_;
  if (!DescribeVertexFormat(vertex_format_, &draw.layout)) return false;
  if (stride != draw.layout.stride || draw.vertices == nullptr) return false;
  if (draw.vertex_count == 0 || draw.vertex_count > kMaxDrawVertices) return false;
  OnCall(CallKind::kDraw, 0, 0, &draw);
  return DoDraw(draw);
}

bool DeviceBase::DrawPrimitive(PrimitiveType type, uint32_t start_vertex, uint32_t primitive_count) {
  Lock lock(link_->mutex);
  return WithContext(lock, "DrawPrimitive", [&] {
    // A locked buffer, a missing stream or a zero stride refuses the draw.
    if (stream_ == nullptr || stream_->IsLocked() || stream_stride_ == 0) return false;
    const uint32_t count = VertexCountOf(type, primitive_count);
    // The end is computed in 64 bits: starting at vertex 1000 with 30 vertices at stride 32, the
    // draw ends at byte 33920, which must fit the buffer.
    const uint64_t end = (static_cast<uint64_t>(start_vertex) + count) * stream_stride_;
    if (count == 0 || end > stream_->Length()) return false;
    DrawCall draw;
    draw.type = type;
    draw.primitive_count = primitive_count;
    draw.vertices = stream_->Data() + static_cast<size_t>(start_vertex) * stream_stride_;
    draw.vertex_count = count;
    draw.from_buffer = true;
    draw.buffer = stream_;
    draw.buffer_offset = start_vertex * stream_stride_;
    return CheckedDraw(draw, stream_stride_);
  });
}

bool DeviceBase::DrawPrimitiveUP(PrimitiveType type, uint32_t primitive_count, const void* vertices,
                                 uint32_t stride) {
  // The draw is filled before the lock is taken; every check on it runs in CheckedDraw under the
  // lock.
  DrawCall draw;
  draw.type = type;
  draw.primitive_count = primitive_count;
  draw.vertices = static_cast<const uint8_t*>(vertices);
  draw.vertex_count = VertexCountOf(type, primitive_count);
  Lock lock(link_->mutex);
  return WithContext(lock, "DrawPrimitiveUP", [&] { return CheckedDraw(draw, stride); });
}

namespace {

// Fills the indexed part of `draw` when the counts are sound: a known index
// format and counts the device takes.
bool PrepareIndexed(DrawCall& draw, PrimitiveType type, uint32_t min_index, uint32_t vertex_count,
                    uint32_t primitive_count, const void* indices, Format index_format) {
  // Only 16-bit and 32-bit index formats are taken.
  if (indices == nullptr || (index_format != Format::kIndex16 && index_format != Format::kIndex32)) return false;
  const uint32_t index_count = VertexCountOf(type, primitive_count);
  if (index_count == 0 || index_count > kMaxDrawVertices) return false;
  // The 64-bit sum keeps min_index + vertex_count from wrapping.
  if (vertex_count == 0 || static_cast<uint64_t>(min_index) + vertex_count > kMaxDrawVertices) return false;
  draw.type = type;
  draw.primitive_count = primitive_count;
  draw.min_index = min_index;
  // vertex_count becomes one past the highest allowed index: min 10 with 20 vertices allows
  // indices 10 to 29, and the vertex data must hold 30.
  draw.vertex_count = min_index + vertex_count;
  draw.indices = indices;
  draw.index_format = index_format;
  draw.index_count = index_count;
  return true;
}

// Whether every index lies within the declared range (one outside would
// read past the caller's vertices).
bool IndicesInRange(const DrawCall& draw) {
  // Every index is read and checked; one outside the range refuses the whole draw.
  for (uint32_t i = 0; i < draw.index_count; ++i) {
    const uint32_t index = draw.IndexAt(i);
    if (index < draw.min_index || index >= draw.vertex_count) return false;
  }
  return true;
}

}  // namespace

// Indexed draws read vertices from the stream's start, so the stream must hold all of them: 30
// vertices at stride 24 need at least 720 bytes.
bool DeviceBase::FromStream(DrawCall& draw) const {
  if (stream_ == nullptr || stream_->IsLocked() || stream_stride_ == 0) return false;
  if (static_cast<uint64_t>(draw.vertex_count) * stream_stride_ > stream_->Length()) return false;
  draw.vertices = stream_->Data();
  draw.from_buffer = true;
  draw.buffer = stream_;
  draw.buffer_offset = 0;
  return true;
}

bool DeviceBase::DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t min_index, uint32_t vertex_count,
                                        uint32_t primitive_count, const void* indices, Format index_format,
                                        const void* vertices, uint32_t stride) {
  DrawCall draw;
  // The caller's indices are checked against the range before locking; the vertices are checked
  // later, in CheckedDraw.
  if (!PrepareIndexed(draw, type, min_index, vertex_count, primitive_count, indices, index_format) ||
      !IndicesInRange(draw)) {
    return false;
  }
  draw.vertices = static_cast<const uint8_t*>(vertices);
  Lock lock(link_->mutex);
  return WithContext(lock, "DrawIndexedPrimitiveUP", [&] { return CheckedDraw(draw, stride); });
}

bool DeviceBase::DrawIndexedPrimitive(PrimitiveType type, uint32_t min_index, uint32_t vertex_count,
                                      uint32_t primitive_count, const void* indices, Format index_format) {
  DrawCall draw;
  if (!PrepareIndexed(draw, type, min_index, vertex_count, primitive_count, indices, index_format) ||
      !IndicesInRange(draw)) {
    return false;
  }
  Lock lock(link_->mutex);
  // The stream is read under the lock, because SetStreamSource may change it from another thread.
  return WithContext(lock, "DrawIndexedPrimitive",
                     [&] { return FromStream(draw) && CheckedDraw(draw, stream_stride_); });
}

bool DeviceBase::DrawIndexedPrimitive(PrimitiveType type, uint32_t min_index, uint32_t vertex_count,
                                      uint32_t start_index, uint32_t primitive_count) {
  Lock lock(link_->mutex);
  return WithContext(lock, "DrawIndexedPrimitive", [&] {
    // A start_index equal to IndexCount passes here, but the count check below then refuses it,
    // since a draw needs at least one index.
    if (indices_ == nullptr || indices_->IsLocked() || start_index > indices_->IndexCount()) return false;
    DrawCall draw;
    const uint8_t* first = indices_->Data() + static_cast<size_t>(start_index) * indices_->IndexSize();
    if (!PrepareIndexed(draw, type, min_index, vertex_count, primitive_count, first, indices_->GetFormat()) ||
        draw.index_count > indices_->IndexCount() - start_index) {
      return false;
    }
    draw.index_buffer = indices_;
    // The offset is in bytes: start 5 in a 16-bit buffer gives 10.
    draw.index_offset = start_index * indices_->IndexSize();
    // The buffer knows its bounds: a draw whose range holds them all needs
    // no look at each index.
    const bool all_within = indices_->Smallest() >= draw.min_index && indices_->Largest() < draw.vertex_count;
    // Only when the buffer's bounds fall outside the range is each index read and checked.
    if (!all_within && !IndicesInRange(draw)) return false;
    return FromStream(draw) && CheckedDraw(draw, stream_stride_);
  });
}

std::unique_ptr<Texture> DeviceBase::CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                                   Format format) {
  // Each resource gets the shared link, so it can reach the device while the device exists.
  return Texture::Create(width, height, levels, format, link_);
}

std::unique_ptr<Surface> DeviceBase::CreateImageSurface(uint32_t width, uint32_t height, Format format) {
  return Surface::Create(width, height, format, link_);
}

std::unique_ptr<VertexBuffer> DeviceBase::CreateVertexBuffer(uint32_t length, uint32_t vertex_format) {
  return VertexBuffer::Create(length, vertex_format, link_);
}

std::unique_ptr<IndexBuffer> DeviceBase::CreateIndexBuffer(uint32_t length, Format format) {
  return IndexBuffer::Create(length, format, link_);
}

bool DeviceBase::CopyRects(const Surface& source, const Rect* source_area, Surface& dest, Point dest_point) {
  Lock lock(link_->mutex);
  // Lock state is read under the mutex, so the copy sees a consistent state.
  if (source.IsLocked() || dest.IsLocked()) return false;
  if (!CopySurfaceRect(source, source_area, dest, dest_point)) return false;
  OnCall(CallKind::kCopyRects, 0, 0, &source);
  return true;
}

bool DeviceBase::CopyToBackBuffer(const Surface& source, const Rect* source_area, Point dest_point) {
  // The source must already be in the back buffer's format; no conversion is made.
  if (source.GetFormat() != params_.back_buffer_format) return false;
  // A null area means the whole source surface.
  const Rect area = source_area != nullptr ? *source_area : source.Bounds();
  const Rect src_bounds = source.Bounds();
  // The area must be non-empty, start at or after 0, and end within the source.
  if (area.left < 0 || area.top < 0 || area.left >= area.right || area.top >= area.bottom ||
      area.right > src_bounds.right || area.bottom > src_bounds.bottom) {
    return false;
  }
  // The 64-bit sums keep a large area from wrapping: at x 600 in a 640-wide buffer, an area up to
  // 40 wide fits.
  if (dest_point.x < 0 || dest_point.y < 0 ||
      static_cast<int64_t>(dest_point.x) + area.Width() > static_cast<int64_t>(params_.width) ||
      static_cast<int64_t>(dest_point.y) + area.Height() > static_cast<int64_t>(params_.height)) {
    return false;
  }
  Lock lock(link_->mutex);
  // The source's lock is checked under the mutex, just before the copy runs.
  if (source.IsLocked()) return false;
  return WithContext(lock, "CopyToBackBuffer", [&] {
    OnCall(CallKind::kCopyToBackBuffer, static_cast<uint32_t>(dest_point.x), static_cast<uint32_t>(dest_point.y),
           &source);
    return DoCopyToBackBuffer(source, area, dest_point);
  });
}

bool DeviceBase::ReadBackBuffer(std::vector<uint32_t>* argb, const Rect* area) {
  if (argb == nullptr) return false;
  // A null area reads the whole back buffer.
  const Rect whole{0, 0, static_cast<int32_t>(params_.width), static_cast<int32_t>(params_.height)};
  const Rect r = area != nullptr ? *area : whole;
  // The area must be non-empty and lie inside the back buffer, or nothing is read.
  if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom || r.right > whole.right ||
      r.bottom > whole.bottom) {
    return false;
  }
  Lock lock(link_->mutex);
  return WithContext(lock, "ReadBackBuffer", [&] { return DoReadBackBuffer(argb, r); });
}

bool DeviceBase::SetCursorProperties(uint32_t hot_x, uint32_t hot_y, const Surface& image) {
  // The cursor must be A8R8G8B8, with its hot spot inside the image.
  if (image.GetFormat() != Format::kA8R8G8B8 || hot_x >= image.Width() || hot_y >= image.Height()) return false;
  Lock lock(link_->mutex);
  cursor_.has_image = true;
  cursor_.hot_x = hot_x;
  cursor_.hot_y = hot_y;
  cursor_.width = image.Width();
  cursor_.height = image.Height();
  // The image is copied into the device's own pixels, so the surface may change or go afterwards.
  cursor_.argb.resize(static_cast<size_t>(image.Width()) * image.Height());
  for (uint32_t y = 0; y < image.Height(); ++y) {
    for (uint32_t x = 0; x < image.Width(); ++x) cursor_.argb[y * image.Width() + x] = image.ArgbAt(x, y);
  }
  // The count of image changes rises with each new image, whatever its content.
  ++cursor_.image_changes;
  OnCall(CallKind::kCursorProperties, hot_x, hot_y, &image);
  DoCursorImage(cursor_);
  return true;
}

// The flags are ignored; only the position is kept and recorded.
void DeviceBase::SetCursorPosition(int32_t x, int32_t y, uint32_t /*flags*/) {
  Lock lock(link_->mutex);
  cursor_.x = x;
  cursor_.y = y;
  OnCall(CallKind::kCursorPosition, static_cast<uint32_t>(x), static_cast<uint32_t>(y), nullptr);
}

bool DeviceBase::ShowCursor(bool show) {
  Lock lock(link_->mutex);
  const bool previous = cursor_.visible;
  cursor_.visible = show;
  OnCall(CallKind::kShowCursor, 0, show ? 1 : 0, nullptr);
  DoShowCursor(show);
  // The answer is the visibility from before this call.
  return previous;
}

CursorState DeviceBase::GetCursorState() const {
  Lock lock(link_->mutex);
  // A copy is returned, taken under the lock.
  return cursor_;
}

}  // namespace plat::gfx::detail
