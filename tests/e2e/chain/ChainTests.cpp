// The start chain and a played session, end to end: the launcher, the billing
// login and the game run as the programs a person starts, each from the
// installation folder, against the fake billing server and the demo game
// server. Every step acts as a person would (clicks, keys, typed text through
// the programs' own input path), then checks what the servers received and
// what the screen shows; its frame lands in <build>/e2e-snapshots.
#include <fcntl.h>
#include <signal.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DemoRun.h"
#include "FakeBillingServer.h"
#include "GameView.h"
#include "Pictures.h"
#include "ProgramGroup.h"
#include "ProgramHook.h"
#include "RunReport.h"
#include "Waits.h"
#include "Wire.h"

namespace {

using namespace e2e;

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr char kUserId[] = "walker";
constexpr char kPassword[] = "s3cret";
constexpr std::uint32_t kBillingId = 4242;
constexpr std::uint16_t kApplication = 1;  // the demo installation's number (Registry.reg)

// Requests of the game the steps wait for.
constexpr std::uint16_t kCharacterList = 0x0101;
constexpr std::uint16_t kEnterWorld = 0x0201;
constexpr std::uint16_t kMove = 0x0501;
constexpr std::uint16_t kAttackNpc = 0x0503;
constexpr std::uint16_t kLootList = 0x060A;
constexpr std::uint16_t kLeaveMap = 0x0202;

// SDL key codes.
constexpr int kKeyReturn = '\r';
// An empty edit's caret is a line of the font's height.
constexpr std::size_t kCaretPixels = 8;

constexpr char kGameTitle[] = "Ostravel";

// The longest a run may take (times the patience) before the watchdog ends
// every program; the billing server, started first, outlasts it by a grace.
constexpr seconds kRunLimit{300};
constexpr seconds kServerGrace{60};

// Where a person clicks: the launcher's Ignore button.
constexpr Spot kIgnoreButton{505, 318};
// The billing login's edits: where a person clicks, and inside their
// sunken edges, where the caret shows while the edit holds the focus.
struct LoginEdit {
  const char* name;
  Spot click;
  Rect inside;
};
constexpr LoginEdit kUserIdEdit{"the user id edit", {142, 53}, {92, 46, 193, 62}};
constexpr LoginEdit kPasswordEdit{"the password edit", {142, 84}, {92, 75, 193, 91}};
// The game's character list: the first slot's button and Enter.
constexpr Spot kFirstSlot{168, 518};
constexpr Spot kEnterButton{338, 562};
// A point of the village path below the character, for a walk.
constexpr Spot kPathBelow{400, 520};
// The middle of the village's portal cell, at the east end of the path.
constexpr Ground kPortal{790.0f, 250.0f};
// The loot window: its title bar and its body.
constexpr Rect kLootTitle{305, 142, 495, 160};
constexpr Rect kLootBody{305, 165, 495, 335};
// The chat window's lines.
constexpr Rect kChat{0, 410, 380, 550};
// The land above the chat and the bar.
constexpr Rect kLand{0, 0, 800, 380};

// Colours of the demo figures and the screens.
constexpr std::uint32_t kListPanel = 0x060718;  // the character list's window
constexpr std::uint32_t kWindowTitle = 0x142833;  // the game's window title bars
constexpr std::uint32_t kWindowBody = 0x0C0C18;   // and their bodies

// A process that ended but is not yet reaped by its parent.
bool ProcessIsZombie(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pid_field, name, state;
  stat >> pid_field >> name >> state;
  return state == "Z";
}

struct ChainStep;

class ChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(CHAIN_SNAPSHOT_DIR);
    const std::string prepared = run_.Prepare("chain", [](peers::DemoGameServer& server) {
      // The NPCs stand at home, so a person's click finds them where they were seen.
      server.world().settings().wander_radius = 0.0f;
    });
    ASSERT_EQ(prepared, "");
    StartBillingServer();
  }

  void TearDown() override {
    // What the run saw, before its programs end and the servers see them go.
    if (HasFailure()) std::cerr << RunReport(run_, {&launcher_, &login_, &game_}, billing_.get());
    programs_.KillAll();
    run_.Finish(HasFailure());
  }

  // The billing server, and the billing login's settings naming it.
  void StartBillingServer() {
    billing_address_ = peers::ProcessLoopbackAddress();
    peers::FakeGameServer::Limits limits;
    // The server holds the login's connection as long as the run may last:
    // a time limit of its own that came first would close it under a slow
    // login, which then reports the server gone, whatever went wrong.
    limits.run_ms = static_cast<std::uint32_t>(milliseconds(kRunLimit * Patience() + kServerGrace).count());
    billing_ = std::make_unique<peers::FakeBillingServer>(limits);
    billing_->ExpectLogIn(kApplication, kUserId, kPassword).SendLoginResult(0, kBillingId).SendPing().ExpectDummy();
    ASSERT_TRUE(billing_->Start(billing_address_));
    WriteAll(run_.folder() / "Billing0.ini",
             WithValue(ReadAll(fs::path(CHAIN_SOURCE_DIR) / "data/Billing0.ini"), "IP",
                       peers::DottedAddress(billing_address_)));
  }

  // A person types once the edit shows its caret: the login takes typed
  // text into whichever edit holds the focus when the text arrives.
  void TypeInto(std::uint32_t window, const LoginEdit& edit, const std::string& text) {
    const std::string shot = (fs::path(CHAIN_SNAPSHOT_DIR) / "02-caret.png").string();
    std::size_t dark = 0;
    const bool focused = WaitUntil(
        [&] {
          login_.Click(window, edit.click);
          return WaitUntil(
              [&] { return (dark = DarkPixels(login_.Shot(window, shot), edit.inside)) >= kCaretPixels; },
              seconds(2));
        },
        seconds(20));
    ASSERT_TRUE(focused) << edit.name << " never showed its caret: " << dark << " dark pixels in it (02-caret.png)";
    ASSERT_TRUE(login_.Type(text));
  }

  Picture Snapshot(ProgramHook& hook, std::uint32_t window, const std::string& name) {
    const Picture picture = hook.Shot(window, (fs::path(CHAIN_SNAPSHOT_DIR) / (name + ".png")).string());
    EXPECT_FALSE(picture.empty()) << name;
    EXPECT_GT(ColourCount(picture), 20u) << name << ": a blank frame";
    return picture;
  }

  // The steps, in the order a person goes through them.
 public:
  void LauncherStartsTheLogin();
  void BillingLoginStartsTheGame();
  void CharacterListShows();
  void CharacterEntersTheWorld();
  void CharacterMoves();
  void FightEndsWithTheNpcsDeath();
  void NpcIsLooted();
  void PortalLeadsToTheSnowfield();
  void ShutdownEndsTheLogin();

 protected:
  // Runs the steps in order until one fails.
  void RunInOrder(std::initializer_list<ChainStep> steps);

  DemoRun run_;
  std::uint32_t billing_address_ = 0;
  std::unique_ptr<peers::FakeBillingServer> billing_;
  ProgramGroup programs_;
  ProgramHook launcher_, login_, game_;
  GameView view_{game_, run_, CHAIN_SNAPSHOT_DIR};
  pid_t login_pid_ = -1;
  std::optional<peers::DemoNpc> fallen_npc_;
};

