#pragma once
// The demo village for the benchmarks, set up as the play tests set it up
// (tests/game/play/PlayTestSupport.h): the demo data set copied into a
// temporary folder, the engine on OpenGL offscreen in an 800 x 600 frame,
// the play logic with the shared game data the login hands over, and a
// small world entered the way the server brings it in (the own character,
// another player and two NPCs near the well).
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Kernel.h"
#include "LoadingScr.h"
#include "PlayTestSupport.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/driver.h"
#include "play/L003_Map.h"

namespace bench {

// A number of /proc/self/status ("VmRSS:", "VmHWM:") in KiB.
inline long ProcessStatusKb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word != key) continue;
    long kb = 0;
    status >> kb;
    return kb;
  }
  return 0;
}

// The engine started in a temporary folder holding the demo data set, on
// OpenGL offscreen in the game's frame window; put back as found at the end.
class EngineFolder {
 public:
  EngineFolder() : dir_(std::filesystem::temp_directory_path() / ("ostravel-bench-" + std::to_string(::getpid()))) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::create_directories(dir_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    CopyDemoData({"Rc", "UserOption.ini", "Varnoth.cfg"});
    plat::gfx::SetDefaultBackend(plat::gfx::Backend::kOpenGl);
    if (!frame_.Create("Ostravel", 812, 650, false) || !Kernel::Init(&frame_)) {
      Fail("the engine did not start");
      return;
    }
    SvrEnv* env = SvrEnv::GetInst();
    env->m_strRunScript = "None";
    env->m_nInitLevel = -1;
    if (env->GetSysMsg(0).empty()) env->SetSysMsg(nullptr, 0);
  }
  ~EngineFolder() {
    LoadingScr::GetInst()->Destroy();
    Kernel::Uninit();
    frame_.Destroy();
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }
  EngineFolder(const EngineFolder&) = delete;
  EngineFolder& operator=(const EngineFolder&) = delete;

  plat::app::FrameWindow& frame() { return frame_; }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }

 private:
  std::string error_;
  std::filesystem::path dir_;
  std::filesystem::path previous_;
  plat::app::FrameWindow frame_;
};

class Village {
 public:
  static constexpr u32 kOwn = 1002;
  static constexpr u32 kOther = 2001;
  static constexpr float kX = 360.0f, kY = 8.0f, kZ = 215.0f;
  // The village is the demo's level 6, map 5 on the wire.
  static constexpr u16 kVillageMap = 5;

  Village() {
    if (!ok()) return;
    // A player's frame: the debug setting's wait of 10 ms a frame is left out.
    SvrEnv::GetInst()->m_bDebug = false;
    if (!data_.Load()) {
      engine_.Fail("the shared game data did not load");
      return;
    }
    play_ = std::make_unique<L003_Map>();
    data_.HandTo(*play_);
    if (!CreatePlay(*play_, engine_.frame())) {
      engine_.Fail("the play logic did not start");
      return;
    }
    Enter();
    if (play_->GetMyChar() == nullptr) engine_.Fail("the own character did not enter");
  }
  ~Village() {
    if (play_ != nullptr) play_->Destroy();
    play_.reset();
    data_.Release();
  }
  Village(const Village&) = delete;
  Village& operator=(const Village&) = delete;

  bool ok() const { return engine_.ok(); }
  const std::string& error() const { return engine_.error(); }
  L003_Map& play() { return *play_; }

  // One frame of the play logic: its update and its drawing, presented.
  void Frame(float elapsed) {
    play_->Update(elapsed, nullptr);
    play_->Render(elapsed);
  }
  // An empty frame on the same device: clear and present.
  static void EmptyFrame() {
    SvrD3D* d3d = SvrD3D::GetInst();
    d3d->BeginScene();
    d3d->Clear(0xFF203040);
    d3d->EndScene();
    d3d->Flip();
  }

 private:
  void Enter() {
    play_->OnProtocolCharacterShapeData(kOwn, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        kVillageMap, kX, kY, kZ, "Mirelle");
    play_->OnProtocolMainInterfaceEnter(kOwn, kX, kY, kZ);
    play_->OnProtocolMainInterfaceUserShape(0, kOther, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, kX + 22.0f, kY, kZ + 6.0f, 0, "Tobin");
    // The grey wolf and the village guard of the demo server's world.
    play_->OnProtocolNPCAppear(0x00010001, 1, 336.0f, 229.0f, 80, 0);
    play_->OnProtocolNPCAppear(0x00010002, 2, 390.0f, 195.0f, 80, 0);
    // The objects near the camera are clipped in at an interval of the
    // real clock: frames for longer than that bring the huts and trees in.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
    while (std::chrono::steady_clock::now() < until) Frame(1.0f / 30.0f);
  }

  EngineFolder engine_;
  PlaySharedData data_;
  std::unique_ptr<L003_Map> play_;
};

}  // namespace bench
