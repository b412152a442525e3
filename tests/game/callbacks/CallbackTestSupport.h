#pragma once
// The play logic on OpenGL offscreen with a layout of the elements the
// callbacks use, small catalogues (stackable potions, instant potions,
// identification scrolls, money, magic books; two magics) and the own
// character, class 1, with money. Requests can be checked byte for byte
// against an in-process scripted server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EntCharTestSupport.h"
#include "FakeGameServer.h"
#include "GlKernelTest.h"
#include "ItemWriters.h"
#include "Wire.h"
#include "play/L003_Map.h"

class CallbackTest : public GlKernelTest {
 public:
  static constexpr u32 kMyId = 77;
  static constexpr u32 kStartMoney = 70000;
  // Item numbers of the test catalogue.
  static constexpr u16 kPotion = 1;       // kind 13, stacks to 10
  static constexpr u16 kOtherPotion = 2;  // kind 13
  static constexpr u16 kScroll = 3;       // kind 10: identifies items of rare value 3
  static constexpr u16 kTownScroll = 8;   // kind 10
  static constexpr u16 kElixir = 1;       // kind 18, stacks to 10
  static constexpr u16 kBoltBook = 1;     // kind 16, teaches Bolt
  static constexpr u16 kDuelBook = 2;     // kind 16, teaches Duel
  static constexpr u16 kHelm = 1;         // kind 5
  // Rarities of the catalogue: the scroll identifies value 3 (rarity 5).
  static constexpr u32 kMatchingRare = 5;
  static constexpr u32 kOtherRare = 6;
  // Magic of the test table: the wizard class (1) learns Bolt up to level 3,
  // never Duel; Arrow flies (effect kind 1), Storm covers a range.
  static constexpr u32 kBolt = 1;
  static constexpr u32 kDuel = 2;
  static constexpr u32 kArrow = 3;
  static constexpr u32 kStorm = 4;

  void BeforeStart() override;
  void SetUp() override;
  void TearDown() override;

  // Rarity `rare`, identified or not, for the identification rules.
  std::unique_ptr<EntItem> NewRareItem(u16 kind, u16 number, u32 rare, u8 identified);
  // Puts an item into the own character's bag and shows it in its element.
  EntItem* Put(u8 bag, u8 place, std::unique_ptr<EntItem> item);

  L003_Map& Play() { return *play_; }
  EntChar& Me() { return *play_->GetMyChar(); }
  // A new item of the catalogue in the own character's bag at that place,
  // shown in its element (bag 0: the equipment slot 2011 + place; else the
  // bag slot 2111 + place); count for stacks.
  EntItem* Give(u8 bag, u8 place, u16 kind, u16 number, u8 count = 1);
  // A new item of the catalogue, owned by the caller.
  std::unique_ptr<EntItem> NewItem(u16 kind, u16 number, u8 count = 1);
  // The item the cursor carries (the cursor's; taken back in TearDown).
  EntItem* Carry(std::unique_ptr<EntItem> item);
  EntItem* Carried() const;
  // The message box's text while it is shown, else "".
  std::string Shown() const;
  std::string SysMsg(u32 n) const;
  void CloseMessage();
  // Kills the own character (its motion state becomes "Dead").
  void Kill();
  // Sets a text element's text.
  void SetText(u32 id, const char* text);

  // For the suites that draw the real windows: the demo play layout and item
  // pictures, with this catalogue in place of the callbacks' own (call from
  // BeforeStart, after the callbacks' BeforeStart).
  void UseDemoItemWindows(const std::string& catalogue);
  // The item an element shows, or null.
  EntItem* Slot(u32 id) const;
  // The frame drawn with the play layout's windows over a plain backdrop.
  static constexpr u32 kBackdrop = 0xFF203040;
  std::vector<u32> DrawWindows();

  // Connects the network library to a scripted server that expects exactly
  // these frames, in order.
  void ExpectRequests(const std::vector<peers::Bytes>& frames);
  // Waits for the expected frames; a failure names what arrived instead.
  ::testing::AssertionResult RequestsArrived();
  // Nothing is sent: the server sees no byte within a short while.
  ::testing::AssertionResult NothingSent();

  std::unique_ptr<TestGameData> data_ = std::make_unique<TestGameData>();
  std::unique_ptr<L003_Map> play_;
  std::unique_ptr<peers::FakeGameServer> server_;

 private:
  std::string script_;
  int initLevel_ = 0;
};

// A catalogue of items with pictures, for UseDemoItemWindows.
itemwrite::IniDoc IconCatalogue(const std::vector<itemwrite::IconItem>& items);

// The frame of a request with these fields.
inline peers::Bytes Request(std::uint16_t id, const peers::Wire& fields) { return fields.Frame(id); }