void ChainTest::LauncherStartsTheLogin() {
  ASSERT_TRUE(programs_.Start((run_.folder() / "Stevik").string(), {}, run_.folder(), run_.ProgramEnvironment()));
  ASSERT_TRUE(launcher_.Connect(run_.SocketOf("Stevik"), seconds(20))) << "the launcher never listened";
  std::uint32_t window = 0;
  ASSERT_TRUE(WaitUntil([&] { return (window = launcher_.WindowTitled("Stevik")) != 0; }, seconds(20)));
  Snapshot(launcher_, window, "01-launcher");
  // llvmpipe is no supported accelerator: Start Game refuses, Ignore asks
  // (the box, without a display, takes its default answer: yes) and goes on.
  ASSERT_TRUE(launcher_.Click(window, kIgnoreButton));
  EXPECT_EQ(programs_.WaitForExit(programs_.leader(), seconds(20)), 0) << "the launcher ends after handing over";
}

void ChainTest::BillingLoginStartsTheGame() {
  ASSERT_TRUE(login_.Connect(run_.SocketOf("login.dat"), seconds(20))) << "the billing login never listened";
  std::uint32_t window = 0;
  ASSERT_TRUE(WaitUntil([&] { return (window = login_.FirstWindow()) != 0; }, seconds(20)));
  ASSERT_NO_FATAL_FAILURE(TypeInto(window, kUserIdEdit, kUserId));
  ASSERT_NO_FATAL_FAILURE(TypeInto(window, kPasswordEdit, kPassword));
  Snapshot(login_, window, "02-billing-login");
  login_pid_ = login_.ProcessId();
  ASSERT_TRUE(login_.Press(kKeyReturn));
  // The server checks the login it receives; the game starts with the id it answered.
  ASSERT_TRUE(game_.Connect(run_.SocketOf("Quorl.dat"), seconds(30)))
      << "the game never started; the billing server: " << billing_->failure();
  std::uint32_t game_window = 0;
  ASSERT_TRUE(WaitUntil([&] { return (game_window = game_.WindowTitled(kGameTitle)) != 0; }, seconds(30)))
      << "the game's window never showed";
  view_.SetWindow(game_window);
  EXPECT_EQ(billing_->failure(), "");
}

