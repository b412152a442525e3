#pragma once
// The exchange with another player: ten places for the partner's offer and
// ten for the own, each side's money, the partner's name and a status line.
//
// Ownership: the panel owns every offered item. The partner's go with the
// exchange; the own are out of the bag while offered, so whoever ends the
// exchange takes them back (TakeMyItem) before it closes; what is left at
// a reset is freed, never dropped.
#include <array>
#include <memory>
#include <string>

#include "ItfPanel.h"

class EntItem;

class ExchangePanel : public ItfPanel {
 public:
  static constexpr u32 kWindow = 9400;
  static constexpr u32 kOffers = 10;
  static constexpr u32 kFirstTheirElement = 9421;
  static constexpr u32 kFirstMyElement = 9461;
  static constexpr u32 kAgreeButton = 9481;
  static constexpr u32 kCancelButton = 9484;
  static constexpr u32 kPartnerName = 9491;
  static constexpr u32 kTheirMoney = 9492;
  static constexpr u32 kStatusText = 9493;
  static constexpr u32 kMyMoney = 9494;

  ExchangePanel();
  ~ExchangePanel() override;

  // desc: the Interface; the exchange starts closed.
  bool Create(void* desc) override;
  void Open(uintptr_t value) override;
  void Close() override;
  // Frees every offered item, clears both amounts and empties the window.
  void Reset() override;

  // Take the item into offer `index` and show it, while open, for an index
  // below 10 and an empty offer; otherwise the item is handed back (null
  // answered, `item` still holds it).
  EntItem* SetTheirItem(u32 index, std::unique_ptr<EntItem>& item);
  EntItem* SetMyItem(u32 index, std::unique_ptr<EntItem>& item);
  // Frees the partner's offer at `index` (while open).
  void RemoveTheirItem(u32 index);
  // Hands the own offer at `index` back to the caller (while open; null when none).
  [[nodiscard]] std::unique_ptr<EntItem> RemoveMyItem(u32 index);
  // The same whether open or not: the way the own offers go back into the
  // bag when an exchange is cancelled.
  [[nodiscard]] std::unique_ptr<EntItem> TakeMyItem(u32 index);
  EntItem* GetTheirItem(u32 index) const;
  EntItem* GetMyItem(u32 index) const;

  void SetPartner(u32 id, const char* name);
  u32 GetPartnerId() const { return m_dwPartnerId; }
  void SetPickedId(u32 id) { m_dwPickedId = id; }
  u32 GetPickedId() const { return m_dwPickedId; }
  void SetTheirMoney(u32 n);
  void SetMyMoney(u32 n);
  u32 GetTheirMoney() const { return m_dwTheirMoney; }
  u32 GetMyMoney() const { return m_dwMyMoney; }
  void SetStatusText(const char* text);
  // Whether one of the own offers came from this bag position.
  bool IsOffered(u32 position) const;

 private:
  using Offers = std::array<std::unique_ptr<EntItem>, kOffers>;
  EntItem* Offer(Offers& offers, u32 firstElement, u32 index, std::unique_ptr<EntItem>& item);
  std::unique_ptr<EntItem> Withdraw(Offers& offers, u32 firstElement, u32 index);

  Offers m_apTheirItems;
  Offers m_apMyItems;
  u32 m_dwTheirMoney = 0;
  u32 m_dwMyMoney = 0;
  u32 m_dwPartnerId = 0;
  u32 m_dwPickedId = 0;
};
