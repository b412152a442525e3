// A fight against the demo game server, seen in the game: the own
// character strikes the grey wolf; its results are played back as blows,
// its hit points fall in the target gauge, it strikes back and the own
// hit points fall, and after enough blows it dies. A magic cast on the
// guard answers with its damage, and each cast is heard. The frames of the
// blow, the strike back and the death are saved as
// build/combat-snapshots/fight_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Dwarf_W.h"
#include "PlayEntryFixture.h"
#include "SvrLand.h"
#include "SvrPlaySound.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"

namespace {

constexpr u32 kGreyWolf = 0x00010001;
constexpr u32 kVillageGuard = 0x00010002;
constexpr u32 kWolfHp = 80;
constexpr u32 kOwnMaxHp = 120;  // the demo server's

class DemoFightTest : public PlayEntryFixture {
 protected:
  EntChar* Npc(u32 key) const { return static_cast<EntChar*>(Play()->GetNpcs().Find(key)); }
  // Strikes and runs frames until the server's answer was queued and played
  // (a killing blow's result goes with the death); false when no answer
  // came within the time.
  bool Strike(u32 key, int timeoutMs = 5000) {
    const bool dead = Npc(key)->GetAni().IsState("Dead");
    SendPCAttackNPC(key);
    BattleQueue& queue = Play()->GetBattleQueue();
    const QuadKey_u32 pair =
        BattleQueue::Key(BattleQueue::kPlayer, Play()->GetMyChar()->GetID(), BattleQueue::kNpc, key);
    const auto answered = [&] { return queue.Find(pair) != nullptr || (!dead && Npc(key)->GetAni().IsState("Dead")); };
    return RunUntil(answered, timeoutMs) && RunUntil([&] { return queue.Find(pair) == nullptr; });
  }
};

TEST_F(DemoFightTest, TheWolfTakesTheBlowsStrikesBackAndDies) {
  EnterAsMirelle();
  L003_Map* play = Play();
  ASSERT_NE(play, nullptr);
  EntChar* own = play->GetMyChar();
  EntChar* wolf = Npc(kGreyWolf);
  ASSERT_NE(wolf, nullptr);
  // The own character steps up to the wolf, so the camera shows both.
  const Vec3D near = wolf->GetPos() + Vec3D(5.0f, 0.0f, 2.0f);
  own->SetPos(near.x, SvrLand::GetInst()->Get_Y(near.x, near.z), near.z);
  own->SetMoveTarget(own->GetPos(), CharMove::kStanding);
  Settle();
  const std::vector<u32> calm = Snapshot("fight_calm");
  ASSERT_FALSE(calm.empty());

  // The first blow: the wolf is hit (or the own character misses, then
  // strikes again) and the target gauge shows its hit points.
  for (int tries = 0; tries < 4 && wolf->GetStatus().HP == kWolfHp; ++tries) ASSERT_TRUE(Strike(kGreyWolf));
  ASSERT_LT(wolf->GetStatus().HP, kWolfHp);
  EXPECT_EQ(play->GetAttackTarget(), kGreyWolf);
  ASSERT_TRUE(RunUntil([&] { return wolf->GetAni().IsState("Battle"); }));
  EXPECT_TRUE(play->GetInterface().Get_Wnd(L003_Map::kTargetWindow)->IsActive()) << "the target gauge";
  const std::vector<u32> hit = Snapshot("fight_hit");
  const plat::win::Point wolfAt = ScreenOf(wolf->GetPos() + Vec3D(0.0f, 4.0f, 0.0f));
  EXPECT_GT(Changed(calm, hit, wolfAt.x, wolfAt.y, 16), 40) << "the wolf in battle at " << wolfAt.x << "," << wolfAt.y;
  EXPECT_GT(Changed(calm, hit, 400, 26, 90), 200) << "the target gauge at the top";

  // The strike back: the own hit points fall below the demo's 120 and the
  // own character reacts.
  ASSERT_TRUE(RunUntil([&] { return own->GetStatus().HP > 0 && own->GetStatus().HP < kOwnMaxHp; }));
  ASSERT_TRUE(RunUntil([&] { return own->GetAni().IsState("Battle"); }));
  const std::vector<u32> counter = Snapshot("fight_counter");
  const plat::win::Point ownAt = ScreenOf(own->GetPos() + Vec3D(0.0f, 4.0f, 0.0f));
  EXPECT_GT(Changed(calm, counter, ownAt.x, ownAt.y, 16), 40) << "the own character in battle";

  // Blows until the wolf dies: it falls and stays in the list, dead.
  for (int blows = 0; blows < 20 && !wolf->GetAni().IsState("Dead"); ++blows) ASSERT_TRUE(Strike(kGreyWolf));
  ASSERT_TRUE(wolf->GetAni().IsState("Dead"));
  EXPECT_GT(own->GetStatus().HP, 0u) << "the demo never kills the player";
  Settle();  // the fall has ended
  ASSERT_TRUE(wolf->GetAni().IsState("Dead"));
  const std::vector<u32> after = Snapshot("fight_death");
  ASSERT_FALSE(after.empty());
  const plat::win::Point deadAt = ScreenOf(wolf->GetPos() + Vec3D(0.0f, 2.0f, 0.0f));
  EXPECT_GT(Changed(hit, after, deadAt.x, deadAt.y, 16), 40) << "the wolf lying dead";
  // A dead wolf takes no more blows.
  EXPECT_FALSE(Strike(kGreyWolf, 1500));
}

TEST_F(DemoFightTest, TheFireBoltHurtsTheGuardAndTheQuakeShakesTheGround) {
  EnterAsMirelle();
  L003_Map* play = Play();
  ASSERT_NE(play, nullptr);
  EntChar* own = play->GetMyChar();
  ASSERT_TRUE(RunUntil([&] { return own->GetMagic().Has(1) && own->GetMagic().Has(3); }))
      << "the demo character knows the fire bolt and the quake";
  EntChar* guard = Npc(kVillageGuard);
  ASSERT_NE(guard, nullptr);
  const u32 hp = guard->GetStatus().HP;
  // A cast on a character is heard with the sound the magic table gives it,
  // one on the ground with the ground effect's own.
  const auto heard = [](const char* sound) {
    const std::vector<std::string>& recent = SvrPlaySound::GetInst()->GetRecent();
    return std::find(recent.begin(), recent.end(), sound) != recent.end();
  };
  ASSERT_FALSE(heard("SE_MAGIC_FIRE") || heard("SE_FROZEN_SPEAR"));
  // The client names a magic by its place in its magic list.
  SendPCMagicNPC(0, kVillageGuard);
  ASSERT_TRUE(RunUntil([&] { return guard->GetStatus().HP < hp; }));
  EXPECT_EQ(play->GetAttackTarget(), kVillageGuard);
  EXPECT_TRUE(own->GetAni().IsState("Battle"));
  EXPECT_TRUE(heard("SE_MAGIC_FIRE"));
  const size_t effects = play->GetWorldEffects().Count();
  SendPCMagicGround(1, own->GetPos().x + 5.0f, own->GetPos().z);
  ASSERT_TRUE(RunUntil([&] { return play->GetWorldEffects().Count() > effects; }));
  EXPECT_TRUE(heard("SE_FROZEN_SPEAR"));
  const std::vector<u32> quake = Snapshot("fight_quake");
  EXPECT_FALSE(quake.empty());
}

}  // namespace
