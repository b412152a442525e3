/*
 * Keeps one cursor for the process, reached through GetInst. Create reads numbered sections of a
 * description file into images, each holding a hot spot and a surface. ChangeCursor picks an
 * image, CheckCursor hands it to the device, and Render keeps the device cursor on the pointer.
 * Separately, an item or tool icon can ride on the pointer: SetItem or SetTool choose it and
 * Render_Image draws it as a textured quad. An item's icon is owned in m_pItemIcon, a tool's
 * texture is borrowed, and m_pIconTex points at whichever one is shown.
 */
#include "Cursor.h"

#include <algorithm>

#include "Dwarf_T.h"
#include "EntItem.h"
#include "Kernel.h"
#include "PsrIni.h"
#include "RcTex.h"
#include "StrHelpers.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "SvrLInput.h"
#include "SvrPath.h"
#include "platform/gfx/surface.h"
#include "platform/gfxutil/texture_loader.h"
#include "platform/win/input.h"

namespace {

constexpr u32 kQuadColour = 0xFFFFFFFF;
constexpr float kQuadZ = 0.5f;
constexpr float kQuadRhw = 2.0f;
constexpr s32 kToolHalf = 16;
constexpr s32 kToolExtent = 32;

// The low and high edge of an icon around the pointer on one axis: from 0
// while the pointer is nearer the edge than half the icon.
void Span(s32 pointer, u32 extent, float* low, float* high) {
  // Example with extent 32: pointer 10 gives 0 to 32, and pointer 100 gives 84 to 116; only the
  // low edge is held at 0.
  const u32 half = extent / 2;
  if (static_cast<u32>(pointer) <= half) {
    *low = 0.0f;
    *high = static_cast<float>(extent);
  } else {
    *low = static_cast<float>(pointer - static_cast<s32>(half));
    *high = static_cast<float>(pointer + static_cast<s32>(half));
  }
}

}  // namespace

Cursor* Cursor::GetInst() {
  static Cursor instance;
  return &instance;
}

Cursor::Cursor() {
  SetName("Cursor");
  for (BVtx3D& v : m_IconQuad) v.Set(Vec3D(0.0f, 0.0f, kQuadZ), kQuadRhw, kQuadColour, Vec2D(0.0f, 0.0f));
}

Cursor::~Cursor() { Destroy(); }

bool Cursor::Create(void* param) {
  // When param is given it is the file name; otherwise the environment's default description file
  // is used.
  const std::string file = param != nullptr ? static_cast<const char*>(param) : SvrEnv::GetInst()->m_strCursorDesc;
  m_Images.clear();
  PsrIni ini;
  if (!ini.Load(file)) {
    Kernel::CriticalError(Tolm::MakeFS("cannot find cursor description file : %s", file.c_str()).c_str());
    return false;
  }
  m_Images.clear();
  // Reads Cursor_0, Cursor_1 and so on until a section has no HotSpotX; a missing HotSpotY or TGA0
  // leaves 0 or an empty name.
  for (int n = 0;; ++n) {
    const std::string section = Tolm::MakeFS("Cursor_%d", n);
    int hot_x = 0, hot_y = 0;
    std::string image;
    if (!ini.GetValueInt(hot_x, section, "HotSpotX")) break;
    ini.GetValueInt(hot_y, section, "HotSpotY");
    ini.GetValueString(image, section, "TGA0");
    LoadImage(image, hot_x, hot_y);
  }
  // With no images ChangeCursor(0) fails, so the mode stays -1, which CheckCursor treats as no
  // image.
  m_nMode = -1;
  ChangeCursor(0);
  SetFlag(kCreated);
  Kernel::Log("[Cursor] created.", false);
  return true;
}

