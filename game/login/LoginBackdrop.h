#pragma once
// The quiet backdrop of the character screens: a dusk gradient over the whole
// screen, from a dark blue-grey at the top to near black at the bottom, so the
// figures and the windows stand out against it.
#include "TolmTypes.h"

namespace login_backdrop {

constexpr u32 kTop = 0xFF46566E;
constexpr u32 kBottom = 0xFF242C3A;

// Draws it; the caller has begun the scene.
void Draw();

}  // namespace login_backdrop
