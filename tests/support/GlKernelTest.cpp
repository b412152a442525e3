/*
 * Builds the engine on a real OpenGL frame for each test and takes it down afterwards. SetUp first
 * lets KernelTestDir prepare the directory, then lets the fixture write its files in BeforeStart.
 * Only after that does it choose OpenGL, open the frame window, start the kernel and take the
 * device. TearDown stops the kernel before it destroys the window, then releases the directory.
 * FinishFrame ends, reads and flips one frame.
 */
#include "GlKernelTest.h"

#include <filesystem>
#include <string>

#include "DemoLevels.h"
#include "EntDesc.h"
#include "Kernel.h"
#include "SvrD3D.h"
#include "SvrLand.h"
#include "platform/gfx/driver.h"

void GlKernelTest::SetUp() {
  KernelTestDir::SetUp();
  BeforeStart();
  // After a fatal failure in BeforeStart, the engine is never started.
  if (HasFatalFailure()) return;
  // The backend must be chosen before Kernel::Init, because KernelTestDir left it on the recording
  // device.
  plat::gfx::SetDefaultBackend(plat::gfx::Backend::kOpenGl);
  ASSERT_TRUE(frame_.Create("Ostravel", clientWidth_, clientHeight_, false));
  ASSERT_TRUE(Kernel::Init(&frame_));
  device_ = SvrD3D::GetInst()->Get3DDev();
  ASSERT_NE(device_, nullptr) << "no OpenGL device";
}

void GlKernelTest::CopyDemoData(std::initializer_list<const char*> paths) {
  const std::filesystem::path dist(OSTRAVEL_DIST_DIR);
  for (const char* path : paths) {
    std::error_code error;
    // The error_code form reports a failed copy through the assertion instead of throwing.
    std::filesystem::copy(dist / path, PathOf(path), std::filesystem::copy_options::recursive, error);
    ASSERT_FALSE(error) << "cannot copy the demo data " << path << ": " << error.message();
  }
}

void GlKernelTest::LoadDemoValley() {
  ASSERT_TRUE(valley_.Load("/Rc/Land/Land.ini"));
  _EntDesc desc;
  desc.Type = demo_levels::kVillage;
  desc.SubType = demo_levels::kLandSubType;
  desc.pDesc = &valley_;
  SvrLand* land = SvrLand::GetInst();
  ASSERT_TRUE(land->Load(&desc));
  ASSERT_TRUE(land->IsActive());
}

std::vector<uint32_t> FinishFrame() {
  SvrD3D* d3d = SvrD3D::GetInst();
  d3d->EndScene();
  std::vector<uint32_t> frame;
  // A failed read gives an empty frame. The read happens before Flip, so it sees the finished
  // image.
  if (!d3d->GetBgSurf()->Read(&frame)) frame.clear();
  d3d->Flip();
  return frame;
}

void GlKernelTest::TearDown() {
  // The kernel stops while its window still exists. KernelTestDir::TearDown calls Uninit again.
  Kernel::Uninit();
  frame_.Destroy();
  KernelTestDir::TearDown();
}
