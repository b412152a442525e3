// The character screens: one frame's update and drawing, and what each
// click on the layout does.
#include "Cursor.h"
#include "Font.h"
#include "Kernel.h"
#include "L001_Login.h"
#include "LoadingScr.h"
#include "MgrRc.h"
#include "StrHelpers.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "SvrMedia.h"
#include "SvrPlaySound.h"
#include "corvant/Corvant.h"
#include "logic/EngineNeeds.h"
#include "logic/ModulePointer.h"
#include "platform/gfx/types.h"
#include "platform/sys/clock.h"

namespace {

// Model x positions that FillSlot hands to SlotCharacter, one per slot and 12.5 apart; index i is
// slot i.
constexpr float kSlotX[L001_Login::kSlotCount] = {-26.0f, -13.5f, -1.0f, 11.5f};
// This is where Render writes "Empty" for a slot with no model: four x values 120 apart, all at
// the height kEmptyTextY.
constexpr float kEmptyTextX[L001_Login::kSlotCount] = {130.0f, 250.0f, 370.0f, 490.0f};
constexpr float kEmptyTextY = 230.0f;
constexpr u32 kScreenColour = 0xFF7F7F7F;
// The two label colours match SlotCharacter's selected and waiting colours, so an empty slot is
// marked the same way a model is.
constexpr u32 kEmptySelected = 0xFFFFFFFF;
constexpr u32 kEmptyWaiting = 0xFF777777;
// Every window of the screens, and those a refused creation closes.
constexpr u32 kScreenWindows[] = {L001_Login::kWndList, 111, 112, 113, 114, 115, 116, 117, 118, 109, 108};
// A subset of kScreenWindows, closed when StartCreate refuses to begin.
constexpr u32 kCreateRefusalWindows[] = {L001_Login::kWndList, 111, 109, 108};
// Radians added on each Update while one model is shown alone; elapsed is not used, so the turning
// speed follows the frame rate.
constexpr float kTurnPerFrame = 0.04f;
// The classes that have a name button, and their buttons.
constexpr struct {
  u8 klass;
  // ClassName searches this table by class; a class missing from it, such as 2, gets an empty name
  // and a log line.
  u32 element;
} kClassNames[] = {{1, 3011}, {3, 3012}, {5, 3013}, {8, 3014}};

}  // namespace

// --- drawing and the frame -------------------------------------------------

bool L001_Login::Update(float elapsed, void*) {
  if (m_bClosing) {
    ReleaseForShutDown();
    return true;
  }
  // The flag is set by a successful select. The loading screen is created only once, and
  // m_bLoadingShown also stops Render from drawing; without a LoadingScr instance, creation is
  // tried again on the next frame.
  if (m_bySwitch != 0 && !m_bLoadingShown) {
    if (LoadingScr* loading = LoadingScr::GetInst()) {
      loading->Create(1);
      m_bLoadingShown = true;
    }
  }
  if (CharCreation::IsPage(m_nState)) m_Creation.Update();
  if (m_nState == kStateList) {
    for (auto& slot : m_Slots) {
      if (slot == nullptr) continue;
      // While no slot is chosen, every model is reset to the waiting colours each frame; this is
      // what dims the worn items that DimSkin leaves as they are.
      if (m_nSelected == kNoSlot) slot->SetSelected(false);
      slot->Update(elapsed);
    }
  } else if (m_nState == 9 || m_nState == 10) {
    if (SlotCharacter* slot = m_nSelected != kNoSlot ? m_Slots[static_cast<size_t>(m_nSelected)].get() : nullptr) {
      slot->SetSelected(true);
      slot->Turn(kTurnPerFrame);
      slot->Update(elapsed);
    }
  }
  if (SvrMedia* media = SvrMedia::GetInst()) media->Update(0u, nullptr);
  const u32 limit = static_cast<u32>(SvrEnv::GetInst()->m_nWaitForConnect);
  // The wait times out once more than m_nWaitForConnect ticks have passed since StartWait: with a
  // limit of 10000 and a start at 5000, the message appears from tick 15001. Every screen window
  // closes, and the next release ends the program.
  if (m_byWaiting != 0 && plat::sys::TickCount() - m_dwWaitStart > limit) {
    m_byWaiting = 0;
    Kernel::Log("[L001_Login] no answer from the server in time", false);
    ShowMessage(kMsgWaitLimit);
    for (u32 window : kScreenWindows) SetWindow(window, false);
    m_nState = kStateWaitLimit;
  }
  return m_bySwitch == 0;
}

