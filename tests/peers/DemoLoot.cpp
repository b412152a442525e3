/*
 * Gives dead NPCs loot and moves what the client takes into the DemoItems it was built on; it also
 * hooks bank and exchange requests into the world. An NPC's loot list is made on its first list
 * request and kept in loot_. Taking from an NPC that was never listed is refused, and a later list
 * still shows the entries already taken. AttachNew stores a copy of its shared pointer in a tick
 * hook that does nothing, which keeps the object alive while that hook is held.
 */
#include "DemoLoot.h"

namespace peers {

namespace {

constexpr std::uint16_t kKindPiece = 10;  // the demo's small pieces (potions, pelts, bones)
constexpr std::uint16_t kKindMoney = 14;
constexpr std::uint16_t kPelt = 100;
constexpr std::uint16_t kBone = 101;
constexpr std::uint16_t kWolfGold = 120;
constexpr std::uint8_t kOk = 0;
constexpr std::uint8_t kRefused = 1;
constexpr std::uint8_t kFirstBag = 1;

// An item's fields as the loot, bank and exchange frames carry them after
// the item's place: state, kind, number, value, count.
Wire& ItemFields(Wire& wire, const DemoItem& item) {
  // The state byte comes from IsPresent, and the last byte is 0 for money and 1 for anything else.
  return wire.u8(DemoLoot::IsPresent(item) ? 1 : 0).u16(item.kind).u16(item.number).u32(0).u8(item.kind == kKindMoney ? 0 : 1);
}

}  // namespace

DemoLoot::DemoLoot(DemoItems& belongings) : belongings_(belongings) {
  // The bank starts with two items, at places 0 and 1.
  bank_[0] = DemoItem{2, 1, 1};
  bank_[1] = DemoItem{1, 2, 1};
}

void DemoLoot::AttachTo(DemoWorld& world) {
  world.AddRequestHook(kLootList, [this](DemoWorld& w, const Bytes& f, DemoWorld::Frames* out) { OnLootList(w, f, out); });
  world.AddRequestHook(kGetLoot, [this](DemoWorld& w, const Bytes& f, DemoWorld::Frames* out) { OnGetLoot(w, f, out); });
  world.AddRequestHook(kLootDetail, [this](DemoWorld&, const Bytes& f, DemoWorld::Frames* out) {
    WireReader read(f);
    // The NPC key is read only to reach the place; the details depend on the place alone.
    read.key();
    const std::uint32_t place = read.u8();
    if (read.ok()) Details(kLootDetail, Wire().u8(place).bytes(), out);
  });
  for (std::uint16_t id : {kBankList, kBankDetail, kBagToBank, kBankToBag, kBankToBank, kMoneyIn, kMoneyOut}) {
    // Each hook captures its own id, so OnBank can tell the seven requests apart.
    world.AddRequestHook(id, [this, id](DemoWorld&, const Bytes& f, DemoWorld::Frames* out) { OnBank(id, f, out); });
  }
  for (std::uint16_t id : {kExchangeRequest, kExchangePutUp, kExchangeComeDown, kExchangeMoney, kExchangeEnd,
                           kExchangeDetail}) {
    world.AddRequestHook(id,
                         [this, id](DemoWorld& w, const Bytes& f, DemoWorld::Frames* out) { OnExchange(w, id, f, out); });
  }
}

std::shared_ptr<DemoLoot> DemoLoot::AttachNew(DemoWorld& world, DemoItems& belongings) {
  auto loot = std::make_shared<DemoLoot>(belongings);
  loot->AttachTo(world);
  world.AddTickHook([loot](DemoWorld&, std::uint64_t, DemoWorld::Frames*) {});
  return loot;
}

DemoLoot::Loot& DemoLoot::LootOf(std::uint32_t npc) {
  auto found = loot_.find(npc);
  if (found == loot_.end()) {
    // Every NPC's loot is a pelt, 120 gold (the amount in the number field) and a bone.
    found = loot_.emplace(npc, Loot{{kKindPiece, kPelt, 1}, {kKindMoney, kWolfGold, 0}, {kKindPiece, kBone, 1}}).first;
  }
  return found->second;
}

void DemoLoot::Details(std::uint16_t reply, const Bytes& head, DemoWorld::Frames* out) const {
  // Plain details: no defense, dice or bonuses.
  Wire wire;
  wire.raw(head).u8(0).u16(0).u8(0).u8(0).u8(0).u8(0).u8(0).u16(0).u16(0).u32(0);
  out->push_back(wire.Frame(reply));
}

void DemoLoot::OnLootList(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint32_t key = read.key();
  const DemoNpc* npc = world.FindNpc(key);
  // An unknown key, a living NPC or a short request is refused with an empty list.
  if (!read.ok() || npc == nullptr || npc->alive) {
    out->push_back(Wire().u8(kRefused).u8(0).Frame(kLootList));
    return;
  }
  const Loot& loot = LootOf(key);
  Wire wire;
  wire.u8(kOk).u8(static_cast<std::uint32_t>(loot.size()));
  for (const DemoItem& item : loot) ItemFields(wire, item);
  out->push_back(wire.Frame(kLootList));
}

void DemoLoot::OnGetLoot(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint32_t key = read.key();
  const std::uint32_t place = read.u8();
  auto found = loot_.find(key);
  // The request is refused when the list was never made, the place is past its entries, or the
  // entry was already taken.
  if (!read.ok() || found == loot_.end() || place >= found->second.size() || !IsPresent(found->second[place])) {
    out->push_back(Wire().u8(kRefused).u32(world.own_id()).key(key).u8(place).u8(0).u8(0).u8(0).u16(0).u16(0).u32(0).u8(0)
                       .Frame(kGetLoot));
    return;
  }
  DemoItem& item = found->second[place];
  std::uint8_t bag = 0, bagPlace = 0;
  // Money goes to the purse, and any other item goes to bag 1. If Receive finds no place, the loot
  // keeps the item.
  const bool taken = item.kind == kKindMoney ? belongings_.ChangeMoney(item.number) : belongings_.Receive(item, &bagPlace);
  if (!taken) {
    out->push_back(Wire().u8(kRefused).u32(world.own_id()).key(key).u8(place).u8(0).u8(0).u8(0).u16(0).u16(0).u32(0)
                       .u8(0).Frame(kGetLoot));
    return;
  }
  // Money is reported as bag 0, place 0; an item is reported as bag 1 at the place it landed.
  if (item.kind != kKindMoney) bag = kFirstBag;
  Wire wire;
  wire.u8(kOk).u32(world.own_id()).key(key).u8(place).u8(bag).u8(bagPlace);
  ItemFields(wire, item);
  out->push_back(wire.Frame(kGetLoot));
  // The entry is emptied only after ItemFields has written it, so the answer still describes what
  // was taken.
  item = DemoItem{};
  // The body stays while any entry is still present.
  for (const DemoItem& left : found->second) {
    if (IsPresent(left)) return;
  }
  // Nothing is left: the body goes.
  out->push_back(Wire().key(key).Frame(DemoWorld::kNpcRemove));
}

}  // namespace peers
