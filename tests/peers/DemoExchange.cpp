// The demo exchange of DemoLoot.h: the walker accepts, offers a mana potion
// and some gold, and the exchange ends when the client agrees or cancels.
#include "DemoLoot.h"

namespace peers {

namespace {

constexpr std::uint8_t kOk = 0;
constexpr std::uint8_t kRefused = 1;
constexpr std::uint8_t kAgree = 0;
constexpr std::uint8_t kDone = 0;
constexpr std::uint8_t kCancelled = 1;
// Whoever the partner is, the walker always offers this one item plus kPartnerGold gold.
constexpr DemoItem kPartnerOffer{10, 2, 1};  // a mana potion
constexpr std::uint32_t kPartnerGold = 200;
constexpr std::uint16_t kKindMoney = 14;

// Only an id found in world.walkers() can become an exchange partner.
bool IsWalker(const DemoWorld& world, std::uint32_t id) {
  for (const DemoWalker& walker : world.walkers()) {
    if (walker.id == id) return true;
  }
  return false;
}

}  // namespace

// Handles one exchange request. Between calls, partner_ (0 when no exchange is open), offered_
// (offer index to a bag*256+slot key) and offered_money_ hold the state of the open exchange.
void DemoLoot::OnExchange(DemoWorld& world, std::uint16_t request, const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint32_t own = world.own_id();
  switch (request) {
    case kExchangeRequest: {
      const std::uint32_t id = read.u32();
      // A request is refused when an exchange is already open, the id is not a walker, or the
      // fields are short. The refusal echoes the requested id.
      if (!read.ok() || partner_ != 0 || !IsWalker(world, id)) {
        out->push_back(Wire().u8(kRefused).u32(id).Frame(kExchangeRequest));
        return;
      }
      // Accepting clears any earlier offers. The acceptance, the walker's item and the walker's
      // gold then go out together, in that order.
      partner_ = id;
      offered_.clear();
      offered_money_ = 0;
      out->push_back(Wire().u8(kOk).u32(id).Frame(kExchangeRequest));
      Wire offer;
      offer.u8(kOk).u32(id).u8(1).u8(0).u8(0).u8(1).u16(kPartnerOffer.kind).u16(kPartnerOffer.number).u32(0).u8(1);
      out->push_back(offer.Frame(kExchangePutUp));
      out->push_back(Wire().u8(kOk).u32(id).u32(kPartnerGold).Frame(kExchangeMoney));
      return;
    }
    case kExchangePutUp: {
      const std::uint32_t bag = read.u8(), slot = read.u8(), index = read.u8();
      // Bag and slot are packed into one key: bag 1, slot 3 gives 259. EndExchange splits it back
      // with /256 and %256.
      const auto key = static_cast<std::uint16_t>(bag * 256 + slot);
      // An item can be put up only during an open exchange, at an index below kOffers that is
      // still free, and from a slot that holds an item.
      const bool ok = read.ok() && partner_ != 0 && index < kOffers &&
                      offered_.count(static_cast<std::uint8_t>(index)) == 0 &&
                      belongings_.At(static_cast<std::uint8_t>(bag), static_cast<std::uint8_t>(slot)) != nullptr;
      if (ok) offered_[static_cast<std::uint8_t>(index)] = key;
      const DemoItem* known = belongings_.At(static_cast<std::uint8_t>(bag), static_cast<std::uint8_t>(slot));
      // The reply is sent even on refusal, with an all-zero item when the slot is empty.
      const DemoItem item = known != nullptr ? *known : DemoItem{0, 0, 0};
      out->push_back(Wire().u8(ok ? kOk : kRefused).u32(own).u8(bag).u8(slot).u8(index).u8(1).u16(item.kind)
                         .u16(item.number).u32(0).u8(1).Frame(kExchangePutUp));
      return;
    }
    case kExchangeComeDown: {
      const std::uint32_t index = read.u8();
      // Erasing an index that was never offered reports a refusal.
      const bool ok = read.ok() && offered_.erase(static_cast<std::uint8_t>(index)) != 0;
      out->push_back(Wire().u8(ok ? kOk : kRefused).u32(own).u8(index).Frame(kExchangeComeDown));
      return;
    }
    case kExchangeMoney: {
      const std::uint32_t amount = read.u32();
      // An amount larger than the money held is refused. An accepted amount replaces any earlier
      // one.
      const bool ok = read.ok() && partner_ != 0 && amount <= belongings_.money();
      if (ok) offered_money_ = amount;
      out->push_back(Wire().u8(ok ? kOk : kRefused).u32(own).u32(amount).Frame(kExchangeMoney));
      return;
    }
    case kExchangeDetail: {
      const std::uint32_t index = read.u8();
      // A request too short to carry an index gets no reply.
      if (read.ok()) Details(kExchangeDetail, Wire().u8(kOk).u8(index).bytes(), out);
      return;
    }
    case kExchangeEnd: {
      const std::uint32_t agree = read.u8();
      // An end request with no open exchange is ignored.
      if (read.ok() && partner_ != 0) EndExchange(world, static_cast<std::uint8_t>(agree), out);
      return;
    }
    default:
      return;
  }
}

void DemoLoot::EndExchange(DemoWorld&, std::uint8_t agree, DemoWorld::Frames* out) {
  // partner_ is cleared first, so agreeing and cancelling both close the exchange.
  partner_ = 0;
  if (agree != kAgree) {
    offered_.clear();
    offered_money_ = 0;
    out->push_back(Wire().u8(kCancelled).u32(0).Frame(kExchangeEnd));
    return;
  }
  DemoItem given;
  for (const auto& [index, key] : offered_) {
    // Each offered slot is emptied. The taken item lands in given, which is overwritten on every
    // pass.
    belongings_.Take(static_cast<std::uint8_t>(key / 256), static_cast<std::uint8_t>(key % 256), &given);
  }
  offered_.clear();
  // Money moves by the difference: offering 50 gains 150, and offering 300 loses 100. Computing in
  // int64 keeps the negative case correct.
  belongings_.ChangeMoney(static_cast<std::int64_t>(kPartnerGold) - offered_money_);
  offered_money_ = 0;
  out->push_back(Wire().u8(kDone).u32(0).Frame(kExchangeEnd));
  // What the client receives: the partner's potion where the bag takes it, and the gold.
  Wire items;
  std::uint32_t count = 0;
  std::uint8_t place = 0;
  // If the bag has no room, the potion entry is left out and only the gold is listed.
  if (belongings_.Receive(kPartnerOffer, &place)) {
    items.u8(1).u8(place).u8(1).u16(kPartnerOffer.kind).u16(kPartnerOffer.number).u32(0).u8(1);
    ++count;
  }
  // The gold entry is always present, so count is 1 or 2.
  items.u8(0).u8(0).u8(0).u16(kKindMoney).u16(kPartnerGold).u32(0).u8(0);
  ++count;
  out->push_back(Wire().u8(count).raw(items.bytes()).Frame(kExchangeItems));
}

}  // namespace peers
