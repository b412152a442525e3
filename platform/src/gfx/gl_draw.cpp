// Drawing on GL with the classic semantics: states, texture stage 0,
// transforms, and the mapping of pre-transformed vertices to exact pixels.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <tuple>

#include "gfx/gl_device.h"
#include "gfx/gl_tables.h"

namespace plat::gfx::detail {
namespace {

// The classic API puts pixel centres on whole coordinates, GL on halves.
// Shifting by a hair less than half a pixel puts an edge that runs through a
// pixel centre just to the left of / above it, which gives the classic
// top-left fill rule whatever rule the GL rasteriser follows.
constexpr float kPixelShift = 63.0f / 128.0f;

uint32_t Get(const std::array<uint32_t, kRenderStateLimit>& s, RenderState state) {
  return s[static_cast<uint32_t>(state)];
}

uint32_t Get(const std::array<uint32_t, kStageStateLimit>& s, StageState state) {
  return s[static_cast<uint32_t>(state)];
}

void SetEnabled(const GlFunctions& gl, GLenum cap, bool on) {
  if (on) {
    gl.Enable(cap);
  } else {
    gl.Disable(cap);
  }
}

// The render states ApplyRenderStates reads: its group is sent again only
// when one of them (or the kind of vertex) changes.
constexpr RenderState kDrawRenderStates[] = {
    RenderState::kZEnable,       RenderState::kZFunc,          RenderState::kZWriteEnable,
    RenderState::kAlphaBlendEnable, RenderState::kSrcBlend,    RenderState::kDestBlend,
    RenderState::kAlphaTestEnable, RenderState::kAlphaFunc,    RenderState::kAlphaRef,
    RenderState::kCullMode,      RenderState::kFillMode,       RenderState::kShadeMode,
    RenderState::kPointSize,     RenderState::kFogTableMode,   RenderState::kFogVertexMode,
    RenderState::kFogEnable,     RenderState::kFogStart,       RenderState::kFogEnd,
    RenderState::kFogDensity,    RenderState::kFogColor,       RenderState::kLighting,
    RenderState::kAmbient,       RenderState::kColorVertex,
};

bool SameMatrix(const Matrix& a, const Matrix& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

}  // namespace

void GlDevice::ApplyViewport() {
  const Viewport& vp = CurrentViewport();
  if (sent_.viewport_sent && sent_.viewport == vp) return;
  sent_.viewport = vp;
  sent_.viewport_sent = true;
  gl_.Viewport(static_cast<GLint>(vp.x), LowestRow(vp.y, vp.height), static_cast<GLsizei>(vp.width),
               static_cast<GLsizei>(vp.height));
  gl_.DepthRange(vp.min_z, vp.max_z);
}

bool GlDevice::ApplyRenderStates(bool pretransformed, bool has_diffuse) {
  const auto& s = RenderStates();
  RenderKey key;
  static_assert(std::size(kDrawRenderStates) == std::tuple_size<decltype(key.states)>::value);
  for (size_t i = 0; i < std::size(kDrawRenderStates); ++i) key.states[i] = Get(s, kDrawRenderStates[i]);
  key.pretransformed = pretransformed;
  key.has_diffuse = has_diffuse;
  if (sent_.render_sent && sent_.render == key) return sent_.fogged;
  sent_.render = key;
  sent_.render_sent = true;
  sent_.fogged = SendRenderStates(pretransformed, has_diffuse);
  return sent_.fogged;
}

bool GlDevice::SendRenderStates(bool pretransformed, bool has_diffuse) {
  const auto& s = RenderStates();
  const GlFunctions& gl = gl_;

  const bool depth = params_.depth_buffer && Get(s, RenderState::kZEnable) != zbuffer::kFalse;
  SetEnabled(gl, GL_DEPTH_TEST, depth);
  gl.DepthFunc(CompareFunction(Get(s, RenderState::kZFunc)));
  gl.DepthMask(Get(s, RenderState::kZWriteEnable) ? GL_TRUE : GL_FALSE);

  SetEnabled(gl, GL_BLEND, Get(s, RenderState::kAlphaBlendEnable) != 0);
  const GlBlend factors = BlendFactors(Get(s, RenderState::kSrcBlend), Get(s, RenderState::kDestBlend));
  gl.BlendFunc(factors.source, factors.dest);

  SetEnabled(gl, GL_ALPHA_TEST, Get(s, RenderState::kAlphaTestEnable) != 0);
  gl.AlphaFunc(CompareFunction(Get(s, RenderState::kAlphaFunc)),
               static_cast<GLclampf>(Get(s, RenderState::kAlphaRef) & 0xFF) / 255.0f);

  // Culling by winding as seen on the screen. GL's window y runs up where
  // the screen's runs down, but the picture is the same, so a triangle that
  // looks counter-clockwise is GL's front face (GL_CCW).
  switch (Get(s, RenderState::kCullMode)) {
    case cull::kCcw:
      gl.Enable(GL_CULL_FACE);
      gl.CullFace(GL_FRONT);
      break;
    case cull::kCw:
      gl.Enable(GL_CULL_FACE);
      gl.CullFace(GL_BACK);
      break;
    default:
      gl.Disable(GL_CULL_FACE);
      break;
  }

  const uint32_t fill_mode = Get(s, RenderState::kFillMode);
  gl.PolygonMode(GL_FRONT_AND_BACK, fill_mode == fill::kPoint ? GL_POINT : fill_mode == fill::kWireframe ? GL_LINE : GL_FILL);
  gl.ShadeModel(Get(s, RenderState::kShadeMode) == shade::kFlat ? GL_FLAT : GL_SMOOTH);
  gl.PointSize(std::max(1.0f, BitsFloat(Get(s, RenderState::kPointSize))));

  // Fog by table mode (per pixel), or by vertex mode when the table is off.
  uint32_t fog_mode = Get(s, RenderState::kFogTableMode);
  if (fog_mode == fog::kNone) fog_mode = Get(s, RenderState::kFogVertexMode);
  const bool fogged = Get(s, RenderState::kFogEnable) != 0 && fog_mode != fog::kNone;
  SetEnabled(gl, GL_FOG, fogged);
  if (fogged) {
    gl.Fogi(GL_FOG_MODE, fog_mode == fog::kExp ? GL_EXP : fog_mode == fog::kExp2 ? GL_EXP2 : GL_LINEAR);
    gl.Fogf(GL_FOG_START, BitsFloat(Get(s, RenderState::kFogStart)));
    gl.Fogf(GL_FOG_END, BitsFloat(Get(s, RenderState::kFogEnd)));
    gl.Fogf(GL_FOG_DENSITY, BitsFloat(Get(s, RenderState::kFogDensity)));
    GLfloat color[4];
    ArgbToFloats(Get(s, RenderState::kFogColor) | 0xFF000000u, color);
    gl.Fogfv(GL_FOG_COLOR, color);
    // Pre-transformed vertices fog by their w (1 / rhw), the rest by eye depth.
    gl.Fogi(GL_FOG_COORD_SRC, pretransformed ? GL_FOG_COORD : GL_FRAGMENT_DEPTH);
  }

  // Lighting without lights leaves only the (black) ambient term and the
  // diffuse alpha, as the classic pipeline does; pre-transformed vertices are
  // never lit.
  const bool lit = !pretransformed && Get(s, RenderState::kLighting) != 0;
  SetEnabled(gl, GL_LIGHTING, lit);
  if (lit) {
    GLfloat ambient[4];
    ArgbToFloats(Get(s, RenderState::kAmbient), ambient);
    gl.LightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    SetEnabled(gl, GL_COLOR_MATERIAL, has_diffuse && Get(s, RenderState::kColorVertex) != 0);
  } else {
    gl.Disable(GL_COLOR_MATERIAL);
  }
  return fogged;
}

bool GlDevice::BindTexture(Texture& texture) {
  GlPixelFormat format;
  if (!PixelFormatFor(texture.GetFormat(), &format)) return false;
  GlTexture& entry = textures_[&texture];
  const bool fresh = entry.name == 0;
  if (fresh) {
    gl_.GenTextures(1, &entry.name);
    entry.level_versions.assign(texture.LevelCount(), 0);
  }
  gl_.BindTexture(GL_TEXTURE_2D, entry.name);
  if (fresh) {
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(texture.LevelCount() - 1));
  }
  // Send the levels that changed since they were last sent.
  for (uint32_t i = 0; i < texture.LevelCount(); ++i) {
    const Surface& level = *texture.Level(i);
    const uint64_t version = level.Version();
    if (entry.level_versions[i] == version) continue;
    const auto w = static_cast<GLsizei>(level.Width());
    const auto h = static_cast<GLsizei>(level.Height());
    if (fresh) {
      gl_.TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), format.internal_format, w, h, 0, format.format, format.type,
                     level.Bits());
    } else {
      gl_.TexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), 0, 0, w, h, format.format, format.type, level.Bits());
    }
    entry.level_versions[i] = version;
  }

  // Sampling is stage state in the classic API and texture state in GL.
  const auto& st = StageStates();
  const uint32_t key[7] = {Get(st, StageState::kMinFilter),  Get(st, StageState::kMagFilter),
                           Get(st, StageState::kMipFilter),  Get(st, StageState::kAddressU),
                           Get(st, StageState::kAddressV),   Get(st, StageState::kBorderColor),
                           Get(st, StageState::kMaxMipLevel)};
  if (!entry.sampler_set || !std::equal(std::begin(key), std::end(key), std::begin(entry.sampler_key))) {
    const bool min_linear = key[0] >= texfilter::kLinear;
    GLint min_filter = min_linear ? GL_LINEAR : GL_NEAREST;
    // No mip sampling unless a mip filter is set.
    if (key[2] == texfilter::kPoint) min_filter = min_linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    if (key[2] >= texfilter::kLinear) min_filter = min_linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, key[1] >= texfilter::kLinear ? GL_LINEAR : GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(AddressMode(key[3])));
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(AddressMode(key[4])));
    GLfloat border[4];
    ArgbToFloats(key[5], border);
    gl_.TexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL,
                      static_cast<GLint>(std::min(key[6], texture.LevelCount() - 1)));
    std::copy(std::begin(key), std::end(key), std::begin(entry.sampler_key));
    entry.sampler_set = true;
  }
  return true;
}

