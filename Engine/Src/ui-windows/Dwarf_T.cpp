/*
 * Implements a window element whose kind decides its vertices and how it draws. It is filled from
 * a creation record or a saved record, and Save writes that record back. Each frame the owner
 * calls Render with the kind being drawn, and a matching element runs Update. Update places its
 * quad relative to the owner's corner, moves hover states, and draws the text, tooltip, item-slot
 * and number kinds straight away. Render then draws the textured quad kinds. The state indexes
 * m_fU and m_fV, which Update_Tex turns into texture coordinates, and the setters refresh them
 * after changing state, texture, item or value.
 */
#include "Dwarf_T.h"

#include <cstdio>
#include <cstring>

#include "ui-windows/DwarfShared.h"
#include "DwarfText.h"
#include "Dwarf_W.h"
#include "EntDesc.h"
#include "IInterface.h"
#include "ISlotItem.h"
#include "Interface.h"
#include "PsrIni.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "platform/sys/clock.h"

using DwarfShared::kDepth;
using DwarfShared::kRhw;
using plat::win::Point;

namespace {

// An element whose first action has this code waits before showing its tip; that action's dwID is
// the delay.
constexpr u8 kTipDelayAction = 16;
constexpr float kSlotSize = 32.0f;
constexpr float kDigitWidth = 8.0f;
constexpr float kDigitHeight = 12.0f;
// The digit strip is the texture's bottom row, from 243/255 down to 1.0, the 12 pixels
// kDigitHeight covers.
constexpr float kDigitRowTop = 243.0f / 255.0f;
constexpr u32 kStackDigitColour = 0x8FFFFFFF;
constexpr int kMaxStackDigit = 5;

// Kinds whose vertex colours follow Set_Color; the text, tooltip and minimap kinds keep their
// vertex colours.
bool HasQuadColour(u8 kind) {
  switch (kind) {
    case DecoKind::kImage:
    case DecoKind::kButton:
    case DecoKind::kPushButton:
    case DecoKind::kCheckButton:
    case DecoKind::kHGage:
    case DecoKind::kVGage:
    case DecoKind::kItemSlot:
    case DecoKind::kNumber:
    case DecoKind::kMagic:
      return true;
    default:
      return false;
  }
}

bool IsPlainQuad(u8 kind) {
  return (kind >= DecoKind::kImage && kind <= DecoKind::kCheckButton) || kind == DecoKind::kMagic;
}

// The text kinds' colour of state 1 or 2 from four stored fractions, the way
// each text kind reads them.
u32 TextButtonColour(const float* channels) {
  // Here each channel is truncated first and then multiplied by 0xFF, whereas TextToggleColour
  // scales by 255 before truncating, so the two kinds map the same stored values differently.
  u32 colour = 0;
  const unsigned shifts[4] = {24, 16, 8, 0};
  for (int i = 0; i < 4; ++i) {
    const u32 n = static_cast<u32>(DwarfShared::Truncated(channels[i]));
    colour |= (n * 0xFFu) << shifts[i];
  }
  return colour;
}

u32 TextToggleColour(const float* channels) {
  u32 colour = 0;
  const unsigned shifts[4] = {24, 16, 8, 0};
  for (int i = 0; i < 4; ++i) colour |= static_cast<u32>(DwarfShared::Truncated(channels[i] * 255.0f)) << shifts[i];
  return colour;
}

}  // namespace

Dwarf_T::Dwarf_T() = default;

Dwarf_T::~Dwarf_T() { Destroy(); }

bool Dwarf_T::Create(void* param) {
  // A null record is accepted and leaves every field as it was.
  if (param == nullptr) return true;
  const _DwarfTDesc& desc = *static_cast<const _DwarfTDesc*>(param);
  m_byKind = desc.byKind;
  m_pOwner = desc.pOwner;
  m_nWidth = desc.nWidth;
  m_nHeight = desc.nHeight;
  m_nX = desc.nX;
  m_nY = desc.nY;
  m_dwID = desc.dwID;
  m_dwColor = desc.dwColor;
  // Magic slots come from Set_Magic, never from a creation record.
  BuildVertices(m_byKind == DecoKind::kMagic ? nullptr : desc.pTex);
  // The name is taken from the texture actually kept, so a magic slot starts with an empty name.
  m_strTexName = DwarfShared::NameOf(m_pTex);
  return true;
}

