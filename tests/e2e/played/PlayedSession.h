#pragma once
// One played session: the demo game server and the real game, started from
// a run folder that mirrors the installation, the game carrying the input
// hook, logged in and standing in the village with the first character of
// the demo account. The cases of the suite share it in order; a case that
// failed, or one that needs a fresh world, gets a new one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "DemoRun.h"
#include "GameView.h"
#include "PlayLayout.h"
#include "Pictures.h"
#include "ProgramGroup.h"
#include "ProgramHook.h"
#include "Waits.h"
#include "Wire.h"

namespace played {

using namespace e2e;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Requests of the game the cases check.
namespace request {
constexpr std::uint16_t kAdminNotice = 0x0001;
constexpr std::uint16_t kCharacterList = 0x0101;
constexpr std::uint16_t kEnter = 0x0201;
constexpr std::uint16_t kExit = 0x0202;
constexpr std::uint16_t kChat = 0x0301;
constexpr std::uint16_t kWhisper = 0x0302;
constexpr std::uint16_t kShout = 0x0303;
constexpr std::uint16_t kPartyChat = 0x0305;
constexpr std::uint16_t kMove = 0x0501;
constexpr std::uint16_t kAttackNpc = 0x0503;
constexpr std::uint16_t kMotion = 0x0508;
constexpr std::uint16_t kLootList = 0x060A;
constexpr std::uint16_t kTakeLoot = 0x060B;
constexpr std::uint16_t kPartyInvite = 0x0801;
constexpr std::uint16_t kExchangeRequest = 0x0901;
}  // namespace request

// SDL key codes a person presses.
namespace key {
constexpr int kReturn = '\r';
constexpr int kEscape = 27;
constexpr int kTab = '\t';
constexpr int kF1 = 0x4000003A;
constexpr int kLeftCtrl = 0x400000E0;
constexpr int F(int n) { return kF1 + n - 1; }
}  // namespace key

// Windows of the play layout and the elements the cases reach.
namespace ui {
constexpr std::uint32_t kBar = 100;
constexpr std::uint32_t kChatLine = 6;
constexpr std::uint32_t kLoot = 700;
constexpr std::uint32_t kFirstLootSlot = 711;
constexpr std::uint32_t kStatus = 1000;
constexpr std::uint32_t kBag = 2000;
constexpr std::uint32_t kMagicBook = 3000;
constexpr std::uint32_t kMap = 4000;
constexpr std::uint32_t kParty = 5900;
constexpr std::uint32_t kOptions = 7000;
constexpr std::uint32_t kHelp = 9700;
// The dialogue window's answers, first to last (goodbye is the last shown).
constexpr std::uint32_t kFirstAnswer = 9706;
constexpr std::uint32_t kLastAnswer = 9710;
constexpr std::uint32_t kPartyInvite = 5901;
constexpr std::uint32_t kPartyInviteButton = 5103;
constexpr std::uint32_t kExchange = 9400;
constexpr std::uint32_t kPlayerMenu = 9600;
constexpr std::uint32_t kPlayerMenuClose = 9631;
constexpr std::uint32_t kPlayerMenuExchange = 9632;
constexpr std::uint32_t kPlayerMenuParty = 9633;
constexpr std::uint32_t kMessage = 998;
constexpr std::uint32_t kMessageOk = 116;
}  // namespace ui

// The village guard, south-east of where the character enters.
constexpr std::uint32_t kGuard = 0x00010002;

// The character list, in the game's picture: the first slot's button, Enter
// and Quit; where the first two figures stand over their slots.
namespace character_list {
constexpr Spot kFirstSlot{168, 498};
constexpr Spot kEnterButton{338, 542};
constexpr Spot kQuitButton{640, 544};
constexpr Rect kFirstFigure{125, 165, 180, 300}, kSecondFigure{245, 165, 300, 300};
// The first figure's legs: dimmed, a figure's light shirt is near the grey
// of the screen, its legs are not.
constexpr Rect kFirstLegs{135, 235, 170, 300};
// The screen's column between the first two slots.
constexpr int kScreenBetweenSlots = 212;
// A figure in full light shows this many light pixels (the first demo
// character's shirt alone is more); a dimmed one next to none.
constexpr std::size_t kLitFigure = 500, kDimmedFigure = 50;
}  // namespace character_list

// Colours of the game's windows (their panel picture): title bar and body.
constexpr std::uint32_t kWindowTitle = 0x142833;
constexpr std::uint32_t kWindowBody = 0x0C0C18;
// The player menu's panel over the village, almost black.
constexpr std::uint32_t kMenuPanel = 0x181818;
// The chat window's lines.
constexpr Rect kChatLines{0, 380, 380, 540};
// How long a person's click on the world holds the pointer still and then
// the button down: the world reads what lies under the pointer, and the
// button, once a frame.
constexpr milliseconds kFingerOnTheButton{300};

class PlayedSession {
 public:
  PlayedSession() : view_(game_, run_, PLAYED_SNAPSHOT_DIR) {}
  ~PlayedSession() { End(true); }

