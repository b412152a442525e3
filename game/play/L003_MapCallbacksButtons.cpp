// Button presses on the play layout: panels, chat modes and scrolling,
// money entry, dialogue answers, party and exchange requests, Rocs and the
// magic quick slots.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "Cursor.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "Kernel.h"
#include "L003_Map.h"
#include "PsrIni.h"
#include "StrHelpers.h"
#include "SvrPlaySound.h"
#include "catalogue/ItemDic.h"
#include "catalogue/MagicDic.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"
#include "panel/PanelIds.h"
#include "play/ItemRules.h"
#include "play/TypedAmount.h"

namespace {

constexpr u32 kMoneyWindow = 2500;
constexpr u32 kPickedName = 9621;
constexpr u32 kPartyName = 5116;
constexpr u32 kBankMenu = 2000;
constexpr u32 kExchangeRefuse = 9484;
constexpr u32 kFirstDialogueButton = 9706;
constexpr u32 kFirstMagicQuickSlot = 911;
constexpr u32 kLastMagicQuickSlot = 916;
constexpr u32 kFirstBookPlace = 3101;
constexpr u32 kLastBookPlace = 3116;
// GetChosenId returns this when no Roc is chosen, and UseRoc then sends nothing.
constexpr u32 kNoRoc = 0xFFFFFFFF;
// These are the money-entry modes kept in m_dwMoneyMode. In the bank window, kMoneyOwn draws on
// the purse and kMoneyBank on the bank's money. A mode of 0 means no entry is open.
constexpr u32 kMoneyOwn = 1;
constexpr u32 kMoneyBank = 2;
// The most money taken out of the purse at once.
constexpr u32 kMostMoneyOut = 60000;

// Yields 0 when there is no ini. Otherwise it yields whatever GetValueInt leaves in the
// zero-initialised value.
int IniInt(PsrIni* ini, const std::string& section, const std::string& key) {
  int value = 0;
  if (ini != nullptr) ini->GetValueInt(value, section, key);
  return value;
}

std::string IniText(PsrIni* ini, const std::string& section, const std::string& key) {
  std::string value;
  if (ini != nullptr) ini->GetValueString(value, section, key);
  return value;
}

// What a magic asks of the character at a level: section "Lv<level>", key
// "<Type>_<Circle>" of the magic.
int Requirement(PsrIni* desc, u32 magic, u32 level) {
  // For example, Type "A" and Circle 2 at level 3 read key "A_2" in section "Lv3".
  const std::string key = IniText(desc, panel_ids::MagicSection(magic), "Type") + "_" +
                          std::to_string(IniInt(desc, panel_ids::MagicSection(magic), "Circle"));
  return IniInt(desc, Tolm::MakeFS("Lv%u", level), key);
}

// The highest level of a magic that the class may learn; 0: not at all.
int ClassLimit(PsrIni* desc, const EntChar& character, u32 magic) {
  // The section number is the class plus 1, so class 0 reads "Job1". The key is the magic's own
  // section name.
  return IniInt(desc, Tolm::MakeFS("Job%u", static_cast<u32>(character.GetClass()) + 1),
                panel_ids::MagicSection(magic));
}

}  // namespace

