/*
 * Draws a framed window from one texture and passes mouse input to the elements it owns.
 * BuildFrame sizes the vertex array and sets each quad's texture coordinates, then PlaceFrame sets
 * their screen positions. Both walk the quads in the same order: four corners, the centre, top and
 * bottom edge pairs, then left and right edge pairs. Set_Pos and Update call PlaceFrame, and
 * Set_Pos rebuilds the frame first when the size changes. A left press on the title bar, or
 * anywhere when a flag allows, stores an anchor so that Update moves the window after the cursor
 * until release; the chat window instead resizes from its top edge and refits its text lines.
 */
#include "Dwarf_W.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ui-windows/DwarfShared.h"
#include "DwarfText.h"
#include "IInterface.h"
#include "Interface.h"
#include "RcTex.h"
#include "resource/WholePixels.h"

using plat::win::Point;

namespace {

constexpr s32 kCorner = 64;
constexpr u32 kTitleColour = 0xFFFFFFFF;
constexpr float kTitleLeft = 35.0f;
constexpr float kTitleTop = 5.0f;
constexpr u32 kTitleLineHeight = 16;
constexpr unsigned kFixedQuads = 5;

// The frame's nine pieces, in the texture's pixels over 255.
enum Piece { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kCentre, kTopEdge, kBottomEdge, kLeftEdge, kRightEdge };
struct PieceRect {
  float u0, v0, u1, v1;
};
// Texture pixel rectangles for each Piece in enum order, one table for a 256-wide texture and one
// for a 128-wide texture; dividing by 255 gives coordinates, so 64 becomes about 0.251.
constexpr PieceRect kFrame256[] = {{0, 0, 64, 64},      {128, 0, 192, 64},  {0, 128, 64, 192},
                                   {128, 128, 192, 192}, {64, 64, 128, 128}, {64, 0, 128, 64},
                                   {64, 128, 128, 192},  {0, 64, 64, 128},   {128, 64, 192, 128}};
constexpr PieceRect kFrame128[] = {{0, 0, 128, 128},    {64, 0, 192, 128},  {0, 64, 128, 192},
                                   {64, 64, 192, 192},  {64, 64, 128, 128}, {64, 0, 128, 128},
                                   {64, 64, 128, 192},  {0, 64, 128, 128},  {64, 64, 192, 128}};

// Only textures exactly 256 or 128 wide get a table. For any other width, or no texture,
// BuildFrame leaves the quads sized but with zero coordinates.
const PieceRect* FrameTable(const RcTex* texture) {
  if (texture == nullptr) return nullptr;
  if (texture->GetWidth() == 256) return kFrame256;
  if (texture->GetWidth() == 128) return kFrame128;
  return nullptr;
}

// Clamps so a size cannot wrap: -5 becomes 0 and 70000 becomes 65535.
u16 ToU16(s32 value) { return static_cast<u16>(std::clamp<s32>(value, 0, 0xFFFF)); }

}  // namespace

Dwarf_W::Dwarf_W() = default;

Dwarf_W::~Dwarf_W() { Destroy(); }

// Gives the edge tile count along one side, always even because tiles come in opposite pairs.
// Above 224 it is ((extent - base) / 64) × 2, so a 300-wide window gets (300 - 92) / 64 = 3, that
// is 6 tiles. An extent of 129 to 224 gets 2, and 128 or less gets none, leaving corners and
// centre to cover it.
u16 Dwarf_W::TilesFor(u16 extent, u16 base) {
  if (extent > 224) return static_cast<u16>(((extent - base) / kCorner) * 2);
  if (extent > 128) return 2;
  return 0;
}

// Half the tile count, capped at kMaxTilePairs; counts read from a file may be odd or large, and
// the cap bounds the vertex array.
unsigned Dwarf_W::PairsX() const { return std::min<unsigned>(m_wTX / 2u, kMaxTilePairs); }
unsigned Dwarf_W::PairsY() const { return std::min<unsigned>(m_wTY / 2u, kMaxTilePairs); }