void Cursor::LoadImage(const std::string& path, s32 hot_x, s32 hot_y) {
  Image image;
  // Hot spots outside the image would make the device refuse the image.
  image.hot_x = static_cast<u16>(std::min<s32>(std::max<s32>(hot_x, 0), kImageExtent - 1));
  image.hot_y = static_cast<u16>(std::min<s32>(std::max<s32>(hot_y, 0), kImageExtent - 1));
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device != nullptr) {
    image.surface = device->CreateImageSurface(kImageExtent, kImageExtent, plat::gfx::Format::kA8R8G8B8);
  }
  // Falls back to a surface made without the device when there is no device or it made none.
  if (image.surface == nullptr) {
    image.surface = plat::gfx::Surface::Create(kImageExtent, kImageExtent, plat::gfx::Format::kA8R8G8B8);
  }
  std::string dir, name;
  Tolm::ParseUniqStr(path, dir, name);
  SvrPath* paths = SvrPath::GetInst();
  // The path is pushed before SetPath and popped afterwards, so the earlier search path comes back
  // whether or not the load worked.
  paths->Push();
  std::string reason;
  const bool entered = paths->SetPath(dir, 0);
  // A picture that cannot be read leaves its image blank.
  if (!entered || !plat::gfxutil::LoadSurfaceFromFile(*image.surface, nullptr, name, nullptr,
                                                      plat::gfxutil::filter::kTriangle, &reason)) {
    Kernel::WarningError(Tolm::MakeFS("[Cursor] cannot load %s %s", path.c_str(), reason.c_str()).c_str());
  }
  paths->Pop();
  // The image is kept even when it could not be read, so image n always comes from section
  // Cursor_n.
  m_Images.push_back(std::move(image));
}

void Cursor::Destroy() {
  if (m_pItem != nullptr) {
    // Nobody else owns an item still attached (see Cursor.h).
    EntItem* item = m_pItem;
    m_pItem = nullptr;
    delete item;
  }
  // ReleaseIcon frees only the owned item icon; a tool's texture is just forgotten.
  ReleaseIcon();
  m_pTool = nullptr;
  m_pIconTex = nullptr;
  m_Images.clear();
  m_nMode = -1;
  if (GetFlag(kCreated) != 0) {
    ClrFlag(kCreated);
    Kernel::Log("[Cursor] destroyed.", false);
  }
}

bool Cursor::ChangeCursor(u32 n) {
  // An index out of range leaves the mode unchanged and returns false.
  if (n >= m_Images.size()) return false;
  m_nMode = static_cast<s16>(n);
  return true;
}

bool Cursor::GetHotSpot(u32 n, u16* x, u16* y) const {
  if (n >= m_Images.size()) return false;
  if (x != nullptr) *x = m_Images[n].hot_x;
  if (y != nullptr) *y = m_Images[n].hot_y;
  return true;
}

void Cursor::CheckCursor() {
  // Applies the chosen image to the device cursor and shows it, then falls back to image 0, so a
  // mode set with ChangeCursor lasts only until the next check.
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device != nullptr && m_nMode >= 0 && static_cast<size_t>(m_nMode) < m_Images.size()) {
    const Image& image = m_Images[static_cast<size_t>(m_nMode)];
    device->SetCursorProperties(image.hot_x, image.hot_y, *image.surface);
    device->ShowCursor(true);
  }
  ChangeCursor(0);
}

void Cursor::Render(float) {
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  // When windowed, the device cursor simply follows the system pointer.
  if (!SvrEnv::GetInst()->m_bExclusiveMode) {
    const plat::win::Point screen = plat::win::GetCursorPos();
    device->SetCursorPosition(screen.x, screen.y, 1);
    return;
  }
  // Full screen the device's cursor takes points of the picture; the
  // system's pointer is kept on the same point.
  const plat::win::Point at = SvrLInput::GetInst()->GetCursorPos();
  device->SetCursorPosition(at.x, at.y, 1);
  const plat::win::Point origin = SvrLInput::PictureOrigin();
  plat::win::SetCursorPos(plat::win::Point{origin.x + at.x, origin.y + at.y});
}

bool Cursor::PointerInClient(s32* x, s32* y) const {
  const plat::win::Point at = SvrLInput::GetInst()->GetCursorPos();
  *x = at.x;
  *y = at.y;
  // Windowed, the picture's first row and column count as outside.
  if (SvrEnv::GetInst()->m_bExclusiveMode) return at.x >= 0 && at.y >= 0;
  return at.x > 0 && at.y > 0;
}

