// The recording device: a log of calls and a back buffer in memory.
#include "gfx/recording_device.h"

#include <algorithm>

namespace plat::gfx::detail {

// What the recording device tells about texture memory: a card of its time.
constexpr uint32_t kRecordingTextureMemory = 32u << 20;

// The back buffer is always A8R8G8B8 at the requested size, whatever back_buffer_format asks for.
RecordingDevice::RecordingDevice(const DeviceParams& params)
    : DeviceBase(params, FullScreenHold(params)),
      back_buffer_(Surface::Create(params.width, params.height, Format::kA8R8G8B8)) {}

RecordingDevice::~RecordingDevice() { DetachResources(); }

uint32_t RecordingDevice::GetAvailableTextureMemory() const { return kRecordingTextureMemory; }

// Snapshots the draw by value: vertex_count times stride bytes of vertices, indices widened one by
// one through IndexAt, and the current texture, states and transforms. The record therefore does
// not depend on the caller's buffers afterwards.
RecordedDraw RecordingDevice::CopyDraw(const DrawCall& draw) const {
  RecordedDraw out;
  out.type = draw.type;
  out.primitive_count = draw.primitive_count;
  out.vertex_format = draw.vertex_format;
  out.stride = draw.layout.stride;
  out.from_buffer = draw.from_buffer;
  // indexed means any indices were given; from_index_buffer means they came with an IndexBuffer.
  out.indexed = draw.indices != nullptr;
  out.from_index_buffer = draw.index_buffer != nullptr;
  out.vertex_count = draw.vertex_count;
  out.vertices.assign(draw.vertices, draw.vertices + static_cast<size_t>(draw.vertex_count) * draw.layout.stride);
  for (uint32_t i = 0; i < draw.index_count; ++i) out.indices.push_back(draw.IndexAt(i));
  out.texture = CurrentTexture();
  out.render_states = RenderStates();
  out.stage_states = StageStates();
  out.world = World();
  out.view = View();
  out.projection = Projection();
  out.in_scene = InScene();
  return out;
}

void RecordingDevice::OnCall(CallKind kind, uint32_t what, uint32_t value, const void* object) {
  RecordedCall call;
  call.kind = kind;
  call.what = what;
  call.value = value;
  call.object = object;
  switch (kind) {
    case CallKind::kDraw:
      // For draws, the raw DrawCall pointer is not kept; the record holds its own copy instead.
      call.object = nullptr;
      call.draw = CopyDraw(*static_cast<const DrawCall*>(object));
      break;
    case CallKind::kTransform:
      // what names the transform kind. The matrix and the viewport are read back from device state
      // as it stands when the call arrives.
      call.matrix = GetTransform(static_cast<TransformKind>(what));
      break;
    case CallKind::kViewport:
      call.viewport = CurrentViewport();
      break;
    default:
      break;
  }
  log_.Add(std::move(call));
}

bool RecordingDevice::DoClear(uint32_t flags, uint32_t argb, float /*z*/, uint32_t /*stencil*/) {
  // Only colour is kept in memory, so a clear of depth or stencil alone succeeds and does nothing.
  if ((flags & clear::kTarget) == 0) return true;
  const Viewport& vp = CurrentViewport();
  // Fills only the current viewport; SetArgbAt skips pixels outside the buffer.
  for (uint32_t y = vp.y; y < vp.y + vp.height; ++y) {
    for (uint32_t x = vp.x; x < vp.x + vp.width; ++x) back_buffer_->SetArgbAt(x, y, argb);
  }
  return true;
}

// Goes pixel by pixel through ARGB so that any source format converts to A8R8G8B8. Out-of-range
// source reads give 0, and out-of-range writes are skipped.
bool RecordingDevice::DoCopyToBackBuffer(const Surface& source, const Rect& area, Point dest_point) {
  for (int32_t y = 0; y < area.Height(); ++y) {
    for (int32_t x = 0; x < area.Width(); ++x) {
      back_buffer_->SetArgbAt(static_cast<uint32_t>(dest_point.x + x), static_cast<uint32_t>(dest_point.y + y),
                              source.ArgbAt(static_cast<uint32_t>(area.left + x), static_cast<uint32_t>(area.top + y)));
    }
  }
  return true;
}

// Rows come top to bottom as ARGB. For example, a 2 x 2 area yields four values, row 0 first.
bool RecordingDevice::DoReadBackBuffer(std::vector<uint32_t>* argb, const Rect& area) {
  argb->clear();
  argb->reserve(static_cast<size_t>(area.Width()) * area.Height());
  for (int32_t y = area.top; y < area.bottom; ++y) {
    for (int32_t x = area.left; x < area.right; ++x) {
      argb->push_back(back_buffer_->ArgbAt(static_cast<uint32_t>(x), static_cast<uint32_t>(y)));
    }
  }
  return true;
}

}  // namespace plat::gfx::detail

namespace plat::gfx {

// Returned in call order.
std::vector<const RecordedCall*> Recording::Of(CallKind kind) const {
  std::vector<const RecordedCall*> out;
  for (const RecordedCall& call : calls_) {
    if (call.kind == kind) out.push_back(&call);
  }
  return out;
}

std::vector<const RecordedDraw*> Recording::Draws() const {
  std::vector<const RecordedDraw*> out;
  for (const RecordedCall& call : calls_) {
    if (call.kind == CallKind::kDraw) out.push_back(&call.draw);
  }
  return out;
}

// Null when the device is not a recording device.
Recording* GetRecording(Device& device) {
  auto* recording = dynamic_cast<detail::RecordingDevice*>(&device);
  return recording == nullptr ? nullptr : &recording->GetLog();
}

}  // namespace plat::gfx
