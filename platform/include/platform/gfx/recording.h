#pragma once
// The recording back end: no GL; every state change, transform and draw is
// kept (draws with a copy of the vertices and indices they read and the
// states in force), so tests check exactly what the engine draws. Its back
// buffer is memory: Clear and CopyToBackBuffer change it, draws do not.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/export.h"
#include "platform/gfx/caps.h"
#include "platform/gfx/device.h"

namespace plat::gfx {

enum class CallKind {
  kBeginScene,
  kEndScene,
  kClear,          // what: flags, value: colour
  kPresent,
  kRenderState,    // what: state, value: value
  kStageState,     // what: state, value: value
  kTexture,        // object: the texture (null: none)
  kTransform,      // what: transform kind, matrix
  kViewport,       // viewport
  kVertexFormat,   // value: format
  kStreamSource,   // object: the buffer, value: stride
  kIndices,        // object: the index buffer (null: none)
  kDraw,           // draw
  kCopyRects,      // object: source surface
  kCopyToBackBuffer,  // object: source surface, what/value: destination x/y
  kCursorProperties,  // what/value: hot spot x/y
  kCursorPosition,    // what/value: x/y
  kShowCursor,        // value: 1 shown
};

struct RecordedDraw {
  PrimitiveType type = PrimitiveType::kTriangleList;
  uint32_t primitive_count = 0;
  uint32_t vertex_format = 0;
  uint32_t stride = 0;
  bool from_buffer = false;  // DrawPrimitive from the stream source
  bool indexed = false;
  bool from_index_buffer = false;  // indexed from the index buffer (SetIndices)
  uint32_t vertex_count = 0;      // vertices copied
  std::vector<uint8_t> vertices;  // vertex_count x stride bytes, from the first vertex the draw reads
  std::vector<uint32_t> indices;  // as given, relative to the vertex data passed
  const Texture* texture = nullptr;
  std::array<uint32_t, kRenderStateLimit> render_states{};
  std::array<uint32_t, kStageStateLimit> stage_states{};
  Matrix world{};
  Matrix view{};
  Matrix projection{};
  bool in_scene = false;

  uint32_t State(gfx::RenderState state) const { return render_states[static_cast<uint32_t>(state)]; }
  uint32_t Stage(gfx::StageState state) const { return stage_states[static_cast<uint32_t>(state)]; }
  // Vertex i's bytes as a record of type T (T's size must be the stride).
  template <typename T>
  T Vertex(uint32_t i) const {
    T v;
    std::memcpy(&v, vertices.data() + static_cast<size_t>(i) * stride, sizeof(T));
    return v;
  }
};

struct RecordedCall {
  CallKind kind = CallKind::kBeginScene;
  uint32_t what = 0;
  uint32_t value = 0;
  const void* object = nullptr;
  Matrix matrix{};
  Viewport viewport{};
  RecordedDraw draw;
};

class PLATFORM_API Recording {
 public:
  const std::vector<RecordedCall>& Calls() const { return calls_; }
  std::vector<const RecordedCall*> Of(CallKind kind) const;
  std::vector<const RecordedDraw*> Draws() const;
  void Clear() { calls_.clear(); }
  void Add(RecordedCall call) { calls_.push_back(std::move(call)); }

 private:
  std::vector<RecordedCall> calls_;
};

// The recording of a device made by the recording back end; null otherwise.
PLATFORM_API Recording* GetRecording(Device& device);

// The adapters a recording driver shows, so tests can stage machines (two
// adapters, a 32-bit desktop, an adapter that refuses formats).
struct RecordingAdapter {
  AdapterIdentifier identifier;
  DisplayMode mode;
  DeviceCaps caps;
  std::vector<Format> accepted_formats;  // back-buffer formats CreateDevice takes
};
// One adapter, a 1024 x 768 R5G6B5 desktop, every 16-bit format accepted.
PLATFORM_API std::vector<RecordingAdapter> DefaultRecordingAdapters();
// For recording drivers created afterwards in this process.
PLATFORM_API void SetRecordingAdapters(std::vector<RecordingAdapter> adapters);

}  // namespace plat::gfx
