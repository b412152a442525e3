#pragma once
// The classic state values in GL terms.
#include <cstdint>

#include "gfx/gl_functions.h"
#include "platform/gfx/format.h"
#include "platform/gfx/types.h"

namespace plat::gfx::detail {

struct GlBlend {
  GLenum source;
  GLenum dest;
};
// The pair to use for the source and destination factors; the "both" source
// factors decide the destination too.
GlBlend BlendFactors(uint32_t source, uint32_t dest);
// Comparison functions map one to one (never ... always); unknown: always.
GLenum CompareFunction(uint32_t value);
GLenum PrimitiveMode(PrimitiveType type);
GLenum AddressMode(uint32_t value);

// How a texture of a format is sent to GL.
struct GlPixelFormat {
  GLint internal_format;
  GLenum format;
  GLenum type;
};
bool PixelFormatFor(Format format, GlPixelFormat* out);

// A texture stage argument as a combiner source and operand.
struct GlCombineArg {
  GLint source;
  GLint operand;
};
GlCombineArg CombineArg(uint32_t argument, bool alpha);

struct GlCombineOp {
  GLint mode;
  GLfloat scale;
  bool uses_arg2;
  bool second_is_first;  // "select argument 2": the combiner's source 0 is argument 2
};
GlCombineOp CombineOp(uint32_t op);

void ArgbToFloats(uint32_t argb, GLfloat out[4]);

}  // namespace plat::gfx::detail
