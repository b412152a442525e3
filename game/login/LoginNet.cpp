// The network start and the server's replies to the login requests.
#include <algorithm>

#include "Kernel.h"
#include "L001_Login.h"
#include "StrHelpers.h"
#include "SvrEnv.h"
#include "corvant/Corvant.h"
#include "platform/sys/clock.h"

namespace {

constexpr unsigned kWinOutServer = 4;
constexpr std::uint16_t kConnected = 1;
constexpr std::uint16_t kConnectFailed = 2;

}  // namespace

bool L001_Login::StartNet() {
  ChangePointer(this);
  m_bHandlerInstalled = true;
  SvrEnv* env = SvrEnv::GetInst();
  if (env->m_bLocal) {
    // Without a server there is no socket to ask on: the list request is
    // not sent, and the screens wait for a list handed to them directly.
    SetLocal(1);
    Kernel::Log("[L001_Login] local mode: no connection is made", false);
    OnConnect();
    return true;
  }
  SetLocal(0);
  if (InitDll() != 1) {
    const std::string text = env->GetSysMsg(kMsgNetStart);
    Kernel::Error(1, kWinOutServer, text.c_str());
    Kernel::CriticalError(text.c_str());
    SetNext(0);
    return false;
  }
  const std::uint16_t port = static_cast<std::uint16_t>(env->m_nSvrPort);
  const std::uint16_t result = Connect(Handle(), env->m_strSvrIP.c_str(), port);
  Kernel::Log(Tolm::MakeFS("[L001_Login] Connect %s:%u : %u", env->m_strSvrIP.c_str(), port, result).c_str(), false);
  if (result == kConnectFailed) {
    Kernel::CriticalError(env->GetSysMsg(kMsgConnect).c_str());
    SetNext(0);
    return false;
  }
  // Connect answers only once the connection stands (or has failed), so the
  // list is asked for here; any other answer sends nothing.
  if (result == kConnected) RequestList();
  return true;
}

void L001_Login::RequestList() {
  if (SvrEnv::GetInst()->m_bLocal) return;  // no socket was opened
  SendCharacterList(m_dwBillingID);
}

void L001_Login::StartWait() {
  m_byWaiting = 1;
  m_dwWaitStart = plat::sys::TickCount();
}

void L001_Login::OnConnect() { RequestList(); }

void L001_Login::ReportAndQuit(unsigned sysMsg) {
  // The connection can fail before the screen was ever drawn: the box must
  // stand over the login's own screen, not over the connecting picture that
  // the window still shows.
  Render(0.0f);
  Kernel::Error(0, kWinOutServer, SvrEnv::GetInst()->GetSysMsg(sysMsg).c_str());
}

void L001_Login::OnSocketError(int error) {
  Kernel::Log(Tolm::MakeFS("[L001_Login] socket error %d", error).c_str(), false);
  ReportAndQuit(kMsgConnect);
}

void L001_Login::OnClose() {
  Kernel::Log("[L001_Login] the server closed the connection", false);
  ReportAndQuit(kMsgClosed);
}

