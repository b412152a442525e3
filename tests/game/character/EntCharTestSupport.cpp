/*
 * Builds the on-disk game data that character tests need and loads it into a TestGameData, then
 * makes characters from it. WriteFigure writes one skeleton per motion, skins and a texture for a
 * player style and an NPC style, and a .cd description for each. WriteCatalogues writes the item,
 * effect, dynamic-effect and magic tables. WriteEntCharGameData adds the character description
 * table. Files must be written before LoadEntCharGameData reads them, which EntCharTest::SetUp
 * does in that order. TearDown frees the loaded data before releasing the TestGameData that owns
 * it.
 */
#include "EntCharTestSupport.h"

#include "CdText.h"
#include "Figure.h"
#include "ImageWriters.h"
#include "ItemWriters.h"
#include "MgrRc.h"
#include "ModelWriters.h"
#include "Motions.h"

namespace {

// Player classes live in Class_<n>_0 sections and NPC kinds in EntChar_1_<kind> sections, so
// MakeNpc(7) reads "Wolf". Class_3_0 and EntChar_1_30 hold only a Name, so the tests expect the
// default speeds 10, 25 and 27 for them. Wolf's DL_Weapon 65 is kSword.
const char kChDesc[] =
    "[Class_1_0]\n"
    "Name = \"Knight\"\n"
    "WalkSpeed = 12\n"
    "RunSpeed = 30\n"
    "Chase = 33\n"
    "AttackSound = \"SE_ATTACK\"\n"
    "DeadSound = \"None\"\n"
    "[Class_3_0]\n"
    "Name = \"Wizard\"\n"
    "[EntChar_1_7]\n"
    "Name = \"Wolf\"\n"
    "Parm0 = 0\n"
    "DL_Helm = 0\n"
    "DL_Weapon = 65\n"
    "DL_Shield = 0\n"
    "Alpha = 128\n"
    "IdleEff = 5\n"
    "MoveEff = 6\n"
    "WalkSpeed = 8\n"
    "RunSpeed = 20\n"
    "Chase = 21\n"
    "AttackSound = \"SE_NPC_ATTACK\"\n"
    "DeadSound = \"SE_NPC_DEAD\"\n"
    "[EntChar_1_30]\n"
    "Name = \"Giant\"\n";

void WriteFigure() {
  for (const modelgen::Motion& motion : modelgen::Motions()) {
    // Files are written relative to the working directory, and the loaders are given the same
    // paths with a leading slash.
    modelwrite::WriteFile("Rc/Ch/" + motion.name + ".bon",
                          modelwrite::SkeletonBytes(modelgen::FigureSkeleton(motion)));
  }
  const modelgen::Style pc{"/Rc/Ch/pc.bmp", 1.0f, 0xFF3050C0, 0xFF403020, 0xFFE0B090};
  const modelgen::Style npc{"/Rc/Ch/npc.bmp", 1.25f, 0xFF308030, 0xFF505050, 0xFF90A070};
  for (const auto& [name, style] : {std::pair{"pc", pc}, std::pair{"npc", npc}}) {
    const std::string base = std::string("Rc/Ch/") + name;
    modelwrite::WriteFile(base + "_soft.skn", modelwrite::SkinBytes(modelgen::SoftFigure(style)));
    modelwrite::WriteFile(base + "_rigid.skn", modelwrite::SkinBytes(modelgen::RigidFigure(style)));
    imagewrite::WriteFile(base + ".bmp", imagewrite::Bmp(modelgen::FigureTexture(style)));
  }
  for (const auto& [name, skin] : {std::pair{"PC", "pc"}, std::pair{"NPC", "npc"}}) {
    // skin is a const char*, so it needs to become a std::string before the "/Rc/Ch/" + ...
    // concatenations below can compile.
    const std::string s = skin;
    const modelgen::CdFigure figure{name, "/Rc/Ch/" + s + "_soft.skn", "/Rc/Ch/" + s + "_rigid.skn",
                                    "/Rc/Ch/" + s + ".bmp", "/Rc/Ch/", ""};
    WriteEtx(std::string("Rc/") + name + ".cd", modelgen::CdText(figure));
  }
}

void WriteCatalogues() {
  itemwrite::IniDoc items;
  itemwrite::AddItemPublic(items, 0, 99, 100, 101, 0, 0);
  struct Row {
    int type, id, parm0;
  };
  // Rows with type 1 are the weapons. Id 65 (kSword) carries parm0 2, which the tests expect as
  // its bone choice (kSwordBones).
  const Row rows[] = {{1, 0, 0}, {1, 5, 1}, {1, 64, 3}, {1, 65, 2}, {1, 66, 4}, {0, 1, 0}, {2, 1, 0}, {5, 1, 0}, {12, 1, 12}};
  for (const Row& r : rows) {
    itemwrite::ItemEntry e;
    e.type = r.type;
    e.id = r.id;
    e.name = "Item";
    e.parm0 = r.parm0;
    itemwrite::AddItem(items, e);
  }
  WriteEtx("Rc/Locale/ItemDesc0.ini", items.Text());

  itemwrite::IniDoc list;
  itemwrite::IniDoc dyn;
  // Effect n maps to dynamic effect 100+n. For example, the Wolf's IdleEff 5 resolves to 105, and
  // every entry uses the one Body.lnk written below.
  for (int n = 0; n < 28; ++n) {
    itemwrite::AddEffectList(list, n, 100 + n, "Body.lnk");
    itemwrite::AddDynamicEffect(dyn, 100 + n, "/Rc/Sfx/none.eff");
  }
  WriteEtx("Rc/EffectDesc.ini", list.Text());
  WriteEtx("Rc/DynamicEffect.ini", dyn.Text());
  modelwrite::WriteFile("Rc/Sfx/Body.lnk", itemwrite::EffectLinkBytes(1, 20, itemwrite::Translation(0, 0, 0)));

  itemwrite::IniDoc magic;
  itemwrite::MagicEntry bolt;
  bolt.id = 1;
  bolt.name = "Bolt";
  itemwrite::AddMagic(magic, bolt);
  itemwrite::MagicEntry duel;
  duel.id = 2;
  duel.name = "Duel";
  // Only this entry sets pcToPc, which is what makes kDuelMagic the magic that may hit players.
  duel.pcToPc = 1;
  itemwrite::AddMagic(magic, duel);
  WriteEtx("Rc/Locale/MagicDesc0.ini", magic.Text());
}

}  // namespace

