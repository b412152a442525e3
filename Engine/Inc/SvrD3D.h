#pragma once
// Server 6: the one 3D device of the program, created on the kernel's main
// window with the engine's fixed render defaults. Everything that draws takes
// the device from here (SvrD3D::GetInst()->Get3DDev()); no other part creates
// one. A failed start is fatal (the quit message is posted), and until it is
// processed the device is null: every caller checks.
#include <memory>

#include "BackBuffer.h"
#include "SvrBase.h"
#include "TolmTypes.h"
#include "platform/gfx/driver.h"
#include "platform/win/window.h"

namespace Tolm {
// A width and a height in pixels.
struct Size {
  s32 cx = 0;
  s32 cy = 0;
};
}  // namespace Tolm

class SvrD3D : public SvrBase {
 public:
  static SvrD3D* GetInst();

  SvrD3D();
  ~SvrD3D() override;

  // Init with the [SvrD3D] settings on the kernel's main window; always true,
  // whatever Init answered.
  bool Create(void* param) override;
  // Releases back buffer, device and driver, in that order.
  void Destroy() override;
  void MsgOut(const char*) override {}

  // Creates the driver and the device: every adapter in turn, each with the
  // three 16-bit back-buffer formats. `depth` is accepted and not used: the
  // device is always 16-bit. Failures are reported (fatal) and answer false.
  bool Init(plat::win::WindowHandle hWnd, unsigned width, unsigned height, unsigned char depth, bool windowed);
  // The engine's render defaults; callers may call it again to restore them.
  void Set3DOption();

  // The frame: BeginScene, Clear, the drawing, EndScene, Flip. None of them
  // checks the device's answer; without a device they do nothing.
  // Colour (0xAARRGGBB) and depth 1.0 over the whole viewport.
  void Clear(unsigned colour);
  void BeginScene();
  void EndScene();
  // Shows the whole back buffer in the device window.
  void Flip();
  // The window's new client size, truncated (negative sizes count as 0); the
  // device keeps its back buffer.
  void OnSize(float width, float height);

  plat::gfx::Device* Get3DDev() const { return m_pD3DDev.get(); }
  // Changes with each device made: a resource made on one device tells by it
  // whether the device it holds is still the engine's (a new one may sit at
  // the old one's address).
  u32 GetDeviceSerial() const;
  plat::gfx::Driver* Get3D() const { return m_pD3D.get(); }
  Tolm::BackBuffer* GetBgSurf() const { return m_pBgSurf.get(); }
  Tolm::Size GetScrSize() const;
  // Both do nothing without a device.
  void SetRenderState(unsigned state, unsigned value);
  void SetRenderState(plat::gfx::RenderState state, unsigned value) {
    SetRenderState(static_cast<unsigned>(state), value);
  }

 private:
  // The device for the first adapter and format that take one; null after
  // reporting each refusal.
  std::unique_ptr<plat::gfx::Device> CreateDevice();
  void Release();

  plat::win::WindowHandle m_hWnd = nullptr;  // focus and device window
  u32 m_dwScrWidth = 0;
  u32 m_dwScrHeight = 0;
  bool m_bWindowed = true;
  std::unique_ptr<plat::gfx::Driver> m_pD3D;
  std::unique_ptr<plat::gfx::Device> m_pD3DDev;
  std::unique_ptr<Tolm::BackBuffer> m_pBgSurf;  // a view of m_pD3DDev's back buffer
};
