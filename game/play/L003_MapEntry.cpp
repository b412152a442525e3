// Entering the world: the own character, other players and NPCs.
#include "Camera.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "Kernel.h"
#include "L003_Map.h"
#include "LoadingScr.h"
#include "StrHelpers.h"
#include "SvrEnv.h"
#include "SvrLand.h"
#include "corvant/Corvant.h"
#include "play/PlayText.h"

namespace {

// Builds the world as the client enters it. OnProtocolCharacterShapeData creates the own
// character, empties the player and NPC lists and the battle queue, switches the level, then sends
// the status, inventory, magic and other requests before the interface-enter request.
// OnProtocolMainInterfaceEnter then finishes entry for the own character, or asks for the shape of
// any other character it names, and OnProtocolMainInterfaceUserShape turns that reply into a new
// player entry. m_wPendingLevel carries the level chosen at shape time to the enter step, which
// switches again if the level differs. Appearing NPCs are moved when known and added otherwise.
constexpr u32 kLoginEffect = 1;
constexpr u32 kEnteredMsg = 55;
constexpr u32 kMessageButton = 116;
constexpr u32 kLevelNameText = 4005;

// The look values in the order the character takes them: the first value,
// 0, the first part, two shape bytes, then the other parts in the wire's
// order 2, 3, 5, 6, 4, 8, 9, 7; the rarities likewise from the long values.
CharLookValues LookOf(u8 first, u8 a, u8 b, const u16 (&w)[9], const u32 (&d)[9]) {
  // Maps look slots 5 to 12 to array indices, where wire part k sits at index k-1. For example, i
  // = 4 gives index 3, so look[9] takes wPart4 and rare[5] takes dwPart4.
  static constexpr int kPartOrder[] = {1, 2, 4, 5, 3, 7, 8, 6};
  CharLookValues look;
  look.look[0] = first;
  look.look[1] = 0;
  look.look[2] = w[0];
  look.look[3] = a;
  look.look[4] = b;
  for (size_t i = 0; i < 8; ++i) look.look[5 + i] = w[kPartOrder[i]];
  look.rare[0] = d[0];
  for (size_t i = 0; i < 8; ++i) look.rare[1 + i] = d[kPartOrder[i]];
  return look;
}

// Subtracts one without wrapping: 3 gives 2, and 0 gives 0 rather than 255.
u8 Minus1(u8 value) { return value > 0 ? static_cast<u8>(value - 1) : 0; }

}  // namespace

// Returns true at once when the level is already current. A missing minimap element returns false
// after SetLevel has already run, so the level name, music and peace state are then left
// unchanged. The character becomes peaceful when it has the special id or when the level is an
// arena.
bool L003_Map::ChangeMap(u16 level, EntChar* character) {
  if (level == m_Level.GetLevelNumber()) return true;
  m_Level.SetLevel(level, 0);
  if (Dwarf_T* minimap = m_Interface.Get_Deco(kMinimap)) {
    minimap->Set_Minimap(level, 0);
  } else {
    return false;
  }
  if (Dwarf_T* name = m_Interface.Get_Deco(kLevelNameText)) name->Set_Text(m_Level.GetName().c_str());
  m_SoundPanel.ApplyMusic();
  if (character != nullptr) {
    character->SetPeaceful(character->GetID() == EntChar::kSpecialCharID || m_Level.IsArena());
  }
  return true;
}

