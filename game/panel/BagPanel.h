#pragma once
// The panel of the bag and the worn equipment. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include <array>

#include "ItfPanel.h"

class EntItem;

struct _BagPanelDesc {
  Interface* pInterface = nullptr;
  u32 dwFirstBagSlot = 2111, dwLastBagSlot = 2126;
  u32 dwFirstEquipSlot = 2011, dwLastEquipSlot = 2019;
  u32 dwFirstBagTab = 2201, dwLastBagTab = 2204;
  u32 dwMoney = 2221;
};

class BagPanel : public ItfPanel {
 public:
  // desc: a _BagPanelDesc.
  bool Create(void* desc) override {
    return ItfPanel::Create(desc != nullptr ? static_cast<_BagPanelDesc*>(desc)->pInterface : nullptr);
  }

  // Used by the play logic; built with the panel.
  void ShowBag(u32, EntChar*) {}
  bool HasBag(u32 bag) const { return bag == 0; }
  Dwarf_T* PlaceItem(EntItem*) { return nullptr; }
  Dwarf_T* RemoveItem(EntItem*) { return nullptr; }
  u32 FirstFreeSlot() const { return 16; }
  void SetMoney(u32) {}
  void ClearEquipColours() {}
  static constexpr u32 kEquipTargets = 10;
  using EquipFlags = std::array<bool, kEquipTargets>;
  EquipFlags EquipTargets(EntItem*, EntChar*) const { return {}; }
  u32 GetCurBag() const { return 1; }
  // The potion and the magic book whose use awaits the server's reply.
  EntItem* GetUsePending() const { return m_pUsePending; }
  void SetUsePending(EntItem* item) { m_pUsePending = item; }
  EntItem* GetBookPending() const { return m_pBookPending; }
  void SetBookPending(EntItem* item) { m_pBookPending = item; }

 private:
  EntItem* m_pUsePending = nullptr;
  EntItem* m_pBookPending = nullptr;
};
