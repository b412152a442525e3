/*
 * Fills the status window from a StatusView of the character and handles its four plus buttons one
 * request at a time. StatUp stores the button's attribute kind as pending and sends it. OnStatUp
 * maps that kind back to a window position, raises the attribute and clears the pending kind.
 */
#include "StatusPanel.h"

#include <string>

#include "PanelIds.h"
#include "PsrIni.h"
#include "character/EntChar.h"
#include "StrHelpers.h"

namespace {

constexpr u32 kName = 1101, kClass = 1102, kBlank = 1103, kLevel = 1105, kExp = 1106;
constexpr u32 kFirstAttr = 1121, kFreePoints = 1197;
constexpr u32 kHP = 1151, kMP = 1152, kThird = 1154, kAfterThird = 1155, kAttack = 1156, kMagicValue = 1157;
constexpr u32 kFirstByte = 1158;
constexpr u8 kEnabled = 0, kDisabled = 3;

}  // namespace

u8 StatusPanel::KindOfButton(u32 index) {
  // Button 0 raises kind 1, button 1 kind 3, button 2 kind 2 and button 3 kind 4, and
  // PositionOfKind inverts this, so kind 3 gives position 1.
  static constexpr u8 kKinds[kPlusButtons] = {1, 3, 2, 4};
  return index < kPlusButtons ? kKinds[index] : 0;
}

u32 StatusPanel::PositionOfKind(u16 kind) {
  for (u32 i = 0; i < kPlusButtons; ++i) {
    if (KindOfButton(i) == kind) return i;
  }
  return kPlusButtons;
}

void StatusPanel::Open(uintptr_t context) {
  const auto* open = reinterpret_cast<const _PanelOpen*>(context);
  if (open != nullptr) Fill(open->pMyChar);
}

void StatusPanel::Fill(EntChar* character) {
  if (character != nullptr) Show(StatusView::Of(*character));
}

void StatusPanel::Show(const StatusView& view) {
  SetText(kName, view.strName.c_str());
  std::string className;
  // Without a ChDesc table the class text stays empty.
  if (m_pChDesc != nullptr) m_pChDesc->GetValueString(className, panel_ids::ClassSection(view.dwClass), "Name");
  SetText(kClass, className.c_str());
  SetText(kBlank, "");
  SetNumber(kLevel, view.dwLevel);
  SetText(kExp, Tolm::MakeFS("%u / %u", view.dwExp, view.dwNextExp).c_str());
  for (u32 i = 0; i < 4; ++i) SetNumber(kFirstAttr + i, view.dwAttr[i]);
  SetNumber(kFreePoints, view.dwFreePoints);
  for (u32 i = 0; i < kPlusButtons; ++i) {
    // With no free points every plus button is disabled.
    SetEvent(kFirstPlusButton + i, view.dwFreePoints != 0 ? kEnabled : kDisabled);
  }
  SetNumber(kHP, view.dwHP);
  SetNumber(kMP, view.dwMP);
  SetNumber(kThird, view.dwThird);
  SetNumber(kAfterThird, view.dwAfterThird);
  SetText(kAttack, Tolm::MakeFS("%u ~ %u", view.dwAttackMin, view.dwAttackMax).c_str());
  SetNumber(kMagicValue, view.dwMagicValue);
  for (u32 i = 0; i < 4; ++i) SetNumber(kFirstByte + i, view.byValue[i]);
}

void StatusPanel::StatUp(u32 index) {
  if (m_wPendingStatUp != 0) return;
  const u8 kind = KindOfButton(index);
  m_wPendingStatUp = kind;
  m_Requests.StatusUp(kind);
}

void StatusPanel::OnStatUp(bool success, EntChar* character) {
  // A pending kind of 3 gives position 1, so dwValue[2], the second attribute shown, rises.
  const u32 position = PositionOfKind(m_wPendingStatUp);
  if (success && character != nullptr && position < kPlusButtons) {
    CharStatus& status = character->GetStatus();
    // The window shows the attributes in kind order 1, 3, 2, 4, as the
    // status block keeps them after the experience.
    ++status.dwValue[1 + position];
    if (status.byValue0 > 0) --status.byValue0;
    Fill(character);
  }
  // The pending kind is cleared on failure too, because otherwise StatUp would stay blocked.
  m_wPendingStatUp = 0;
}
