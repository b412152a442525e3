// Vertex format decoding: components in their fixed order, each at the next offset.
#include "platform/gfx/fvf.h"

namespace plat::gfx {

bool DescribeVertexFormat(uint32_t format, VertexLayout* out) {
  constexpr uint32_t kKnown = fvf::kXyz | fvf::kXyzRhw | fvf::kNormal | fvf::kDiffuse | fvf::kTex1;
  if ((format & ~kKnown) != 0) return false;
  const uint32_t position = format & (fvf::kXyz | fvf::kXyzRhw);
  if (position != fvf::kXyz && position != fvf::kXyzRhw) return false;
  // Transformed vertices have no normal to light.
  if (position == fvf::kXyzRhw && (format & fvf::kNormal) != 0) return false;

  VertexLayout layout;
  uint32_t offset = 0;
  layout.position = 0;
  layout.pretransformed = position == fvf::kXyzRhw;
  offset += layout.pretransformed ? 16 : 12;
  if (format & fvf::kNormal) {
    layout.normal = static_cast<int>(offset);
    offset += 12;
  }
  if (format & fvf::kDiffuse) {
    layout.diffuse = static_cast<int>(offset);
    offset += 4;
  }
  if (format & fvf::kTex1) {
    layout.texcoord = static_cast<int>(offset);
    offset += 8;
  }
  layout.stride = offset;
  if (out != nullptr) *out = layout;
  return true;
}

}  // namespace plat::gfx
