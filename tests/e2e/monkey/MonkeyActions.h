#pragma once
// The monkey's hands: one table of a person's actions on the game, each with
// its weight, drawn at random from a seeded generator. Each action says what
// it did, so a failure can show the last ones in order.
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "PlayLayout.h"
#include "ProgramHook.h"

namespace monkey {

// What the actions reach: the game through its hook, its window, where the
// layout draws its windows, the generator, and the longer errands the test
// runs itself (the walk through the portal and back).
struct Hands {
  e2e::ProgramHook& game;
  std::uint32_t window;
  const e2e::PlayLayout& layout;
  std::mt19937& random;
  std::function<std::string()> portal_round_trip;
};

// One action; the text says what was done.
using Act = std::function<std::string(Hands&)>;

// Draws an action by weight and does it; what was done.
std::string DoRandomAction(Hands& hands);

// A chat line as a person might type it: any of the line's prefixes (or
// none), then printable text of random length.
std::string RandomChatLine(std::mt19937& random);

}  // namespace monkey
