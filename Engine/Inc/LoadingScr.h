#pragma once
// The loading screen: while the UI thread loads, a thread of its own draws a
// loading picture on the engine's device about every 50 ms (the device hands
// its drawing context between the threads). The UI thread must not draw
// between Create and Destroy.
//
// Modes of Create: 0 the connect screen, 1 loading into play (a picture and
// a progress bar), 2 and 3 further pictures, 255 a black screen; any other
// mode draws black frames too.
//
// The two threads share only atomics (the render and in-frame flags, the
// bar's right edge, the frame counter); everything else is written before
// the thread starts and freed after it has ended. Destroy waits a bounded
// time (kStopBoundMs unless set) for the thread to leave its loop: a thread
// that does not is a critical error, and then nothing it may still use is
// freed.
#include <atomic>
#include <memory>
#include <string>

#include "ThreadBase.h"
#include "TolmTypes.h"
#include "Vtx3D.h"

class RcTex;
namespace plat::gfx {
class Surface;
}

class LoadingScr : public ThreadBase {
 public:
  static constexpr u32 kFrameMs = 50;
  static constexpr u32 kPollMs = 10;
  // Far above one frame (50 ms and the drawing), also on a slow software
  // renderer under load.
  static constexpr u32 kStopBoundMs = 10000;
  static constexpr float kBarWidth = 378.0f;
  static constexpr s32 kBarHeight = 8;
  static constexpr s32 kBarX = 204;
  static constexpr s32 kBarY = 493;
  // Past kBarCreepFrom pixels the bar creeps one pixel a frame up to kBarCreepTo.
  static constexpr s32 kBarCreepFrom = 188;
  static constexpr s32 kBarCreepTo = 370;

  static LoadingScr* GetInst();

  LoadingScr();
  ~LoadingScr() override;

  // Prepares the mode and starts the drawing thread (a screen still running
  // is stopped first).
  virtual void Create(u16 mode);
  using ThreadBase::Create;
  // Stops the thread and frees the pictures; false when the thread did not
  // stop within kStopBoundMs (reported as a critical error).
  bool Stop();
  void Destroy() override { Stop(); }
  unsigned ThreadProc() override;

  // The bar's shown part: fraction (0 to 1) of its width.
  void SetBar(float fraction);
  void SetRender(bool render) { m_bRender = render; }
  void SetStopBound(u32 ms) { m_dwStopBound = ms; }
  u32 GetStopBound() const { return m_dwStopBound; }

  u8 GetMode() const { return m_byMode; }
  s32 GetBarRight() const { return m_nBarRight.load(); }
  u32 GetFrameCount() const { return m_dwFrames.load(); }
  // The animation frame the next pass draws (1 or 2).
  u8 GetAniFrame() const { return m_byAniFrame.load(); }
  bool IsDrawing() const { return m_bInFrame.load(); }

 protected:
  // One frame's drawing between the scene's begin and end.
  virtual void RenderFrame();

 private:
  void Prepare(u16 mode);
  RcTex* Texture(const char* name);
  std::unique_ptr<plat::gfx::Surface> Picture(const std::string& file, u32 width, u32 height);
  void DrawQuad(RcTex* texture, const BVtx3D* quad);
  // Ends the thread within the stop bound; false, reporting nothing, when it
  // did not leave its frame.
  bool EndThread();
  void Release();

  std::atomic<bool> m_bRender{false};
  std::atomic<bool> m_bInFrame{false};
  u32 m_dwStopBound = kStopBoundMs;
  bool m_bPrepared = false;  // the group "Loading" exists (UI thread only)
  RcTex* m_pBack = nullptr;  // textures of the group "Loading"
  RcTex* m_pAni1 = nullptr;
  RcTex* m_pAni2 = nullptr;
  std::unique_ptr<plat::gfx::Surface> m_pImage;  // 800 x 600
  std::unique_ptr<plat::gfx::Surface> m_pBar;    // 378 x 8
  u8 m_byMode = 0;
  std::atomic<s32> m_nBarRight{1};
  std::atomic<u8> m_byAniFrame{1};
  std::atomic<u32> m_dwFrames{0};
  BVtx3D m_BackQuad[4];
  BVtx3D m_AniQuad[4];
};
