// Characters and NPCs while play runs: their moves, motions, hit points,
// conditions, deaths, worn items and leaving.
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "Kernel.h"
#include "L003_Map.h"
#include "StrHelpers.h"
#include "SubLogicList.h"
#include "SvrEnv.h"
#include "SvrLand.h"
#include "corvant/Corvant.h"
#include "panel/PanelIds.h"
#include "play/MotionName.h"
#include "play/PlayText.h"
#include "sublogic/SubAutoCreate.h"

namespace {

constexpr u32 kDeathMsg = 11;
constexpr u32 kDeathColour = 0xFFFFFFFF;
constexpr u32 kNpcDeathEffect = 11;
constexpr u32 kRevivalEvent = 2000;
constexpr u16 kMoneyKind = 14;
// Positions of the worn items (bag 0).
constexpr u8 kWornPositions = 9;
constexpr u16 kNewNpcHP = 100;

// Sends the line to Kernel::Log with the flag set.
void LogLine(const std::string& line) { Kernel::Log(line.c_str(), true); }

// Writes the two condition words together. Callers use (1,0), (0,1) and (0,0).
void SetConditionValues(EntChar& character, u32 first, u32 second) {
  character.GetStatus().dwCondition[0] = first;
  character.GetStatus().dwCondition[1] = second;
}

}  // namespace

u32 L003_Map::PartyMemberCount() const {
  u32 members = 0;
  // Empty party slots hold id 0, so only the filled slots are counted.
  for (u32 i = 0; i < PartyPanel::kMaxMembers; ++i) members += m_PartyPanel.GetMemberId(i) != 0 ? 1 : 0;
  return members;
}

EntChar* L003_Map::FindKiller(u8 kind, u32 id) const {
  // byKillerKind selects the list to search. A kind past the last list, or a killer that is not
  // live, gives null.
  if (kind >= m_PlayerList.size()) return nullptr;
  return AsChar(m_PlayerList[kind].FindLive(id, false));
}

void L003_Map::ForgetCharacters() {
  m_pMyChar = nullptr;
  // The move marker is pinned to where it stands.
  m_MoveMarker.SetPoint(m_MoveMarker.GetPos());
  m_dwAttackTarget = 0;
  ShowTargetGauge(false, nullptr);
  // The pending uses point at items of the old own character's bags.
  m_BagPanel.SetUsePending(nullptr);
  m_BagPanel.SetBookPending(nullptr);
  // A loot window is open only while it has an NPC key. It is then closed and reset so that it
  // holds no loot from the old state.
  if (m_LootPanel.GetNpcKey() != 0) {
    if (Dwarf_W* loot = m_Interface.Get_Wnd(panel_ids::kLootWindow)) loot->Set_Active(0);
    m_LootPanel.Reset();
    m_LootPanel.SetNpcKey(0);
  }
}

EntChar* L003_Map::AddNpc(u32 key, u32 type, float x, float z, u16 hp, u8 conditions) {
  // The height comes from the land at x, z, so callers pass only the ground position.
  const float y = SvrLand::GetInst()->Get_Y(x, z);
  EntCharDesc desc = EntCharDesc::Npc(type, m_pChDesc, this);
  EntChar* npc = new EntChar();
  // The NPC joins the list before Create. If Create fails, it is taken out again and null is
  // returned.
  GetNpcs().Add(npc);
  if (!npc->Create(&desc)) {
    GetNpcs().Remove(npc);
    return nullptr;
  }
  // The given hp sets both the current and the greatest HP.
  npc->OnProtocolNPCInit(key, static_cast<u8>(type), hp, hp, x, y, z);
  npc->SetFlag(PlayerList::kFlagLive);
  npc->SetPos(x, y, z);
  SetAttackFlags(npc, conditions);
  return npc;
}

void L003_Map::StartRevivalWait() {
  // A revival still waiting from an earlier death gives way to this one.
  SubLogicList::GetInst()->Remove(SubAutoCreate::kName);
  const float after = SvrEnv::GetInst()->m_fRevivalAfter;
  // An m_fRevivalAfter of zero or less starts at once (0). Otherwise the fraction is dropped, so
  // 2.7 gives 2.
  SubAutoCreate::Start(kRevivalEvent, after > 0.0f ? static_cast<u32>(after) : 0);
}