void Dwarf_T::BuildVertices(RcTex* texture) {
  // Resets the texture and digit pointers first, so a kind not in the switch (text, tooltip) ends
  // with no vertices and no texture.
  m_Vtx.clear();
  m_pTex = nullptr;
  m_pDigits = nullptr;
  const BVtx3D corner(Vec3D(0.0f, 0.0f, 0.0f), kRhw, m_dwColor, Vec2D(0.0f, 0.0f));
  switch (m_byKind) {
    case DecoKind::kImage:
    case DecoKind::kButton:
    case DecoKind::kPushButton:
    case DecoKind::kCheckButton:
    case DecoKind::kHGage:
    case DecoKind::kVGage:
      m_Vtx.assign(4, corner);
      m_pTex = texture;
      break;
    case DecoKind::kMagic:
      m_Vtx.assign(4, corner);
      m_pTex = texture;
      break;
    case DecoKind::kItemSlot:
    case DecoKind::kNumber:
      m_Vtx.assign(4, corner);
      m_pTex = texture;
      m_pDigits = DwarfShared::Texture(kDigitTexture);
      break;
    case DecoKind::kMinimap:
      // The minimap's 37 vertices are four tile quads (16), the facing wedge and camera arrow (3
      // each) and five marker triangles (15).
      m_Vtx.assign(37, BVtx3D(Vec3D(0.0f, 0.0f, kDepth), kRhw, m_dwColor, Vec2D(0.0f, 0.0f)));
      m_pTex = texture;
      break;
    default:
      break;
  }
}

void Dwarf_T::Destroy() {
  m_Vtx.clear();
  for (auto& tile : m_pTiles) tile.reset();
}

void Dwarf_T::Load(const Dwf::ElementRecord& r, Dwarf_W* owner) {
  m_pOwner = owner;
  m_byKind = r.kind;
  // A state with no texture origin would index past m_fU and m_fV, so it falls back to normal.
  m_byState = r.state < Dwf::kStates ? r.state : DecoState::kNormal;
  m_nWidth = r.width;
  m_nHeight = r.height;
  m_nX = r.x;
  m_nY = r.y;
  m_dwID = r.id;
  m_dwColor = r.colour;
  for (unsigned i = 0; i < 4; ++i) m_dwFlag[i] = r.flags[i];
  std::memcpy(m_fU, r.u, sizeof m_fU);
  std::memcpy(m_fV, r.v, sizeof m_fV);
  for (unsigned i = 0; i < Dwf::kActions; ++i) m_Action[i] = r.actions[i];
  std::memset(m_szText, 0, sizeof m_szText);
  // The text is zero-filled first and at most kNameBytes bytes are copied, so a full-length record
  // text has no terminator of its own inside those bytes.
  std::memcpy(m_szText, r.text.data(), r.text.size() < Dwf::kNameBytes ? r.text.size() : Dwf::kNameBytes);
  std::string localised;
  // Localised text for this id replaces the stored text.
  if (owner != nullptr && owner->GetInterface() != nullptr && owner->GetInterface()->LocaleText(m_dwID, &localised)) {
    Set_Text(localised.c_str());
  }
  RcTex* texture = r.texture.empty() ? nullptr : DwarfShared::Texture(r.texture);
  BuildVertices(texture);
  // Kinds without vertices still remember their texture.
  if (m_Vtx.empty()) m_pTex = texture;
  // A picture that cannot be loaded now (a patch under way) keeps its name:
  // the default that stands in for it must not be saved in its place.
  m_strTexName = r.texture;
  Update_Tex();
}

