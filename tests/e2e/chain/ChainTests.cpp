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
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChainTestSupport.h"
#include "DemoGameServer.h"
#include "FakeBillingServer.h"
#include "MirroredInstallation.h"
#include "Wire.h"

namespace chain_test {
namespace {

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

constexpr char kGameTitle[] = "Ostravel";

struct Spot {
  int x, y;
};
// Where a person clicks: the launcher's Ignore button; the billing login's edits.
constexpr Spot kIgnoreButton{505, 318};
constexpr Spot kUserIdEdit{142, 53};
constexpr Spot kPasswordEdit{142, 84};
// The game's character list: the first slot's button and Enter.
constexpr Spot kFirstSlot{168, 518};
constexpr Spot kEnterButton{338, 562};
// A point of the village path below the character, for a walk.
constexpr Spot kPathBelow{400, 520};
// Where the camera keeps the character's feet.
constexpr Spot kCharacterOnScreen{400, 300};
// A place on the land.
struct Ground {
  float x, z;
};
// Where the own character enters the village (Play.txt).
constexpr Ground kEntryPlace{360.0f, 215.0f};
// The middle of the village's portal cell, at the east end of the path.
constexpr Ground kPortal{790.0f, 250.0f};
// Roughly how far a step of the land appears on the screen near the character.
constexpr float kPixelsPerStep = 5.0f;
// How far from where an NPC's place falls on the screen its figure may show
// and still be taken for it (the other NPCs stand much further off).
constexpr int kFigureReach = 120;
// The loot window: its title bar and its body.
constexpr struct {
  int left, top, right, bottom;
} kLootTitle{305, 142, 495, 160}, kLootBody{305, 165, 495, 335};
// The chat window's lines.
constexpr struct {
  int left, top, right, bottom;
} kChat{0, 410, 380, 550};

// Colours of the demo figures and the screens.
constexpr std::uint32_t kUndershirt = 0xE8E8E0;  // the listed characters' undershirts (their looks)
constexpr std::uint32_t kListPanel = 0x060718;  // the character list's window
constexpr std::uint32_t kNpcShirt = 0x338833;   // the NPC figures' shirts
constexpr std::uint32_t kWindowTitle = 0x142833;  // the game's window title bars
constexpr std::uint32_t kWindowBody = 0x0C0C18;   // and their bodies

// A process that ended but is not yet reaped by its parent.
bool ProcessIsZombie(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pid_field, name, state;
  stat >> pid_field >> name >> state;
  return state == "Z";
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Replaces the value of `key` ("Key = value" or "Key=value") in INI text.
std::string WithValue(std::string text, const std::string& key, const std::string& value) {
  std::istringstream lines(text);
  std::string line, result;
  while (std::getline(lines, line)) {
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) {
      std::string name = line.substr(0, equals);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      if (name == key) {
        const bool crlf = !line.empty() && line.back() == '\r';
        line = name + (line[equals - 1] == ' ' ? " = " : "=") + value + (crlf ? "\r" : "");
      }
    }
    result += line + "\n";
  }
  return result;
}

// The process of a program of the chain.
pid_t ProcessOf(ProgramHook& hook) {
  const std::string answer = hook.Call("pid");
  return answer.rfind("ok ", 0) == 0 ? static_cast<pid_t>(std::strtol(answer.c_str() + 3, nullptr, 10)) : -1;
}

class ChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    snapshots_ = CHAIN_SNAPSHOT_DIR;
    fs::create_directories(snapshots_);
    run_ = fs::temp_directory_path() / ("ostravel-chain-" + std::to_string(::getpid()));
    fs::remove_all(run_);
    fs::create_directories(run_ / "hooks");
    InstallRunFolder();
    StartServers();
  }

  void TearDown() override {
    processes_.KillAll();
    game_server_.Stop();
    std::error_code ignored;
    if (!HasFailure()) fs::remove_all(run_, ignored);
  }

  // The installation seen through links, with the settings that name the
  // servers of this run: the billing server's address, the game server's
  // port, the login module first and no staged intro.
  void InstallRunFolder() { test_support::MirrorInstallation(CHAIN_DIST_DIR, run_, {"Varnoth.cfg", "Billing0.ini"}); }