// The listed figures' colours follow their looks and the chosen slot's
// dimming; the grey screen between the first two slots, only the row.
constexpr int kListBackdropColumn = 212;
double FigureShare(const Picture& list, Rect figure) { return ShareStandingOut(list, figure, kListBackdropColumn, 24); }

void ChainTest::CharacterListShows() {
  ASSERT_TRUE(WaitUntil([&] { return run_.Received(kCharacterList); }, seconds(30))) << "no character list asked for";
  const peers::Bytes asked = run_.LastFields(kCharacterList);
  peers::WireReader fields(asked);
  EXPECT_EQ(fields.u32(), kBillingId) << "the game asks with the billing id the login handed it";
  // The figures' legs: dimmed, a light shirt is near the grey of the screen.
  constexpr Rect kFirstFigure{135, 255, 170, 320}, kSecondFigure{255, 255, 290, 320}, kListWindow{110, 440, 690, 590};
  Picture list;
  // The list shows once both figures stand over their slots.
  WaitUntil(
      [&] {
        list = view_.Peek("03-character-list");
        return FigureShare(list, kFirstFigure) > 0.5 && FigureShare(list, kSecondFigure) > 0.5;
      },
      seconds(30));
  EXPECT_GT(FigureShare(list, kFirstFigure), 0.5) << "the first character";
  EXPECT_GT(FigureShare(list, kSecondFigure), 0.5) << "the second character";
  EXPECT_GT(ShareNear(list, kListWindow, kListPanel, 16), 0.5) << "the list window";
}

void ChainTest::CharacterEntersTheWorld() {
  ASSERT_TRUE(game_.Click(view_.window(), kFirstSlot));
  ASSERT_TRUE(game_.Click(view_.window(), kEnterButton));
  ASSERT_TRUE(WaitUntil([&] { return run_.Received(kEnterWorld); }, seconds(30))) << "the character never entered";
  // The village is drawn once the loading screen is gone: the character list's
  // grey gives way to the land's many colours.
  Picture village;
  ASSERT_TRUE(WaitUntil(
      [&] {
        village = view_.Peek("04-village");
        return ColourCount(village) > 200;
      },
      seconds(60)))
      << "the village never showed";
  village = view_.Snapshot("04-village");
  EXPECT_GT(ColourCount(village), 200u);
}

void ChainTest::CharacterMoves() {
  const std::size_t moves = run_.CountOf(kMove);
  const Picture standing = view_.Peek("05-moved");
  ASSERT_TRUE(game_.Click(view_.window(), kPathBelow));
  ASSERT_TRUE(WaitUntil([&] { return run_.CountOf(kMove) > moves; }, seconds(10))) << "no move was asked for";
  // The camera follows the character: the land under it moves on the screen.
  std::size_t changed = 0;
  EXPECT_TRUE(
      WaitUntil([&] { return (changed = ChangedPixels(standing, view_.Peek("05-moved"), kLand, 24)) > 20000; }, seconds(10)))
      << "the view did not follow the move: " << changed << " pixels changed (05-moved.png)";
  view_.Snapshot("05-moved");
}

