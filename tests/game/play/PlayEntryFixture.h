#pragma once
// The demo account entering the village through the login module against
// the demo game server (its play table), on the real frame offscreen, and
// the helpers that look at the frames of the world.
#include <chrono>
#include <string>
#include <vector>

#include "LoadingScr.h"
#include "LoginTestSupport.h"
#include "SvrPLine.h"
#include "file_text.h"
#include "play/L003_Map.h"

class PlayEntryFixture : public LoginTest {
 protected:
  L003_Map* Play() const { return frame_ != nullptr ? dynamic_cast<L003_Map*>(frame_->GetLogic()) : nullptr; }
  bool InTheVillage() const {
    const L003_Map* play = Play();
    return play != nullptr && play->GetMyChar() != nullptr && !LoadingScr::GetInst()->IsRunning() &&
           const_cast<L003_Map*>(play)->GetPlayers().GetSize() == 2 &&
           const_cast<L003_Map*>(play)->GetNpcs().GetSize() == 2;
  }
  void EnterAsMirelle(const peers::DemoWorld::Settings* world = nullptr) {
    StartDemoServer(nullptr, world);
    std::string error;
    ASSERT_TRUE(server_->AddTable(ReadFileText(PLAY_DEMO_TABLE), &error)) << error;
    StartFrame();
    ASSERT_TRUE(WaitForList());
    ClickElement(92);
    Login()->OnLBUp(0, L001_Login::kElemEnter, 0);
    ASSERT_TRUE(RunUntil([this] { return InTheVillage(); }, 30000));
    Settle();
  }
  // Frames for longer than the interval at which the objects near the
  // camera are clipped in.
  void Settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
    RunUntil([until] { return std::chrono::steady_clock::now() >= until; });
  }
  // Pixels of the rectangle that differ between two frames.
  int Changed(const std::vector<u32>& a, const std::vector<u32>& b, int cx, int cy, int half) const {
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y) {
      for (int x = cx - half; x <= cx + half; ++x) {
        if (x < 0 || y < 0 || x >= SnapshotWidth() || y >= 600) continue;
        n += PixelAt(a, x, y) != PixelAt(b, x, y);
      }
    }
    return n;
  }
  int Differing(const std::vector<u32>& frame, int left, int top, int right, int bottom, u32 from) const {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) n += PixelAt(frame, x, y) != (from & 0xFFFFFF);
    }
    return n;
  }
  // The own screen point of a world position, in the frame's pixels.
  static plat::win::Point ScreenOf(const Vec3D& world) {
    const Vec3D s = SvrPLine::GetInst()->WorldToScr(world);
    return plat::win::Point{static_cast<int32_t>(s.x), static_cast<int32_t>(s.y)};
  }
};
