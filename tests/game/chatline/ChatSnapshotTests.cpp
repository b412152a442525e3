// The chat box as a player sees it: a line of each kind in its colour and
// the speaker's balloon, drawn offscreen to build/social-snapshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ChatLineTestSupport.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "character/EntChar.h"
#include "png_file.h"

namespace {

// Chat window 630 of the play layout on the 800x600 back buffer.
constexpr int kChatLeft = 0, kChatTop = 380, kChatRight = 380;
// The rows' text elements: the first 5 pixels down, one every 16.
constexpr int kFirstRowTop = 5, kRowHeight = 16;


bool Near(std::uint32_t pixel, std::uint32_t colour) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF);
    const int b = static_cast<int>((colour >> shift) & 0xFF);
    if (a - b > 40 || b - a > 40) return false;
  }
  return true;
}

size_t CountNear(const std::vector<std::uint32_t>& picture, std::uint32_t width, int left, int top, int right,
                 int bottom, std::uint32_t colour) {
  size_t count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (Near(picture[static_cast<size_t>(y) * width + static_cast<size_t>(x)], colour)) ++count;
    }
  }
  return count;
}

class ChatSnapshotTest : public ChatLineTest {
 protected:
  std::vector<std::uint32_t> Picture() {
    Frames(30, 0.05f);
    std::vector<std::uint32_t> picture;
    EXPECT_TRUE(SvrD3D::GetInst()->Get3DDev()->ReadBackBuffer(&picture));
    return picture;
  }
};

TEST_F(ChatSnapshotTest, EachKindOfLineShowsInItsColourAndTheSpeakerHasABalloon) {
  EnterVillage();
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  const std::uint32_t width = device->BackBufferWidth();
  const std::uint32_t height = device->BackBufferHeight();
  ASSERT_GE(width, 800u);
  ASSERT_GE(height, 600u);
  const std::vector<std::uint32_t> before = Picture();

  struct Shown {
    const char* kind;
    std::function<void()> message;
    std::uint32_t colour;
  };
  const Shown lines[] = {
      {"notice", [this] { play_->OnProtocolChatNotice("The fair opens at noon."); }, 0xFFB5D5FA},
      {"others' chat", [this] { play_->OnProtocolChatNormal(0, "Tobin", "Good morning, Mirelle!"); }, 0xFFFFFFFF},
      {"own chat", [this] { play_->OnProtocolChatNormal(0, "Mirelle", "Morning, Tobin."); }, 0xFFF1E855},
      {"shout", [this] { play_->OnProtocolChatShout(0, "Tobin", "Wolves by the east path!"); }, 0xFFE5BBF1},
      {"party", [this] { play_->OnProtocolChatParty(0, "Tobin", "Meet me at the well."); }, 0xFFF26522},
      {"whisper", [this] { play_->OnProtocolChatWhisper(0, "Tobin", "The elder has a task."); }, 0xFFF3B7B3},
      {"failed whisper", [this] { play_->OnProtocolChatWhisper(0, "Tobin", "offline now."); }, 0xFFFF0000},
      // The last thing Tobin said shows by him.
      {"others' chat again", [this] { play_->OnProtocolChatNormal(0, "Tobin", "Over here!"); }, 0xFFFFFFFF},
  };
  for (const Shown& line : lines) line.message();
  const std::vector<std::uint32_t> after = Picture();
  ASSERT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, "chat-box.png", width, height, after));

  // The chat window's rows, newest at the bottom: each line in its own row
  // and colour.
  const int rows = static_cast<int>(play_->ChatRowCount());
  ASSERT_GE(rows, 8);
  for (int i = 0; i < 8; ++i) {
    const int row = rows - 8 + i;
    const int top = kChatTop + kFirstRowTop + kRowHeight * row;
    EXPECT_GE(CountNear(after, width, kChatLeft, top, kChatRight, top + kRowHeight, lines[i].colour), 3u)
        << lines[i].kind << " is drawn in its colour in row " << row;
  }
  // The balloons: each speaker's last line in the balloon colour, written
  // just below where it stands.
  for (EntChar* speaker : {Own(), Tobin()}) {
    const Vec3D at = SvrPLine::GetInst()->WorldToScr(speaker->GetPos());
    const int left = std::max(static_cast<int>(at.x) - 60, 0);
    const int right = std::min(static_cast<int>(at.x) + 60, static_cast<int>(width));
    const int top = std::max(static_cast<int>(at.y) - 5, 0);
    const int bottom = std::min(static_cast<int>(at.y) + 25, kChatTop);
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);
    const size_t was = CountNear(before, width, left, top, right, bottom, EntChar::kChatColour);
    const size_t now = CountNear(after, width, left, top, right, bottom, EntChar::kChatColour);
    EXPECT_GE(now, was + 6) << speaker->GetName() << "'s balloon";
  }
}

}  // namespace