void GlDevice::ApplyTextureStage() {
  const auto& st = StageStates();
  Texture* texture = CurrentTexture();
  const uint32_t color_op = Get(st, StageState::kColorOp);
  // A disabled stage, or one without a texture, passes the diffuse colour on.
  const bool enabled = texture != nullptr && color_op != texop::kDisable && BindTexture(*texture);
  StageKey key;
  key.values = {enabled ? 1u : 0u,
                color_op,
                Get(st, StageState::kColorArg1),
                Get(st, StageState::kColorArg2),
                Get(st, StageState::kAlphaOp),
                Get(st, StageState::kAlphaArg1),
                Get(st, StageState::kAlphaArg2)};
  key.factor = enabled ? RenderStates()[static_cast<uint32_t>(RenderState::kTextureFactor)] : 0;
  if (sent_.stage_sent && sent_.stage == key) return;
  sent_.stage = key;
  sent_.stage_sent = true;
  if (!enabled) {
    gl_.Disable(GL_TEXTURE_2D);
    return;
  }
  gl_.Enable(GL_TEXTURE_2D);
  gl_.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  GLfloat factor[4];
  ArgbToFloats(RenderStates()[static_cast<uint32_t>(RenderState::kTextureFactor)], factor);
  gl_.TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);

  struct Channel {
    uint32_t op, arg1, arg2;
    bool alpha;
    GLenum combine, source0, source1, operand0, operand1, scale;
  };
  uint32_t alpha_op = Get(st, StageState::kAlphaOp);
  uint32_t alpha_arg2 = Get(st, StageState::kAlphaArg2);
  if (alpha_op == texop::kDisable) {  // colour on, alpha off: alpha passes through
    alpha_op = texop::kSelectArg2;
    alpha_arg2 = texarg::kCurrent;
  }
  const Channel channels[2] = {
      {color_op, Get(st, StageState::kColorArg1), Get(st, StageState::kColorArg2), false, GL_COMBINE_RGB,
       GL_SRC0_RGB, GL_SRC1_RGB, GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_RGB_SCALE},
      {alpha_op, Get(st, StageState::kAlphaArg1), alpha_arg2, true, GL_COMBINE_ALPHA, GL_SRC0_ALPHA, GL_SRC1_ALPHA,
       GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_ALPHA_SCALE},
  };
  for (const Channel& c : channels) {
    const GlCombineOp op = CombineOp(c.op);
    const GlCombineArg first = CombineArg(op.second_is_first ? c.arg2 : c.arg1, c.alpha);
    const GlCombineArg second = CombineArg(c.arg2, c.alpha);
    gl_.TexEnvi(GL_TEXTURE_ENV, c.combine, op.mode);
    gl_.TexEnvi(GL_TEXTURE_ENV, c.source0, first.source);
    gl_.TexEnvi(GL_TEXTURE_ENV, c.operand0, first.operand);
    gl_.TexEnvi(GL_TEXTURE_ENV, c.source1, second.source);
    gl_.TexEnvi(GL_TEXTURE_ENV, c.operand1, second.operand);
    gl_.TexEnvfv(GL_TEXTURE_ENV, c.scale, &op.scale);
  }
}