Dwf::ElementRecord Dwarf_T::Save() const {
  Dwf::ElementRecord r;
  r.kind = m_byKind;
  r.state = m_byState;
  r.width = m_nWidth;
  r.height = m_nHeight;
  r.x = m_nX;
  r.y = m_nY;
  r.id = m_dwID;
  // An item slot's picture comes from Set_Item, so its texture name is left out of the record.
  if (m_byKind != DecoKind::kItemSlot) r.texture = m_strTexName;
  r.colour = m_dwColor;
  // Flags are stored as bytes, so values above 255 lose their high bits.
  for (unsigned i = 0; i < 4; ++i) r.flags[i] = static_cast<u8>(m_dwFlag[i]);
  std::memcpy(r.u, m_fU, sizeof r.u);
  std::memcpy(r.v, m_fV, sizeof r.v);
  for (unsigned i = 0; i < Dwf::kActions; ++i) r.actions[i] = m_Action[i];
  r.text.assign(m_szText, strnlen(m_szText, Dwf::kNameBytes));
  return r;
}

// --- positions, texture coordinates, colours -------------------------------

void Dwarf_T::SetQuad(float left, float top, float right, float bottom) {
  // The minimap also has at least four vertices, so this writes its first tile quad.
  if (m_Vtx.size() >= 4) DwarfShared::PlaceQuad(m_Vtx.data(), left, top, right, bottom);
}

void Dwarf_T::SetQuadTex(float u0, float v0, float u1, float v1) {
  if (m_Vtx.size() >= 4) DwarfShared::TexQuad(m_Vtx.data(), u0, v0, u1, v1);
}

void Dwarf_T::SetVertexColor(u32 colour) {
  for (BVtx3D& v : m_Vtx) v.m_dwColor = colour;
}

void Dwarf_T::DrawQuad() const {
  if (m_Vtx.size() >= 4) DwarfShared::DrawStrip(m_Vtx.data());
}

void Dwarf_T::Update_Tex() {
  // Only four-vertex kinds have texture coordinates to set; the minimap sets its own in
  // UpdateMinimap.
  if (m_Vtx.size() != 4) return;
  const unsigned s = m_byState % Dwf::kStates;
  const float u = m_fU[s], v = m_fV[s];
  // Texture coordinates are in 255ths of the texture, so a 64-pixel-wide element spans 64/255 ≈
  // 0.251 from its origin.
  const float w = static_cast<float>(m_nWidth) / 255.0f, h = static_cast<float>(m_nHeight) / 255.0f;
  switch (m_byKind) {
    case DecoKind::kHGage:
      // A gauge shows only the filled part of its picture: with width 100 and m_fGage 0.5 the
      // right edge is u + 50/255.
      SetQuadTex(u, v, u + w * m_fGage, v + h);
      break;
    case DecoKind::kVGage:
      SetQuadTex(u, v, u + w, v + h * m_fGage);
      break;
    case DecoKind::kItemSlot:
      SetQuadTex(u, v, u + kSlotSize / 255.0f, v + kSlotSize / 255.0f);
      break;
    default:
      if (IsPlainQuad(m_byKind)) SetQuadTex(u, v, u + w, v + h);
      break;
  }
}

// With no owner the element is placed from the screen origin.
Point Dwarf_T::Origin() const {
  if (m_pOwner == nullptr) return Point{};
  return Point{m_pOwner->GetLeft(), m_pOwner->GetTop()};
}

Vec2D Dwarf_T::OnScreen(Point p) const {
  const Point o = Origin();
  // The sums are taken in long long so two large s32 values cannot overflow before becoming
  // floats.
  return Vec2D(static_cast<float>(static_cast<long long>(o.x) + p.x),
               static_cast<float>(static_cast<long long>(o.y) + p.y));
}

Vec2D Dwarf_T::ScreenCorner() const { return OnScreen(Point{m_nX, m_nY}); }

Point Dwarf_T::Cursor() const {
  // With no owner the cursor is put at (-65536, -65536), outside any element whose left and top
  // are above that.
  if (m_pOwner == nullptr) return Point{-0x10000, -0x10000};
  return m_pOwner->Cursor();
}

// Edges count as inside: an element at x 10 with width 20 contains x 10 through 30.
bool Dwarf_T::Contains(Point p) const {
  const long long x = p.x, y = p.y;
  return m_nX <= x && x <= static_cast<long long>(m_nX) + m_nWidth && m_nY <= y &&
         y <= static_cast<long long>(m_nY) + m_nHeight;
}

