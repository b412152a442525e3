// The inventory: bags shown from the character, items placed and removed
// at the one element they belong in, free slots, money, and where an item
// may be worn.
#include <gtest/gtest.h>

#include "Dwarf_T.h"
#include "ItemPanelTestSupport.h"
#include "panel/BagPanel.h"
#include "panel/ItemSlots.h"

namespace item_panels {
namespace {

// Each test gets a bag panel built on the base fixture's interface ui_ and a fresh character from
// MakeCharacter.
class BagPanelTest : public ItemPanelTest {
 protected:
  void SetUp() override {
    ItemPanelTest::SetUp();
    // If the base set-up failed fatally, ui_ is not usable, so the panel is not created.
    if (HasFatalFailure()) return;
    _BagPanelDesc desc;
    desc.pInterface = &ui_;
    ASSERT_TRUE(bag_.Create(&desc));
    me_ = MakeCharacter();
  }
  void TearDown() override {
    // The panel is reset before the character is released, because its elements may still point at
    // that character's items.
    bag_.Reset();
    me_.reset();
    ItemPanelTest::TearDown();
  }
  // Puts an item into the character's bag at a position.
  EntItem* Carry(ItemId what, u8 bag, u8 position) {
    // The equipment takes ownership of the item; the tests check the returned pointer against null
    // to see whether it was inserted.
    std::unique_ptr<EntItem> item = Make(what);
    return me_->GetEquip().InsertItem(bag, position, item);
  }

