#include "L001_Login.h"

#include <new>

#include "Camera.h"
#include "catalogue/EffectDic.h"
#include "catalogue/ItemDic.h"
#include "Kernel.h"
#include "LoadingScr.h"
#include "catalogue/MagicDic.h"
#include "MainFrame.h"
#include "PsrCd.h"
#include "PsrIni.h"
#include "SharedGameData.h"
#include "StrHelpers.h"
#include "SvrEnv.h"
#include "SvrMedia.h"
#include "corvant/Corvant.h"
#include "logic/EngineNeeds.h"
#include "logic/GameChatBox.h"
#include "logic/ModulePointer.h"
#include "platform/sys/clock.h"
#include "platform/win/keys.h"

std::string L001_Login::s_strChosenName;

namespace {

// The camera's zoom ratio on these screens (the fields of view are divided by it).
constexpr float kSlotViewRatio = 0.5f;

constexpr u32 kChatBoxLimit = 16;
constexpr u8 kTexturePoolSize = 160;

std::string LocaleTable(const char* name) {
  return Tolm::MakeFS("/Rc/Locale/%s%d.ini", name, SvrEnv::GetInst()->m_nLang);
}

// A data file that cannot be read leaves its object empty, never missing:
// everything that asks for it later finds an object. The file is named in
// the error file so that the fault is found.
void Loaded(bool ok, const std::string& file) {
  if (!ok) Kernel::WarningError(Tolm::MakeFS("[L001_Login] cannot load %s", file.c_str()).c_str());
}

template <class T>
T* NewPsr(const std::string& file) {
  T* table = new T();
  Loaded(table->Load(file), file);
  return table;
}

}  // namespace

L001_Login::L001_Login() : m_dwBillingID(static_cast<u32>(SvrEnv::GetInst()->m_nBillingID)) {}

L001_Login::~L001_Login() { L001_Login::Destroy(); }

bool L001_Login::Create(void* param) {
  if (!Logic::Create(param)) return false;
  MainFrame* frame = MainFrame::Get();
  if (frame != nullptr) {
    m_pShared = &frame->GetSharedData();
  } else {
    m_pOwnShared = std::make_unique<SharedGameData>();
    m_pShared = m_pOwnShared.get();
  }
  LoadingScr* loading = LoadingScr::GetInst();
  if (loading != nullptr) loading->Create(0);

  if (Kernel::FindSvr(engine_needs::kCamera) != nullptr) {
    Camera* camera = Camera::GetInst();
    camera->SetControl(false);
    camera->SetPos(Vec3D(0.0f, 0.0f, -50.0f));
    camera->SetAt(Vec3D(0.0f, 0.0f, 0.0f));
    // From 50 units the game's field of view (40 degrees wide) is too narrow
    // for the four slots: the first (x -26) would stand off the screen and
    // every figure away from its slot's "Empty" place. The screens see twice
    // as wide, at once; the play module sets the camera up again from the
    // configuration.
    camera->SetZoomTo(kSlotViewRatio, 0);
    camera->Update(0.0f, nullptr);
  }
  // Whatever cannot be loaded is named in the error file and the start goes
  // on: without a layout the screens show no windows, without the chat box
  // nothing can be typed. An item table that cannot be read ends the
  // program (its catalogue's critical error).
  m_Interface.Create(this, this, 0);
  Loaded(m_Interface.Load(kLayout), kLayout);
  // The boxes the player must answer stay above the pages opened after them.
  m_Interface.KeepOnTop(kWndMessage);
  m_Interface.KeepOnTop(kWndDelete);
  LoadSharedData();
  CreateChatBox();
  if (loading != nullptr) loading->Stop();
  // The loading screen drew with its own transforms: the camera's come back.
  if (Kernel::FindSvr(engine_needs::kCamera) != nullptr) engine_needs::UpdateCamera();
  ClearSlotTexts();
  if (Dwarf_T* create = m_Interface.Get_Deco(kElemCreate)) create->SetFlag(0, 0);
  m_dwWaitStart = plat::sys::TickCount();
  if (!StartNet()) return false;
  if (SvrMedia* media = SvrMedia::GetInst()) {
    media->Load(kMusic);
    media->Play(1);
  }
  return true;
}

void L001_Login::LoadSharedData() {
  const std::string chDesc = LocaleTable("ChDesc");
  m_pShared->Adopt(SharedSlot::kChDesc, NewPsr<PsrIni>(chDesc));
  m_pShared->Adopt(SharedSlot::kDynEffIni, NewPsr<PsrIni>("/Rc/DynamicEffect.ini"));
  auto* items = new ItemDic();
  const std::string itemDesc = LocaleTable("ItemDesc");
  Loaded(items->Create(const_cast<char*>(itemDesc.c_str())), itemDesc);
  m_pShared->Adopt(SharedSlot::kItemDic, items);
  if (!m_PoolTex.Create(kTexturePoolSize)) Kernel::WarningError("[L001_Login] no texture pool");
  m_pShared->Adopt(SharedSlot::kPcDesc, NewPsr<PsrCd>("/Rc/PC.cd"));
  m_pShared->Adopt(SharedSlot::kNpcDesc, NewPsr<PsrCd>("/Rc/NPC.cd"));
  Loaded(m_TexDesc.Load("/Rc/PC.td"), "/Rc/PC.td");
  m_Motions[0].RegisterDefaults();
  auto* effects = new EffectDic();
  Loaded(effects->Load(), EffectDic::kDescFile);
  m_pShared->Adopt(SharedSlot::kEffectDic, effects);
  auto* magicDesc = NewPsr<PsrIni>(LocaleTable("MagicDesc"));
  m_pShared->Adopt(SharedSlot::kMagicDesc, magicDesc);
  auto* magics = new MagicDic();
  magics->Load(magicDesc);
  m_pShared->Adopt(SharedSlot::kMagicDic, magics);
}

