#include "play/ItemDetail.h"

#include "EntItem.h"

void ApplyItemDetail(EntItem& item, std::uint16_t place, std::uint8_t placeFlag, const ItemDetailBlock& block) {
  // The defense also stands for the range: the reply carries one value for both.
  item.OnProtocolMainInterfaceItemDetail(item.GetItemType(), item.GetItemID(), 0, 0, block.wDefense, 0,
                                         block.byState, block.bySpeed, block.byCountDice, block.byTypeDice, nullptr,
                                         block.byValue4, block.wValue1, block.wValue2, 0, block.wDefense, place,
                                         placeFlag, static_cast<std::uint8_t>(block.dwValue), block.byAddDice);
}
