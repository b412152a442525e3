// Mouse and keyboard of the world: clicks on the ground, on characters and
// with an item on the cursor; the casts of a right click; the keys of the
// windows, camera views, screen captures and quick slots; the check that
// puts the own character back inside its level's area.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "Camera.h"
#include "ChatColours.h"
#include "Cursor.h"
#include "DataFormat.h"
#include "DwfFormat.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "EntItem.h"
#include "GeoLine3D.h"
#include "L003_Map.h"
#include "panel/PanelIds.h"
#include "play/PlayText.h"
#include "ScrCapture.h"
#include "SubLogicList.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "SvrLInput.h"
#include "SvrLand.h"
#include "SvrPLine.h"
#include "SvrPath.h"
#include "SvrPlaySound.h"
#include "catalogue/MagicDic.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"
#include "logic/ModulePointer.h"
#include "platform/gfx/device.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"
#include "play/WorldBounds.h"
#include "sublogic/SubPosLog.h"

namespace {

namespace vk = plat::win::vk;

constexpr u32 kCtrlFlag = plat::win::msg::kMkControl;
constexpr u32 kRefusalColour = chat_colour::kBattle;
constexpr u32 kCaptureColour = chat_colour::kNotice;
// System message numbers, looked up through GetSysMsg or filled in by play_text::SysMsg.
constexpr u32 kMsgCaptured = 6;
constexpr u32 kMsgMagicRefused = 12;
constexpr u32 kMsgPartyMember = 62;
constexpr u32 kMsgOutOfReach = 9;
constexpr u32 kMsgBankItemBack = 80;

// Window and element ids, looked up through m_Interface.
constexpr u32 kRocWindow = 11000;
constexpr u32 kPartyInviteName = 5116;
constexpr u32 kPlayerMenuName = 9621;
constexpr u32 kPlayerMenuClass = 9622;
constexpr u32 kSelectedMagic = 91;
constexpr u32 kSelectedMagicText = 92;
// Bag slot elements run from panel_ids::kFirstBagSlot up to this id, inclusive; UseQuickItem scans
// that range.
constexpr u32 kLastBagSlot = 2126;
// Quick magic elements: key 1 maps to 911 - 1 + 1 = 911, and key 6 maps to 916.
constexpr u32 kFirstQuickMagic = 911;
constexpr u16 kMoneyItemType = 14;
constexpr u32 kGroundItemStyle = 8;
constexpr u32 kGroundMagicAction = MagicInfo::kActionRange;
// Sent by MoveByClick when the animation must end its motion before a move.
constexpr u8 kEndMotionRequest = 15;
// Values of the animation's blocked state. kBlockedNone ends MoveByClick without a move,
// kBlockedEndFirst sends kEndMotionRequest, and any other value lets the move go ahead.
constexpr u16 kBlockedNone = 0;
constexpr u16 kBlockedEndFirst = 2;

const char* const kClickSound = "SE_BUTTONCLICK";
const char* const kLootSound = "SE_LOOTING";

// A window key: the window, the button showing its state and whether opening
// it also opens a panel of the play logic.
enum class WindowPanel { kNone, kStatus, kMagicBook };
struct WindowKey {
  int key;
  u32 window;
  u32 button;
  WindowPanel panel;
};
// RunKeyTable walks this table in order, and only the first entry whose key is down toggles its
// window.
constexpr WindowKey kWindowKeys[] = {
    {'I', 2000, 21, WindowPanel::kNone},        {'S', 1000, 11, WindowPanel::kStatus},
    {'M', 3000, 31, WindowPanel::kMagicBook},  {vk::kTab, 4000, 41, WindowPanel::kNone},
    {'P', 5900, 51, WindowPanel::kNone},
};
constexpr u32 kOptionWindow = 7000;
constexpr u32 kOptionButton = 71;

// Camera views: the eye at the own character plus the offset.
struct CameraView {
  int key;
  float x, y, z;
};
// The index is the view number that ApplyCameraView stores in m_byCameraView. The keys are kF1 + 4
// to kF1 + 6.
constexpr CameraView kCameraViews[] = {
    {vk::kF1 + 4, 0.0f, 61.0f, -50.0f},
    {vk::kF1 + 5, 0.734375f, 124.261803f, -56.8341064f},
    {vk::kF1 + 6, -4.35253811f, 37.3027039f, -49.7138672f},
};
// Q, W and E pick quick item slots 0, 1 and 2, counted from QuickSlotPanel::kFirstItemSlot.
constexpr int kQuickItemKeys[] = {'Q', 'W', 'E'};
// Digits 1 to this number pick quick magic.
constexpr int kQuickMagicKeys = 6;

void PlayClick() {
  if (SvrPlaySound* sound = SvrPlaySound::GetInst()) sound->PlaySound(kClickSound, 1, 0);
}

u32 KindOf(const EntChar* character) { return character->IsNpc() ? EntChar::kTypeNpc : EntChar::kTypePlayer; }

// One fixed character id is treated apart by the click, attack and cast rules below.
bool IsSpecial(const EntChar* character) { return character->GetID() == EntChar::kSpecialCharID; }

// Reads the key state held now, not the key of a message.
bool KeyDown(int key) { return SvrLInput::GetInst()->IsKeyDn(static_cast<unsigned>(key)); }

}  // namespace