// Every press plays the click sound. Only the first table entry whose inclusive range holds the id
// then acts, and ids outside the table do nothing more.
void L003_Map::OnLBDn(u32 state, u32 id, u8 kind) {
  (void)state;
  (void)kind;
  if (SvrPlaySound* sound = SvrPlaySound::GetInst()) sound->PlaySound("SE_BUTTONCLICK", 1, 0);
  // The action receives the pressed id, so a range entry can derive an index from it. For example,
  // id 3013 selects element 2.
  struct Button {
    u32 first, last;
    void (*act)(L003_Map& play, u32 id);
  };
  using P = L003_Map;
  // The table is static and built once. The lambdas capture nothing, so they convert to the plain
  // function pointers the table stores.
  static const Button kButtons[] = {
      {116, 116, [](P& p, u32) { p.SetWindowActive(kMessageWindow, false); }},
      {7111, 7111, [](P&, u32) { Kernel::ShutDown(); }},
      {611, 611, [](P& p, u32) { p.m_ChatPanel.SetWhisperShout(false, false); }},
      {613, 613, [](P& p, u32) { p.m_ChatPanel.SetWhisperShout(false, false); }},
      {612, 612, [](P& p, u32) { p.m_ChatPanel.SetWhisperShout(!p.m_ChatPanel.IsWhisper(), false); }},
      {614, 614, [](P& p, u32) { p.m_ChatPanel.SetWhisperShout(false, !p.m_ChatPanel.IsShout()); }},
      {632, 632, [](P& p, u32) { p.m_ChatBox.GetConsole().AddPos(1); }},
      {633, 633, [](P& p, u32) { p.m_ChatBox.GetConsole().SubPos(1); }},
      {631, 631, [](P& p, u32) { p.m_ChatBox.GetConsole().AddPos(p.ChatRowCount()); }},
      {634, 634, [](P& p, u32) { p.m_ChatBox.GetConsole().SubPos(p.ChatRowCount()); }},
      {11, 11, [](P& p, u32) { p.OpenPanel(p.m_StatusPanel); }},
      {31, 31, [](P& p, u32) { p.OpenPanel(p.m_MagicBookPanel); }},
      {2324, 2324, [](P& p, u32) { p.StartMoneyEntry(kMoneyOwn); }},
      {12191, 12191, [](P& p, u32) { p.StartMoneyEntry(kMoneyBank); }},
      {2511, 2511, [](P& p, u32) { p.ConfirmAmount(); }},
      {2512, 2512, [](P& p, u32) {
         // Cancelling clears the mode, so a later confirm in the bank window sends neither money
         // request.
         p.m_dwMoneyMode = 0;
         p.m_ChatPanel.Close();
       }},
      {9706, 9710, [](P& p, u32 i) { p.DialogueButton(i - kFirstDialogueButton); }},
      {9727, 9727, [](P& p, u32) { p.m_HelpPanel.ScrollUp(); }},
      {9728, 9728, [](P& p, u32) { p.m_HelpPanel.ScrollDown(); }},
      {7411, 7411, [](P& p, u32) { p.m_SoundPanel.ApplyMusic(); }},
      {7414, 7414, [](P& p, u32) { p.m_SoundPanel.ReadToggles(); }},
      {9101, 9101, [](P& p, u32) {
         p.m_ShopPanel.ClearColours();
         p.m_ShopPanel.Close();
       }},
      {9104, 9104, [](P& p, u32) {
         // Buying and selling only go ahead once the shop panel reports itself ready.
         if (p.m_ShopPanel.IsReady()) p.m_ShopPanel.Buy();
       }},
      {9105, 9105, [](P& p, u32) {
         if (p.m_ShopPanel.IsReady()) p.m_ShopPanel.Sell();
       }},
      {7012, 7012, [](P&, u32) { SendEvent(0, 0, 0); }},
      {3011, 3015, [](P& p, u32 i) { p.m_MagicBookPanel.SetElement(p.m_pMyChar, i - 3011); }},
      {3041, 3045, [](P& p, u32 i) { p.m_MagicBookPanel.SetCircle(p.m_pMyChar, i - 3041); }},
      {3101, 3116, [](P& p, u32 i) { p.m_MagicBookPanel.SelectMagicAt(p.m_pMyChar, i - kFirstBookPlace); }},
      {1191, 1194, [](P& p, u32 i) { p.m_StatusPanel.StatUp(i - StatusPanel::kFirstPlusButton); }},
      {11011, 11016, [](P& p, u32 i) { p.m_RocPanel.SelectTab(i); }},
      {11031, 11036, [](P& p, u32 i) { p.m_RocPanel.SelectEntry(i); }},
      {11045, 11045, [](P& p, u32) { p.UseRoc(); }},
      {5865, 5865, [](P& p, u32) {
         p.m_PartyPanel.SetPickedName("");
         // Clearing the panel's pick as well as the shown name means a later invite press sends
         // nothing.
         if (Dwarf_T* name = p.m_Interface.Get_Deco(kPartyName)) name->Set_Text("");
       }},
      {5103, 5103, [](P& p, u32) {
         if (!p.m_PartyPanel.GetPickedName().empty()) SendPartyInvite(p.m_PartyPanel.GetPickedName().c_str());
       }},
      {5302, 5302, [](P& p, u32) { SendPartyEnter(1, p.m_PartyPanel.GetInviterId()); }},
      {5303, 5303, [](P& p, u32) { SendPartyEnter(0, p.m_PartyPanel.GetInviterId()); }},
      {5868, 5868, [](P&, u32) { SendPartyExit(); }},
      {9631, 9631, [](P& p, u32) { p.SetWindowActive(panel_ids::kPlayerMenu, false); }},
      {9632, 9632, [](P& p, u32) { p.RequestExchange(); }},
      {9633, 9633, [](P& p, u32) {
         p.SetWindowActive(panel_ids::kPlayerMenu, false);
         const Dwarf_T* picked = p.m_Interface.Get_Deco(kPickedName);
         const char* picked_name = picked != nullptr ? picked->GetText() : "";
         // Invite asks for the panel's pick, not for the name shown.
         p.m_PartyPanel.SetPickedName(picked_name);
         // The same name is shown in the invite window before it opens.
         if (Dwarf_T* name = p.m_Interface.Get_Deco(kPartyName)) name->Set_Text(picked_name);
         p.SetWindowActive(panel_ids::kPartyInviteWindow, true);
       }},
      {9483, 9483, [](P&, u32) { SendExchangeSuccess(1); }},
      {9484, 9484, [](P& p, u32) {
         const Dwarf_T* refuse = p.m_Interface.Get_Deco(kExchangeRefuse);
         // Refusing sends only while the refuse element's state is 1.
         if (refuse != nullptr && refuse->GetState() == 1) SendExchangeSuccess(0);
       }},
      {12115, 12115, [](P& p, u32) { p.m_BankPanel.ShowPage(0); }},
      {12116, 12116, [](P& p, u32) { p.m_BankPanel.ShowPage(1); }},
      {911, 916, [](P& p, u32 i) { p.MagicQuickSlot(i); }},
  };
  for (const Button& button : kButtons) {
    if (id >= button.first && id <= button.last) {
      button.act(*this, id);
      return;
    }
  }
}

