#pragma once
// The game program: one main frame, one frame of the running logic (update,
// then render) whenever no window message waits.
#include <string>

#include "platform/app/application.h"

class MainFrame;

class GameApp : public plat::app::Application {
 public:
  // frameLimit 0: run until the frame closes; otherwise close it after that
  // many frames (unattended runs).
  GameApp(std::string commandLine, long frameLimit);

  bool InitInstance() override;
  bool OnIdle(long count) override;
  int ExitInstance() override;

 private:
  std::string m_strCommandLine;
  long m_nFrameLimit;
  long m_nFrames = 0;
  MainFrame* m_pFrame = nullptr;  // owned
};
