// Sphere and cylinder meshes around the z axis.
#include "platform/gfxutil/mesh.h"

#include <cmath>
#include <limits>

namespace plat::gfxutil {
namespace {

constexpr float kPi = 3.14159265358979f;
// Indices are stored as uint16_t, so every vertex index must fit in 16 bits.
constexpr size_t kMaxVertices = std::numeric_limits<uint16_t>::max();

void Add(Mesh* mesh, float px, float py, float pz, float nx, float ny, float nz) {
  mesh->vertices.push_back(MeshVertex{{px, py, pz}, {nx, ny, nz}});
}

// The narrowing cast is harmless only because both creators check the vertex count against
// kMaxVertices before adding anything.
void Triangle(Mesh* mesh, size_t a, size_t b, size_t c) {
  mesh->indices.push_back(static_cast<uint16_t>(a));
  mesh->indices.push_back(static_cast<uint16_t>(b));
  mesh->indices.push_back(static_cast<uint16_t>(c));
}

// The band between two rings of `slices` vertices, `upper` at the higher z,
// wound to face outward.
void Band(Mesh* mesh, size_t upper, size_t lower, uint32_t slices) {
  for (uint32_t j = 0; j < slices; ++j) {
    // The modulo wraps the last slice back to vertex 0 of each ring, closing the band. For
    // example, with 4 slices, j = 3 pairs with 0.
    const uint32_t next = (j + 1) % slices;
    Triangle(mesh, upper + j, lower + j, upper + next);
    Triangle(mesh, upper + next, lower + j, lower + next);
  }
}

// A fan from `centre` to a ring; `top` caps face +z, the others -z.
void Cap(Mesh* mesh, size_t centre, size_t ring, uint32_t slices, bool top) {
  for (uint32_t j = 0; j < slices; ++j) {
    const uint32_t next = (j + 1) % slices;
    if (top) {
      Triangle(mesh, centre, ring + j, ring + next);
    } else {
      Triangle(mesh, centre, ring + next, ring + j);
    }
  }
}

}  // namespace

// `out` is emptied before the checks, so every refusal except a null `out` leaves an empty mesh.
// The layout is: the north pole at index 0, then stacks - 1 rings of `slices` vertices from index
// 1, then the south pole.
bool CreateSphere(float radius, uint32_t slices, uint32_t stacks, Mesh* out) {
  if (out == nullptr) return false;
  *out = Mesh{};
  // The negated test also rejects a NaN radius. At least 2 stacks are needed for one ring to
  // exist.
  if (!(radius >= 0.0f) || slices < 2 || stacks < 2) return false;
  // For example, 8 slices and 4 stacks give 2 + 8 * 3 = 26 vertices.
  if (2 + static_cast<size_t>(slices) * (stacks - 1) > kMaxVertices) return false;
  Mesh& mesh = *out;
  Add(&mesh, 0, 0, radius, 0, 0, 1);
  for (uint32_t i = 1; i < stacks; ++i) {
    // theta runs from 0 at +z toward pi at -z, so each later ring sits lower.
    const float theta = kPi * static_cast<float>(i) / static_cast<float>(stacks);
    for (uint32_t j = 0; j < slices; ++j) {
      const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
      const float nx = std::sin(theta) * std::cos(phi);
      const float ny = std::sin(theta) * std::sin(phi);
      const float nz = std::cos(theta);
      Add(&mesh, radius * nx, radius * ny, radius * nz, nx, ny, nz);
    }
  }
  const size_t bottom = mesh.vertices.size();
  Add(&mesh, 0, 0, -radius, 0, 0, -1);
  Cap(&mesh, 0, 1, slices, true);
  // Ring i sits above ring i + 1, giving stacks - 2 bands in all. With 2 stacks there is one ring,
  // no band, and both caps share that ring.
  for (uint32_t i = 0; i + 1 < stacks - 1; ++i) Band(&mesh, 1 + i * slices, 1 + (i + 1) * slices, slices);
  Cap(&mesh, bottom, 1 + static_cast<size_t>(stacks - 2) * slices, slices, false);
  return true;
}

// radius1 is at z = -length/2 and radius2 at +length/2. Each cap gets its own centre and ring with
// flat normals, separate from the side rings, so the rim edges stay sharp.
bool CreateCylinder(float radius1, float radius2, float length, uint32_t slices, uint32_t stacks, Mesh* out) {
  if (out == nullptr) return false;
  *out = Mesh{};
  if (!(radius1 >= 0.0f) || !(radius2 >= 0.0f) || !(length >= 0.0f) || slices < 2 || stacks < 1) return false;
  // Side rings plus two capped rings with centres. For example, 8 slices and 1 stack give 8 * 2 +
  // 2 * 9 = 34 vertices.
  if (static_cast<size_t>(slices) * (stacks + 1) + 2 * (static_cast<size_t>(slices) + 1) > kMaxVertices) return false;
  Mesh& mesh = *out;
  // Side normals lean toward the narrow end of a cone.
  const float lean = length > 0.0f ? (radius1 - radius2) / length : 0.0f;
  // (cos, sin, lean) has length sqrt(1 + lean²), so this scales the normal to unit length. For
  // example, radius1 2, radius2 1 and length 1 give lean 1, and the normal's z is about 0.707.
  const float norm = 1.0f / std::sqrt(1.0f + lean * lean);
  for (uint32_t k = 0; k <= stacks; ++k) {
    const float f = static_cast<float>(k) / static_cast<float>(stacks);
    const float z = -length / 2.0f + length * f;
    const float r = radius1 + (radius2 - radius1) * f;
    for (uint32_t j = 0; j < slices; ++j) {
      const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
      const float c = std::cos(phi);
      const float s = std::sin(phi);
      Add(&mesh, r * c, r * s, z, c * norm, s * norm, lean * norm);
    }
  }
  // Ring k + 1 has the higher z, so it is passed as `upper`.
  for (uint32_t k = 0; k < stacks; ++k) Band(&mesh, static_cast<size_t>(k + 1) * slices, static_cast<size_t>(k) * slices, slices);

  struct End {
    float z, radius, normal_z;
    bool top;
  };
  // The bottom end faces -z and the top faces +z, matching Cap's winding choice.
  const End ends[2] = {{-length / 2.0f, radius1, -1.0f, false}, {length / 2.0f, radius2, 1.0f, true}};
  for (const End& end : ends) {
    const size_t centre = mesh.vertices.size();
    Add(&mesh, 0, 0, end.z, 0, 0, end.normal_z);
    for (uint32_t j = 0; j < slices; ++j) {
      const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
      Add(&mesh, end.radius * std::cos(phi), end.radius * std::sin(phi), end.z, 0, 0, end.normal_z);
    }
    Cap(&mesh, centre, centre + 1, slices, end.top);
  }
  return true;
}

// Refuses a mesh with no vertices or fewer than three indices. Otherwise it sets the
// position-and-normal vertex format and draws straight from the mesh's arrays with 16-bit indices
// and a stride of sizeof(MeshVertex), returning the device's result.
bool DrawMesh(gfx::Device& device, const Mesh& mesh) {
  if (mesh.vertices.empty() || mesh.indices.size() < 3) return false;
  device.SetVertexFormat(gfx::fvf::kPositionNormal);
  return device.DrawIndexedPrimitiveUP(gfx::PrimitiveType::kTriangleList, 0,
                                       static_cast<uint32_t>(mesh.vertices.size()), mesh.TriangleCount(),
                                       mesh.indices.data(), gfx::Format::kIndex16, mesh.vertices.data(),
                                       sizeof(MeshVertex));
}

}  // namespace plat::gfxutil