void L001_Login::Render(float elapsed) {
  // Once the program is ending its resources are gone: nothing is drawn.
  if (m_bClosing || m_bLoadingShown) return;
  if (Kernel::FindSvr(engine_needs::kFont) != nullptr) {
    if (Cursor* cursor = Cursor::GetInst()) {
      cursor->CheckCursor();
      cursor->Render(elapsed);
    }
  }
  SvrD3D* d3d = SvrD3D::GetInst();
  d3d->BeginScene();
  d3d->Clear(kScreenColour);
  // With depth testing off, the layout neither tests nor leaves depth, so the models drawn after
  // it, with testing back on, show over it.
  d3d->SetRenderState(static_cast<unsigned>(plat::gfx::RenderState::kZEnable), 0);
  m_Interface.Render();
  d3d->SetRenderState(static_cast<unsigned>(plat::gfx::RenderState::kZEnable), 1);
  if (m_nState == kStateList) {
    Font* font = Kernel::FindSvr(engine_needs::kFont) != nullptr ? Font::GetInst() : nullptr;
    for (int i = 0; i < kSlotCount; ++i) {
      SlotCharacter* slot = m_Slots[static_cast<size_t>(i)].get();
      if (slot != nullptr) {
        slot->Render(elapsed);
      } else if (font != nullptr) {
        // An empty slot shows a label instead, white when it is the chosen slot and grey
        // otherwise.
        font->Render(kEmptyTextX[i], kEmptyTextY, i == m_nSelected ? kEmptySelected : kEmptyWaiting, "Empty");
      }
    }
  } else if (m_nState == 9 || m_nState == 10) {
    if (SlotCharacter* slot = m_nSelected != kNoSlot ? m_Slots[static_cast<size_t>(m_nSelected)].get() : nullptr) {
      slot->Render(elapsed);
    }
  }
  d3d->EndScene();
  d3d->Flip();
}

// --- clicks ----------------------------------------------------------------

void L001_Login::OnLBDn(u32 state, u32 id, u8 kind) {
  // Presses reach only the creation panels, and only while input is on.
  if (m_bClosing || m_byInput == 0) return;
  m_Creation.OnLBDn(state, id, kind);
}

void L001_Login::OnLBUp(u32, u32 id, u8) {
  if (m_bClosing) return;
  // After the wait limit any release ends the program, even with input off, because this check
  // comes first.
  if (m_nState == kStateWaitLimit) {
    EndProgram(true);
    return;
  }
  if (m_byInput == 0) return;
  if (SvrPlaySound* sound = SvrPlaySound::GetInst()) sound->PlaySound("SE_BUTTONCLICK", 1, 0);
  // The unsigned range check keeps the index in 0..kSlotCount-1; for example kElemFirstSlot + 2
  // selects slot 2.
  if (id >= kElemFirstSlot && id < kElemFirstSlot + kSlotCount) {
    SelectSlot(static_cast<int>(id - kElemFirstSlot));
    return;
  }
  switch (id) {
    case kElemEnter:
      EnterWorld();
      break;
    case kElemDelete:
      AskDelete();
      break;
    case kElemDeleteYes:
      ConfirmDelete();
      break;
    case kElemDeleteNo:
      SetWindow(kWndDelete, false);
      SetWindow(kWndList, true);
      m_nState = kStateList;
      break;
    case kElemAfterDelete:
      // This drops the chosen slot's model only on this side; the list is not asked for again
      // here.
      if (m_nSelected != kNoSlot) m_Slots[static_cast<size_t>(m_nSelected)].reset();
      m_nState = kStateList;
      break;
    case kElemCreate:
      StartCreate();
      break;
    case kElemQuit:
      EndProgram(false);
      break;
    case kElemMessageButton:
      CloseMessage();
      break;
    default:
      // Any other id goes to the creation panels, but only while a creation page is the state.
      if (CharCreation::IsPage(m_nState)) m_Creation.OnLBUp(id);
      break;
  }
}

