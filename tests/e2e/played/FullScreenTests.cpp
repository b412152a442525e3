// Full screen on a desktop larger than the picture, as a person plays it: the
// picture fills as much of the desktop as its aspect allows, centred between
// black bars, and a click lands on what is drawn under it: the character
// list's first slot chooses that character, and its Quit ends the game.
#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "PlayedSession.h"
#include "RunReport.h"

namespace played {
namespace {

using namespace character_list;

constexpr int kPictureWidth = 800, kPictureHeight = 600;
// Quit on the character list ends the game with this code.
constexpr int kQuitExitCode = 1;

struct Desktop {
  const char* name;
  const char* size;  // E2E_DESKTOP; "" for the offscreen driver's own desktop
  int width, height;
  Rect picture;  // where the picture shows on it
};

const Desktop kDesktops[] = {
    {"driver", "", 1024, 768, {0, 0, 1024, 768}},             // the picture's aspect, larger
    {"taller", "1280x1024", 1280, 1024, {0, 32, 1280, 992}},  // bars above and below
    {"wider", "1600x900", 1600, 900, {200, 0, 1400, 900}},    // bars left and right
};

bool Dark(std::uint32_t pixel) { return ColourDistance(pixel, 0x000000) <= 8; }

// Where the picture shows in a frame: the rows and columns that are not
// all bar (the character list's screen is grey).
Rect PictureIn(const Picture& frame) {
  Rect found{frame.width, frame.height, 0, 0};
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (Dark(frame.at(x, y))) continue;
      found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
               std::max(found.bottom, y + 1)};
    }
  }
  return found;
}

// The desktop's pixel that shows the centre of a picture's pixel.
Spot OnDesktop(Spot at, Rect shown) {
  const int width = shown.right - shown.left, height = shown.bottom - shown.top;
  return {shown.left + (2 * at.x + 1) * width / (2 * kPictureWidth),
          shown.top + (2 * at.y + 1) * height / (2 * kPictureHeight)};
}

// The picture as the frame shows it, one pixel for each of the picture's.
Picture PictureFrom(const Picture& frame, Rect shown) {
  Picture picture;
  if (frame.empty() || shown.right <= shown.left || shown.bottom <= shown.top) return picture;
  picture.width = kPictureWidth;
  picture.height = kPictureHeight;
  picture.argb.resize(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const Spot at = OnDesktop({x, y}, shown);
      picture.argb[static_cast<std::size_t>(y) * kPictureWidth + x] = frame.at(at.x, at.y);
    }
  }
  return picture;
}

std::string Show(Rect r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

class FullScreenTest : public ::testing::TestWithParam<Desktop> {
 protected:
  void SetUp() override {
    // One game at a time: the village's session goes first.
    PlayedTest::EndSession();
  }
  void TearDown() override {
    if (HasFailure()) std::cerr << RunReport(run_, {&game_});
    game_.Disconnect();
    programs_.KillAll();
    run_.Finish(HasFailure());
  }

  // Starts the game full screen on the desktop and waits for its window
  // and the character list; "" or what failed.
  std::string Start(const Desktop& desktop) {
    std::filesystem::create_directories(PLAYED_SNAPSHOT_DIR);
    const std::string prepared = run_.Prepare("fullscreen", nullptr, {{"ExclusiveMode", "1"}});
    if (!prepared.empty()) return prepared;
    std::vector<std::string> environment = HookedEnvironment(run_.hook_dir());
    if (*desktop.size != '\0') environment.push_back(std::string("E2E_DESKTOP=") + desktop.size);
    if (!programs_.Start((run_.folder() / "Quorl.dat").string(), {}, run_.folder(), environment)) {
      return "the game did not start";
    }
    programs_.ArmWatchdog(seconds(300));
    if (!game_.Connect(run_.SocketOf("Quorl.dat"), seconds(30))) return "the game never listened";
    // The window is the one over the desktop once the login runs: on a
    // driver without a display the window's first desktop window is made
    // again when the screen is taken.
    if (!WaitUntil([&] { return run_.Received(request::kCharacterList); }, seconds(30))) {
      return "no character list asked for";
    }
    if (!WaitUntil([&] { return (window_ = game_.WindowTitled("Ostravel")) != 0; }, seconds(30))) {
      return "the game's window never showed";
    }
    view_.SetWindow(window_);
    return "";
  }

  DemoRun run_;
  ProgramGroup programs_;
  ProgramHook game_;
  GameView view_{game_, run_, PLAYED_SNAPSHOT_DIR};
  std::uint32_t window_ = 0;
};

TEST_P(FullScreenTest, ClicksLandOnTheSlotAndTheButtonWhereTheyAreDrawn) {
  const Desktop& desktop = GetParam();
  const std::string name = std::string("fullscreen-") + desktop.name;
  ASSERT_EQ(Start(desktop), "");

  // The list is ready once the first figure stands out from the screen over its slot.
  Picture frame, picture;
  Rect shown{0, 0, 0, 0};
  const bool listed = WaitUntil(
      [&] {
        frame = view_.Peek(name + "-list");
        shown = PictureIn(frame);
        picture = PictureFrom(frame, shown);
        return !picture.empty() && ShareStandingOut(picture, kFirstLegs, kScreenBetweenSlots, 24) > 0.5;
      },
      seconds(30));
  view_.Snapshot(name + "-list");
  ASSERT_TRUE(listed) << "the character list never showed; the picture seemed to be at " << Show(shown);
  EXPECT_EQ(frame.width, desktop.width);
  EXPECT_EQ(frame.height, desktop.height);
  EXPECT_EQ(Show(shown), Show(desktop.picture)) << "the picture keeps its aspect, centred on the desktop";
  EXPECT_LE(LightPixels(picture, kFirstFigure), kDimmedFigure) << "a character was chosen before the click";

  game_.Click(window_, OnDesktop(kFirstSlot, shown));
  const bool lit = WaitUntil(
      [&] {
        picture = PictureFrom(view_.Peek(name + "-chosen"), shown);
        return LightPixels(picture, kFirstFigure) > kLitFigure;
      },
      seconds(10));
  view_.Snapshot(name + "-chosen");
  EXPECT_TRUE(lit) << "the click on the first slot did not choose its character";
  EXPECT_LE(LightPixels(picture, kSecondFigure), kDimmedFigure) << "the character not chosen is not dimmed";

  const pid_t game_process = game_.ProcessId();
  ASSERT_GT(game_process, 0);
  game_.Click(window_, OnDesktop(kQuitButton, shown));
  EXPECT_EQ(programs_.WaitForExit(game_process, seconds(30)), kQuitExitCode)
      << "the click on Quit did not end the game";
}

INSTANTIATE_TEST_SUITE_P(Desktops, FullScreenTest, ::testing::ValuesIn(kDesktops),
                         [](const ::testing::TestParamInfo<Desktop>& desktop) {
                           return std::string(desktop.param.name);
                         });

}  // namespace
}  // namespace played
