/*
 * Wraps one device texture as a resource, either made blank from a size and format by Create or
 * decoded from an image file by Load. The device and its serial are recorded when the texture is
 * made. LiveDevice hands that device back only while both still match the engine's, so Update and
 * Copy never use a device that has since been replaced. Loading from a cursor always reports
 * success and falls back to a small placeholder texture.
 */
#include "RcTex.h"

#include <vector>

#include "ImgFormat.h"
#include "Kernel.h"
#include "MgrRc.h"
#include "RcFactory.h"
#include "config/RcWarn.h"
#include "StrHelpers.h"
#include "SvrD3D.h"
#include "resource/WholePixels.h"
#include "platform/gfxutil/texture_loader.h"

namespace {
const RcRegistrar kRegisterTex(RcType::kTex, &MakeRc<RcTex>);

constexpr const char* kCannotCreate = "can not create texture (RcTex->Load)";
constexpr u32 kLargePoolExtent = 256;
constexpr u32 kSmallPoolExtent = 128;

void CannotCreate() {
  Kernel::Log(kCannotCreate, true);
  Kernel::Error(0, Kernel::kLogServer, kCannotCreate);
}

plat::gfx::Device* EngineDevice() { return SvrD3D::GetInst()->Get3DDev(); }

plat::gfx::Rect PixelArea(const Tolm::Rect& r, float scale) {
  return plat::gfx::Rect{Tolm::WholePixels(r.left * scale), Tolm::WholePixels(r.top * scale),
                         Tolm::WholePixels(r.right * scale), Tolm::WholePixels(r.bottom * scale)};
}
}  // namespace

RcTex::RcTex() : RcBase(RcType::kTex) {}

RcTex::~RcTex() { Destroy(); }

// With no desc only the device is taken and no texture is made. With one, the requested size is
// recorded whether or not the texture was created.
bool RcTex::Create(void* param) {
  Reset();
  TakeEngineDevice();
  if (param == nullptr) return true;
  const _RcTexDesc* desc = static_cast<const _RcTexDesc*>(param);
  if (m_pDevice != nullptr) {
    m_pTexture =
        m_pDevice->CreateTexture(desc->dwWidth, desc->dwHeight, 0, static_cast<plat::gfx::Format>(desc->dwFormat));
  }
  if (m_pTexture == nullptr) CannotCreate();
  m_dwWidth = desc->dwWidth;
  m_dwHeight = desc->dwHeight;
  return true;
}

void RcTex::Destroy() {
  m_pTexture.reset();
  ClearName();
}

void RcTex::Reset() { Destroy(); }

bool RcTex::Load(const std::string& path) { return LoadMEMMF(path); }

bool RcTex::Load(Tolm::ByteCursor& cursor) {
  m_pTexture.reset();
  TakeEngineDevice();

  const u8* image = cursor.Current();
  size_t image_size = cursor.Remaining();
  // Restored in a copy: the view may be read-only, and the file must stay scrambled.
  std::vector<u8> restored;
  bool readable = true;
  // kNone replaces the view with the restored copy. kNoTag treats the remaining bytes as the image
  // and moves the cursor past them. A short header or body goes straight to the placeholder with a
  // reason.
  switch (Tolm::img::ReadFile(cursor, &restored)) {
    case Tolm::img::Problem::kNone:
      image = restored.data();
      image_size = restored.size();
      break;
    case Tolm::img::Problem::kNoTag:
      cursor.Skip(image_size);  // the bytes are the image itself
      break;
    case Tolm::img::Problem::kShortHeader:
      RcWarn("img file ends inside its header : %s", m_strName.c_str());
      readable = false;
      break;
    case Tolm::img::Problem::kShortBody:
      RcWarn("img body shorter than its length field : %s", m_strName.c_str());
      readable = false;
      break;
  }
  std::string reason = readable ? std::string() : "the container does not hold its image";
  if (!readable || !CreateFromImage(image, image_size, &reason)) CreatePlaceholder(reason);

  // Size comes from the top mip level, so it is the placeholder's when one was made and zero when
  // no texture exists.
  if (const plat::gfx::Surface* top = Get_DDS()) {
    m_dwWidth = top->Width();
    m_dwHeight = top->Height();
  } else {
    m_dwWidth = m_dwHeight = 0;
  }
  return true;
}

