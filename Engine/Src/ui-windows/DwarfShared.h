#pragma once
// Small helpers the window layer's classes share: textures of the group
// "Dwarf", quads of screen-space vertices and safe number conversions.
#include <string>

#include "TolmTypes.h"
#include "Vtx3D.h"

class RcTex;

namespace DwarfShared {

constexpr float kDepth = 0.5f;
constexpr float kRhw = 2.0f;

// The texture of that name in the group "Dwarf" (loaded on first use), or
// null while there is no resource manager.
RcTex* Texture(const std::string& name);
// The texture's resource name, empty for none.
std::string NameOf(const RcTex* texture);

// Binds the texture to stage 0, or clears stage 0 for none.
void Bind(RcTex* texture);
// Draws four vertices (top-left, top-right, bottom-left, bottom-right) as a strip.
void DrawStrip(const BVtx3D* quad);
// Draws three vertices as one triangle.
void DrawTriangle(const BVtx3D* triangle);

void PlaceQuad(BVtx3D* quad, float left, float top, float right, float bottom);
void TexQuad(BVtx3D* quad, float u0, float v0, float u1, float v1);

// A stored fraction times 255, truncated, as the integer a colour channel takes.
s32 Truncated(float value);

}  // namespace DwarfShared