// --- Mouse ------------------------------------------------------------------

void L003_Map::OnLButtonUp(uint32_t flags, plat::win::Point point) { m_Interface.OnLButtonUp(flags, point); }

// Double clicks go to the interface only and never reach the world.
void L003_Map::OnLButtonDblClk(uint32_t flags, plat::win::Point point) { m_Interface.OnLButtonDblClk(flags, point); }

void L003_Map::OnRButtonDblClk(uint32_t flags, plat::win::Point point) { m_Interface.OnRButtonDblClk(flags, point); }

// Any mouse move only shows the device cursor again.
void L003_Map::OnMouseMove(uint32_t, plat::win::Point) { OnSetCursor(); }

bool L003_Map::OnSetCursor() {
  module_pointer::ShowDeviceCursor();
  return true;
}

// Refuses a world click while the message window is open, or when the own character is missing,
// not live or dead. It also refuses during a map change or camera damping. CheckWorldBounds runs
// last. It may move the character back into its area, and then this click is refused as well.
bool L003_Map::IsWorldClickBlocked() {
  const Dwarf_W* message = m_Interface.Get_Wnd(kMessageWindow);
  if (message != nullptr && message->IsActive()) return true;
  if (m_pMyChar == nullptr || m_pMyChar->GetFlag(EntChar::kFlagLive) == 0) return true;
  if (m_pMyChar->IsDead() || m_bMapChange != 0) return true;
  if (Camera::GetInst()->IsDamp()) return true;
  return !CheckWorldBounds();
}

// The interface gets the click first; only a click it does not take reaches the world. A pick line
// is cast from the screen point. With an item on the cursor the click drops it; otherwise it goes
// to characters or the ground.
void L003_Map::OnLButtonDown(uint32_t flags, plat::win::Point point) {
  if (m_Interface.OnLButtonDown(flags, point)) return;
  if (IsWorldClickBlocked()) return;
  Cursor* cursor = Cursor::GetInst();
  cursor->SetTool(nullptr);
  m_Interface.SetBlocked(false);
  GeoLine3D line;
  SvrPLine::GetInst()->ScrToPickLine(&line, static_cast<float>(point.x), static_cast<float>(point.y));
  EntItem* carried = cursor->GetItem();
  // Over a stop object, the click ends here, after the cursor tool and the interface block have
  // been cleared.
  if (m_pMyChar->IsOverStopObject()) return;
  CloseWorldWindows();
  // Holding Ctrl walks (run 0); a plain click runs (run 1).
  const u32 run = (flags & kCtrlFlag) != 0 ? 0 : 1;
  if (carried != nullptr) {
    DropCarriedItem(carried, run, &line);
  } else {
    ClickCharacters(run, &line);
  }
}

