#include "LoadingScr.h"

#include <cmath>

#include "Kernel.h"
#include "MgrRc.h"
#include "NumHelpers.h"
#include "RcBase.h"
#include "RcTex.h"
#include "StrHelpers.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "SvrPath.h"
#include "platform/gfx/surface.h"
#include "platform/gfxutil/texture_loader.h"
#include "platform/sys/clock.h"

namespace {

constexpr u32 kScreenWidth = 800;
constexpr u32 kScreenHeight = 600;
constexpr u32 kBlack = 0xFF000000;
constexpr const char* kTexDir = "/Rc/Tex";
constexpr const char* kLoadPictures[] = {"load-b.jpg", "load-b1.jpg", "load-b2.jpg"};

void SetQuad(BVtx3D* quad, float left, float top, float right, float bottom) {
  quad[0].Set(Vec3D(left, top, 0.5f), 1.0f, 0xFFFFFFFF, Vec2D(0.0f, 0.0f));
  quad[1].Set(Vec3D(right, top, 0.5f), 1.0f, 0xFFFFFFFF, Vec2D(1.0f, 0.0f));
  quad[2].Set(Vec3D(left, bottom, 0.5f), 1.0f, 0xFFFFFFFF, Vec2D(0.0f, 1.0f));
  quad[3].Set(Vec3D(right, bottom, 0.5f), 1.0f, 0xFFFFFFFF, Vec2D(1.0f, 1.0f));
}

}  // namespace

LoadingScr* LoadingScr::GetInst() {
  static LoadingScr instance;
  return &instance;
}

LoadingScr::LoadingScr() {
  // The geometry is fixed: set up once whatever the mode and language.
  SetQuad(m_BackQuad, 272.0f, 172.0f, 528.0f, 428.0f);
  SetQuad(m_AniQuad, 572.0f, 472.0f, 700.0f, 600.0f);
}

// Runs at exit for the one screen, when the kernel and the resource manager
// may already be gone: it only ends the thread and calls into no server. The
// pictures' group, if still there, goes with the resource manager.
LoadingScr::~LoadingScr() { EndThread(); }

RcTex* LoadingScr::Texture(const char* name) {
  return static_cast<RcTex*>(MgrRc::GetInst()->GetRc(RcGroupName::kLoading, name, RcType::kTex));
}

std::unique_ptr<plat::gfx::Surface> LoadingScr::Picture(const std::string& file, u32 width, u32 height) {
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return nullptr;
  std::unique_ptr<plat::gfx::Surface> surface = device->CreateImageSurface(width, height, device->BackBufferFormat());
  if (surface == nullptr) return nullptr;
  // A picture that cannot be read leaves the surface as made: its copy shows nothing.
  SvrPath* paths = SvrPath::GetInst();
  paths->Push();
  if (paths->SetPath(kTexDir, 0)) {
    plat::gfxutil::LoadSurfaceFromFile(*surface, nullptr, file, nullptr, plat::gfxutil::filter::kTriangle, nullptr);
  }
  paths->Pop();
  return surface;
}

void LoadingScr::Prepare(u16 mode) {
  const bool language0 = SvrEnv::GetInst()->m_nLang == 0;
  switch (mode) {
    case 0:
      if (language0) {
        m_pBack = Texture("/Rc/Tex/connect.jpg");
        m_pAni1 = m_pAni2 = Texture("/Rc/Tex/connect.tga");
      } else {
        m_pImage = Picture("connect.jpg", kScreenWidth, kScreenHeight);
      }
      break;
    case 1:
      m_pBack = m_pAni1 = m_pAni2 = nullptr;
      m_pImage = Picture(kLoadPictures[Tolm::GetRandom(0, 2)], kScreenWidth, kScreenHeight);
      m_pBar = Picture("LoadingRed.tga", static_cast<u32>(kBarWidth), kBarHeight);
      m_nBarRight = 1;
      break;
    case 2:
    case 3:
      m_pBack = Texture(mode == 2 ? "/Rc/Tex/09.jpg" : "/Rc/Tex/dun04.jpg");
      m_pAni1 = Texture("/Rc/Tex/Loading_01.tga");
      m_pAni2 = Texture("/Rc/Tex/Loading_02.tga");
      break;
    case 255:
      m_pBack = m_pAni1 = m_pAni2 = nullptr;
      break;
    default:
      break;
  }
}

