/*
 * Builds simple rigid models and their textures. Quad and Tri append vertices and index triangles
 * to a RigidPart; Box and the model functions put shapes together from them; Model wraps one part
 * in a two-sided skin with a single root bone and two spheres. Each texture starts from an
 * all-zero ARGB bitmap from Blank, so any pixel that is never drawn stays fully transparent.
 * WriteVillageModels writes every model, texture and the pine tree file under the root, keeps
 * going after a failed write, and returns false if any write failed.
 */
#include "WorldModels.h"

#include <cmath>
#include <cstdlib>

#include "ImageWriters.h"
#include "WorldFiles.h"

namespace worldwrite {

namespace {

using modelwrite::RigidPart;
using modelwrite::Vec3;

// A quad a, b, c, d (in order around it) with the texture's band v0..v1.
void Quad(RigidPart* part, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float v0, float v1) {
  // Indices are 16-bit and offset from the current vertex count, so a part must stay under 65536
  // vertices.
  const uint16_t first = static_cast<uint16_t>(part->vertices.size());
  part->vertices.push_back({a, 0.0f, v0});
  part->vertices.push_back({b, 1.0f, v0});
  part->vertices.push_back({c, 1.0f, v1});
  part->vertices.push_back({d, 0.0f, v1});
  // Two triangles, a-b-c and a-c-d, share the diagonal from a to c. u runs from 0 at a to 1 at b,
  // and v0 is the texture row of the a-b edge.
  for (int k : {0, 1, 2, 0, 2, 3}) part->indices.push_back(static_cast<uint16_t>(first + k));
}

void Tri(RigidPart* part, const Vec3& a, const Vec3& b, const Vec3& c, float v0, float v1) {
  const uint16_t first = static_cast<uint16_t>(part->vertices.size());
  // The apex samples the middle of the top row of the band, and the two base corners sample its
  // bottom row.
  part->vertices.push_back({a, 0.5f, v0});
  part->vertices.push_back({b, 1.0f, v1});
  part->vertices.push_back({c, 0.0f, v1});
  for (int k : {0, 1, 2}) part->indices.push_back(static_cast<uint16_t>(first + k));
}

// Walls of a box from y0 to y1, half sizes hx, hz, around (cx, cz).
void Box(RigidPart* part, float cx, float cz, float hx, float hz, float y0, float y1, float v0, float v1) {
  // The corners are laid out at height 0; each quad below puts in its own y0 or y1.
  const Vec3 c[4] = {{cx - hx, 0, cz - hz}, {cx + hx, 0, cz - hz}, {cx + hx, 0, cz + hz}, {cx - hx, 0, cz + hz}};
  for (int i = 0; i < 4; ++i) {
    const Vec3& p = c[i];
    const Vec3& q = c[(i + 1) % 4];
    // Each wall runs from the top edge p to q and down to the bottom edge.
    Quad(part, {p.x, y1, p.z}, {q.x, y1, q.z}, {q.x, y0, q.z}, {p.x, y0, p.z}, v0, v1);
  }
  // The cap uses v0 for both rows, so the whole top samples one row of the texture.
  Quad(part, {c[0].x, y1, c[0].z}, {c[1].x, y1, c[1].z}, {c[2].x, y1, c[2].z}, {c[3].x, y1, c[3].z}, v0, v0);
}

modelwrite::Bytes Model(const std::string& texture, const RigidPart& part, float mainRadius, float height) {
  modelwrite::Skin skin;
  skin.twoSided = 1;
  skin.kind = 0;
  skin.textures = {texture};
  skin.rigid.push_back(part);
  modelwrite::Skeleton skeleton;
  modelwrite::BoneRec root;
  root.name = "Root";
  root.track.animated = false;
  skeleton.bones.push_back(root);
  // Both spheres sit at half the height, and View is 1.2 times as wide as Main. For the village
  // hut, Main has radius sqrt(30² + 22²) / 2 ≈ 18.6 and its centre is at y 15.
  skeleton.volumes.push_back({"Main", {0, height * 0.5f, 0}, mainRadius});
  skeleton.volumes.push_back({"View", {0, height * 0.5f, 0}, mainRadius * 1.2f});
  return modelwrite::ModelBytes(skin, skeleton);
}

uint32_t Shade(uint32_t argb, int amount) {
  auto channel = [&](int shift) {
    const int c = static_cast<int>((argb >> shift) & 0xFF) + amount;
    // Each colour channel is clamped to 0..255; alpha is kept as it is.
    return static_cast<uint32_t>(c < 0 ? 0 : c > 255 ? 255 : c) << shift;
  };
  return (argb & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

plat::gfxutil::Bitmap Blank(uint32_t size) {
  plat::gfxutil::Bitmap b;
  b.width = b.height = size;
  b.argb.assign(size_t{size} * size, 0u);
  return b;
}

}  // namespace

modelwrite::Bytes HutModel(const std::string& texture, float w, float d, float h, float r) {
  RigidPart part;
  part.name = "Hut";
  Box(&part, 0, 0, w * 0.5f, d * 0.5f, 0, h, 0.0f, 0.6f);
  const Vec3 apex{0, h + r, 0};
  // The eaves overhang the walls by 2 units on every side.
  const float hx = w * 0.5f + 2.0f, hz = d * 0.5f + 2.0f;
  const Vec3 e[4] = {{-hx, h, -hz}, {hx, h, -hz}, {hx, h, hz}, {-hx, h, hz}};
  for (int i = 0; i < 4; ++i) Tri(&part, apex, e[i], e[(i + 1) % 4], 0.62f, 1.0f);
  // The radius is half of the wall footprint's diagonal; it leaves out the overhang and the
  // height.
  return Model(texture, part, std::sqrt(w * w + d * d) * 0.5f, h + r);
}

modelwrite::Bytes WellModel(const std::string& texture) {
  RigidPart part;
  part.name = "Well";
  Box(&part, 0, 0, 6, 6, 0, 5, 0.0f, 0.6f);
  // Two thin posts at x = ±5 rise from the box top at 5 up to 16, and a one-unit beam spans them
  // at z = -1.
  Box(&part, -5, 0, 0.6f, 0.6f, 5, 16, 0.62f, 1.0f);
  Box(&part, 5, 0, 0.6f, 0.6f, 5, 16, 0.62f, 1.0f);
  Quad(&part, {-6, 16, -1}, {6, 16, -1}, {6, 17, -1}, {-6, 17, -1}, 0.62f, 1.0f);
  return Model(texture, part, 8.0f, 16.0f);
}

modelwrite::Bytes GrassModel(const std::string& texture, float s) {
  RigidPart part;
  part.name = "Grass";
  const float h = s * 0.5f;
  // Two quads cross at right angles, one in the x-y plane and one in the z-y plane, both centred
  // on the origin.
  Quad(&part, {-h, s, 0}, {h, s, 0}, {h, 0, 0}, {-h, 0, 0}, 0.0f, 1.0f);
  Quad(&part, {0, s, -h}, {0, s, h}, {0, 0, h}, {0, 0, -h}, 0.0f, 1.0f);
  return Model(texture, part, h, s);
}

plat::gfxutil::Bitmap HutTexture() {
  plat::gfxutil::Bitmap b = Blank(64);
  for (uint32_t y = 0; y < 64; ++y) {
    for (uint32_t x = 0; x < 64; ++x) {
      // Rows 0..37 are walls and the rest roof, matching the models' bands: v 0..0.6 covers about
      // 38 of the 64 rows, and v from 0.62 starts the roof.
      uint32_t c = y < 38 ? 0xFFC8A878u : 0xFF8A3A2Au;  // plaster walls, red roof
      if (y < 38 && (x % 16 == 0 || y % 12 == 0)) c = 0xFF6A4A2Au;  // timber frame
      // Every sixth roof row from row 40 on is darkened by 40 in each channel.
      if (y >= 40 && y % 6 == 0) c = Shade(c, -40);                  // roof tiles
      b.argb[size_t{y} * 64 + x] = c;
    }
  }
  return b;
}

plat::gfxutil::Bitmap BarkTexture() {
  plat::gfxutil::Bitmap b = Blank(32);
  for (uint32_t y = 0; y < 32; ++y) {
    // Every fifth column is darkened by 25 to give bark stripes.
    for (uint32_t x = 0; x < 32; ++x) b.argb[size_t{y} * 32 + x] = Shade(0xFF6B4A2Eu, (x % 5 == 0) ? -25 : 0);
  }
  return b;
}

plat::gfxutil::Bitmap LeafTexture() {
  plat::gfxutil::Bitmap b = Blank(64);
  for (uint32_t y = 0; y < 64; ++y) {
    // A crown narrowing to the top: wide at the bottom edge, a point at the top.
    const float half = 4.0f + 28.0f * static_cast<float>(y) / 63.0f;
    for (uint32_t x = 0; x < 64; ++x) {
      // Distance from the centre column, 31.5. In row 0 the half-width is 4, which keeps columns
      // 28..35; in row 63 it is 32, which covers the whole row.
      const float dx = std::fabs(static_cast<float>(x) - 31.5f);
      if (dx > half) continue;
      b.argb[size_t{y} * 64 + x] = Shade(0xFF2E7A2Eu, ((x * 7 + y * 3) % 11 < 3) ? -30 : 0);
    }
  }
  return b;
}

plat::gfxutil::Bitmap GrassTexture() {
  plat::gfxutil::Bitmap b = Blank(32);
  for (uint32_t x = 2; x < 32; x += 4) {
    // Each blade is two pixels wide, columns x and x+1, every fourth column, and its top row lies
    // between 4 and 15. For x = 2 the top is 4 + 10 % 12 = 14.
    const uint32_t top = 4 + (x * 5) % 12;
    for (uint32_t y = top; y < 32; ++y) b.argb[size_t{y} * 32 + x] = b.argb[size_t{y} * 32 + x + 1] = 0xFF4FA03Au;
  }
  return b;
}

bool WriteVillageModels(const std::string& root) {
  bool ok = true;
  // `&=` keeps writing the remaining files after one fails. The Roc stone is a small hut shape,
  // and the well reuses the hut texture.
  ok &= modelwrite::WriteFile(root + kHutModel, HutModel(kHutTex, 30, 22, 18, 12));
  ok &= modelwrite::WriteFile(root + kWellModel, WellModel(kHutTex));
  ok &= modelwrite::WriteFile(root + kRocStoneModel, HutModel(kHutTex, 7, 7, 14, 6));
  ok &= modelwrite::WriteFile(root + kGrassModel, GrassModel(kGrassTex, 8));
  ok &= modelwrite::WriteFile(root + kHutTex, imagewrite::Png(HutTexture()));
  ok &= modelwrite::WriteFile(root + kBarkTex, imagewrite::Png(BarkTexture()));
  ok &= modelwrite::WriteFile(root + kLeafTex, imagewrite::Png(LeafTexture()));
  ok &= modelwrite::WriteFile(root + kGrassTex, imagewrite::Png(GrassTexture()));
  ok &= modelwrite::WriteFile(root + kPineTree, Tolm::tre::Encode(PineShape()));
  return ok;
}

}  // namespace worldwrite