// Closes the help, loot, kRocWindow and bank windows and resets the loot panel. The shop's colours
// and Close run only if the shop was open, but the shop window is deactivated either way.
void L003_Map::CloseWorldWindows() {
  for (u32 id : {HelpPanel::kWindow, panel_ids::kLootWindow, kRocWindow, BankPanel::kWindow}) {
    if (Dwarf_W* window = m_Interface.Get_Wnd(id)) window->Set_Active(0);
  }
  m_LootPanel.Reset();
  Dwarf_W* shop = m_Interface.Get_Wnd(ShopPanel::kWindow);
  if (shop == nullptr) return;
  if (shop->IsActive()) {
    m_ShopPanel.ClearColours();
    m_ShopPanel.Close();
  }
  shop->Set_Active(0);
}

// Works only outside battle; in battle the item stays on the cursor. Otherwise the character first
// moves toward the click.
void L003_Map::DropCarriedItem(EntItem* item, u32 run, GeoLine3D* line) {
  if (!m_pMyChar->IsNotInBattle()) return;
  MoveByClick(m_pMyChar, run, line);
  Cursor* cursor = Cursor::GetInst();
  // A banked item goes back to its bank slot instead of the ground.
  if (item->IsBanked()) {
    cursor->Clear();
    const u32 slot = item->GetBankSlotIndex();
    // The cursor has let go of the pointer, so this unique_ptr owns the item until the bank or the
    // cursor takes it.
    std::unique_ptr<EntItem> back(item);
    // A slot taken meanwhile refuses it: it stays on the cursor.
    if (m_BankPanel.SetItem(back, slot) == nullptr) {
      cursor->SetItem(back.release());
      return;
    }
    // On success the bank holds the item and the player is told.
    ShowMessage(SvrEnv::GetInst()->GetSysMsg(kMsgBankItemBack).c_str());
    return;
  }
  cursor->Clear();
  std::unique_ptr<EntItem> dropped(item);
  // A drop still waiting for the arrival was never asked for: its item goes
  // back before this one takes its place.
  CharMove& move = m_pMyChar->GetMove();
  if (move.GetPendingKind() == CharMove::kPendingDrop && !m_DroppedItems.empty()) {
    // Coins that go back into the purse leave their money-out nothing to
    // undo, unless newer coins (this drop) have taken it over.
    const EntItem* unsent = m_DroppedItems.back().get();
    if (unsent != nullptr && unsent->GetItemType() == kMoneyItemType && dropped->GetItemType() != kMoneyItemType) {
      m_Pending.Confirm(PendingChanges::kMoneyOut);
    }
    // If the earlier item finds no place, it stays in m_DroppedItems.
    if (PutBackItem(m_DroppedItems.back())) m_DroppedItems.pop_back();
  }
  // Coins carry their amount in the item id and send it as the action's first value. Other items
  // send their bag number and position instead.
  if (dropped->GetItemType() == kMoneyItemType) {
    m_pMyChar->GetMove().SetPendingAction(CharMove::kPendingDrop, dropped->GetItemID(), 0, 0, 0.0f, 0.0f);
  } else {
    m_pMyChar->GetMove().SetPendingAction(CharMove::kPendingDrop, 0, dropped->GetBagNumber(),
                                          static_cast<u8>(dropped->GetItemIndex()), 0.0f, 0.0f);
    // The quick slots let go of the item as soon as its drop is asked for.
    m_QuickSlotPanel.OnItemRemoved(dropped->GetItemType(), dropped->GetItemID());
  }
  // Deleting it now would lose it for good if the server refused the drop.
  m_DroppedItems.push_back(std::move(dropped));
}

// Hands over the oldest kept drop, moving ownership to the caller; nullptr when none is waiting.
std::unique_ptr<EntItem> L003_Map::TakeDroppedItem() {
  if (m_DroppedItems.empty()) return nullptr;
  std::unique_ptr<EntItem> item = std::move(m_DroppedItems.front());
  m_DroppedItems.erase(m_DroppedItems.begin());
  return item;
}

