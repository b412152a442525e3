// The demo's characters as the player meets them, entered through the login
// module against the demo game server: each character of the account plays
// as the character list shows it (name, class, level, gender and looks), the
// two do not look alike, and the grey wolf is an animal, not a man.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "PlayEntryFixture.h"
#include "ChBone.h"
#include "ChSkin.h"
#include "SvrLand.h"
#include "character/EntChar.h"
#include "login/SlotCharacter.h"

namespace {

struct ListedLook {
  std::string name, level, className;
  u8 gender = 0;
  std::array<u16, 5> look{};  // face, hood, skin, trousers, hair: what no worn item changes
};

class DemoCharacterTest : public PlayEntryFixture, public ::testing::WithParamInterface<int> {
 protected:
  static ListedLook LookOf(EntChar& character) {
    ListedLook seen;
    const CharStatus& status = character.GetStatus();
    seen.gender = status.byGender;
    seen.look = {status.wLook[0], status.wLook[2], status.wLook[3], status.wLook[4], status.wLook[13]};
    return seen;
  }
};

TEST_P(DemoCharacterTest, TheCharacterInPlayIsTheOneTheListShows) {
  const int slot = GetParam();
  StartDemoServer();
  std::string error;
  ASSERT_TRUE(server_->AddTable(ReadFileText(PLAY_DEMO_TABLE), &error)) << error;
  StartFrame();
  ASSERT_TRUE(WaitForList());
  const u32 i = static_cast<u32>(slot);
  const SlotCharacter* listed = Login()->GetSlot(slot);
  ASSERT_NE(listed, nullptr);
  ASSERT_NE(listed->GetCharacter(), nullptr);
  ListedLook list = LookOf(*listed->GetCharacter());
  list.name = ElementText(L001_Login::kElemFirstName + 2 * i);
  list.level = ElementText(L001_Login::kElemFirstName + 2 * i + 1);
  list.className = ElementText(L001_Login::kElemFirstClass + i);
  ASSERT_FALSE(list.className.empty());
  Snapshot("demo_character_list_" + std::to_string(slot));

  ClickElement(L001_Login::kElemFirstSlot + i);
  Login()->OnLBUp(0, L001_Login::kElemEnter, 0);
  ASSERT_TRUE(RunUntil([this] { return InTheVillage(); }, 30000));
  EntChar* own = Play()->GetMyChar();
  ASSERT_TRUE(RunUntil([own] { return own->GetStatus().wLevel != 0; }));
  const ListedLook played = LookOf(*own);
  EXPECT_EQ(own->GetName(), list.name);
  EXPECT_EQ("Lv   " + std::to_string(own->GetStatus().wLevel), list.level);
  EXPECT_EQ(own->GetClassName(own->GetClass()), list.className);
  EXPECT_EQ(played.gender, list.gender);
  EXPECT_EQ(played.look, list.look);
  Settle();
  Snapshot("demo_character_in_play_" + std::to_string(slot));
}

INSTANTIATE_TEST_SUITE_P(EachSlot, DemoCharacterTest, ::testing::Values(0, 1));

// Two characters of one account are told apart by their looks.
TEST(DemoAccountLooks, TheDemoCharactersLookDifferent) {
  const std::vector<peers::DemoCharacter> account = DemoAccount();
  ASSERT_EQ(account.size(), 2u);
  const auto looks = [](const peers::DemoCharacter& c) {
    return std::array<unsigned, 5>{c.shape[3], c.shape[4], c.shape[5], c.shape[6], c.look[0]};
  };
  EXPECT_NE(looks(account[0]), looks(account[1]));
  for (const peers::DemoCharacter& c : account) {
    for (int b = 3; b < 7; ++b) EXPECT_NE(c.shape[b], 0) << c.name << " look byte " << b;
  }
}

}  // namespace

