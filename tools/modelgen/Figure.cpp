/*
 * Builds the demo figures' skeletons, skins and texture from two bone tables, with one box per
 * bone. Each table row gives a bone's parent index, its rest offset from that parent, its box
 * corners, its texture band and its joint kind, and the row order is the bone numbering that
 * parents and motion swings refer to. FigureSkeleton pairs a table with one Motion: it samples a
 * rotation for each bone and frame and, for the root alone, a position. RigidFigure and SoftFigure
 * turn the same boxes into mesh parts whose texture coordinates fall inside one band of the 64 x
 * 64 texture that FigureTexture paints, so all three rely on the same band layout.
 */
#include "Figure.h"

#include <array>

namespace modelgen {
namespace {

using modelwrite::Vec3;

// Rows follow the Bone enum's order, and each parent index names an earlier row. The limb boxes
// hang down from their bone's origin (high y near 0), while the spine and head boxes rise from
// theirs; the root, Hips, rests 6.5 above the ground.
const std::vector<BoneShape> kUprightBones = {
    {"Hips", -1, {0, 6.5f, 0}, {-1.1f, -0.6f, -0.7f}, {1.1f, 0.6f, 0.7f}, kTrousers, Joint::kNone},
    {"Spine", Bone::kHips, {0, 0.5f, 0}, {-1.4f, 0, -0.75f}, {1.4f, 3.4f, 0.75f}, kShirt, Joint::kNone},
    {"Head", Bone::kSpine, {0, 3.6f, 0}, {-0.8f, 0.1f, -0.85f}, {0.8f, 1.9f, 0.85f}, kFace, Joint::kNone},
    {"ArmL", Bone::kSpine, {1.85f, 3.2f, 0}, {-0.4f, -2.1f, -0.4f}, {0.4f, 0.1f, 0.4f}, kShirt, Joint::kTop},
    {"ForeArmL", Bone::kArmL, {0, -2.1f, 0}, {-0.35f, -2.2f, -0.35f}, {0.35f, 0, 0.35f}, kSleeve, Joint::kTop},
    {"ArmR", Bone::kSpine, {-1.85f, 3.2f, 0}, {-0.4f, -2.1f, -0.4f}, {0.4f, 0.1f, 0.4f}, kShirt, Joint::kTop},
    {"ForeArmR", Bone::kArmR, {0, -2.1f, 0}, {-0.35f, -2.2f, -0.35f}, {0.35f, 0, 0.35f}, kSleeve, Joint::kTop},
    {"ThighL", Bone::kHips, {0.7f, -0.2f, 0}, {-0.55f, -3.1f, -0.55f}, {0.55f, 0.1f, 0.55f}, kTrousers, Joint::kTop},
    {"ShinL", Bone::kThighL, {0, -3.1f, 0}, {-0.45f, -3.2f, -0.5f}, {0.45f, 0, 0.7f}, kTrousers, Joint::kTop},
    {"ThighR", Bone::kHips, {-0.7f, -0.2f, 0}, {-0.55f, -3.1f, -0.55f}, {0.55f, 0.1f, 0.55f}, kTrousers, Joint::kTop},
    {"ShinR", Bone::kThighR, {0, -3.1f, 0}, {-0.45f, -3.2f, -0.5f}, {0.45f, 0, 0.7f}, kTrousers, Joint::kTop},
};

// Facing +z like the mannequin: a long body on four legs, the head held out
// in front and a tail behind. The paws reach the ground at rest.
using A = AnimalBone;
// Rows follow the AnimalBone enum's order. The chest joins the body at its back (kBack shares the
// low-z corners), the legs and paws share their top corners, and the body, head and tail blend
// with nothing in the soft skin.
const std::vector<BoneShape> kAnimalBones = {
    {"Body", -1, {0, 3.6f, -1.2f}, {-0.9f, -0.8f, -1.2f}, {0.9f, 0.8f, 1.2f}, kShirt, Joint::kNone},
    {"Chest", A::kBody, {0, 0.1f, 1.2f}, {-1.0f, -0.9f, 0}, {1.0f, 0.95f, 2.3f}, kShirt, Joint::kBack},
    {"Head", A::kChest, {0, 0.6f, 2.3f}, {-0.65f, -0.55f, -0.2f}, {0.65f, 0.7f, 1.7f}, kFace, Joint::kNone},
    {"FrontLegL", A::kChest, {0.65f, -0.6f, 1.6f}, {-0.3f, -1.6f, -0.3f}, {0.3f, 0.1f, 0.3f}, kShirt, Joint::kTop},
    {"FrontPawL", A::kFrontLegL, {0, -1.6f, 0}, {-0.25f, -1.5f, -0.25f}, {0.25f, 0, 0.45f}, kSleeve, Joint::kTop},
    {"FrontLegR", A::kChest, {-0.65f, -0.6f, 1.6f}, {-0.3f, -1.6f, -0.3f}, {0.3f, 0.1f, 0.3f}, kShirt, Joint::kTop},
    {"FrontPawR", A::kFrontLegR, {0, -1.6f, 0}, {-0.25f, -1.5f, -0.25f}, {0.25f, 0, 0.45f}, kSleeve, Joint::kTop},
    {"HindLegL", A::kBody, {0.6f, -0.5f, -0.5f}, {-0.35f, -1.6f, -0.45f}, {0.35f, 0.2f, 0.45f}, kShirt, Joint::kTop},
    {"HindPawL", A::kHindLegL, {0, -1.6f, 0}, {-0.25f, -1.5f, -0.25f}, {0.25f, 0, 0.45f}, kSleeve, Joint::kTop},
    {"HindLegR", A::kBody, {-0.6f, -0.5f, -0.5f}, {-0.35f, -1.6f, -0.45f}, {0.35f, 0.2f, 0.45f}, kShirt, Joint::kTop},
    {"HindPawR", A::kHindLegR, {0, -1.6f, 0}, {-0.25f, -1.5f, -0.25f}, {0.25f, 0, 0.45f}, kSleeve, Joint::kTop},
    {"Tail", A::kBody, {0, 0.4f, -1.2f}, {-0.25f, -0.25f, -2.3f}, {0.25f, 0.25f, 0}, kTrousers, Joint::kNone},
};

// Bands are horizontal strips of equal height, indexed by Band.
constexpr int kBandCount = 4;

// A box's eight corners, bit 0 high x, bit 1 high y, bit 2 high z.
Vec3 Corner(const BoneShape& b, int corner, float bulk) {
  // Bulk widens x and z only, so a heavier style keeps the figure's height. Example: corner 5
  // (binary 101) is high x, low y, high z.
  return Vec3{(corner & 1 ? b.high.x : b.low.x) * bulk, corner & 2 ? b.high.y : b.low.y,
              (corner & 4 ? b.high.z : b.low.z) * bulk};
}

// The six sides as corner numbers, wound so that each side faces out when the
// engine culls clockwise triangles.
constexpr std::array<std::array<int, 4>, 6> kSides = {{
    {0, 2, 6, 4},  // low x
    {1, 5, 7, 3},  // high x
    {0, 4, 5, 1},  // low y
    {2, 3, 7, 6},  // high y
    {0, 1, 3, 2},  // low z
    {4, 6, 7, 5},  // high z
}};
// Coordinates for a side's four corners in kSides order; v grows down the texture with the
// bitmap's rows, so (0, 1) is the band's lower left.
constexpr std::array<std::array<float, 2>, 4> kSideUV = {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}};

// Maps a side's 0..1 coordinate into the band's strip: u covers 0.05..0.95, and v a quarter-height
// strip inset the same way. Example: kShirt (1) with (0, 1) gives u 0.05 and v 0.25 + 0.95 / 4 =
// 0.4875.
std::array<float, 2> BandUV(Band band, const std::array<float, 2>& uv) {
  const float top = static_cast<float>(band) / kBandCount;
  // A little inside the band so that filtering does not reach the next one.
  return {0.05f + uv[0] * 0.9f, top + (0.05f + uv[1] * 0.9f) / kBandCount};
}

Vec3 Plus(const Vec3& a, const Vec3& b) { return Vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }

// Whether a corner lies at the joint with the parent, where the soft skin
// bends instead of breaking.
bool AtJoint(const BoneShape& b, int corner) {
  // A kTop box hangs below its origin, so its high-y corners lie at the parent; the chest's box
  // reaches forward from its origin, so its low-z corners lie at the body.
  switch (b.joint) {
    case Joint::kTop: return (corner & 2) != 0;
    case Joint::kBack: return (corner & 4) == 0;
    case Joint::kNone: return false;
  }
  // Reached only for a value outside the enum.
  return false;
}

}  // namespace

