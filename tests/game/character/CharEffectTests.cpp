// Character effects and magic list: catalogue effects added, asked for and
// removed by entry, the move and dead effects shown by state and mode, and
// the learned magic with levels, positions, selection and the element lists.
#include <gtest/gtest.h>

#include <vector>

#include "CharTestSupport.h"
#include "ConfigTestSupport.h"
#include "ItemWriters.h"
#include "ModelWriters.h"
#include "PsrIni.h"
#include "character/CharEffect.h"
#include "character/CharMagicList.h"
#include "character/DynamicEffect.h"
#include "catalogue/EffectDic.h"
#include "catalogue/EffectSet.h"
#include "catalogue/MagicDic.h"

namespace {

// Each test gets an effect catalogue of entries 0 to 4 and dynamic effect descriptions 100 to 104,
// written to the test folder and loaded before the test body runs.
class CharEffectTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    itemwrite::IniDoc list;
    for (int n = 0; n < 5; ++n) itemwrite::AddEffectList(list, n, 100 + n, "Body.lnk");
    WriteEtx("Rc/EffectDesc.ini", list.Text());
    modelwrite::WriteFile("Rc/Sfx/Body.lnk", itemwrite::EffectLinkBytes(3, 20, itemwrite::Translation(1, 2, 3)));
    ASSERT_TRUE(dic.Load());
    itemwrite::IniDoc dyn;
    // Every dynamic description names /Rc/Sfx/none.eff, which no step writes, so those effects
    // stay unloaded.
    for (int n = 100; n < 105; ++n) itemwrite::AddDynamicEffect(dyn, n, "/Rc/Sfx/none.eff");
    WriteEtx("Rc/DynamicEffect.ini", dyn.Text());
    ASSERT_TRUE(desc.Load("/Rc/DynamicEffect.ini"));
  }

  EffectDic dic;
  PsrIni desc;
  TestChar ch;
};

TEST_F(CharEffectTest, CatalogueEntriesComeAndGoByEntry) {
  CharEffect effects(&ch, nullptr);
  ASSERT_TRUE(effects.Create(&desc, &dic));
  // Three entries go in (3, 2 and 4); entry 40 below is refused, so the set counts three.
  EXPECT_TRUE(effects.AddLinked(3));
  EXPECT_TRUE(effects.AddLinked(2));
  EXPECT_TRUE(effects.AddAt(4, 10));
  EXPECT_TRUE(effects.Has(3));
  EXPECT_FALSE(effects.Has(1));
  EXPECT_FALSE(effects.AddLinked(40));  // past the catalogue
  EXPECT_FALSE(effects.Has(40));
  EXPECT_EQ(effects.GetSet()->Count(), 3u);
  effects.Remove(3);
  EXPECT_FALSE(effects.Has(3));
  EXPECT_TRUE(effects.Has(2));
  // Removing an entry the set lacks leaves it unchanged: the count stays at two after entry 3
  // went.
  effects.Remove(40);
  EXPECT_EQ(effects.GetSet()->Count(), 2u);
  // The dynamic effects name files that do not exist: they draw nothing.
  EXPECT_FALSE(effects.GetMoveEffect()->IsLoaded());
  // Update and Render run over effects with nothing loaded; no check follows, so the test asks
  // only that they return.
  effects.Update(0.1f);
  effects.Render(0.1f);
}

TEST(CharMagicListTest, LearnedMagicKeepsItsPlaceAndLevel) {
  CharMagicList list;
  list.SetMagic(7, 1);
  list.SetMagic(3, 2);
  // Setting a learned id again replaces its level and keeps its first place, so the count stays
  // two.
  list.SetMagic(7, 5);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.GetLevel(7), 5);
  EXPECT_EQ(list.IndexOf(7), 0);
  EXPECT_EQ(list.IndexOf(3), 1);
  EXPECT_EQ(list.IndexOf(9), 0);  // as the first one: ask Has
  EXPECT_FALSE(list.Has(9));
  EXPECT_EQ(list.FindIndex(9), CharMagicList::kNotLearned);
  EXPECT_EQ(list.GetLevel(9), 0);
}

// The dictionary holds ids 1, 3 and 5 as material circle 1, id 4 as material circle 2 and id 2 as
// light circle 1; the list reads element and circle through it.
class CharMagicTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    itemwrite::IniDoc doc;
    struct Row { int id; const char* element; int circle; };
    const Row rows[] = {{1, "MATERIAL", 1}, {2, "LIGHT", 1}, {3, "MATERIAL", 1}, {4, "MATERIAL", 2}, {5, "MATERIAL", 1}};
    for (const Row& r : rows) {
      itemwrite::MagicEntry m;
      m.id = r.id;
      m.name = "Magic";
      m.element = r.element;
      m.circle = r.circle;
      itemwrite::AddMagic(doc, m);
    }
    WriteEtx("Rc/Locale/MagicDesc0.ini", doc.Text());
    ASSERT_TRUE(desc.Load("/Rc/Locale/MagicDesc0.ini"));
    ASSERT_TRUE(dic.Load(&desc));
    list.SetDic(&dic);
  }
  PsrIni desc;
  MagicDic dic;
  CharMagicList list;
};

TEST_F(CharMagicTest, SelectionNeedsADescriptionOnly) {
  list.SetMagic(3, 1);
  list.SetMagic(1, 1);
  ASSERT_NE(list.Select(1), nullptr);
  EXPECT_EQ(list.GetSelected(), dic.Get(1));
  // A failed select leaves the earlier choice in place, as the next check shows.
  EXPECT_EQ(list.Select(99), nullptr);  // unknown to the dictionary
  EXPECT_EQ(list.GetSelectedId(), 1u);
  // Described but not learned yet: selected, as a re-created character does
  // before its list arrives.
  EXPECT_EQ(list.Select(4), dic.Get(4));
  EXPECT_EQ(list.GetSelectedId(), 4u);
}

TEST_F(CharMagicTest, CollectAndNthFollowTheListOrder) {
  // Worked through: the list order is 5, 2, 4, 1, 77, 3 with levels id times two; material circle
  // 1 keeps 5, 1 and 3 (2 is light, 4 is circle 2, 77 is not described), giving levels 10, 2 and
  // 6.
  for (u32 id : {5u, 2u, 4u, 1u, 77u, 3u}) list.SetMagic(id, static_cast<u8>(id * 2));
  std::vector<u32> ids;
  std::vector<u8> levels;
  list.Collect(MagicInfo::kElementMaterial, 1, &ids, &levels);
  EXPECT_EQ(ids, (std::vector<u32>{5, 1, 3}));
  EXPECT_EQ(levels, (std::vector<u8>{10, 2, 6}));
  EXPECT_EQ(list.GetNth(MagicInfo::kElementMaterial, 1, 2), 3u);
  // Index 3 is past the three matches and dark has none, so both answer 0.
  EXPECT_EQ(list.GetNth(MagicInfo::kElementMaterial, 1, 3), 0u);
  EXPECT_EQ(list.GetNth(MagicInfo::kElementLight, 1, 0), 2u);
  EXPECT_EQ(list.GetNth(MagicInfo::kElementDark, 1, 0), 0u);
}

}  // namespace
