// Tables from the classic state values to GL.
#include "gfx/gl_tables.h"

namespace plat::gfx::detail {
namespace {

// Maps one blend value to its GL factor. Any value not listed, including the two "both" values,
// falls back to GL_ONE.
GLenum Factor(uint32_t value) {
  switch (value) {
    case blend::kZero: return GL_ZERO;
    case blend::kOne: return GL_ONE;
    case blend::kSrcColor: return GL_SRC_COLOR;
    case blend::kInvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case blend::kSrcAlpha: return GL_SRC_ALPHA;
    case blend::kInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case blend::kDestAlpha: return GL_DST_ALPHA;
    case blend::kInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case blend::kDestColor: return GL_DST_COLOR;
    case blend::kInvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case blend::kSrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
  }
}

}  // namespace

GlBlend BlendFactors(uint32_t source, uint32_t dest) {
  // Both "both" values fix the pair and ignore dest. kBothSrcAlpha gives source alpha with its
  // complement on the destination, and kBothInvSrcAlpha gives the reverse pair.
  if (source == blend::kBothSrcAlpha) return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  if (source == blend::kBothInvSrcAlpha) return {GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA};
  // Saturated alpha is a source factor only.
  GLenum d = Factor(dest);
  // The "both" values only mean something as a source, so as a destination they also become
  // GL_ZERO instead of Factor's GL_ONE default.
  if (dest == blend::kSrcAlphaSat || dest == blend::kBothSrcAlpha || dest == blend::kBothInvSrcAlpha) d = GL_ZERO;
  return {Factor(source), d};
}

GLenum CompareFunction(uint32_t value) {
  // A value outside the kNever ... kAlways range falls back to GL_ALWAYS, so the test always
  // passes.
  if (value < cmp::kNever || value > cmp::kAlways) return GL_ALWAYS;
  // GL_NEVER ... GL_ALWAYS are consecutive, so the offset from kNever is added to GL_NEVER. For
  // example, kNever + 1 maps to GL_NEVER + 1. This holds only while the classic values keep GL's
  // order.
  return GL_NEVER + (value - cmp::kNever);
}

GLenum PrimitiveMode(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::kPointList: return GL_POINTS;
    case PrimitiveType::kLineList: return GL_LINES;
    case PrimitiveType::kLineStrip: return GL_LINE_STRIP;
    case PrimitiveType::kTriangleList: return GL_TRIANGLES;
    case PrimitiveType::kTriangleStrip: return GL_TRIANGLE_STRIP;
    case PrimitiveType::kTriangleFan: return GL_TRIANGLE_FAN;
  }
  // Reached only when type holds a value that no case names; such draws use triangles.
  return GL_TRIANGLES;
}

GLenum AddressMode(uint32_t value) {
  switch (value) {
    case texaddress::kMirror: return GL_MIRRORED_REPEAT;
    case texaddress::kClamp: return GL_CLAMP_TO_EDGE;
    case texaddress::kBorder: return GL_CLAMP_TO_BORDER;
    case texaddress::kMirrorOnce: return GL_MIRROR_CLAMP_TO_EDGE;
    // Every other value, wrap included, repeats.
    default: return GL_REPEAT;
  }
}

// Scans the fixed table. On a hit it copies the GL triple into out and returns true. On a miss it
// leaves out untouched and returns false.
bool PixelFormatFor(Format format, GlPixelFormat* out) {
  struct Row {
    Format format;
    GlPixelFormat gl;
  };
  // Formats without alpha get an internal format without it, so they sample opaque.
  // A4R4G4B4 is stored as it comes (the driver takes it without converting);
  // it samples the same as when widened, since x / 15 is what widening gives.
  static const Row kRows[] = {
      {Format::kR8G8B8, {GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE}},
      {Format::kA8R8G8B8, {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV}},
      {Format::kX8R8G8B8, {GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV}},
      {Format::kR5G6B5, {GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5}},
      {Format::kX1R5G5B5, {GL_RGB8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV}},
      {Format::kA1R5G5B5, {GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV}},
      {Format::kA4R4G4B4, {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV}},
  };
  for (const Row& row : kRows) {
    if (row.format == format) {
      *out = row.gl;
      return true;
    }
  }
  return false;
}

// Starts from the primary colour with a colour or alpha operand, then picks the source from the
// select bits alone. The complement and replicate flags only shape the operand.
GlCombineArg CombineArg(uint32_t argument, bool alpha) {
  GlCombineArg out{GL_PRIMARY_COLOR, alpha ? GL_SRC_ALPHA : GL_SRC_COLOR};
  switch (argument & texarg::kSelectMask) {
    case texarg::kCurrent: out.source = GL_PREVIOUS; break;
    case texarg::kTexture: out.source = GL_TEXTURE; break;
    case texarg::kTFactor: out.source = GL_CONSTANT; break;
    default: out.source = GL_PRIMARY_COLOR; break;  // diffuse; specular is not kept apart
  }
  const bool complement = (argument & texarg::kComplement) != 0;
  // An alpha argument always reads alpha; for colour, replicate switches to the alpha operand. For
  // example, kTexture | kComplement with alpha false gives GL_TEXTURE with GL_ONE_MINUS_SRC_COLOR.
  const bool replicate = alpha || (argument & texarg::kAlphaReplicate) != 0;
  if (replicate) {
    out.operand = complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
  } else {
    out.operand = complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
  }
  return out;
}

// Both selects replace. kSelectArg2 sets second_is_first so that the caller feeds argument 2 as
// the source GL_REPLACE reads. Unknown ops modulate at scale 1.
GlCombineOp CombineOp(uint32_t op) {
  switch (op) {
    case texop::kSelectArg1: return {GL_REPLACE, 1.0f, false, false};
    case texop::kSelectArg2: return {GL_REPLACE, 1.0f, false, true};
    case texop::kModulate2x: return {GL_MODULATE, 2.0f, true, false};
    case texop::kModulate4x: return {GL_MODULATE, 4.0f, true, false};
    case texop::kAdd: return {GL_ADD, 1.0f, true, false};
    case texop::kAddSigned: return {GL_ADD_SIGNED, 1.0f, true, false};
    case texop::kAddSigned2x: return {GL_ADD_SIGNED, 2.0f, true, false};
    case texop::kSubtract: return {GL_SUBTRACT, 1.0f, true, false};
    default: return {GL_MODULATE, 1.0f, true, false};
  }
}

// Unpacks 0xAARRGGBB into RGBA order in 0 ... 1. For example, 0x80FF0000 gives {1, 0, 0, 128/255 ≈
// 0.502}.
void ArgbToFloats(uint32_t argb, GLfloat out[4]) {
  out[0] = static_cast<GLfloat>(argb >> 16 & 0xFF) / 255.0f;
  out[1] = static_cast<GLfloat>(argb >> 8 & 0xFF) / 255.0f;
  out[2] = static_cast<GLfloat>(argb & 0xFF) / 255.0f;
  out[3] = static_cast<GLfloat>(argb >> 24 & 0xFF) / 255.0f;
}

}  // namespace plat::gfx::detail