// Returns true when the item found a place, which empties item. On false the caller's pointer
// still owns it.
bool L003_Map::PutBackItem(std::unique_ptr<EntItem>& item) {
  if (item == nullptr || m_pMyChar == nullptr) return false;
  // The coins stood for money taken out of the purse: it goes back there.
  if (item->GetItemType() == kMoneyItemType) {
    CharStatus& purse = m_pMyChar->GetStatus();
    // The coin item's id is the amount: an id of 500 adds 500 to the purse.
    purse.AddMoney(item->GetItemID());
    m_BagPanel.SetMoney(purse.GetMoney());
    item.reset();
    return true;
  }
  // placed keeps the item reachable for the bag panel after item hands its ownership to the
  // equipment.
  EntItem* placed = item.get();
  CharEquip& equip = m_pMyChar->GetEquip();
  // Its place may have been taken meanwhile: then any free place of the bag.
  if (equip.InsertItem(placed->GetBagNumber(), static_cast<u8>(placed->GetItemIndex()), item) == nullptr &&
      equip.AddItem(placed->GetBagNumber(), item) == nullptr) {
    return false;
  }
  m_BagPanel.PlaceItem(placed);
  return true;
}

// Resolves a left click on characters, in this order: another player, then an NPC, then a player
// target, then the ground with any item on it.
void L003_Map::ClickCharacters(u32 run, GeoLine3D* line) {
  auto* npc = static_cast<EntChar*>(GetNpcs().Pick(line));
  auto* pc = static_cast<EntChar*>(GetPlayers().Pick(line));
  const bool special = IsSpecial(m_pMyChar);
  // For an ordinary character, clicking another player only records its name for a party invite
  // and copies it into the invite window when that is open. Clicking oneself counts only in an
  // arena. The special character ignores NPCs.
  if (!special) {
    if (pc != nullptr && pc != m_pMyChar) {
      m_PartyPanel.SetPickedName(pc->GetName());
      const Dwarf_W* invite = m_Interface.Get_Wnd(panel_ids::kPartyInviteWindow);
      if (invite != nullptr && invite->IsActive()) {
        if (Dwarf_T* name = m_Interface.Get_Deco(kPartyInviteName)) name->Set_Text(pc->GetName().c_str());
      }
      return;
    }
    if (pc == m_pMyChar && !m_Level.IsArena()) pc = nullptr;
  } else {
    npc = nullptr;
  }
  if (npc != nullptr) {
    if (CanAttack(m_pMyChar, npc)) {
      AttackOrApproach(m_pMyChar, npc);
      return;
    }
    const Dwarf_W* loot = m_Interface.Get_Wnd(panel_ids::kLootWindow);
    // A dead NPC that cannot be attacked is looted, unless the loot window is already open.
    if (npc->IsDead() && (loot == nullptr || !loot->IsActive())) {
      if (SvrPlaySound* sound = SvrPlaySound::GetInst()) sound->PlaySound(kLootSound, 1, 0);
      m_pMyChar->SetLootTarget(npc->GetID());
      SendNPCLootItemList(npc->GetID());
    }
    return;
  }
  if (pc != nullptr) {
    if (CanAttack(m_pMyChar, pc)) AttackOrApproach(m_pMyChar, pc);
    return;
  }
  // The ground item is picked before the move, so the pick-up is tied to what was under the click.
  EntBase* item = m_EnvObjList.PickByStyle(line, kGroundItemStyle);
  // The current position is logged only when the position-logging sub-logic is running.
  if (SubLogicList::GetInst()->Find(SubPosLog::kName) != nullptr) {
    const Vec3D at = m_pMyChar->GetPos();
    SubPosLog::WritePos(0, &at, 0);
  }
  MoveByClick(m_pMyChar, run, line);
  // A ground click cancels any approach to a target.
  m_BattleQueue.SetApproach(0, 0);
  // A character that is not ready for an action still moves, but keeps the pending action it had.
  if (!m_pMyChar->IsReadyForAction()) return;
  if (item != nullptr) {
    m_BagPanel.ClearEquipColours();
    const Vec3D at = item->GetPos();
    // The pick-up waits for the arrival and is keyed by the item's id and its ground x and z.
    m_pMyChar->GetMove().SetPendingAction(CharMove::kPendingPickUp, item->GetID(), 0, 0, at.x, at.z);
  } else {
    m_pMyChar->GetMove().SetPendingAction(CharMove::kPendingNone, 0, 0, 0, 0.0f, 0.0f);
  }
}