void WriteEntCharGameData() {
  WriteFigure();
  WriteCatalogues();
  // The engine's description files end their lines with CR LF.
  std::string text;
  // Each '\n' becomes "\r\n" and every other character is copied unchanged.
  for (const char* c = kChDesc; *c != '\0'; ++c) text += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
  WriteEtx("Rc/Locale/ChDesc0.ini", text);
}

// ASSERT_TRUE inside a void helper only returns from this helper on failure, so the calling test
// keeps running. magic.Load takes magicDesc, so magicDesc has to load first.
void LoadEntCharGameData(TestGameData& data) {
  ASSERT_TRUE(data.pcDesc.Load("/Rc/PC.cd"));
  ASSERT_TRUE(data.npcDesc.Load("/Rc/NPC.cd"));
  ASSERT_TRUE(data.chDesc.Load("/Rc/Locale/ChDesc0.ini"));
  ASSERT_TRUE(data.dynEff.Load("/Rc/DynamicEffect.ini"));
  ASSERT_TRUE(data.items.Create(const_cast<char*>("/Rc/Locale/ItemDesc0.ini")));
  ASSERT_TRUE(data.effects.Load());
  ASSERT_TRUE(data.magicDesc.Load("/Rc/Locale/MagicDesc0.ini"));
  ASSERT_TRUE(data.magic.Load(&data.magicDesc));
  data.motions.RegisterDefaults();
  data.pool.Create(kEntCharPoolSize);
}

// Only the items, the pool and the item resource group get explicit teardown here. The remaining
// members go away with the TestGameData itself.
void FreeEntCharGameData(TestGameData& data) {
  data.items.Destroy();
  data.pool.Destroy();
  MgrRc::GetInst()->RemoveGp(ItemDic::kGroup);
}

std::unique_ptr<EntChar> MakeEntChar(TestGameData& data, u32 type, u32 subType) {
  auto character = std::make_unique<EntChar>();
  EntCharDesc desc;
  desc.Type = type;
  desc.SubType = subType;
  desc.strGroup = "Player";
  desc.pDesc = &data.chDesc;
  desc.pGameData = &data;
  // EXPECT_TRUE is non-fatal, so the character is returned even when Create fails.
  EXPECT_TRUE(character->Create(&desc));
  return character;
}

void EntCharTest::SetUp() {
  EngineTest::SetUp();
  WriteEntCharGameData();
  LoadEntCharGameData(data);
}

void EntCharTest::TearDown() {
  // The data is freed while owned_ still exists, and the engine is torn down last.
  FreeEntCharGameData(data);
  owned_.reset();
  EngineTest::TearDown();
}

std::unique_ptr<EntChar> EntCharTest::MakePlayer(u16 weapon) {
  std::unique_ptr<EntChar> character = Make(EntChar::kTypePlayer, 1);
  CharLookValues look;
  // Look slot 7 is the weapon slot, and a weapon value of 0 leaves the character unarmed.
  look.look[7] = weapon;
  character->OnProtocolOtherShape(0, "Other", 1, look, 0, 0, 2, 0, 0.0f, 0.0f, 0.0f);
  return character;
}

std::unique_ptr<EntChar> EntCharTest::MakeNpc(u32 kind, u32 hp) {
  std::unique_ptr<EntChar> character = Make(EntChar::kTypeNpc, kind);
  // The id is 500+kind, so kind 7 gives 507. hp is used as both the current and the maximum value.
  character->OnProtocolNPCEnter(500 + kind, 0, 0.0f, 0.0f, 0.0f, hp, hp);
  return character;
}