  void StartServers() {
    billing_address_ = peers::ProcessLoopbackAddress();
    peers::FakeGameServer::Limits limits;
    limits.run_ms = 600000;  // the watchdog ends the run before
    billing_ = std::make_unique<peers::FakeBillingServer>(limits);
    billing_->ExpectLogIn(kApplication, kUserId, kPassword).SendLoginResult(0, kBillingId).SendPing().ExpectDummy();
    ASSERT_TRUE(billing_->Start(billing_address_));
    WriteAll(run_ / "Billing0.ini",
             WithValue(ReadAll(fs::path(CHAIN_SOURCE_DIR) / "data/Billing0.ini"), "IP",
                       peers::DottedAddress(billing_address_)));

    for (const fs::directory_entry& table : fs::directory_iterator(fs::path(CHAIN_SOURCE_DIR) / "tests/peers/demo")) {
      if (table.path().extension() != ".txt") continue;
      std::string error;
      ASSERT_TRUE(game_server_.AddTable(ReadAll(table.path()), &error)) << table.path() << ": " << error;
    }
    // The NPCs stand at home, so a person's click finds them where they were seen.
    game_server_.world().settings().wander_radius = 0.0f;
    ASSERT_TRUE(game_server_.Start());

    std::string config = ReadAll(fs::path(CHAIN_SOURCE_DIR) / "data/Varnoth.cfg.txt");
    config = WithValue(config, "Start", "1");
    config = WithValue(config, "Local", "0");
    config = WithValue(config, "SvrPort", std::to_string(game_server_.port()));
    config = WithValue(config, "RunScript", "None");
    WriteAll(run_ / "Varnoth.cfg.txt", config);
    const std::string pack = std::string(CHAIN_ETXPACK) + " pack --crlf '" + (run_ / "Varnoth.cfg.txt").string() +
                             "' '" + (run_ / "Varnoth.cfg").string() + "'";
    ASSERT_EQ(std::system(pack.c_str()), 0) << pack;
  }

  std::string SocketOf(const std::string& program) const { return (run_ / "hooks" / (program + ".sock")).string(); }

  // The window's next frame, kept as <step>.png, with enough colours to be
  // a picture rather than a blank or garbled frame.
  Picture Snapshot(ProgramHook& hook, std::uint32_t window, const std::string& name) {
    const Picture picture = hook.Shot(window, (snapshots_ / (name + ".png")).string());
    EXPECT_FALSE(picture.empty()) << name;
    EXPECT_GT(ColourCount(picture), 20u) << name << ": a blank frame";
    return picture;
  }

  // The window's next frame without judging it (while waiting for a screen).
  Picture Peek(ProgramHook& hook, std::uint32_t window, const std::string& name) {
    return hook.Shot(window, (snapshots_ / (name + ".png")).string());
  }

  std::vector<std::uint16_t> Requests() const { return game_server_.requests(); }
  bool Received(std::uint16_t request) const {
    const std::vector<std::uint16_t> seen = Requests();
    return std::find(seen.begin(), seen.end(), request) != seen.end();
  }
  std::size_t CountOf(std::uint16_t request) const {
    const std::vector<std::uint16_t> seen = Requests();
    return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), request));
  }
  // The fields of the last request of this id.
  peers::Bytes LastFields(std::uint16_t request) const {
    const std::vector<std::uint16_t> seen = Requests();
    const std::vector<peers::Bytes> fields = game_server_.request_fields();
    for (std::size_t i = std::min(seen.size(), fields.size()); i-- > 0;) {
      if (seen[i] == request) return fields[i];
    }
    return {};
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
  bool WaitUntilStanding();
  Ground OwnPlace() const;
  Spot Aim(Ground place, const std::string& step);
  void PortalLeadsToTheSnowfield();
  void ShutdownEndsTheLogin();

 protected:

  fs::path run_;
  fs::path snapshots_;
  std::uint32_t billing_address_ = 0;
  std::unique_ptr<peers::FakeBillingServer> billing_;
  peers::DemoGameServer game_server_;
  ChainProcesses processes_;
  ProgramHook launcher_, login_, game_;
  std::uint32_t game_window_ = 0;
  pid_t login_pid_ = -1;
  std::optional<peers::DemoNpc> fallen_npc_;
};

