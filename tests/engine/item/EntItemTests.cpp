// The item entity: creation from its description, copies of prototypes,
// stacking, containers, equip rules, shapes and links, placement and the
// protocol setters.
#include <gtest/gtest.h>

#include "Cursor.h"
#include "GeoBase3D.h"
#include "ItemTestSupport.h"
#include "RcLink.h"
#include "RcMdl.h"
#include "RcTex.h"

namespace {

TEST_F(ItemTest, CreateReadsTheKindsSection) {
  auto sword = Make(1, 1);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->GetName(), "Sword");
  EXPECT_EQ(sword->GetStyle(), EntBase::kStyleItem);
  EXPECT_EQ(sword->GetItemType(), 1);
  EXPECT_EQ(sword->GetItemID(), 1);
  EXPECT_EQ(sword->GetType(), 1u);
  EXPECT_EQ(sword->GetSubType(), 1u);
  // The resource name is built as "EntItem_<type>_<subtype>" from the description's kind.
  EXPECT_EQ(sword->GetRcCgName(0, 0), "EntItem_1_1");
  EXPECT_EQ(sword->GetParm0(), 4);
  EXPECT_TRUE(sword->IsRangedWeapon());
  EXPECT_EQ(sword->GetImpType(), -1);
  EXPECT_FALSE(sword->IsImpType());
  EXPECT_FLOAT_EQ(sword->GetItfX(), 32.0f);
  EXPECT_FLOAT_EQ(sword->GetItfY(), 64.0f);
  EXPECT_NE(sword->GetItfTex(), nullptr);
  EXPECT_NE(sword->GetDownTex(), nullptr);
  EXPECT_EQ(sword->GetDetailTexName(), "/Rc/Item/icons.png");
  EXPECT_EQ(sword->GetTexCg(), "sword_cg");
  EXPECT_EQ(sword->GetCharTex(), nullptr);
  // Models: "None" keeps its place as a null entry.
  ASSERT_EQ(sword->TotalMdlShape(), 3);
  EXPECT_NE(sword->ChgMdlShape(0), nullptr);
  EXPECT_EQ(sword->ChgMdlShape(1), nullptr);
  EXPECT_NE(sword->ChgMdlShape(2), nullptr);
  EXPECT_EQ(sword->ChgMdlShape(3), nullptr);
  // Sounds: absent ones are "None", and neither "None" nor "NONE" plays.
  EXPECT_EQ(sword->GetSound(1), "None");
  EXPECT_EQ(sword->GetSound(2), "NONE");
  // Indices 0 to 5 include sounds that are absent or set to "None" or "NONE". Each call must
  // return without trouble, and so must the use sound below.
  for (unsigned short which = 0; which <= 5; ++which) sword->PlaySnd(which);
  sword->PlayUseSnd(0.0f);
  EXPECT_EQ(sword->GetRange(), EntItem::kRangeDefault);
  EXPECT_EQ(sword->GetBankSlotIndex(), EntItem::kBankSlotNone);
  EXPECT_EQ(sword->GetItemCount(), 1);
  EXPECT_EQ(sword->GetRareIden(), 1);
}

// Make(1, 2) and Make(3, 3) yield null. An item whose Create fails, with a null description or a
// section lacking Name, has no bounding volumes. Position calls on it must still work: 1 + 1 gives
// x = 2. Projection and ray tests simply answer false.
TEST_F(ItemTest, ASectionWithoutANameMakesNoItemAndSuchAnItemStillMovesSafely) {
  EXPECT_EQ(Make(1, 2), nullptr);  // Detail but no Name
  EXPECT_EQ(Make(3, 3), nullptr);  // no section at all
  _EntDesc nodesc;
  nodesc.Type = 1;
  nodesc.SubType = 1;
  EntItem item;
  EXPECT_FALSE(item.Create(&nodesc));
  EXPECT_FALSE(item.Create(nullptr));
  EXPECT_EQ(item.GetMainBV(), nullptr);
  EXPECT_EQ(item.GetViewBV(), nullptr);
  item.SetPos(Vec3D(1, 2, 3));
  item.AddPos(1, 0, 0);
  EXPECT_FLOAT_EQ(item.GetPos().x, 2.0f);
  Tolm::Rect rect;
  EXPECT_FALSE(item.ProjectToXZPlane(&rect));
  EXPECT_FALSE(item.RayIntersect(nullptr, nullptr));
}

