// The demo bank of DemoLoot.h: 80 places and money, kept while the server runs.
#include "DemoLoot.h"

namespace peers {

namespace {

// The list, move and money replies open with one of these status bytes.
constexpr std::uint8_t kOk = 0;
constexpr std::uint8_t kRefused = 1;
bool Listable(const DemoItem& item) { return DemoLoot::IsPresent(item); }

}  // namespace

// Reads the fields with WireReader and checks read.ok() only after reading, so fields that are too
// short make a move or money request answer kRefused; an unknown request appends nothing.
void DemoLoot::OnBank(std::uint16_t request, const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  switch (request) {
    case kBankList: {
      Wire wire;
      std::uint32_t count = 0;
      // The entries go to their own Wire because the u8 count that precedes them in the reply is
      // known only after the loop.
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
      DemoItem item;
      // Take comes last, so the item leaves the bag only after the bank place proved valid and
      // empty; a refused move changes nothing.
      const bool ok = read.ok() && place < bank_.size() && !IsPresent(bank_[place]) &&
                      belongings_.Take(static_cast<std::uint8_t>(bag), static_cast<std::uint8_t>(slot), &item);
      if (ok) bank_[place] = item;
      out->push_back(Wire().u8(ok ? kOk : kRefused).u8(bag).u8(slot).u8(place).Frame(kBagToBank));
      break;
    }
    case kBankToBag: {
      const std::uint32_t place = read.u8(), bag = read.u8(), slot = read.u8();
      // The bank's item goes where the player put it: an empty place, or
      // one whose stack of the same item it joins.
      const bool ok = read.ok() && place < bank_.size() && IsPresent(bank_[place]) && slot <= 0xFF &&
                      belongings_.ReceiveAt(bank_[place], static_cast<std::uint8_t>(bag),
                                            static_cast<std::uint8_t>(slot));
      if (ok) bank_[place] = DemoItem{0, 0, 0};
      out->push_back(Wire().u8(ok ? kOk : kRefused).u8(place).u8(bag).u8(slot).Frame(kBankToBag));
      break;
    }
    case kBankToBank: {
      const std::uint32_t from = read.u8(), to = read.u8();
      // Moving a place onto itself is refused, since the target is then not empty.
      const bool ok = read.ok() && from < bank_.size() && to < bank_.size() && IsPresent(bank_[from]) &&
                      !IsPresent(bank_[to]);
      if (ok) {
        bank_[to] = bank_[from];
        bank_[from] = DemoItem{0, 0, 0};
      }
      out->push_back(Wire().u8(ok ? kOk : kRefused).u8(from).u8(to).Frame(kBankToBank));
      break;
    }
    case kMoneyIn:
    case kMoneyOut: {
      const std::uint32_t amount = read.u32();
      // In: from the purse to the bank; out: the other way.
      const std::int64_t toPurse = request == kMoneyIn ? -static_cast<std::int64_t>(amount) : amount;
      const bool ok = read.ok() && (request == kMoneyIn || amount <= bank_money_) && belongings_.ChangeMoney(toPurse);
      if (ok) bank_money_ = static_cast<std::uint32_t>(bank_money_ - toPurse);
      // The reply reuses the request's id and reports the purse, then the bank, whether or not the
      // move happened.
      out->push_back(Wire().u8(ok ? kOk : kRefused).u32(belongings_.money()).u32(bank_money_).Frame(request));
      break;
    }
    default:
      break;
  }
}

}  // namespace peers