void ChainTest::LauncherStartsTheLogin() {
  const std::vector<std::string> environment{
      "CHAIN_HOOK_DIR=" + (run_ / "hooks").string(),
      std::string("LD_PRELOAD=") + CHAIN_HOOK_PATH,
      // Under AddressSanitizer the preloaded hook comes before its runtime.
      "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0",
      "SDL_VIDEODRIVER=offscreen",
      "SDL_AUDIODRIVER=dummy",
  };
  ASSERT_TRUE(processes_.Start((run_ / "Stevik").string(), run_, environment));
  ASSERT_TRUE(launcher_.Connect(SocketOf("Stevik"), seconds(20))) << "the launcher never listened";
  std::uint32_t window = 0;
  ASSERT_TRUE(WaitUntil([&] { return (window = launcher_.WindowTitled("Stevik")) != 0; }, seconds(20)));
  Snapshot(launcher_, window, "01-launcher");
  // llvmpipe is no supported accelerator: Start Game refuses, Ignore asks
  // (the box, without a display, takes its default answer: yes) and goes on.
  ASSERT_TRUE(launcher_.Click(window, kIgnoreButton.x, kIgnoreButton.y));
  EXPECT_EQ(processes_.WaitForExit(processes_.launcher(), seconds(20)), 0) << "the launcher ends after handing over";
}

// The first window a program made (its dialog); 0 while it has none.
std::uint32_t FirstWindow(ProgramHook& hook) {
  const std::string answer = hook.Call("windows");
  if (answer.rfind("ok ", 0) != 0) return 0;
  return static_cast<std::uint32_t>(std::strtoul(answer.c_str() + 3, nullptr, 10));
}

void ChainTest::BillingLoginStartsTheGame() {
  ASSERT_TRUE(login_.Connect(SocketOf("login.dat"), seconds(20))) << "the billing login never listened";
  std::uint32_t window = 0;
  ASSERT_TRUE(WaitUntil([&] { return (window = FirstWindow(login_)) != 0; }, seconds(20)));
  ASSERT_TRUE(login_.Click(window, kUserIdEdit.x, kUserIdEdit.y));
  ASSERT_TRUE(login_.Type(kUserId));
  ASSERT_TRUE(login_.Click(window, kPasswordEdit.x, kPasswordEdit.y));
  ASSERT_TRUE(login_.Type(kPassword));
  Snapshot(login_, window, "02-billing-login");
  login_pid_ = ProcessOf(login_);
  ASSERT_TRUE(login_.Key(kKeyReturn));
  // The server checks the login it receives; the game starts with the id it answered.
  ASSERT_TRUE(game_.Connect(SocketOf("Quorl.dat"), seconds(30))) << "the game never started";
  ASSERT_TRUE(WaitUntil([&] { return (game_window_ = game_.WindowTitled(kGameTitle)) != 0; }, seconds(30)));
  EXPECT_EQ(billing_->failure(), "");
}

void ChainTest::CharacterListShows() {
  ASSERT_TRUE(WaitUntil([&] { return Received(kCharacterList); }, seconds(30))) << "no character list asked for";
  const peers::Bytes asked = LastFields(kCharacterList);
  peers::WireReader fields(asked);
  EXPECT_EQ(fields.u32(), kBillingId) << "the game asks with the billing id the login handed it";
  Picture list;
  // The list shows once both figures stand over their slots.
  WaitUntil(
      [&] {
        list = Peek(game_, game_window_, "03-character-list");
        return ShareNear(list, 135, 212, 170, 245, kUndershirt, 24) > 0.5 &&
               ShareNear(list, 255, 212, 290, 245, kUndershirt, 24) > 0.5;
      },
      seconds(30));
  EXPECT_GT(ShareNear(list, 135, 212, 170, 245, kUndershirt, 24), 0.5) << "the first character";
  EXPECT_GT(ShareNear(list, 255, 212, 290, 245, kUndershirt, 24), 0.5) << "the second character";
  EXPECT_GT(ShareNear(list, 110, 440, 690, 590, kListPanel, 16), 0.5) << "the list window";
}

