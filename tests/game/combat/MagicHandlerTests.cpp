// Magic cast on characters: a success plays the caster's casting motion and
// the target's hit, prints the attack message; results 5 and 7 tell the own
// character involved; a failure returns the caster to standing. The four
// messages differ in where caster and target are found and in what each
// shows. Ground magic places its effect on the land, and a magic whose
// effect the catalogue lacks is refused. Casting, NPCs growing stronger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatTestSupport.h"
#include "catalogue/EffectSet.h"
#include "SvrLand.h"

namespace {

// Colour the handlers print battle messages in; ChatSinceMark keeps only lines of this colour, so
// the expected lines below hold no debug or system text.
constexpr u32 kBattleColour = 0xFFA8F6D1;
// Colour of the handlers' debug lines, which carry the game's own text and the notice about an
// effect missing from the catalogue.
constexpr u32 kDebugColour = 0xFFFF0000;
// Effect number put on a target that shows a hit; the tests check that it is there or absent per
// case.
constexpr u32 kHitEffect = 2;

// Which of the four handlers a case goes to. This also sets which list caster and target are
// looked up in: a Pc side in the player list, an Npc side in the NPC list.
enum class Cast { kPcOnPc, kPcOnNpc, kNpcOnPc, kNpcOnNpc };
// What the caster shows afterwards.
enum class Caster { kUnchanged, kCasts, kStands };

// One cast through a handler and what must follow. result 0 is a success, 5 a resisted hit that
// still lands, 7 a failure with its notice, 3 a failure without one; kind 2 attacks, 1 is status
// magic, 3 is a kind with no shown effect. hpLoss is measured from the 80 hit points each case
// sets.
struct MagicCase {
  const char* what;
  Cast cast;
  u8 result;
  u8 kind;
  u8 magic;
  u32 caster;
  u32 target;
  std::vector<std::string> lines;
  Caster casterShows;
  bool targetHit;
  u32 hpLoss;
};

class MagicHandlerTest : public CombatTest {
 protected:
  // For the caster the first half of the Cast name picks the list, for the target the second half:
  // kNpcOnPc gives Npc(id) for the caster and Player(id) for the target. FindLive yields null for
  // an id in neither list, such as kStranger.
  EntChar* Find(Cast cast, bool caster, u32 id) const {
    const bool npc = caster ? (cast == Cast::kNpcOnPc || cast == Cast::kNpcOnNpc)
                            : (cast == Cast::kPcOnNpc || cast == Cast::kNpcOnNpc);
    return npc ? Npc(id) : Player(id);
  }
  // value is the amount the message reports, such as 12 in "for 12 damage"; every call here passes
  // 1 as the argument before the magic.
  void Play(const MagicCase& c, u16 value) {
    switch (c.cast) {
      case Cast::kPcOnPc: play_->OnProtocolPCMagicPC(c.result, c.caster, c.target, value, c.kind, 1, c.magic); break;
      case Cast::kPcOnNpc: play_->OnProtocolPCMagicNPC(c.result, c.caster, c.target, value, c.kind, 1, c.magic); break;
      case Cast::kNpcOnPc: play_->OnProtocolNPCMagicPC(c.result, c.caster, c.target, value, c.kind, 1, c.magic); break;
      case Cast::kNpcOnNpc:
        play_->OnProtocolNPCMagicNPC(c.result, c.caster, c.target, value, c.kind, 1, c.magic);
        break;
    }
  }
  // The effect can be on a character more than once, so removal repeats until HasEffect turns
  // false.
  static void ClearHits(EntChar* character) {
    while (character->HasEffect(kHitEffect)) character->RemoveEffect(kHitEffect);
  }
};

TEST_F(MagicHandlerTest, EachResultAndKindShowsWhatItsMessageSays) {
  const std::string bolt = "Fire Bolt";
  const MagicCase kCases[] = {
      {"own bolt on the wolf", Cast::kPcOnNpc, 0, 2, kBolt, kOwnId, kWolf,
       {"Mirelle hits Grey Wolf with Fire Bolt for 12 damage."}, Caster::kCasts, true, 12},
      {"own bolt resisted", Cast::kPcOnNpc, 5, 2, kBolt, kOwnId, kWolf,
       {"Grey Wolf resists the magic.", "Mirelle hits Grey Wolf with Fire Bolt for 12 damage."}, Caster::kCasts, true,
       12},
      {"own status magic on the wolf hurts nothing", Cast::kPcOnNpc, 0, 1, kHeal, kOwnId, kWolf, {}, Caster::kCasts,
       true, 0},
      {"own magic fails with its notice", Cast::kPcOnNpc, 7, 1, kHeal, kOwnId, kWolf,
       {"Mirelle gives Grey Wolf 12 points."}, Caster::kStands, false, 0},
      {"another player's failure tells the own nothing", Cast::kPcOnNpc, 7, 2, kBolt, kOtherId, kWolf, {},
       Caster::kStands, false, 0},
      {"a failure without notice", Cast::kPcOnNpc, 3, 2, kBolt, kOwnId, kWolf, {}, Caster::kStands, false, 0},
      {"a failure of an unknown kind keeps the caster", Cast::kPcOnNpc, 7, 3, kBolt, kOwnId, kWolf,
       {"Mirelle gives Grey Wolf 12 points."}, Caster::kUnchanged, false, 0},
      {"a success of an unknown kind shows nothing", Cast::kPcOnNpc, 0, 3, kBolt, kOwnId, kWolf, {},
       Caster::kUnchanged, false, 0},
      {"a magic the catalogue lacks shows no name", Cast::kPcOnNpc, 0, 2, 99, kOwnId, kWolf,
       {"Mirelle hits Grey Wolf with  for 12 damage."}, Caster::kCasts, true, 12},
      {"another player heals the own", Cast::kPcOnPc, 0, 1, kHeal, kOtherId, kOwnId, {}, Caster::kCasts, true, 0},
      {"the own fails on another player", Cast::kPcOnPc, 7, 1, kHeal, kOwnId, kOtherId,
       {"Mirelle gives Tobin 12 points."}, Caster::kStands, false, 0},
      {"the own resists another player", Cast::kPcOnPc, 5, 2, kBolt, kOtherId, kOwnId,
       {"Mirelle resists the magic.", "Tobin hits Mirelle with Fire Bolt for 12 damage."}, Caster::kCasts, true, 0},
      {"the wolf's bolt on the own", Cast::kNpcOnPc, 0, 2, kBolt, kWolf, kOwnId,
       {"Grey Wolf hits Mirelle with Fire Bolt for 12 damage."}, Caster::kUnchanged, false, 0},
      {"the own resists the wolf", Cast::kNpcOnPc, 5, 2, kBolt, kWolf, kOwnId,
       {"Mirelle resists the magic.", "Grey Wolf hits Mirelle with Fire Bolt for 12 damage."}, Caster::kUnchanged,
       false, 0},
      {"another player resists the wolf unseen", Cast::kNpcOnPc, 5, 2, kBolt, kWolf, kOtherId,
       {"Grey Wolf hits Tobin with Fire Bolt for 12 damage."}, Caster::kUnchanged, false, 0},
      {"the wolf's failure shows nothing", Cast::kNpcOnPc, 7, 2, kBolt, kWolf, kOwnId, {}, Caster::kUnchanged, false,
       0},
      {"the wolf's bolt on the guard", Cast::kNpcOnNpc, 0, 2, kBolt, kWolf, kGuard,
       {"Grey Wolf hits Village Guard with Fire Bolt for 12 damage."}, Caster::kUnchanged, false, 0},
      {"the wolf fails on the guard", Cast::kNpcOnNpc, 7, 1, kHeal, kWolf, kGuard, {}, Caster::kStands, false, 0},
      {"a caster that is not there", Cast::kPcOnNpc, 0, 2, kBolt, kStranger, kWolf, {}, Caster::kUnchanged, false, 0},
      {"a target that is not there", Cast::kNpcOnPc, 0, 2, kBolt, kWolf, kStranger, {}, Caster::kUnchanged, false, 0},
  };
  // The characters must be live before Find can return them.
  EnterWorld();
  for (const MagicCase& c : kCases) {
    EntChar* caster = Find(c.cast, true, c.caster);
    EntChar* target = Find(c.cast, false, c.target);
    // A caster that is not there skips the motion setup and the motion check; only the chat lines
    // are compared.
    if (caster != nullptr) {
      // Every caster starts in Battle:BattleStand, so kUnchanged means the handler left the motion
      // as it was.
      ASSERT_TRUE(caster->ChangeMotion("Battle", "BattleStand", 0)) << c.what;
    }
    if (target != nullptr) {
      ClearHits(target);
      // Hits are cleared and hit points set again so no case inherits the last one's; the own bolt
      // on the wolf ends at 80 - 12 = 68.
      target->GetStatus().HP = 80;
    }
    // The mark comes right before the handler, so only this case's lines are compared.
    MarkChat();
    Play(c, 12);
    EXPECT_EQ(ChatSinceMark(kBattleColour), c.lines) << c.what;
    if (caster != nullptr) {
      const std::string shown = caster->GetAni().GetStateName() + ":" + caster->GetAni().GetMotionName();
      // kCasts maps to the magic attack motion, kStands to plain standing, kUnchanged to the
      // motion set at the start of the case.
      const char* expected = c.casterShows == Caster::kCasts    ? "Battle:MagAtk0"
                             : c.casterShows == Caster::kStands ? "Stand:Stand"
                                                                : "Battle:BattleStand";
      EXPECT_EQ(shown, expected) << c.what;
    }
    if (target != nullptr) {
      EXPECT_EQ(target->HasEffect(kHitEffect), c.targetHit) << c.what;
      EXPECT_EQ(target->GetStatus().HP, 80u - c.hpLoss) << c.what;
    }
  }
}

// The effect belongs to the magic, not to the caster: a spark lands on its target and a ward on
// its caster, for player and NPC casters alike.
TEST_F(MagicHandlerTest, ASuccessShowsTheMagicsEffectWhoeverCastsIt) {
  EnterWorld();
  const struct {
    const char* what;
    Cast cast;
    u8 result;
    u8 kind;
    u8 magic;
    u32 caster;
    u32 target;
    u32 onCaster;  // effect expected on the caster (0: none)
    u32 onTarget;
  } kCases[] = {
      {"own spark on the wolf", Cast::kPcOnNpc, 0, 2, kSpark, kOwnId, kWolf, 0, kSparkEffect},
      {"the wolf's spark on the own", Cast::kNpcOnPc, 0, 2, kSpark, kWolf, kOwnId, 0, kSparkEffect},
      {"the guard's spark on the wolf", Cast::kNpcOnNpc, 5, 2, kSpark, kGuard, kWolf, 0, kSparkEffect},
      {"another player's ward", Cast::kPcOnPc, 0, 1, kWard, kOtherId, kOwnId, kWardEffect, 0},
      {"a failed spark", Cast::kPcOnNpc, 7, 2, kSpark, kOwnId, kWolf, 0, 0},
  };
  for (const auto& c : kCases) {
    EntChar* caster = Find(c.cast, true, c.caster);
    EntChar* target = Find(c.cast, false, c.target);
    // Each case names live characters, so neither pointer is null here.
    for (EntChar* who : {caster, target}) {
      for (u32 effect : {kSparkEffect, kWardEffect}) {
        while (who->HasEffect(effect)) who->RemoveEffect(effect);
      }
    }
    // The case is routed through Play with 3 as the amount; Play reads only the cast, the ids,
    // result, kind and magic.
    Play(MagicCase{c.what, c.cast, c.result, c.kind, c.magic, c.caster, c.target, {}, Caster::kUnchanged, false, 0},
         3);
    for (u32 effect : {kSparkEffect, kWardEffect}) {
      // Only the one expected effect may show; a resisted spark (result 5) still shows, a failed
      // one (7) shows none.
      EXPECT_EQ(caster->HasEffect(effect), effect == c.onCaster) << c.what << " caster " << effect;
      EXPECT_EQ(target->HasEffect(effect), effect == c.onTarget) << c.what << " target " << effect;
    }
  }
}

// The dead check runs first, so the hit effect is skipped while the battle message is printed as
// for a living target.
TEST_F(MagicHandlerTest, ADeadTargetTakesNoHitButTheMessageStillShows) {
  EnterWorld();
  EntChar* other = Player(kOtherId);
  // Before the cast, the other player is left dead, as the next assertion confirms.
  other->OnProtocolHPShort();
  ASSERT_TRUE(other->GetAni().IsState("Dead"));
  ClearHits(other);
  MarkChat();
  play_->OnProtocolPCMagicPC(0, kOwnId, kOtherId, 9, 2, 1, kBolt);
  EXPECT_TRUE(other->GetAni().IsState("Dead"));
  EXPECT_FALSE(other->HasEffect(kHitEffect));
  EXPECT_EQ(ChatSinceMark(kBattleColour), std::vector<std::string>{"Mirelle hits Tobin with Fire Bolt for 9 damage."});
}

// Each refused call comes before the accepted one, so a 0 after it shows that this call set no
// target.
TEST_F(MagicHandlerTest, OnlyTheOwnAttackMagicNamesTheNpcWhoseGaugeIsShown) {
  EnterWorld();
  play_->OnProtocolPCMagicNPC(0, kOwnId, kGuard, 0, 1, 1, kHeal);
  EXPECT_EQ(play_->GetAttackTarget(), 0u) << "status magic";
  play_->OnProtocolPCMagicNPC(0, kOtherId, kGuard, 5, 2, 1, kBolt);
  EXPECT_EQ(play_->GetAttackTarget(), 0u) << "another caster";
  play_->OnProtocolPCMagicNPC(7, kOwnId, kGuard, 5, 2, 1, kBolt);
  EXPECT_EQ(play_->GetAttackTarget(), 0u) << "a failure";
  // A resisted own attack magic still counts and names the guard.
  play_->OnProtocolPCMagicNPC(5, kOwnId, kGuard, 5, 2, 1, kBolt);
  EXPECT_EQ(play_->GetAttackTarget(), kGuard);
}

// The debug lines are compared byte for byte with the game's own text, caster and target names
// included.
TEST_F(MagicHandlerTest, DebugLinesKeepTheGamesOwnTextAndDataTextsAreNeverFormats) {
  EnterWorld();
  MarkChat();
  play_->OnProtocolPCMagicPC(0, kOtherId, kOwnId, 0, 1, 1, kHeal);
  play_->OnProtocolPCMagicNPC(0, kOwnId, kWolf, 12, 2, 1, kBolt);
  const std::vector<std::string> debug = ChatSinceMark(kDebugColour);
  const std::vector<std::string> expected = {
      "\xBB\xF3\xC5\xC2\xB8\xB6\xB9\xFD \xBC\xBA\xB0\xF8(2) : Tobin->Mirelle",
      "\xB8\xB6\xB9\xFD\xB0\xF8\xB0\xDD \xBC\xBA\xB0\xF8(1) : Mirelle->Grey Wolf Dam : 12"};
  EXPECT_EQ(debug, expected);
  // A name that looks like a format is shown as it stands.
  play_->OnProtocolMainInterfaceUserShape(0, 3003, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0, 0, 380.0f, 8.0f, 220.0f, 0, "%s%n%d");
  MarkChat();
  // Result 7 prints the amount line with the caster's name, which here is a player that looks like
  // a format string; it must come out unchanged.
  play_->OnProtocolPCMagicPC(7, 3003, kOwnId, 4, 2, 1, kBolt);
  EXPECT_EQ(ChatSinceMark(kBattleColour), std::vector<std::string>{"%s%n%d gives Mirelle 4 points."});
}

TEST_F(MagicHandlerTest, GroundMagicStandsOnTheLandAndAnEffectPastTheCatalogueIsRefused) {
  EnterWorld();
  const EffectSet& world = play_->GetWorldEffects();
  // The new effect is appended, so it is found at the index equal to the old count.
  const size_t before = world.Count();
  ASSERT_TRUE(Own()->ChangeMotion("Battle", "BattleStand", 0));
  play_->OnProtocolPCMagicGround(0, kOwnId, 1, kQuake, 350.0f, 220.0f, 0);
  ASSERT_EQ(world.Count(), before + 1);
  const EffectRec* quake = world.GetRec(before);
  ASSERT_NE(quake, nullptr);
  EXPECT_EQ(quake->dwNumber, shared_.effects.Get(kQuakeEffect)->dwNumber);
  EXPECT_EQ(quake->byPositioned, 1);
  EXPECT_FLOAT_EQ(quake->vPos.x, 350.0f);
  // The height comes from the land at the cast's x and z, not from the message.
  EXPECT_FLOAT_EQ(quake->vPos.y, SvrLand::GetInst()->Get_Y(350.0f, 220.0f));
  EXPECT_FLOAT_EQ(quake->vPos.z, 220.0f);
  // Unlike magic on a character, a ground magic leaves its caster standing.
  EXPECT_EQ(Own()->GetAni().GetStateName() + ":" + Own()->GetAni().GetMotionName(), "Stand:Stand")
      << "the caster stands after its ground magic";

  const struct {
    const char* what;
    bool npc;
    u32 caster;
    u8 result;
    u8 magic;
    bool placed;
  } kCases[] = {
      {"an NPC's quake", true, kWolf, 0, kQuake, true},
      {"an NPC that is gone still shakes the ground", true, 0x00010009, 0, kQuake, true},
      {"a failed quake", false, kOwnId, 1, kQuake, false},
      {"a failed NPC quake", true, kWolf, 2, kQuake, false},
      {"an effect past the catalogue", false, kOwnId, 0, kRift, false},
      {"an NPC's effect past the catalogue", true, kWolf, 0, kRift, false},
      {"a magic the catalogue lacks", false, kOwnId, 0, 77, false},
      {"a caster that is not there", false, kStranger, 0, kQuake, false},
  };
  // An effect is placed only on result 0 with a magic whose effect the catalogue holds; an NPC
  // caster need not be present, a player caster must be.
  for (const auto& c : kCases) {
    const size_t count = world.Count();
    MarkChat();
    if (c.npc) {
      play_->OnProtocolNPCMagicGround(c.result, c.caster, 1, c.magic, 340.0f, 210.0f);
    } else {
      play_->OnProtocolPCMagicGround(c.result, c.caster, 1, c.magic, 340.0f, 210.0f, 0);
    }
    EXPECT_EQ(world.Count(), count + (c.placed ? 1 : 0)) << c.what;
    // Only the rift, whose effect number is past the catalogue, must leave exactly one debug line
    // naming that number.
    if (c.magic == kRift) {
      const std::vector<std::string> debug = ChatSinceMark(kDebugColour);
      ASSERT_EQ(debug.size(), 1u) << c.what;
      EXPECT_NE(debug[0].find("effect 4000 is not in the effect catalogue"), std::string::npos) << debug[0];
    }
  }
}

TEST_F(MagicHandlerTest, CastingStartsTheCastAndTellsTheOwnCharacterWhenAsked) {
  EnterWorld();
  const struct {
    const char* what;
    u32 id;
    u8 flag;
    bool casts;
    bool message;
  } kCases[] = {
      {"own, quiet", kOwnId, 0, true, false},
      {"own, told", kOwnId, 1, true, true},
      {"another player, never told", kOtherId, 1, true, false},
      {"a stranger", kStranger, 1, false, false},
  };
  for (const auto& c : kCases) {
    // The stranger is in no list; its motion is skipped, but the chat must still stay empty.
    EntChar* who = Player(c.id);
    if (who != nullptr) {
      ASSERT_TRUE(who->ChangeMotion("Stand", "Stand", 0));
    }
    MarkChat();
    play_->OnProtocolPCStartCasting(c.id, 1, kBolt, c.flag);
    if (who != nullptr) {
      EXPECT_EQ(who->GetAni().GetStateName() + ":" + who->GetAni().GetMotionName(),
                c.casts ? "Cast:Casting0" : "Stand:Stand")
          << c.what;
    }
    // The cast notice is printed in this colour only for the own character with flag 1; flag 0 and
    // other players start the cast silently.
    EXPECT_EQ(ChatSinceMark(0xFFB5D5FA), c.message ? std::vector<std::string>{SysMsg(72)} : std::vector<std::string>{})
        << c.what;
  }
}

TEST_F(MagicHandlerTest, AnNpcGrowingStrongerShowsTheEffectOfItsKind) {
  EnterWorld();
  const struct {
    u8 kind;
    u32 effect;
  } kCases[] = {{0, 18}, {1, 26}, {2, 27}, {3, 0}, {255, 0}};
  // Kinds 0, 1 and 2 each show their own effect; 3 and 255 show none of the three.
  for (const auto& c : kCases) {
    EntChar* guard = Npc(kGuard);
    // Effects from the last kind are removed first, so exactly one may show after each call.
    for (u32 effect : {18u, 26u, 27u}) {
      while (guard->HasEffect(effect)) guard->RemoveEffect(effect);
    }
    play_->OnProtocolNPCHPUp(kGuard, c.kind);
    for (u32 effect : {18u, 26u, 27u}) EXPECT_EQ(guard->HasEffect(effect), effect == c.effect) << int{c.kind};
  }
  // An NPC key that is not present: the handler is called with no expectation about its result.
  play_->OnProtocolNPCHPUp(0x00010009, 0);
}

}  // namespace
