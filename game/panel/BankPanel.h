#pragma once
// The bank window: 80 places in two pages of 40, and the money kept there.
// The panel owns the items of its places.
#include <array>
#include <memory>

#include "ItfPanel.h"

class EntItem;

class BankPanel : public ItfPanel {
 public:
  static constexpr u32 kWindow = 12000;
  static constexpr u32 kSlots = 80;
  static constexpr u32 kPageSlots = 40;
  static constexpr u32 kFirstElement = 12121;
  static constexpr u32 kFirstPageTab = 12115;
  static constexpr u32 kMoney = 12194;

  BankPanel();
  ~BankPanel() override;

  // desc: the Interface.
  bool Create(void* desc) override;
  // Empties the page's elements; the places keep their items.
  void Reset() override;
  void Open(uintptr_t value) override;
  void Close() override;

  void ShowPage(u32 page);
  // Takes the item into the place and answers it; a place of 80 or more or
  // one that already holds an item refuses: the item is handed back (the
  // answer is null and `item` still holds it).
  EntItem* SetItem(std::unique_ptr<EntItem>& item, u32 slot);
  // Empties the place and hands its item to the caller (null when empty).
  [[nodiscard]] std::unique_ptr<EntItem> ClearItem(u32 slot);
  EntItem* GetItem(u32 slot) const;
  u32 GetPage() const { return m_byPage; }
  void SetMoney(u32 n);
  u32 GetMoney() const { return m_dwMoney; }

  // Set when the bank list was asked for on the first opening; a failed
  // list clears it so the next opening asks again.
  bool IsListRequested() const { return m_bListRequested != 0; }
  void SetListRequested(bool requested) { m_bListRequested = requested ? 1 : 0; }

 private:
  bool OnPage(u32 slot) const;
  void ClearPageElements() const;

  u8 m_byPage = 0;
  u32 m_dwMoney = 0;
  std::array<std::unique_ptr<EntItem>, kSlots> m_vItems;
  u8 m_bListRequested = 0;
};
