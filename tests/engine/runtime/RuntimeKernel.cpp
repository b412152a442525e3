/*
 * Brings the kernel up on a newly created frame before each test and takes down kernel, frame and
 * directory in the reverse order afterwards.
 */
#include "RuntimeKernel.h"

#include "Kernel.h"
#include "SvrEnv.h"

void RuntimeKernel::SetUp() {
  KernelTestDir::SetUp();
  ASSERT_TRUE(frame_.Create("Ostravel", 812, 650, FrameVisible()));
  SvrEnv::GetInst()->m_bExclusiveMode = FullScreen();  // the test directory holds no configuration
  ASSERT_TRUE(Kernel::Init(&frame_));
  // Counting the lines start-up already wrote lets NewErrLines leave them out.
  start_error_count_ = ErrLines().size();
}

void RuntimeKernel::TearDown() {
  Kernel::Uninit();
  frame_.Destroy();
  KernelTestDir::TearDown();
}