// Placing at y = 0 leaves the item at y = 2, so SetPos raises it. The move by one along x must
// reach the main and the view volume alike.
TEST_F(ItemTest, PlacementRaisesTheItemAndMovesBothVolumes) {
  auto item = Make(1, 1);
  ASSERT_NE(item, nullptr);
  item->SetPos(Vec3D(10, 0, 10));
  EXPECT_FLOAT_EQ(item->GetPos().y, 2.0f);
  item->AddPos(Vec3D(1, 0, 0));
  const Vec3D p = item->GetPos();
  EXPECT_FLOAT_EQ(p.x, 11.0f);
  EXPECT_FLOAT_EQ(p.y, 2.0f);
  EXPECT_FLOAT_EQ(p.z, 10.0f);
  ASSERT_NE(item->GetMainBV(), nullptr);
  ASSERT_NE(item->GetViewBV(), nullptr);
  EXPECT_FLOAT_EQ(item->GetMainBV()->GetPos().x, 11.0f);
  EXPECT_FLOAT_EQ(item->GetViewBV()->GetPos().z, 10.0f);
  item->OnCurserOver(true, 0, 0);
  EXPECT_NE(item->GetFlag(EntBase::kFlagMouseOver), 0u);
  item->OnCurserOver(false, 0, 0);
  // Leaving the cursor does not clear the mouse-over flag here.
  EXPECT_NE(item->GetFlag(EntBase::kFlagMouseOver), 0u);  // only drawing clears it
}

TEST_F(ItemTest, StacksCountUpToTheirLimitAndNeverBelowZero) {
  auto potion = Make(10, 1);
  ASSERT_NE(potion, nullptr);
  EXPECT_TRUE(potion->IsDupItem());
  EXPECT_EQ(potion->GetDupNum(), 1);
  // The stack limit is 20. 18 + 5 stops at 20, which counts as full. 20 − 25 stops at 0 instead of
  // wrapping.
  potion->SetDupNum(18);
  EXPECT_EQ(potion->IncDupNum(5), 20u);
  EXPECT_TRUE(potion->IsFullOfDupItem());
  EXPECT_EQ(potion->DecDupNum(25), 0u);
  EXPECT_FALSE(potion->IsFullOfDupItem());

  // Counts above 32767 (from the server's inventory values): the cap holds.
  itemwrite::IniDoc doc = item_test::FixtureDoc();
  doc.Add("EntItem_10_1").Set("EnableDup", 32800);
  LoadDesc(doc);
  auto heap = Make(10, 1);
  ASSERT_NE(heap, nullptr);
  // The first argument, 32790, becomes the stack count. The checks below show it: 32790 + 20 is
  // capped at 32800, 32800 − 40 gives 32760, and 32760 + 30 gives 32790. All of these values lie
  // above 32767.
  heap->OnProtocolMainInterfaceInventoryData(32790, 10, 1, 7, 0, 2);
  EXPECT_EQ(heap->IncDupNum(20), 32800u);
  EXPECT_EQ(heap->DecDupNum(40), 32760u);
  EXPECT_EQ(heap->IncDupNum(30), 32790u);

  auto sword = Make(1, 1);
  EXPECT_FALSE(sword->IsDupItem());
}

TEST_F(ItemTest, ItemCountStopsAt65534AndAtZero) {
  auto item = Make(10, 1);
  // The count is set to 65533. The first increment gives 65534 and the second stays there. Later,
  // from 1, two decrements stop at 0.
  item->OnProtocolMainInterfaceInventoryData(65533, 10, 1, 0, 0, 0);
  EXPECT_EQ(item->IncItemCount(), 65534);
  EXPECT_EQ(item->IncItemCount(), 65534);
  item->OnProtocolMainInterfaceInventoryData(1, 10, 1, 0, 0, 0);
  EXPECT_EQ(item->DecItemCount(), 0);
  EXPECT_EQ(item->DecItemCount(), 0);
}

