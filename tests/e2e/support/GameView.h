#pragma once
// The game's window as a person sees it in play: its frames kept as
// snapshots, where a place of the land the server named falls on the
// screen (the camera keeps the own character in the middle), and where an
// NPC's figure shows near it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "DemoRun.h"
#include "Pictures.h"
#include "ProgramHook.h"

namespace e2e {

// A place on the land.
struct Ground {
  float x, z;
};
float GroundDistance(Ground a, Ground b);

// Where the own character enters the village (tests/peers/demo/Play.txt).
constexpr Ground kEntryPlace{360.0f, 215.0f};
// Where the camera keeps the character's feet.
constexpr Spot kCharacterOnScreen{400, 300};
// The demo figures' shirts: the players' blue, the NPCs' green.
constexpr std::uint32_t kPlayerShirt = 0x3355CC;
// The first demo character's undershirt (its look) in the village's light.
constexpr std::uint32_t kOwnUndershirt = 0xEEEEEE;
constexpr std::uint32_t kNpcShirt = 0x338833;

// The requests of a move and of an entry, which tell where the character goes.
constexpr std::uint16_t kMoveRequest = 0x0501;
constexpr std::uint16_t kEnterRequest = 0x0201;

// The NPC of the demo world with this key, as the server knows it.
std::optional<peers::DemoNpc> NpcOf(const peers::DemoGameServer& server, std::uint32_t key);

class GameView {
 public:
  GameView(ProgramHook& hook, DemoRun& run, std::filesystem::path snapshots)
      : hook_(hook), run_(run), snapshots_(std::move(snapshots)) {}

  void SetWindow(std::uint32_t window) { window_ = window; }
  std::uint32_t window() const { return window_; }

  // The window's next frame, kept as <name>.png, with enough colours to be a
  // picture rather than a blank or garbled frame.
  Picture Snapshot(const std::string& name);
  // The window's next frame without judging it (while waiting for a screen).
  Picture Peek(const std::string& name);

  // Where the own character last said it was: its last move or entry.
  Ground OwnPlace() const;
  // Waits until the own character stands: no move asked for over two
  // seconds (a walk reports where it is twice a second).
  bool WaitUntilStanding();
  // Where a place falls on the screen, roughly, near the character.
  Spot ScreenOf(Ground place) const;
  // Where a person clicks a figure standing (or lying) at `place`: the
  // figure of shirt `colour` nearest where the place falls on the screen;
  // the place itself when none shows there (behind a roof).
  Spot Aim(Ground place, const std::string& name, std::uint32_t colour = kNpcShirt);
  // The same for another player, whose shirt the own figure wears too.
  Spot AimAtOtherPlayer(Ground place, const std::string& name);

 private:
  ProgramHook& hook_;
  DemoRun& run_;
  std::filesystem::path snapshots_;
  std::uint32_t window_ = 0;
};

}  // namespace e2e
