#pragma once
// The play logic with the demo world's data and a small magic table of the
// tests' own (or the shipped one, for what must hold on the game's data): the own character, another player and two NPCs stand in the
// village, and the fights and magic of the server are played into the
// handlers directly. The 3D device records; nothing is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlayLogicFixture.h"
#include "PlayTestSupport.h"
#include "character/EntChar.h"

class CombatTest : public PlayLogicFixture {
 protected:
  static constexpr u32 kOwnId = 1002;
  static constexpr u32 kOtherId = 2001;
  static constexpr u32 kStranger = 4444;  // in no list
  static constexpr u32 kWolf = 0x00010001;  // NPC keys
  static constexpr u32 kGuard = 0x00010002;
  // The tests' magic table: a bolt that flies, a heal, a ground quake, a
  // ground magic whose effect the effect catalogue does not hold, and two
  // magics whose effect shows on a character.
  static constexpr u8 kBolt = 1;
  static constexpr u8 kHeal = 2;
  static constexpr u8 kQuake = 3;
  static constexpr u8 kRift = 4;
  // A spark shows its effect on the target, a ward on the caster.
  static constexpr u8 kSpark = 5;
  static constexpr u32 kSparkEffect = 5;
  static constexpr u8 kWard = 6;
  static constexpr u32 kWardEffect = 17;
  static constexpr u32 kQuakeEffect = 22;
  static constexpr u32 kRiftEffect = 4000;
  // The own character's class reads "Job4" of a magic; the bolt's last
  // level there is 5 in the table the game ships.
  static constexpr int kShippedBoltLastLevel = 5;

  void SetUp() override;
  void TearDown() override;

  // Play with the own character, the other player and both NPCs live.
  void EnterWorld();
  EntChar* Own() const { return play_->GetMyChar(); }
  EntChar* Player(u32 id) const { return static_cast<EntChar*>(play_->GetPlayers().FindLive(id, false)); }
  EntChar* Npc(u32 key) const { return static_cast<EntChar*>(play_->GetNpcs().FindLive(key, false)); }
  // A mark in the chat history, and the lines of one colour printed after
  // the last mark (the history drops its oldest lines, so counting would not do).
  void MarkChat();
  std::vector<std::string> ChatSinceMark(u32 colour) const;
  // The message box's text while it is shown; empty when it is hidden.
  std::string Notice() const;
  std::string SysMsg(u32 n) const;

  PlaySharedData shared_;
  bool debug_ = false;
  // Set before SetUp: the magic table the game ships instead of the tests' own.
  bool shippedMagicTable_ = false;
};
