// The play logic's character lists in the world, frame by frame: which
// characters whose update lets them go are released, which character under
// the mouse gets the hover, and how an attacking character pushes the
// others out of its reach.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Camera.h"
#include "InputTestSupport.h"
#include "SvrEnv.h"
#include "ViewFrustum.h"
#include "character/EntChar.h"

namespace {

class CharacterListTest : public PlayInputTest {
 protected:
  void SetUp() override {
    PlayInputTest::SetUp();
    removeTime_ = SvrEnv::GetInst()->m_fRemoveListTime;
  }
  void TearDown() override {
    SvrEnv::GetInst()->m_fRemoveListTime = removeTime_;
    PlayInputTest::TearDown();
  }
  EntChar* Npc(u32 id) { return static_cast<EntChar*>(play_->GetNpcs().Find(id)); }
  EntChar* Player(u32 id) { return static_cast<EntChar*>(play_->GetPlayers().Find(id)); }
  static std::vector<u32> Ids(PlayerList& list) {
    std::vector<u32> ids;
    for (EntBase* entity : *list.GetList()) ids.push_back(entity->GetID());
    return ids;
  }
  static bool InView(EntBase* entity) { return Camera::GetInst()->GetVF()->PointInFrustum(entity->GetPos()); }
  static bool Highlighted(EntChar* character) { return character->GetFlag(EntChar::kFlagHighlight) != 0; }

  float removeTime_ = 0.0f;
};

TEST_F(CharacterListTest, CharactersLetGoAreReleasedExceptPlayersAndTheDeadInView) {
  EnterWorld();
  const Vec3D at = StartPos();
  AddNpc(5001, at.x + 8.0f, at.z);    // alive, in view: released
  AddNpc(5002, at.x - 8.0f, at.z);    // dead, in view: stays
  AddNpc(5003, at.x + 12.0f, at.z);   // alive, next to the first: released in the same pass
  AddNpc(5004, at.x, at.z - 150.0f);  // dead, behind the camera: released
  AddOtherPlayer(kOtherId, at.x + 4.0f, at.z, "Orvin");
  Frames(2, 0.05f);
  for (u32 id : {5002u, 5004u}) {
    ASSERT_NE(Npc(id), nullptr) << id;
    ASSERT_TRUE(Npc(id)->ChangeMotion("Dead", "Die", 0)) << id;
  }
  ASSERT_TRUE(InView(Npc(5002)));
  ASSERT_FALSE(InView(Npc(5004)));
  ASSERT_EQ(Ids(play_->GetNpcs()), (std::vector<u32>{5001, 5002, 5003, 5004}));

  // Every character is now without news for longer than it may be.
  SvrEnv::GetInst()->m_fRemoveListTime = 0.01f;
  Frames(1, 0.05f);
  EXPECT_EQ(Ids(play_->GetNpcs()), (std::vector<u32>{5002}));
  EXPECT_EQ(Ids(play_->GetPlayers()), (std::vector<u32>{kOwnId, kOtherId}));
  EXPECT_NE(Player(kOwnId), nullptr);
  EXPECT_EQ(Own(), Player(kOwnId));
}

TEST_F(CharacterListTest, OnlyTheFirstCharacterUnderTheMouseGetsTheHover) {
  EnterWorld();
  const Vec3D at = StartPos();
  AddNpc(5001, at.x + 10.0f, at.z);  // first in the list
  AddNpc(5002, at.x + 10.0f, at.z);  // the same place, later in the list
  AddNpc(5003, at.x - 14.0f, at.z);  // aside
  Frames(2, 0.05f);
  EntChar* first = Npc(5001);
  EntChar* second = Npc(5002);
  EntChar* aside = Npc(5003);
  ASSERT_TRUE(first != nullptr && second != nullptr && aside != nullptr);
  plat::win::Point over{};
  ASSERT_TRUE(PixelOnCharacter(play_->GetNpcs(), first, &over));
  MoveMouse(over);
  Frames(1, 0.0f);
  EXPECT_TRUE(Highlighted(first));
  EXPECT_FALSE(Highlighted(second));
  EXPECT_FALSE(Highlighted(aside));

  // A character the line misses is told so every frame; the second one hit
  // is told nothing at all, whatever it shows.
  aside->SetFlag(EntChar::kFlagHighlight);
  second->SetFlag(EntChar::kFlagHighlight);
  Frames(1, 0.0f);
  EXPECT_TRUE(Highlighted(first));
  EXPECT_TRUE(Highlighted(second));
  EXPECT_FALSE(Highlighted(aside));

  // Away from them all, each is told the mouse left.
  MoveMouse(Beside(0, 200));
  Frames(1, 0.0f);
  EXPECT_FALSE(Highlighted(first));
  EXPECT_FALSE(Highlighted(second));
}

// Another player in battle pushes a character standing within reach (the
// radius-2 spheres of both touching) one unit a step straight away from it,
// at most three steps a frame; the own character and characters out of
// reach stay; a character not in battle pushes nobody.
TEST_F(CharacterListTest, AnAttackerPushesOthersOutOfItsReachThreeStepsAtMost) {
  EnterWorld();
  const Vec3D at = StartPos() + Vec3D(0.0f, 0.0f, 20.0f);
  constexpr u32 kAttacker = kOtherId, kPushed = kOtherId + 1;
  struct Case {
    float apart;
    bool battle;
    float after;
  } cases[] = {{1.0f, true, 4.0f}, {0.5f, true, 3.5f}, {3.5f, true, 4.5f}, {6.0f, true, 6.0f}, {1.0f, false, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.apart) + (c.battle ? " battle" : " peace"));
    AddOtherPlayer(kAttacker, at.x, at.z, "Orvin");
    AddOtherPlayer(kPushed, at.x + c.apart, at.z, "Talia");
    Frames(1, 0.0f);
    EntChar* attacker = Player(kAttacker);
    EntChar* pushed = Player(kPushed);
    ASSERT_TRUE(attacker != nullptr && pushed != nullptr);
    attacker->SetPos(at.x, attacker->GetPos().y, at.z);
    pushed->SetPos(at.x + c.apart, attacker->GetPos().y, at.z);
    if (c.battle) {
      ASSERT_TRUE(attacker->ChangeMotion("Battle", "BattleStand", 0));
    }
    Frames(1, 0.0f);
    EXPECT_NEAR(pushed->GetPos().x - attacker->GetPos().x, c.after, 1e-4f);
    EXPECT_NEAR(pushed->GetPos().z, at.z, 1e-4f);
    EXPECT_NEAR(attacker->GetPos().x, at.x, 1e-4f);
    play_->GetPlayers().Remove(kAttacker);
    play_->GetPlayers().Remove(kPushed);
  }
  // The own character is never pushed, even from within reach.
  AddOtherPlayer(kAttacker, StartPos().x + 1.0f, StartPos().z, "Orvin");
  Frames(1, 0.0f);
  EntChar* attacker = Player(kAttacker);
  ASSERT_NE(attacker, nullptr);
  ASSERT_TRUE(attacker->ChangeMotion("Battle", "BattleStand", 0));
  const Vec3D own = Own()->GetPos();
  Frames(1, 0.0f);
  EXPECT_EQ(Own()->GetPos().x, own.x);
  EXPECT_EQ(Own()->GetPos().z, own.z);
}

}  // namespace