// An empty slot can be chosen too: StartCreate needs that, while EnterWorld and AskDelete answer
// it with kMsgSlotEmpty.
void L001_Login::SelectSlot(int chosen) {
  for (int i = 0; i < kSlotCount; ++i) {
    if (SlotCharacter* slot = m_Slots[static_cast<size_t>(i)].get()) slot->SetSelected(i == chosen);
  }
  if (SlotCharacter* slot = m_Slots[static_cast<size_t>(chosen)].get()) slot->PlayExpression("ISelCh");
  m_nSelected = chosen;
}

void L001_Login::EnterWorld() {
  const SlotCharacter* selected = GetSlot(m_nSelected);
  if (selected == nullptr) {
    const bool none = AllSlotsEmpty();
    // No character at all gives kMsgNoCharacter, no chosen slot gives kMsgNoSlot, and a chosen
    // empty slot gives kMsgSlotEmpty.
    ShowMessage(none ? kMsgNoCharacter : (m_nSelected == kNoSlot ? kMsgNoSlot : kMsgSlotEmpty));
    SetWindow(kWndList, false);
    m_nState = kStateMessage;
    return;
  }
  module_pointer::ShowWait();
  SetExcVal_u32(0, selected->GetId());
  // While a wait runs no second select is sent, so repeated clicks ask only once; the windows and
  // the state change either way.
  if (m_byWaiting == 0) {
    StartWait();
    Kernel::Log(Tolm::MakeFS("[L001_Login] entering the world with %u", selected->GetId()).c_str(), false);
    SendCharacterSelect(selected->GetId());
  }
  SetWindow(kWndList, false);
  m_nState = kStateWaiting;
}

void L001_Login::AskDelete() {
  if (GetSlot(m_nSelected) == nullptr) {
    const bool none = AllSlotsEmpty();
    // The same choice as EnterWorld, with kMsgNothingToDelete when no slot holds a character.
    ShowMessage(none ? kMsgNothingToDelete : (m_nSelected == kNoSlot ? kMsgNoSlot : kMsgSlotEmpty));
    SetWindow(kWndList, false);
    SetWindow(kWndDelete, false);
    m_nState = kStateMessage;
    return;
  }
  SetWindow(kWndDelete, true);
  SetWindow(kWndList, false);
  // The confirmation uses the message state, so both the no button and CloseMessage return to the
  // list.
  m_nState = kStateMessage;
}

void L001_Login::ConfirmDelete() {
  const SlotCharacter* selected = GetSlot(m_nSelected);
  ShowMessage(kMsgDeleting);
  SetWindow(kWndDelete, false);
  SetWindow(kWndList, false);
  m_nState = kStateWaiting;
  // The delete is sent only when no wait runs and a character is chosen; the server's reply leads
  // to a fresh list request.
  if (m_byWaiting == 0 && selected != nullptr) {
    StartWait();
    SendCharacterDelete(selected->GetId());
  }
}

void L001_Login::StartCreate() {
  const bool noSlot = m_nSelected == kNoSlot;
  // Creation starts only on a chosen slot that is empty.
  if (noSlot || GetSlot(m_nSelected) != nullptr) {
    ShowMessage(noSlot ? kMsgNoSlot : kMsgSlotTaken);
    for (u32 window : kCreateRefusalWindows) SetWindow(window, false);
    m_nState = kStateMessage;
    return;
  }
  m_Creation.Start();
}

