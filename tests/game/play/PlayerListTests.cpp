// The character lists: live characters only are found, the own character
// is kept apart from lookups that leave it out, and leaving the world keeps
// the own character alone.
#include <gtest/gtest.h>

#include "character/EntChar.h"
#include "play/PlayerList.h"

namespace {

EntChar* ListedChar(PlayerList& list, u32 id, bool live) {
  auto* character = new EntChar();
  character->SetID(id);
  if (live) character->SetFlag(PlayerList::kFlagLive);
  list.Add(character);
  return character;
}

class PlayerListTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(players_.Create(nullptr)); }
  PlayerList players_;
};

TEST_F(PlayerListTest, OnlyLiveCharactersAreFoundAndIdZeroNever) {
  ListedChar(players_, 0, true);
  EntChar* hidden = ListedChar(players_, 7, false);
  EntChar* shown = ListedChar(players_, 8, true);
  EXPECT_EQ(players_.FindLive(0, false), nullptr);
  EXPECT_EQ(players_.FindLive(7, false), nullptr);
  EXPECT_EQ(players_.Find(7u), hidden);
  EXPECT_EQ(players_.FindLive(8, false), shown);
  EXPECT_EQ(players_.FindLive(9, false), nullptr);
}

TEST_F(PlayerListTest, TheOwnCharacterIsLeftOutOnlyWhenAsked) {
  auto* own = new EntChar();
  own->SetID(5);
  own->SetFlag(PlayerList::kFlagLive);
  players_.SetMyChar(own);
  EXPECT_EQ(players_.GetSize(), 1u);
  EXPECT_EQ(players_.FindLive(5, false), own);
  EXPECT_EQ(players_.FindLive(5, true), nullptr);
  PlayerList npcs;
  npcs.Create(nullptr);
  npcs.KeepMyChar(own);
  EXPECT_EQ(npcs.GetSize(), 0u);
  npcs.KeepMyChar(nullptr);
}

TEST_F(PlayerListTest, LeavingTheWorldKeepsOnlyTheOwnCharacter) {
  ListedChar(players_, 3, true);
  auto* own = new EntChar();
  own->SetID(5);
  players_.SetMyChar(own);
  ListedChar(players_, 4, false);
  ListedChar(players_, 3, true);
  players_.RemoveAllButMine();
  ASSERT_EQ(players_.GetSize(), 1u);
  EXPECT_EQ(players_.GetList()->front(), own);
  players_.RemoveAll();
  EXPECT_EQ(players_.GetSize(), 0u);
  EXPECT_EQ(players_.GetMyChar(), nullptr);
  // Without an own character nothing is removed.
  ListedChar(players_, 6, true);
  players_.RemoveAllButMine();
  EXPECT_EQ(players_.GetSize(), 1u);
}

TEST_F(PlayerListTest, TheOwnCharacterEndsOnlyWithTheWholeList) {
  auto* own = new EntChar();
  own->SetID(5);
  players_.SetMyChar(own);
  EntChar* other = ListedChar(players_, 6, true);
  // What holds the own character may rely on it until the list is emptied.
  EXPECT_FALSE(players_.Remove(5u));
  EXPECT_FALSE(players_.Remove(own));
  EXPECT_EQ(players_.Find(5u), own);
  EXPECT_TRUE(players_.Remove(other));
  EXPECT_FALSE(players_.Remove(6u));
  // The NPC list only stores the own character: an NPC with its id goes.
  PlayerList npcs;
  npcs.Create(nullptr);
  npcs.KeepMyChar(own);
  ListedChar(npcs, 5, true);
  EXPECT_TRUE(npcs.Remove(5u));
  npcs.KeepMyChar(nullptr);
}

TEST_F(PlayerListTest, NoOwnCharacterNoPush) {
  ListedChar(players_, 3, true)->SetPos(1.0f, 0.0f, 1.0f);
  ListedChar(players_, 4, true)->SetPos(1.5f, 0.0f, 1.0f);
  players_.PushApart();
  EXPECT_FLOAT_EQ(players_.Find(4u)->GetPos().x, 1.5f);
}

}  // namespace