void ChainTest::CharacterEntersTheWorld() {
  ASSERT_TRUE(game_.Click(game_window_, kFirstSlot.x, kFirstSlot.y));
  ASSERT_TRUE(game_.Click(game_window_, kEnterButton.x, kEnterButton.y));
  ASSERT_TRUE(WaitUntil([&] { return Received(kEnterWorld); }, seconds(30))) << "the character never entered";
  // The village is drawn once the loading screen is gone: the character list's
  // dusk gives way to the land's many colours.
  Picture village;
  ASSERT_TRUE(WaitUntil(
      [&] {
        village = Peek(game_, game_window_, "04-village");
        return ColourCount(village) > 200;
      },
      seconds(60)))
      << "the village never showed";
  std::this_thread::sleep_for(seconds(2));
  village = Snapshot(game_, game_window_, "04-village");
  EXPECT_GT(ColourCount(village), 200u);
}

void ChainTest::CharacterMoves() {
  const std::size_t moves = CountOf(kMove);
  ASSERT_TRUE(game_.Click(game_window_, kPathBelow.x, kPathBelow.y));
  ASSERT_TRUE(WaitUntil([&] { return CountOf(kMove) > moves; }, seconds(10))) << "no move was asked for";
  std::this_thread::sleep_for(seconds(2));
  Snapshot(game_, game_window_, "05-moved");
}

int Distance(Spot a, Spot b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

// Where a person sees an NPC near a point of the screen: the middle of the
// patch of NPC shirt (in cells of 40 pixels) closest to it, within `reach`.
std::optional<Spot> NpcFigureNear(const Picture& picture, Spot point, int reach) {
  constexpr int kCell = 40;
  std::map<std::pair<int, int>, std::vector<Spot>> cells;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (ColourDistance(picture.at(x, y), kNpcShirt) <= 6) cells[{x / kCell, y / kCell}].push_back({x, y});
    }
  }
  std::optional<Spot> best;
  for (const auto& [cell, spots] : cells) {
    if (spots.size() < 15) continue;
    long x = 0, y = 0;
    for (const Spot& spot : spots) {
      x += spot.x;
      y += spot.y;
    }
    const long n = static_cast<long>(spots.size());
    const Spot middle{static_cast<int>(x / n), static_cast<int>(y / n)};
    if (Distance(middle, point) < reach && (!best || Distance(middle, point) < Distance(*best, point))) best = middle;
  }
  return best;
}

// The NPC of the demo world with this key, as the server knows it.
std::optional<peers::DemoNpc> NpcOf(const peers::DemoGameServer& server, std::uint32_t key) {
  for (const peers::DemoNpc& npc : server.npcs()) {
    if (npc.key == key) return npc;
  }
  return std::nullopt;
}

