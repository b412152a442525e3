/*
 * Keeps the chosen character's belongings for the demo server: its bags, purse, items on the
 * ground, shop 1, magic lessons and level. AttachTo registers one world request hook per request
 * id, and each hook runs a private handler that pushes its answer frames into the world's output.
 * All handlers share places_ (keyed by bag and place), money_, ground_ and level_. Each handler
 * reads its fields with WireReader; a short read gives either no answer or a refusal frame,
 * depending on the handler. Otherwise the handler changes that state and answers under the id it
 * was called for, except Use, which answers potions under kUsePotion.
 */
#include "DemoItems.h"

namespace peers {

namespace {

// Money on the ground is kind 14, with the amount in the item's number field; PickUp adds it to
// the purse instead of giving it a place.
constexpr std::uint16_t kMoneyKind = 14;
constexpr std::uint16_t kTownScrollKind = 10;
// Only kind 10 with number 8 can be used as the town scroll; kind 10 with another number, such as
// the pelts (100), stacks but is refused by Use.
constexpr std::uint16_t kTownScroll = 8;
constexpr std::uint16_t kStackKind = 13;
constexpr std::uint16_t kInstantKind = 18;
constexpr std::uint16_t kPeltNumber = 100;
constexpr std::uint8_t kOk = 0;
constexpr std::uint8_t kRefused = 1;
constexpr std::uint8_t kCannotLearn = 4;  // a lesson refused: the client says so
constexpr std::uint32_t kShopId = 1;

// The bag goes in the high byte and the place in the low byte, so the map orders entries by bag,
// then place. For example, bag 1 place 3 gives 259, and Inventory splits the key back apart.
std::uint16_t Key(std::uint8_t bag, std::uint8_t place) { return static_cast<std::uint16_t>(bag * 256 + place); }

}  // namespace

DemoItems::DemoItems() {
  // Bag 0 holds the worn places; the sword sits at place 8 there, and Sell refuses anything in bag
  // 0.
  places_[Key(0, 8)] = {1, 1, 1};                    // the short sword, worn
  places_[Key(1, 0)] = {kStackKind, 1, 5};            // healing draughts
  places_[Key(1, 1)] = {kStackKind, 2, 3};            // mana draughts
  places_[Key(1, 2)] = {kInstantKind, 1, 2};          // elixirs
  places_[Key(1, 3)] = {kTownScrollKind, kTownScroll, 1};
  places_[Key(1, 4)] = {kTownScrollKind, kPeltNumber, 4};  // wolf pelts
  // An offer's position in this vector is the index that ShopDetail and Buy read; index 0 is the
  // healing draught at 20.
  shop_ = {{{kStackKind, 1, 1}, 20},  {{kStackKind, 2, 1}, 25}, {{kInstantKind, 1, 1}, 60},
           {{kTownScrollKind, kTownScroll, 1}, 40}, {{1, 1, 1}, 150}, {{2, 1, 1}, 120}, {{0, 1, 1}, 100}};
  // Each lesson is a magic numbered from 1 and its price: magic 5 costs 60 and magic 7 costs 80.
  lessons_ = {{5, 60}, {7, 80}};
}

void DemoItems::AttachTo(DemoWorld& world, DemoCombat& combat) {
  using Fields = const Bytes&;
  using Out = DemoWorld::Frames*;
  // Status reads the fights' experience when the request arrives, so the frame shows the current
  // total.
  world.AddRequestHook(kStatus, [this, &combat](DemoWorld&, Fields, Out out) { Status(combat, out); });
  world.AddRequestHook(kInventory, [this](DemoWorld&, Fields, Out out) { Inventory(out); });
  world.AddRequestHook(kDetail, [this](DemoWorld&, Fields f, Out out) { Detail(f, out); });
  world.AddRequestHook(kUseItem, [this](DemoWorld& w, Fields f, Out out) { Use(w, f, out); });
  world.AddRequestHook(kMoveItem, [this](DemoWorld&, Fields f, Out out) { Move(f, out); });
  world.AddRequestHook(kDropItem, [this](DemoWorld&, Fields f, Out out) { DropItem(f, out); });
  world.AddRequestHook(kDropMoney, [this](DemoWorld&, Fields f, Out out) { DropMoney(f, out); });
  world.AddRequestHook(kPickUp, [this](DemoWorld&, Fields f, Out out) { PickUp(f, out); });
  world.AddRequestHook(kShopList, [this](DemoWorld&, Fields, Out out) { ShopList(out); });
  world.AddRequestHook(kShopDetail, [this](DemoWorld&, Fields f, Out out) { ShopDetail(f, out); });
  world.AddRequestHook(kBuy, [this](DemoWorld&, Fields f, Out out) { Buy(f, out); });
  world.AddRequestHook(kSell, [this](DemoWorld&, Fields f, Out out) { Sell(f, out); });
  world.AddRequestHook(kMagicLessons, [this](DemoWorld&, Fields, Out out) { MagicLessons(out); });
  world.AddRequestHook(kLearnMagic, [this](DemoWorld& w, Fields f, Out out) { LearnMagic(w, f, out); });
  // The fights' experience comes first; a level follows when it is enough.
  for (std::uint16_t strike : {DemoCombat::kAttackNpc, DemoCombat::kMagicNpc}) {
    world.AddRequestHook(strike, [this, &combat](DemoWorld& w, Fields, Out out) { CheckLevel(w, combat, out); });
  }
}

// The pointer points into the std::map, so it stays valid when other entries are inserted and only
// dangles once its own entry is erased.
const DemoItem* DemoItems::At(std::uint8_t bag, std::uint8_t place) const {
  const auto found = places_.find(Key(bag, place));
  return found != places_.end() ? &found->second : nullptr;
}

DemoItem* DemoItems::Find(std::uint8_t bag, std::uint8_t place) {
  const auto found = places_.find(Key(bag, place));
  return found != places_.end() ? &found->second : nullptr;
}

bool DemoItems::Stacks(const DemoItem& item) const {
  return item.kind == kStackKind || item.kind == kInstantKind || item.kind == kTownScrollKind;
}

bool DemoItems::PlaceFor(const DemoItem& item, std::uint8_t* place) const {
  // An existing stack below 20 pieces comes before an empty place. For example, a healing draught
  // finds (1,0), which holds 5. Only bag 1 is searched, and the function returns false when all 16
  // places there are taken and no stack has room.
  if (Stacks(item)) {
    for (std::uint8_t p = 0; p < kPlaces; ++p) {
      const DemoItem* there = At(1, p);
      if (there != nullptr && there->kind == item.kind && there->number == item.number && there->count < kLargestStack) {
        *place = p;
        return true;
      }
    }
  }
  for (std::uint8_t p = 0; p < kPlaces; ++p) {
    if (At(1, p) == nullptr) {
      *place = p;
      return true;
    }
  }
  return false;
}

Bytes DemoItems::StatusFrame(std::uint32_t experience) const {
  // The status shows where the current level began and where the next one starts: experience 250
  // gives 200 and 300.
  const std::uint32_t levelStart = experience / kExpPerLevel * kExpPerLevel;
  Wire w;
  w.u8(level_);
  for (std::uint32_t v : attributes_) w.u16(v);
  for (std::uint32_t v : {2, 120, 40, 95, 18, 10, 5, 4}) w.u16(v);
  w.u32(experience).u32(levelStart).u32(levelStart + kExpPerLevel);
  w.u8(3).u8(2).u8(1).u8(0).u16(1).u32(money_);
  return w.Frame(kStatus);
}

Bytes DemoItems::DetailFields(const DemoItem& item) {
  // Weapons and armour carry dice and defense; everything else plain values.
  const bool gear = item.kind <= 5;
  return Wire().u8(1).u16(gear ? 8 : 0).u8(gear ? 2 : 0).u8(gear ? 6 : 0).u8(gear ? 1 : 0).u8(0).u8(gear ? 3 : 0)
      .u16(0).u16(0).u32(0).bytes();
}

void DemoItems::Status(const DemoCombat& combat, DemoWorld::Frames* out) const {
  out->push_back(StatusFrame(combat.experience()));
}

void DemoItems::Inventory(DemoWorld::Frames* out) const {
  Wire w;
  w.u8(static_cast<std::uint32_t>(places_.size()));
  for (const auto& [key, item] : places_) {
    // Each entry carries its kind, number, a zero, a 1, its place (low byte of the key), its count
    // and its bag (high byte).
    w.u16(item.kind).u16(item.number).u32(0).u8(1).u8(key & 0xFF).u8(item.count).u8(key >> 8);
  }
  out->push_back(w.Frame(kInventory));
}

void DemoItems::Detail(const Bytes& fields, DemoWorld::Frames* out) const {
  WireReader read(fields);
  const std::uint8_t bag = static_cast<std::uint8_t>(read.u8()), place = static_cast<std::uint8_t>(read.u8());
  // A short request, or one naming an empty place, gets no answer at all.
  if (!read.ok()) return;
  const DemoItem* item = At(bag, place);
  if (item == nullptr) return;
  out->push_back(Wire().u8(kOk).u8(bag).u8(place).raw(DetailFields(*item)).Frame(kDetail));
}

void DemoItems::Use(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint8_t bag = static_cast<std::uint8_t>(read.u8()), place = static_cast<std::uint8_t>(read.u8());
  if (!read.ok()) return;
  DemoItem* item = Find(bag, place);
  // Potions are kinds 13 and 18, the scroll is kind 10 number 8, and anything else, an empty place
  // included, is refused.
  const bool potion = item != nullptr && (item->kind == kStackKind || item->kind == kInstantKind);
  const bool scroll = item != nullptr && item->kind == kTownScrollKind && item->number == kTownScroll;
  if (!potion && !scroll) {
    out->push_back(Wire().u8(kRefused).u8(bag).u8(place).Frame(kUseItem));
    return;
  }
  // Erasing leaves item dangling, but potion and scroll were already decided from it, so it is not
  // read again.
  if (--item->count == 0) places_.erase(Key(bag, place));
  if (potion) {
    // A potion is answered under kUsePotion with the character's own id; the scroll is answered
    // under kUseItem.
    out->push_back(Wire().u8(kOk).u32(world.own_id()).u8(bag).u8(place).Frame(kUsePotion));
  } else {
    out->push_back(Wire().u8(kOk).u8(bag).u8(place).Frame(kUseItem));
  }
}

void DemoItems::Move(const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint8_t bag = static_cast<std::uint8_t>(read.u8()), place = static_cast<std::uint8_t>(read.u8());
  const std::uint8_t toBag = static_cast<std::uint8_t>(read.u8()), toPlace = static_cast<std::uint8_t>(read.u8());
  if (!read.ok()) return;
  DemoItem* from = Find(bag, place);
  DemoItem* to = Find(toBag, toPlace);
  // The source must hold an item and the target must lie within 4 bags and 16 places.
  bool moved = from != nullptr && toBag < kBags && toPlace < kPlaces;
  // One piece moves (the client lifts one): onto a stack of it, or an empty place.
  if (moved && to != nullptr) moved = to->kind == from->kind && to->number == from->number && Stacks(*to);
  if (moved) {
    if (to != nullptr) {
      ++to->count;
    } else {
      places_[Key(toBag, toPlace)] = {from->kind, from->number, 1};
    }
    // Moving a piece from 5 draughts at (1,0) to an empty (2,0) leaves 1 at (2,0) and 4 at (1,0).
    // The new entry does not move the from pointer, because std::map insertion keeps it valid.
    if (--from->count == 0) places_.erase(Key(bag, place));
  }
  // An answer is always sent, echoing both places with either ok or refused.
  out->push_back(Wire().u8(moved ? kOk : kRefused).u8(bag).u8(place).u8(toBag).u8(toPlace).Frame(kMoveItem));
}

void DemoItems::DropItem(const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint8_t bag = static_cast<std::uint8_t>(read.u8()), place = static_cast<std::uint8_t>(read.u8());
  const float x = read.f32(), z = read.f32();
  DemoItem* item = read.ok() ? Find(bag, place) : nullptr;
  if (item == nullptr) {
    out->push_back(Wire().u8(kRefused).Frame(kDropItem));
    return;
  }
  // Only one piece is dropped, even from a stack; it lies on the ground with count 1.
  const DemoItem dropped{item->kind, item->number, 1};
  if (--item->count == 0) places_.erase(Key(bag, place));
  // Ground ids are pre-incremented from 0x7000 and shared by dropped items and dropped money, so
  // every drop gets a new id.
  const std::uint32_t id = ++next_ground_;
  ground_[id] = {dropped, x, z};
  out->push_back(Wire().u8(kOk).Frame(kDropItem));
  // A drop answers twice: the result, then the appearance of the ground item with its id, kind,
  // number and position.
  out->push_back(Wire().u32(id).u16(dropped.kind).u16(dropped.number).u32(0).u8(1).u8(1).f32(x).f32(z)
                     .Frame(kGroundAppear));
}

void DemoItems::DropMoney(const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint16_t amount = static_cast<std::uint16_t>(read.u16());
  const float x = read.f32(), z = read.f32();
  // An amount of 0, or more than the purse holds, is refused; the answer carries the unchanged
  // purse.
  if (!read.ok() || amount == 0 || amount > money_) {
    out->push_back(Wire().u8(kRefused).u32(money_).Frame(kDropMoney));
    return;
  }
  money_ -= amount;
  const std::uint32_t id = ++next_ground_;
  ground_[id] = {{kMoneyKind, amount, 1}, x, z};
  out->push_back(Wire().u8(kOk).u32(money_).Frame(kDropMoney));
  out->push_back(Wire().u32(id).u16(kMoneyKind).u16(amount).u32(0).u8(1).u8(1).f32(x).f32(z).Frame(kGroundAppear));
}

void DemoItems::PickUp(const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint32_t id = read.u32();
  if (!read.ok()) return;
  const auto found = ground_.find(id);
  std::uint8_t place = 0;
  // Money needs no place. Any other item is refused when its id is unknown or bag 1 has neither a
  // stack with room nor an empty place.
  if (found == ground_.end() || (found->second.item.kind != kMoneyKind && !PlaceFor(found->second.item, &place))) {
    out->push_back(Wire().u8(kRefused).u8(1).u8(0).u8(0).u32(id).Frame(kPickUp));
    return;
  }
  const DemoItem item = found->second.item;
  ground_.erase(found);
  if (item.kind == kMoneyKind) {
    money_ += item.number;
  } else if (DemoItem* stack = Find(1, place)) {
    ++stack->count;
  } else {
    places_[Key(1, place)] = item;
  }
  out->push_back(Wire().u8(kOk).u8(1).u8(place).u8(1).u32(id).Frame(kPickUp));
  // The client first gets the pick-up result, then the disappearance of the ground id.
  out->push_back(Wire().u32(id).Frame(kGroundDisappear));
}

void DemoItems::ShopList(DemoWorld::Frames* out) const {
  Wire w;
  w.u8(kOk).u8(static_cast<std::uint32_t>(shop_.size()));
  for (const Offer& offer : shop_) w.u16(offer.item.kind).u16(offer.item.number).u32(0).u8(1).u32(offer.price);
  out->push_back(w.Frame(kShopList));
}

void DemoItems::ShopDetail(const Bytes& fields, DemoWorld::Frames* out) const {
  WireReader read(fields);
  const std::uint16_t shop = static_cast<std::uint16_t>(read.u16());
  const std::uint8_t index = static_cast<std::uint8_t>(read.u8());
  // A short request or an index past the offers gets no answer; the shop id is echoed as it was
  // received.
  if (!read.ok() || index >= shop_.size()) return;
  out->push_back(Wire().u16(shop).u8(index).raw(DetailFields(shop_[index].item)).Frame(kShopDetail));
}

void DemoItems::Buy(const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint16_t shop = static_cast<std::uint16_t>(read.u16());
  const std::uint8_t index = static_cast<std::uint8_t>(read.u8());
  std::uint8_t place = 0;
  // A sale needs shop 1, an offer at that index, a price no higher than the purse and a place in
  // bag 1. With 1000 in the purse, the sword (index 4, 150) leaves 850.
  const bool sold = read.ok() && shop == kShopId && index < shop_.size() && shop_[index].price <= money_ &&
                    PlaceFor(shop_[index].item, &place);
  if (!sold) {
    // A refusal has the same layout as a sale, with zeros in place of the item, and still reports
    // the purse.
    out->push_back(Wire().u8(kRefused).u8(0).u8(0).u8(0).u16(0).u16(0).u32(0).u8(0).u32(money_).Frame(kBuy));
    return;
  }
  const DemoItem item = shop_[index].item;
  money_ -= shop_[index].price;
  if (DemoItem* stack = Find(1, place)) {
    ++stack->count;
  } else {
    places_[Key(1, place)] = item;
  }
  out->push_back(
      Wire().u8(kOk).u8(1).u8(place).u8(1).u16(item.kind).u16(item.number).u32(0).u8(1).u32(money_).Frame(kBuy));
}

// The wire counts magics from 0; each offer is its magic and its price.
void DemoItems::MagicLessons(DemoWorld::Frames* out) const {
  Wire w;
  w.u8(kOk).u8(static_cast<std::uint32_t>(lessons_.size()));
  // A lesson goes out as its magic minus one, so magic 5 is sent as 4.
  for (const Lesson& lesson : lessons_) w.u8(lesson.magic - 1u).u32(lesson.price);
  out->push_back(w.Frame(kMagicLessons));
}

void DemoItems::LearnMagic(const DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint16_t shop = static_cast<std::uint16_t>(read.u16());
  const std::uint8_t index = static_cast<std::uint8_t>(read.u8());
  const bool known = read.ok() && shop == kShopId && index < lessons_.size();
  // An unknown lesson stands in as magic 1 at price 0, so the refusal still has a magic byte to
  // send (0 on the wire).
  const Lesson lesson = known ? lessons_[index] : Lesson{1, 0};
  const bool taught = known && lesson.price <= money_;
  if (taught) {
    money_ -= lesson.price;
    learned_.push_back(lesson.magic);
  }
  out->push_back(
      Wire().u8(taught ? kOk : kCannotLearn).u32(world.own_id()).u8(lesson.magic - 1u).u32(money_).Frame(kLearnMagic));
}

void DemoItems::Sell(const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint8_t bag = static_cast<std::uint8_t>(read.u8()), place = static_cast<std::uint8_t>(read.u8());
  // The worn bag 0 can't be sold from, and a short request is refused as well.
  DemoItem* item = read.ok() && bag != 0 ? Find(bag, place) : nullptr;
  if (item == nullptr) {
    out->push_back(Wire().u8(kRefused).u8(bag).u8(place).u8(0).u32(money_).Frame(kSell));
    return;
  }
  // Half the shop's price; what the shop does not sell fetches 5.
  std::uint32_t price = 5;
  for (const Offer& offer : shop_) {
    // A later matching offer would win. A healing draught sells for 10 and the sword for 75; a
    // pelt matches no offer and sells for 5.
    if (offer.item.kind == item->kind && offer.item.number == item->number) price = offer.price / 2;
  }
  money_ += price;
  // One piece is sold per request; the place is emptied when its last piece goes.
  if (--item->count == 0) places_.erase(Key(bag, place));
  out->push_back(Wire().u8(kOk).u8(bag).u8(place).u8(0).u32(money_).Frame(kSell));
}

void DemoItems::CheckLevel(const DemoWorld& world, const DemoCombat& combat, DemoWorld::Frames* out) {
  // The level is the starting level plus a hundredth of the experience, so a start of 7 with 250
  // experience reaches 9. The level never falls, because it is only raised here.
  const std::uint32_t reached = start_level_ + combat.experience() / kExpPerLevel;
  if (reached <= level_) return;
  level_ = reached;
  // A single frame carries the new level, even when several levels are crossed at once, as from 7
  // to 9.
  out->push_back(Wire().u32(world.own_id()).u8(level_).Frame(kLevel));
}

}  // namespace peers