void L001_Login::OnProtocolCharactorList(
    std::uint8_t bySuccess, std::uint8_t byTotal, const std::uint32_t* pnCharID, const std::uint8_t* pbyShape1,
    const std::uint8_t* pbyShape2, const std::uint8_t* pbyShape3, const std::uint8_t* pbyShape4,
    const std::uint8_t* pbyShape5, const std::uint8_t* pbyShape6, const std::uint8_t* pbyShape7,
    const std::uint16_t* pwPart1, const std::uint32_t* pdwPart1, const std::uint16_t* pwPart2,
    const std::uint32_t* pdwPart2, const std::uint16_t* pwPart3, const std::uint32_t* pdwPart3,
    const std::uint16_t* pwPart4, const std::uint32_t* pdwPart4, const std::uint16_t* pwPart5,
    const std::uint32_t* pdwPart5, const std::uint16_t* pwPart6, const std::uint32_t* pdwPart6,
    const std::uint16_t* pwPart7, const std::uint32_t* pdwPart7, const std::uint16_t* pwPart8,
    const std::uint32_t* pdwPart8, const std::uint16_t* pwPart9, const std::uint32_t* pdwPart9,
    const char* const* pszName) {
  Kernel::Log(Tolm::MakeFS("OnProtocolCharactorList: bySuccess(%d)", bySuccess).c_str(), true);
  if (m_bClosing || bySuccess != 0) return;
  // Four slots: the characters after the fourth have no place on the screen.
  const int shown = std::min<int>(byTotal, kSlotCount);
  if (byTotal > kSlotCount) {
    Kernel::WarningError(
        Tolm::MakeFS("[L001_Login] a character list of %d entries: the first %d are shown", byTotal, shown).c_str());
  }
  m_byWaiting = 0;
  // A list replaces whatever the screen showed.
  DeleteSlots();
  ClearSlotTexts();
  const std::uint8_t* shapes[] = {pbyShape1, pbyShape2, pbyShape3, pbyShape4, pbyShape5, pbyShape6, pbyShape7};
  const std::uint16_t* words[] = {pwPart1, pwPart2, pwPart3, pwPart4, pwPart5, pwPart6, pwPart7, pwPart8, pwPart9};
  const std::uint32_t* dwords[] = {pdwPart1, pdwPart2, pdwPart3, pdwPart4, pdwPart5,
                                   pdwPart6, pdwPart7, pdwPart8, pdwPart9};
  for (int i = 0; i < shown; ++i) {
    ListedCharacter entry;
    entry.dwId = pnCharID[i];
    for (size_t b = 0; b < ListedCharacter::kShapeBytes; ++b) entry.byShape[b] = shapes[b][i];
    for (size_t p = 0; p < ListedCharacter::kParts; ++p) {
      entry.wPart[p] = words[p][i];
      entry.dwPart[p] = dwords[p][i];
    }
    entry.strName = pszName[i] != nullptr ? pszName[i] : "";
    FillSlot(i, entry);
  }
  m_nState = kStateList;
  if (Dwarf_T* create = m_Interface.Get_Deco(kElemCreate)) create->SetFlag(0, 1);
  SetWindow(kWndMessage, false);
  SetWindow(kWndList, true);
  m_byInput = 1;
}

void L001_Login::OnProtocolCharactorSelect(std::uint8_t bySuccess) {
  const SlotCharacter* selected = GetSlot(m_nSelected);
  const u32 id = selected != nullptr ? selected->GetId() : 0;
  Kernel::Log(Tolm::MakeFS("OnProtocolCharactorSelect : ID(%u) bySuccess(%d)", id, bySuccess).c_str(), true);
  if (m_bClosing) return;
  m_byWaiting = 0;
  if (bySuccess == 0) {
    s_strChosenName = selected != nullptr ? selected->GetEntry().strName : std::string();
    SetNext(kPlayLogic);
    m_bySwitch = 1;
    m_byInput = 1;
    return;
  }
  if (m_nSelected != kNoSlot) m_Slots[static_cast<size_t>(m_nSelected)].reset();
  ShowMessage(kMsgSelectRefused);
  m_nState = kStateMessage;
}

void L001_Login::OnProtocolCharactorCreate(std::uint8_t bySuccess, std::uint32_t nCharID) {
  Kernel::Log(Tolm::MakeFS("OnProtocolCharactorCreate : bySuccess(%d)", bySuccess).c_str(), true);
  if (m_bClosing) return;
  m_byWaiting = 0;
  if (bySuccess == 0) {
    SetExcVal_u32(0, nCharID);
    SetWindow(kWndMessage, false);
    StartWait();
    SendCharacterSelect(nCharID);
    m_nState = kStateWaiting;
    return;
  }
  if (m_nSelected != kNoSlot) m_Slots[static_cast<size_t>(m_nSelected)].reset();
  // The creation is over: its panels must not stay over the character list
  // the message's button brings back.
  m_Creation.CloseAll();
  ShowMessage(bySuccess == 1 ? kMsgCreateRefused : kMsgCreateFailed);
  m_nState = kStateMessage;
}

void L001_Login::OnProtocolCharactorDelete(std::uint8_t bySuccess) {
  Kernel::Log(Tolm::MakeFS("OnProtocolCharactorDelete : bySuccess(%d)", bySuccess).c_str(), true);
  if (m_bClosing) return;
  ClearSlotTexts();
  m_nState = kStateWaiting;
  DeleteSlots();
  StartWait();
  RequestList();
}