// Edges are outside here: the same element strictly contains x 11 through 29 only.
bool Dwarf_T::StrictlyContains(Point p) const {
  const long long x = p.x, y = p.y;
  return m_nX < x && x < static_cast<long long>(m_nX) + m_nWidth && m_nY < y &&
         y < static_cast<long long>(m_nY) + m_nHeight;
}

IInterface* Dwarf_T::Host() const {
  if (m_pOwner == nullptr || m_pOwner->GetInterface() == nullptr) return nullptr;
  return m_pOwner->GetInterface()->GetHost();
}

bool Dwarf_T::HostEditMode() const {
  return m_pOwner != nullptr && m_pOwner->GetInterface() != nullptr && m_pOwner->GetInterface()->GetEditMode() != 0;
}

// --- per-frame update and drawing --------------------------------------------

void Dwarf_T::Hover(bool inside) {
  const u8 before = m_byState;
  switch (m_byKind) {
    case DecoKind::kButton:
    case DecoKind::kTextToggle:
    case DecoKind::kMagic:
      // Buttons, text toggles and magic slots only move between normal and over; a pressed state
      // stays when the cursor leaves.
      if (inside && m_byState == DecoState::kNormal) m_byState = DecoState::kOver;
      if (!inside && m_byState == DecoState::kOver) m_byState = DecoState::kNormal;
      break;
    case DecoKind::kPushButton:
    case DecoKind::kTextButton:
      if (inside && m_byState == DecoState::kNormal) m_byState = DecoState::kOver;
      // Leaving a push or text button also drops a held on state back to normal.
      if (!inside && (m_byState == DecoState::kOn || m_byState == DecoState::kOver)) m_byState = DecoState::kNormal;
      break;
    case DecoKind::kCheckButton:
      // A check button keeps being on while hovered: on becomes over-on and goes back to on when
      // the cursor leaves.
      if (inside && m_byState == DecoState::kNormal) m_byState = DecoState::kOver;
      else if (inside && m_byState == DecoState::kOn) m_byState = DecoState::kOverOn;
      else if (!inside && m_byState == DecoState::kOver) m_byState = DecoState::kNormal;
      else if (!inside && m_byState == DecoState::kOverOn) m_byState = DecoState::kOn;
      break;
    default:
      break;
  }
  // Texture coordinates are rebuilt only on a real state change.
  if (m_byState != before) Update_Tex();
}

bool Dwarf_T::Update() {
  // The quad is placed again every frame, so Set_Pos and moves of the owning window need no other
  // refresh.
  const Vec2D corner = ScreenCorner();
  const float left = corner.x, top = corner.y;
  const float w = static_cast<float>(m_nWidth), h = static_cast<float>(m_nHeight);
  switch (m_byKind) {
    case DecoKind::kImage:
      SetQuad(left, top, left + w, top + h);
      break;
    case DecoKind::kButton:
    case DecoKind::kPushButton:
    case DecoKind::kCheckButton:
      SetQuad(left, top, left + w, top + h);
      // A disabled button keeps its state whatever the cursor does.
      if (m_byState != DecoState::kDisabled) Hover(Contains(Cursor()));
      break;
    case DecoKind::kHGage:
      SetQuad(left, top, left + w * m_fGage, top + h);
      break;
    case DecoKind::kVGage:
      SetQuad(left, top, left + w, top + h * m_fGage);
      break;
    case DecoKind::kTextButton:
    case DecoKind::kText:
    case DecoKind::kTextToggle:
      // These kinds draw here, not in Render.
      UpdateText();
      break;
    case DecoKind::kTooltip:
      UpdateTooltip();
      break;
    case DecoKind::kItemSlot:
      UpdateItemSlot();
      break;
    case DecoKind::kNumber:
      UpdateNumber();
      break;
    case DecoKind::kMagic:
      UpdateMagic();
      break;
    case DecoKind::kMinimap:
      UpdateMinimap();
      break;
    default:
      break;
  }
  return true;
}

