#pragma once
// The texture memory test: one quad per texture side by side; each left click
// loads one more texture, up to kMaxTextures.
#include <string>

#include "DevFPS.h"
#include "Logic.h"
#include "Vtx3D.h"

class RcTex;

class L008_Texture : public Logic {
 public:
  static constexpr int kMaxTextures = 1000;
  static constexpr unsigned kClearColour = 0xFF7F7F7F;
  static constexpr unsigned kTextColour = 0xFF000000;
  static constexpr const char* kTextureFile = "/Rc/Mdl/default.jpg";

  L008_Texture() = default;
  ~L008_Texture() override;

  const char* GetStubPath() override { return "/Logics/L008_Texture"; }
  bool Create(void* param) override;
  void Destroy() override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;

  // Loads one more texture; false (nothing changes) when the list is full.
  bool AddTexture();
  int GetCount() const { return m_nCount; }
  // The two lines the module shows, for its current state.
  std::string TexNumText() const;
  std::string MemoryText() const;

 protected:
  void OnLButtonDown(uint32_t flags, plat::app::Point point) override;

 private:
  DevFPS m_FPS;
  Vtx3D m_Vtx[4];
  RcTex* m_pTex[kMaxTextures] = {};  // owned
  int m_nCount = 0;
  bool m_bFullReported = false;
};