void L003_Map::OnRBDn(u32, u32 id, u8) {
  if (id >= kFirstBookPlace && id <= kLastBookPlace) {
    Dwarf_T* place = m_Interface.Get_Deco(id);
    // Only a book place holding a magic, one whose Get_Magic is not 0, becomes the cursor's tool.
    // MagicQuickSlot later drops that tool into a slot.
    if (place != nullptr && place->Get_Magic() != 0) Cursor::GetInst()->SetTool(place);
  } else if (id >= kFirstMagicQuickSlot && id <= kLastMagicQuickSlot) {
    // A right click on a quick slot empties it.
    m_QuickSlotPanel.SetMagicSlot(id, 0, nullptr, 0);
  }
}

void L003_Map::OpenPanel(ItfPanel& panel) {
  _PanelOpen context;
  context.pMyChar = m_pMyChar;
  // The context lives on this stack frame, and its address passes to Open as an integer. Open must
  // therefore not keep it.
  panel.Open(reinterpret_cast<uintptr_t>(&context));
}

void L003_Map::StartMoneyEntry(u32 mode) {
  // Money entry does not start while the cursor carries an item.
  if (Cursor::GetInst()->GetItem() != nullptr) return;
  m_dwMoneyMode = mode;
  if (Dwarf_T* amount = m_Interface.Get_Deco(kMoneyPreview)) amount->Set_Text(" ");
  _PanelOpen context;
  context.pMyChar = m_pMyChar;
  context.pValue = &m_ChatBox;
  m_ChatPanel.Open(reinterpret_cast<uintptr_t>(&context));
}