  // Starts the server and the game (with these values of its configuration
  // replaced, and the server set up further by `configure`) and enters the
  // village; "" or what failed.
  std::string Begin(const std::map<std::string, std::string>& settings = {},
                    const DemoRun::Configure& configure = nullptr);
  void End(bool keep_folder);
  // The game still runs and the server still serves it.
  bool Alive();
  // What the run saw, for a failure's message.
  std::string Report() const;

  DemoRun& run() { return run_; }
  ProgramHook& game() { return game_; }
  GameView& view() { return view_; }
  ProgramGroup& programs() { return programs_; }
  std::uint32_t window() const { return view_.window(); }
  // Where the game's picture starts in its window: below the menu bar, or
  // at the top when the game runs with Debug off.
  int client_top() const { return client_top_; }

 private:
  std::string EnterTheVillage();

  int client_top_ = PlayLayout::kMenuBar;

  DemoRun run_;
  ProgramGroup programs_;
  ProgramHook game_;
  GameView view_;
};

// The suite's fixture: every case finds the game in the village; one whose
// predecessor failed finds a new one, so a failure never hides the next.
class PlayedTest : public ::testing::Test {
 public:
  // Ends the shared session (its run folder stays after a failure).
  static void EndSession();

 protected:
  void SetUp() override;
  void TearDown() override;

  // The next case gets a new game: this one leaves the world changed.
  void RenewAfterThisCase() { renew_ = true; }
  // A new game in a new world, for a case that needs one.
  void FreshGame(const std::map<std::string, std::string>& settings = {},
                 const DemoRun::Configure& configure = nullptr);

  PlayedSession& session() { return *session_; }
  DemoRun& run() { return session_->run(); }
  ProgramHook& game() { return session_->game(); }
  GameView& view() { return session_->view(); }
  std::uint32_t window() const { return session_->window(); }
  const PlayLayout& layout() const { return layout_; }

  // Person's actions on the game's window.
  void Click(Spot at, Button button = Button::kLeft) { ASSERT_TRUE(game().Click(window(), at, button)); }
  void Press(int sdl_keycode) { ASSERT_TRUE(game().Press(sdl_keycode)); }
  // Waits until the server saw more requests of this id than `before`.
  bool Asked(std::uint16_t id, std::size_t before, milliseconds limit = seconds(10)) {
    return WaitUntil([&] { return run().CountOf(id) > before; }, limit);
  }
  // Waits until a window shows (its body drawn from the panel picture) or,
  // with `open` false, is gone; the last frame is kept as <name>.png.
  bool WindowShows(std::uint32_t id, bool open, const std::string& name, milliseconds limit = seconds(5));
  bool WindowIsOpen(const Picture& picture, std::uint32_t id) const;
  // Answers the message box with OK once it shows (within `limit`); false
  // when it never showed or stayed.
  bool AnswerMessage(const std::string& name, milliseconds limit = seconds(5));
  // Walks the character there click after click, each a little way from
  // it (the camera keeps it in the middle) towards the place, until it is
  // `within` of it or `arrived` holds.
  bool WalkTo(Ground place, float within, const std::function<bool()>& arrived = nullptr);
  // Runs towards a place and through it, each click well away from the
  // character's own figure, until `arrived` holds.
  bool RunThrough(Ground place, const std::function<bool()>& arrived);

  // Ctrl and a right click on Tobin where he is drawn; where the player
  // menu's corner went (the click's point). He walks on while the click is aimed, so a click
  // that found him gone is aimed again, as a person would.
  Spot OpenPlayerMenuOnTobin(const std::string& name);
  // The menu's dark panel at that corner, with Tobin's name and class in
  // light text at its top.
  bool PlayerMenuShowsAt(const Picture& picture, Spot corner) const;
  // A button of the player menu whose corner is there.
  void ClickInPlayerMenu(Spot corner, std::uint32_t button);

 private:
  // Clicks the land towards the place, at least `least_reach` pixels from the
  // character, until `there` holds (within 90 s).
  bool Walk(Ground place, float least_reach, const std::function<bool()>& there);
  // A walking click that found a hut or a stone opened its words over the
  // middle of the screen, where the next clicks would land: a person says
  // goodbye and walks on. False when no words showed.
  bool CloseStrayWords();

  static std::unique_ptr<PlayedSession> session_;
  static bool renew_;
  static PlayLayout layout_;
};

}  // namespace played