void GlDevice::ApplyTransforms(bool pretransformed) {
  if (pretransformed) {
    if (sent_.transforms_sent && sent_.transforms_pretransformed) return;
    sent_.transforms_sent = true;
    sent_.transforms_pretransformed = true;
    gl_.MatrixMode(GL_PROJECTION);
    gl_.LoadIdentity();
    gl_.MatrixMode(GL_MODELVIEW);
    gl_.LoadIdentity();
    return;
  }
  // Row-vector matrices are GL's column-major ones read the other way, so
  // they load unchanged. After the projection: z from [0, 1] to GL's
  // [-1, 1] (z' = 2z - w), and the half-pixel shift of the pixel centres.
  const Viewport& vp = CurrentViewport();
  Matrix post = Matrix::Identity();
  post.m[2][2] = 2.0f;
  post.m[3][2] = -1.0f;
  post.m[3][0] = 2.0f * kPixelShift / static_cast<float>(vp.width);
  post.m[3][1] = -2.0f * kPixelShift / static_cast<float>(vp.height);
  const Matrix projection = Multiply(Projection(), post);
  const Matrix model_view = Multiply(World(), View());
  if (sent_.transforms_sent && !sent_.transforms_pretransformed && SameMatrix(projection, sent_.projection) &&
      SameMatrix(model_view, sent_.model_view)) {
    return;
  }
  sent_.transforms_sent = true;
  sent_.transforms_pretransformed = false;
  sent_.projection = projection;
  sent_.model_view = model_view;
  gl_.MatrixMode(GL_PROJECTION);
  gl_.LoadMatrixf(projection.Data());
  gl_.MatrixMode(GL_MODELVIEW);
  gl_.LoadMatrixf(model_view.Data());
}

