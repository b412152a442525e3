#include "PlayedSession.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <thread>

#include "RunReport.h"

namespace played {

namespace {

constexpr char kGameTitle[] = "Ostravel";
using namespace character_list;
// The longest a whole session may take before every program is ended.
constexpr seconds kSessionLimit{900};

}  // namespace

std::string PlayedSession::Begin(const std::map<std::string, std::string>& settings,
                                 const DemoRun::Configure& configure) {
  End(false);
  // The developer menu bar shows above the picture unless Debug is off.
  const auto debug = settings.find("Debug");
  client_top_ = debug != settings.end() && debug->second == "0" ? 0 : PlayLayout::kMenuBar;
  std::filesystem::create_directories(PLAYED_SNAPSHOT_DIR);
  const std::string prepared = run_.Prepare("played", [&](peers::DemoGameServer& server) {
    // The NPCs stand at home, so a person's click finds them where they were seen.
    server.world().settings().wander_radius = 0.0f;
    if (configure) configure(server);
  }, settings);
  if (!prepared.empty()) return prepared;
  if (!programs_.Start((run_.folder() / "Quorl.dat").string(), {}, run_.folder(), run_.ProgramEnvironment())) {
    return "the game did not start";
  }
  programs_.ArmWatchdog(kSessionLimit);
  if (!game_.Connect(run_.SocketOf("Quorl.dat"), seconds(30))) return "the game never listened";
  std::uint32_t window = 0;
  if (!WaitUntil([&] { return (window = game_.WindowTitled(kGameTitle)) != 0; }, seconds(30))) {
    return "the game's window never showed";
  }
  view_.SetWindow(window);
  return EnterTheVillage();
}

std::string PlayedSession::EnterTheVillage() {
  if (!WaitUntil([&] { return run_.Received(request::kCharacterList); }, seconds(30))) {
    return "no character list asked for";
  }
  // The list is ready once the first figure stands out from the screen over
  // its slot (its colours follow its looks and the light).
  const auto in_window = [&](Rect r) { return Rect{r.left, r.top + client_top_, r.right, r.bottom + client_top_}; };
  WaitUntil(
      [&] { return ShareStandingOut(view_.Peek("00-list"), in_window(kFirstLegs), kScreenBetweenSlots, 24) > 0.5; },
      seconds(30));
  game_.Click(window(), {kFirstSlot.x, kFirstSlot.y + client_top_});
  // The chosen character stands in full light on the grey screen, the one
  // beside it dimmed.
  Picture chosen;
  const bool lit = WaitUntil(
      [&] {
        chosen = view_.Peek("00-list-chosen");
        return LightPixels(chosen, in_window(kFirstFigure)) > kLitFigure;
      },
      seconds(10));
  view_.Snapshot("00-list-chosen");
  if (!lit) return "the chosen character is not lit";
  if (LightPixels(chosen, in_window(kSecondFigure)) > kDimmedFigure) return "the character not chosen is not dimmed";
  game_.Click(window(), {kEnterButton.x, kEnterButton.y + client_top_});
  if (!WaitUntil([&] { return run_.Received(request::kEnter); }, seconds(30))) return "the character never entered";
  // The village is drawn once the loading screen is gone.
  if (!WaitUntil([&] { return ColourCount(view_.Peek("00-village")) > 200; }, seconds(60))) {
    return "the village never showed";
  }
  Pause(seconds(2));
  return "";
}

void PlayedSession::End(bool keep_folder) {
  game_.Disconnect();
  programs_.KillAll();
  run_.Finish(keep_folder);
}

bool PlayedSession::Alive() { return game_.ProcessId() > 0 && run_.server().end_reason().empty(); }

std::string PlayedSession::Report() const { return RunReport(run_, {&game_}); }

std::unique_ptr<PlayedSession> PlayedTest::session_;
bool PlayedTest::renew_ = true;
PlayLayout PlayedTest::layout_ = PlayLayout::Installed();

void PlayedTest::EndSession() {
  if (session_) session_->End(renew_);
  session_.reset();
}

namespace {

// The session outlives each group of cases and ends with the last.
class SessionEnd : public ::testing::Environment {
 public:
  void TearDown() override { PlayedTest::EndSession(); }
};
const ::testing::Environment* const g_session_end = ::testing::AddGlobalTestEnvironment(new SessionEnd);

}  // namespace

void PlayedTest::SetUp() {
  ASSERT_FALSE(layout_.empty()) << "the play layout could not be read";
  if (!session_) session_ = std::make_unique<PlayedSession>();
  if (renew_ || !session_->Alive()) FreshGame();
}

void PlayedTest::FreshGame(const std::map<std::string, std::string>& settings,
                           const DemoRun::Configure& configure) {
  const std::string failed = session_->Begin(settings, configure);
  layout_.SetClientTop(session_->client_top());
  renew_ = !failed.empty();
  // What the run saw follows in TearDown.
  ASSERT_EQ(failed, "");
}

void PlayedTest::TearDown() {
  if (!HasFailure()) return;
  renew_ = true;
  if (session_) std::cerr << session_->Report();
}

bool PlayedTest::WindowIsOpen(const Picture& picture, std::uint32_t id) const {
  const Rect title = layout_.TitleBar(id);
  const Rect whole = layout_.Window(id);
  const Rect body{whole.left, title.bottom, whole.right, whole.bottom};
  return ShareNear(picture, title, kWindowTitle, 12) > 0.5 && ShareNear(picture, body, kWindowBody, 16) > 0.3;
}

bool PlayedTest::WindowShows(std::uint32_t id, bool open, const std::string& name, milliseconds limit) {
  return WaitUntil([&] { return WindowIsOpen(view().Peek(name), id) == open; }, limit);
}

bool PlayedTest::AnswerMessage(const std::string& name, milliseconds limit) {
  if (!WindowShows(ui::kMessage, true, name, limit)) return false;
  view().Snapshot(name);
  game().Click(window(), layout().Centre(ui::kMessage, ui::kMessageOk));
  return WindowShows(ui::kMessage, false, name + "-answered");
}

bool PlayedTest::WalkTo(Ground place, float within, const std::function<bool()>& arrived) {
  return Walk(place, 0.0f, [&] { return (arrived && arrived()) || GroundDistance(view().OwnPlace(), place) < within; });
}

bool PlayedTest::RunThrough(Ground place, const std::function<bool()>& arrived) {
  return Walk(place, 80.0f, arrived);
}

bool PlayedTest::Walk(Ground place, float least_reach, const std::function<bool()>& there) {
  int detours = 0;
  const bool reached = WaitUntil(
      [&] {
        if (there()) return true;
        const Ground own = view().OwnPlace();
        const float dx = place.x - own.x, dz = place.z - own.z;
        const float length = std::max(std::hypot(dx, dz), 0.001f);
        float reach = std::clamp(length * 1.5f, least_reach, 150.0f);
        float angle = std::atan2(dz, dx);
        // A click that opened a hut's words found the hut in the way: the
        // next one aims past it, and turns further while the hut is still hit.
        if (detours > 0) {
          reach = 150.0f;
          angle += 0.7f * static_cast<float>(detours - 1);
        }
        game().ClickHeld(window(),
                         {kCharacterOnScreen.x + static_cast<int>(std::cos(angle) * reach),
                          kCharacterOnScreen.y - static_cast<int>(std::sin(angle) * reach)},
                         kFingerOnTheButton);
        Pause(seconds(1));
        detours = CloseStrayWords() ? detours + 1 : 0;
        return there();
      },
      seconds(90));
  if (!reached) {
    const Ground own = view().OwnPlace();
    std::cerr << "the walk to (" << place.x << ", " << place.z << ") ended at (" << own.x << ", " << own.z << ")\n";
  }
  return reached;
}

bool PlayedTest::CloseStrayWords() {
  if (!WindowIsOpen(view().Peek("walk-last-step"), ui::kHelp)) return false;
  view().Snapshot("walk-stray-words");
  // Goodbye is the last answer whatever the words; the places below it are
  // empty, and a click there does nothing.
  for (std::uint32_t answer = ui::kLastAnswer; answer >= ui::kFirstAnswer; --answer) {
    game().Click(window(), layout().Centre(ui::kHelp, answer));
    if (WindowShows(ui::kHelp, false, "walk-stray-words-closed", seconds(1))) break;
  }
  return true;
}

Spot PlayedTest::OpenPlayerMenuOnTobin(const std::string& name) {
  Spot corner{0, 0};
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::vector<peers::DemoWalker> walkers = run().server().walkers();
    EXPECT_FALSE(walkers.empty()) << "Tobin is not in the village";
    if (walkers.empty()) return corner;
    const Spot at = view().AimAtOtherPlayer({walkers.front().x, walkers.front().z}, name);
    game().Hold(key::kLeftCtrl);
    Pause(milliseconds(150));
    game().Click(window(), at, Button::kRight);
    game().Release(key::kLeftCtrl);
    // The menu's corner is where the click was, even near the screen's edge.
    corner = at;
    if (WaitUntil([&] { return PlayerMenuShowsAt(view().Peek(name), corner); }, seconds(2))) break;
  }
  return corner;
}

bool PlayedTest::PlayerMenuShowsAt(const Picture& picture, Spot corner) const {
  // Rain streaks are light too, so the text alone is not enough.
  const Rect menu = layout().Window(ui::kPlayerMenu);
  const Rect panel{corner.x, corner.y, corner.x + (menu.right - menu.left), corner.y + (menu.bottom - menu.top)};
  return ShareNear(picture, panel, kMenuPanel, 32) > 0.7 &&
         LightPixels(picture, {corner.x, corner.y, corner.x + 160, corner.y + 45}) > 30u;
}

void PlayedTest::ClickInPlayerMenu(Spot corner, std::uint32_t button) {
  const Spot centre = layout().Centre(ui::kPlayerMenu, button);
  const Rect menu = layout().Window(ui::kPlayerMenu);
  Click({corner.x + centre.x - menu.left, corner.y + centre.y - menu.top});
}

}  // namespace played
