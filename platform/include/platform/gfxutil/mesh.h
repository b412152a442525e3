#pragma once
// Sphere and cylinder meshes of the classic 3D helper library: indexed
// triangle lists of position + normal vertices (vertex format 0x012), front
// faces clockwise on the screen when seen from outside, so the default
// counter-clockwise culling shows the outside.
//
// Both lie around the z axis, centred on the origin:
// - the sphere has its poles at z = +radius and z = -radius; slices cut it
//   like an orange around z, stacks like a loaf along z;
// - the cylinder runs from z = -length/2 (radius1) to z = +length/2
//   (radius2), with a closed cap at each end.
// The engine's shape drawing places the cylinder with a frame whose third
// row is the shape's unit direction, so +z runs along that direction.
#include <cstdint>
#include <vector>

#include "platform/export.h"
#include "platform/gfx/device.h"

namespace plat::gfxutil {

struct MeshVertex {
  float position[3];
  float normal[3];
};
static_assert(sizeof(MeshVertex) == 24, "vertex format 0x012 is 24 bytes");

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // three per triangle
  uint32_t TriangleCount() const { return static_cast<uint32_t>(indices.size() / 3); }
};

// False (and an empty mesh) for a radius or length below zero, fewer than 2
// slices, fewer than 2 sphere stacks or 1 cylinder stack, or a mesh too large
// for 16-bit indices.
PLATFORM_API bool CreateSphere(float radius, uint32_t slices, uint32_t stacks, Mesh* out);
PLATFORM_API bool CreateCylinder(float radius1, float radius2, float length, uint32_t slices, uint32_t stacks,
                                 Mesh* out);

// Draws the whole mesh (its one subset) with the device's current states.
PLATFORM_API bool DrawMesh(gfx::Device& device, const Mesh& mesh);

}  // namespace plat::gfxutil