void L001_Login::CloseMessage() {
  switch (m_nState) {
    case kStateWaiting:
    case 10:
      SetWindow(kWndMessage, true);
      break;
    case kStateMessage:
      m_nState = kStateList;
      SetWindow(kWndList, true);
      SetWindow(kWndMessage, false);
      break;
    default:
      // On a creation page, the message closes and the page it covered opens again.
      if (CharCreation::IsPage(m_nState)) {
        SetWindow(kWndMessage, false);
        m_Creation.ReopenPage();
      }
      break;
  }
}

void L001_Login::EndProgram(bool reportWaitLimit) {
  // From here on the module handles and draws nothing. Its resources go at
  // the next frame (ReleaseForShutDown): this runs inside a click of the
  // window layer, whose windows must outlive the call.
  m_bClosing = true;
  if (reportWaitLimit) Kernel::WarningError(SvrEnv::GetInst()->GetSysMsg(kMsgWaitLimit).c_str());
  Kernel::ShutDown();
}

void L001_Login::ReleaseForShutDown() {
  // Update calls this on every frame while closing; the flag frees the resources only once.
  if (m_bReleased) return;
  m_bReleased = true;
  // Everything that draws with the resources goes before they are freed.
  DeleteSlots();
  m_Interface.Destroy();
  MgrRc::GetInst()->Reset();
}

// --- helpers ---------------------------------------------------------------

void L001_Login::ShowMessage(unsigned sysMsg) {
  SetText(kElemMessageText, SvrEnv::GetInst()->GetSysMsg(sysMsg).c_str());
  SetWindow(kWndMessage, true);
}

void L001_Login::SetWindow(u32 id, bool on) {
  // An id missing from the layout is ignored, here and in SetText.
  if (Dwarf_W* window = m_Interface.Get_Wnd(id)) window->Set_Active(on ? 1 : 0);
}

void L001_Login::SetText(u32 id, const char* text) {
  if (Dwarf_T* element = m_Interface.Get_Deco(id)) element->Set_Text(text);
}

bool L001_Login::AllSlotsEmpty() const {
  for (const auto& slot : m_Slots) {
    if (slot != nullptr) return false;
  }
  return true;
}

void L001_Login::DeleteSlots() {
  for (auto& slot : m_Slots) slot.reset();
}

std::string L001_Login::ClassName(u8 klass) const {
  for (const auto& entry : kClassNames) {
    if (entry.klass != klass) continue;
    // The name is the button's own text, so it follows the layout: class 3 reads element 3012.
    const Dwarf_T* button = m_Interface.Get_Deco(entry.element);
    return button != nullptr ? button->GetText() : std::string();
  }
  Kernel::Log(Tolm::MakeFS("[L001_Login] class %d has no name", klass).c_str(), false);
  return std::string();
}

void L001_Login::FillSlot(int slot, const ListedCharacter& entry) {
  // slot must lie in 0..kSlotCount-1 to index kSlotX; OnProtocolCharactorList limits it to the
  // shown count.
  auto character = std::make_unique<SlotCharacter>(entry, kSlotX[slot], this, GetChDesc());
  // Names and levels interleave: slot 1 writes its name to kElemFirstName + 2 and its level to +
  // 3, while classes use one element per slot.
  SetText(kElemFirstName + 2 * static_cast<u32>(slot), entry.strName.c_str());
  SetText(kElemFirstName + 2 * static_cast<u32>(slot) + 1, Tolm::MakeFS("Lv   %d", entry.Level()).c_str());
  SetText(kElemFirstClass + static_cast<u32>(slot), ClassName(entry.Class()).c_str());
  character->PlayExpression("IIdle");
  character->DimSkin();
  // Any model already in the slot is replaced and destroyed here.
  m_Slots[static_cast<size_t>(slot)] = std::move(character);
}