void L003_Map::OnProtocolMainInterfaceExit(std::uint32_t nCharID) {
  if (m_pMyChar != nullptr && nCharID == m_pMyChar->GetID()) {
    // When the own character exits, every list drops all other entities and keeps only its own.
    for (PlayerList& list : m_PlayerList) list.RemoveAllButMine();
    return;
  }
  // When the exchange partner leaves, SendExchangeSuccess(1) is sent before the partner is
  // removed.
  if (nCharID != 0 && m_ExchangePanel.GetPartnerId() == nCharID) SendExchangeSuccess(1);
  GetPlayers().Remove(nCharID);
}

void L003_Map::OnProtocolPCMove(std::uint8_t byType, std::uint32_t nID, std::uint16_t wMap, float fXPos,
                                float fYPos, float fZPos, std::uint8_t byRun) {
  LogLine(Tolm::MakeFS("OnProtocolPCMove : ID(%u) Pos(%f,%f)", nID, static_cast<double>(fXPos),
                   static_cast<double>(fZPos)));
  // Nothing is done before the own character exists, and a type above 1 is ignored.
  if (m_pMyChar == nullptr || byType > 1) return;
  EntBase* found = GetPlayers().Find(nID);
  // Type 1 places a live character at once and moves it there with run 0. It never touches the
  // party panel.
  if (byType == 1) {
    if (PlayerList::IsLive(found)) {
      found->SetPos(fXPos, fYPos, fZPos);
      AsChar(found)->OnProtocolMoveTo(fXPos, fYPos, fZPos, 0);
    }
    return;
  }
  if (found != nullptr) {
    if (PlayerList::IsLive(found)) {
      // The own character walks on its own; the server's echo does not move it.
      if (found != m_pMyChar) AsChar(found)->OnProtocolMoveTo(fXPos, fYPos, fZPos, byRun);
    } else if (found->GetFlag(EntChar::kFlagCreated) != 0) {
      found->SetFlag(PlayerList::kFlagLive);
      found->SetPos(fXPos, fYPos, fZPos);
    }
  } else if (PartyMemberCount() < 2) {
    return;
  }
  PartyMember* member = m_PartyPanel.FindMember(nID);
  // The party member's map is stored in wValue. Its name is looked up, and the list refreshed,
  // only when the map changes.
  if (member == nullptr || member->wValue == wMap) return;
  member->wValue = wMap;
  m_Level.GetLevelName(wMap, member->strText);
  m_PartyPanel.RefreshList();
}

void L003_Map::OnProtocolPCMotion(std::uint32_t nID, std::uint8_t byMotion) {
  EntBase* found = GetPlayers().FindLive(nID, false);
  // A character that is walking plays no motion.
  if (found == nullptr || AsChar(found)->GetAni().IsState("Move")) return;
  AsChar(found)->OnProtocolExpMotion(motion_name::Of(byMotion));
}

void L003_Map::OnProtocolNPCMove(std::uint32_t nNPCID, std::uint32_t nNPCType, float fXPos, float fZPos,
                                 std::uint8_t byRun) {
  LogLine(Tolm::MakeFS("OnProtocolNPCMove : ID(%u) Type(%u) Pos(%f,%f)", nNPCID, nNPCType, static_cast<double>(fXPos),
                   static_cast<double>(fZPos)));
  if (!PlayerList::IsLive(m_pMyChar)) return;
  EntBase* npc = GetNpcs().Find(nNPCID);
  // An NPC that is not yet known is created at the move's target with kNewNpcHP, instead of being
  // moved.
  if (npc == nullptr) {
    AddNpc(nNPCID, nNPCType, fXPos, fZPos, kNewNpcHP, 0);
    return;
  }
  // The height is taken from the land under the target.
  const float y = SvrLand::GetInst()->Get_Y(fXPos, fZPos);
  AsChar(npc)->OnProtocolMoveTo(fXPos, y, fZPos, byRun);
}

