// The magic catalogue: every id of the table looked up by index, the words
// of element and action, and the range read only for area magic.
#include <gtest/gtest.h>

#include "ConfigTestSupport.h"
#include "ItemWriters.h"
#include "PsrIni.h"
#include "catalogue/MagicDic.h"

namespace {

// Load writes the description, parses it into desc_ and builds dic_ from it. An ASSERT failing
// inside this void helper leaves only the helper, so the calling test goes on running.
class MagicCatalogueTest : public EngineTest {
 protected:
  void Load(const itemwrite::IniDoc& doc) {
    WriteEtx("Rc/Locale/MagicDesc0.ini", doc.Text());
    ASSERT_TRUE(desc_.Load("/Rc/Locale/MagicDesc0.ini"));
    ASSERT_TRUE(dic_.Load(&desc_));
  }
  PsrIni desc_;
  MagicDic dic_;
};

// Only ids 1, 6 and 65651 are written, yet Count is kIdEnd - 1: the table holds one slot per id,
// starting at 1, filled or not. Id 0, the gap at 5 and everything past 65651 return null, even
// though a Magic_65652_0 section exists.
TEST_F(MagicCatalogueTest, IdsAreLookedUpOneBasedWithGaps) {
  itemwrite::IniDoc doc;
  itemwrite::MagicEntry m;
  m.name = "Bolt";
  for (int id : {1, 6, 65651}) {
    m.id = id;
    itemwrite::AddMagic(doc, m);
  }
  doc.Add("Magic_65652_0").Set("Name", "Beyond");
  Load(doc);
  EXPECT_EQ(dic_.Count(), MagicDic::kIdEnd - 1);
  EXPECT_EQ(dic_.Get(0), nullptr);
  ASSERT_NE(dic_.Get(1), nullptr);
  EXPECT_EQ(dic_.Get(1)->GetID(), 1u);
  EXPECT_EQ(dic_.Get(5), nullptr);
  ASSERT_NE(dic_.Get(6), nullptr);
  // With these arguments GetRcCgName yields the name of the magic's section.
  EXPECT_EQ(dic_.Get(6)->GetRcCgName(9, 9), "Magic_6_0");
  EXPECT_NE(dic_.Get(65651), nullptr);
  EXPECT_EQ(dic_.Get(65652), nullptr);
  EXPECT_EQ(dic_.Get(0xFFFFFFFF), nullptr);
  dic_.Clear();
  EXPECT_EQ(dic_.Get(1), nullptr);
}

// Quake fills every field. The Odd entry shows that unknown words give kElementUnknown and
// kActionNone, and that RangeX is ignored when the action is not RANGE.
TEST_F(MagicCatalogueTest, WordsAndFlagsOfEachMagic) {
  itemwrite::IniDoc doc;
  itemwrite::MagicEntry range;
  range.id = 1;
  range.name = "Quake";
  range.element = "SPIRIT";
  range.action = "RANGE";
  range.circle = 3;
  range.effType = 2;
  range.effIndex = 22;
  range.restriction = 7;
  range.endAction = 4;
  range.actSnd = "SE_QUAKE";
  range.rangeX = 20;
  range.rangeY = 10;
  range.rangeZ = 5;
  range.pcToPc = 1;
  // pcToNpc of 2 reads back as 0: only the value 1 sets the flag.
  range.pcToNpc = 2;  // only 1 counts
  range.npcToPc = 1;
  range.npcToNpc = 0;
  itemwrite::AddMagic(doc, range);
  doc.Add("Magic_2_0").Set("Name", "Odd").Set("Type", "FIRE").Set("Action", "SHOUT").Set("RangeX", 9.0f);
  doc.Add("Magic_3_0").Set("Name", "Plain");
  Load(doc);

  const MagicInfo* quake = dic_.Get(1);
  ASSERT_NE(quake, nullptr);
  EXPECT_EQ(quake->GetName(), "Quake");
  EXPECT_EQ(quake->GetStyle(), MagicInfo::kStyleMagic);
  EXPECT_EQ(quake->GetElement(), MagicInfo::kElementSpirit);
  EXPECT_EQ(quake->GetAction(), MagicInfo::kActionRange);
  EXPECT_EQ(quake->GetCircle(), 3);
  EXPECT_EQ(quake->GetEffType(), 2u);
  EXPECT_EQ(quake->GetEffIndex(), 22u);
  EXPECT_EQ(quake->GetRestriction(), 7u);
  EXPECT_EQ(quake->GetEndAction(), 4);
  EXPECT_EQ(quake->GetActSnd(), "SE_QUAKE");
  EXPECT_FLOAT_EQ(quake->GetRange().x, 20.0f);
  EXPECT_FLOAT_EQ(quake->GetRange().z, 5.0f);
  EXPECT_EQ(quake->IsPCToPC(), 1);
  EXPECT_EQ(quake->IsPCToNPC(), 0);
  EXPECT_EQ(quake->IsNPCToPC(), 1);
  EXPECT_EQ(quake->IsNPCToNPC(), 0);

  const MagicInfo* odd = dic_.Get(2);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->GetElement(), MagicInfo::kElementUnknown);
  EXPECT_EQ(odd->GetAction(), MagicInfo::kActionNone);
  EXPECT_FLOAT_EQ(odd->GetRange().x, 0.0f);  // read for RANGE only

  const MagicInfo* plain = dic_.Get(3);  // missing keys stay zero
  ASSERT_NE(plain, nullptr);
  // A missing Type gives element 0.
  EXPECT_EQ(plain->GetElement(), 0);
  EXPECT_EQ(plain->GetCircle(), 0);
  EXPECT_EQ(plain->GetEffIndex(), 0u);
  EXPECT_EQ(plain->GetActSnd(), "");
}

// The demo magics, and every magic the creation pages offer (1, 2; 3, 5, 7;
// 9, 8, 5, 7), each with its icon.
TEST_F(MagicCatalogueTest, TheDemoTableHoldsEveryOfferedMagicWithItsIcon) {
  // Every offered id must have its entry and an IconTex key in its section; id 4 has no entry, and
  // magic 3 is area magic.
  PsrIni demo;
  WritePlain("Rc/Locale/MagicDesc0.ini", ReadFileText(std::string(OSTRAVEL_DIST_DIR) + "/Rc/Locale/MagicDesc0.ini"));
  ASSERT_TRUE(demo.Load("/Rc/Locale/MagicDesc0.ini"));
  MagicDic dic;
  ASSERT_TRUE(dic.Load(&demo));
  for (u32 id : {1u, 2u, 3u, 5u, 7u, 8u, 9u}) {
    ASSERT_NE(dic.Get(id), nullptr) << id;
    std::string icon;
    EXPECT_TRUE(demo.GetValueString(icon, "Magic_" + std::to_string(id) + "_0", "IconTex")) << id;
  }
  EXPECT_EQ(dic.Get(4), nullptr);
  EXPECT_EQ(dic.Get(3)->GetAction(), MagicInfo::kActionRange);
}

}  // namespace
