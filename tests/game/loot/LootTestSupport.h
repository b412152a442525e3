#pragma once
// The loot, bank and exchange handlers on the demo play layout, offscreen:
// the callbacks' fixture (own character "Me" with money, requests checked
// byte for byte against an in-process server) with a catalogue of the
// tests' own drawn with the demo icons, the own character's first bag, and
// the other player "Tobin" in the player list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CallbackTestSupport.h"

class LootTest : public CallbackTest {
 public:
  // The tests' catalogue (kind, number).
  static constexpr u16 kKindArmour = 5, kArmour = 1;
  static constexpr u16 kKindHelmet = 0, kHelmet = 1;
  static constexpr u16 kKindSword = 1, kSword = 1;
  static constexpr u16 kKindPotion = 13;  // kPotion: stacks to 10
  static constexpr u16 kKindMoney = 14;
  static constexpr u16 kKindPelt = 11, kPelt = 1;
  static constexpr u32 kWolf = 0x00010001;
  static constexpr u32 kOtherWolf = 0x00010002;
  static constexpr u32 kPartner = 2001;
  static constexpr u32 kNoticeColour = 0xFFB5D5FA;

  void BeforeStart() override;
  void SetUp() override;

  // Lines of one colour printed into the chat box since SetUp or the last mark.
  void MarkChat();
  std::vector<std::string> ChatSince(u32 colour) const;
  bool IsActive(u32 window) const;
  std::string Text(u32 id) const;
  u8 State(u32 id) const;
  u32 Money() { return Me().GetStatus().GetMoney(); }
  // Items alive now (the catalogue's copies are counted by the checks of
  // the hostile cases through ASan; here, what each holder keeps).
  EntItem* InBag(u8 bag, u8 place) { return Me().GetEquip().FindItem(bag, place); }
  // The loot list of the own character's loot target, as the server sends it.
  struct LootRow {
    u8 present;
    u16 kind, number;
    u32 value;
    u8 count;
  };
  void LootList(u8 result, const std::vector<LootRow>& rows);
  // The bank list.
  struct BankRow {
    u8 place, present;
    u16 kind, number;
    u32 value;
    u8 count;
  };
  void BankList(u8 result, u32 money, const std::vector<BankRow>& rows);
  // An exchange with the partner, open.
  void OpenExchange();
  // Draws the play layout over a plain backdrop, saves the frame as
  // build/inventory-snapshots/<name>.png and answers its pixels.
  static constexpr u32 kWidth = 800, kHeight = 600;
  std::vector<u32> Snapshot(const std::string& name);
  // Pixels of the frame in the box that differ from the backdrop.
  static size_t Drawn(const std::vector<u32>& frame, u32 left, u32 top, u32 right, u32 bottom);
};
