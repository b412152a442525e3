// The clicks of an element: its action entries, its own state change and the
// host's callbacks, in that order.
#include <cstring>

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "IInterface.h"
#include "Interface.h"

using plat::win::Point;

namespace {

// Values of an action entry's byTarget, saying which registry of the interface its ids are looked
// up in; any other value makes the entry do nothing.
constexpr u8 kTargetWindows = 0;
constexpr u8 kTargetElements = 1;
constexpr u8 kCondOff = 0;
constexpr u8 kCondOn = 1;
constexpr u8 kCondRelease = 2;

// On a release only Release matches. On a press, Off and On test the button's state, Release never
// matches, and any other condition value always matches.
bool ConditionHolds(u8 condition, u8 state, bool release) {
  if (release) return condition == kCondRelease;
  switch (condition) {
    case kCondOff:
      return state == DecoState::kNormal || state == DecoState::kOver;
    case kCondOn:
      return state == DecoState::kOn || state == DecoState::kOverOn;
    case kCondRelease:
      return false;
    default:
      return true;
  }
}

}  // namespace

// Runs each entry on every id of its group, dwID to dwID + byCount - 1, skipping entries with id 0
// or count 0 and ids the interface cannot find. Example: with dwID 100 and byCount 3, element 101
// touches 100 and 102 only. A lone entry with count 1 that names the element itself still applies
// to it.
void Dwarf_T::RunActions(bool release) {
  // Without an owner window or its interface there is nothing to look ids up in, so no entry runs.
  Interface* manager = m_pOwner != nullptr ? m_pOwner->GetInterface() : nullptr;
  if (manager == nullptr) return;
  for (const DecoAction& entry : m_Action) {
    if (entry.dwID == 0 || entry.byCount == 0) continue;
    if (!ConditionHolds(entry.byCond, m_byState, release)) continue;
    for (u32 k = 0; k < entry.byCount; ++k) {
      const u32 id = entry.dwID + k;
      // Within a group an element leaves itself to its own press.
      if (id == m_dwID && entry.byCount != 1) continue;
      if (entry.byTarget == kTargetWindows) {
        if (Dwarf_W* window = manager->Get_Wnd(id)) ApplyToWindow(*window, entry.byAction);
      } else if (entry.byTarget == kTargetElements) {
        if (Dwarf_T* element = manager->Get_Deco(id)) ApplyToElement(*element, entry.byAction);
      }
    }
  }
}

// Action 0 shows the window and raises it, 1 hides it, 2 and 4 each set a drag flag, 3 and 5 mask
// the flags, and other values do nothing.
void Dwarf_T::ApplyToWindow(Dwarf_W& target, u8 action) const {
  switch (action) {
    case 0:
      target.Set_Active(1);
      break;
    case 1:
      target.Set_Active(0);
      break;
    case 2:
      target.SetFlags(static_cast<u16>(target.GetFlags() | DwarfWFlag::kTitleNoDrag));
      break;
    case 3:
      target.SetFlags(static_cast<u16>(target.GetFlags() & 0x000B));
      break;
    case 4:
      target.SetFlags(static_cast<u16>(target.GetFlags() | DwarfWFlag::kDragAnywhere));
      break;
    case 5:
      target.SetFlags(static_cast<u16>(target.GetFlags() & 0x000E));
      break;
    default:
      break;
  }
}