// A null description changes nothing and still reports success. The frame is built here but not
// placed until the first Set_Pos or Update.
bool Dwarf_W::Create(void* param) {
  if (param == nullptr) return true;
  const _DwarfWDesc& desc = *static_cast<const _DwarfWDesc*>(param);
  m_wFlags = desc.wFlags;
  m_pParent = desc.pParent;
  m_pOwnerWnd = desc.pOwner;
  m_pInterface = desc.pInterface;
  m_wWidth = desc.wWidth;
  m_wHeight = desc.wHeight;
  m_dwID = desc.dwID;
  m_wTitleHeight = desc.wTitleHeight;
  Set_Tex(desc.pTex);
  std::memcpy(m_szText, desc.szText, sizeof m_szText);
  // The description's text may fill the whole buffer, so the last byte is forced to end it.
  m_szText[sizeof m_szText - 1] = '\0';
  m_wTX = TilesFor(m_wWidth, 92);
  m_wTY = TilesFor(m_wHeight, 96);
  BuildFrame(desc.dwColor);
  return true;
}

void Dwarf_W::Destroy() {
  m_Vtx.clear();
  m_Decos.clear();
}

// Holds 5 + 2 × (pairs across + pairs down) quads of four vertices, all in one colour, so 3 and 2
// pairs give 15 quads and 60 vertices. PlaceFrame recounts the pairs, so m_wTX and m_wTY may
// change only together with a call to this.
void Dwarf_W::BuildFrame(u32 colour) {
  const size_t quads = kFixedQuads + 2 * (PairsX() + PairsY());
  m_Vtx.assign(quads * 4, BVtx3D(Vec3D(0.0f, 0.0f, 0.0f), DwarfShared::kRhw, colour, Vec2D(0.0f, 0.0f)));
  const PieceRect* table = FrameTable(m_pTex);
  if (table == nullptr) return;
  auto set = [&](size_t quad, Piece piece) {
    const PieceRect& r = table[piece];
    DwarfShared::TexQuad(&m_Vtx[quad * 4], r.u0 / 255.0f, r.v0 / 255.0f, r.u1 / 255.0f, r.v1 / 255.0f);
  };
  for (unsigned q = 0; q < kFixedQuads; ++q) set(q, static_cast<Piece>(q));
  size_t quad = kFixedQuads;
  for (unsigned i = 0; i < PairsX(); ++i) {
    set(quad++, kTopEdge);
    set(quad++, kBottomEdge);
  }
  for (unsigned j = 0; j < PairsY(); ++j) {
    set(quad++, kLeftEdge);
    set(quad++, kRightEdge);
  }
}

void Dwarf_W::PlaceFrame() {
  if (m_Vtx.size() < kFixedQuads * 4) return;
  const float L = static_cast<float>(m_nLeft), T = static_cast<float>(m_nTop);
  const float W = m_wWidth, H = m_wHeight, C = kCorner;
  auto place = [&](size_t quad, float left, float top, float right, float bottom) {
    DwarfShared::PlaceQuad(&m_Vtx[quad * 4], left, top, right, bottom);
  };
  place(0, L, T, L + C, T + C);
  place(1, L + W - C, T, L + W, T + C);
  place(2, L, T + H - C, L + C, T + H);
  place(3, L + W - C, T + H - C, L + W, T + H);
  place(4, L + C, T + C, L + W - C, T + H - C);
  size_t quad = kFixedQuads;
  // Tiles of a whole step each; the last one ends at the far corner.
  const unsigned nx = PairsX();
  // Example: width 300 with 3 pairs gives a step of (300 - 128) / 3 = 57. Tiles start 64, 121 and
  // 178 from the left, and the last one ends at 236, taking the division's remainder.
  const s32 stepX = nx > 0 ? (static_cast<s32>(m_wWidth) - 2 * kCorner) / static_cast<s32>(nx) : 0;
  for (unsigned i = 0; i < nx; ++i) {
    const float x0 = L + C + static_cast<float>(static_cast<s32>(i) * stepX);
    const float x1 = i + 1 == nx ? L + W - C : L + C + static_cast<float>(static_cast<s32>(i + 1) * stepX);
    place(quad++, x0, T, x1, T + C);
    place(quad++, x0, T + H - C, x1, T + H);
  }
  const unsigned ny = PairsY();
  const s32 stepY = ny > 0 ? (static_cast<s32>(m_wHeight) - 2 * kCorner) / static_cast<s32>(ny) : 0;
  for (unsigned j = 0; j < ny; ++j) {
    const float y0 = T + C + static_cast<float>(static_cast<s32>(j) * stepY);
    const float y1 = j + 1 == ny ? T + H - C : T + C + static_cast<float>(static_cast<s32>(j + 1) * stepY);
    place(quad++, L, y0, L + C, y1);
    place(quad++, L + W - C, y0, L + W, y1);
  }
}