void Dwarf_T::UpdateText() {
  // A disabled text element draws nothing at all.
  if (m_byState == DecoState::kDisabled) return;
  if (m_byKind != DecoKind::kText) Hover(Contains(Cursor()));
  u32 colour = m_dwColor;
  if (m_byKind != DecoKind::kText && (m_byState == DecoState::kOn || m_byState == DecoState::kOver)) {
    // For the text kinds m_fU and m_fV hold colour channels, not texture origins: state on reads
    // m_fU, over reads m_fV.
    const float* channels = m_byState == DecoState::kOn ? m_fU : m_fV;
    colour = m_byKind == DecoKind::kTextButton ? TextButtonColour(channels) : TextToggleColour(channels);
  }
  const Vec2D corner = ScreenCorner();
  DwarfText::Get().Render(corner.x, corner.y, colour, m_szText);
}

bool Dwarf_T::TipDue(bool inside) {
  // Without the delay action a tip is due whenever the cursor is inside.
  if (m_Action[0].byAction != kTipDelayAction) return inside;
  if (!inside) {
    // Leaving re-arms the timer, so the next entry starts a fresh wait.
    m_bTipArmed = true;
    return false;
  }
  const u32 now = plat::sys::TickCount();
  if (m_bTipArmed) {
    m_dwTipEntered = now;
    m_bTipArmed = false;
  }
  // Unsigned subtraction keeps this right across a tick-count wrap; with dwID 500 and entry at
  // 1000 the tip is due from 1501 on.
  return now - m_dwTipEntered > m_Action[0].dwID;
}

void Dwarf_T::UpdateTooltip() {
  const Point c = Cursor();
  if (!TipDue(StrictlyContains(c))) return;
  const Vec2D at = OnScreen(c);
  DwarfText::Get().Render_Multi(at.x, at.y, m_szText, kWhite);
}

void Dwarf_T::DrawDigit(unsigned digit, float left, float top, float size) {
  BVtx3D quad[4];
  // Item-slot counts use a fixed half-transparent white; numbers take the quad's current colour.
  const u32 colour = m_byKind == DecoKind::kItemSlot ? kStackDigitColour
                                                    : (m_Vtx.empty() ? m_dwColor : m_Vtx[0].m_dwColor);
  for (BVtx3D& v : quad) v = BVtx3D(Vec3D(), kRhw, colour, Vec2D());
  const float width = m_byKind == DecoKind::kItemSlot ? size : kDigitWidth;
  DwarfShared::PlaceQuad(quad, left, top, left + width, top + size);
  // Each digit is 8 texels wide in the strip, so digit 3 starts at 24/255.
  const float u0 = static_cast<float>(digit * 8) / 255.0f;
  DwarfShared::TexQuad(quad, u0, kDigitRowTop, u0 + kDigitWidth / 255.0f, 1.0f);
  // Binding the digit texture here changes the bound texture for whatever draws next.
  DwarfShared::Bind(m_pDigits);
  DwarfShared::DrawStrip(quad);
}

void Dwarf_T::UpdateItemSlot() {
  const Vec2D corner = ScreenCorner();
  const float left = corner.x, top = corner.y;
  ISlotItem* item = m_Item.Get();
  if (item == nullptr || m_pTex == nullptr) {
    // An empty slot stays invisible unless the host is in edit mode or the slot has a tint;
    // otherwise an untextured square marks it.
    if (!HostEditMode() && m_dwColor == kWhite) return;
    // Item slots are always 32 by 32 pixels, whatever size they were created with.
    m_nWidth = m_nHeight = static_cast<s32>(kSlotSize);
    SetQuad(left, top, left + kSlotSize, top + kSlotSize);
    DwarfShared::Bind(nullptr);
    DrawQuad();
    return;
  }
  // Successive calls alternate: one draws the icon, the next draws the stack count and the
  // tooltip.
  if (!m_bItemPhase) {
    m_bItemPhase = true;
    m_nWidth = m_nHeight = static_cast<s32>(kSlotSize);
    SetQuad(left, top, left + kSlotSize, top + kSlotSize);
    if (m_dwColor != kWhite) {
      // A tinted slot draws the icon untinted, then restores the tint and lays an untextured
      // tinted square over it.
      SetVertexColor(kWhite);
      DwarfShared::Bind(m_pTex);
      DrawQuad();
      Set_Color(m_dwColor);
      DwarfShared::Bind(nullptr);
      DrawQuad();
    } else {
      DwarfShared::Bind(m_pTex);
      DrawQuad();
    }
    return;
  }
  m_bItemPhase = false;
  const int count = item->IsDupItem() ? item->GetDupNum() : 0;
  // Only counts 1 to 5 are shown, each as one digit.
  if (count >= 1 && count <= kMaxStackDigit) DrawDigit(static_cast<unsigned>(count), left, top, 12.0f);
  const Point c = Cursor();
  if (TipDue(StrictlyContains(c))) {
    const Vec2D at = OnScreen(c);
    DwarfText::Get().Render_Multi(at.x, at.y, m_szText,
                                  item->GetRareColor());
  }
}

