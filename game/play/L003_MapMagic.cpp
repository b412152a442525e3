// The own character's magic from the server: the list it knows, timed
// magic acting on it, learning from books and from the magic shop.
#include <algorithm>

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "Kernel.h"
#include "L003_Map.h"
#include "PsrIni.h"
#include "StrHelpers.h"
#include "SvrPlaySound.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"
#include "panel/PanelIds.h"
#include "play/PlayText.h"

namespace {

// The linked effect number and the sound are shown on any character that learns magic, whether the
// own character or another.
constexpr u32 kLearningEffect = 14;
constexpr const char* kLearningSound = "SE_MAGIC_LEARNING";
constexpr u32 kMasteredMsg = 47;
constexpr u32 kCannotLearnMsg = 74;
// Result code for a refused learning, the only failure that gets a message; other non-zero results
// are silent.
constexpr u8 kLearnRefused = 4;
constexpr u32 kMagicShopWindow = 3000;
constexpr u32 kMagicShopButton = 31;
// The dialogue's answer buttons: the second one, disabled, says the
// dialogue waits for the shop's list; four magics fill buttons 1 to 4.
constexpr u32 kSecondAnswer = 9707;
constexpr u8 kDisabled = 3;
// Button type given to each shop answer; up to kAnswerButtons answers are filled.
constexpr u32 kMagicShopButtonType = 9;
constexpr u32 kAnswerButtons = 5;

void ShowLearning(EntChar* learner) {
  learner->AddLinkedEffect(kLearningEffect);
  SvrPlaySound::GetInst()->PlaySound(kLearningSound, 1, 0);
}

}  // namespace

// Closes the magic shop window and resets the shop button's event; both book learning and shop
// learning finish here.
void L003_Map::EndMagicLearning() {
  if (Dwarf_W* window = m_Interface.Get_Wnd(kMagicShopWindow)) window->Set_Active(0);
  if (Dwarf_T* button = m_Interface.Get_Deco(kMagicShopButton)) button->Set_Event(0);
}

// Each pair sets one magic's level. The quick slots reload even for an empty list, so they match
// the stored magic.
void L003_Map::OnProtocolCharacterMagicList(std::uint8_t byTotal, const std::uint8_t* pbyMagicID,
                                            const std::uint8_t* pbyLevel) {
  Kernel::Log(Tolm::MakeFS("OnProtocolCharacterMagicList : byTotal(%d)", byTotal).c_str(), true);
  if (m_pMyChar == nullptr) return;
  if (byTotal > 0 && pbyMagicID != nullptr && pbyLevel != nullptr) {
    for (u32 i = 0; i < byTotal; ++i) m_pMyChar->GetMagic().SetMagic(pbyMagicID[i], pbyLevel[i]);
  }
  m_QuickSlotPanel.Load(m_pMagicDesc, m_pMyChar);
}

// Timed magic is added to or removed from the slot panel, and each change is followed by
// SendCharacterStatusData.
void L003_Map::OnProtocolMainInterfaceSetMagic(std::uint8_t byMagicID) {
  m_MagicSlotPanel.AddMagic(byMagicID);
  SendCharacterStatusData();
}

void L003_Map::OnProtocolMainInterfaceExpireMagic(std::uint8_t byMagicID) {
  if (m_pMyChar == nullptr) return;
  m_MagicSlotPanel.RemoveMagic(byMagicID);
  SendCharacterStatusData();
}