void L003_Map::OnProtocolCharacterShapeData(std::uint32_t nCharID, std::uint8_t byShape1, std::uint8_t byShape2,
                                            std::uint8_t byShape3, std::uint8_t byShape4, std::uint8_t byShape5,
                                            std::uint8_t byShape6, std::uint16_t wPart1, std::uint32_t dwPart1,
                                            std::uint16_t wPart2, std::uint32_t dwPart2, std::uint16_t wPart3,
                                            std::uint32_t dwPart3, std::uint16_t wPart4, std::uint32_t dwPart4,
                                            std::uint16_t wPart5, std::uint32_t dwPart5, std::uint16_t wPart6,
                                            std::uint32_t dwPart6, std::uint16_t wPart7, std::uint32_t dwPart7,
                                            std::uint16_t wPart8, std::uint32_t dwPart8, std::uint16_t wPart9,
                                            std::uint32_t dwPart9, std::uint16_t wMap, float fXPos, float fYPos,
                                            float fZPos, const char* szName) {
  const std::string name = szName != nullptr ? szName : "";
  // The logged map is wMap + 1, the same offset used to choose the level below.
  Kernel::Log(Tolm::MakeFS("OnProtocolCharacterShapeData : ID(%u) Name(%s) Map(%d) Pos( %f %f %f )", nCharID,
                           name.c_str(), wMap + 1, static_cast<double>(fXPos), static_cast<double>(fYPos),
                           static_cast<double>(fZPos))
                  .c_str(),
              true);
  EntChar* own = new EntChar();
  // Its id first: what follows it (the camera marker) finds it by its id.
  own->SetID(nCharID);
  own->SetPos(fXPos, fYPos, fZPos);
  EntCharDesc desc = EntCharDesc::Player(Minus1(byShape2), m_pChDesc, this);
  // A failed Create deletes only the new character, so the old own character and both lists stay
  // as they were.
  if (!own->Create(&desc)) {
    delete own;
    return;
  }
  // The magic chosen before carries over to the character that replaces it.
  if (m_pMyChar != nullptr && m_pMyChar->GetMagic().GetSelected() != nullptr) {
    own->GetMagic().Select(m_pMyChar->GetMagic().GetSelectedId());
  }
  ForgetCharacters();
  GetPlayers().RemoveAll();
  GetNpcs().RemoveAll();
  GetPlayers().SetMyChar(own);
  GetNpcs().KeepMyChar(own);
  // Emptied so that blows queued for the old entities never play back.
  m_BattleQueue.Reset();
  own->SetMine(true);
  m_MoveMarker.SetEntity(own);
  Camera* camera = Camera::GetInst();
  camera->KeepUpAt(m_MoveMarker.GetPos());
  camera->Update(0.0f, nullptr);
  LoadingScr::GetInst()->SetBar(0.5f);

  const int initLevel = SvrEnv::GetInst()->m_nInitLevel;
  // A set m_nInitLevel overrides the reply; otherwise wMap 4 gives level 5. -1 means no override.
  const u16 level = static_cast<u16>(initLevel != -1 ? initLevel : wMap + 1);
  m_EnvObjList.Reset();
  ChangeMap(level, own);
  if (Dwarf_W* box = m_Interface.Get_Wnd(kMessageWindow)) box->Set_Active(0);
  LoadingScr::GetInst()->SetBar(0.95f);
  own->SetFlag(PlayerList::kFlagLive);
  // m_pMyChar changes only after ChangeMap, which is why ChangeMap receives own explicitly.
  m_pMyChar = own;
  m_BagPanel.Reset();
  m_StatusPanel.Reset();
  m_MagicBookPanel.Reset();

  const u16 w[9] = {wPart1, wPart2, wPart3, wPart4, wPart5, wPart6, wPart7, wPart8, wPart9};
  const u32 d[9] = {dwPart1, dwPart2, dwPart3, dwPart4, dwPart5, dwPart6, dwPart7, dwPart8, dwPart9};
  // Create was given byShape2 - 1, while OnProtocolShape gets byShape2 whole and byShape1 - 1.
  own->OnProtocolShape(nCharID, 1, name, fXPos, fYPos, fZPos, wMap, byShape2, LookOf(byShape3, byShape4, byShape5, w, d),
                       0, Minus1(byShape1), byShape6);
  own->SetMine(true);
  own->SetPeaceful(nCharID == EntChar::kSpecialCharID || m_Level.IsArena());
  // Read back by OnProtocolMainInterfaceEnter, which switches again if the level has changed by
  // then.
  m_wPendingLevel = m_Level.GetLevelNumber();

  SendCharacterStatusData();
  SendCharacterInventoryData();
  SendCharacterMagicData();
  SendCharacterRocData();
  // The interface-enter request goes last, after the four data requests.
  SendMainInterfaceEnter(wMap, fXPos, fYPos, fZPos);
}

// For any id other than the own one, this asks for that character's shape instead. For the own id
// it removes the loading screen, catches up a pending level change, plays the login effect and
// sound, stands the character at the position, runs one Update with zero time, shows the entered
// message, and clears pending bag use and book actions.
void L003_Map::OnProtocolMainInterfaceEnter(std::uint32_t nCharID, float fXPos, float fYPos, float fZPos) {
  if (m_pMyChar == nullptr) return;
  if (nCharID != m_pMyChar->GetID()) {
    SendMainInterfaceUserShape(nCharID);
    return;
  }
  LoadingScr::GetInst()->Destroy();
  if (m_Level.GetLevelNumber() != m_wPendingLevel) {
    m_EnvObjList.Reset();
    ChangeMap(m_wPendingLevel, m_pMyChar);
  }
  m_pMyChar->AddLinkedEffect(kLoginEffect);
  m_pMyChar->PlayWorldSound("SE_LOGIN");
  m_pMyChar->ChangeMotion("Stand", "Idle", 0);
  m_pMyChar->OnProtocolMoveTo(fXPos, fYPos, fZPos, 2);
  Update(0.0f, nullptr);
  m_bMapChange = 0;
  if (Dwarf_T* element = m_Interface.Get_Deco(kMessageText)) {
    element->Set_Text(play_text::SysMsg(kEnteredMsg, {m_Level.GetName()}).c_str());
  }
  if (Dwarf_T* button = m_Interface.Get_Deco(kMessageButton)) button->Set_Event(0);
  m_pMyChar->SetOverStopObject(false);
  m_BagPanel.SetUsePending(nullptr);
  m_BagPanel.SetBookPending(nullptr);
}