// Old elements are dropped first. Tile counts come from the record rather than from the size,
// unlike in Create and Set_Pos.
void Dwarf_W::Load(const Dwf::WindowRecord& r, plat::app::Window* parent, Dwarf_W* owner, Interface* manager) {
  Destroy();
  m_pParent = parent;
  m_pOwnerWnd = owner;
  m_pInterface = manager;
  m_dwID = r.id;
  m_wFlags = r.flags;
  m_byActive = r.active;
  m_byDragging = 0;
  m_wTX = r.tx;
  m_wTY = r.ty;
  m_pTex = r.texture.empty() ? nullptr : DwarfShared::Texture(r.texture);
  // A picture that cannot be loaded now (a patch under way) keeps its name:
  // the default that stands in for it must not be saved in its place.
  m_strTexName = r.texture;
  m_wTitleHeight = r.titleHeight;
  m_wWidth = r.width;
  m_wHeight = r.height;
  Set_Text(r.title.c_str());
  std::string localised;
  // A localised title for this id, when the interface has one, replaces the title from the file.
  if (manager != nullptr && manager->LocaleText(m_dwID, &localised)) Set_Text(localised.c_str());
  BuildFrame(r.colour);
  // Set_Pos keeps the current position when given (0, 0), so the position is zeroed first; a
  // record at (0, 0) then lands there instead of where the window was.
  m_nLeft = m_nTop = 0;
  Set_Pos(Tolm::WholePixels(r.left), Tolm::WholePixels(r.top), 0, 0);
  PlaceFrame();
  for (const Dwf::ElementRecord& e : r.elements) {
    auto element = std::make_unique<Dwarf_T>();
    element->Load(e, this);
    m_Decos.push_back(std::move(element));
  }
}

Dwf::WindowRecord Dwarf_W::Save() const {
  Dwf::WindowRecord r;
  r.id = m_dwID;
  r.flags = m_wFlags;
  r.active = m_byActive;
  r.tx = m_wTX;
  r.ty = m_wTY;
  r.texture = m_strTexName;
  r.titleHeight = m_wTitleHeight;
  r.width = m_wWidth;
  r.height = m_wHeight;
  // Every vertex carries the colour BuildFrame was given, so the first one stands for all of them;
  // with no vertices, white is saved.
  r.colour = m_Vtx.empty() ? 0xFFFFFFFF : m_Vtx[0].m_dwColor;
  r.title = m_szText;
  r.left = static_cast<float>(m_nLeft);
  r.top = static_cast<float>(m_nTop);
  for (const auto& e : m_Decos) r.elements.push_back(e->Save());
  return r;
}

// Mode 0 hides the window, 1 shows it, raises it in the interface's order and re-places it, and 2
// toggles; each of these ends a drag, and other modes are ignored.
void Dwarf_W::Set_Active(u8 mode) {
  switch (mode) {
    case 0:
      m_byActive = 0;
      m_byDragging = 0;
      break;
    case 1:
      m_byActive = 1;
      m_byDragging = 0;
      if (m_pInterface != nullptr) m_pInterface->Set_Order(m_dwID);
      Set_Pos(0, 0, 0, 0);
      break;
    case 2:
      Set_Active(m_byActive != 0 ? 0 : 1);
      break;
    default:
      break;
  }
}

