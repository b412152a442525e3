/*
 * Each texture is drawn as a two-triangle strip through one shared four-vertex quad, whose x
 * coordinates are rewritten per texture so that texture i spans x = i to i + 1. Create needs the
 * camera and font servers and loads the first texture, and each left click adds one through
 * AddTexture until the fixed array is full. Destroy frees the owned textures and zeroes the count,
 * so the destructor's call after it frees nothing a second time.
 */
#include "L008_Texture.h"

#include "EngineNeeds.h"
#include "Font.h"
#include "Kernel.h"
#include "RcTex.h"
#include "SafeDelete.h"
#include "StrHelpers.h"
#include "SvrD3D.h"

L008_Texture::~L008_Texture() { L008_Texture::Destroy(); }

bool L008_Texture::Create(void* param) {
  if (!Logic::Create(param)) return false;
  if (!engine_needs::Require("L008_Texture", {engine_needs::kCamera, engine_needs::kFont})) return false;
  engine_needs::SteerCameraByKeyboard();
  const struct {
    float x, y, u, v;
  } kCorners[4] = {{-1, 1, 0, 0}, {1, 1, 1, 0}, {-1, -1, 0, 1}, {1, -1, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    m_Vtx[i].Set(Vec3D(kCorners[i].x, kCorners[i].y, 0.0f), Vec2D(kCorners[i].u, kCorners[i].v));
  }
  AddTexture();
  return true;
}

bool L008_Texture::AddTexture() {
  if (m_nCount >= kMaxTextures) {
    // More clicks than the list holds: they are counted out, not written past it.
    if (!m_bFullReported) Kernel::Error(1, 1u, "[L008_Texture] texture list is full");
    m_bFullReported = true;
    return false;
  }
  auto* texture = new RcTex();
  texture->Load(std::string(kTextureFile));
  m_pTex[m_nCount++] = texture;
  return true;
}

void L008_Texture::OnLButtonDown(uint32_t, plat::app::Point) { AddTexture(); }

void L008_Texture::Destroy() {
  for (int i = 0; i < m_nCount; ++i) SafeDelete(m_pTex[i]);
  m_nCount = 0;
  Logic::Destroy();
}

bool L008_Texture::Update(float, void*) { return engine_needs::UpdateCamera(); }

std::string L008_Texture::TexNumText() const { return Tolm::MakeFS("Tex_Num = %d", m_nCount); }

std::string L008_Texture::MemoryText() const {
  const plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  // Without a device the line reads 0.
  const long memory = device != nullptr ? static_cast<long>(device->GetAvailableTextureMemory()) : 0;
  return Tolm::MakeFS("Memory_Num = %ld", memory);
}

void L008_Texture::Render(float) {
  SvrD3D* d3d = SvrD3D::GetInst();
  plat::gfx::Device* device = d3d->Get3DDev();
  d3d->BeginScene();
  d3d->Clear(kClearColour);
  if (device != nullptr) {
    device->SetVertexFormat(plat::gfx::fvf::kPositionTex);
    for (int i = 0; i < m_nCount; ++i) {
      m_pTex[i]->Update(0, NULL);
      // Example: for i = 2 the left corners take x = 2 and the right ones x = 3, so each quad sits
      // right of the one before.
      m_Vtx[0].m_vPos.x = m_Vtx[2].m_vPos.x = static_cast<float>(i);
      m_Vtx[1].m_vPos.x = m_Vtx[3].m_vPos.x = static_cast<float>(i + 1);
      device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleStrip, 2, m_Vtx, sizeof(Vtx3D));
    }
  }
  Font* font = Font::GetInst();
  font->Render(1.0f, 21.0f, kTextColour, TexNumText().c_str());
  font->Render(1.0f, 41.0f, kTextColour, MemoryText().c_str());
  m_FPS.Render();
  d3d->EndScene();
  d3d->Flip();
}
