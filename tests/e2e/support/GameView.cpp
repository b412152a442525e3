#include "GameView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

#include "Waits.h"
#include "Wire.h"

namespace e2e {

namespace {

// Roughly how far a step of the land appears on the screen near the character.
constexpr float kPixelsPerStep = 5.0f;
// How far from where a place falls on the screen a figure may show and
// still be taken for the one standing there.
constexpr int kFigureReach = 120;
// How far from the middle of the screen the own figure's shirt shows.
constexpr int kOwnFigureReach = 45;

int Distance(Spot a, Spot b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

// The middle of the patch of shirt (in cells of 40 pixels) closest to a
// point of the screen, within `reach`, leaving out the one at `besides`.
std::optional<Spot> FigureNear(const Picture& picture, Spot point, int reach, std::uint32_t colour,
                               std::optional<Spot> besides) {
  constexpr int kCell = 40;
  std::map<std::pair<int, int>, std::vector<Spot>> cells;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (ColourDistance(picture.at(x, y), colour) <= 6) cells[{x / kCell, y / kCell}].push_back({x, y});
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
    if (besides && Distance(middle, *besides) < kOwnFigureReach) continue;
    if (Distance(middle, point) < reach && (!best || Distance(middle, point) < Distance(*best, point))) best = middle;
  }
  return best;
}

}  // namespace

float GroundDistance(Ground a, Ground b) { return std::hypot(a.x - b.x, a.z - b.z); }

std::optional<peers::DemoNpc> NpcOf(const peers::DemoGameServer& server, std::uint32_t key) {
  for (const peers::DemoNpc& npc : server.npcs()) {
    if (npc.key == key) return npc;
  }
  return std::nullopt;
}

Picture GameView::Snapshot(const std::string& name) {
  const Picture picture = Peek(name);
  EXPECT_FALSE(picture.empty()) << name;
  EXPECT_GT(ColourCount(picture), 20u) << name << ": a blank frame";
  return picture;
}

Picture GameView::Peek(const std::string& name) { return hook_.Shot(window_, (snapshots_ / (name + ".png")).string()); }

Ground GameView::OwnPlace() const {
  // The last of the character's moves and entries (a portal or a revival
  // places it without a move).
  const std::vector<std::uint16_t> seen = run_.Requests();
  const std::vector<peers::Bytes> fields = run_.server().request_fields();
  for (std::size_t i = std::min(seen.size(), fields.size()); i-- > 0;) {
    if (seen[i] != kMoveRequest && seen[i] != kEnterRequest) continue;
    peers::WireReader place(fields[i]);
    if (seen[i] == kEnterRequest) place.u16();
    const float x = place.f32();
    place.f32();
    const float z = place.f32();
    if (place.ok()) return {x, z};
  }
  return kEntryPlace;
}

bool GameView::WaitUntilStanding() {
  using Clock = std::chrono::steady_clock;
  std::size_t moves = run_.CountOf(kMoveRequest);
  Clock::time_point quiet_since = Clock::now();
  return WaitUntil(
      [&] {
        const std::size_t now = run_.CountOf(kMoveRequest);
        if (now != moves) {
          moves = now;
          quiet_since = Clock::now();
        }
        return Clock::now() - quiet_since > std::chrono::seconds(2);
      },
      std::chrono::seconds(30));
}

Spot GameView::ScreenOf(Ground place) const {
  const Ground own = OwnPlace();
  return {kCharacterOnScreen.x + static_cast<int>((place.x - own.x) * kPixelsPerStep),
          kCharacterOnScreen.y - static_cast<int>((place.z - own.z) * kPixelsPerStep)};
}

Spot GameView::Aim(Ground place, const std::string& name, std::uint32_t colour) {
  const Spot guess = ScreenOf(place);
  const std::optional<Spot> seen = FigureNear(Peek(name), guess, kFigureReach, colour, std::nullopt);
  return seen ? *seen : guess;
}

Spot GameView::AimAtOtherPlayer(Ground place, const std::string& name) {
  const Spot guess = ScreenOf(place);
  // The own figure wears the same shirt, in the middle of the screen.
  const std::optional<Spot> seen =
      FigureNear(Peek(name), guess, 2 * kFigureReach, kPlayerShirt, Spot{kCharacterOnScreen.x, kCharacterOnScreen.y - 10});
  return seen ? *seen : guess;
}

}  // namespace e2e