TEST_F(ItemTest, ContainersFillTheFirstFreeSlotAndOwnTheirContents) {
  auto bag = Make(12, 1);
  ASSERT_NE(bag, nullptr);
  ASSERT_EQ(bag->GetItemVec().size(), 3u);
  EXPECT_EQ(bag->GetConItemCount(), 0u);
  EXPECT_EQ(bag->GetItem(0), nullptr);
  // The bag has three slots. Potions with item index 7, 7 and 9 go to slots 0, 1 and 2. AddItem
  // returns the slot it used and stores it in the potion's slot index.
  for (int slot = 0; slot < 3; ++slot) {
    EntItem* potion = Make(10, 1).release();
    potion->SetItemIndex(static_cast<u16>(slot == 2 ? 9 : 7));
    EXPECT_EQ(bag->AddItem(potion), slot);
    EXPECT_EQ(potion->GetSlotIndex(), static_cast<u32>(slot));
  }
  auto spare = Make(1, 1);
  // Once all three slots are taken, AddItem returns −1. So do an InsItem into a taken slot, an
  // InsItem past the last slot, and a null item. The count stays at 3.
  EXPECT_EQ(bag->AddItem(spare.get()), -1);
  EXPECT_EQ(bag->InsItem(1, spare.get()), -1);  // taken
  EXPECT_EQ(bag->InsItem(3, spare.get()), -1);  // absent
  EXPECT_EQ(bag->AddItem(nullptr), -1);
  EXPECT_EQ(bag->GetConItemCount(), 3u);

  std::vector<EntItem*> found;
  // Only the two potions with item index 7 match, and they come back in slot order.
  EXPECT_EQ(bag->FindItem_AsKind(10, 1, 7, &found), 2u);
  EXPECT_EQ(found[0], bag->FindItem(0));
  EXPECT_EQ(found[1], bag->FindItem(1));
  EXPECT_EQ(bag->FindItem(3), nullptr);

  // GetItem takes the item out of its slot and hands it to the caller, so slot 1 reads empty
  // afterwards. Indices −1 and 3 give null.
  std::unique_ptr<EntItem> taken(bag->GetItem(1));
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(bag->FindItem(1), nullptr);
  EXPECT_EQ(bag->GetItem(-1), nullptr);
  EXPECT_EQ(bag->GetItem(3), nullptr);
  // Slot 1 is now the first free one, so the returned potion goes back there.
  EXPECT_EQ(bag->AddItem(taken.release()), 1);

  // Emptying slot 0 lets InsItem place the spare there, which brings the count back to 3. Removing
  // slot 3 fails because the bag has no such slot.
  EXPECT_TRUE(bag->RemoveItem(0));
  EXPECT_FALSE(bag->RemoveItem(3));
  EXPECT_EQ(bag->InsItem(0, spare.release()), 0);
  EXPECT_EQ(bag->GetConItemCount(), 3u);
  // The bag deletes what it holds (the sanitiser build sees a leak otherwise).
}

TEST_F(ItemTest, AnItemWithoutSlotsTakesNothing) {
  auto sword = Make(1, 1);
  auto potion = Make(10, 1);
  EXPECT_EQ(sword->AddItem(potion.get()), -1);
  EXPECT_EQ(sword->InsItem(0, potion.get()), -1);
  EXPECT_FALSE(sword->RemoveItem(0));
}

