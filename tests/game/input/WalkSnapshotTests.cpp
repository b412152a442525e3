// The walk to a clicked point as a person sees it: frames drawn offscreen
// after the click, kept as build/play-input-snapshots/walk-*.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "SvrD3D.h"
#include "SvrLand.h"
#include "character/EntChar.h"
#include "png_file.h"
#include "platform/win/keys.h"

namespace {

// How much of the picture differs between two frames (pixels whose colour
// moved by more than a small tolerance on any channel).
size_t ChangedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  // Each pixel is a 32-bit word whose three low bytes are compared one at a time; the top byte is
  // never looked at, and only the first min(a.size(), b.size()) pixels are counted.
  size_t changed = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int ca = static_cast<int>((a[i] >> shift) & 0xFF);
      const int cb = static_cast<int>((b[i] >> shift) & 0xFF);
      // A channel must move by more than 24 in either direction: for example, 0xFF against 0xE0
      // differs by 31 and counts, while 0xFF against 0xE8 differs by 23 and does not.
      if (ca - cb > 24 || cb - ca > 24) {
        ++changed;
        // Leaving the channel loop after the first hit counts a pixel once, however many of its
        // channels changed.
        break;
      }
    }
  }
  return changed;
}

class WalkSnapshotTest : public PlayInputTest {};

TEST_F(WalkSnapshotTest, TheCharacterWalksToTheClickedPointFrameByFrame) {
  EnterWorld();
  Frames(5, 0.05f);
  const Vec3D from = Own()->GetPos();
  const plat::win::Point pixel = Beside(160, -70);
  Vec3D ground;
  ASSERT_TRUE(GroundUnder(pixel, &ground));
  // Ctrl held makes this a walk, which the next line checks as move mode 0.
  ClickGround(pixel, true);  // walking, not running
  ASSERT_EQ(Own()->GetMove().GetMode(), 0);

  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  ASSERT_NE(device, nullptr);
  const uint32_t width = device->BackBufferWidth();
  const uint32_t height = device->BackBufferHeight();
  std::vector<uint32_t> first, previous;
  // The first bound is the full 3D distance, which is never below the horizontal one, so the first
  // shot can only pass the check below.
  float lastDistance = (ground - from).Mag();
  for (int shot = 0; shot < 5; ++shot) {
    // Ten frames of 0.1 each per shot, so the five shots span about five units of game time.
    Frames(10, 0.1f);
    std::vector<uint32_t> picture;
    ASSERT_TRUE(device->ReadBackBuffer(&picture));
    ASSERT_EQ(picture.size(), static_cast<size_t>(width) * height);
    ASSERT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, "walk-" + std::to_string(shot) + ".png", width,
                                           height, picture));
    const Vec3D at = Own()->GetPos();
    // Height is left out, so the check measures progress across the land rather than the terrain's
    // rise and fall.
    const float distance = Vec3D(ground.x - at.x, 0.0f, ground.z - at.z).Mag();
    EXPECT_LE(distance, lastDistance + 0.01f) << "shot " << shot << " never walks away from the point";
    lastDistance = distance;
    if (!previous.empty()) {
      // More than 50 changed pixels between consecutive shots shows the picture moved, not just
      // the position number.
      EXPECT_GT(ChangedPixels(previous, picture), 50u) << "shot " << shot << " shows motion";
    }
    if (first.empty()) first = picture;
    previous = std::move(picture);
  }
  EXPECT_LT(lastDistance, 2.0f) << "arrived at the clicked point";
  // The first and last shots must differ by over 500 pixels: the whole walk is visible, not only
  // small steps.
  EXPECT_GT(ChangedPixels(first, previous), 500u);
}

}  // namespace