void Dwarf_T::UpdateNumber() {
  const Vec2D corner = ScreenCorner();
  const float right = corner.x, top = corner.y;
  // A negative value shows its digits with a minus bar before them.
  long long rest = m_nValue < 0 ? -static_cast<long long>(m_nValue) : m_nValue;
  int place = 0;
  // Digits are drawn right to left from the corner, and the do-while draws "0" for zero. For -47:
  // 7 at right-8, 4 at right-16, then the bar at right-24.
  do {
    const float x = right - kDigitWidth * static_cast<float>(place + 1);
    DrawDigit(static_cast<unsigned>(rest % 10), x, top, kDigitHeight);
    rest /= 10;
    ++place;
  } while (rest > 0);
  if (m_nValue >= 0) return;
  BVtx3D bar[4];
  const u32 colour = m_Vtx.empty() ? m_dwColor : m_Vtx[0].m_dwColor;
  for (BVtx3D& v : bar) v = BVtx3D(Vec3D(), kRhw, colour, Vec2D());
  const float x = right - kDigitWidth * static_cast<float>(place + 1);
  // The minus bar is 6 pixels wide and 2 high, centred in the next digit cell.
  DwarfShared::PlaceQuad(bar, x + 1.0f, top + 5.0f, x + kDigitWidth - 1.0f, top + 7.0f);
  DwarfShared::Bind(nullptr);
  DwarfShared::DrawStrip(bar);
}

void Dwarf_T::UpdateMagic() {
  // The phase flips on every call, even when disabled, so the tooltip here and the icon in
  // RenderMagic draw on alternate calls.
  m_nValue2 = m_nValue2 == 0 ? 1 : 0;
  if (m_byState == DecoState::kDisabled) return;
  const Vec2D corner = ScreenCorner();
  const float left = corner.x, top = corner.y;
  SetQuad(left, top, left + static_cast<float>(m_nWidth), top + static_cast<float>(m_nHeight));
  const Point c = Cursor();
  const bool inside = Contains(c);
  Hover(inside);
  if (m_nValue2 == 0 && inside) {
    const Vec2D at = OnScreen(c);
    DwarfText::Get().Render_Multi(at.x, at.y, m_szText, kWhite);
  }
}

void Dwarf_T::RenderMagic() {
  if (m_byState == DecoState::kDisabled || m_nValue2 != 1) return;
  DwarfShared::Bind(m_pTex);
  // An on slot is drawn untinted, then Set_Color puts its tint back on the vertices.
  if (m_byState == DecoState::kOn || m_byState == DecoState::kOverOn) {
    SetVertexColor(kWhite);
    DrawQuad();
    Set_Color(m_dwColor);
  } else {
    DrawQuad();
  }
}