// The helm's job mask is 0x01 and it needs 10 and 20. In the rows, a player mask with any bit
// outside 0x01 fails (0x03, 0x02), while 0x01 and 0x00 pass. A 9 or a 19 fails the matching
// requirement.
TEST_F(ItemTest, EquipRulesWantEveryJobBitAndEachRequirement) {
  auto helm = Make(0, 1);
  // Job mask 1, requirements 10 and 20, range 12.
  helm->OnProtocolMainInterfaceItemDetail(0, 1, 0, 0, 30, 3, 0x01, 5, 1, 6, nullptr, 1, 10, 20, 0, 12, 0, 0, 0, 2);
  struct Case {
    unsigned char jobs;
    int a, b;
    unsigned short level;
    bool want;
  } cases[] = {{0x01, 10, 20, 0, true},  {0x03, 10, 20, 0, false}, {0x02, 99, 99, 9, false},
               {0x01, 9, 20, 0, false},  {0x01, 10, 19, 0, false}, {0x00, 10, 20, 0, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(helm->IsEnableEquip(c.jobs, c.a, c.b, c.level), c.want)
        << int(c.jobs) << " " << c.a << " " << c.b << " " << c.level;
  }
  // The grade adds a level limit of 5, which level 4 misses and level 5 meets. Range 12 is
  // inclusive. The sword, still at its default range, reaches 8.
  helm->SetRare(1, 1);  // level requirement 5
  EXPECT_FALSE(helm->IsEnableEquip(0x01, 10, 20, 4));
  EXPECT_TRUE(helm->IsEnableEquip(0x01, 10, 20, 5));
  EXPECT_TRUE(helm->IsAtkEnableRange(12.0f));
  EXPECT_FALSE(helm->IsAtkEnableRange(12.5f));
  auto sword = Make(1, 1);
  EXPECT_TRUE(sword->IsAtkEnableRange(8.0f));
  EXPECT_FALSE(sword->IsAtkEnableRange(8.5f));
  EXPECT_FLOAT_EQ(sword->EffRange(), 8.0f);
}

TEST_F(ItemTest, ProtocolSettersFillTheirFields) {
  auto sword = Make(1, 1);
  // The inventory arguments are count, type, subtype, item index, one further value and bag
  // number. The count, 3, also becomes the count dice.
  sword->OnProtocolMainInterfaceInventoryData(3, 1, 1, 44, 9, 2);
  EXPECT_EQ(sword->GetItemCount(), 3);
  EXPECT_EQ(sword->GetCountDice(), 3);
  EXPECT_EQ(sword->GetItemIndex(), 44);
  EXPECT_EQ(sword->GetBagNumber(), 2);
  sword->OnProtocolMainInterfaceItemDetail(1, 1, 0, 0, 30, 3, 0x05, 1200, 2, 6, nullptr, 1, 10, 20, 0, 9, 0, 0, 0, 4);
  EXPECT_EQ(sword->GetDefense(), 30);
  EXPECT_EQ(sword->GetDetailValue(), 3);
  EXPECT_EQ(sword->GetJobMask(), 0x05);
  EXPECT_EQ(sword->GetSpeed(), 1200u);
  EXPECT_EQ(sword->GetCountDice(), 2);
  EXPECT_EQ(sword->GetTypeDice(), 6u);
  EXPECT_EQ(sword->GetCoverType(), 1);
  EXPECT_EQ(sword->GetStatLimit1(), 10);
  EXPECT_EQ(sword->GetStatLimit2(), 20);
  EXPECT_EQ(sword->GetRange(), 9);
  EXPECT_EQ(sword->GetAddDice(), 4u);
  // A stack keeps its count against the detail's count.
  auto potion = Make(10, 1);
  potion->SetDupNum(7);
  // The detail's count of 2 does not replace the stack count of 7.
  potion->OnProtocolMainInterfaceItemDetail(10, 1, 0, 0, 0, 0, 0, 0, 2, 0, nullptr, 0, 0, 0, 0, 8, 0, 0, 0, 0);
  EXPECT_EQ(potion->GetDupNum(), 7);
  // A buy marks the item grouped and sets its count (5), price (250), type dice (4), stack count
  // (9), defense (11) and second stat limit (2).
  potion->OnProtocolCommerceBuy(5, 10, 1, nullptr, 250, 4, 9, 11, 0, 0, 1, 2);
  EXPECT_TRUE(potion->IsGrouped());
  EXPECT_EQ(potion->GetItemCount(), 5);
  EXPECT_EQ(potion->GetPrice(), 250);
  EXPECT_EQ(potion->GetTypeDice(), 4u);
  EXPECT_EQ(potion->GetDupNum(), 9);
  EXPECT_EQ(potion->GetDefense(), 11);
  EXPECT_EQ(potion->GetStatLimit2(), 2);
  // The first value is the bag and the second the slot.
  potion->OnChgSlot(3, 12);
  EXPECT_EQ(potion->GetBagNumber(), 3);
  EXPECT_EQ(potion->GetSlotIndex(), 12u);
}

TEST_F(ItemTest, ShapesAndLinksAreLookedUpByKey) {
  auto sword = Make(1, 1);
  // Shape (0, 1) selects model 0 but has no link, so the current link is null. Shape (0, 0) has
  // one. Shape (3, 0) fails because there are only three models.
  EXPECT_TRUE(sword->ChgShape(0, 1));  // no link (0, 1)
  EXPECT_EQ(sword->GetCurMdl(), sword->ChgMdlShape(0));
  EXPECT_EQ(sword->GetCurLink(), nullptr);
  EXPECT_TRUE(sword->ChgShape(0, 0));
  EXPECT_NE(sword->GetCurLink(), nullptr);
  EXPECT_FALSE(sword->ChgShape(3, 0));
  // GetLinkType also makes that link current. After (0, 2) a link is selected, and after (1, 3),
  // whose link is "None", the current link is null. A pair with no entry reads type 0.
  EXPECT_EQ(sword->GetLinkType(0, 2), 7);
  EXPECT_NE(sword->GetCurLink(), nullptr);
  EXPECT_EQ(sword->GetLinkType(1, 3), 9);  // type stored, link "None"
  EXPECT_EQ(sword->GetCurLink(), nullptr);
  EXPECT_EQ(sword->GetLinkType(1, 1), 0);
  RcLink* link = sword->ChgLinkShape(0, 0);
  ASSERT_NE(link, nullptr);
  EXPECT_FLOAT_EQ(link->GetMatrix().m[3][1], -2.3f);
  // Skin and texture lookups answer −1 for pairs without an entry.
  EXPECT_EQ(sword->GetTexSkin(1, 2), 5);
  EXPECT_EQ(sword->GetTexSkin(0, 0), -1);
  EXPECT_EQ(sword->GetTexIndex(0, 1), 3);
  EXPECT_EQ(sword->GetTexIndex(1, 2), -1);
}

TEST_F(ItemTest, HugeLinkBoundsAreCutInsteadOfWalkedForever) {
  itemwrite::IniDoc doc = item_test::FixtureDoc();
  // With both link bounds at 2000000000, creation must still finish and find link (0, 2) of type
  // 7, and it must record at least one error.
  doc.Add("Public").Set("LinkTypeEnd", 2000000000).Set("LinkSubTypeEnd", 2000000000);
  LoadDesc(doc);
  MarkErrors();
  auto sword = Make(1, 1);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->GetLinkType(0, 2), 7);
  EXPECT_FALSE(NewErrors().empty());
}