// The server gets the clamped target, while the character moves locally to the raw hit point. The
// report timer is reset so ReportPosition does not send a second report right after this one.
void L003_Map::MoveByClick(EntChar* character, u32 run, GeoLine3D* line) {
  if (character == nullptr || line == nullptr) return;
  if (m_Interface.IsBlocked() || !character->CanMove()) return;
  const u16 blocked = character->GetAni().GetBlocked();
  if (blocked == kBlockedNone) return;
  if (blocked == kBlockedEndFirst) {
    SendPCMotion(kEndMotionRequest);
    return;
  }
  Vec3D hit;
  int cell = -1;
  // With no ground hit on the pick line there is no move.
  if (SvrLand::GetInst()->Get_Crush(line, &hit, &cell) == 0) return;
  const Vec3D reported = character->ClampTarget(hit);
  SendPCMove(reported.x, reported.y, reported.z, static_cast<u8>(run));
  m_fReportTime = 0.0f;
  character->OnProtocolMoveTo(hit.x, hit.y, hit.z, static_cast<u16>(run));
}

// Returns true when the level has no area or the character is inside it. Otherwise it resets the
// camera to the configured eye and target, asks the server to enter again at the area's back
// point, places the character there and returns false.
bool L003_Map::CheckWorldBounds() {
  if (m_pMyChar == nullptr) return true;
  const u16 level = m_Level.GetLevelNumber();
  const std::optional<world_bounds::Area> area = world_bounds::Of(level);
  if (!area || area->Contains(m_pMyChar->GetPos())) return true;
  SvrEnv* env = SvrEnv::GetInst();
  Camera* camera = Camera::GetInst();
  camera->SetPos(Vec3D(env->m_fXFrom, env->m_fYFrom, env->m_fZFrom));
  camera->SetAt(Vec3D(env->m_fXAt, env->m_fYAt, env->m_fZAt));
  const Vec3D back = area->back;
  // The level goes one below its number: level 5 is sent as 4.
  SendMainInterfaceEnter(static_cast<u16>(level - 1), back.x, back.y, back.z);
  m_pMyChar->OnProtocolMoveTo(back.x, back.y, back.z, CharMove::kPlace);
  return false;
}

// --- Attacks and casts --------------------------------------------------------

bool L003_Map::IsPartyMember(const EntChar* character) { return m_PartyPanel.FindMember(character->GetID()) != nullptr; }

// With no argument the raw system message is printed; with one, play_text fills it into the
// message.
void L003_Map::PrintSysMsg(u32 number, u32 colour, const std::string& argument) {
  const std::string text = argument.empty() ? SvrEnv::GetInst()->GetSysMsg(number) : play_text::SysMsg(number, {argument});
  m_ChatBox.GetConsole().AddMsg(text.c_str(), colour);
}

// Outside arenas, two ordinary players never attack each other, and the call returns without a
// message. A party member is refused with a message. In range, the attack is sent; otherwise the
// battle queue approaches the target, unless the character cannot approach it.
void L003_Map::AttackOrApproach(EntChar* own, EntChar* target) {
  if (own == nullptr || target == nullptr) return;
  if (!m_Level.IsArena() && own->IsPlayer() && target->IsPlayer() && !IsSpecial(own) && !IsSpecial(target)) return;
  if (IsPartyMember(target)) {
    PrintSysMsg(kMsgPartyMember, kRefusalColour);
    return;
  }
  if (own->IsInAttackRange(target->GetPos())) {
    if (target->IsNpc()) {
      SendPCAttackNPC(target->GetID());
    } else {
      SendPCAttackPC(target->GetID());
    }
    return;
  }
  if (!own->CanApproachToAttack()) {
    SayOutOfReach(*target);
    return;
  }
  m_BattleQueue.SetApproach(KindOf(target), target->GetID());
}

// Chasing a target the weapon can never reach would never end: the player
// is told instead.
void L003_Map::SayOutOfReach(const EntChar& target) {
  PrintSysMsg(kMsgOutOfReach, kRefusalColour, target.GetName());
}