void Dwarf_T::Render(u8 kind) {
  // The owner draws one kind at a time, so an element updates and draws only in its own kind's
  // pass.
  if (kind != m_byKind) return;
  Update();
  switch (m_byKind) {
    case DecoKind::kImage:
    case DecoKind::kButton:
    case DecoKind::kPushButton:
    case DecoKind::kCheckButton: {
      DwarfShared::Bind(m_pTex);
      const unsigned s = m_byState % Dwf::kStates;
      // The texture is already bound when this check returns.
      if (m_fU[s] == 0.0f && m_fV[s] == 0.0f) return;  // a state whose origin is (0, 0) has no picture
      DrawQuad();
      break;
    }
    case DecoKind::kHGage:
    case DecoKind::kVGage:
      DwarfShared::Bind(m_pTex);
      DrawQuad();
      break;
    case DecoKind::kMagic:
      RenderMagic();
      break;
    case DecoKind::kMinimap:
      RenderMinimap();
      break;
    default:
      break;  // the other kinds draw in Update, or not at all
  }
}

// --- setters -------------------------------------------------------------------

void Dwarf_T::Set_Text(const char* text) {
  std::memset(m_szText, 0, sizeof m_szText);
  // At most kTextBytes - 1 bytes are copied, so the buffer always ends in a terminator.
  if (text != nullptr) std::memcpy(m_szText, text, strnlen(text, kTextBytes - 1));
  for (char& c : m_szText) {
    // Each '|' becomes a terminator, so a reader that stops at the first NUL sees only the text
    // before the first '|'.
    if (c == '|') c = '\0';
  }
}

void Dwarf_T::Set_Color(u32 colour) {
  m_dwColor = colour;
  if (HasQuadColour(m_byKind)) SetVertexColor(colour);
}

void Dwarf_T::Set_Event(u8 state) {
  // A state with no texture origin is ignored and the current state stays.
  if (state >= Dwf::kStates) return;  // there is no texture origin for it
  m_byState = state;
  Update_Tex();
}

void Dwarf_T::Set_Tex(const std::string& name) {
  // Both an empty name and "None" clear the texture.
  if (name.empty() || name == "None") {
    SetTexture(nullptr, std::string());
  } else {
    SetTexture(DwarfShared::Texture(name), name);
  }
}

// Nothing is loaded here; the name is kept separately so Save writes what was asked for.
void Dwarf_T::SetTexture(RcTex* texture, const std::string& name) {
  m_pTex = texture;
  m_strTexName = name;
}

void Dwarf_T::Set_Tex_Event(s32 x, s32 y, u8 state) {
  if (state < Dwf::kStates) {
    m_fU[state] = Dwf::PixelToUV(x);
    m_fV[state] = Dwf::PixelToUV(y);
  }
  // Texture coordinates are refreshed even when an out-of-range state left the origins unchanged.
  Update_Tex();
}

void Dwarf_T::Set_Gage(s32 value, s32 max) {
  // Checks run in this order, so value 5 of max 0 gives a full gauge and 30 of 120 gives 0.25.
  if (value < 0) {
    m_fGage = 0.0f;
  } else if (value > max) {
    m_fGage = 1.0f;
  } else if (max <= 0) {
    m_fGage = 0.0f;  // 0 of 0: an empty gauge, never 0 / 0
  } else {
    m_fGage = static_cast<float>(value) / static_cast<float>(max);
  }
  Update_Tex();
}

void Dwarf_T::Set_Number(s32 value) {
  if (m_byKind == DecoKind::kNumber) m_nValue = value;
}

// Only the stored position changes; the next Update moves the vertices.
void Dwarf_T::Set_Pos(s32 x, s32 y) {
  m_nX = x;
  m_nY = y;
}

void Dwarf_T::Set_Item(ISlotItem* item) {
  if (item == nullptr) {
    Clr_Item();
    return;
  }
  m_Item = SlotItemRef(item);
  SetTexture(item->GetItfTex(), DwarfShared::NameOf(item->GetItfTex()));
  const unsigned s = m_byState % Dwf::kStates;
  // The icon's pixel origin goes into the current state's slot only: GetItfX 64 becomes 64/255.
  m_fU[s] = item->GetItfX() / 255.0f;
  m_fV[s] = item->GetItfY() / 255.0f;
  Set_Text(item->GetDetailName());
  Update_Tex();
}