const Body& UprightBody() {
  static const Body body{kUprightBones, {{"Main", {0, 5.5f, 0}, 5.5f}, {"Pick", {0, 5.5f, 0}, 3.5f}}};
  return body;
}

// The spheres sit 3.0 up and 0.5 forward, within the long body.
const Body& AnimalBody() {
  static const Body body{kAnimalBones, {{"Main", {0, 3.0f, 0.5f}, 3.8f}, {"Pick", {0, 3.0f, 0.5f}, 3.0f}}};
  return body;
}

// The bone index passed to RotationAt is the row number, so the motion's swings must number bones
// in the body table's order. Every bone gets one rotation key per frame. Only the root also gets a
// position key per frame: its rest offset plus the motion's lift and shift. With frames, the
// root's track flags come out 3 and every other bone's 2.
modelwrite::Skeleton FigureSkeleton(const Motion& motion, const Body& body) {
  modelwrite::Skeleton s;
  s.frames = motion.frames;
  for (size_t index = 0; index < body.bones.size(); ++index) {
    const int i = static_cast<int>(index);
    const BoneShape& shape = body.bones[index];
    modelwrite::BoneRec bone;
    bone.name = shape.name;
    bone.parent = static_cast<int16_t>(shape.parent);
    bone.track.basePos = shape.rest;
    for (uint16_t f = 0; f < motion.frames; ++f) {
      bone.track.rotKeys.push_back(RotationAt(motion, i, f));
      if (shape.parent < 0) bone.track.posKeys.push_back(Plus(shape.rest, RootOffsetAt(motion, f)));
    }
    s.bones.push_back(bone);
  }
  s.volumes = body.volumes;
  return s;
}