void L003_Map::OnProtocolMainInterfaceUserShape(
    std::uint8_t bySuccess, std::uint32_t nCharID, std::uint8_t byShape1, std::uint8_t byShape2,
    std::uint8_t byShape3, std::uint8_t byShape4, std::uint8_t byShape5, std::uint8_t byShape6, std::uint8_t byShape7,
    std::uint16_t wPart1, std::uint32_t dwPart1, std::uint16_t wPart2, std::uint32_t dwPart2, std::uint16_t wPart3,
    std::uint32_t dwPart3, std::uint16_t wPart4, std::uint32_t dwPart4, std::uint16_t wPart5, std::uint32_t dwPart5,
    std::uint16_t wPart6, std::uint32_t dwPart6, std::uint16_t wPart7, std::uint32_t dwPart7, std::uint16_t wPart8,
    std::uint32_t dwPart8, std::uint16_t wPart9, std::uint32_t dwPart9, float fXPos, float fYPos, float fZPos,
    std::uint8_t byState, const char* szName) {
  const std::string name = szName != nullptr ? szName : "";
  Kernel::Log(Tolm::MakeFS("OnProtocolMainInterfaceUserShape : ID(%u) Name(%s)", nCharID, name.c_str()).c_str(), true);
  // A reply with a nonzero result or a nonzero first shape byte is ignored. For the own id only
  // default look slot 4 is replaced.
  if (m_pMyChar == nullptr || bySuccess != 0 || byShape1 != 0) return;
  if (nCharID == m_pMyChar->GetID()) {
    m_pMyChar->GetEquip().ClearDefaultLook(4);
    m_pMyChar->GetEquip().SetDefaultLook(4, byShape4);
    return;
  }
  // Remove is repeated while it succeeds, so no older entry with this id survives next to the new
  // one.
  while (GetPlayers().Remove(nCharID)) {
  }
  EntChar* other = new EntChar();
  other->SetID(nCharID);
  // The character joins the list before Create, so a failed Create is undone by removing it from
  // the list.
  GetPlayers().Add(other);
  other->SetPos(fXPos, fYPos, fZPos);
  EntCharDesc desc = EntCharDesc::Player(Minus1(byShape3), m_pChDesc, this);
  if (!other->Create(&desc)) {
    GetPlayers().Remove(other);
    return;
  }
  const u16 w[9] = {wPart1, wPart2, wPart3, wPart4, wPart5, wPart6, wPart7, wPart8, wPart9};
  const u32 d[9] = {dwPart1, dwPart2, dwPart3, dwPart4, dwPart5, dwPart6, dwPart7, dwPart8, dwPart9};
  other->OnProtocolOtherShape(nCharID, name, byShape3, LookOf(byShape4, byShape5, byShape6, w, d), 0, 0, byShape2,
                              byShape7, fXPos, fYPos, fZPos);
  other->SetMine(false);
  other->SetPeaceful(nCharID == EntChar::kSpecialCharID || m_Level.IsArena());
  // The state byte decides the attack flags after the shape and peace state are set.
  SetAttackFlags(other, byState);
  other->SetFlag(PlayerList::kFlagLive);
}

void L003_Map::OnProtocolNPCAppear(std::uint32_t nNPCID, std::uint32_t nNPCType, float fXPos, float fZPos,
                                   std::uint16_t wHP, std::uint8_t byCondition) {
  // A known NPC is only moved, to the land height at its position with mode 0; a new one is added
  // with its HP and condition.
  if (EntBase* known = GetNpcs().Find(nNPCID)) {
    const float y = SvrLand::GetInst()->Get_Y(fXPos, fZPos);
    static_cast<EntChar*>(known)->OnProtocolMoveTo(fXPos, y, fZPos, 0);
    return;
  }
  AddNpc(nNPCID, nNPCType, fXPos, fZPos, wHP, byCondition);
}