// Players are picked before NPCs, so an overlap gives the player. Ctrl with a hit opens the menu
// for another player and does nothing for anyone else. A living target gets the selected magic;
// otherwise a ground hit gets a ground cast.
void L003_Map::OnRButtonDown(uint32_t flags, plat::win::Point point) {
  if (m_Interface.OnRButtonDown(flags, point)) return;
  if (m_pMyChar == nullptr || m_pMyChar->IsDead()) return;
  Cursor::GetInst()->SetTool(nullptr);
  GeoLine3D line;
  SvrPLine::GetInst()->ScrToPickLine(&line, static_cast<float>(point.x), static_cast<float>(point.y));
  auto* hit = static_cast<EntChar*>(GetPlayers().Pick(&line));
  if (hit == nullptr) hit = static_cast<EntChar*>(GetNpcs().Pick(&line));
  if (hit != nullptr && (flags & kCtrlFlag) != 0) {
    if (hit != m_pMyChar && hit->IsPlayer()) OpenPlayerMenu(hit, point);
    return;
  }
  if (hit != nullptr && IsAlive(m_pMyChar, hit)) {
    CastOnTarget(m_pMyChar, hit);
    return;
  }
  Vec3D ground;
  int cell = -1;
  if (SvrLand::GetInst()->Get_Crush(&line, &ground, &cell) != 0) CastOnGround(m_pMyChar, ground);
}

// The player's id goes to the exchange panel, so a later exchange from the menu has its target.
void L003_Map::OpenPlayerMenu(EntChar* player, plat::win::Point point) {
  Dwarf_W* menu = m_Interface.Get_Wnd(panel_ids::kPlayerMenu);
  if (menu == nullptr) return;
  // Its corner at the click, even where that leaves part of it off the
  // screen: a drag brings it back whole.
  menu->Set_Pos(point.x, point.y, 0, 0);
  menu->Set_Active(1);
  if (Dwarf_T* name = m_Interface.Get_Deco(kPlayerMenuName)) name->Set_Text(player->GetName().c_str());
  if (Dwarf_T* cls = m_Interface.Get_Deco(kPlayerMenuClass)) {
    cls->Set_Text(player->GetClassName(player->GetClass()).c_str());
  }
  m_ExchangePanel.SetPickedId(player->GetID());
}

void L003_Map::CastOnTarget(EntChar* caster, EntChar* target) {
  if (caster == nullptr || target == nullptr) return;
  // No new cast starts while the casting motion plays.
  if (caster->GetAni().IsMotion("Casting")) return;
  const Vec3D at = target->GetPos();
  // The caster turns to the target unless it is casting on the own character.
  if (target != m_pMyChar) caster->FaceTo(at.x, at.y, at.z);
  MagicInfo* magic = caster->GetMagic().GetSelected();
  if (magic == nullptr) return;
  bool allowed = true;
  // Outside arenas with neither side special, the magic's flag for the pair decides; a player
  // casting on an NPC needs IsPCToNPC. A special caster may target only players. In the remaining
  // cases, an arena or a special target, only a self-cast of magic that is not PC-to-PC is
  // refused.
  if (!m_Level.IsArena() && !IsSpecial(caster) && !IsSpecial(target)) {
    if (caster->IsPlayer()) {
      allowed = (target->IsPlayer() ? magic->IsPCToPC() : magic->IsPCToNPC()) != 0;
    } else {
      allowed = (target->IsPlayer() ? magic->IsNPCToPC() : magic->IsNPCToNPC()) != 0;
    }
  } else if (IsSpecial(caster)) {
    allowed = target->IsPlayer();
  } else {
    allowed = !(caster == m_pMyChar && target == m_pMyChar && magic->IsPCToPC() == 0);
  }
  if (!allowed) {
    PrintSysMsg(kMsgMagicRefused, kRefusalColour, magic->GetName());
    return;
  }
  // Magic that is not PC-to-PC is never cast on a party member, even when the rules above allowed
  // it.
  if (IsPartyMember(target) && magic->IsPCToPC() == 0) {
    PrintSysMsg(kMsgPartyMember, kRefusalColour);
    return;
  }
  // The server gets the magic's index in the caster's own list, not its id.
  const u8 index = caster->GetMagic().IndexOf(magic->GetID());
  // Ground magic aimed at a character lands at that character's x and z.
  if (magic->GetAction() == kGroundMagicAction) {
    SendPCMagicGround(index, at.x, at.z);
  } else if (target->IsPlayer()) {
    SendPCMagicPC(index, target->GetID());
  } else {
    SendPCMagicNPC(index, target->GetID());
  }
}

