/*
 * Fills a character's status fields from the status message, maps item types to look slots,
 * derives the class group and its bonus, and lays out and draws the condition and marker icons
 * over the head. LayoutIcons projects a point above the character through the camera's final
 * matrix onto a screen 800 across and 600 down. It writes one 16 by 16 textured quad for each
 * nonzero condition word and one for a marker from 1 to 6. RenderIcons draws the quads of that
 * layout in the order they were placed, switching alpha blending on for them and off afterwards.
 */
#include "CharStatus.h"

#include "MgrRc.h"
#include "RcBase.h"
#include "RcTex.h"
#include "SvrD3D.h"

namespace {

constexpr float kIconHeight = 15.0f;
// Each cell is a quarter of the texture each way, so icons are picked from a 4 by 4 grid by column
// and row.
constexpr float kCell = 0.25f;
constexpr u32 kIconColour = 0xC8FFFFFF;

struct IconPlace {
  u8 quad;
  u8 column, row;
  float left, top;  // offsets of the 16 x 16 rectangle from the projected point
};

// One row a condition word, in the order they are drawn.
constexpr IconPlace kConditionIcons[6] = {
    {0, 1, 0, -16, 16}, {1, 0, 0, 0, 16}, {5, 0, 1, -16, 16},
    {4, 2, 3, 8, 0},    {3, 1, 3, -8, 0}, {2, 0, 3, -24, 0},
};
// Markers 1 to 6 use quads 6 to 11.
constexpr u8 kMarkerCells[CharStatus::kMaxMarker][2] = {{2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}};

// Writes the quad's four vertices as a triangle-strip rectangle (top-left, top-right, bottom-left,
// bottom-right) at depth 0.5, then appends the quad to the drawing order; column 2, row 1 takes
// texture coordinates 0.5 to 0.75 across and 0.25 to 0.5 down.
void PlaceIcon(StatusIconLayout* layout, u8 quad, u8 column, u8 row, float left, float top) {
  BVtx3D* v = &layout->vertices[quad * 4u];
  const float u0 = column * kCell, v0 = row * kCell;
  v[0].Set(Vec3D(left, top, 0.5f), 1.0f, kIconColour, Vec2D(u0, v0));
  v[1].Set(Vec3D(left + 16, top, 0.5f), 1.0f, kIconColour, Vec2D(u0 + kCell, v0));
  v[2].Set(Vec3D(left, top + 16, 0.5f), 1.0f, kIconColour, Vec2D(u0, v0 + kCell));
  v[3].Set(Vec3D(left + 16, top + 16, 0.5f), 1.0f, kIconColour, Vec2D(u0 + kCell, v0 + kCell));
  layout->order[layout->count++] = quad;
}

}  // namespace

// Values are taken in message order except v[4], so dwValue[0] comes from v[3] and dwValue[1] to
// dwValue[4] from v[5] to v[8]; the u8 and u16 fields keep only the low bits of their values.
void CharStatus::SetAll(const std::array<u32, kValues>& v) {
  byClass = static_cast<u8>(v[0]);
  wLevel = static_cast<u16>(v[1]);
  wValue0 = static_cast<u16>(v[2]);
  dwValue[0] = v[3];
  // v[4] is not kept.
  for (size_t i = 1; i < 5; ++i) dwValue[i] = v[4 + i];
  byValue0 = static_cast<u8>(v[9]);
  HP = v[10];
  for (size_t i = 0; i < 5; ++i) dwStat[i] = v[11 + i];
  for (size_t i = 0; i < 4; ++i) byValue[i] = static_cast<u8>(v[16 + i]);
  MaxHP = v[20];
  dwValue2[0] = v[21];
  dwValue2[1] = v[22];
  wValue1 = static_cast<u16>(v[23]);
  dwValue3[0] = v[24];
  dwValue3[1] = v[25];
  wLastVillage = static_cast<u16>(v[26]);
}

void CharStatus::SetLook(u8 gender, const std::array<u16, 14>& look) {
  byGender = gender;
  for (size_t i = 0; i < look.size(); ++i) wLook[i] = look[i];
}

// Types 8 and 15 share slot 9; slots 1, 11 and 13 are never returned, so only SetLook writes them.
u16 CharStatus::LookSlotOf(u16 code) {
  switch (code) {
    case 3: return 0;
    case 0: return 2;
    case 4: return 3;
    case 6: return 4;
    case 5: return 5;
    case 7: return 6;
    case 1: return 7;
    case 2: return 8;
    case 8: case 15: return 9;
    case 9: return 10;
    case 11: return 12;
    default: return kNoLookSlot;
  }
}