void ChainTest::FightEndsWithTheNpcsDeath() {
  // A person picks the NPC nearest the character and clicks it again and
  // again until it falls. The click waits for what the server knows, so no
  // click lands on the body before the step ends.
  const std::vector<peers::DemoNpc> npcs = run_.server().npcs();
  const Ground own = view_.OwnPlace();
  const auto closer = [&](const peers::DemoNpc& a, const peers::DemoNpc& b) {
    return GroundDistance({a.x, a.z}, own) < GroundDistance({b.x, b.z}, own);
  };
  const auto nearest = std::min_element(npcs.begin(), npcs.end(), closer);
  ASSERT_NE(nearest, npcs.end()) << "no NPC in the village";
  const peers::DemoNpc target = *nearest;
  const auto alive = [&] { return NpcOf(run_.server(), target.key).value_or(peers::DemoNpc{}).alive; };
  const bool fell = WaitUntil(
      [&] {
        const Spot at = view_.Aim({target.x, target.z}, "06-fight");
        if (!alive()) return true;
        const std::size_t blows = run_.CountOf(kAttackNpc);
        game_.Click(view_.window(), at);
        // A click that only sent the character running is made again.
        WaitUntil([&] { return run_.CountOf(kAttackNpc) > blows || !alive(); }, milliseconds(1500));
        return !alive();
      },
      seconds(90));
  ASSERT_TRUE(run_.Received(kAttackNpc)) << "no attack was asked for";
  ASSERT_TRUE(fell) << "the NPC never died";
  fallen_npc_ = target;
  const Picture fight = view_.Snapshot("06-fight");
  // The blows and the fall are told in the chat window, in light text.
  EXPECT_GT(LightPixels(fight, kChat), 500u) << "the fight's lines in the chat";
}

void ChainTest::NpcIsLooted() {
  // A person waits for the character to stand, then clicks the body where
  // it lies. A click that misses walks the character towards the body, so
  // the next one, once it stands again, comes from closer.
  ASSERT_TRUE(fallen_npc_.has_value()) << "no NPC has fallen";
  ASSERT_FALSE(run_.Received(kLootList)) << "the fight's clicks asked for the loot";
  const Ground body{fallen_npc_->x, fallen_npc_->z};
  ASSERT_TRUE(view_.WaitUntilStanding()) << "the character never stood still";
  view_.Snapshot("07-fallen");
  std::string clicks;
  const bool asked = WaitUntil(
      [&] {
        view_.WaitUntilStanding();
        const Spot at = view_.Aim(body, "07-loot");
        clicks += " " + std::to_string(at.x) + "," + std::to_string(at.y);
        game_.Click(view_.window(), at);
        return WaitUntil([&] { return run_.Received(kLootList); }, milliseconds(1500));
      },
      seconds(60));
  ASSERT_TRUE(asked) << "no loot was asked for; clicked at" << clicks;
  const peers::Bytes asked_fields = run_.LastFields(kLootList);
  peers::WireReader asked_for(asked_fields);
  EXPECT_EQ(asked_for.key(), fallen_npc_->key) << "the loot of another NPC";
  // The loot window lists what the NPC left: a pelt, a bone and gold.
  Picture loot;
  EXPECT_TRUE(WaitUntil(
      [&] {
        loot = view_.Peek("07-loot");
        return ShareNear(loot, kLootTitle, kWindowTitle, 12) > 0.6 && ShareNear(loot, kLootBody, kWindowBody, 16) > 0.6;
      },
      seconds(10)))
      << "no loot window";
  view_.Snapshot("07-loot");
}

