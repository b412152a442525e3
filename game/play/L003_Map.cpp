#include "L003_Map.h"

#include <algorithm>

#include "Camera.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "Kernel.h"
#include "LoadingScr.h"
#include "MainFrame.h"
#include "QuadTree.h"
#include "SafeDelete.h"
#include "SharedGameData.h"
#include "StrHelpers.h"
#include "SubLogicList.h"
#include "SvrEnv.h"
#include "SvrLand.h"
#include "corvant/Corvant.h"
#include "logic/GameChatBox.h"
#include "panel/PanelIds.h"
#include "script/ScrParser.h"
#include "sublogic/AddSubLogic.h"
#include "sublogic/SubAutoClick.h"

namespace {

void SetBar(float fraction) { LoadingScr::GetInst()->SetBar(fraction); }

// The minimap's land: the side in cells of the terrain the level loaded,
// one less than its points a side.
u16 CurrentLandSize() {
  const SvrLand* land = SvrLand::GetInst();
  if (land->m_pHeader == nullptr || land->m_pHeader->wN == 0) return 0;
  return static_cast<u16>(land->m_pHeader->wN - 1);
}

}  // namespace

L003_Map::L003_Map() = default;

L003_Map::~L003_Map() { L003_Map::Destroy(); }

void L003_Map::SetPsrCd(u32 n, PsrCd* descriptions) {
  if (n < m_pPsrCd.size()) m_pPsrCd[n] = descriptions;
}

PsrCd* L003_Map::GetPsrCd(u32 n) { return n < m_pPsrCd.size() ? m_pPsrCd[n] : nullptr; }

PsrTd* L003_Map::GetPsrTd(u32 n) { return n == 0 ? &m_PsrTd : nullptr; }

void L003_Map::TakeSharedData() {
  // The frame keeps the shared objects; whatever it was not handed over by
  // the setters is taken from there.
  MainFrame* frame = MainFrame::Get();
  if (frame == nullptr) return;
  SharedGameData& shared = frame->GetSharedData();
  if (m_pPsrCd[0] == nullptr) m_pPsrCd[0] = shared.Get<PsrCd>(SharedSlot::kPcDesc);
  if (m_pPsrCd[1] == nullptr) m_pPsrCd[1] = shared.Get<PsrCd>(SharedSlot::kNpcDesc);
  if (m_pItemDic == nullptr) m_pItemDic = shared.Get<ItemDic>(SharedSlot::kItemDic);
  if (m_pEffectDic == nullptr) m_pEffectDic = shared.Get<EffectDic>(SharedSlot::kEffectDic);
  if (m_pMagicDic == nullptr) m_pMagicDic = shared.Get<MagicDic>(SharedSlot::kMagicDic);
  if (m_pDynEffIni == nullptr) m_pDynEffIni = shared.Get<PsrIni>(SharedSlot::kDynEffIni);
  if (m_pChDesc == nullptr) m_pChDesc = shared.Get<PsrIni>(SharedSlot::kChDesc);
  if (m_pMagicDesc == nullptr) m_pMagicDesc = shared.Get<PsrIni>(SharedSlot::kMagicDesc);
}

bool L003_Map::HasSharedData() const {
  const void* shared[] = {m_pPsrCd[0], m_pPsrCd[1], m_pItemDic, m_pEffectDic,
                          m_pMagicDic, m_pDynEffIni, m_pChDesc, m_pMagicDesc};
  for (const void* object : shared) {
    if (object != nullptr) return true;
  }
  return false;
}

u32 L003_Map::ChatRowCount() const {
  const Dwarf_W* window = m_Interface.Get_Wnd(kChatWindow);
  if (window == nullptr) return 0;
  const int rows = (static_cast<int>(window->GetHeight()) - 5) / 16;
  return rows > 0 ? static_cast<u32>(rows) : 0;
}

void L003_Map::FitChatRows() {
  Dwarf_W* window = m_Interface.Get_Wnd(kChatWindow);
  if (window == nullptr) return;
  const u32 rows = std::min<u32>(ChatRowCount(), Dwarf_W::kChatLines);
  for (u32 i = 0; i < rows; ++i) {
    if (Dwarf_T* row = window->Get_Deco(kFirstChatRow + i)) {
      row->Set_Text(" ");
      continue;
    }
    _DwarfTDesc desc;
    desc.pOwner = window;
    desc.dwColor = 0xFFFFFFFF;
    desc.nX = 3;
    desc.nY = static_cast<s32>(5 + 16 * i);
    desc.nWidth = desc.nHeight = 16;
    desc.dwID = kFirstChatRow + i;
    desc.byKind = DecoKind::kText;
    window->Add_Deco(&desc);
  }
  for (u32 id = kFirstChatRow + rows; id <= kLastChatRow; ++id) {
    while (window->Get_Deco(id) != nullptr) window->Delete_Deco(id);
  }
}

