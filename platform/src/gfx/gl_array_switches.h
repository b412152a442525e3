#pragma once
// The client-array switches of the GL draw path and the constant normal and
// colour that stand in for a missing array, sent only when they change:
// consecutive draws of one kind of vertex then send none of them.
#include "gfx/gl_functions.h"
#include "platform/gfx/fvf.h"

namespace plat::gfx::detail {

class GlArraySwitches {
 public:
  enum Array { kVertex, kNormal, kColor, kTexCoord, kFogCoord, kArrayCount };

  explicit GlArraySwitches(const GlFunctions& gl) : gl_(gl) {}

  // The arrays a draw of vertices laid out so reads (the fog coordinates:
  // pre-transformed vertices under fog), and the constants standing in for
  // a missing normal (0, 0, 1) and colour (opaque white).
  void Use(const VertexLayout& layout, bool fog_coords) {
    Set(kVertex, true);
    Set(kNormal, layout.normal >= 0);
    if (layout.normal < 0) SetConstantNormal();
    Set(kColor, layout.diffuse >= 0);
    if (layout.diffuse < 0) SetConstantWhite();
    Set(kTexCoord, layout.texcoord >= 0);
    Set(kFogCoord, fog_coords);
  }

 private:
  void Set(Array array, bool on) {
    Known& known = arrays_[array];
    if (known.sent && known.on == on) return;
    const GLenum name = kNames[array];
    if (on) {
      gl_.EnableClientState(name);
    } else {
      gl_.DisableClientState(name);
    }
    known.sent = true;
    known.on = on;
    // A draw with the array on leaves the current value undefined in GL.
    if (on && array == kNormal) normal_sent_ = false;
    if (on && array == kColor) color_sent_ = false;
  }

  void SetConstantNormal() {
    if (normal_sent_) return;
    gl_.Normal3f(0.0f, 0.0f, 1.0f);
    normal_sent_ = true;
  }

  void SetConstantWhite() {
    if (color_sent_) return;
    gl_.Color4f(1.0f, 1.0f, 1.0f, 1.0f);
    color_sent_ = true;
  }

  struct Known {
    bool sent = false;
    bool on = false;
  };
  static constexpr GLenum kNames[kArrayCount] = {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY,
                                                 GL_TEXTURE_COORD_ARRAY, GL_FOG_COORD_ARRAY};

  const GlFunctions& gl_;
  Known arrays_[kArrayCount];
  bool normal_sent_ = false;
  bool color_sent_ = false;
};

}  // namespace plat::gfx::detail
