#pragma once
// The engine started on the recording device (by default) in a fresh
// directory, and what tests read back: the recording, log and error lines,
// vertices as engine records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KernelTestDir.h"
#include "Vec3D.h"
#include "platform/gfx/recording.h"

class EngineDeviceTest : public KernelTestDir {
 protected:
  void TearDown() override;

  // Kernel::Init without a main window (the recording device needs none).
  void Start();
  plat::gfx::Device* Device() const;
  // The recording device's log; the test fails when the device is not one.
  plat::gfx::Recording& Recording() const;
  // Empties the recording, so that what follows is all it holds.
  void ClearRecording() const { Recording().Clear(); }

  std::vector<std::string> LogLines() const { return LogTexts(PathOf("Varnoth.log")); }
  std::vector<std::string> ErrLines() const { return LogTexts(PathOf("Varnoth.err")); }
};

// Vectors within a tolerance, with a readable failure.
::testing::AssertionResult VecNear(const Vec3D& got, const Vec3D& want, float tolerance = 1e-4f);
std::string Describe(const Vec3D& v);
