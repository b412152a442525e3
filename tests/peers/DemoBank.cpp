// The demo bank of DemoLoot.h: 80 places and money, kept while the server runs.
#include "DemoLoot.h"

namespace peers {

namespace {

constexpr std::uint8_t kOk = 0;
constexpr std::uint8_t kRefused = 1;
// An item the client moved in from a bag place the server did not fill: it
// holds the bank place, but the server cannot list it.
constexpr DemoItem kUnknownItem{0xFFFF, 0};

bool Listable(const DemoItem& item) { return item.present() && item.kind != kUnknownItem.kind; }

}  // namespace

void DemoLoot::OnBank(std::uint16_t request, const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  switch (request) {
    case kBankList: {
      Wire wire;
      std::uint32_t count = 0;
      Wire items;
      for (std::size_t place = 0; place < bank_.size(); ++place) {
        if (!Listable(bank_[place])) continue;
        items.u8(static_cast<std::uint32_t>(place)).u8(1).u16(bank_[place].kind).u16(bank_[place].number).u32(0).u8(1);
        ++count;
      }
      out->push_back(wire.u8(kOk).u32(bank_money_).u8(count).raw(items.bytes()).Frame(kBankList));
      break;
    }
    case kBankDetail: {
      const std::uint32_t place = read.u8();
      if (read.ok() && place < bank_.size() && Listable(bank_[place])) Details(kBankDetail, Wire().u8(place).bytes(), out);
      break;
    }
    case kBagToBank: {
      const std::uint32_t bag = read.u8(), slot = read.u8(), place = read.u8();
      const bool ok = read.ok() && place < bank_.size() && !bank_[place].present();
      if (ok) {
        const auto known = bag_.find(static_cast<std::uint16_t>(bag << 8 | slot));
        bank_[place] = known != bag_.end() ? known->second : kUnknownItem;
        if (known != bag_.end()) bag_.erase(known);
      }
      out->push_back(Wire().u8(ok ? kOk : kRefused).u8(bag).u8(slot).u8(place).Frame(kBagToBank));
      break;
    }
    case kBankToBag: {
      const std::uint32_t place = read.u8(), bag = read.u8(), slot = read.u8();
      const auto key = static_cast<std::uint16_t>(bag << 8 | slot);
      const bool ok = read.ok() && place < bank_.size() && bank_[place].present() && bag_.count(key) == 0;
      if (ok) {
        if (bank_[place].kind != kUnknownItem.kind) bag_[key] = bank_[place];
        bank_[place] = DemoItem{};
      }
      out->push_back(Wire().u8(ok ? kOk : kRefused).u8(place).u8(bag).u8(slot).Frame(kBankToBag));
      break;
    }
    case kBankToBank: {
      const std::uint32_t from = read.u8(), to = read.u8();
      const bool ok = read.ok() && from < bank_.size() && to < bank_.size() && bank_[from].present() &&
                      !bank_[to].present();
      if (ok) {
        bank_[to] = bank_[from];
        bank_[from] = DemoItem{};
      }
      out->push_back(Wire().u8(ok ? kOk : kRefused).u8(from).u8(to).Frame(kBankToBank));
      break;
    }
    case kMoneyIn:
    case kMoneyOut: {
      const std::uint32_t amount = read.u32();
      std::uint32_t& from = request == kMoneyIn ? purse_ : bank_money_;
      std::uint32_t& to = request == kMoneyIn ? bank_money_ : purse_;
      const bool ok = read.ok() && amount <= from;
      if (ok) {
        from -= amount;
        to += amount;
      }
      out->push_back(Wire().u8(ok ? kOk : kRefused).u32(purse_).u32(bank_money_).Frame(request));
      break;
    }
    default:
      break;
  }
}

}  // namespace peers
