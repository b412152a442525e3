#include "GameApp.h"

#include <utility>

#include "MainFrame.h"
#include "SafeDelete.h"
#include "platform/win/messages.h"

GameApp::GameApp(std::string commandLine, long frameLimit)
    : m_strCommandLine(std::move(commandLine)), m_nFrameLimit(frameLimit) {}

bool GameApp::InitInstance() {
  m_pFrame = new MainFrame(m_strCommandLine);
  SetMainWindow(m_pFrame);
  // A frame whose window could not be made ends the program through the
  // engine's error path (quit code -1) when there is one to end it.
  if (!m_pFrame->Exists()) return false;
  m_pFrame->Show(true);
  plat::win::UpdateWindow(m_pFrame->Handle());
  return true;
}

bool GameApp::OnIdle(long) {
  MainFrame* frame = MainFrame::Get();
  if (frame == nullptr || !frame->Exists()) return false;
  frame->Update(0.0f, nullptr);
  frame->Render(0.0f);
  if (m_nFrameLimit > 0 && ++m_nFrames == m_nFrameLimit) frame->PostMessage(plat::win::msg::kClose);
  return true;
}

int GameApp::ExitInstance() {
  SetMainWindow(nullptr);
  SafeDelete(m_pFrame);
  return Application::ExitInstance();
}