void Dwarf_T::Set_ItemCmcl(ISlotItem* item) {
  // Without an item the slot's current item is used again.
  if (item == nullptr) item = m_Item.Get();
  if (item == nullptr) return;
  Set_Item(item);
  char line[kTextBytes];
  const char* name = item->GetDetailName();
  // The line is the price, a '|', then the name, cut at the buffer size; Set_Text then ends it at
  // the '|'.
  std::snprintf(line, sizeof line, "%d Gold|%s", static_cast<int>(item->GetPrice()), name != nullptr ? name : "");
  Set_Text(line);
}

void Dwarf_T::Clr_Item() {
  Set_Text("");
  // Clearing only forgets the item; Del_Item also deletes it.
  m_Item = SlotItemRef();
  SetTexture(nullptr, std::string());
}

void Dwarf_T::Del_Item() {
  Set_Text("");
  // The slot owns the item it deletes here; any other holder of that pointer is left dangling.
  delete m_Item.Get();
  m_Item = SlotItemRef();
  SetTexture(nullptr, std::string());
}

void Dwarf_T::Set_Magic(void* param) {
  if (param == nullptr) return;
  _EntDesc& desc = *static_cast<_EntDesc*>(param);
  m_nValue = static_cast<s32>(desc.Type);
  // The caller's record is changed: its SubType goes down by one unless it is already 0.
  if (desc.SubType != 0) --desc.SubType;
  PsrIni* table = desc.pDesc;
  const std::string section = "Magic_" + std::to_string(desc.Type) + "_0";
  // Keys a section lacks take plain values: no origin, opaque white, one pass.
  int origin[6] = {};
  int channel[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  int isCount = 0;
  if (table != nullptr) {
    std::string text;
    if (table->GetValueString(text, section, "NameDetail" + std::to_string(desc.SubType))) Set_Text(text.c_str());
    if (table->GetValueString(text, section, "IconTex")) Set_Tex(text);
    const char* originKeys[6] = {"IconNormalX", "IconNormalY", "IconClickX", "IconClickY", "IconOverX", "IconOverY"};
    for (int i = 0; i < 6; ++i) table->GetValueInt(origin[i], section, originKeys[i]);
    const char* channelKeys[4] = {"IconColorAlpha", "IconColorRed", "IconColorGreen", "IconColorBlue"};
    for (int i = 0; i < 4; ++i) table->GetValueInt(channel[i], section, channelKeys[i]);
    table->GetValueInt(isCount, section, "IsCount");
  }
  // The pairs are read in the order normal, click and over and go into state slots 0, 1 and 2.
  for (unsigned s = 0; s < 3; ++s) {
    m_fU[s] = Dwf::PixelToUV(origin[2 * s]);
    m_fV[s] = Dwf::PixelToUV(origin[2 * s + 1]);
  }
  // Channels are packed alpha, red, green, blue with each masked to 8 bits, so 255, 128, 0, 0
  // gives 0xFF800000.
  Set_Color(static_cast<u32>(channel[0] & 0xFF) << 24 | static_cast<u32>(channel[1] & 0xFF) << 16 |
            static_cast<u32>(channel[2] & 0xFF) << 8 | static_cast<u32>(channel[3] & 0xFF));
  m_byState = DecoState::kNormal;
  m_byKind = DecoKind::kMagic;
  if (m_Vtx.size() != 4) {
    // An element without a quad gets one, so the icon has somewhere to go.
    m_Vtx.assign(4, BVtx3D(Vec3D(), kRhw, m_dwColor, Vec2D()));
  }
  Update_Tex();
  // m_nValue2 is the phase UpdateMagic flips, so IsCount chooses which of the two alternating
  // calls draws the icon first.
  m_nValue2 = isCount != 0 ? 1 : 0;
}

void Dwarf_T::Clr_Magic() {
  Set_Text("");
  SetTexture(nullptr, std::string());
  m_nValue = 0;
  for (unsigned s = 0; s < 3; ++s) m_fU[s] = m_fV[s] = 0.0f;
  // The colour's alpha is 0, and the origins are all (0, 0), so the element no longer draws a
  // picture.
  Set_Color(0x00FFFFFF);
  m_byState = DecoState::kNormal;
  m_byKind = DecoKind::kImage;
  Update_Tex();
}
