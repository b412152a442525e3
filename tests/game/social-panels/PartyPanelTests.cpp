// The party panel: the list rows with level and class name, the member
// windows that show only in a party of two or more, members appended beyond
// the six shown, removal down to one member resetting everything, the party
// list replacing the members, and the markers written into the characters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EntList.h"
#include "SocialPanelsTestSupport.h"
#include "character/EntChar.h"

namespace {

// Row i of the party list starts at 5011 + 10*i: its name is there, the level at +1, the class
// name at +2 and the map text at +4. For example, row 2's level is at 5032.
constexpr u32 kRow = 5011, kRowStep = 10;
// Member window i is 510 + 10*i, but its name, gauge and HP text step by 1 per member. For
// example, member 3's window is 540 and its gauge is 524.
constexpr u32 kMemberWindow = 510, kMemberName = 511, kMemberGauge = 521, kMemberHP = 531;

// One party member as passed to AddMember; hp over maxHp is the gauge fill that ExpectShown
// expects.
struct Member {
  u32 id;
  u8 level, cls;
  u16 hp, maxHp;
  const char* name;
  const char* map;
};

// The party counts classes from 1: 2, 4, 6 and 8 are the description's
// classes 1, 3, 5 and 7; 9 (the description's 8) has none.
const Member kMembers[] = {
    {101, 12, 2, 80, 100, "Aldo", "Varn Village"}, {102, 7, 4, 30, 60, "Bera", "Varn Village"},
    {103, 20, 6, 150, 150, "Cyne", "Wolf Valley"}, {104, 3, 8, 5, 40, "Dunn", "Varn Village"},
    {105, 9, 9, 0, 70, "Eliv", "Wolf Valley"},     {106, 15, 2, 90, 90, "Fara", "Varn Village"},
    {107, 1, 4, 10, 10, "Gorm", "Varn Village"},
};
// The class text expected for each kMembers entry in order, following the mapping above. Eliv
// (class 9) expects an empty name, and Fara and Gorm repeat Knight and Cleric.
const char* const kClassNames[] = {"Knight", "Cleric", "Bard", "Priest", "", "Knight", "Cleric"};

class PartyPanelTest : public SocialPanelTest {
 protected:
  // Adds with flag 0, the only flag that adds (see OnlyFlagZeroAddsOrRemoves). The position
  // 1.0/2.0 is what NamesAndRecordsAreFoundById reads back through FindMember.
  bool Add(const Member& m) {
    return party_.AddMember(0, m.id, m.level, m.cls, 0, 1.0f, 2.0f, m.maxHp, m.hp, 10, 10, m.name, m.map);
  }
  // An ASSERT failing here returns only from this helper, so the calling test still runs on.
  void AddFirst(u32 count) {
    for (u32 i = 0; i < count; ++i) ASSERT_TRUE(Add(kMembers[i])) << i;
  }
  // The list and the member windows show exactly the first `count` members.
  void ExpectShown(u32 count) const {
    // Walks all kMaxMembers places, so places at or past `count` must have empty texts and
    // inactive windows.
    for (u32 i = 0; i < PartyPanel::kMaxMembers; ++i) {
      const u32 row = kRow + kRowStep * i;
      const bool listed = i < count;
      EXPECT_EQ(Text(row), listed ? kMembers[i].name : "") << "row " << i;
      EXPECT_EQ(Text(row + 1), listed ? std::to_string(kMembers[i].level) : "") << "row " << i;
      EXPECT_EQ(Text(row + 2), listed ? kClassNames[i] : "") << "row " << i;
      EXPECT_EQ(Text(row + 4), listed ? kMembers[i].map : "") << "row " << i;
      // A lone member gets a list row but no member window; windows appear only from two members
      // on.
      const bool window = listed && count >= 2;
      EXPECT_EQ(Active(kMemberWindow + 10 * i), window) << "member window " << i;
      if (!window) continue;
      EXPECT_EQ(Text(kMemberName + i), kMembers[i].name);
      EXPECT_EQ(Text(kMemberHP + i), std::to_string(kMembers[i].hp));
      const Dwarf_T* gauge = ui_.Get_Deco(kMemberGauge + i);
      ASSERT_NE(gauge, nullptr);
      // The gauge fill is hp / maxHp: Aldo's 80/100 gives 0.8 and Eliv's 0/70 gives 0.
      EXPECT_FLOAT_EQ(gauge->GetGage(), static_cast<float>(kMembers[i].hp) / kMembers[i].maxHp) << i;
    }
  }
};

TEST_F(PartyPanelTest, MembersFillTheRowsAndTheWindowsShowFromTwoMembers) {
  AddFirst(1);
  ExpectShown(1);
  // Adds one member at a time and checks after each add that the earlier rows keep their content.
  for (u32 count = 2; count <= PartyPanel::kMaxMembers; ++count) {
    ASSERT_TRUE(Add(kMembers[count - 1]));
    ExpectShown(count);
  }
  EXPECT_EQ(party_.GetMemberId(0), 101u);
  EXPECT_EQ(party_.GetMemberId(5), 106u);
  // Places past the members, up to the largest u32, give 0 instead of failing.
  EXPECT_EQ(party_.GetMemberId(6), 0u);
  EXPECT_EQ(party_.GetMemberId(0xFFFFFFFF), 0u);
}

TEST_F(PartyPanelTest, ASeventhMemberIsKeptBehindTheSixShown) {
  AddFirst(6);
  // The seventh add succeeds and is counted, yet ExpectShown(6) below finds only six on screen.
  EXPECT_TRUE(Add(kMembers[6]));
  EXPECT_EQ(party_.GetMemberCount(), 7u);
  ASSERT_NE(party_.FindMember(107), nullptr);
  EXPECT_EQ(party_.FindMember(107)->strName, "Gorm");
  ExpectShown(6);
  // Once someone of the six leaves, the seventh moves up into the rows.
  party_.RemoveMember(0, 106);
  EXPECT_EQ(party_.GetMemberId(5), 107u);
  EXPECT_EQ(Text(kRow + kRowStep * 5), "Gorm");
  EXPECT_EQ(Text(kMemberName + 5), "Gorm");
}

TEST_F(PartyPanelTest, AMemberReportedAgainIsAppendedAgain) {
  AddFirst(2);
  Member again = kMembers[0];
  again.level = 13;
  // The same id with a new level is not merged: it takes a third place, and the first report's row
  // keeps level 12.
  EXPECT_TRUE(Add(again));
  EXPECT_EQ(party_.GetMemberCount(), 3u);
  EXPECT_EQ(Text(kRow + 1), "12") << "the first report keeps its row";
  EXPECT_EQ(Text(kRow + 2 * kRowStep), "Aldo");
  EXPECT_EQ(Text(kRow + 2 * kRowStep + 1), "13");
}

// A party list counts its members in one byte: no more are kept than it can name.
TEST_F(PartyPanelTest, MembersBeyondWhatAPartyListCountsAreRefused) {
  // kMostKept is 255, as the count check below shows; the 256th add is refused and leaves no
  // record.
  for (u32 i = 0; i < PartyPanel::kMostKept; ++i) {
    ASSERT_TRUE(party_.AddMember(0, 1000 + i, 1, 2, 0, 0, 0, 10, 10, 10, 10, "M" + std::to_string(i), "")) << i;
  }
  EXPECT_EQ(party_.GetMemberCount(), 255u);
  EXPECT_FALSE(party_.AddMember(0, 5000, 1, 2, 0, 0, 0, 10, 10, 10, 10, "Over", ""));
  EXPECT_EQ(party_.GetMemberCount(), 255u);
  EXPECT_EQ(party_.FindMember(5000), nullptr);
}

TEST_F(PartyPanelTest, OnlyFlagZeroAddsOrRemoves) {
  // Flag 1 refuses the add, and the flag-2 removal below leaves all three members and their rows
  // in place.
  EXPECT_FALSE(party_.AddMember(1, 101, 1, 1, 0, 0, 0, 1, 1, 1, 1, "Aldo", ""));
  EXPECT_EQ(party_.GetMemberCount(), 0u);
  AddFirst(3);
  party_.RemoveMember(2, 101);
  EXPECT_EQ(party_.GetMemberCount(), 3u);
  ExpectShown(3);
}

TEST_F(PartyPanelTest, RemovingTheSecondToLastMemberResetsThePanel) {
  AddFirst(3);
  party_.RemoveMember(0, 103);
  ExpectShown(2);
  party_.RemoveMember(0, 999);  // not a member: the two stay
  ExpectShown(2);
  // Removing 102 leaves a single member, and the panel then drops everyone: the count goes to 0
  // and every row is emptied.
  party_.RemoveMember(0, 102);
  EXPECT_EQ(party_.GetMemberCount(), 0u);
  ExpectShown(0);
  // Removing from the middle moves the later members up.
  AddFirst(4);
  party_.RemoveMember(0, 102);
  EXPECT_EQ(Text(kRow + kRowStep), "Cyne");
  EXPECT_EQ(Text(kMemberName + 1), "Cyne");
  // Three members remain, so the fourth member window (540) is inactive again.
  EXPECT_FALSE(Active(kMemberWindow + 30));
}

TEST_F(PartyPanelTest, APartyListReplacesTheMembersUpToSix) {
  AddFirst(2);
  std::vector<u32> ids;
  std::vector<u8> levels, classes, extras;
  std::vector<u16> maps, maxHps, hps, mps;
  std::vector<float> xs, zs;
  std::vector<const char*> names;
  std::vector<std::string> texts;
  for (const Member& m : kMembers) {
    ids.push_back(m.id);
    levels.push_back(m.level);
    classes.push_back(m.cls);
    extras.push_back(0);
    maps.push_back(0);
    maxHps.push_back(m.maxHp);
    hps.push_back(m.hp);
    mps.push_back(5);
    xs.push_back(1.0f);
    zs.push_back(2.0f);
    names.push_back(m.name);
    texts.push_back(m.map);
  }
  // Builds a party list of the first `count` entries. Both MP arrays are the same `mps`, and null
  // names or texts test refusal and optional texts.
  auto list = [&](u32 count, const std::string* withTexts, const char* const* withNames) {
    return party_.SetMembers(count, ids.data(), levels.data(), classes.data(), maps.data(), xs.data(), zs.data(),
                             maxHps.data(), hps.data(), mps.data(), mps.data(), extras.data(), withNames, withTexts,
                             nullptr);
  };
  // Seven is more than six, so the list is refused and the two earlier members stay shown.
  EXPECT_FALSE(list(7, texts.data(), names.data()));
  ExpectShown(2);
  EXPECT_FALSE(list(3, texts.data(), nullptr)) << "no names";
  ExpectShown(2);
  EXPECT_TRUE(list(5, texts.data(), names.data()));
  ExpectShown(5);
  // Without texts the members are still replaced; only the map column stays empty.
  EXPECT_TRUE(list(3, nullptr, names.data()));
  EXPECT_EQ(Text(kRow + 4), "") << "no second texts";
  EXPECT_EQ(party_.GetMemberCount(), 3u);
  EXPECT_TRUE(list(0, nullptr, nullptr));
  ExpectShown(0);
}

TEST_F(PartyPanelTest, NamesAndRecordsAreFoundById) {
  AddFirst(3);
  // The name starts as "stale" to show that GetMemberName overwrites it, and clears it for an
  // unknown id.
  std::string name = "stale";
  party_.GetMemberName(102, name);
  EXPECT_EQ(name, "Bera");
  party_.GetMemberName(999, name);
  EXPECT_EQ(name, "");
  PartyMember* member = party_.FindMember(103);
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->vPos.x, 1.0f);
  EXPECT_EQ(member->vPos.z, 2.0f);
  member->wHP = 75;
  // RefreshGauges redraws from the record changed through the FindMember pointer, so the HP text
  // shows 75.
  party_.RefreshGauges();
  EXPECT_EQ(Text(kMemberHP + 2), "75");
  EXPECT_EQ(party_.ClassName(4), "Cleric");
  // ClassName subtracts one before reading the description: 1 gives its class 0, and 0 or 200 give
  // an empty name.
  EXPECT_EQ(party_.ClassName(1), "Warrior") << "the description's class 0";
  EXPECT_EQ(party_.ClassName(0), "");
  EXPECT_EQ(party_.ClassName(200), "");
}

TEST_F(PartyPanelTest, MembersInTheCharacterListAreMarkedWithTheirPlace) {
  EntList players;
  u8 notOwning = 0;
  // The characters are owned by the unique_ptr vector. `players` is declared first, so the
  // characters are freed before it; Clear at the end empties the list beforehand.
  players.Create(&notOwning);
  std::vector<std::unique_ptr<EntChar>> characters;
  for (u32 id : {101u, 103u, 500u}) {
    characters.push_back(std::make_unique<EntChar>());
    characters.back()->SetID(id);
    players.Add(characters.back().get());
  }
  AddFirst(3);
  // The marker is the party place plus one: 101 at place 0 gets 1 and 103 at place 2 gets 3. The
  // later MarkMembers(nullptr) leaves these markers as they are.
  party_.MarkMembers(&players);
  party_.MarkMembers(nullptr);
  EXPECT_EQ(characters[0]->GetMarker(), 1);
  EXPECT_EQ(characters[1]->GetMarker(), 3);
  EXPECT_EQ(characters[2]->GetMarker(), 0) << "not in the party";
  players.Clear();
}

}  // namespace
