#pragma once
// The application: a main frame that starts the engine kernel when it is
// created and stops it when it goes, and an idle loop that drives the kernel
// and shows a cleared frame each pass.
#include <cstdint>
#include <memory>

#include "platform/app/application.h"
#include "platform/app/frame_window.h"

class SmokeFrame : public plat::app::FrameWindow {
 protected:
  int OnCreate() override;
  void OnDestroy() override;
};

class SmokeApp : public plat::app::Application {
 public:
  // frameLimit 0: run until the frame is closed; otherwise shut down after
  // that many idle passes.
  explicit SmokeApp(long frameLimit) : m_FrameLimit(frameLimit) {}

  bool InitInstance() override;
  bool OnIdle(long count) override;
  int ExitInstance() override;

 private:
  // Begin, clear, end and present, as every frame of the game.
  static void DrawFrame();

  std::unique_ptr<SmokeFrame> m_pFrame;
  long m_FrameLimit;
  long m_Frames = 0;
  bool m_bStartFailed = false;
  uint64_t m_LastTick = 0;
};
