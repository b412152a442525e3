// Rarity and tooltips: grade values and swapped models and pictures, the
// rarity colours, the job line, the text of each item type, and hostile
// format texts in the description.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DataFormat.h"
#include "EffectWriters.h"
#include "ItemTestSupport.h"
#include "MgrRc.h"
#include "RcEffect.h"
#include "RcMdl.h"
#include "RcSkin.h"

namespace {

// Sets job mask, defense, detail value, speed, count, dice and cover.
void Fill(EntItem& item, u8 jobs, u16 defense, u32 count, u8 dice, u8 bonus) {
  item.OnProtocolMainInterfaceItemDetail(0, 0, 0, 0, defense, 3, jobs, 1200, static_cast<unsigned char>(count), dice,
                                         nullptr, 1, 10, 20, 0, 8, 0, 0, 0, bonus);
}

TEST_F(ItemTest, TooltipsOfEachItemType) {
  struct Case {
    const char* name;
    u16 type;
    u8 jobs;
    u16 defense;
    u8 dice;
    u8 bonus;
    std::string want;
  } cases[] = {
      {"defense", 0, 0x05, 30, 0, 0, "Helm|Def 30 (3)|J0,J2|10/20|"},
      {"defense 0 answers the name", 0, 0x05, 0, 0, 0, "Helm"},
      {"no job line answers the name", 0, 0x00, 30, 0, 0, "Helm"},
      {"all jobs", 2, 0xFF, 30, 0, 0, "Shield|Def 30 (3)|Everyone|10/20|"},
      {"dice", 1, 0x01, 0, 6, 0, "Sword|2d6 spd 1200|Blunt 3|J0|10/20|"},
      {"dice with bonus", 1, 0x01, 0, 6, 3, "Sword|2d6+3 spd 1200|Blunt 3|J0|10/20|"},
      {"no dice answers the name", 1, 0x01, 0, 0, 0, "Sword"},
      {"value", 9, 0x80, 0, 0, 0, "Jewel|Lv 0|"},
      {"other types answer the format", 10, 0x01, 0, 0, 0, "Potion|heals"},
      {"other types without jobs too", 10, 0x00, 0, 0, 0, "Potion|heals"},
  };
  for (const Case& c : cases) {
    auto item = Make(c.type, 1);
    ASSERT_NE(item, nullptr) << c.name;
    Fill(*item, c.jobs, c.defense, 2, c.dice, c.bonus);
    EXPECT_EQ(std::string(item->GetDetailName()), c.want) << c.name;
  }
  auto hand = Make(14, 0);
  EXPECT_STREQ(hand->GetDetailName(), "Gold");  // id 0: the name
}

TEST_F(ItemTest, GradesNameTheTooltipAndUnidentifiedItemsHideIt) {
  auto helm = Make(0, 1);
  Fill(*helm, 0x02, 30, 1, 0, 0);
  helm->SetRare(1, 1);
  EXPECT_STREQ(helm->GetDetailName(), "Fine Helm|Def 30 (3)|J1|10/20|fine0");
  helm->SetRare(0, 0);  // only marks it unidentified
  EXPECT_EQ(helm->GetRareIndex(), 1u);
  EXPECT_EQ(helm->GetRareValue(), 1);
  EXPECT_STREQ(helm->GetDetailName(), "Unknown Helm|Def 30 (3)|J1|10/20|hidden0");
}

TEST_F(ItemTest, RareGradesSetValuesModelsAndPictures) {
  auto helm = Make(0, 1);
  RcMdl* plain = helm->GetCurMdl();
  helm->SetRare(1, 1);
  EXPECT_EQ(helm->GetRareValue(), 1);
  EXPECT_EQ(helm->GetLevelLimit(), 5);
  EXPECT_EQ(helm->GetRareShape(), 2);
  EXPECT_EQ(helm->GetEffName(), "/Rc/Sfx/Glow.eft");
  ASSERT_EQ(helm->TotalMdlShape(), 2);  // R1_MDL0 and a "None"
  EXPECT_EQ(helm->GetCurMdl(), plain);  // the same file, so the same resource
  ASSERT_NE(helm->GetCurMdl()->GetSkin(), nullptr);
  EXPECT_TRUE(helm->GetCurMdl()->GetSkin()->IsAlpha());
  EXPECT_EQ(helm->GetCurMdl()->GetSkin()->GetAlpha(), 128);

  auto armour = Make(5, 1);
  EXPECT_EQ(armour->GetLinkType(0, 0), 2);
  armour->SetRare(1, 1);
  EXPECT_EQ(armour->TotalMdlShape(), 1);
  EXPECT_EQ(armour->GetLinkType(0, 0), 0);  // the rare links replace the normal ones
  EXPECT_EQ(armour->GetLinkType(0, 1), 4);
  EXPECT_NE(armour->GetCurLink(), nullptr);

  auto shield = Make(2, 1);  // type 2: no rare models
  shield->SetRare(1, 1);
  EXPECT_EQ(shield->TotalMdlShape(), 1);

  auto ring = Make(7, 1);
  ring->SetRare(1, 1);  // shape 2: MDL_R2 and the R2 pictures
  EXPECT_EQ(ring->TotalMdlShape(), 1);
  EXPECT_EQ(ring->GetDetailTexName(), "ring2");
  EXPECT_FLOAT_EQ(ring->GetItfX(), 96.0f);
  ring->SetRare(3, 1);  // shape 0 becomes 1: MDL_R1, which names no pictures
  EXPECT_EQ(ring->GetRareShape(), 1);
  EXPECT_EQ(ring->TotalMdlShape(), 1);
  EXPECT_EQ(ring->GetDetailTexName(), "ring2");  // MDL_R1 names no pictures of its own

  auto jewel = Make(9, 1);
  jewel->SetRare(2, 1);  // shape 13 is out of range: 1
  EXPECT_EQ(jewel->GetRareShape(), 1);
  EXPECT_EQ(jewel->GetDetailTexName(), "jewel1");
  EXPECT_FLOAT_EQ(jewel->GetItfX(), 160.0f);
  EXPECT_FLOAT_EQ(jewel->GetItfY(), 32.0f);
}

TEST_F(ItemTest, AValueItemsTooltipReadsItsRareValueAgain) {
  auto jewel = Make(9, 1);
  Fill(*jewel, 0x01, 0, 1, 0, 0);
  jewel->SetRare(2, 0);
  EXPECT_EQ(jewel->GetRareValue(), 2);
  EXPECT_STREQ(jewel->GetDetailName(), "Unknown Jewel|Lv 10|hidden9");
  EXPECT_EQ(jewel->GetRareValue(), 2);
  // A normal item reads [Rare_0]: its Value (3) becomes the item's own.
  auto fresh = Make(9, 1);
  Fill(*fresh, 0x01, 0, 1, 0, 0);
  EXPECT_EQ(fresh->GetRareValue(), 0);
  EXPECT_STREQ(fresh->GetDetailName(), "Jewel|Lv 0|");
  EXPECT_EQ(fresh->GetRareValue(), 3);
  // A type of defense texts keeps its value.
  auto helm = Make(0, 1);
  Fill(*helm, 0x01, 4, 1, 0, 0);
  helm->GetDetailName();
  EXPECT_EQ(helm->GetRareValue(), 0);
}

TEST_F(ItemTest, RarityColoursByValue) {
  const struct {
    unsigned index;
    u32 colour;
  } cases[] = {{0, 0xFFFFFFFF}, {1, 0xFFF4DC53}, {2, 0xFFFB5C5C}, {3, 0xFFFFFFFF}};  // index 3 has value 8
  for (const auto& c : cases) {
    auto helm = Make(0, 1);
    helm->SetRare(c.index, 1);
    EXPECT_EQ(helm->GetRareColor(), c.colour) << c.index;
  }
}

TEST_F(ItemTest, HostileFormatsLoseTheirBadConversionsWithAWarning) {
  itemwrite::IniDoc doc = item_test::FixtureDoc();
  const std::string flood(2000, 'x');
  doc.Add("EntItem_0_1").Set("Detail", "%s%s%n|%s%s%s%s%s%s%s%s%s%s|%99999d|%*d");
  doc.Add("EntItem_1_1").Set("Detail", flood + "%s%s%s%s%s%s%s%s%s%s%s%s");
  doc.Add("EntItem_9_1").Set("Detail", "%s%s %d%d%d%s %p");
  LoadDesc(doc);
  MarkErrors();
  auto helm = Make(0, 1);
  Fill(*helm, 0x01, 30, 1, 0, 0);
  const std::string text = helm->GetDetailName();
  EXPECT_EQ(text.rfind("Helm|", 0), 0u) << text;
  auto sword = Make(1, 1);
  Fill(*sword, 0x01, 0, 2, 6, 0);
  EXPECT_EQ(std::string(sword->GetDetailName()).size(), Tolm::kDataFormatLimit);
  auto jewel = Make(9, 1);
  Fill(*jewel, 0x01, 0, 1, 0, 0);
  EXPECT_STREQ(jewel->GetDetailName(), "Jewel 0 ");
  const auto errors = NewErrors();
  ASSERT_GE(errors.size(), 2u);  // the flood is cut before its conversions
  EXPECT_NE(errors[0].find("[Format]"), std::string::npos);
}

// Worn items of one kind share one effect: the first drawn in a frame
// advances it, the others only draw it where they are.
TEST_F(ItemTest, EffectMarksAreKeptPerKind) {
  std::filesystem::create_directories("Rc/Sfx");
  std::string error;
  ASSERT_TRUE(effectgen::WriteDemo("Rc/Sfx", &error)) << error;
  auto helm = Make(0, 1);
  auto second_helm = Make(0, 1);
  helm->SetRare(1, 1);  // names the glow
  second_helm->SetRare(1, 1);
  helm->SetEffUpdate(false);
  EXPECT_FALSE(EntItem::IsEffUpdated(0, 1));
  helm->Render_Eff(0.1f);
  second_helm->Render_Eff(0.1f);
  EXPECT_TRUE(EntItem::IsEffUpdated(0, 1));
  RcGroup* effects = MgrRc::GetInst()->FindGp(RcGroupName::kEffect);
  ASSERT_NE(effects, nullptr);
  auto* glow = dynamic_cast<RcEffect*>(effects->Find("/Rc/Sfx/Glow.eft"));
  ASSERT_NE(glow, nullptr);
  ASSERT_NE(glow->GetEmitter(), nullptr);
  // Each frame both helms draw; only the first advances the glow, which
  // gives birth to BirthRate particles once every BirthSkip + 1 advances.
  constexpr int kFrames = 4;
  for (int frame = 1; frame < kFrames; ++frame) {
    helm->SetEffUpdate(false);  // a new frame
    helm->Render_Eff(0.1f);
    second_helm->Render_Eff(0.1f);
  }
  const EmitterBase& emitter = *glow->GetEmitter();
  const int born_once_a_frame = kFrames / (emitter.GetBirthSkip() + 1) * emitter.GetBirthRate();
  ASSERT_LT(2 * born_once_a_frame, emitter.GetTotalParticles()) << "advancing twice a frame would show";
  EXPECT_EQ(emitter.GetBorn(), born_once_a_frame) << "a shared effect advances once a frame";
  EXPECT_FALSE(EntItem::IsEffUpdated(20, 1));  // kinds beyond the table are not kept
  auto bag = Make(12, 1);
  bag->Render_Eff(0.02f);  // no effect: nothing happens
  EXPECT_FALSE(EntItem::IsEffUpdated(12, 1));
}

}  // namespace