void L003_Map::CastOnGround(EntChar* caster, const Vec3D& point) {
  if (caster == nullptr || caster->GetAni().IsMotion("Casting")) return;
  MagicInfo* magic = caster->GetMagic().GetSelected();
  // Any magic that is not a ground action ignores the ground.
  if (magic == nullptr || magic->GetAction() != kGroundMagicAction) return;
  SendPCMagicGround(caster->GetMagic().IndexOf(magic->GetID()), point.x, point.z);
}

// --- Keys -----------------------------------------------------------------------

void L003_Map::OnKeyDown(uint32_t key, uint32_t, uint32_t) {
  // Return closes the message window and opens the chat panel with the chat box. Every other key
  // goes to RunKeyTable, which reads the keys held now rather than key.
  if (key == static_cast<uint32_t>(vk::kReturn)) {
    if (Dwarf_W* message = m_Interface.Get_Wnd(kMessageWindow)) message->Set_Active(0);
    PlayClick();
    // open lives on the stack, so its address, passed as an integer, is valid only during the Open
    // call.
    _PanelOpen open;
    open.pMyChar = m_pMyChar;
    open.pValue = &m_ChatBox;
    m_ChatPanel.Open(reinterpret_cast<uintptr_t>(&open));
    return;
  }
  RunKeyTable();
}

// Checks the keys in a fixed order and acts on the first match only: capture, event, camera views,
// window keys, options, quick items, quick magic. Returns false when no listed key is held.
bool L003_Map::RunKeyTable() {
  if (KeyDown(vk::kF1 + 8)) {
    PlayClick();
    CaptureScreen();
    return true;
  }
  if (KeyDown(vk::kF1)) {
    SendEvent(0, 0, 0);
    return true;
  }
  for (size_t view = 0; view < std::size(kCameraViews); ++view) {
    if (!KeyDown(kCameraViews[view].key)) continue;
    // A view key pressed during camera damping is swallowed without changing the view.
    if (!Camera::GetInst()->IsDamp()) ApplyCameraView(static_cast<u8>(view));
    return true;
  }
  for (const WindowKey& entry : kWindowKeys) {
    if (!KeyDown(entry.key)) continue;
    PlayClick();
    ItfPanel* panel = nullptr;
    if (entry.panel == WindowPanel::kStatus) panel = &m_StatusPanel;
    if (entry.panel == WindowPanel::kMagicBook) panel = &m_MagicBookPanel;
    ToggleWindow(entry.window, entry.button, panel);
    return true;
  }
  if (KeyDown('O') || KeyDown(vk::kEscape)) {
    if (Dwarf_W* message = m_Interface.Get_Wnd(kMessageWindow)) message->Set_Active(0);
    PlayClick();
    ToggleWindow(kOptionWindow, kOptionButton, nullptr);
    return true;
  }
  for (u32 slot = 0; slot < std::size(kQuickItemKeys); ++slot) {
    if (!KeyDown(kQuickItemKeys[slot])) continue;
    UseQuickItem(slot);
    return true;
  }
  for (int digit = 1; digit <= kQuickMagicKeys; ++digit) {
    if (!KeyDown('0' + digit)) continue;
    ChooseQuickMagic(kFirstQuickMagic - 1 + static_cast<u32>(digit));
    return true;
  }
  return false;
}

