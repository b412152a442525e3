#pragma once
// The details of one item as several replies carry them (inventory, shop,
// loot, bank, exchange): one block, applied to the item in one place.
#include <cstdint>

class EntItem;

struct ItemDetailBlock {
  std::uint8_t byState = 0;
  std::uint16_t wDefense = 0;
  std::uint8_t byCountDice = 0;
  std::uint8_t byTypeDice = 0;
  std::uint8_t byAddDice = 0;
  std::uint8_t byValue4 = 0;
  std::uint8_t bySpeed = 0;
  std::uint16_t wValue1 = 0;
  std::uint16_t wValue2 = 0;
  std::uint32_t dwValue = 0;
};

// `place` is the item's position or index where the reply names it,
// `placeFlag` what that place belongs to (a bag number, or 0/1 for the
// shop, loot, bank and exchange lists). The block's text is never sent, so
// none is given to the item.
void ApplyItemDetail(EntItem& item, std::uint16_t place, std::uint8_t placeFlag, const ItemDetailBlock& block);
