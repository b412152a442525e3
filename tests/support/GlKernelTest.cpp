#include "GlKernelTest.h"

#include "Kernel.h"
#include "SvrD3D.h"
#include "platform/gfx/driver.h"

void GlKernelTest::SetUp() {
  KernelTestDir::SetUp();
  BeforeStart();
  plat::gfx::SetDefaultBackend(plat::gfx::Backend::kOpenGl);
  // The size of the game's frame.
  ASSERT_TRUE(frame_.Create("Ostravel", 812, 650, false));
  ASSERT_TRUE(Kernel::Init(&frame_));
  device_ = SvrD3D::GetInst()->Get3DDev();
  ASSERT_NE(device_, nullptr) << "no OpenGL device";
}

std::vector<uint32_t> FinishFrame() {
  SvrD3D* d3d = SvrD3D::GetInst();
  d3d->EndScene();
  std::vector<uint32_t> frame;
  if (!d3d->GetBgSurf()->Read(&frame)) frame.clear();
  d3d->Flip();
  return frame;
}

void GlKernelTest::TearDown() {
  Kernel::Uninit();
  frame_.Destroy();
  KernelTestDir::TearDown();
}
