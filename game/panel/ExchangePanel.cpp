/*
 * Keeps both sides of a player exchange as two arrays of owned offers, mirrored onto the element
 * rows from 9421 and 9461. Create, Open and Close each run Reset, which frees every offer. So an
 * exchange always begins empty, and any own offer not taken back with TakeMyItem is gone once the
 * window closes. Offer and Withdraw do the work for both sides. Offering, removing and the money
 * and status setters act only while open, but TakeMyItem withdraws regardless.
 */
#include "ExchangePanel.h"

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "EntItem.h"
#include "ItemSlots.h"

namespace {

constexpr u8 kButtonEnabled = 0;

}  // namespace

ExchangePanel::ExchangePanel() = default;

ExchangePanel::~ExchangePanel() = default;

bool ExchangePanel::Create(void* desc) {
  ItfPanel::Create(desc);
  // Each play starts with no exchange; offers an earlier play left go.
  Reset();
  m_bOpen = 0;
  return true;
}

void ExchangePanel::Open(uintptr_t) {
  m_bOpen = 1;
  Reset();
  if (Dwarf_W* window = Wnd(kWindow)) window->Set_Active(1);
}

void ExchangePanel::Close() {
  Reset();
  m_bOpen = 0;
}

// Both buttons go back to the enabled state, and each element is emptied and recoloured before its
// item is freed, so no element is left pointing at a freed item.
void ExchangePanel::Reset() {
  SetEvent(kAgreeButton, kButtonEnabled);
  SetEvent(kCancelButton, kButtonEnabled);
  for (u32 i = 0; i < kOffers; ++i) {
    for (u32 first : {kFirstTheirElement, kFirstMyElement}) {
      if (Dwarf_T* deco = Deco(first + i)) {
        deco->Clr_Item();
        deco->Set_Color(item_slots::kNormalColour);
      }
    }
    m_apTheirItems[i].reset();
    m_apMyItems[i].reset();
  }
  m_dwTheirMoney = 0;
  m_dwMyMoney = 0;
  SetNumber(kTheirMoney, 0);
  SetNumber(kMyMoney, 0);
}

EntItem* ExchangePanel::Offer(Offers& offers, u32 firstElement, u32 index, std::unique_ptr<EntItem>& item) {
  if (!IsOpen() || item == nullptr || index >= kOffers || offers[index] != nullptr) return nullptr;
  offers[index] = std::move(item);
  EntItem* kept = offers[index].get();
  if (Dwarf_T* deco = Deco(firstElement + index)) deco->Set_Item(kept);
  return kept;
}

// The element is emptied even when the offer is already empty; the caller then gets null.
std::unique_ptr<EntItem> ExchangePanel::Withdraw(Offers& offers, u32 firstElement, u32 index) {
  if (index >= kOffers) return nullptr;
  if (Dwarf_T* deco = Deco(firstElement + index)) deco->Clr_Item();
  return std::move(offers[index]);
}

EntItem* ExchangePanel::SetTheirItem(u32 index, std::unique_ptr<EntItem>& item) {
  return Offer(m_apTheirItems, kFirstTheirElement, index, item);
}

EntItem* ExchangePanel::SetMyItem(u32 index, std::unique_ptr<EntItem>& item) {
  return Offer(m_apMyItems, kFirstMyElement, index, item);
}

void ExchangePanel::RemoveTheirItem(u32 index) {
  // The withdrawn item is not kept, so the partner's offer is freed here.
  if (IsOpen()) Withdraw(m_apTheirItems, kFirstTheirElement, index);
}

std::unique_ptr<EntItem> ExchangePanel::RemoveMyItem(u32 index) {
  return IsOpen() ? Withdraw(m_apMyItems, kFirstMyElement, index) : nullptr;
}

std::unique_ptr<EntItem> ExchangePanel::TakeMyItem(u32 index) { return Withdraw(m_apMyItems, kFirstMyElement, index); }

EntItem* ExchangePanel::GetTheirItem(u32 index) const {
  return index < kOffers ? m_apTheirItems[index].get() : nullptr;
}

EntItem* ExchangePanel::GetMyItem(u32 index) const { return index < kOffers ? m_apMyItems[index].get() : nullptr; }

// A null name shows as empty text; the id is kept either way, even while closed.
void ExchangePanel::SetPartner(u32 id, const char* name) {
  m_dwPartnerId = id;
  SetText(kPartnerName, name != nullptr ? name : "");
}

void ExchangePanel::SetTheirMoney(u32 n) {
  if (!IsOpen()) return;
  m_dwTheirMoney = n;
  SetNumber(kTheirMoney, n);
}

void ExchangePanel::SetMyMoney(u32 n) {
  if (!IsOpen()) return;
  m_dwMyMoney = n;
  SetNumber(kMyMoney, n);
}

void ExchangePanel::SetStatusText(const char* text) {
  if (IsOpen()) SetText(kStatusText, text != nullptr ? text : "");
}

// Matches position against the slot index each own offer carries.
bool ExchangePanel::IsOffered(u32 position) const {
  for (const auto& offer : m_apMyItems) {
    if (offer != nullptr && offer->GetSlotIndex() == position) return true;
  }
  return false;
}