void L003_Map::OnProtocolActionUseMagicBook(std::uint8_t bySuccess, std::uint32_t nCharID, std::uint8_t,
                                            std::uint8_t, std::uint8_t byMagicID, std::uint8_t byLevel) {
  Kernel::Log(Tolm::MakeFS("OnProtocolActionUseMagicBook : bySuccess(%d), byMagicID(%d), byLevel(%d)", bySuccess,
                           byMagicID, byLevel)
                  .c_str(),
              true);
  if (m_pMyChar == nullptr || bySuccess != 0) return;
  // Another character's learning only shows its effect. The own character also gains the level and
  // uses up the pending book.
  if (nCharID != m_pMyChar->GetID()) {
    if (EntChar* other = AsChar(GetPlayers().FindLive(nCharID, false))) ShowLearning(other);
    return;
  }
  m_pMyChar->GetMagic().SetMagic(byMagicID, byLevel);
  ShowLearning(m_pMyChar);
  EntItem* book = m_BagPanel.GetBookPending().Find(m_pMyChar);
  // Without a pending book the handler stops before the shop window is closed.
  if (book == nullptr) {
    Kernel::Log("Cannot find requested MagicBook", false);
    return;
  }
  // The element lets go of the book before the bag deletes the piece; what
  // stays of a stack is shown again.
  m_BagPanel.RemoveItem(book);
  EntItem* rest = nullptr;
  // One piece is taken. If part of a stack stays, rest points to it and it is placed again.
  std::unique_ptr<EntItem> piece = m_pMyChar->GetEquip().TakeItem(book->GetBagNumber(), book->GetItemType(),
                                                                  book->GetItemID(), book->GetItemIndex(), 1, &rest);
  if (rest != nullptr) m_BagPanel.PlaceItem(rest);
  m_BagPanel.SetBookPending(nullptr);

  int lastLevel = 0;
  std::string name;
  if (m_pMagicDesc != nullptr) {
    const std::string section = panel_ids::MagicSection(byMagicID);
    // Classes count from 0 while the keys count from Job1, so class 0 reads Job1.
    const std::string job = "Job" + std::to_string(static_cast<int>(m_pMyChar->GetClass()) + 1);
    if (m_pMagicDesc->GetValueInt(lastLevel, section, job) && m_pMagicDesc->GetValueString(name, section, "Name") &&
        byLevel == lastLevel - 1) {
      ShowMessage(play_text::SysMsg(kMasteredMsg, {name}).c_str());
    }
  }
  EndMagicLearning();
}

void L003_Map::OnProtocolTradeShopMagicList(std::uint8_t bySuccess, std::uint8_t byTotal,
                                            const std::uint8_t* pbyMagicID, const std::uint32_t* pnPrice) {
  Kernel::Log(Tolm::MakeFS("OnProtocolTradeShopMagicList : bySuccess(%d), byTotal(%d)", bySuccess, byTotal).c_str(),
              true);
  if (bySuccess != 0 || byTotal == 0 || pbyMagicID == nullptr || pnPrice == nullptr) return;
  const Dwarf_T* second = m_Interface.Get_Deco(kSecondAnswer);
  // A list that arrives when the dialogue is not waiting is ignored.
  if (second == nullptr || second->GetState() != kDisabled) return;
  // Buttons count from 1 and the arrays from 0: with 7 offered, buttons 1 to 5 take entries 0 to
  // 4.
  const u32 offered = std::min<u32>(byTotal, kAnswerButtons);
  for (u32 i = 1; i <= offered; ++i) {
    const u32 magic = pbyMagicID[i - 1];
    const u32 price = pnPrice[i - 1];
    std::string name;
    if (m_pMagicDesc != nullptr) m_pMagicDesc->GetValueString(name, panel_ids::MagicSection(magic), "NameList");
    // The label is the list name followed by the price, so a price of 300 gives a label ending in
    // (300Gold).
    m_HelpPanel.SetButton(i, kMagicShopButtonType, magic, price, Tolm::FormatData("%s(%dGold)", {name, price}).c_str());
  }
}

void L003_Map::OnProtocolActionLearnMagic(std::uint8_t bySuccess, std::uint32_t nCharID, std::uint8_t byMagicID,
                                          std::uint32_t nMoney) {
  Kernel::Log(Tolm::MakeFS("OnProtocolActionLearnMagic : bySuccess(%d), nMoney(%u)", bySuccess, nMoney).c_str(),
              true);
  if (m_pMyChar == nullptr) return;
  if (bySuccess == kLearnRefused) {
    ShowMessage(play_text::SysMsg(kCannotLearnMsg, {}).c_str());
    return;
  }
  if (bySuccess != 0) return;
  if (nCharID != m_pMyChar->GetID()) {
    if (EntChar* other = AsChar(GetPlayers().FindLive(nCharID, false))) ShowLearning(other);
    return;
  }
  // Shop learning starts at level 1, and the purse is set to the server's total rather than
  // reduced here.
  m_pMyChar->GetMagic().SetMagic(byMagicID, 1);
  ShowLearning(m_pMyChar);
  m_pMyChar->GetStatus().SetMoney(nMoney);
  m_BagPanel.SetMoney(nMoney);
  EndMagicLearning();
}
