#pragma once
// What the cases of items and the trader share: the places of
// the bag window a person clicks, carrying an item on the pointer from one
// place to another, asking for an amount of gold, and reading the purse the
// bag window shows by its digits.
#include <cstdint>
#include <string>
#include <vector>

#include "PlayedSession.h"

namespace played {

// Requests and elements of these cases (beside those of PlayedSession.h).
namespace item_request {
constexpr std::uint16_t kMagicLessons = 0x0701;
constexpr std::uint16_t kLearnMagic = 0x0702;
constexpr std::uint16_t kShopList = 0x0703;
constexpr std::uint16_t kBuy = 0x0704;
constexpr std::uint16_t kSell = 0x0705;
constexpr std::uint16_t kUseItem = 0x0208;
constexpr std::uint16_t kMoveItem = 0x0214;
constexpr std::uint16_t kBankList = 0x0A01;
constexpr std::uint16_t kBagToBank = 0x0A03;
constexpr std::uint16_t kBankToBag = 0x0A04;
constexpr std::uint16_t kMoneyToBank = 0x0A06;
constexpr std::uint16_t kMoneyFromBank = 0x0A07;
constexpr std::uint16_t kExchangePutUp = 0x0902;
constexpr std::uint16_t kDropMoney = 0x0212;
constexpr std::uint16_t kAddRoc = 0x0206;
constexpr std::uint16_t kUseRoc = 0x0207;
}  // namespace item_request

namespace item_ui {
// The bag window: the worn places (2011 + place) and the places of the bag
// on show (2111 + place), its purse and the purse's button.
constexpr std::uint32_t kFirstWornPlace = 2011;
constexpr std::uint32_t kFirstBagPlace = 2111;
constexpr std::uint32_t kPurse = 2221;
constexpr std::uint32_t kPurseButton = 2324;
// The amount window and its buttons.
constexpr std::uint32_t kAmount = 2500;
constexpr std::uint32_t kAmountOk = 2511;
// The shop: its offers, the bag places it shows, and its buttons.
constexpr std::uint32_t kShop = 9100;
constexpr std::uint32_t kFirstOffer = 9111;
constexpr std::uint32_t kFirstShopBagPlace = 9211;
constexpr std::uint32_t kBuy = 9104;
constexpr std::uint32_t kSell = 9105;
constexpr std::uint32_t kShopClose = 9101;
// The bank: its places and the gold it keeps.
constexpr std::uint32_t kBank = 12000;
constexpr std::uint32_t kFirstBankPlace = 12121;
constexpr std::uint32_t kBankGold = 12191;
// The exchange window's own offers.
constexpr std::uint32_t kFirstOwnOffer = 9461;
// The Roc window: its first listed Roc, the chosen one's fare and Fly.
constexpr std::uint32_t kRoc = 11000;
constexpr std::uint32_t kFirstRocEntry = 11031;
constexpr std::uint32_t kFly = 11045;
constexpr std::uint32_t kFare = 11050;
// The quick item places of the bar.
constexpr std::uint32_t kFirstQuickItem = 811;
}  // namespace item_ui

// The demo character's belongings (tests/peers/DemoItems.cpp): the sword
// worn on place 8, healing draughts on bag place 0, mana draughts on 1,
// elixirs on 2, the town scroll on 3, wolf pelts on 4; a purse of 1000.
namespace belongings {
constexpr std::uint8_t kWorn = 0;
constexpr std::uint8_t kBag = 1;
constexpr std::uint8_t kSwordPlace = 8;
constexpr std::uint8_t kHealingPlace = 0;
constexpr std::uint8_t kPeltPlace = 4;
constexpr std::uint8_t kFreePlace = 9;
constexpr std::uint32_t kPurse = 1000;
}  // namespace belongings

// How wide a line of light text is, in pixels from its first lit column to
// its last (0: no text): a number of fewer digits is narrower.
int TextWidth(const Picture& picture, Rect line);
// The game's small digits are five pixels wide with one between them: a
// number of three digits spans 12 to 19 pixels, one of four 20 or more.
inline bool ThreeDigitsWide(int width) { return width >= 12 && width < 20; }

class ItemPlayTest : public PlayedTest {
 protected:
  // Where a person clicks an element of a window.
  Spot At(std::uint32_t window, std::uint32_t element) const { return layout().Centre(window, element); }
  Spot BagPlace(std::uint8_t place) const { return At(ui::kBag, item_ui::kFirstBagPlace + place); }
  Spot WornPlace(std::uint8_t place) const { return At(ui::kBag, item_ui::kFirstWornPlace + place); }

  // Opens the bag window with its key.
  void OpenBag(const std::string& name);
  // Lifts what lies at `from` onto the pointer and puts it down at `to`,
  // as a person carries an item: two clicks.
  void Carry(Spot from, Spot to, const std::string& name);
  // A press of a purse's button, the amount typed into the amount window
  // and OK.
  void AskForGold(Spot button, const std::string& amount, const std::string& name);
  // How wide the purse of the bag window is drawn.
  int PurseWidth(const Picture& picture) const;
};

}  // namespace played