void Dwarf_W::Set_Pos(s32 x, s32 y, s32 width, s32 height) {
  // A (0, 0) size keeps the current size. Any other size that differs recounts the tiles and
  // rebuilds the frame in the old colour.
  if (!(width == 0 && height == 0) && (width != m_wWidth || height != m_wHeight)) {
    const u32 colour = m_Vtx.empty() ? 0xFFFFFFFF : m_Vtx[0].m_dwColor;
    m_wWidth = ToU16(width);
    m_wHeight = ToU16(height);
    m_wTX = TilesFor(m_wWidth, 92);
    m_wTY = TilesFor(m_wHeight, 96);
    BuildFrame(colour);
  }
  // (0, 0) keeps the position: callers use it to refresh a window in place.
  if (!(x == 0 && y == 0)) {
    m_nLeft = x;
    m_nTop = y;
  }
  PlaceFrame();
}

void Dwarf_W::Set_Tex(RcTex* texture) {
  m_pTex = texture;
  m_strTexName = DwarfShared::NameOf(texture);
}

void Dwarf_W::Set_Text(const char* text) {
  std::memset(m_szText, 0, sizeof m_szText);
  // At most size - 1 bytes go into a zeroed buffer, so the text always ends; null leaves it empty.
  if (text != nullptr) std::memcpy(m_szText, text, strnlen(text, sizeof m_szText - 1));
}

void Dwarf_W::Add_Deco(void* param) {
  if (param == nullptr) return;
  // The description is copied so that filling in a missing owner leaves the caller's copy
  // unchanged.
  _DwarfTDesc desc = *static_cast<const _DwarfTDesc*>(param);
  if (desc.pOwner == nullptr) desc.pOwner = this;
  auto element = std::make_unique<Dwarf_T>();
  element->Create(&desc);
  m_Decos.push_back(std::move(element));
}

bool Dwarf_W::Load_Deco(Tolm::ByteCursor& file) {
  // Read whole first: a layout load keeps no element the file ends inside.
  Dwf::ElementRecord record;
  if (!Dwf::ReadElement(file, &record)) return false;
  m_Decos.push_back(std::make_unique<Dwarf_T>());
  m_Decos.back()->Load(record, this);
  return true;
}

Dwarf_T* Dwarf_W::Get_Deco(u32 id) const {
  for (const auto& e : m_Decos) {
    if (e->Get_ID() == id) return e.get();
  }
  return nullptr;
}

void Dwarf_W::Delete_Deco(u32 id) {
  auto it = std::find_if(m_Decos.begin(), m_Decos.end(), [id](const auto& e) { return e->Get_ID() == id; });
  // Removes the first match only; RebuildChatLines repeats the call to clear duplicates.
  if (it != m_Decos.end()) m_Decos.erase(it);
}

Point Dwarf_W::Cursor() const {
  if (m_pInterface == nullptr) return Point{-0x10000, -0x10000};
  const Point c = m_pInterface->Cursor();
  // A window placed far off by its file is still measured without overflow.
  auto relative = [](s32 at, s32 from) {
    const long long d = static_cast<long long>(at) - from;
    return static_cast<s32>(std::clamp<long long>(d, INT32_MIN, INT32_MAX));
  };
  return Point{relative(c.x, m_nLeft), relative(c.y, m_nTop)};
}

bool Dwarf_W::Contains(Point p) const {
  // Compared as long long so that position plus size cannot overflow.
  const long long left = m_nLeft, top = m_nTop;
  return p.x >= left && p.x < left + m_wWidth && p.y >= top && p.y < top + m_wHeight;
}

// --- dragging -------------------------------------------------------------

bool Dwarf_W::Update() {
  // Runs from Render each frame: a drag moves first, then the frame is re-placed.
  if (m_byDragging != 0) DragStep();
  PlaceFrame();
  return true;
}

