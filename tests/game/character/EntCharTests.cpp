// The character entity on the demo figure: creation from the game data, the
// composite texture going back to the pool, the silence timer, colours,
// looks from shape messages and descriptions, worn items of others, the
// cursor over a character, the helpers, and collisions with map objects.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "EntCharTestSupport.h"
#include "EntItem.h"
#include "GeoOBB3D.h"
#include "GeoSphere3D.h"
#include "PsrIni.h"
#include "SvrEnv.h"
#include "character/EntChar.h"

namespace {

TEST_F(EntCharTest, CreationTakesTheFigureItsVolumesAndTheGameData) {
  std::unique_ptr<EntChar> ch = Make(EntChar::kTypePlayer, 1);
  EXPECT_NE(ch->GetFlag(EntChar::kFlagCreated), 0u);
  EXPECT_EQ(ch->GetStyle(), EntChar::kStyleChar);
  EXPECT_EQ(ch->GetGameData(), &data);
  EXPECT_EQ(ch->GetDesc(), &data.chDesc);
  ASSERT_NE(ch->GetState(), nullptr);
  EXPECT_EQ(ch->GetState()->GetName(), "Stand");
  EXPECT_TRUE(ch->GetAni().IsMotion("Stand"));
  ASSERT_NE(ch->GetMainBV(), nullptr);
  EXPECT_EQ(ch->GetMainBV()->GetName(), "Main");
  ASSERT_NE(ch->GetPickBV(), nullptr);
  EXPECT_EQ(ch->GetPickBV()->GetName(), "Pick");
  EXPECT_NE(data.pool.GetPoolNum(ch->GetEquip().GetCompositeTex()), PoolTex::kNotMember);
  // Without texture pieces to compose, the figure keeps its own texture.
  EXPECT_EQ(ch->GetCompositeTex(), nullptr);

  // The main volume follows the character.
  ch->SetPos(10.0f, 2.0f, -4.0f);
  ch->AddPos(1.0f, 0.0f, 1.0f);
  const Vec3D at = ch->GetMainBV()->GetPos();
  EXPECT_FLOAT_EQ(at.x, 11.0f);
  EXPECT_FLOAT_EQ(at.z, -3.0f);

  EntChar bare;
  EntCharDesc noData;
  EXPECT_FALSE(bare.Create(&noData));
  EXPECT_FALSE(bare.Create(nullptr));
}

// A description whose start motion has no skeleton leaves every volume
// empty; moving and colliding must still be safe.
TEST_F(EntCharTest, AFigureWithoutSkeletonKeepsItsVolumesEmptyAndSafe) {
  WriteEtx("Rc/Empty.cd", "SHAPE_TYPE { Body }\r\nMOTION_TYPE { Stand }\r\n");
  PsrCd empty;
  ASSERT_TRUE(empty.Load("/Rc/Empty.cd"));
  data.npc = &empty;
  std::unique_ptr<EntChar> ch = Make(EntChar::kTypeNpc, 7);
  EXPECT_EQ(ch->GetMainBV(), nullptr);
  EXPECT_EQ(ch->GetPickBV(), nullptr);
  ch->OnProtocolNPCEnter(9, 0, 1.0f, 0.0f, 1.0f, 10, 10);
  EXPECT_EQ(ch->GetNpcMainBV(), nullptr);
  ch->SetPos(3.0f, 0.0f, 3.0f);
  ch->AddPos(Vec3D(1.0f, 0.0f, 1.0f));
  GeoSphere3D rock;
  rock.SetRad(10.0f);
  rock.SetPos(4.0f, 0.0f, 4.0f);
  ch->OnCollide(nullptr, &rock, nullptr);
  EXPECT_FLOAT_EQ(ch->GetPos().x, 4.0f);
  EXPECT_TRUE(ch->Update(0.1f, nullptr));
  ch.reset();
  data.npc = &data.npcDesc;
}

// The pool lends its textures: each goes back once, and the shared fallback
// that an exhausted pool hands out is never taken for a member.
TEST_F(EntCharTest, TheCompositeTextureGoesBackToThePoolOnceAndOnlyIfItIsAMember) {
  std::unique_ptr<EntChar> first = Make(EntChar::kTypePlayer, 0);
  std::unique_ptr<EntChar> second = Make(EntChar::kTypePlayer, 0);
  std::unique_ptr<EntChar> overflow = Make(EntChar::kTypePlayer, 0);
  RcTex* a = first->GetEquip().GetCompositeTex();
  RcTex* b = second->GetEquip().GetCompositeTex();
  ASSERT_NE(a, b);
  EXPECT_EQ(data.pool.GetPoolNum(overflow->GetEquip().GetCompositeTex()), PoolTex::kNotMember);
  overflow.reset();
  EXPECT_EQ(data.pool.GetPoolNum(data.pool.GetPool()), PoolTex::kNotMember) << "no member was freed";

  // Explicit Destroy, then the destructor: the texture comes back once.
  data.pool.Create(kEntCharPoolSize);
  first = Make(EntChar::kTypePlayer, 0);
  a = first->GetEquip().GetCompositeTex();
  first->Destroy();
  std::unique_ptr<EntChar> heir = Make(EntChar::kTypePlayer, 0);
  EXPECT_EQ(heir->GetEquip().GetCompositeTex(), a);
  first.reset();  // must not mark the heir's texture free
  std::unique_ptr<EntChar> next = Make(EntChar::kTypePlayer, 0);
  EXPECT_NE(next->GetEquip().GetCompositeTex(), a);
}

TEST_F(EntCharTest, SilenceEndsTheCharacterOnceAndNewsKeepsItAlive) {
  std::unique_ptr<EntChar> ch = MakePlayer();
  const float limit = SvrEnv::GetInst()->m_fRemoveListTime;
  EXPECT_TRUE(ch->Update(limit - 1.0f, nullptr));
  ch->OnProtocolSay("hello");  // news
  EXPECT_TRUE(ch->Update(limit - 1.0f, nullptr));
  EXPECT_FALSE(ch->Update(2.0f, nullptr));
  EXPECT_FLOAT_EQ(ch->GetRemoveTimer(), 0.0f);
  EXPECT_TRUE(ch->Update(1.0f, nullptr));
}

TEST_F(EntCharTest, TheColourReachesTheSkinOnlyWhenItChanges) {
  std::unique_ptr<EntChar> ch = MakePlayer();
  EXPECT_EQ(ch->GetColourCache(), 0xFFFFFFFFu);
  ch->SetColor(0xFF777777);
  EXPECT_EQ(ch->GetAni().GetColour(), 0xFF777777u);
  ch->GetAni().SetColour(0xFF010203);  // changed behind the cache
  ch->SetColor(0xFF777777);
  EXPECT_EQ(ch->GetAni().GetColour(), 0xFF010203u);
  ch->SetColor(0xFF888888);
  EXPECT_EQ(ch->GetAni().GetColour(), 0xFF888888u);
}

// The speeds come from the section; a section without them keeps 10, 25, 27.
TEST_F(EntCharTest, SpeedsAndSoundsComeFromTheSectionWithDefaultsForMissingKeys) {
  struct Case {
    u32 type, sub;
    u8 cls;
    float walk, run, chase;
    const char* attack;
  };
  const Case cases[] = {
      {EntChar::kTypePlayer, 1, 1, 12, 30, 33, "SE_ATTACK"},
      {EntChar::kTypePlayer, 1, 3, 10, 25, 27, ""},  // no speeds in the section
      {EntChar::kTypePlayer, 1, 9, 10, 25, 27, ""},  // no section at all
      {EntChar::kTypeNpc, 7, 0, 8, 20, 21, "SE_NPC_ATTACK"},
      {EntChar::kTypeNpc, 30, 0, 10, 25, 27, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.sub << " class " << int(c.cls));
    std::unique_ptr<EntChar> ch = Make(c.type, c.sub);
    ch->SetLook(0, CharLookValues(), c.cls, 0);
    // One second of each mode, from the origin along +x.
    const struct {
      u16 mode;
      float speed;
    } modes[] = {{CharMove::kWalk, c.walk}, {CharMove::kRun, c.run}, {CharMove::kChase, c.chase}};
    for (const auto& m : modes) {
      ch->SetPos(0.0f, 0.0f, 0.0f);
      ch->GetMove().SetTarget(Vec3D(1000.0f, 0.0f, 0.0f), m.mode);
      ch->GetMove().Update(1.0f);
      EXPECT_NEAR(ch->GetPos().x, m.speed, 1e-3f) << "mode " << m.mode;
    }
    EXPECT_EQ(ch->GetAttackSound(), c.attack);
    EXPECT_EQ(ch->GetSoundName(1), c.attack);
    EXPECT_EQ(ch->GetSoundName(7), "None");
  }
}

TEST_F(EntCharTest, AnNpcWearsItsDescriptionsLooksAndEffects) {
  std::unique_ptr<EntChar> wolf = MakeNpc(7);
  EXPECT_EQ(wolf->GetName(), "Wolf");
  EXPECT_EQ(wolf->GetID(), 507u);
  ASSERT_NE(wolf->GetEquip().GetWeapon(), nullptr);
  EXPECT_EQ(wolf->GetEquip().GetWeapon()->GetItemID(), kSword);
  EXPECT_EQ(wolf->GetAni().GetAlpha(), 128);
  EXPECT_EQ(wolf->GetEffect().GetIdleEff(), 5u);
  EXPECT_EQ(wolf->GetEffect().GetMoveEff(), 6u);
  EXPECT_EQ(wolf->GetNpcMainBV(), wolf->GetAni().GetMainBV());
  EXPECT_EQ(wolf->GetMainVolume(), wolf->GetNpcMainBV());
  EXPECT_EQ(wolf->GetStatus().HP, 100u);
  EXPECT_EQ(wolf->GetDeadSound(), "SE_NPC_DEAD");

  std::unique_ptr<EntChar> giant = MakeNpc(30);
  EXPECT_EQ(giant->GetAni().GetAlpha(), 255);  // no Alpha key
  EXPECT_EQ(giant->GetEquip().GetWorn(CharEquip::kTypeWeapon), nullptr);
}

TEST_F(EntCharTest, AnotherPlayerWearsTheShapesItemsAndTheOwnCharacterDoesNot) {
  CharLookValues look;
  look.look[2] = 1;       // helm
  look.look[5] = 1;       // armour
  look.look[7] = kSword;  // weapon
  look.look[8] = 1;       // shield
  look.rare[3] = 9;
  std::unique_ptr<EntChar> other = Make(EntChar::kTypePlayer, 1);
  other->OnProtocolOtherShape(0, "Other", 2, look, 0, 0, 2, 0, 5.0f, 0.0f, 6.0f);
  EXPECT_EQ(other->GetGender(), 1);
  EXPECT_EQ(other->GetClass(), 1);
  EXPECT_EQ(other->GetName(), "Other");
  ASSERT_NE(other->GetEquip().GetWeapon(), nullptr);
  EXPECT_EQ(other->GetEquip().GetWeapon()->GetItemID(), kSword);
  EXPECT_NE(other->GetEquip().GetWorn(0), nullptr);
  EXPECT_NE(other->GetEquip().GetWorn(2), nullptr);
  EXPECT_NE(other->GetEquip().GetWorn(5), nullptr);
  EXPECT_EQ(other->GetAni().GetBoneChoice(), kSwordBones);
  EXPECT_FLOAT_EQ(other->GetPos().z, 6.0f);

  std::unique_ptr<EntChar> own = Make(EntChar::kTypePlayer, 1);
  own->SetMine(true);
  own->OnProtocolShape(77, 1, "Me", 1.0f, 2.0f, 3.0f, 0, 1, look, 0, 1, 0);
  EXPECT_EQ(own->GetID(), 77u);
  EXPECT_EQ(own->GetEquip().GetWeapon(), nullptr);  // its items come with the inventory
  EXPECT_EQ(own->GetStatus().wLook[7], kSword);
  EXPECT_EQ(own->GetMove().IsMoveOrdered(), 1);
}

TEST_F(EntCharTest, EquipAndUnequipLookChangeTheLookAndOthersWornItems) {
  std::unique_ptr<EntChar> other = MakePlayer();
  other->EquipLook(CharEquip::kTypeWeapon, kSword, 8, 0, 1);
  ASSERT_NE(other->GetEquip().GetWeapon(), nullptr);
  EXPECT_EQ(other->GetAni().GetBoneChoice(), kSwordBones);
  EXPECT_EQ(other->GetStatus().wLook[CharStatus::LookSlotOf(CharEquip::kTypeWeapon)], kSword);
  other->UnequipLook(CharEquip::kTypeWeapon, kSword, 8);
  EXPECT_EQ(other->GetEquip().GetWorn(CharEquip::kTypeWeapon), nullptr);
  EXPECT_EQ(other->GetAni().GetBoneChoice(), 0);
  EXPECT_EQ(other->GetStatus().wLook[CharStatus::LookSlotOf(CharEquip::kTypeWeapon)], 0);

  std::unique_ptr<EntChar> own = MakePlayer();
  own->SetMine(true);
  own->EquipLook(CharEquip::kTypeWeapon, kSword, 8, 0, 1);
  EXPECT_EQ(own->GetEquip().GetWorn(CharEquip::kTypeWeapon), nullptr);
  EXPECT_EQ(own->GetStatus().wLook[CharStatus::LookSlotOf(CharEquip::kTypeWeapon)], kSword);
}

TEST_F(EntCharTest, TheCursorOverACharacterFollowsItsKindAndLife) {
  struct Case {
    const char* what;
    u32 type, id;
    bool peaceful, dead;
    u32 cursor;
  };
  const Case cases[] = {
      {"player", EntChar::kTypePlayer, 10, false, false, EntChar::kCursorAttack},
      {"dead player", EntChar::kTypePlayer, 10, false, true, EntChar::kCursorAttack},
      {"peaceful player", EntChar::kTypePlayer, 10, true, false, EntChar::kCursorTalk},
      {"special character", EntChar::kTypePlayer, EntChar::kSpecialCharID, false, false, EntChar::kCursorTalk},
      {"dead special character", EntChar::kTypePlayer, EntChar::kSpecialCharID, false, true, EntChar::kCursorAttack},
      {"NPC", EntChar::kTypeNpc, 10, false, false, EntChar::kCursorTalk},
      {"dead NPC", EntChar::kTypeNpc, 10, false, true, EntChar::kCursorLoot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<EntChar> ch = c.type == EntChar::kTypeNpc ? MakeNpc(7) : MakePlayer();
    ch->SetID(c.id);
    ch->SetPeaceful(c.peaceful);
    if (c.dead) ch->OnProtocolHPShort();
    EXPECT_EQ(ch->CursorOver(), c.cursor);
    ch->OnCurserOver(true, 0, 0);
    EXPECT_TRUE(ch->IsHighlighted());
    ch->OnCurserOver(false, 0, 0);
    EXPECT_FALSE(ch->IsHighlighted());
  }
  std::unique_ptr<EntChar> own = MakePlayer();
  own->SetMine(true);
  own->OnCurserOver(true, 0, 0);
  EXPECT_FALSE(own->IsHighlighted());
}

// Cells count from the origin both ways: west and south are negative.
TEST_F(EntCharTest, CellTextCountsSignedCells) {
  struct Case {
    float x, z;
    const char* text;
  };
  const Case cases[] = {{45.0f, 10.0f, "(  2,  0)"},
                        {-45.0f, -10.0f, "( -2,  0)"},
                        {-21.0f, 399.0f, "( -1, 19)"},
                        {20000.0f, -60.0f, "(1000, -3)"}};
  std::unique_ptr<EntChar> ch = MakePlayer();
  for (const Case& c : cases) {
    ch->SetPos(c.x, 0.0f, c.z);
    EXPECT_EQ(ch->GetCellText(), c.text) << c.x << "," << c.z;
  }
}

TEST_F(EntCharTest, HelpersForThePlayLogic) {
  std::unique_ptr<EntChar> bare = MakePlayer();
  u32 min = 7, max = 9;
  EXPECT_EQ(bare->GetDamageRange(&min, &max), nullptr);
  EXPECT_EQ(min, 7u);
  EXPECT_EQ(max, 9u);
  EXPECT_FALSE(bare->IsInAttackRange(Vec3D(1.0f, 0.0f, 0.0f)));
  EXPECT_FLOAT_EQ(bare->GetWeaponRange(), 8.0f);
  EXPECT_EQ(bare->GetClassName(1), "Knight");
  EXPECT_EQ(bare->GetClassName(2), "");

  std::unique_ptr<EntChar> armed = MakePlayer(kSword);
  EntItem* sword = armed->GetEquip().GetWeapon();
  ASSERT_NE(sword, nullptr);
  // Two six-sided dice plus three, reach 12.
  sword->OnProtocolMainInterfaceItemDetail(0, 0, 0, 0, 0, 0, 0, 0, 2, 6, nullptr, 0, 0, 0, 0, 12, 0, 0, 0, 3);
  armed->GetStatus().dwStat[3] = 4;
  ASSERT_EQ(armed->GetDamageRange(&min, &max), sword);
  EXPECT_EQ(min, 4u + 3u + 2u);
  EXPECT_EQ(max, 4u + 3u + 12u);
  EXPECT_TRUE(armed->IsInAttackRange(Vec3D(12.0f, 0.0f, 0.0f)));
  EXPECT_FALSE(armed->IsInAttackRange(Vec3D(12.5f, 0.0f, 0.0f)));

  const Vec3D track = armed->GetTrackPos();
  EXPECT_FLOAT_EQ(track.y, SvrEnv::GetInst()->m_fCamTrackPosY);
  armed->FaceTo(0.0f, 0.0f, 10.0f);  // straight along +z
  EXPECT_NEAR(armed->GetRot().y, 3.0f * 3.14159265f / 2.0f - 3.14159265f / 2.0f, 1e-4f);
  EXPECT_TRUE(armed->IsReadyForAction());
  armed->GetMove().SetPendingAction(CharMove::kPendingDrop, 5, 0, 0, 0.0f, 0.0f);
  EXPECT_FALSE(armed->IsReadyForAction());
  EXPECT_EQ(armed->GetRcCgName(1, 7), "EntChar_1_7");
  Mat4x4 bone;
  EXPECT_TRUE(armed->GetBoneTM(0, &bone));
  EXPECT_FALSE(armed->GetBoneTM(999, &bone));
}

// A rock in the way pushes the character off; a wall it cannot leave puts
// it back where its step began; the top of an object it stands on does not push.
TEST_F(EntCharTest, MapObjectsPushTheCharacterOut) {
  std::unique_ptr<EntChar> ch = MakePlayer();
  ch->SetPos(0.0f, 0.0f, 0.0f);
  ch->Update(0.0f, nullptr);  // the last good position
  ch->SetPos(3.0f, 0.0f, 0.0f);
  const Vec3D centre = static_cast<GeoSphere3D*>(ch->GetMainBV())->GetCentre();
  ASSERT_FLOAT_EQ(static_cast<GeoSphere3D*>(ch->GetMainBV())->GetRad(), 5.5f);

  GeoSphere3D pebble;  // overlapping by 1.5 from the west: two pushes free it
  pebble.SetRad(2.0f);
  pebble.SetPos(-3.0f, centre.y, 0.0f);
  ch->OnCollide(nullptr, &pebble, nullptr);
  EXPECT_FLOAT_EQ(ch->GetPos().x, 5.0f);
  EXPECT_FLOAT_EQ(ch->GetPos().z, 0.0f);

  GeoSphere3D boulder;
  boulder.SetRad(50.0f);
  boulder.SetPos(0.0f, centre.y, 10.0f);
  ch->OnCollide(nullptr, &boulder, nullptr);
  EXPECT_FLOAT_EQ(ch->GetPos().x, 0.0f);  // back at the last good position
  EXPECT_FLOAT_EQ(ch->GetPos().z, 0.0f);

  // A wide slab: a plain object pushes (and, too wide to leave, puts the
  // character back); the top of one that may be stood on does not.
  GeoOBB3D slab;
  slab.Set(10.0f, 1.0f, 10.0f);
  slab.SetName("Main0");
  slab.SetPos(0.0f, 0.0f, 0.0f);
  EntChar crate;  // stands in for the object
  EntChar platform;
  platform.SetCmd(2);
  ch->SetPos(1.0f, 0.0f, 1.0f);
  ch->OnCollide(&crate, &slab, nullptr);
  EXPECT_FLOAT_EQ(ch->GetPos().x, 0.0f);
  ch->SetPos(1.0f, 0.0f, 1.0f);
  ch->OnCollide(&platform, &slab, nullptr);
  EXPECT_FLOAT_EQ(ch->GetPos().x, 1.0f);
  EXPECT_FLOAT_EQ(ch->GetPos().z, 1.0f);
}

}  // namespace

// The demo data set describes every player class and its NPC kinds.
class EntCharDemoData : public EngineTest {};

TEST_F(EntCharDemoData, TheDescriptionTableHasEveryClassAndNpcKind) {
  std::filesystem::create_directories("Rc/Locale");
  std::filesystem::copy_file(std::string(OSTRAVEL_DIST_DIR) + "/Rc/Locale/ChDesc0.ini", "Rc/Locale/ChDesc0.ini");
  PsrIni table;
  ASSERT_TRUE(table.Load("/Rc/Locale/ChDesc0.ini"));
  for (const char* section : {"Class_0_0", "Class_1_0", "Class_2_0", "Class_3_0", "Class_4_0", "Class_5_0", "Class_6_0", "Class_7_0", "EntChar_1_1", "EntChar_1_2"}) {
    SCOPED_TRACE(section);
    std::string name;
    int speed = 0;
    EXPECT_TRUE(table.GetValueString(name, section, "Name"));
    EXPECT_FALSE(name.empty());
    for (const char* key : {"WalkSpeed", "RunSpeed", "Chase"}) {
      EXPECT_TRUE(table.GetValueInt(speed, section, key)) << key;
      EXPECT_GT(speed, 0) << key;
    }
  }
}