// Kind 0 skin: one part per bone, bound to it by index, reading the skin's single texture
// (part.texture stays 0). Each side gets four vertices of its own instead of sharing corners, so
// each side carries full band coordinates: 24 vertices and 36 indices per box.
modelwrite::Skin RigidFigure(const Style& style, const Body& body) {
  modelwrite::Skin skin;
  skin.kind = 0;
  skin.textures = {style.texture};
  for (size_t i = 0; i < body.bones.size(); ++i) {
    const BoneShape& shape = body.bones[i];
    modelwrite::RigidPart part;
    part.name = shape.name;
    part.bone = static_cast<uint16_t>(i);
    for (const auto& side : kSides) {
      const uint16_t first = static_cast<uint16_t>(part.vertices.size());
      for (int k = 0; k < 4; ++k) {
        const auto uv = BandUV(shape.band, kSideUV[k]);
        part.vertices.push_back({Corner(shape, side[k], style.bulk), uv[0], uv[1]});
      }
      // Two triangles per side, 0-1-2 and 0-2-3, keeping the winding of kSides.
      for (int k : {0, 1, 2, 0, 2, 3}) part.indices.push_back(static_cast<uint16_t>(first + k));
    }
    skin.rigid.push_back(part);
  }
  return skin;
}

// Kind 1 skin: each part has eight physique vertices, one per box corner, which all six sides
// share. Texture coordinates stay per side (24 per part), so faces index the two lists separately.
modelwrite::Skin SoftFigure(const Style& style, const Body& body) {
  modelwrite::Skin skin;
  skin.kind = 1;
  skin.textures = {style.texture};
  for (size_t index = 0; index < body.bones.size(); ++index) {
    const int i = static_cast<int>(index);
    const BoneShape& shape = body.bones[index];
    modelwrite::SoftPart part;
    part.name = shape.name;
    // The corners at the parent's joint are shared half and half with the
    // parent, so the joint bends instead of breaking.
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 own = Corner(shape, corner, style.bulk);
      modelwrite::PhyVertex v;
      // A root never blends, having no parent.
      const bool joint = shape.parent >= 0 && AtJoint(shape, corner);
      if (joint) {
        v.type = 2;
        // Each link holds the corner in that bone's space, and the parent sees it shifted by the
        // rest offset. Example at bulk 1: the shin's corner 7, (0.45, 0, 0.7), is (0.45, -3.1,
        // 0.7) from the thigh.
        v.links.push_back({static_cast<int16_t>(i), 0.5f, own});
        v.links.push_back({static_cast<int16_t>(shape.parent), 0.5f, Plus(own, shape.rest)});
      } else {
        v.type = 1;
        v.links.push_back({static_cast<int16_t>(i), 1.0f, own});
      }
      part.physique.push_back(v);
    }
    for (const auto& side : kSides) {
      const uint16_t first = static_cast<uint16_t>(part.texCoords.size());
      for (int k = 0; k < 4; ++k) part.texCoords.push_back(BandUV(shape.band, kSideUV[k]));
      for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
        modelwrite::SoftFace face;
        for (int k = 0; k < 3; ++k) {
          // Face vertices are corner numbers, equal to physique indices, while tex indices point
          // at this side's four new coordinates.
          face.vertex[k] = static_cast<uint16_t>(side[tri[k]]);
          face.tex[k] = static_cast<uint16_t>(first + tri[k]);
        }
        part.faces.push_back(face);
      }
    }
    skin.soft.push_back(part);
  }
  return skin;
}

