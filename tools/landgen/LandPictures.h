#pragma once
// The land's textures: 128 x 128 pictures of a 4 x 4 tile atlas (ground) or
// the 4 x 2 wall atlas, in a few plain patterns.
#include <cstdint>
#include <string>

#include "platform/gfxutil/image.h"

namespace landgen {

// False for an unknown pattern name. Patterns: grass, dirt, sand, rock, wall, snow.
bool DrawPattern(const std::string& pattern, plat::gfxutil::Bitmap* out);
// The pattern's base colour (ARGB); false for an unknown pattern name.
bool PatternColour(const std::string& pattern, uint32_t* argb);

}  // namespace landgen