// All entry windows close first, whatever follows. The amount then goes to the exchange, to the
// bank by mode, or out of the purse onto the cursor. Each route shows a system message instead of
// acting when the amount exceeds what it draws on.
void L003_Map::ConfirmAmount() {
  const u32 mode = m_dwMoneyMode;
  // The mode is read before it is cleared, so the branch below still sees it.
  m_dwMoneyMode = 0;
  m_ChatPanel.Close();
  m_ChatBox.CloseBox();
  SetWindowActive(ChatPanel::kWindow, false);
  SetWindowActive(kMoneyWindow, false);
  // Nothing is sent while the cursor holds an item.
  if (m_pMyChar == nullptr || Cursor::GetInst()->GetItem() != nullptr) return;
  const Dwarf_T* typed = m_Interface.Get_Deco(kMoneyPreview);
  const u32 amount = typed_amount::Parse(typed != nullptr ? typed->GetText() : nullptr);
  // The sum with the exchange money is taken in 64 bits, so it cannot wrap. For example, a purse
  // of 100 with 50 put up lets 150 through and refuses 151.
  const std::uint64_t money = m_pMyChar->GetStatus().GetMoney();
  if (IsWindowActive(ExchangePanel::kWindow)) {
    if (amount > money + m_ExchangePanel.GetMyMoney()) return ShowSysMsg(57);
    SendExchangePutUpMoney(amount);
  } else if (IsWindowActive(BankPanel::kWindow)) {
    if (mode == kMoneyOwn) {
      if (amount > money) return ShowSysMsg(57);
      SendBankReceiptMoney(amount);
    } else if (mode == kMoneyBank) {
      if (amount > m_BankPanel.GetMoney()) return ShowSysMsg(57);
      SendBankPaymentMoney(amount);
    }
  } else {
    // The checks run in this order. With 80000 in the purse, typing 70000 shows message 56, not
    // 57.
    if (amount == 0) return ShowSysMsg(58);
    if (amount > kMostMoneyOut) return ShowSysMsg(56);
    if (amount > money) return ShowSysMsg(57);
    TakeMoneyOut(amount);
  }
}

void L003_Map::TakeMoneyOut(u32 amount) {
  if (m_pItemDic == nullptr) return;
  // ConfirmAmount let through at most 60000, so the u16 cast keeps the amount whole.
  EntItem* coins = m_pItemDic->NewItem(item_rules::kMoney, static_cast<u16>(amount), 0, 1);
  if (coins == nullptr) return;
  Cursor::GetInst()->SetItem(coins);
  CharStatus& status = m_pMyChar->GetStatus();
  // The caller already checked that amount is no more than the purse, so this cannot wrap.
  status.SetMoney(status.GetMoney() - amount);
  m_BagPanel.SetMoney(status.GetMoney());
  // The purse is lighter before the server knows of it: a refused drop gives
  // the money back. The coins are not remembered: money on the cursor can
  // only be these (money is taken out onto an empty cursor and leaves it
  // only by a drop).
  m_Pending.Begin(PendingChanges::kMoneyOut, [this, amount] {
    Cursor* cursor = Cursor::GetInst();
    // Only a money item is taken off the cursor, and any other carried item is left where it is.
    if (EntItem* carried = cursor->GetItem(); carried != nullptr && carried->GetItemType() == item_rules::kMoney) {
      cursor->Clear();
      delete carried;
    }
    // The own character may be gone by the time the undo runs; the coins are still removed.
    if (m_pMyChar == nullptr) return;
    m_pMyChar->GetStatus().AddMoney(amount);
    m_BagPanel.SetMoney(m_pMyChar->GetStatus().GetMoney());
  });
}

