#pragma once
// The demo character's belongings on the server's side: its status and
// money, the inventory it enters with (a sword worn; potions, an elixir, the
// town-portal scroll and wolf pelts carried) with the details of each item,
// using items and potions, moving items between places, dropping items and
// money onto the ground and picking them up again, shop 1, which sells a
// few items of the demo catalogue and buys back at half the price, and its
// magic lessons (frost shard and ward, paid from the purse). The
// experience the fights give raises the level every 100 points.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "DemoCombat.h"
#include "DemoWorld.h"

namespace peers {

struct DemoItem {
  std::uint16_t kind = 0, number = 0;
  std::uint8_t count = 1;
};

class DemoItems {
 public:
  static constexpr std::uint16_t kStatus = 0x0106;
  static constexpr std::uint16_t kInventory = 0x0107;
  static constexpr std::uint16_t kDetail = 0x0204;
  static constexpr std::uint16_t kUseItem = 0x0208;
  static constexpr std::uint16_t kUsePotion = 0x020A;
  static constexpr std::uint16_t kDropItem = 0x020B;
  static constexpr std::uint16_t kDropMoney = 0x0212;
  static constexpr std::uint16_t kMoveItem = 0x0214;
  static constexpr std::uint16_t kGroundAppear = 0x0401;
  static constexpr std::uint16_t kGroundDisappear = 0x0402;
  static constexpr std::uint16_t kPickUp = 0x0509;
  static constexpr std::uint16_t kLevel = 0x050D;
  static constexpr std::uint16_t kShopList = 0x0703;
  static constexpr std::uint16_t kBuy = 0x0704;
  static constexpr std::uint16_t kSell = 0x0705;
  static constexpr std::uint16_t kShopDetail = 0x0706;
  static constexpr std::uint16_t kMagicLessons = 0x0701;
  static constexpr std::uint16_t kLearnMagic = 0x0702;
  static constexpr std::uint8_t kBags = 4;
  static constexpr std::uint8_t kPlaces = 16;
  static constexpr std::uint32_t kExpPerLevel = 100;
  static constexpr std::uint8_t kLargestStack = 20;
  // The demo account's strength, dexterity, intelligence and vitality.
  static constexpr std::array<std::uint16_t, 4> kDemoAttributes = {30, 12, 14, 13};

  DemoItems();

  // Hooks the belongings into the world; both must outlive the world's use.
  void AttachTo(DemoWorld& world, DemoCombat& combat);

  // The chosen character's level, as the account lists it; the fights'
  // experience raises it from there.
  void SetLevel(std::uint8_t level) { level_ = start_level_ = level; }
  // The chosen character's strength, dexterity, intelligence and vitality.
  void SetAttributes(const std::array<std::uint16_t, 4>& attributes) { attributes_ = attributes; }
  std::uint32_t money() const { return money_; }
  const DemoItem* At(std::uint8_t bag, std::uint8_t place) const;
  // The magics learned in lessons, in order.
  const std::vector<std::uint8_t>& learned() const { return learned_; }

  // What the loot, the bank and the exchange move (DemoLoot.h): an item
  // into bag 1 (onto a stack of it, else the first free place; false when
  // none), an item taken out whole, money in or out (false, and nothing
  // changes, when the purse cannot give it).
  bool Receive(const DemoItem& item, std::uint8_t* place);
  // An item into this place of a carried bag: an empty place, or one whose
  // stack of the same item it joins (false, and nothing changes, else).
  bool ReceiveAt(const DemoItem& item, std::uint8_t bag, std::uint8_t place);
  bool Take(std::uint8_t bag, std::uint8_t place, DemoItem* item);
  bool ChangeMoney(std::int64_t amount);

 private:
  struct Offer {
    DemoItem item;
    std::uint32_t price;
  };
  struct Ground {
    DemoItem item;
    float x, z;
  };

  DemoItem* Find(std::uint8_t bag, std::uint8_t place);
  bool Stacks(const DemoItem& item) const;
  // Where an item goes in bag 1: onto a stack of it, else the first free place.
  bool PlaceFor(const DemoItem& item, std::uint8_t* place) const;
  Bytes StatusFrame(std::uint32_t experience) const;
  static Bytes DetailFields(const DemoItem& item);
  void Status(const DemoCombat& combat, DemoWorld::Frames* out) const;
  void Inventory(DemoWorld::Frames* out) const;
  void Detail(const Bytes& fields, DemoWorld::Frames* out) const;
  void Use(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out);
  void Move(const Bytes& fields, DemoWorld::Frames* out);
  void DropItem(const Bytes& fields, DemoWorld::Frames* out);
  void DropMoney(const Bytes& fields, DemoWorld::Frames* out);
  void PickUp(const Bytes& fields, DemoWorld::Frames* out);
  void ShopList(DemoWorld::Frames* out) const;
  void ShopDetail(const Bytes& fields, DemoWorld::Frames* out) const;
  void Buy(const Bytes& fields, DemoWorld::Frames* out);
  void Sell(const Bytes& fields, DemoWorld::Frames* out);
  void MagicLessons(DemoWorld::Frames* out) const;
  void LearnMagic(const DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out);
  void CheckLevel(const DemoWorld& world, const DemoCombat& combat, DemoWorld::Frames* out);

  std::map<std::uint16_t, DemoItem> places_;  // bag * 256 + place
  std::vector<Offer> shop_;
  struct Lesson {
    std::uint8_t magic;
    std::uint32_t price;
  };
  std::vector<Lesson> lessons_;
  std::vector<std::uint8_t> learned_;
  std::map<std::uint32_t, Ground> ground_;
  std::uint32_t next_ground_ = 0x7000;
  std::array<std::uint16_t, 4> attributes_ = kDemoAttributes;
  std::uint32_t money_ = 1000;
  std::uint32_t start_level_ = 7;
  std::uint32_t level_ = 7;
};

}  // namespace peers