// Colours follow Band order from top to bottom; kSleeve takes the skin colour.
imagewrite::Bitmap FigureTexture(const Style& style) {
  constexpr uint32_t kSize = 64;
  constexpr uint32_t kBandHeight = kSize / kBandCount;
  const uint32_t bands[kBandCount] = {style.skin, style.shirt, style.skin, style.trousers};
  imagewrite::Bitmap b = imagewrite::Solid(kSize, kSize, 0xFF000000);
  for (uint32_t y = 0; y < kSize; ++y) {
    for (uint32_t x = 0; x < kSize; ++x) {
      uint32_t color = bands[y / kBandHeight];
      // Seams are three columns at each edge and two rows at the top and bottom of every band.
      // Darkening halves each channel and keeps alpha: 0xFFC08040 becomes 0xFF602020.
      const uint32_t inBand = y % kBandHeight;
      // Seams a shade darker, so the boxes read as shapes.
      if (x < 3 || x >= kSize - 3 || inBand < 2 || inBand >= kBandHeight - 2) color = (color >> 1 & 0x007F7F7F) | 0xFF000000;
      b.argb[y * kSize + x] = color;
    }
  }
  // Eyes on the face band.
  for (uint32_t y = 6; y < 9; ++y) {
    // Rows 6 to 8 lie in band 0 (kFace, rows 0 to 15); columns 22-24 and 40-42 make two dark
    // marks.
    for (uint32_t x : {22u, 23u, 24u, 40u, 41u, 42u}) b.argb[y * kSize + x] = 0xFF101010;
  }
  return b;
}

}  // namespace modelgen