// Actions 0 to 4 go to Set_Event unchanged. Actions 5 to 9 copy one of this element's coordinate
// pairs into the target's first pair, so action 7 copies index 2. Action 10 shares the texture, 11
// shares the texture and every coordinate, 12 copies the colour, 13 copies the text and 14 empties
// it. Action 15 flips the target's first flag, which gates its actions and host calls. Values
// above 15 do nothing.
void Dwarf_T::ApplyToElement(Dwarf_T& target, u8 action) const {
  if (action <= 4) {
    target.Set_Event(action);
  } else if (action <= 9) {
    target.m_fU[0] = m_fU[action - 5];
    target.m_fV[0] = m_fV[action - 5];
    target.Update_Tex();
  } else if (action == 10) {
    target.SetTexture(m_pTex, m_strTexName);
  } else if (action == 11) {
    target.SetTexture(m_pTex, m_strTexName);
    std::memcpy(target.m_fU, m_fU, sizeof m_fU);
    std::memcpy(target.m_fV, m_fV, sizeof m_fV);
    target.Update_Tex();
  } else if (action == 12) {
    target.m_dwColor = m_dwColor;
  } else if (action == 13) {
    std::memcpy(target.m_szText, m_szText, sizeof m_szText);
  } else if (action == 14) {
    std::memset(target.m_szText, 0, sizeof target.m_szText);
  } else if (action == 15) {
    target.m_dwFlag[0] = target.m_dwFlag[0] == 0 ? 1 : 0;
  }
}

// Returns false only when the point misses the element. A disabled button still returns true, but
// it skips the texture refresh and the host call.
bool Dwarf_T::OnLButtonDown(u32, Point point) {
  if (!Contains(point)) return false;
  // Actions run before the state changes, so their Off and On conditions see the state from before
  // the press.
  if (m_dwFlag[0] != 0) RunActions(false);
  switch (m_byKind) {
    case DecoKind::kButton:
    case DecoKind::kCheckButton:
    case DecoKind::kTextToggle:
    case DecoKind::kMagic:
      if (m_byState == DecoState::kDisabled) return true;
      // Normal or Over become On, and any other state goes back to Normal.
      m_byState = (m_byState == DecoState::kNormal || m_byState == DecoState::kOver) ? DecoState::kOn
                                                                                      : DecoState::kNormal;
      break;
    case DecoKind::kPushButton:
    case DecoKind::kTextButton:
      if (m_byState == DecoState::kDisabled) return true;
      if (m_byState == DecoState::kNormal || m_byState == DecoState::kOver) m_byState = DecoState::kOn;
      break;
    case DecoKind::kItemSlot:
      // Item slots tell the host on every hit, whatever the first flag holds.
      if (IInterface* host = Host()) host->OnLBItemSlot(m_dwID);
      break;
    default:
      break;
  }
  Update_Tex();
  if (HostEditMode() || m_dwFlag[0] != 0) {
    if (IInterface* host = Host()) host->OnLBDn(m_byState, m_dwID, m_byKind);
  }
  return true;
}

// Always returns false, hit or not. A pushed button goes back to Normal here, but only the picture
// push button redraws its texture.
bool Dwarf_T::OnLButtonUp(u32, Point point) {
  if (!Contains(point)) return false;
  if (m_dwFlag[0] != 0) RunActions(true);
  if (m_byKind == DecoKind::kPushButton || m_byKind == DecoKind::kTextButton) {
    if (m_byState == DecoState::kDisabled) return true;
    m_byState = DecoState::kNormal;
    if (m_byKind == DecoKind::kPushButton) Update_Tex();
  }
  if (m_dwFlag[0] != 0) {
    if (IInterface* host = Host()) host->OnLBUp(m_byState, m_dwID, m_byKind);
  }
  return false;
}

bool Dwarf_T::OnRButtonDown(u32, Point point) {
  if (!Contains(point)) return false;
  IInterface* host = Host();
  if (host == nullptr) return true;
  // A magic element with its third flag set gets OnRBDn twice, once for its kind and once for the
  // flag.
  if (m_byKind == DecoKind::kItemSlot) host->OnRBItemSlot(m_dwID);
  if (m_byKind == DecoKind::kMagic) host->OnRBDn(m_byState, m_dwID, DecoKind::kMagic);
  if (m_dwFlag[2] != 0) host->OnRBDn(m_byState, m_dwID, m_byKind);
  return true;
}