void ChainTest::PortalLeadsToTheSnowfield() {
  // The portal stands at the east end of the path. A person walks there
  // click after click, each a little way from the character (whom the
  // camera keeps in the middle) towards it, until the land changes.
  Ground own = view_.OwnPlace();
  ASSERT_TRUE(WaitUntil(
      [&] {
        own = view_.OwnPlace();
        const auto step = [](float d) { return static_cast<int>(std::clamp(d * 1.5f, -150.0f, 150.0f)); };
        game_.Click(view_.window(), {kCharacterOnScreen.x + step(kPortal.x - own.x),
                                     kCharacterOnScreen.y - step(kPortal.z - own.z)});
        // The next click comes once this one has carried the character a way.
        return WaitUntil([&] { return run_.Received(kLeaveMap); }, milliseconds(1000));
      },
      seconds(90)))
      << "the portal was never reached; the character walked to " << own.x << ", " << own.z;
  ASSERT_TRUE(WaitUntil([&] { return run_.CountOf(kEnterWorld) >= 2; }, seconds(30))) << "no entry into the snowfield";
  Picture field;
  // The snowfield is a land of its own under falling snow: white where the
  // village was green.
  EXPECT_TRUE(WaitUntil(
      [&] {
        field = view_.Peek("08-snowfield");
        return ShareNear(field, {0, 40, 800, 400}, 0xF0F0F0, 40) > 0.3;
      },
      seconds(30)));
  view_.Snapshot("08-snowfield");
}

void ChainTest::ShutdownEndsTheLogin() {
  const pid_t game = game_.ProcessId();
  ASSERT_GT(game, 0);
  // The window's close button ends the game; the login sees it end and ends too.
  ASSERT_EQ(game_.Call("close " + std::to_string(view_.window())), "ok");
  EXPECT_TRUE(WaitUntil([&] { return ::kill(game, 0) != 0 || ProcessIsZombie(game); }, seconds(30)))
      << "the game did not end";
  EXPECT_EQ(programs_.WaitForExit(login_pid_, seconds(30)), 0) << "the login did not end with the game";
  EXPECT_TRUE(billing_->WaitUntilEnded(10000)) << "the login kept its billing connection";
  EXPECT_TRUE(billing_->client_closed()) << "the billing server ended the connection before the login did";
  EXPECT_TRUE(billing_->succeeded()) << billing_->failure();
  EXPECT_TRUE(run_.server().WaitUntilEnded(10000)) << "the game kept its connection";
  EXPECT_EQ(run_.server().end_reason(), "client closed");
}

// The steps of a played session, in order, each with its snapshot.
struct ChainStep {
  const char* name;
  void (ChainTest::*run)();
};

void ChainTest::RunInOrder(std::initializer_list<ChainStep> steps) {
  programs_.ArmWatchdog(kRunLimit);
  for (const ChainStep& step : steps) {
    SCOPED_TRACE(step.name);
    (this->*step.run)();
    // A step builds on the ones before it: after one failed, the rest would only fail too.
    ASSERT_FALSE(HasFatalFailure()) << "stopped at: " << step.name;
  }
  EXPECT_FALSE(programs_.watchdog_fired()) << "the run took too long";
}

constexpr ChainStep kLauncherStartsTheLogin{"the launcher starts the login", &ChainTest::LauncherStartsTheLogin};
constexpr ChainStep kBillingLoginStartsTheGame{"the billing login starts the game",
                                               &ChainTest::BillingLoginStartsTheGame};
constexpr ChainStep kCharacterListShows{"the character list shows", &ChainTest::CharacterListShows};
constexpr ChainStep kCharacterEntersTheWorld{"the character enters the world", &ChainTest::CharacterEntersTheWorld};
constexpr ChainStep kShutdownEndsTheLogin{"closing the game ends the login", &ChainTest::ShutdownEndsTheLogin};

TEST_F(ChainTest, TheStartChainRunsAndASessionIsPlayed) {
  RunInOrder({
      kLauncherStartsTheLogin,
      kBillingLoginStartsTheGame,
      kCharacterListShows,
      kCharacterEntersTheWorld,
      {"the character moves", &ChainTest::CharacterMoves},
      {"a fight ends with the NPC's death", &ChainTest::FightEndsWithTheNpcsDeath},
      {"the fallen NPC is looted", &ChainTest::NpcIsLooted},
      kShutdownEndsTheLogin,
  });
}

TEST_F(ChainTest, ThePortalLeadsToTheSnowfield) {
  RunInOrder({
      kLauncherStartsTheLogin,
      kBillingLoginStartsTheGame,
      kCharacterListShows,
      kCharacterEntersTheWorld,
      {"the portal leads to the snowfield", &ChainTest::PortalLeadsToTheSnowfield},
      kShutdownEndsTheLogin,
  });
}

}  // namespace
