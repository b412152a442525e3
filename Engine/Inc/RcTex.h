#pragma once
// The texture resource: an image file (plain, or wrapped in the scrambled
// "ZeltIMG" container, ImgFormat.h) read into an A4R4G4B4 texture with a
// full mip chain, or an empty texture of a given size; binds itself to
// texture stage 0 and copies rectangles between textures.
//
// A file that exists but holds no image it can read still loads: as a 32 x
// 32 placeholder, with a warning. Only a missing or empty file fails.
#include <memory>
#include <string>

#include "RcBase.h"
#include "TexInfo.h"
#include "TolmTypes.h"
#include "platform/gfx/device.h"

// The creation record of RcTex::Create.
struct _RcTexDesc {
  u32 dwWidth = 0;
  u32 dwHeight = 0;
  u32 dwFormat = static_cast<u32>(plat::gfx::Format::kA4R4G4B4);
};

class RcTex : public RcBase {
 public:
  static constexpr u32 kPlaceholderExtent = 32;

  RcTex();
  ~RcTex() override;

  // With a _RcTexDesc: an empty texture of that size and format with a full
  // mip chain (failure is fatal); with null: empty. Always true.
  bool Create(void* param) override;
  // Release the texture and empty the name.
  void Destroy() override;
  void Reset() override;
  using RcBase::Load;
  // The container or plain image from the cursor's position; always true.
  bool Load(Tolm::ByteCursor& cursor) override;
  // The mapped-file load: false for a missing or empty file.
  bool Load(const std::string& path) override;
  using RcBase::Update;
  // Sets this texture (or none) on stage 0; both arguments are ignored.
  virtual bool Update(unsigned int stage, void* param);
  // The literal stage number callers write (Update(0, NULL)) would otherwise
  // fit the float and the unsigned form equally well.
  bool Update(int stage, void* param) { return Update(static_cast<unsigned int>(stage), param); }

  plat::gfx::Texture* Get_DDT() const { return m_pTexture.get(); }
  // Level 0; null while empty. Valid while the texture lives.
  plat::gfx::Surface* Get_DDS() const;
  unsigned GetWidth() const { return m_dwWidth; }
  unsigned GetHeight() const { return m_dwHeight; }

  // The whole level 0 of `source` (or `area` of it) to point (x, y) of this
  // texture's level 0. Nothing is copied when an area reaches outside its
  // texture or the formats differ.
  void Copy(int x, int y, RcTex* source);
  void Copy(int x, int y, RcTex* source, const plat::gfx::Rect* area);
  // Composes one piece from a source texture of the "PoolTex" group: the
  // "-l" (256-pixel) or "-m" (half size) variant of the record's image. The
  // record is changed: on a half-size texture its destination is halved.
  // False when the piece's picture is not loaded and nothing was copied.
  bool Copy(Tolm::TexInfo* info);

 private:
  // Notes the engine's current device as the one the texture is made on.
  void TakeEngineDevice();
  // The device this texture was made on, while it is still the engine's; null otherwise.
  plat::gfx::Device* LiveDevice() const;
  // The texture from the image bytes; false with a reason.
  bool CreateFromImage(const u8* data, size_t size, std::string* reason);
  // The 32 x 32 stand-in for an image that cannot be read.
  void CreatePlaceholder(const std::string& reason);

  // Where the texture was made: the device and SvrD3D's serial of it (a new
  // device may sit at a gone one's address).
  plat::gfx::Device* m_pDevice = nullptr;  // not owned
  u32 m_dwDeviceSerial = 0;
  std::unique_ptr<plat::gfx::Texture> m_pTexture;
  u32 m_dwWidth = 0;
  u32 m_dwHeight = 0;
};
