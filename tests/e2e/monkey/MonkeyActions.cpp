#include "MonkeyActions.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "PlayedSession.h"

namespace monkey {

namespace {

using e2e::Button;
using e2e::Rect;
using e2e::Spot;
using std::chrono::milliseconds;

// The land below the menu bar and above the windows along the bottom.
constexpr Rect kLand{0, 30, 800, 380};
// Keys that open and close windows, choose a view, use the quick items and
// choose the quick magic.
constexpr int kWindowKeys[] = {'i', 's', 'm', played::key::kTab, 'p', 'o', played::key::kEscape, played::key::F(1)};
constexpr int kViewKeys[] = {played::key::F(5), played::key::F(6), played::key::F(7)};
constexpr int kQuickKeys[] = {'q', 'w', 'e', '1', '2', '3', '4', '5', '6'};
// Windows a person clicks in, and those items are dragged between.
// (The shop, exchange, bank, Roc, amount and quick-slot windows by their ids.)
constexpr std::uint32_t kClickedWindows[] = {
    played::ui::kBar,     played::ui::kBag,  played::ui::kStatus,  played::ui::kMagicBook, played::ui::kMap,
    played::ui::kParty,   played::ui::kOptions, played::ui::kHelp, played::ui::kMessage, played::ui::kLoot,
    9100, 9400, 12000, 11000, 2500, 510, 520, 530};
constexpr std::uint32_t kItemWindows[] = {played::ui::kBag, played::ui::kBar, played::ui::kLoot, played::ui::kStatus,
                                          9100, 9400, 12000, 510};
constexpr const char* kChatPrefixes[] = {"", "@", "@Tobin ", "!", "+", "*", "/"};

int Between(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, std::max(low, high))(random);
}

template <typename T, std::size_t N>
const T& AnyOf(std::mt19937& random, const T (&choices)[N]) {
  return choices[static_cast<std::size_t>(Between(random, 0, static_cast<int>(N) - 1))];
}

Spot SpotIn(std::mt19937& random, Rect area) {
  return {Between(random, area.left, area.right - 1), Between(random, area.top, area.bottom - 1)};
}

std::string Where(Spot at) { return "(" + std::to_string(at.x) + "," + std::to_string(at.y) + ")"; }

// A window's rectangle, or the land when the layout has no such window.
Rect WindowOrLand(const Hands& hands, std::uint32_t id) {
  const Rect area = hands.layout.Window(id);
  return area.right > area.left && area.bottom > area.top ? area : kLand;
}

// The option window's "Quit the game" ends the session as asked: the monkey
// presses everything else.
constexpr std::uint32_t kQuitButton = 7111;
bool OnQuitButton(const Hands& hands, Spot at) {
  const Spot quit = hands.layout.Centre(played::ui::kOptions, kQuitButton);
  return std::abs(at.x - quit.x) <= 82 && std::abs(at.y - quit.y) <= 10;
}

// A spot of an area away from the quit button.
Spot SpotAwayFromQuit(Hands& hands, Rect area) {
  for (;;) {
    const Spot at = SpotIn(hands.random, area);
    if (!OnQuitButton(hands, at)) return at;
  }
}
Spot SpotInWindow(Hands& hands, std::uint32_t id) { return SpotAwayFromQuit(hands, WindowOrLand(hands, id)); }
Spot SpotOnLand(Hands& hands) { return SpotAwayFromQuit(hands, kLand); }

std::string ClickLand(Hands& hands) {
  const Spot at = SpotOnLand(hands);
  const Button button = Between(hands.random, 0, 3) == 0 ? Button::kRight : Button::kLeft;
  hands.game.Click(hands.window, at, button);
  return std::string(button == Button::kRight ? "right" : "left") + " click on the land " + Where(at);
}

std::string CtrlClickLand(Hands& hands) {
  const Spot at = SpotOnLand(hands);
  hands.game.Hold(played::key::kLeftCtrl);
  hands.game.Click(hands.window, at, Between(hands.random, 0, 1) ? Button::kRight : Button::kLeft);
  hands.game.Release(played::key::kLeftCtrl);
  return "ctrl click on the land " + Where(at);
}

std::string ClickWindow(Hands& hands) {
  const std::uint32_t id = AnyOf(hands.random, kClickedWindows);
  const Spot at = SpotInWindow(hands, id);
  const Button button = Between(hands.random, 0, 2) == 0 ? Button::kRight : Button::kLeft;
  hands.game.Click(hands.window, at, button);
  return std::string(button == Button::kRight ? "right" : "left") + " click in window " + std::to_string(id) + " " +
         Where(at);
}

std::string DragBetweenItemWindows(Hands& hands) {
  const std::uint32_t from_window = AnyOf(hands.random, kItemWindows);
  const std::uint32_t to_window = AnyOf(hands.random, kItemWindows);
  const Spot from = SpotInWindow(hands, from_window);
  // Now and then onto the land: a drop.
  const Spot to = Between(hands.random, 0, 4) == 0 ? SpotOnLand(hands) : SpotInWindow(hands, to_window);
  hands.game.Drag(hands.window, from, to);
  return "drag " + std::to_string(from_window) + " " + Where(from) + " to " + Where(to);
}

std::string PressKey(Hands& hands, int key, const char* kind) {
  const milliseconds hold(Between(hands.random, 30, 700));
  hands.game.Press(key, hold);
  return std::string(kind) + " key " + std::to_string(key) + " held " + std::to_string(hold.count()) + " ms";
}

std::string WindowKey(Hands& hands) { return PressKey(hands, AnyOf(hands.random, kWindowKeys), "window"); }
std::string ViewKey(Hands& hands) { return PressKey(hands, AnyOf(hands.random, kViewKeys), "view"); }
std::string QuickKey(Hands& hands) { return PressKey(hands, AnyOf(hands.random, kQuickKeys), "quick"); }

std::string ChatLine(Hands& hands) {
  const std::string line = RandomChatLine(hands.random);
  hands.game.Press(played::key::kReturn);
  hands.game.Type(line);
  // Now and then the line is left open or given up with Escape.
  const int end = Between(hands.random, 0, 9);
  if (end < 8) hands.game.Press(played::key::kReturn);
  if (end == 8) hands.game.Press(played::key::kEscape);
  return "chat line \"" + line + "\"" + (end == 8 ? " escaped" : end == 9 ? " left open" : "");
}

std::string PortalRoundTrip(Hands& hands) { return hands.portal_round_trip(); }

struct Action {
  int weight;
  Act act;
};

const std::vector<Action>& Table() {
  static const std::vector<Action> table = {
      {20, ClickLand},   {4, CtrlClickLand}, {20, ClickWindow},  {12, DragBetweenItemWindows},
      {10, WindowKey},   {4, ViewKey},        {10, QuickKey},    {8, ChatLine},
      {1, PortalRoundTrip},
  };
  return table;
}

}  // namespace

std::string RandomChatLine(std::mt19937& random) {
  std::string line = AnyOf(random, kChatPrefixes);
  // Up to past the longest text the game shows (100 bytes).
  const int length = Between(random, 0, 120);
  for (int i = 0; i < length; ++i) line += static_cast<char>(Between(random, 32, 126));
  return line;
}

std::string DoRandomAction(Hands& hands) {
  int total = 0;
  for (const Action& action : Table()) total += action.weight;
  int draw = Between(hands.random, 0, total - 1);
  for (const Action& action : Table()) {
    if (draw < action.weight) return action.act(hands);
    draw -= action.weight;
  }
  return "";
}

}  // namespace monkey