void Cursor::Render_Image() {
  // Nothing is drawn unless an item or a tool is held and it has an icon texture.
  if ((m_pItem == nullptr && m_pTool == nullptr) || m_pIconTex == nullptr) return;
  s32 px = 0, py = 0;
  const bool inside = PointerInClient(&px, &py);
  float left, right, top, bottom;
  if (m_pItem != nullptr) {
    // An item icon keeps its texture's own size; a tool icon is always 32 by 32.
    Span(px, m_pIconTex->GetWidth(), &left, &right);
    Span(py, m_pIconTex->GetHeight(), &top, &bottom);
  } else {
    Span(px, kToolExtent, &left, &right);
    Span(py, kToolExtent, &top, &bottom);
    static_assert(kToolExtent / 2 == kToolHalf, "an element icon is centred on the pointer");
  }
  m_IconQuad[0].m_vPos = Vec3D(left, top, kQuadZ);
  m_IconQuad[1].m_vPos = Vec3D(right, top, kQuadZ);
  m_IconQuad[2].m_vPos = Vec3D(left, bottom, kQuadZ);
  m_IconQuad[3].m_vPos = Vec3D(right, bottom, kQuadZ);
  // The quad is placed even when the pointer is outside the picture, but it is drawn only inside.
  if (!inside) return;
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 1);
  device->SetRenderState(plat::gfx::RenderState::kAlphaTestEnable, 1);
  device->SetVertexFormat(BVtx3D::kFVF);
  m_pIconTex->Update(0u, nullptr);
  device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleStrip, 2, m_IconQuad, sizeof(BVtx3D));
  device->SetRenderState(plat::gfx::RenderState::kAlphaTestEnable, 0);
  device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 0);
}

// Maps a square of side span, starting at origin in texture space, onto the quad's corners.
void Cursor::SetIconTexCoords(const Vec2D& origin, float span) {
  m_IconQuad[0].m_vTex = Vec2D(origin.x, origin.y);
  m_IconQuad[1].m_vTex = Vec2D(origin.x + span, origin.y);
  m_IconQuad[2].m_vTex = Vec2D(origin.x, origin.y + span);
  m_IconQuad[3].m_vTex = Vec2D(origin.x + span, origin.y + span);
}

bool Cursor::SetItem(EntItem* item) {
  // On success the cursor holds the item until Clear hands it back or Destroy deletes it. A null
  // item is accepted and shows no icon, and so is an empty icon name or "None". A failed icon load
  // only warns; the item is still taken.
  if (m_pItem != nullptr) return false;  // the caller keeps `item`
  Clear();
  m_pItem = item;
  const std::string icon = item != nullptr ? item->GetDetailTexName() : "";
  if (!icon.empty() && icon != "None") {
    auto texture = std::make_unique<RcTex>();
    if (texture->Load(icon)) {
      m_pItemIcon = std::move(texture);
      m_pIconTex = m_pItemIcon.get();
    } else {
      Kernel::WarningError(Tolm::MakeFS("[Cursor] cannot load the item icon %s", icon.c_str()).c_str());
    }
  }
  SetIconTexCoords(Vec2D(0.0f, 0.0f), 1.0f);
  return true;
}

void Cursor::SetTool(Dwarf_T* element) {
  // Tools are ignored while an item is held.
  if (m_pItem != nullptr) return;
  m_pTool = element;
  m_pIconTex = nullptr;
  if (element == nullptr) return;
  m_pIconTex = element->GetTex();
  if (m_pIconTex == nullptr) return;
  SetIconTexCoords(Vec2D(element->GetU(0), element->GetV(0)), kToolTexSpan);
}

void Cursor::Clear() {
  ReleaseIcon();
  m_pItem = nullptr;  // handed back: the caller took it with GetItem
  m_pTool = nullptr;
  m_pIconTex = nullptr;
}

void Cursor::ReleaseIcon() {
  // Only a pointer to the owned icon is cleared before the icon is freed; a borrowed tool texture
  // stays in m_pIconTex.
  if (m_pIconTex == m_pItemIcon.get()) m_pIconTex = nullptr;
  m_pItemIcon.reset();
}