// The button's state decides. States 0 and 2 set event 1, show the window and open the panel when
// one is given. States 1 and 4 set event 0 and hide the window. Any other state, or a missing
// window or button, changes nothing.
void L003_Map::ToggleWindow(u32 windowId, u32 buttonId, ItfPanel* panel) {
  Dwarf_W* window = m_Interface.Get_Wnd(windowId);
  Dwarf_T* button = m_Interface.Get_Deco(buttonId);
  if (window == nullptr || button == nullptr) return;
  const u8 state = button->GetState();
  if (state == 0 || state == 2) {
    button->Set_Event(1);
    window->Set_Active(1);
    if (panel != nullptr) {
      _PanelOpen open;
      open.pMyChar = m_pMyChar;
      panel->Open(reinterpret_cast<uintptr_t>(&open));
    }
  } else if (state == 1 || state == 4) {
    button->Set_Event(0);
    window->Set_Active(0);
  }
}

void L003_Map::ApplyCameraView(u8 view) {
  if (m_pMyChar == nullptr || view >= std::size(kCameraViews)) return;
  const CameraView& offset = kCameraViews[view];
  // For view 0 with the character at (10, 0, 20), MoveAt gets (10, 61, -30).
  Camera::GetInst()->MoveAt(m_pMyChar->GetPos() + Vec3D(offset.x, offset.y, offset.z), true);
  // Render passes the stored view on to the weather.
  m_byCameraView = view;
}

void L003_Map::CaptureScreen() {
  SvrPath* path = SvrPath::GetInst();
  // The path is pushed and set to the base folder for the capture, then popped so later file
  // access keeps its old path.
  path->Push();
  path->SetPath("/", SvrPath::kFromBase);
  ScrCapture capture;
  capture.Save(Handle());
  path->Pop();
  if (m_pMyChar != nullptr) {
    const Vec3D at = m_pMyChar->GetPos();
    // The character is given a walk to its current position.
    m_pMyChar->OnProtocolMoveTo(at.x, at.y, at.z, CharMove::kWalk);
  }
  m_bSkipTime = 1;
  PrintSysMsg(kMsgCaptured, kCaptureColour);
}

void L003_Map::UseQuickItem(u32 slot) {
  // Nothing happens while a use is already pending for the own character.
  if (m_pMyChar == nullptr || m_BagPanel.GetUsePending().Find(m_pMyChar) != nullptr) return;
  const EntItem* quick = m_QuickSlotPanel.GetItemSlot(QuickSlotPanel::kFirstItemSlot + slot);
  if (quick == nullptr) return;
  // The first bag element holding the same type and id ends the search. The use is sent and marked
  // pending only when that element's count is above zero.
  for (u32 id = panel_ids::kFirstBagSlot; id <= kLastBagSlot; ++id) {
    const Dwarf_T* element = m_Interface.Get_Deco(id);
    auto* item = element != nullptr ? dynamic_cast<EntItem*>(element->Get_Item()) : nullptr;
    if (item == nullptr || item->GetItemType() != quick->GetItemType() || item->GetItemID() != quick->GetItemID()) {
      continue;
    }
    if (item->GetDupNum() > 0) {
      SendMainInterfaceUseItem(item->GetBagNumber(), static_cast<u8>(item->GetItemIndex()));
      m_BagPanel.SetUsePending(item);
    }
    return;
  }
}

// Selects the quick slot's magic, then copies the slot element's texture and per-state coordinates
// onto the selected-magic element. The saved u and v are scaled by 255 and rounded: 0.5 becomes
// 128.
void L003_Map::ChooseQuickMagic(u32 element) {
  if (m_pMyChar == nullptr) return;
  m_pMyChar->GetMagic().Select(m_QuickSlotPanel.GetMagicSlot(element));
  const Dwarf_T* source = m_Interface.Get_Deco(element);
  Dwarf_T* shown = m_Interface.Get_Deco(kSelectedMagic);
  if (source == nullptr || shown == nullptr) return;
  const Dwf::ElementRecord record = source->Save();
  shown->Set_Tex(record.texture);
  for (u8 state = 0; state < Dwf::kStates; ++state) {
    shown->Set_Tex_Event(static_cast<s32>(std::lround(record.u[state] * 255.0f)),
                         static_cast<s32>(std::lround(record.v[state] * 255.0f)), state);
  }
  shown->Set_Event(0);
  if (Dwarf_T* text = m_Interface.Get_Deco(kSelectedMagicText)) text->Set_Text(source->GetText());
}