namespace {

// How a character's skeleton spreads: across the ground and up from it
// (the joints of its current pose).
struct Spread {
  float across = 0.0f, up = 0.0f;
};

Spread SpreadOf(const EntChar& character) {
  std::vector<Vec3D> joints;
  Mat4x4 tm;
  for (u16 index = 0; character.GetBoneTM(index, &tm); ++index) joints.emplace_back(tm.m[3][0], tm.m[3][1], tm.m[3][2]);
  Spread spread;
  for (const Vec3D& a : joints) {
    for (const Vec3D& b : joints) {
      spread.across = std::max(spread.across, std::hypot(a.x - b.x, a.z - b.z));
      spread.up = std::max(spread.up, std::fabs(a.y - b.y));
    }
  }
  return spread;
}

class DemoFigureTest : public PlayEntryFixture {
 protected:
  // Puts the NPC on the open ground where the guard stands at entry, with
  // the other NPC out of sight, turned to show its side; saves the frame as
  // <name>.png and answers how many pixels round it change when it is hidden.
  int SideView(EntChar& npc, EntChar& other, const Vec3D& spot, const std::string& name) {
    const plat::win::Point base = ScreenOf(spot);
    const plat::win::Point alongX = ScreenOf(spot + Vec3D(10.0f, 0.0f, 0.0f));
    const plat::win::Point alongZ = ScreenOf(spot + Vec3D(0.0f, 0.0f, 10.0f));
    // The world direction that runs across the screen.
    const bool xAcross = std::abs(alongX.x - base.x) > std::abs(alongZ.x - base.x);
    const Vec3D across = xAcross ? Vec3D(10.0f, 0.0f, 0.0f) : Vec3D(0.0f, 0.0f, 10.0f);
    npc.SetPos(spot);
    npc.FaceTo(spot.x + across.x, spot.y, spot.z + across.z);
    other.ClrFlag(PlayerList::kFlagLive);
    const std::vector<u32> shown = Snapshot(name);
    npc.ClrFlag(PlayerList::kFlagLive);
    const std::vector<u32> hidden = Snapshot(name + "_hidden");
    npc.SetFlag(PlayerList::kFlagLive);
    other.SetFlag(PlayerList::kFlagLive);
    const plat::win::Point middle = ScreenOf(spot + Vec3D(0.0f, 2.5f, 0.0f));
    return Changed(shown, hidden, middle.x, middle.y, 10);
  }
};

// The grey wolf is an animal on four legs, long rather than tall, with the
// motions an NPC needs, and it falls onto its side; the village guard stays
// a man. Frames saved as build/play-snapshots/grey_wolf*.png and
// village_guard.png.
TEST_F(DemoFigureTest, TheGreyWolfIsAFourLeggedAnimalAndTheGuardAMan) {
  // The NPCs keep still: the test places them itself, and fells the wolf
  // without the server knowing.
  peers::DemoWorld::Settings still;
  still.npc_pause_ms = 600000;
  still.npc_news_ms = 600000;
  EnterAsMirelle(&still);
  auto* wolf = static_cast<EntChar*>(Play()->GetNpcs().Find(0x00010001));
  auto* guard = static_cast<EntChar*>(Play()->GetNpcs().Find(0x00010002));
  ASSERT_NE(wolf, nullptr);
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(wolf->GetName(), "Grey Wolf");
  const struct {
    const char* state;
    const char* motion;
  } kNeeded[] = {{"Stand", "Stand"},   {"Move", "Walk"},   {"Move", "Run"},   {"Battle", "BattleStand"},
                 {"Battle", "PhyAtk0"}, {"Battle", "Hitten0"}, {"Dead", "Die"}, {"Dead", "Lie"}};
  for (const auto& m : kNeeded) EXPECT_TRUE(wolf->GetAni().IsValidMotion(m.state, m.motion, 0)) << m.motion;

  const Vec3D spot = guard->GetPos();
  EXPECT_GT(SideView(*wolf, *guard, spot, "grey_wolf"), 20) << "drawn where it stands";
  const Spread standing = SpreadOf(*wolf);
  EXPECT_GT(standing.across, standing.up) << "a wolf is long, not tall";
  EXPECT_GT(SideView(*guard, *wolf, spot, "village_guard"), 20);
  const Spread man = SpreadOf(*guard);
  EXPECT_GT(man.up, man.across) << "the guard stands upright";

  // Fallen, it lies on its side: lower than it stood.
  wolf->OnProtocolHPShort();
  ASSERT_TRUE(RunUntil([wolf] { return wolf->GetAni().GetMotionName() == "Lie"; }, 5000));
  SideView(*wolf, *guard, spot, "grey_wolf_fallen");
  EXPECT_LT(SpreadOf(*wolf).up, standing.up * 0.8f);
}

}  // namespace
