// The login dialog as the player sees it, drawn offscreen: the background
// picture with its labels, the two edits, the three picture buttons, and the
// Connect button's disabled picture once a login is sent. The snapshots land
// in <build>/billing-snapshots for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "KoffraHarness.h"
#include "KoffraTemplate.h"
#include "dialog_test_support.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"

namespace billing::testing {
namespace {

namespace win = plat::win;
using plat::app::DialogImage;

// Colours of koffra_pictures.txt.
constexpr std::uint32_t kBackgroundTop = 0x1F3A5F;
constexpr std::uint32_t kConnectDisabled = 0x9E9E9E;

win::Rect RectOf(std::uint16_t control_id) {
  return KoffraHarness::Dialog()->GetDlgItem(control_id)->RectInParent();
}

// The share of the rectangle's pixels light enough to be text on the dark
// background.
double ShareOfLight(const DialogImage& image, const win::Rect& rect) {
  int total = 0;
  int light = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      const std::uint32_t p = image.At(x, y);
      ++total;
      light += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 600 ? 1 : 0;
    }
  }
  return total == 0 ? 0.0 : static_cast<double>(light) / total;
}

// The share of the rectangle's pixels that are not the plain dialog face:
// something was drawn there.
double ShareDrawn(const DialogImage& image, const win::Rect& rect) {
  return 1.0 - plat::app::testing::ShareOfColor(image, rect, plat::app::colors::kFace.rgb);
}

TEST(KoffraSnapshotTest, TheDialogShowsItsPicturesEditsAndButtons) {
  KoffraHarness h;
  h.server.ExpectAnyLogIn().SendPing().ExpectDummy();
  ASSERT_TRUE(h.server.Start(peers::ProcessLoopbackAddress()));
  DialogImage idle;
  DialogImage sent;
  win::Rect user;
  win::Rect connect;
  win::Rect exit;
  win::Rect join;
  h.Run({
      {KoffraHarness::DialogShows,
       [&] {
         koffra::KoffraDlg* dialog = KoffraHarness::Dialog();
         dialog->SetDlgItemText(koffra::id::kUserId, "player");
         dialog->SetDlgItemText(koffra::id::kPassword, "secret");
         idle = dialog->Snapshot();
         user = RectOf(koffra::id::kUserId);
         connect = RectOf(koffra::id::kConnect);
         exit = RectOf(koffra::id::kExit);
         join = RectOf(koffra::id::kJoin);
         KoffraHarness::PressKey(win::vk::kReturn);
       }},
      {[&] { return h.server.WaitUntilDone(0); }, [&] { sent = KoffraHarness::Dialog()->Snapshot(); }},
      {[] { return true; },
       [] { KoffraHarness::Dialog()->SendMessage(win::msg::kCommand, koffra::id::kExit, 0); }},
  });
  ASSERT_GT(idle.width, 0);
  EXPECT_FALSE(plat::app::testing::SaveSnapshot(idle, "koffra-dialog").empty());
  EXPECT_FALSE(plat::app::testing::SaveSnapshot(sent, "koffra-dialog-login-sent").empty());

  // 191 x 92 dialog units of the dialog's font, covered by the background.
  EXPECT_EQ(idle.width, 287);
  EXPECT_EQ(idle.height, 150);
  EXPECT_EQ(idle.At(2, 2) & 0xFFFFFF, kBackgroundTop);
  // The labels left of the edits are light text on the dark background.
  EXPECT_GT(ShareOfLight(idle, win::Rect{14, 44, 80, 64}), 0.03);
  EXPECT_GT(ShareOfLight(idle, win::Rect{14, 73, 80, 93}), 0.03);
  EXPECT_LT(ShareOfLight(idle, win::Rect{14, 100, 80, 140}), 0.001);
  // The edits: white boxes with the user id in dark text.
  EXPECT_GT(plat::app::testing::ShareOfColor(idle, user, 0xFFFFFF), 0.5);
  EXPECT_GT(plat::app::testing::ShareOfDark(idle, user), 0.02);
  // The buttons are their pictures, at their pictures' sizes.
  for (const win::Rect& button : {connect, exit, join}) EXPECT_GT(ShareDrawn(idle, button), 0.9);
  EXPECT_EQ(connect.Width(), 51);
  EXPECT_EQ(connect.Height(), 44);
  EXPECT_LT(plat::app::testing::ShareOfColor(idle, connect, kConnectDisabled), 0.1);
  EXPECT_GT(plat::app::testing::ShareOfColor(sent, connect, kConnectDisabled), 0.5);
}

}  // namespace
}  // namespace billing::testing