void LoadingScr::Create(u16 mode) {
  if (!Stop()) return;  // a thread that never stopped still uses everything
  MgrRc::GetInst()->AddGp(RcGroupName::kLoading);
  m_bPrepared = true;
  Prepare(mode);
  m_byMode = static_cast<u8>(mode);
  m_byAniFrame = 1;
  m_dwFrames = 0;
  m_bRender = true;
  ThreadBase::Create();
}

bool LoadingScr::EndThread() {
  m_bRender = false;
  // The thread clears the in-frame flag only when it leaves its loop, and
  // raises it before it reads the render flag: once the flag is seen clear
  // after the render flag was, the thread draws no more. A second look could
  // catch a thread raising it on its way out.
  u32 waited = 0;
  while (m_bInFrame.load()) {
    if (waited >= m_dwStopBound) return false;
    plat::sys::Sleep(kPollMs);
    waited += kPollMs;
  }
  ThreadBase::Destroy();
  return true;
}

bool LoadingScr::Stop() {
  if (!EndThread()) {
    Kernel::CriticalError(
        Tolm::MakeFS("[LoadingScr] the loading thread did not stop within %u ms", m_dwStopBound).c_str());
    return false;
  }
  Release();
  return true;
}

void LoadingScr::Release() {
  m_pBack = m_pAni1 = m_pAni2 = nullptr;
  if (m_bPrepared) MgrRc::GetInst()->RemoveGp(RcGroupName::kLoading);
  m_bPrepared = false;
  m_pImage.reset();
  m_pBar.reset();
}

void LoadingScr::SetBar(float fraction) {
  // Beyond 0 to 1 the bar would reach outside its picture.
  if (!(fraction >= 0.0f)) fraction = 0.0f;
  if (fraction > 1.0f) fraction = 1.0f;
  m_nBarRight = static_cast<s32>(fraction * kBarWidth);
}

unsigned LoadingScr::ThreadProc() {
  SvrD3D* d3d = SvrD3D::GetInst();
  while (true) {
    m_bInFrame = true;
    if (!m_bRender.load()) break;
    d3d->BeginScene();
    d3d->Clear(kBlack);
    RenderFrame();
    d3d->EndScene();
    d3d->Flip();
    ++m_dwFrames;
    m_byAniFrame = m_byAniFrame.load() == 1 ? 2 : 1;
    if (m_byMode == 1) {
      s32 right = m_nBarRight.load();
      if (right > kBarCreepFrom && right < kBarCreepTo) m_nBarRight.compare_exchange_strong(right, right + 1);
    }
    plat::sys::Sleep(kFrameMs);
  }
  m_bInFrame = false;
  return 0;
}

void LoadingScr::RenderFrame() {
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  // The pictures of mode 1 (and of the connect screen in other languages)
  // are copied; the textures of the other modes are drawn as quads.
  if (m_pImage) device->CopyToBackBuffer(*m_pImage, nullptr, plat::gfx::Point{0, 0});
  if (m_byMode == 1 && m_pBar) {
    const plat::gfx::Rect shown{0, 0, m_nBarRight.load(), kBarHeight};
    if (shown.right > 0) device->CopyToBackBuffer(*m_pBar, &shown, plat::gfx::Point{kBarX, kBarY});
  }
  if (m_pImage) return;
  device->SetVertexFormat(BVtx3D::kFVF);
  device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 1);
  DrawQuad(m_pBack, m_BackQuad);
  DrawQuad(m_byAniFrame.load() == 1 ? m_pAni1 : m_pAni2, m_AniQuad);
  device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 0);
}

void LoadingScr::DrawQuad(RcTex* texture, const BVtx3D* quad) {
  if (texture == nullptr) return;
  texture->Update(0u, nullptr);
  SvrD3D::GetInst()->Get3DDev()->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleStrip, 2, quad, sizeof(BVtx3D));
}
