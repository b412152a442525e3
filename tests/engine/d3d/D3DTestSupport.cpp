/*
 * Shared fixture code for engine tests that run against a recording graphics device. Start
 * initializes the kernel, and Device and Recording reach the device that the D3D server created.
 * TearDown shuts the kernel down, puts back the default recording adapters and then clears the
 * test directory. VecNear compares two vectors one component at a time and prints both vectors
 * when they differ.
 */
#include "D3DTestSupport.h"

#include <cmath>
#include <sstream>

#include "Kernel.h"
#include "SvrD3D.h"
#include "platform/gfx/driver.h"

void EngineDeviceTest::TearDown() {
  Kernel::Uninit();
  plat::gfx::SetRecordingAdapters(plat::gfx::DefaultRecordingAdapters());
  KernelTestDir::TearDown();
}

void EngineDeviceTest::Start() { ASSERT_TRUE(Kernel::Init(nullptr)); }

plat::gfx::Device* EngineDeviceTest::Device() const { return SvrD3D::GetInst()->Get3DDev(); }

plat::gfx::Recording& EngineDeviceTest::Recording() const {
  plat::gfx::Device* device = Device();
  // If there is no device, or the device does not record, the test is marked failed, but a static
  // empty recording is returned so callers still get a reference rather than null.
  plat::gfx::Recording* recording = device != nullptr ? plat::gfx::GetRecording(*device) : nullptr;
  if (recording == nullptr) {
    ADD_FAILURE() << "the engine's device is not a recording device";
    static plat::gfx::Recording empty;
    return empty;
  }
  return *recording;
}

std::string Describe(const Vec3D& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

::testing::AssertionResult VecNear(const Vec3D& got, const Vec3D& want, float tolerance) {
  // Each component must be within the tolerance on its own. The test is per axis, not a distance,
  // so a difference of 0.01 on every axis passes a tolerance of 0.01.
  if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance &&
      std::fabs(got.z - want.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Describe(got) << " is not within " << tolerance << " of "
                                       << Describe(want);
}