void L001_Login::CreateChatBox() {
  m_bChatBoxMade = m_ChatBox.Create(game_chat::Desc(this, this, 48.0f));
  if (m_bChatBoxMade) {
    m_ChatBox.SetLimitText(kChatBoxLimit);
  } else {
    Kernel::WarningError("[L001_Login] the chat box cannot be made");
  }
}

void L001_Login::ClearSlotTexts() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    SetText(kElemFirstName + 2 * slot, "");
    SetText(kElemFirstName + 2 * slot + 1, "");
    SetText(kElemFirstClass + slot, "");
  }
}

void L001_Login::Destroy() {
  if (m_bHandlerInstalled) ChangePointer(nullptr);
  m_bHandlerInstalled = false;
  // The loading screen of the way into play runs on until the play module
  // has loaded; on any other way out it stops here.
  if (m_bLoadingShown && m_bySwitch == 0) {
    if (LoadingScr* loading = LoadingScr::GetInst()) loading->Stop();
  }
  m_bLoadingShown = false;
  DeleteSlots();
  m_Interface.Destroy();
  if (m_bChatBoxMade) {
    m_ChatBox.Destroy();
    m_ChatBox.plat::app::Window::Destroy();
    m_bChatBoxMade = false;
  }
  m_PoolTex.Destroy();
  m_pShared = nullptr;
  m_pOwnShared.reset();
  Logic::Destroy();
}

PsrIni* L001_Login::GetChDesc() { return m_pShared ? m_pShared->Get<PsrIni>(SharedSlot::kChDesc) : nullptr; }
PsrIni* L001_Login::GetMagicDesc() { return m_pShared ? m_pShared->Get<PsrIni>(SharedSlot::kMagicDesc) : nullptr; }

PsrCd* L001_Login::GetPsrCd(u32 index) {
  if (m_pShared == nullptr || index > 1) return nullptr;
  return m_pShared->Get<PsrCd>(index == 0 ? SharedSlot::kPcDesc : SharedSlot::kNpcDesc);
}
PsrTd* L001_Login::GetPsrTd(u32 index) { return index == 0 ? &m_TexDesc : nullptr; }
PsrIni* L001_Login::GetDynEffIni() { return m_pShared ? m_pShared->Get<PsrIni>(SharedSlot::kDynEffIni) : nullptr; }
MotionTable* L001_Login::GetMotionTable() { return &m_Motions[0]; }
ItemDic* L001_Login::GetItemDic() { return m_pShared ? m_pShared->Get<ItemDic>(SharedSlot::kItemDic) : nullptr; }
EffectDic* L001_Login::GetEffectDic() {
  return m_pShared ? m_pShared->Get<EffectDic>(SharedSlot::kEffectDic) : nullptr;
}
MagicDic* L001_Login::GetMagicDic() { return m_pShared ? m_pShared->Get<MagicDic>(SharedSlot::kMagicDic) : nullptr; }
PoolTex* L001_Login::GetPoolTex() { return &m_PoolTex; }
RcTex* L001_Login::GetTexPool() { return m_PoolTex.GetPool(); }

const SlotCharacter* L001_Login::GetSlot(int slot) const {
  return slot >= 0 && slot < kSlotCount ? m_Slots[static_cast<size_t>(slot)].get() : nullptr;
}

void L001_Login::OnLButtonDown(uint32_t flags, plat::win::Point point) {
  if (!m_bClosing) m_Interface.OnLButtonDown(flags, point);
}
void L001_Login::OnLButtonUp(uint32_t flags, plat::win::Point point) {
  if (!m_bClosing) m_Interface.OnLButtonUp(flags, point);
}
void L001_Login::OnLButtonDblClk(uint32_t flags, plat::win::Point point) {
  if (!m_bClosing) m_Interface.OnLButtonDblClk(flags, point);
}
void L001_Login::OnRButtonDown(uint32_t flags, plat::win::Point point) {
  if (!m_bClosing) m_Interface.OnRButtonDown(flags, point);
}
void L001_Login::OnMouseMove(uint32_t, plat::win::Point) { module_pointer::ShowDeviceCursor(); }

void L001_Login::OnCommand(u32, char* line) {
  if (!m_bClosing && CharCreation::IsPage(m_nState)) m_Creation.OnCommand(line);
}

void L001_Login::OnKeyDown(uint32_t vk, uint32_t, uint32_t) {
  if (!m_bClosing && vk == static_cast<uint32_t>(plat::win::vk::kReturn)) m_Creation.OnEnterKey();
}