// The index i runs from 0 to 4 for buttons 9706 to 9710. The help panel's GetB value is the number
// passed to the shop, map and magic requests.
void L003_Map::DialogueButton(u32 i) {
  const u32 type = m_HelpPanel.GetBtnType(i);
  const u32 mainNext = m_HelpPanel.GetBtnMainNext(i);
  const u32 subNext = m_HelpPanel.GetBtnSubNext(i);
  const u32 npc = m_HelpPanel.GetB();
  switch (type) {
    case 1:
    case 7: {
      m_ShopPanel.Clear();
      SendTradeShopItemList(static_cast<u16>(npc));
      _PanelOpen context;
      context.pMyChar = m_pMyChar;
      // The NPC number travels as a pointer-sized value, not as a pointer to anything.
      context.pValue = reinterpret_cast<void*>(static_cast<uintptr_t>(npc));
      m_ShopPanel.Open(reinterpret_cast<uintptr_t>(&context));
      m_HelpPanel.Close();
      break;
    }
    case 2:
      m_HelpPanel.Close();
      break;
    case 3:
      m_HelpPanel.Show(mainNext, subNext);
      break;
    case 4:
      // RecvMsg ignores ground clicks while m_bMapChange is non-zero.
      m_bMapChange = 1;
      SendMoveMap(static_cast<u16>(npc));
      m_HelpPanel.Close();
      break;
    case 5:
      SendMainInterfaceSetLastVillage(static_cast<u16>(mainNext));
      m_HelpPanel.Close();
      break;
    case 6:
      m_HelpPanel.Close();
      SetWindowActive(kMessageWindow, false);
      m_RocPanel.Open(0);
      break;
    case 8:
      SendTradeShopMagicList(static_cast<u16>(npc));
      m_HelpPanel.Show(mainNext, subNext);
      break;
    case 9:
      LearnMagic(i, mainNext, subNext);
      m_HelpPanel.Close();
      break;
    case 10:
      OpenBank();
      m_HelpPanel.Close();
      break;
    default:
      break;
  }
}

// The bank menu always shows, and nothing more happens if the bank window is already active. The
// first open asks the server for the list and marks it requested; the answer then opens the panel.
// Later opens reopen the panel without asking. A refused list clears the mark, so the next open
// asks again.
void L003_Map::OpenBank() {
  SetWindowActive(kBankMenu, true);
  if (IsWindowActive(BankPanel::kWindow)) return;
  if (!m_BankPanel.IsListRequested()) {
    SendBankList();
    if (m_pMyChar != nullptr) {
      const Vec3D at = m_pMyChar->GetPos();
      m_pMyChar->OnProtocolMoveTo(at.x, at.y, at.z, 2);
    }
    m_BankPanel.SetListRequested(true);
  } else {
    m_BankPanel.Open(0);
  }
}

// Checks run in order: price, class, level-0 requirement, then whether the magic is already known.
// The first failure shows its message. Button 0 sends nothing, so button 3 buys offer 2.
void L003_Map::LearnMagic(u32 button, u32 magic, u32 price) {
  if (m_pMyChar == nullptr) return;
  if (price > m_pMyChar->GetStatus().GetMoney()) return ShowSysMsg(45);
  if (ClassLimit(m_pMagicDesc, *m_pMyChar, magic) == 0) return ShowSysMsg(42);
  if (Requirement(m_pMagicDesc, magic, 0) > ShownAttribute()) return ShowSysMsg(43);
  if (m_pMyChar->GetMagic().Has(magic)) return ShowSysMsg(48);
  // The magic shop's offers start at the second answer button; the first
  // one names no offer.
  if (button == 0) return;
  SendTradeBuyShopMagic(static_cast<u16>(m_HelpPanel.GetB()), static_cast<u8>(button - 1));
}