void L003_Map::OnProtocolNPCDisappear(std::uint32_t nNPCID) {
  // An NPC id equal to the own character's id is never removed.
  if (m_pMyChar != nullptr && nNPCID == m_pMyChar->GetID()) return;
  GetNpcs().Remove(nNPCID);
}

void L003_Map::OnProtocolNPCRemove(std::uint32_t nNPCID) {
  OnProtocolNPCDisappear(nNPCID);
  // Id 0 never matches, because a loot window without an NPC key holds 0.
  if (nNPCID == 0 || m_LootPanel.GetNpcKey() != nNPCID) return;
  if (Dwarf_W* loot = m_Interface.Get_Wnd(panel_ids::kLootWindow)) loot->Set_Active(0);
  m_LootPanel.Reset();
}

void L003_Map::OnProtocolPCHPMP(std::uint32_t nID, std::uint16_t wMaxHP, std::uint16_t wHP, std::uint16_t wMaxMP,
                                std::uint16_t wMP) {
  if (m_pMyChar == nullptr) return;
  if (nID == m_pMyChar->GetID()) {
    // A dead own character ignores HP and MP updates.
    if (m_pMyChar->IsDead()) return;
    SetHP(m_pMyChar, wHP);
    SetMP(m_pMyChar, wMP);
    // The own gauges reach the party panel only in a party of two or more.
    if (PartyMemberCount() < 2) return;
  }
  PartyMember* member = m_PartyPanel.FindMember(nID);
  if (member == nullptr) return;
  member->wHP = wHP;
  member->wMaxHP = wMaxHP;
  member->wMP = wMP;
  member->wMaxMP = wMaxMP;
  m_PartyPanel.RefreshGauges();
}

void L003_Map::OnProtocolNPCHPMP(std::uint32_t nNPCID, std::uint16_t wMaxHP, std::uint16_t wHP, std::uint16_t,
                                 std::uint16_t) {
  // Only the NPC currently attacked is updated. Its MP values are ignored.
  if (nNPCID == 0 || nNPCID != m_dwAttackTarget) return;
  EntBase* npc = GetNpcs().Find(nNPCID);
  if (npc == nullptr) return;
  AsChar(npc)->GetStatus().HP = wHP;
  SetTargetGauge(AsChar(npc), wHP, wMaxHP);
}

void L003_Map::OnProtocolPCCondition(std::uint32_t nCharID, std::uint8_t byCondition) {
  LogLine(Tolm::MakeFS("OnProtocolPCCondition : nCharID(%u) byCondition(%d)", nCharID, byCondition));
  if (EntBase* found = GetPlayers().Find(nCharID)) SetAttackFlags(AsChar(found), byCondition);
}

void L003_Map::OnProtocolNPCCondition(std::uint32_t nID, std::uint8_t byCondition) {
  LogLine(Tolm::MakeFS("OnProtocolNPCCondition : nID(%u) byCondition(%d)", nID, byCondition));
  if (EntBase* found = GetNpcs().Find(nID)) SetAttackFlags(AsChar(found), byCondition);
}

void L003_Map::OnProtocolActionSetCondition(std::uint8_t byCondition) {
  LogLine(Tolm::MakeFS("OnProtocolActionSetCondition : byCondition(%d)", byCondition));
  if (m_pMyChar == nullptr) return;
  // Condition 1 sets the words to (1,0) and 2 sets them to (0,1). Any other value keeps them, but
  // the status is still sent.
  if (byCondition == 1) SetConditionValues(*m_pMyChar, 1, 0);
  if (byCondition == 2) SetConditionValues(*m_pMyChar, 0, 1);
  SendCharacterStatusData();
}

void L003_Map::OnProtocolMainInterfaceExpireCondition(std::uint8_t byCondition) {
  LogLine(Tolm::MakeFS("OnProtocolMainInterfaceExpireCondition : byCondition(%d)", byCondition));
  if (m_pMyChar == nullptr) return;
  SetConditionValues(*m_pMyChar, 0, 0);
  SendCharacterStatusData();
}

void L003_Map::PrintDeath(EntChar& dead) {
  const std::string text = play_text::SysMsg(kDeathMsg, {dead.GetName()});
  m_ChatBox.GetConsole().AddMsg(text.c_str(), kDeathColour);
}

