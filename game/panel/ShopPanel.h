#pragma once
// A shop: its items in pages of 20 (elements 9111-9130) beside a copy of
// the inventory's bag (9211-9226). A click selects a slot; Buy and Sell
// ask the server for the selected one, and both wait for the reply.
// The panel owns the shop's items.
#include <memory>
#include <vector>

#include "BagPanel.h"
#include "ItfPanel.h"

class EntItem;

class ShopPanel : public ItfPanel {
 public:
  static constexpr u32 kWindow = 9100;
  static constexpr u32 kPageItems = 20;
  static constexpr u32 kFirstShopSlot = 9111;
  static constexpr u32 kLastShopSlot = 9130;
  static constexpr u32 kFirstBagSlot = 9211;
  static constexpr u32 kLastBagSlot = 9226;
  static constexpr u32 kFirstBagTab = 9241;
  static constexpr u32 kLastBagTab = 9244;
  static constexpr u32 kMoney = 9245;
  static constexpr u32 kCarriedBags = 3;

  ShopPanel();
  ~ShopPanel() override;

  // desc: a _PanelDesc.
  bool Create(void* desc) override;
  void Destroy() override;
  void Reset() override;
  // value: a _PanelOpen whose pValue is the shop id.
  void Open(uintptr_t value) override;
  void Close() override;

  // Frees the shop's items and empties their elements.
  void Clear();
  // Appends the item (the panel owns it now) and shows it when it falls on the page.
  void AddItem(std::unique_ptr<EntItem> item);
  // The item at `index` of the current page, or null.
  EntItem* GetItem(u32 index) const;
  // The item at `index` of the whole list, whatever page is shown; null past the end.
  EntItem* GetListedItem(u32 index) const { return index < m_lstItems.size() ? m_lstItems[index].get() : nullptr; }
  u32 GetShopId() const { return m_dwShopId; }
  void SetShopId(u32 id) { m_dwShopId = id; }
  u32 GetPage() const { return m_dwPage; }
  size_t GetItemCount() const { return m_lstItems.size(); }
  // Items the player cannot afford are tinted.
  void Recolour() const;
  void Select(u32 element) const;
  void Buy();
  void Sell();
  void ClearColours() const;

  bool IsReady() const { return m_bReady != 0; }
  // The reply to a buy or sell arrived.
  void SetReady(bool ready) { m_bReady = ready ? 1 : 0; }
  BagPanel& GetBag() { return m_Bag; }

 private:
  // The element index 0-19 of the first selected slot of the range that shows an item; -1 when none.
  int SelectedIndex(u32 first, u32 last) const;
  u32 FirstOnPage() const { return m_dwPage * kPageItems; }

  std::vector<std::unique_ptr<EntItem>> m_lstItems;
  u32 m_dwPage = 0;
  u32 m_dwShopId = 0;
  u8 m_bReady = 1;
  BagPanel m_Bag;
};
