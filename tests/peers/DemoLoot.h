#pragma once
// The demo world's loot, bank and exchange.
//
// A dead NPC leaves loot (a wolf pelt, an old bone and some gold): the list
// on the client's loot request, details on request, each piece to whoever
// picks it up, and the NPC is removed once its loot is gone. The bank keeps
// 80 places and money while the server runs: the list on request, moves
// between the bag and the bank and within the bank, money in and out. The
// other player (a walker of the world) accepts an exchange, offers a piece
// and some gold, and the exchange ends when the client agrees or cancels.
//
// The items and money move between these holders and the character's
// belongings (DemoItems.h).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "DemoItems.h"
#include "DemoWorld.h"

namespace peers {

class DemoLoot {
 public:
  static constexpr std::uint16_t kLootList = 0x060A;
  static constexpr std::uint16_t kGetLoot = 0x060B;
  static constexpr std::uint16_t kLootDetail = 0x060D;
  static constexpr std::uint16_t kBankList = 0x0A01;
  static constexpr std::uint16_t kBankDetail = 0x0A02;
  static constexpr std::uint16_t kBagToBank = 0x0A03;
  static constexpr std::uint16_t kBankToBag = 0x0A04;
  static constexpr std::uint16_t kBankToBank = 0x0A05;
  static constexpr std::uint16_t kMoneyIn = 0x0A06;
  static constexpr std::uint16_t kMoneyOut = 0x0A07;
  static constexpr std::uint16_t kExchangeRequest = 0x0901;
  static constexpr std::uint16_t kExchangePutUp = 0x0902;
  static constexpr std::uint16_t kExchangeComeDown = 0x0903;
  static constexpr std::uint16_t kExchangeMoney = 0x0904;
  static constexpr std::uint16_t kExchangeEnd = 0x0905;
  static constexpr std::uint16_t kExchangeItems = 0x0906;
  static constexpr std::uint16_t kExchangeDetail = 0x0907;
  static constexpr std::size_t kBankPlaces = 80;
  static constexpr std::uint8_t kOffers = 10;

  // The bank starts with a round shield and a hunting bow; the character's
  // belongings must outlive this object.
  explicit DemoLoot(DemoItems& belongings);

  // Hooks the loot, bank and exchange into the world, which keeps a
  // pointer to this object: it must outlive the world.
  void AttachTo(DemoWorld& world);
  // A new one attached to the world, which keeps it as long as it lives.
  static std::shared_ptr<DemoLoot> AttachNew(DemoWorld& world, DemoItems& belongings);

  const std::array<DemoItem, kBankPlaces>& bank() const { return bank_; }
  // Puts an item into a bank place (for tests); places beyond the bank are ignored.
  void SetBankPlace(std::size_t place, const DemoItem& item) {
    if (place < bank_.size()) bank_[place] = item;
  }
  static bool IsPresent(const DemoItem& item) { return item.kind != 0 || item.number != 0; }
  std::uint32_t bank_money() const { return bank_money_; }

  void OnLootList(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out);
  void OnGetLoot(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out);
  void OnBank(std::uint16_t request, const Bytes& fields, DemoWorld::Frames* out);
  void OnExchange(DemoWorld& world, std::uint16_t request, const Bytes& fields, DemoWorld::Frames* out);

 private:
  using Loot = std::vector<DemoItem>;
  Loot& LootOf(std::uint32_t npc);
  void Details(std::uint16_t reply, const Bytes& fields, DemoWorld::Frames* out) const;
  void EndExchange(DemoWorld& world, std::uint8_t agree, DemoWorld::Frames* out);

  std::map<std::uint32_t, Loot> loot_;
  DemoItems& belongings_;
  std::array<DemoItem, kBankPlaces> bank_{};
  std::uint32_t bank_money_ = 500;
  // The running exchange: the partner and the client's offers.
  std::uint32_t partner_ = 0;
  std::uint32_t offered_money_ = 0;
  std::map<std::uint8_t, std::uint16_t> offered_;  // index -> bag * 256 + place
};

}  // namespace peers