void GlDevice::BuildScreenPositions(const DrawCall& draw) {
  // Pixels to clip space for the current viewport; GL then divides by w
  // again, so the interpolation stays perspective-correct with w = 1 / rhw.
  const Viewport& vp = CurrentViewport();
  const float sx = 2.0f / static_cast<float>(vp.width);
  const float sy = 2.0f / static_cast<float>(vp.height);
  const float depth_span = vp.max_z - vp.min_z;
  screen_positions_.resize(static_cast<size_t>(draw.vertex_count) * 4);
  fog_coords_.resize(draw.vertex_count);
  for (uint32_t i = 0; i < draw.vertex_count; ++i) {
    float v[4];
    std::memcpy(v, draw.vertices + static_cast<size_t>(i) * draw.layout.stride + draw.layout.position, sizeof v);
    float w = 1.0f / v[3];
    if (!std::isfinite(w) || w <= 0.0f) w = 1.0f;
    const float nx = (v[0] + kPixelShift - static_cast<float>(vp.x)) * sx - 1.0f;
    const float ny = 1.0f - (v[1] + kPixelShift - static_cast<float>(vp.y)) * sy;
    // Their z is the final depth, untouched by the viewport's depth range.
    const float nz = depth_span > 0.0f ? (v[2] - vp.min_z) / depth_span * 2.0f - 1.0f : v[2] * 2.0f - 1.0f;
    float* out = &screen_positions_[static_cast<size_t>(i) * 4];
    out[0] = nx * w;
    out[1] = ny * w;
    out[2] = nz * w;
    out[3] = w;
    fog_coords_[i] = w;
  }
}