// The book must pass these checks: the class allows the magic, the book's level is below the class
// limit, the magic is known at exactly the book's level, and the requirement at that level is met.
// For example, a limit of 3 refuses a level-3 book with message 46.
void L003_Map::UseBook(EntItem* book) {
  if (m_pMyChar == nullptr) return;
  const u32 magic = item_rules::BookMagic(book);
  const u32 level = item_rules::BookLevel(book);
  const MagicInfo* info = m_pMagicDic != nullptr ? m_pMagicDic->Get(magic) : nullptr;
  const std::string name = info != nullptr ? info->GetName() : std::string();
  const int limit = ClassLimit(m_pMagicDesc, *m_pMyChar, magic);
  if (limit == 0) return ShowSysMsg(42);
  if (limit <= static_cast<int>(level)) return ShowSysMsgWith(46, name, limit);
  CharMagicList& known = m_pMyChar->GetMagic();
  if (!known.Has(magic)) return ShowSysMsgWith(50, name, static_cast<long>(level));
  if (known.GetLevel(magic) != level) return ShowSysMsgWith(49, name, static_cast<long>(level));
  if (Requirement(m_pMagicDesc, magic, level) > ShownAttribute()) return ShowSysMsg(44);
  SendMainInterfaceUseItem(book->GetBagNumber(), static_cast<u8>(book->GetSlotIndex()));
  // The bag panel remembers the book while the server's answer is pending.
  m_BagPanel.SetBookPending(book);
}

void L003_Map::UseRoc() {
  const u32 value = m_RocPanel.RocValue();
  // A Roc value of 0 shows message 40 even when there is no own character.
  if (value == 0) return ShowSysMsg(40);
  if (m_pMyChar == nullptr) return;
  if (m_pMyChar->GetStatus().GetMoney() < value) return ShowSysMsg(38);
  const u32 chosen = m_RocPanel.GetChosenId();
  if (chosen == kNoRoc) return;
  SendMainInterfaceUseRoc(static_cast<u16>(m_RocPanel.GetCurrent()), static_cast<u16>(chosen));
}

void L003_Map::RequestExchange() {
  SetWindowActive(panel_ids::kPlayerMenu, false);
  const u32 picked = m_ExchangePanel.GetPickedId();
  // With no exchange open, the partner is remembered and a request is sent. With one open, picking
  // another character shows message 81, and picking the same partner does nothing.
  if (!m_ExchangePanel.IsOpen()) {
    const Dwarf_T* name = m_Interface.Get_Deco(kPickedName);
    m_ExchangePanel.SetPartner(picked, name != nullptr ? name->GetText() : "");
    SendExchangeRequest(picked);
  } else if (m_ExchangePanel.GetPartnerId() != picked) {
    ShowSysMsg(81);
  }
}

// With a magic tool on the cursor, the press stores that magic in the slot, at the own character's
// known level, and empties the cursor. Otherwise it selects the slot's magic and resets the event
// state of all six slot elements.
void L003_Map::MagicQuickSlot(u32 id) {
  if (m_pMyChar == nullptr) return;
  Cursor* cursor = Cursor::GetInst();
  if (const Dwarf_T* tool = cursor->GetTool()) {
    const u32 magic = tool->Get_Magic();
    m_QuickSlotPanel.SetMagicSlot(id, magic, m_pMagicDesc, m_pMyChar->GetMagic().GetLevel(magic));
    cursor->Clear();
    return;
  }
  m_pMyChar->GetMagic().Select(m_QuickSlotPanel.GetMagicSlot(id));
  for (u32 slot = kFirstMagicQuickSlot; slot <= kLastMagicQuickSlot; ++slot) {
    if (Dwarf_T* element = m_Interface.Get_Deco(slot)) element->Set_Event(0);
  }
}