void Dwarf_W::MoveKeptOnScreen(s32 left, s32 top) {
  const s32 W = m_wWidth, H = m_wHeight;
  // A negative left snaps to 0 and a negative top to 1. A right or bottom edge reaching the
  // screen's last pixel is pulled back to end at kScreenWidth - 1 or kScreenHeight - 1.
  const s32 x = left < 0 ? 0 : (left + W >= kScreenWidth - 1 ? kScreenWidth - 1 - W : left);
  const s32 y = top < 0 ? 1 : (top + H >= kScreenHeight - 1 ? kScreenHeight - 1 - H : top);
  Set_Pos(x, y, 0, 0);
}

void Dwarf_W::DragStep() {
  if (m_pInterface == nullptr) return;
  const Point c = m_pInterface->Cursor();
  if (m_dwID == kChatWindow) {
    DragChat(c);
    return;
  }
  // The anchor is the press point inside the window, so the window keeps the same offset under the
  // cursor.
  MoveKeptOnScreen(c.x - m_nAnchorX, c.y - m_nAnchorY);
  // A cursor that leaves the screen ends the drag, but only after this last move.
  if (c.x < 1 || c.y < 1 || c.x > kScreenWidth - 1 || c.y >= kScreenHeight) m_byDragging = 0;
}

void Dwarf_W::DragChat(Point c) {
  // The chat window keeps its bottom and moves its top edge between these.
  constexpr s32 kHighest = 98, kHighestHeight = 485;
  constexpr s32 kLowest = 514, kLowestTop = 513, kLowestHeight = 69;
  constexpr s32 kBottom = 583;
  const s32 x0 = m_nLeft, W = m_wWidth;
  if (c.x < x0 || c.x > x0 + W) m_byDragging = 0;
  const s32 top = c.y - m_nAnchorY;
  // The bottom stays at 583, so a top of 300 gives a height of 283. A top above 98 snaps to top 98
  // and height 485, a top of 514 or lower snaps to top 513 and height 69, and both cases end the
  // drag.
  s32 newTop = top, height = kBottom - top;
  if (top < kHighest) {
    newTop = kHighest;
    height = kHighestHeight;
    m_byDragging = 0;
  } else if (top >= kLowest) {
    newTop = kLowestTop;
    height = kLowestHeight;
    m_byDragging = 0;
  }
  Set_Pos(x0, newTop, W, height);
  if (Dwarf_T* box = Get_Deco(kChatBox)) box->SetHeight(height);
  // Lines are refit only when the drag ends, here or in OnLButtonUp, not on every step.
  if (m_byDragging == 0) RebuildChatLines();
}

void Dwarf_W::RebuildChatLines() {
  // Lines for the height, but never past the last chat-line id.
  const s32 fit = (static_cast<s32>(m_wHeight) - 5) / 16;
  const u32 lines = static_cast<u32>(std::clamp<s32>(fit, 0, static_cast<s32>(kChatLines)));
  for (u32 i = 0; i < lines; ++i) {
    if (Get_Deco(kFirstChatLine + i) != nullptr) continue;
    _DwarfTDesc desc;
    desc.pOwner = this;
    desc.dwColor = 0xFFFFFFFF;
    desc.nX = 3;
    desc.nY = static_cast<s32>(5 + 16 * i);
    desc.nWidth = desc.nHeight = 16;
    desc.dwID = kFirstChatLine + i;
    desc.byKind = DecoKind::kText;
    Add_Deco(&desc);
  }
  for (u32 i = lines; i < kChatLines; ++i) {
    while (Get_Deco(kFirstChatLine + i) != nullptr) Delete_Deco(kFirstChatLine + i);
  }
}

// --- drawing ----------------------------------------------------------------