void GlDevice::BindBuffer(GLenum target, GLuint name) {
  GLuint& bound = target == GL_ELEMENT_ARRAY_BUFFER ? bound_element_buffer_ : bound_array_buffer_;
  if (bound == name) return;
  gl_.BindBuffer(target, name);
  bound = name;
}

void GlDevice::BindCopy(GLenum target, const void* buffer, const uint8_t* data, uint32_t length, uint64_t version) {
  GlBuffer& copy = buffers_[buffer];
  if (copy.name == 0) gl_.GenBuffers(1, &copy.name);
  BindBuffer(target, copy.name);
  if (copy.version == version) return;
  gl_.BufferData(target, static_cast<GLsizeiptr>(length), data, GL_DYNAMIC_DRAW);
  copy.version = version;
}

uintptr_t GlDevice::VertexSource(const DrawCall& draw) {
  // Pre-transformed positions are rebuilt in memory at every draw, so those
  // draws read their other components from memory too.
  if (draw.buffer == nullptr || draw.layout.pretransformed) {
    BindBuffer(GL_ARRAY_BUFFER, 0);
    return reinterpret_cast<uintptr_t>(draw.vertices);
  }
  BindCopy(GL_ARRAY_BUFFER, draw.buffer, draw.buffer->Data(), draw.buffer->Length(), draw.buffer->Version());
  // With a buffer bound, array pointers are offsets into it.
  return draw.buffer_offset;
}

uintptr_t GlDevice::IndexSource(const DrawCall& draw) {
  // Indices from memory are copied by the driver at every draw; a buffer's
  // copy crosses over once per change.
  if (draw.index_buffer == nullptr) {
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return reinterpret_cast<uintptr_t>(draw.indices);
  }
  const IndexBuffer& buffer = *draw.index_buffer;
  BindCopy(GL_ELEMENT_ARRAY_BUFFER, &buffer, buffer.Data(), buffer.Length(), buffer.Version());
  return draw.index_offset;
}

void GlDevice::SetArrays(const DrawCall& draw, bool fogged) {
  const VertexLayout& layout = draw.layout;
  const auto stride = static_cast<GLsizei>(layout.stride);
  const bool fog_coords = layout.pretransformed && fogged;
  arrays_.Use(layout, fog_coords);
  const uintptr_t vertices = VertexSource(draw);
  const auto at = [vertices](int offset) { return reinterpret_cast<const void*>(vertices + static_cast<uintptr_t>(offset)); };
  if (layout.pretransformed) {
    gl_.VertexPointer(4, GL_FLOAT, 0, screen_positions_.data());
  } else {
    gl_.VertexPointer(3, GL_FLOAT, stride, at(layout.position));
  }
  if (layout.normal >= 0) gl_.NormalPointer(GL_FLOAT, stride, at(layout.normal));
  if (layout.diffuse >= 0) gl_.ColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, at(layout.diffuse));
  if (layout.texcoord >= 0) gl_.TexCoordPointer(2, GL_FLOAT, stride, at(layout.texcoord));
  if (fog_coords) gl_.FogCoordPointer(GL_FLOAT, 0, fog_coords_.data());
}

bool GlDevice::DoDraw(const DrawCall& draw) {
  const bool pretransformed = draw.layout.pretransformed;
  ApplyViewport();
  const bool fogged = ApplyRenderStates(pretransformed, draw.layout.diffuse >= 0);
  ApplyTextureStage();
  ApplyTransforms(pretransformed);
  if (pretransformed) BuildScreenPositions(draw);
  SetArrays(draw, fogged);
  const GLenum mode = PrimitiveMode(draw.type);
  if (draw.indices != nullptr) {
    // The range is checked already; given, it spares the driver a pass over the indices.
    const uintptr_t indices = IndexSource(draw);
    gl_.DrawRangeElements(mode, draw.min_index, draw.vertex_count - 1, static_cast<GLsizei>(draw.index_count),
                          draw.index_format == Format::kIndex32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                          reinterpret_cast<const void*>(indices));
  } else {
    gl_.DrawArrays(mode, 0, static_cast<GLsizei>(draw.vertex_count));
  }
  return true;
}

}  // namespace plat::gfx::detail