void CharStatus::SetLookItem(u16 code, u16 id) {
  const u16 slot = LookSlotOf(code);
  if (slot != kNoLookSlot) wLook[slot] = id;
}

void CharStatus::SetClass(u8 cls) {
  byClass = cls;
  // A class of 8 or more leaves the bit as it was, since its shift would not fit in eight bits.
  if (cls < 8) byClassBit = static_cast<u8>(1u << cls);
}

u8 CharStatus::GetClassGroup() const {
  switch (byClass) {
    case 0: case 6: case 7: return 1;
    case 1: case 5: return 2;
    case 2: case 3: case 4: return 3;
    default: return 0;
  }
}

// Integer division truncates: dwValue[2] of 100 gives 11 in group 1, 12 in group 2 and 14 in group
// 3.
u32 CharStatus::GetClassBonus() const {
  switch (GetClassGroup()) {
    case 1: return dwValue[2] / 9;
    case 2: return dwValue[2] / 8;
    case 3: return dwValue[2] / 7;
    default: return 0;
  }
}

bool CharStatus::LayoutIcons(const Mat4x4& final, const Vec3D& position, StatusIconLayout* layout) const {
  layout->count = 0;
  // A marker outside 1 to 6 counts as none.
  const bool marked = byMarker >= 1 && byMarker <= kMaxMarker;
  bool anyCondition = false;
  for (u32 word : dwCondition) anyCondition = anyCondition || word != 0;
  if (!anyCondition && !marked) return false;

  const Vec3D head(position.x, position.y + kIconHeight, position.z);
  const Vec3D projected = head * final;
  // The homogeneous coordinate: the point, with 1 appended, dotted with the matrix's fourth
  // column; it is the divisor of the perspective step below.
  const float w = head.x * final.m[0][3] + head.y * final.m[1][3] + head.z * final.m[2][3] + final.m[3][3];
  // A point behind the camera would project mirrored onto the screen.
  if (!(w > 0.0f)) return false;
  // Maps the divided coordinates to pixels: x/w of 0 gives 400, and y/w of 0.5 gives 150, since y
  // grows downwards.
  const float x = (projected.x / w + 1.0f) * 400.0f;
  const float y = (1.0f - projected.y / w) * 300.0f;
  if (!(x > 30.0f && x < 770.0f && y > 20.0f && y < 580.0f)) return false;

  // Condition word i always uses place i of kConditionIcons, so icons are drawn in condition
  // order.
  for (size_t i = 0; i < 6; ++i) {
    if (dwCondition[i] == 0) continue;
    const IconPlace& p = kConditionIcons[i];
    PlaceIcon(layout, p.quad, p.column, p.row, x + p.left, y + p.top);
  }
  if (marked) {
    const u8* cell = kMarkerCells[byMarker - 1];
    // Marker 1 takes quad 6 and column 2, row 0; the rectangle is centred across the point and
    // sits above it.
    PlaceIcon(layout, static_cast<u8>(5 + byMarker), cell[0], cell[1], x - 8, y - 16);
  }
  return layout->count != 0;
}

void CharStatus::RenderIcons(const Mat4x4& final, const Vec3D& position) const {
  StatusIconLayout layout;
  if (!LayoutIcons(final, position, &layout)) return;
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  auto* texture = dynamic_cast<RcTex*>(MgrRc::GetInst()->GetRc("Player", "/Rc/Tex/statusicon.tga", RcType::kTex));
  if (texture != nullptr) {
    texture->Update(0u, nullptr);
  } else {
    // Without the icon texture the quads are drawn untextured.
    device->SetTexture(nullptr);
  }
  device->SetVertexFormat(BVtx3D::kFVF);
  using plat::gfx::RenderState;
  device->SetRenderState(RenderState::kAlphaBlendEnable, 1);
  for (size_t i = 0; i < layout.count; ++i) {
    // Each quad is two triangles of a strip starting at its first vertex.
    device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleStrip, 2, &layout.vertices[layout.order[i] * 4u],
                            sizeof(BVtx3D));
  }
  device->SetRenderState(RenderState::kAlphaBlendEnable, 0);
}