bool L003_Map::CreatePanels() {
  Interface* itf = &m_Interface;
  _BagPanelDesc bag;
  bag.pInterface = itf;
  m_BagPanel.Create(&bag);
  SetBar(0.18f);
  _HelpPanelDesc help;
  help.pInterface = itf;
  m_HelpPanel.Create(&help);
  _PanelDesc shop;
  shop.pInterface = itf;
  m_ShopPanel.Create(&shop);
  m_ExchangePanel.Create(itf);
  m_QuickSlotPanel.Create(itf);
  SetBar(0.2f);
  _MagicBookPanelDesc book;
  book.pInterface = itf;
  book.pMagicDesc = m_pMagicDesc;
  book.pMagicDic = m_pMagicDic;
  m_MagicBookPanel.Create(&book);
  _MagicSlotPanelDesc slots;
  slots.pInterface = itf;
  slots.pMagicDesc = m_pMagicDesc;
  m_MagicSlotPanel.Create(&slots);
  SetBar(0.25f);
  m_StatusPanel.Create(itf);
  m_StatusPanel.SetChDesc(m_pChDesc);
  m_ChatPanel.Create(itf);
  m_SoundPanel.Create(itf);
  m_SoundPanel.Open(0);
  m_LootPanel.Create(itf);
  m_RocPanel.Create(itf);
  m_BankPanel.Create(itf);
  _PartyPanelDesc party;
  party.pInterface = itf;
  party.pChDesc = m_pChDesc;
  m_PartyPanel.Create(&party);
  m_PartyPanel.Reset();
  SetBar(0.28f);
  return true;
}

bool L003_Map::Create(void* desc) {
  if (!Logic::Create(desc)) return false;
  TakeSharedData();
  // The characters, items and magic come only from the login module:
  // without them (the offline start brings none) no character could ever
  // enter the world.
  if (!HasSharedData()) {
    Kernel::WarningError("[L003_Map] no shared game data: play cannot start");
    return false;
  }
  m_bCreated = true;
  ChangePointer(this);
  Dwarf_T::SetLandSizeSource(&CurrentLandSize);
  SvrEnv* env = SvrEnv::GetInst();
  Camera* camera = Camera::GetInst();
  camera->Create(nullptr);
  camera->SetControl(env->m_bCameraControl);
  SetBar(0.05f);
  SetBar(0.1f);

  m_Interface.Create(this, this, 0);
  if (!m_Interface.Load(kLayout)) Kernel::WarningError(Tolm::MakeFS("[L003_Map] no layout %s", kLayout).c_str());
  // A message the player must answer blocks every click on the world: it
  // must never end up under a window opened after it.
  m_Interface.KeepOnTop(kMessageWindow);
  FitChatRows();
  SetBar(0.15f);
  CreatePanels();

  m_ChatBox.Create(game_chat::Desc(this, this, 10.0f));

  m_EnvObjList.Create(nullptr);
  m_EnvObjList.SetWindows(&m_Interface);
  for (PlayerList& list : m_PlayerList) {
    list.Create(nullptr);
    list.SetWindows(&m_Interface);
  }
  m_BattleQueue.Create(static_cast<IBattleEvent*>(this));
  SetBar(0.3f);
  const std::string levelTable = panel_ids::LocaleIniName("LevelDesc", env->m_nLang);
  if (!m_Level.Create(const_cast<char*>(levelTable.c_str()))) return false;
  SetBar(0.35f);
  m_Script.Create(static_cast<IScrDecode*>(this));
  m_ttClip.SetInterval(static_cast<u32>(env->m_nClipGap > 0 ? env->m_nClipGap : 0));
  SetBar(0.38f);
  m_PoolTex.Create(static_cast<unsigned char>(kPoolTextures));
  SetBar(0.4f);
  m_PsrTd.Load(kPcTextures);
  m_MotionTable[0].RegisterDefaults();
  m_EffectSet.Create(m_pDynEffIni);
  m_MissileList.Create(m_pDynEffIni);
  SetBar(0.45f);
  // A list that refuses the sub-logic leaves it to be freed here.
  AddSubLogic(std::make_unique<SubAutoClick>(static_cast<IMsgChnl*>(this), static_cast<u32>(env->m_fAutoMoveCheck)));

  if (env->m_strRunScript != "None") {
    ScrParser parser;
    if (!parser.Load(env->m_strRunScript)) {
      Kernel::CriticalError(
          Tolm::MakeFS("[Debug] cannot find script file : %s", env->m_strRunScript.c_str()).c_str());
      return false;
    }
    m_Script.Compile(parser);
  }
  SetBar(0.48f);
  SendCharacterShapeData();
  m_SoundPanel.ApplyMusic();
  return true;
}

void L003_Map::Destroy() {
  if (!m_bCreated) {
    Logic::Destroy();
    return;
  }
  m_bCreated = false;
  Dwarf_T::SetLandSizeSource(nullptr);
  // Nothing the network brings reaches a module that is going away.
  ChangePointer(nullptr);
  m_Interface.SaveUser();
  if (m_pMyChar != nullptr) {
    m_QuickSlotPanel.Save(m_pMyChar);
    const Vec3D at = m_pMyChar->GetPos();
    SendPCMove(at.x, at.y, at.z, 2);
    m_pMyChar = nullptr;
  }
  m_MoveMarker.SetEntity(nullptr);
  // The objects clipped in belong to the land: the list lets go of them
  // before the land goes. Only what play loaded for the world is freed; the
  // shared catalogues, character parts and effects keep their resources for
  // the next time play starts.
  m_EnvObjList.Clear();
  GetNpcs().KeepMyChar(nullptr);
  for (PlayerList& list : m_PlayerList) list.RemoveAll();
  QuadTree::GetInst()->Reset();
  SvrLand::GetInst()->Reset();
  SubLogicList::GetInst()->Reset();
  LoadingScr::GetInst()->Destroy();
  m_ChatBox.Destroy();
  m_Interface.Destroy();
  m_PoolTex.Destroy();
  Logic::Destroy();
}
