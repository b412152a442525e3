#pragma once
// The play logic entered into the demo world, drawn for real: a kernel in a
// temporary folder with the demo configuration and data set, OpenGL
// offscreen, no start script and no debug pause (which would move a fake
// clock), the own character standing at its place and the message box
// closed. The settings it changes are put back in TearDown.
#include <initializer_list>
#include <memory>
#include <string>

#include "KernelTestDir.h"
#include "PlayTestSupport.h"
#include "Vec3D.h"
#include "platform/app/frame_window.h"
#include "play/L003_Map.h"

class DemoWorldTest : public KernelTestDir {
 protected:
  // After KernelTestDir::SetUp; moreData: parts of the data set a suite
  // needs beyond the world, the characters and their effects.
  void EnterDemoWorld(u32 ownId, const Vec3D& at, std::initializer_list<const char*> moreData = {});
  void TearDown() override;

  plat::app::FrameWindow frame_;
  std::unique_ptr<L003_Map> play_;
  PlaySharedData data_;

 private:
  std::string script_;
  int initLevel_ = 0;
  bool debug_ = false;
};