float GroundDistance(Ground a, Ground b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Where the own character last said it was: its last move, or where it entered.
Ground ChainTest::OwnPlace() const {
  const peers::Bytes last = LastFields(kMove);
  if (last.empty()) return kEntryPlace;
  peers::WireReader move(last);
  const float x = move.f32();
  move.f32();
  const float z = move.f32();
  return {x, z};
}

// Waits until the own character stands: no move asked for over two seconds
// (a walk reports where it is twice a second).
bool ChainTest::WaitUntilStanding() {
  using Clock = std::chrono::steady_clock;
  std::size_t moves = CountOf(kMove);
  Clock::time_point quiet_since = Clock::now();
  return WaitUntil(
      [&] {
        const std::size_t now = CountOf(kMove);
        if (now != moves) {
          moves = now;
          quiet_since = Clock::now();
        }
        return Clock::now() - quiet_since > seconds(2);
      },
      seconds(30));
}

// Where a person clicks an NPC standing (or lying) at `place`: its figure
// where the place falls on the screen, the camera keeping the character in
// the middle; the place itself when no figure shows there (behind a roof).
Spot ChainTest::Aim(Ground place, const std::string& step) {
  const Ground own = OwnPlace();
  const Spot guess{kCharacterOnScreen.x + static_cast<int>((place.x - own.x) * kPixelsPerStep),
                   kCharacterOnScreen.y - static_cast<int>((place.z - own.z) * kPixelsPerStep)};
  const std::optional<Spot> seen = NpcFigureNear(Peek(game_, game_window_, step), guess, kFigureReach);
  return seen ? *seen : guess;
}

void ChainTest::FightEndsWithTheNpcsDeath() {
  // A person picks the NPC nearest the character and clicks it again and
  // again until it falls. The click waits for what the server knows, so no
  // click lands on the body before the step ends.
  const std::vector<peers::DemoNpc> npcs = game_server_.npcs();
  const Ground own = OwnPlace();
  const auto closer = [&](const peers::DemoNpc& a, const peers::DemoNpc& b) {
    return GroundDistance({a.x, a.z}, own) < GroundDistance({b.x, b.z}, own);
  };
  const auto nearest = std::min_element(npcs.begin(), npcs.end(), closer);
  ASSERT_NE(nearest, npcs.end()) << "no NPC in the village";
  const peers::DemoNpc target = *nearest;
  const auto alive = [&] { return NpcOf(game_server_, target.key).value_or(peers::DemoNpc{}).alive; };
  const bool fell = WaitUntil(
      [&] {
        const Spot at = Aim({target.x, target.z}, "06-fight");
        if (!alive()) return true;
        game_.Click(game_window_, at.x, at.y);
        std::this_thread::sleep_for(milliseconds(800));
        return !alive();
      },
      seconds(90));
  ASSERT_TRUE(Received(kAttackNpc)) << "no attack was asked for";
  ASSERT_TRUE(fell) << "the NPC never died";
  fallen_npc_ = target;
  const Picture fight = Snapshot(game_, game_window_, "06-fight");
  // The blows and the fall are told in the chat window, in light text.
  EXPECT_GT(LightPixels(fight, kChat.left, kChat.top, kChat.right, kChat.bottom), 500u)
      << "the fight's lines in the chat";
}

void ChainTest::NpcIsLooted() {
  // A person waits for the character to stand, then clicks the body where
  // it lies. A click that misses walks the character towards the body, so
  // the next one, once it stands again, comes from closer.
  ASSERT_TRUE(fallen_npc_.has_value()) << "no NPC has fallen";
  ASSERT_FALSE(Received(kLootList)) << "the fight's clicks asked for the loot";
  const Ground body{fallen_npc_->x, fallen_npc_->z};
  ASSERT_TRUE(WaitUntilStanding()) << "the character never stood still";
  Snapshot(game_, game_window_, "07-fallen");
  std::string clicks;
  const bool asked = WaitUntil(
      [&] {
        WaitUntilStanding();
        const Spot at = Aim(body, "07-loot");
        clicks += " " + std::to_string(at.x) + "," + std::to_string(at.y);
        game_.Click(game_window_, at.x, at.y);
        return WaitUntil([&] { return Received(kLootList); }, milliseconds(1500));
      },
      seconds(60));
  ASSERT_TRUE(asked) << "no loot was asked for; clicked at" << clicks;
  const peers::Bytes asked_fields = LastFields(kLootList);
  peers::WireReader asked_for(asked_fields);
  EXPECT_EQ(asked_for.key(), fallen_npc_->key) << "the loot of another NPC";
  // The loot window lists what the NPC left: a pelt, a bone and gold.
  Picture loot;
  EXPECT_TRUE(WaitUntil(
      [&] {
        loot = Peek(game_, game_window_, "07-loot");
        return ShareNear(loot, kLootTitle.left, kLootTitle.top, kLootTitle.right, kLootTitle.bottom, kWindowTitle,
                         12) > 0.6 &&
               ShareNear(loot, kLootBody.left, kLootBody.top, kLootBody.right, kLootBody.bottom, kWindowBody, 16) >
                   0.6;
      },
      seconds(10)))
      << "no loot window";
  Snapshot(game_, game_window_, "07-loot");
}

void ChainTest::PortalLeadsToTheSnowfield() {
  // The portal stands at the east end of the path. A person walks there
  // click after click, each a little way from the character (whom the
  // camera keeps in the middle) towards it, until the land changes.
  Ground own = OwnPlace();
  ASSERT_TRUE(WaitUntil(
      [&] {
        own = OwnPlace();
        const auto step = [](float d) { return static_cast<int>(std::clamp(d * 1.5f, -150.0f, 150.0f)); };
        game_.Click(game_window_, kCharacterOnScreen.x + step(kPortal.x - own.x),
                    kCharacterOnScreen.y - step(kPortal.z - own.z));
        std::this_thread::sleep_for(milliseconds(1000));
        return Received(kLeaveMap);
      },
      seconds(90)))
      << "the portal was never reached; the character walked to " << own.x << ", " << own.z;
  ASSERT_TRUE(WaitUntil([&] { return CountOf(kEnterWorld) >= 2; }, seconds(30))) << "no entry into the snowfield";
  Picture field;
  // The snowfield is a land of its own under falling snow: white where the
  // village was green.
  EXPECT_TRUE(WaitUntil(
      [&] {
        field = Peek(game_, game_window_, "08-snowfield");
        return ShareNear(field, 0, 40, 800, 400, 0xF0F0F0, 40) > 0.3;
      },
      seconds(30)));
  Snapshot(game_, game_window_, "08-snowfield");
}

void ChainTest::ShutdownEndsTheLogin() {
  const pid_t game = ProcessOf(game_);
  ASSERT_GT(game, 0);
  // The window's close button ends the game; the login sees it end and ends too.
  ASSERT_EQ(game_.Call("close " + std::to_string(game_window_)), "ok");
  EXPECT_TRUE(WaitUntil([&] { return ::kill(game, 0) != 0 || ProcessIsZombie(game); }, seconds(30)))
      << "the game did not end";
  EXPECT_EQ(processes_.WaitForExit(login_pid_, seconds(30)), 0) << "the login did not end with the game";
  EXPECT_TRUE(billing_->WaitUntilEnded(10000)) << "the login kept its billing connection";
  EXPECT_TRUE(billing_->succeeded()) << billing_->failure();
  EXPECT_TRUE(game_server_.WaitUntilEnded(10000)) << "the game kept its connection";
  EXPECT_EQ(game_server_.end_reason(), "client closed");
}

// The steps of a played session, in order, each with its snapshot.
struct ChainStep {
  const char* name;
  void (ChainTest::*run)();
};

TEST_F(ChainTest, TheStartChainRunsAndASessionIsPlayed) {
  static constexpr ChainStep kSteps[] = {
      {"the launcher starts the login", &ChainTest::LauncherStartsTheLogin},
      {"the billing login starts the game", &ChainTest::BillingLoginStartsTheGame},
      {"the character list shows", &ChainTest::CharacterListShows},
      {"the character enters the world", &ChainTest::CharacterEntersTheWorld},
      {"the character moves", &ChainTest::CharacterMoves},
      {"a fight ends with the NPC's death", &ChainTest::FightEndsWithTheNpcsDeath},
      {"the fallen NPC is looted", &ChainTest::NpcIsLooted},
      {"closing the game ends the login", &ChainTest::ShutdownEndsTheLogin},
  };
  processes_.ArmWatchdog(seconds(300));
  for (const ChainStep& step : kSteps) {
    SCOPED_TRACE(step.name);
    (this->*step.run)();
    ASSERT_FALSE(HasFatalFailure()) << "stopped at: " << step.name;
  }
  EXPECT_FALSE(processes_.watchdog_fired()) << "the run took too long";
}

TEST_F(ChainTest, ThePortalLeadsToTheSnowfield) {
  processes_.ArmWatchdog(seconds(300));
  LauncherStartsTheLogin();
  BillingLoginStartsTheGame();
  CharacterListShows();
  CharacterEntersTheWorld();
  PortalLeadsToTheSnowfield();
  ShutdownEndsTheLogin();
  EXPECT_FALSE(processes_.watchdog_fired()) << "the run took too long";
}

}  // namespace
}  // namespace chain_test
