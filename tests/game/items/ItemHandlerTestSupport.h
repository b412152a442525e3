#pragma once
// The play logic on the demo play layout (bag, shop, status windows) with a
// small catalogue whose items have pictures: a sword, a helmet, two
// stacking potions, an instant potion, the town-portal scroll, gold and a
// pouch. The own character is the callbacks fixture's; the handlers are
// called directly, and requests are checked against a scripted server.
#include <string>
#include <vector>

#include "CallbackTestSupport.h"
#include "DataFormat.h"
#include "play/ItemDetail.h"

class ItemHandlerTest : public CallbackTest {
 public:
  // Item numbers of this catalogue (kinds in the names' comments).
  static constexpr u16 kSword = 1;   // kind 1, worn at position 8
  static constexpr u16 kPouch = 1;   // kind 12, 16 places
  static constexpr u16 kGoldKind = 14;
  static constexpr u32 kOwnLevel = 5;
  static constexpr u32 kOwnExp = 1000;

  void BeforeStart() override;
  void SetUp() override;

  struct Listed {
    u16 kind, number;
    u8 position, bag;
    u8 count = 1;
  };
  // The inventory message with these items.
  void SendInventory(const std::vector<Listed>& items);
  // The detail reply for (bag, slot) with that defense.
  void SendInventoryDetail(u8 bag, u8 slot, u16 defense);
  EntItem* At(u8 bag, u8 place) const;
  // The newest chat line without the console's leading '>'.
  std::string NewestChat(u32* colour = nullptr) const;
  size_t ChatCount() const;
  std::string Filled(u32 n, std::initializer_list<Tolm::FormatArg> values) const;
};
