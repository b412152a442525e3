/*
 * Runs the engine kernel inside a window's lifetime: the frame starts the kernel before its own
 * creation and stops it on destruction, InitInstance creates that frame, OnIdle feeds the kernel
 * the elapsed time and presents a cleared frame, and ExitInstance tears the frame down so the
 * kernel stops before the application finishes.
 */
#include "SmokeApp.h"

#include <cstdio>

#include "Kernel.h"
#include "SvrD3D.h"
#include "platform/sys/clock.h"

namespace {
constexpr int kClientWidth = 812;
constexpr int kClientHeight = 650;
constexpr int kStartFailureCode = -1;
constexpr unsigned kBackground = 0xFF102030;  // dark blue: a live frame, not a dead window
}  // namespace

int SmokeFrame::OnCreate() {
  if (!Kernel::Init(this)) return -1;
  return FrameWindow::OnCreate();
}

void SmokeFrame::OnDestroy() {
  Kernel::Uninit();
  FrameWindow::OnDestroy();
}

bool SmokeApp::InitInstance() {
  m_pFrame = std::make_unique<SmokeFrame>();
  if (!m_pFrame->Create("Ostravel", kClientWidth, kClientHeight, true)) {
    std::fprintf(stderr, "Varnoth app creation failure : \n%s\n", Kernel::GetLastErrorMsg());
    // Kept so that ExitInstance returns kStartFailureCode whatever the base class reports.
    m_bStartFailed = true;
    return false;
  }
  SetMainWindow(m_pFrame.get());
  m_LastTick = plat::sys::TickCount64();
  return true;
}

bool SmokeApp::OnIdle(long) {
  uint64_t now = plat::sys::TickCount64();
  // Turns the milliseconds since the last pass into seconds, so 16 ms becomes 0.016.
  Kernel::Update(static_cast<float>(now - m_LastTick) / 1000.0f);
  m_LastTick = now;
  DrawFrame();
  // Passes are counted only when a limit is set, and ShutDown is requested on exactly the limit-th
  // pass.
  if (m_FrameLimit > 0 && ++m_Frames == m_FrameLimit) Kernel::ShutDown();
  plat::sys::Sleep(1);  // idle passes without spinning a core
  return true;
}

void SmokeApp::DrawFrame() {
  SvrD3D* d3d = SvrD3D::GetInst();
  d3d->BeginScene();
  d3d->Clear(kBackground);
  d3d->EndScene();
  d3d->Flip();
}

int SmokeApp::ExitInstance() {
  // After a quit request the frame still stands; its end stops the kernel.
  if (m_pFrame && m_pFrame->Exists()) m_pFrame->Destroy();
  SetMainWindow(nullptr);
  m_pFrame.reset();
  int code = Application::ExitInstance();
  return m_bStartFailed ? kStartFailureCode : code;
}