void Dwarf_W::Render() {
  // A hidden window neither draws nor updates, so a drag in progress does not move it.
  if (m_byActive == 0) return;
  Update();
  DwarfShared::Bind(m_pTex);
  for (size_t q = 0; q * 4 + 3 < m_Vtx.size(); ++q) DwarfShared::DrawStrip(&m_Vtx[q * 4]);
  // Minimaps and pictures first, then everything else in list order, then the
  // second pass of magic and item slots and the tooltips on top.
  static constexpr u8 kMainPass[] = {DecoKind::kMagic,      DecoKind::kButton,     DecoKind::kPushButton,
                                     DecoKind::kCheckButton, DecoKind::kTextButton, DecoKind::kTextToggle,
                                     DecoKind::kHGage,       DecoKind::kVGage,      DecoKind::kText,
                                     DecoKind::kNumber,      DecoKind::kItemSlot};
  static constexpr u8 kTopPass[] = {DecoKind::kMagic, DecoKind::kItemSlot, DecoKind::kTooltip};
  for (const auto& e : m_Decos) e->Render(DecoKind::kMinimap);
  for (const auto& e : m_Decos) e->Render(DecoKind::kImage);
  // Elements are the outer loop, so each element goes through all these kinds before the next
  // element starts.
  for (const auto& e : m_Decos) {
    for (u8 kind : kMainPass) e->Render(kind);
  }
  for (const auto& e : m_Decos) {
    for (u8 kind : kTopPass) e->Render(kind);
  }
  // The title is drawn last, over the elements, 35 pixels right of and 5 below the window's
  // corner.
  DwarfText::Get().Render_Adjust(static_cast<float>(m_nLeft) + kTitleLeft, static_cast<float>(m_nTop) + kTitleTop,
                                 kTitleColour, m_szText, kTitleLineHeight);
}

// --- mouse ------------------------------------------------------------------

void Dwarf_W::OnLButtonDown(u32 flags, Point point) {
  // The press is ignored entirely while the interface is inactive. Otherwise input to what lies
  // beneath is blocked and the window is raised; in edit mode the host also hears the press, with
  // state and kind 0.
  if (m_pInterface != nullptr) {
    if (!m_pInterface->IsActive()) return;
    m_pInterface->SetBlocked(true);
    m_pInterface->Set_Order(m_dwID);
    if (m_pInterface->GetEditMode() != 0 && m_pInterface->GetHost() != nullptr) {
      m_pInterface->GetHost()->OnLBDn(0, m_dwID, 0);
    }
  }
  // Every element gets the press and tests the point itself; their return values go unused.
  for (size_t i = 0; i < m_Decos.size(); ++i) m_Decos[i]->OnLButtonDown(flags, point);
  // Drag-anywhere wins; otherwise only a press above the title height grips, unless the title is
  // marked no-drag. A hidden window never starts a drag, and the else branch only re-places the
  // frame.
  const bool grip = (m_wFlags & DwarfWFlag::kDragAnywhere) != 0 ||
                    ((m_wFlags & DwarfWFlag::kTitleNoDrag) == 0 && point.y < m_wTitleHeight);
  if (m_byActive != 0 && grip) {
    m_byDragging = 1;
    m_nAnchorX = point.x;
    m_nAnchorY = point.y;
  } else {
    Set_Pos(0, 0, 0, 0);
  }
}

void Dwarf_W::OnLButtonDblClk(u32 flags, Point point) {
  if (m_pInterface != nullptr) {
    if (!m_pInterface->IsActive()) return;
    m_pInterface->SetBlocked(true);
  }
  // A double click reaches the elements as another press, but it neither raises the window nor
  // starts a drag.
  for (size_t i = 0; i < m_Decos.size(); ++i) m_Decos[i]->OnLButtonDown(flags, point);
}

void Dwarf_W::OnRButtonDown(u32 flags, Point point) {
  if (m_pInterface != nullptr && !m_pInterface->IsActive()) return;
  for (size_t i = 0; i < m_Decos.size(); ++i) m_Decos[i]->OnRButtonDown(flags, point);
}

void Dwarf_W::OnLButtonUp(u32 flags, Point point) {
  // The drag ends and the chat lines refit before the active check, so a release always stops a
  // drag.
  m_byDragging = 0;
  if (m_dwID == kChatWindow) RebuildChatLines();
  if (m_pInterface != nullptr && !m_pInterface->IsActive()) return;
  for (size_t i = 0; i < m_Decos.size(); ++i) m_Decos[i]->OnLButtonUp(flags, point);
}