  BagPanel bag_;
  std::unique_ptr<EntChar> me_;
};

TEST_F(BagPanelTest, ABagIsShownFromTheCharacterAndBecomesTheCurrentBag) {
  EntItem* potion = Carry(kPotion, 2, 0);
  EntItem* scroll = Carry(kScroll, 2, 15);
  EntItem* sword = Carry(kSword, 0, 8);
  ASSERT_NE(potion, nullptr);
  ASSERT_NE(scroll, nullptr);
  ASSERT_NE(sword, nullptr);
  // Bag slots show in elements 2111 plus the position, whatever the bag: bag 2 position 0 gives
  // 2111, position 15 gives 2126.
  bag_.ShowBag(2, me_.get());
  EXPECT_EQ(bag_.GetCurBag(), 2u);
  EXPECT_EQ(Shown(2111), potion);
  EXPECT_EQ(Shown(2126), scroll);
  EXPECT_EQ(Shown(2112), nullptr);
  // Bag 0 is the worn equipment, shown at 2011 plus the position: the sword at 8 lands in 2019.
  bag_.ShowBag(0, me_.get());
  EXPECT_EQ(Shown(2019), sword);
  EXPECT_EQ(bag_.GetCurBag(), 2u) << "the equipment is no current bag";

  // Another bag replaces what was shown; a bag that has no tab changes nothing.
  bag_.ShowBag(1, me_.get());
  EXPECT_EQ(Shown(2111), nullptr);
  EXPECT_EQ(bag_.GetCurBag(), 1u);
  Carry(kPotion, 1, 3);
  // Bag numbers with no tab, up to the largest u32, leave bag 1 as the current bag.
  for (u32 hostile : {5u, 200u, 0xFFFFFFFFu}) {
    bag_.ShowBag(hostile, me_.get());
    EXPECT_EQ(bag_.GetCurBag(), 1u) << hostile;
  }
}

TEST_F(BagPanelTest, PlaceAndRemoveNameTheSameElement) {
  bag_.ShowBag(1, me_.get());
  const struct {
    ItemId what;
    u8 bag;
    u32 position;
    u32 element;  // 0: not shown here
  } kCases[] = {
      {kSword, 0, 8, 2019},   {kHelmet, 0, 4, 2015},  {kRing, 0, 0, 2011},
      {kRing, 0, 6, 2017},    // a second ring sits in its own element
      {kPotion, 1, 0, 2111},  {kPotion, 1, 15, 2126}, {kPotion, 2, 3, 0},  // not the bag shown
      {kPotion, 1, 16, 0},    {kPotion, 1, 40000, 0}, {kSword, 0, 9, 0},   // beyond the slots
      {kPouch, 2, 0, 2202},   {kPouch, 4, 0, 2204},   {kPouch, 5, 0, 0},
  };
  for (const auto& c : kCases) {
    std::unique_ptr<EntItem> item = MakeAt(c.what, c.bag, c.position);
    Dwarf_T* placed = bag_.PlaceItem(item.get());
    // An element of 0 means PlaceItem and RemoveItem must both answer null.
    if (c.element == 0) {
      EXPECT_EQ(placed, nullptr) << c.what.type << " at " << int(c.bag) << "/" << c.position;
      EXPECT_EQ(bag_.RemoveItem(item.get()), nullptr);
      continue;
    }
    ASSERT_NE(placed, nullptr) << c.element;
    EXPECT_EQ(placed->Get_ID(), c.element);
    EXPECT_EQ(Shown(c.element), item.get());
    EXPECT_EQ(bag_.RemoveItem(item.get()), placed);
    EXPECT_EQ(Shown(c.element), nullptr);
  }
  // A bag item of number 0 is no bag.
  std::unique_ptr<EntItem> empty = MakeAt(kPouch, 2, 0);
  // A pouch normally shows in 2200 plus its bag number, but one whose item number is 0 is refused.
  empty->SetItemID(0);
  EXPECT_EQ(bag_.PlaceItem(empty.get()), nullptr);
}

// RemoveItem empties an element only when the element holds that same item. Another item whose
// position points there is not enough.
TEST_F(BagPanelTest, RemovingAnItemLeavesAnotherItemInItsElementAlone) {
  bag_.ShowBag(1, me_.get());
  std::unique_ptr<EntItem> shown = MakeAt(kPotion, 1, 4);
  std::unique_ptr<EntItem> other = MakeAt(kScroll, 1, 4);
  ASSERT_NE(bag_.PlaceItem(shown.get()), nullptr);
  EXPECT_EQ(bag_.RemoveItem(other.get()), nullptr);
  EXPECT_EQ(Shown(2115), shown.get());
  // The worn sword and a sword whose position names another element.
  std::unique_ptr<EntItem> sword = MakeAt(kSword, 0, 8);
  ASSERT_NE(bag_.PlaceItem(sword.get()), nullptr);
  std::unique_ptr<EntItem> moved = MakeAt(kSword, 0, 7);
  EXPECT_EQ(bag_.RemoveItem(moved.get()), nullptr);
  EXPECT_EQ(Shown(2019), sword.get());
}

TEST_F(BagPanelTest, FreeSlotsHasBagMoneyAndReset) {
  bag_.ShowBag(1, me_.get());
  EXPECT_EQ(bag_.FirstFreeSlot(), 0u);
  // A bag has 16 slots, 0 to 15. When all are full, FirstFreeSlot answers 16.
  for (u8 p = 0; p < 16; ++p) ASSERT_NE(Carry(kPotion, 1, p), nullptr) << int(p);
  // The panel reads the character only when ShowBag is called, so the bag is shown again after
  // each change.
  bag_.ShowBag(1, me_.get());
  EXPECT_EQ(bag_.FirstFreeSlot(), 16u);
  std::unique_ptr<EntItem> taken = me_->GetEquip().TakeItemAt(1, 9, 0);
  ASSERT_NE(taken, nullptr);
  bag_.ShowBag(1, me_.get());
  // Taking the potion at position 9 leaves 9 as the lowest free slot.
  EXPECT_EQ(bag_.FirstFreeSlot(), 9u);

  EXPECT_TRUE(bag_.HasBag(0));
  EXPECT_FALSE(bag_.HasBag(2));
  // HasBag follows the pouch elements. Placing the character's bag 2 turns it on, while bags 3 and
  // 9 stay off.
  bag_.PlaceItem(me_->GetEquip().GetBag(2));
  EXPECT_TRUE(bag_.HasBag(2));
  EXPECT_FALSE(bag_.HasBag(3));
  EXPECT_FALSE(bag_.HasBag(9));

  bag_.SetMoney(1234);
  EXPECT_EQ(bag_.GetMoney(), 1234u);
  // The money also appears as decimal text in element 2221.
  EXPECT_EQ(Text(2221), "1234");

  bag_.SetUsePending(taken.get());
  // Reset clears the pending use, the shown items and the free-slot count together.
  bag_.Reset();
  EXPECT_FALSE(bag_.GetUsePending().IsSet());
  EXPECT_EQ(Shown(2111), nullptr);
  EXPECT_EQ(bag_.FirstFreeSlot(), 0u);
}

// EquipTargets answers one flag per equipment position. Only rings have two positions, 0 and 6,
// and faces, potions, pouches, scrolls and gold have none.
TEST_F(BagPanelTest, EachKindMayBeWornOnlyInItsOwnEmptySlot) {
  const struct {
    ItemId what;
    std::vector<u32> targets;
  } kKinds[] = {{kRing, {0, 6}},  {kArmour, {1}}, {kTrousers, {2}}, {kHood, {3}},   {kHelmet, {4}},
                {kCharm, {5}},    {kShield, {7}}, {kSword, {8}},    {kGreatSword, {8}}, {kWarAxe, {8}},
                {kFace, {}},      {kPotion, {}},  {kPouch, {}},     {kScroll, {}},   {kGold, {}}};
  for (const auto& c : kKinds) {
    std::unique_ptr<EntItem> item = Make(c.what);
    const BagPanel::EquipFlags flags = bag_.EquipTargets(item.get(), me_.get());
    BagPanel::EquipFlags expected{};
    for (u32 j : c.targets) expected[j] = true;
    EXPECT_EQ(flags, expected) << "kind " << c.what.type << " number " << c.what.id;
  }
  // An occupied slot takes nothing; the second ring slot is still free.
  std::unique_ptr<EntItem> ring = MakeAt(kRing, 0, 0);
  bag_.PlaceItem(ring.get());
  std::unique_ptr<EntItem> another = Make(kRing);
  BagPanel::EquipFlags flags = bag_.EquipTargets(another.get(), me_.get());
  EXPECT_FALSE(flags[0]);
  EXPECT_TRUE(flags[6]);
  // Index 9 is beyond the equipment positions and is never offered.
  EXPECT_FALSE(flags[9]);
  bag_.RemoveItem(ring.get());
}

// A worn shield at 7 closes position 8 to the great sword and war axe but not to the sword. A worn
// great sword or axe closes 7 to the shield.
TEST_F(BagPanelTest, TwoHandedWeaponsAndShieldsExcludeEachOther) {
  std::unique_ptr<EntItem> shield = MakeAt(kShield, 0, 7);
  std::unique_ptr<EntItem> greatSword = Make(kGreatSword), axe = Make(kWarAxe), sword = Make(kSword);
  bag_.PlaceItem(shield.get());
  EXPECT_FALSE(bag_.EquipTargets(greatSword.get(), me_.get())[8]);
  EXPECT_FALSE(bag_.EquipTargets(axe.get(), me_.get())[8]);
  EXPECT_TRUE(bag_.EquipTargets(sword.get(), me_.get())[8]);
  bag_.RemoveItem(shield.get());

  const struct {
    ItemId worn;
    bool shieldFits;
  } kWorn[] = {{kGreatSword, false}, {kWarAxe, false}, {kSword, true}};
  for (const auto& c : kWorn) {
    std::unique_ptr<EntItem> weapon = MakeAt(c.worn, 0, 8);
    bag_.PlaceItem(weapon.get());
    std::unique_ptr<EntItem> offered = Make(kShield);
    EXPECT_EQ(bag_.EquipTargets(offered.get(), me_.get())[7], c.shieldFits) << c.worn.id;
    bag_.RemoveItem(weapon.get());
  }
}

TEST_F(BagPanelTest, RequirementsTheCharacterDoesNotMeetRefuseEverySlot) {
  std::unique_ptr<EntItem> helmet = Make(kHelmet);
  // Class bits 0x04, the two requirements 30 and 20.
  helmet->OnProtocolMainInterfaceItemDetail(0, 1, 0, 0, 0, 0, 0x04, 0, 0, 0, nullptr, 0, 30, 20, 0, 0, 0, 0, 0, 0);
  CharStatus& status = me_->GetStatus();
  const struct {
    u8 classBit;
    u32 first, third;
    bool fits;
  } kChars[] = {{0x04, 30, 20, true}, {0x02, 30, 20, false}, {0x04, 29, 20, false}, {0x04, 30, 19, false}};
  for (const auto& c : kChars) {
    status.byClassBit = c.classBit;
    status.dwValue[1] = c.first;
    status.dwValue[3] = c.third;
    EXPECT_EQ(bag_.EquipTargets(helmet.get(), me_.get())[4], c.fits) << int(c.classBit) << " " << c.first;
  }
  // A null character or a null item gives all flags off.
  EXPECT_EQ(bag_.EquipTargets(helmet.get(), nullptr), BagPanel::EquipFlags{});
  EXPECT_EQ(bag_.EquipTargets(nullptr, me_.get()), BagPanel::EquipFlags{});
}

TEST_F(BagPanelTest, EquipmentColoursGoBackToNormal) {
  // The nine equipment elements 2011 to 2019 are tinted first, so the test shows the colour reset
  // reaching each of them.
  for (u32 id = 2011; id <= 2019; ++id) ui_.Get_Deco(id)->Set_Color(0x32FF0000);
  bag_.ClearEquipColours();
  for (u32 id = 2011; id <= 2019; ++id) EXPECT_EQ(Colour(id), item_slots::kNormalColour) << id;
}

}  // namespace
}  // namespace item_panels