TEST_F(ItemTest, ACopyOfAPrototypeSharesResourcesButNotContents) {
  auto proto = Make(12, 1);
  proto->AddItem(Make(10, 1).release());
  proto->OnProtocolMainInterfaceItemDetail(12, 1, 0, 0, 7, 0, 0x03, 0, 0, 0, nullptr, 0, 0, 0, 0, 8, 0, 0, 0, 0);
  EntItem copy;
  // Assigning from a prototype copies name, kind and detail fields, and it keeps the three slots
  // empty rather than copying the contained potion. The copy gets a main volume of its own, while
  // models, links, skins, pictures and sounds are the same as the source's.
  copy = *proto;
  EXPECT_EQ(copy.GetName(), "Bag");
  EXPECT_EQ(copy.GetType(), 12u);
  EXPECT_EQ(copy.GetItemVec().size(), 3u);
  EXPECT_EQ(copy.GetConItemCount(), 0u);
  EXPECT_EQ(copy.GetDefense(), 7);
  EXPECT_EQ(copy.GetJobMask(), 0x03);
  EXPECT_NE(copy.GetMainBV(), nullptr);
  EXPECT_NE(copy.GetMainBV(), proto->GetMainBV());

  auto sword = Make(1, 1);
  EntItem other;
  other = *sword;
  // Assigning twice over the same item must leave it intact and equal to the source.
  other = *sword;  // again: the first copy's parts are released
  ASSERT_EQ(other.TotalMdlShape(), 3);
  EXPECT_EQ(other.ChgMdlShape(0), sword->ChgMdlShape(0));
  EXPECT_EQ(other.GetLinkType(0, 2), 7);
  EXPECT_EQ(other.GetTexSkin(1, 2), 5);
  EXPECT_EQ(other.GetItfTex(), sword->GetItfTex());
  EXPECT_EQ(other.GetSound(2), "NONE");
}

TEST_F(ItemTest, TheCursorCarriesTheItemsDetailPictureAndDeletesItAtShutdown) {
  EntItem* sword = Make(1, 1).release();
  Cursor* cursor = Cursor::GetInst();
  // The cursor takes the item and shows the item's detail picture, 256 pixels wide, as its icon.
  // After Destroy the cursor holds no item.
  ASSERT_TRUE(cursor->SetItem(sword));
  ASSERT_NE(cursor->GetIconTex(), nullptr) << "the sword's detail picture";
  EXPECT_EQ(cursor->GetIconTex()->GetWidth(), 256u);  // the fixture's picture, drawn whole
  // Nobody else holds an item the cursor still carries at shutdown.
  cursor->Destroy();
  EXPECT_EQ(cursor->GetItem(), nullptr);
}

}  // namespace
