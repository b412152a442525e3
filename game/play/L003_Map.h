#pragma once
// Logic module 3, the play logic: runs while the player is in the world.
// It owns everything that exists only during play (the play layout and its
// panels, the chat box, the character lists, the environment objects, the
// running effects and missiles, the battle queue, the level, the script
// interpreter and the texture pool); the shared game data stays the frame's.
#include <array>
#include <memory>

#include "ChatBox.h"
#include "DevFPS.h"
#include "EnvObjList.h"
#include "IBattleEvent.h"
#include "IConsole.h"
#include "IInterface.h"
#include "IMsgChnl.h"
#include "Interface.h"
#include "Level.h"
#include "Logic.h"
#include "PoolTex.h"
#include "PsrTd.h"
#include "TimeTrigger.h"
#include "catalogue/EffectSet.h"
#include "character/MotionState.h"
#include "logic/IGameData.h"
#include "net/DefaultProtocolHandler.h"
#include "panel/BagPanel.h"
#include "panel/BankPanel.h"
#include "panel/ChatPanel.h"
#include "panel/ExchangePanel.h"
#include "panel/HelpPanel.h"
#include "panel/LootPanel.h"
#include "panel/MagicBookPanel.h"
#include "panel/MagicSlotPanel.h"
#include "panel/MoveMarker.h"
#include "panel/PartyPanel.h"
#include "panel/QuickSlotPanel.h"
#include "panel/RocPanel.h"
#include "panel/ShopPanel.h"
#include "panel/SoundPanel.h"
#include "panel/StatusPanel.h"
#include "play/BattleQueue.h"
#include "play/MissileList.h"
#include "play/OwnCharCollider.h"
#include "play/PlayerList.h"
#include "script/IScrDecode.h"
#include "script/TScript.h"

class EffectDic;
class EntChar;
class ItemDic;
class MagicDic;
class PsrCd;
class PsrIni;
class RcTex;