bool RcTex::CreateFromImage(const u8* data, size_t size, std::string* reason) {
  if (m_pDevice == nullptr) {
    *reason = "no 3D device";
    return false;
  }
  plat::gfxutil::TextureLoadOptions options;  // image size, full chain, A4R4G4B4, triangle filters with mirroring
  m_pTexture = plat::gfxutil::CreateTextureFromFileInMemory(*m_pDevice, data, size, options, reason);
  return m_pTexture != nullptr;
}

void RcTex::CreatePlaceholder(const std::string& reason) {
  const std::string text = Tolm::MakeFS("can not find %s (RcTex->Load)", m_strName.c_str());
  Kernel::WarningError(text.c_str());
  Kernel::Log(text.c_str(), true);
  if (!reason.empty()) Kernel::Log((" - " + reason).c_str(), true);
  if (m_pDevice != nullptr) {
    m_pTexture = m_pDevice->CreateTexture(kPlaceholderExtent, kPlaceholderExtent, 0, plat::gfx::Format::kA4R4G4B4);
  }
  if (m_pTexture == nullptr) CannotCreate();
}

bool RcTex::Update(unsigned int, void*) {
  // No texture may be bound on any device; a texture only on its own.
  plat::gfx::Device* device = m_pTexture != nullptr ? LiveDevice() : EngineDevice();
  if (device != nullptr) device->SetTexture(m_pTexture.get());
  return true;
}

plat::gfx::Surface* RcTex::Get_DDS() const { return m_pTexture != nullptr ? m_pTexture->Level(0) : nullptr; }

void RcTex::TakeEngineDevice() {
  m_pDevice = EngineDevice();
  m_dwDeviceSerial = SvrD3D::GetInst()->GetDeviceSerial();
}

// A serial change marks the device as recreated even when the same pointer comes back.
plat::gfx::Device* RcTex::LiveDevice() const {
  plat::gfx::Device* current = EngineDevice();
  const bool same = current != nullptr && current == m_pDevice &&
                    SvrD3D::GetInst()->GetDeviceSerial() == m_dwDeviceSerial;
  return same ? current : nullptr;
}

void RcTex::Copy(int x, int y, RcTex* source) { Copy(x, y, source, nullptr); }

void RcTex::Copy(int x, int y, RcTex* source, const plat::gfx::Rect* area) {
  plat::gfx::Surface* to = Get_DDS();
  const plat::gfx::Surface* from = source != nullptr ? source->Get_DDS() : nullptr;
  if (to == nullptr || from == nullptr) return;
  const plat::gfx::Point point{x, y};
  if (plat::gfx::Device* device = LiveDevice()) {
    device->CopyRects(*from, area, *to, point);
  } else {
    plat::gfx::CopySurfaceRect(*from, area, *to, point);
  }
}

// The source name is the group name with a size suffix before its first dot. At width 256,
// "Face.tga" becomes "Face-l.tga" and the rectangle is used as is. Any other width is set to 128,
// the name gets "-m", and the rectangle and the point in info itself are halved, so an x of 33
// becomes 16.
bool RcTex::Copy(Tolm::TexInfo* info) {
  if (info == nullptr) return false;
  std::string name = info->m_strGroup;
  // A name without an extension gets its suffix at the end.
  size_t dot = name.find('.');
  if (dot == std::string::npos) dot = name.size();
  plat::gfx::Rect area;
  if (GetWidth() == kLargePoolExtent) {
    name.insert(dot, "-l");
    area = PixelArea(info->m_Rect, 1.0f);
  } else {
    m_dwWidth = kSmallPoolExtent;
    name.insert(dot, "-m");
    area = PixelArea(info->m_Rect, 0.5f);
    info->m_nX /= 2;
    info->m_nY /= 2;
  }
  // Fetched through the manager, so a missing source is replaced by the default texture when one
  // exists.
  RcTex* source = dynamic_cast<RcTex*>(MgrRc::GetInst()->GetRc(RcGroupName::kPoolTex, name, RcType::kTex));
  if (source == nullptr || source->Get_DDS() == nullptr || Get_DDS() == nullptr) return false;
  Copy(info->m_nX, info->m_nY, source, &area);
  return true;
}