void L003_Map::OnProtocolPCDeath(std::uint32_t nID, std::uint8_t byKillerKind, std::uint32_t nKillerID) {
  LogLine(Tolm::MakeFS("OnProtocolPCDeath: %u", nID));
  if (!PlayerList::IsLive(m_pMyChar)) return;
  // Only a live character can die. Its conditions and attack flags are cleared first.
  EntChar* dead = AsChar(GetPlayers().FindLive(nID, false));
  if (dead == nullptr) return;
  SetConditionValues(*dead, 0, 0);
  SetAttackFlags(dead, 0);
  EntChar* killer = FindKiller(byKillerKind, nKillerID);
  // With a known killer, the killer plays its blow and the death is printed. Without one, the own
  // character's HP is set to 0 directly.
  if (killer != nullptr) {
    killer->PlayBattleMotion(dead, 1, 1, 0);
    dead->OnProtocolHPShort();
    PrintDeath(*dead);
  } else {
    dead->OnProtocolHPShort();
    if (dead == m_pMyChar) SetHP(m_pMyChar, 0);
  }
  if (dead != m_pMyChar) {
    // The death stands for the killer's blows not yet played back.
    m_BattleQueue.EraseBetween(nKillerID, nID);
    return;
  }
  // The own character's death resets the magic slots and waits for revival.
  m_MagicSlotPanel.Reset();
  StartRevivalWait();
}

void L003_Map::OnProtocolNPCDeath(std::uint32_t nNPCID, std::uint8_t byKillerKind, std::uint32_t nKillerID) {
  LogLine(Tolm::MakeFS("OnProtocolNPCDeath: %u", nNPCID));
  if (!PlayerList::IsLive(m_pMyChar)) return;
  EntChar* npc = AsChar(GetNpcs().FindLive(nNPCID, false));
  if (npc == nullptr) return;
  EntChar* killer = FindKiller(byKillerKind, nKillerID);
  if (killer != nullptr) killer->PlayBattleMotion(npc, 1, 1, 0);
  npc->OnProtocolHPShort();
  if (killer != nullptr) PrintDeath(*npc);
  // The death effect plays even when no killer is known.
  npc->AddLinkedEffect(kNpcDeathEffect);
  m_BattleQueue.EraseBetween(nKillerID, nNPCID);
  // The target gauge closes only when the own character made the kill.
  if (killer != nullptr && killer == m_pMyChar) {
    if (Dwarf_W* gauge = m_Interface.Get_Wnd(kTargetWindow)) gauge->Set_Active(0);
  }
}

void L003_Map::OnProtocolPCChangeEquip(std::uint32_t nCharID, std::uint8_t byPosition) {
  // Only changes made by other characters are shown; the own character's are skipped.
  if (m_pMyChar != nullptr && nCharID == m_pMyChar->GetID()) return;
  // Only the worn positions below kWornPositions count.
  if (byPosition >= kWornPositions) return;
  EntChar* other = AsChar(GetPlayers().FindLive(nCharID, false));
  if (other == nullptr) return;
  EntItem* item = other->GetEquip().FindItemByIndex(0, byPosition);
  // Removes the look of the item that was worn at that position.
  if (item != nullptr) other->UnequipLook(item->GetItemType(), item->GetItemID(), byPosition);
}

void L003_Map::OnProtocolMainInterfaceAppearItemBag(std::uint32_t nCharID, std::uint8_t bySlot, std::uint8_t,
                                                    std::uint16_t wItemType, std::uint16_t wItemID,
                                                    std::uint32_t dwValue, std::uint8_t byState) {
  LogLine(Tolm::MakeFS("OnProtocolMainInterfaceAppearItemBag : wItemType(%d), wItemID(%d), bySlot(%d)", wItemType,
                   wItemID, bySlot));
  if (m_pMyChar == nullptr || nCharID == m_pMyChar->GetID()) return;
  // Money and items outside the worn positions are not shown on other characters.
  if (wItemType == kMoneyKind || bySlot >= kWornPositions) return;
  EntChar* other = AsChar(GetPlayers().FindLive(nCharID, false));
  if (other != nullptr) other->EquipLook(wItemType, wItemID, bySlot, dwValue, byState);
}