class L003_Map : public Logic,
                 public DefaultProtocolHandler,
                 public IGameData,
                 public IConsole,
                 public IBattleEvent,
                 public IScrDecode,
                 public IMsgChnl,
                 public IInterface {
 public:
  static constexpr const char* kLayout = "/Rc/Interface/play.dwf";
  static constexpr const char* kPcTextures = "/Rc/PC.td";
  static constexpr u32 kChatWindow = 630;
  static constexpr u32 kFirstChatRow = 640;
  static constexpr u32 kLastChatRow = 679;
  static constexpr u32 kMessageWindow = 998;
  static constexpr u32 kMessageText = 113;
  static constexpr u32 kTargetWindow = 990;
  static constexpr u32 kTargetGauge = 991;
  static constexpr u32 kTargetName = 994;
  static constexpr u32 kCellText = 4002;
  static constexpr u32 kMinimap = 4004;
  static constexpr u32 kChatPreview = 604;
  static constexpr u32 kMoneyPreview = 2506;
  static constexpr u32 kLostConnectionMsg = 3;
  static constexpr u32 kPoolTextures = 160;
  static constexpr float kReportInterval = 0.5f;

  L003_Map();
  ~L003_Map() override;

  // Window part.
  const char* GetStubPath() override { return "/Logics/L003_Map"; }
  PsrIni* GetChDesc() const { return m_pChDesc; }
  PsrIni* GetMagicDesc() const { return m_pMagicDesc; }
  void SetPsrCd(u32 n, PsrCd* descriptions);
  void SetItemDic(ItemDic* dic) { m_pItemDic = dic; }
  void SetEffectDic(EffectDic* dic) { m_pEffectDic = dic; }
  void SetMagicDic(MagicDic* dic) { m_pMagicDic = dic; }
  void SetDynEffIni(PsrIni* ini) { m_pDynEffIni = ini; }
  void SetChDesc(PsrIni* ini) { m_pChDesc = ini; }
  void SetMagicDesc(PsrIni* ini) { m_pMagicDesc = ini; }

  // IEntity part.
  bool Create(void* desc) override;
  void Destroy() override;
  void Reset() override {}
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;

  // The shared game data as the play logic hands it out.
  PsrCd* GetPsrCd(u32 n) override;
  PsrTd* GetPsrTd(u32 n) override;
  PsrIni* GetDynEffIni() override { return m_pDynEffIni; }
  MotionTable* GetMotionTable() override { return &m_MotionTable[0]; }
  ItemDic* GetItemDic() override { return m_pItemDic; }
  EffectDic* GetEffectDic() override { return m_pEffectDic; }
  MagicDic* GetMagicDic() override { return m_pMagicDic; }
  PoolTex* GetPoolTex() override { return &m_PoolTex; }
  RcTex* GetTexPool() override { return m_PoolTex.GetPool(); }
  // Shows the target's name and hit points in window 990, or hides it.
  void ShowTargetGauge(bool show, EntChar* target) override;
  Level* GetLevel() override { return &m_Level; }

  // Entering the world: the own character's shape creates it and loads its
  // level; the server's entry confirmation places it and ends the loading
  // screen; other players come with their shape replies, NPCs as they appear.
  void OnProtocolCharacterShapeData(std::uint32_t nCharID, std::uint8_t byShape1, std::uint8_t byShape2,
                                    std::uint8_t byShape3, std::uint8_t byShape4, std::uint8_t byShape5,
                                    std::uint8_t byShape6, std::uint16_t wPart1, std::uint32_t dwPart1,
                                    std::uint16_t wPart2, std::uint32_t dwPart2, std::uint16_t wPart3,
                                    std::uint32_t dwPart3, std::uint16_t wPart4, std::uint32_t dwPart4,
                                    std::uint16_t wPart5, std::uint32_t dwPart5, std::uint16_t wPart6,
                                    std::uint32_t dwPart6, std::uint16_t wPart7, std::uint32_t dwPart7,
                                    std::uint16_t wPart8, std::uint32_t dwPart8, std::uint16_t wPart9,
                                    std::uint32_t dwPart9, std::uint16_t wMap, float fXPos, float fYPos, float fZPos,
                                    const char* szName) override;
  void OnProtocolMainInterfaceEnter(std::uint32_t nCharID, float fXPos, float fYPos, float fZPos) override;
  void OnProtocolMainInterfaceUserShape(std::uint8_t bySuccess, std::uint32_t nCharID, std::uint8_t byShape1,
                                        std::uint8_t byShape2, std::uint8_t byShape3, std::uint8_t byShape4,
                                        std::uint8_t byShape5, std::uint8_t byShape6, std::uint8_t byShape7,
                                        std::uint16_t wPart1, std::uint32_t dwPart1, std::uint16_t wPart2,
                                        std::uint32_t dwPart2, std::uint16_t wPart3, std::uint32_t dwPart3,
                                        std::uint16_t wPart4, std::uint32_t dwPart4, std::uint16_t wPart5,
                                        std::uint32_t dwPart5, std::uint16_t wPart6, std::uint32_t dwPart6,
                                        std::uint16_t wPart7, std::uint32_t dwPart7, std::uint16_t wPart8,
                                        std::uint32_t dwPart8, std::uint16_t wPart9, std::uint32_t dwPart9,
                                        float fXPos, float fYPos, float fZPos, std::uint8_t byState,
                                        const char* szName) override;
  void OnProtocolNPCAppear(std::uint32_t nNPCID, std::uint32_t nNPCType, float fXPos, float fZPos, std::uint16_t wHP,
                           std::uint8_t byCondition) override;
  // The level the own character enters: loaded unless it is the current one.
  bool ChangeMap(u16 level, EntChar* character);

  // Mouse and keyboard of the world.
  // (input)

  // Characters, NPCs and movement from the server.
  // (character handlers)
  void OnProtocolMainInterfaceExit(std::uint32_t nCharID) override;
  void OnProtocolPCMove(std::uint8_t byType, std::uint32_t nID, std::uint16_t wMap, float fXPos, float fYPos,
                        float fZPos, std::uint8_t byRun) override;
  void OnProtocolPCMotion(std::uint32_t nID, std::uint8_t byMotion) override;
  void OnProtocolNPCMove(std::uint32_t nNPCID, std::uint32_t nNPCType, float fXPos, float fZPos,
                         std::uint8_t byRun) override;
  void OnProtocolNPCDisappear(std::uint32_t nNPCID) override;
  void OnProtocolNPCRemove(std::uint32_t nNPCID) override;
  void OnProtocolPCHPMP(std::uint32_t nID, std::uint16_t wMaxHP, std::uint16_t wHP, std::uint16_t wMaxMP,
                        std::uint16_t wMP) override;
  void OnProtocolNPCHPMP(std::uint32_t nNPCID, std::uint16_t wMaxHP, std::uint16_t wHP, std::uint16_t wMaxMP,
                         std::uint16_t wMP) override;
  void OnProtocolPCCondition(std::uint32_t nCharID, std::uint8_t byCondition) override;
  void OnProtocolNPCCondition(std::uint32_t nID, std::uint8_t byCondition) override;
  void OnProtocolActionSetCondition(std::uint8_t byCondition) override;
  void OnProtocolMainInterfaceExpireCondition(std::uint8_t byCondition) override;
  void OnProtocolPCDeath(std::uint32_t nID, std::uint8_t byKillerKind, std::uint32_t nKillerID) override;
  void OnProtocolNPCDeath(std::uint32_t nNPCID, std::uint8_t byKillerKind, std::uint32_t nKillerID) override;
  void OnProtocolPCChangeEquip(std::uint32_t nCharID, std::uint8_t byPosition) override;
  void OnProtocolMainInterfaceAppearItemBag(std::uint32_t nCharID, std::uint8_t bySlot, std::uint8_t byBag,
                                            std::uint16_t wItemType, std::uint16_t wItemID, std::uint32_t dwValue,
                                            std::uint8_t byState) override;
  LootPanel& GetLootPanel() { return m_LootPanel; }
  BagPanel& GetBagPanel() { return m_BagPanel; }
  // The NPC whose hit points the target gauge follows (its key; 0 for none).
  u32 GetAttackTarget() const { return m_dwAttackTarget; }
  void SetAttackTarget(u32 key) { m_dwAttackTarget = key; }
  // Display operations the handlers share (the interface callbacks own them).
  void SetHP(EntChar* character, u32 value);
  void SetMP(EntChar* character, u32 value);
  void SetTargetGauge(EntChar* character, u32 value, u32 max);
  void SetAttackFlags(EntChar* character, u32 mode);

  // Combat and magic from the server.
  // (combat handlers)

  // What the play layout's clicks do, and the display operations the
  // handlers share.
  // (interface callbacks)

  // The script host.
  // (script actions)

  // Playing back queued attack results.
  // (battle events)
  // One queued result of the pair: IBattleEvent::kShown once shown,
  // kPairGone when either character is not live (or a kind is unknown).
  u16 OnBattleEvent(u32 attackerKind, u32 attackerId, u32 targetKind, u32 targetId, BattleRecord* record) override;
  // Attacks the pending target once in reach, else walks towards it.
  bool OnBattleApproach(u32 kind, u32 id) override;
  BattleQueue& GetBattleQueue() { return m_BattleQueue; }
  MissileList& GetMissileList() { return m_MissileList; }

  // The lost connection: the message for three seconds, then the end.
  void OnSocketError(int code) override;
  void OnClose() override;

  // The chat box's finished lines.
  using plat::app::Window::OnCommand;
  void OnCommand(u32 code, char* line) override;

  // Access for the handlers and the tests.
  Interface& GetInterface() { return m_Interface; }
  ChatBox& GetChatBox() { return m_ChatBox; }
  ChatPanel& GetChatPanel() { return m_ChatPanel; }
  StatusPanel& GetStatusPanel() { return m_StatusPanel; }
  SoundPanel& GetSoundPanel() { return m_SoundPanel; }
  PartyPanel& GetPartyPanel() { return m_PartyPanel; }
  EnvObjList& GetEnvObjList() { return m_EnvObjList; }
  MoveMarker& GetMoveMarker() { return m_MoveMarker; }
  EntChar* GetMyChar() const { return m_pMyChar; }
  PlayerList& GetPlayers() { return m_PlayerList[0]; }
  PlayerList& GetNpcs() { return m_PlayerList[1]; }
  bool IsMapChange() const { return m_bMapChange != 0; }
  void SetMapChange(bool on) { m_bMapChange = on ? 1 : 0; }
  void SetSkipTime() { m_bSkipTime = 1; }
  u16 GetPendingLevel() const { return m_wPendingLevel; }
  void SetPendingLevel(u16 level) { m_wPendingLevel = level; }
  u32 GetMoneyMode() const { return m_dwMoneyMode; }
  void SetMoneyMode(u32 mode) { m_dwMoneyMode = mode; }
  u8 GetCameraView() const { return m_byCameraView; }
  void SetCameraView(u8 view) { m_byCameraView = view; }
  float GetReportTime() const { return m_fReportTime; }
  // The chat history rows that fit window 630 now.
  u32 ChatRowCount() const;

 private:
  bool CreatePanels();
  void TakeSharedData();
  void FitChatRows();
  void ShowChatHistory();
  void ShowChatPreview();
  void ShowMessage(const char* text);
  void ReportPosition(float elapsed);
  void FillPartyMarkers();
  void ApplyCameraKeys(float elapsed);

  // (input members)

  // (character handler members)
  // Everything that points at a character of the lists lets go of it
  // before the lists are emptied.
  void ForgetCharacters();
  // The live character of a killer: kind 0 a player, 1 an NPC; any other
  // kind names no list and finds nobody.
  EntChar* FindKiller(u8 kind, u32 id) const;
  // A new NPC in the NPC list, set up and live; null when it cannot be made.
  EntChar* AddNpc(u32 key, u32 type, float x, float z, u16 hp, u8 conditions);
  // The own character's death: the revival waits for the configured time.
  void StartRevivalWait();
  // Party members counted by the party panel's ids.
  u32 PartyMemberCount() const;
  // System message 11 with the dead one's name, in the chat box.
  void PrintDeath(EntChar& dead);
  // The status window shows the own character's values again.
  void RefillStatus();

  // (combat handler members)

  // (interface callback members)

  // (script action members)

  // (battle event members)
  // The live character of that kind (0 players, 1 NPCs) and id, or null.
  EntChar* FindBattleChar(u32 kind, u32 id) const;
  void ShowHitMessage(const EntChar& attacker, EntChar& target, const BattleRecord& record);

  DevFPS m_DevFPS;
  ChatBox m_ChatBox;
  Interface m_Interface;
  BagPanel m_BagPanel;
  HelpPanel m_HelpPanel;
  ShopPanel m_ShopPanel;
  ExchangePanel m_ExchangePanel;
  StatusPanel m_StatusPanel;
  MagicBookPanel m_MagicBookPanel;
  ChatPanel m_ChatPanel;
  MagicSlotPanel m_MagicSlotPanel;
  SoundPanel m_SoundPanel;
  LootPanel m_LootPanel;
  RocPanel m_RocPanel;
  PartyPanel m_PartyPanel;
  BankPanel m_BankPanel;
  QuickSlotPanel m_QuickSlotPanel;
  std::array<PsrCd*, 2> m_pPsrCd{};  // shared
  PsrTd m_PsrTd;
  std::array<MotionTable, 2> m_MotionTable;
  ItemDic* m_pItemDic = nullptr;     // shared
  EffectDic* m_pEffectDic = nullptr; // shared
  MagicDic* m_pMagicDic = nullptr;   // shared
  PsrIni* m_pDynEffIni = nullptr;    // shared
  PsrIni* m_pChDesc = nullptr;       // shared
  PsrIni* m_pMagicDesc = nullptr;    // shared
  PoolTex m_PoolTex;
  EnvObjList m_EnvObjList;
  std::array<PlayerList, 2> m_PlayerList;
  BattleQueue m_BattleQueue;
  EffectSet m_EffectSet;
  MissileList m_MissileList;
  Level m_Level;
  TScript m_Script;
  TimeTrigger m_ttScript;
  TimeTrigger m_ttClip;
  float m_fReportTime = 0.0f;
  MoveMarker m_MoveMarker;
  EntChar* m_pMyChar = nullptr;  // owned by the player-character list
  u8 m_bMapChange = 0;
  u8 m_bSkipTime = 0;
  u16 m_wPendingLevel = 0;
  u32 m_dwMoneyMode = 0;
  u32 m_dwAttackTarget = 0;
  u8 m_byCameraView = 0;
  bool m_bCreated = false;
  OwnCharCollider m_OwnCollider;
};
