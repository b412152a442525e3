#pragma once
// Logic module 3, the play logic: runs while the player is in the world.
// It owns everything that exists only during play (the play layout and its
// panels, the chat box, the character lists, the environment objects, the
// running effects and missiles, the battle queue, the level, the script
// interpreter and the texture pool); the shared game data stays the frame's.
#include <array>
#include <functional>
#include <memory>
#include <string>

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
#include "play/PendingChanges.h"
#include "play/OwnCharCollider.h"
#include "play/PlayerList.h"
#include "script/IScrDecode.h"
#include "script/TScript.h"

class EffectDic;
class EntChar;
class EntItem;
class GeoLine3D;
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
  // The window layer is offered every press first; what it leaves is a
  // click on the world.
  void OnLButtonDown(uint32_t flags, plat::win::Point point) override;
  void OnLButtonUp(uint32_t flags, plat::win::Point point) override;
  void OnLButtonDblClk(uint32_t flags, plat::win::Point point) override;
  void OnRButtonDown(uint32_t flags, plat::win::Point point) override;
  void OnRButtonDblClk(uint32_t flags, plat::win::Point point) override;
  // The platform has no set-cursor message: a pointer move over the play
  // window is when the game's own cursor is shown instead of the desktop's.
  void OnMouseMove(uint32_t flags, plat::win::Point point) override;
  void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
  bool OnSetCursor();
  // True when the own character is inside its level's area (or the level has
  // none); otherwise it is put back at the level's return point: false.
  bool CheckWorldBounds();
  // The ground move of a click: run 1 unless Ctrl is held.
  void MoveByClick(EntChar* character, u32 run, GeoLine3D* line);
  void SayOutOfReach(const EntChar& target);
  void AttackOrApproach(EntChar* own, EntChar* target);
  void CastOnTarget(EntChar* caster, EntChar* target);
  void CastOnGround(EntChar* caster, const Vec3D& point);
  // Items dropped from the cursor stay here until the server answers the
  // drop, oldest first (the answers come in order): the answer's handler
  // takes the oldest, deletes it on success and gives it to PutBackItem on
  // refusal, which puts it back in its bag place (the item is released
  // then; false, and the caller keeps it, when it fits nowhere).
  std::unique_ptr<EntItem> TakeDroppedItem();
  size_t DroppedItemCount() const { return m_DroppedItems.size(); }
  bool PutBackItem(std::unique_ptr<EntItem>& item);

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
  // The NPC whose hit points the target gauge follows (its key; 0 for none).
  u32 GetAttackTarget() const { return m_dwAttackTarget; }
  void SetAttackTarget(u32 key) { m_dwAttackTarget = key; }

  // Combat and magic from the server.
  // (combat handlers)
  void OnProtocolPCAttackPC(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nTargetID, std::uint16_t wDamage,
                            std::uint8_t byMotion) override;
  void OnProtocolPCAttackNPC(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nNPCID, std::uint16_t wValue,
                             std::uint16_t wDamage, std::uint8_t byMotion) override;
  void OnProtocolNPCAttackPC(std::uint8_t bySuccess, std::uint32_t nNPCID, std::uint32_t nTargetID,
                             std::uint16_t wDamage, std::uint8_t byMotion) override;
  void OnProtocolPCMagicPC(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nTargetID, std::uint16_t wValue,
                           std::uint8_t byKind, std::uint8_t byStage, std::uint8_t byMagicID) override;
  void OnProtocolPCMagicNPC(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nNPCID, std::uint16_t wValue,
                            std::uint8_t byKind, std::uint8_t byStage, std::uint8_t byMagicID) override;
  void OnProtocolNPCMagicPC(std::uint8_t bySuccess, std::uint32_t nNPCID, std::uint32_t nTargetID,
                            std::uint16_t wValue, std::uint8_t byKind, std::uint8_t byStage,
                            std::uint8_t byMagicID) override;
  void OnProtocolNPCMagicNPC(std::uint8_t bySuccess, std::uint32_t nNPCID, std::uint32_t nTargetID,
                             std::uint16_t wValue, std::uint8_t byKind, std::uint8_t byStage,
                             std::uint8_t byMagicID) override;
  void OnProtocolPCMagicGround(std::uint8_t bySuccess, std::uint32_t nID, std::uint8_t byStage,
                               std::uint8_t byMagicID, float fXPos, float fZPos, std::uint16_t wValue) override;
  void OnProtocolNPCMagicGround(std::uint8_t bySuccess, std::uint32_t nNPCID, std::uint8_t byStage,
                                std::uint8_t byMagicID, float fXPos, float fZPos) override;
  void OnProtocolPCStartCasting(std::uint32_t nCharID, std::uint8_t byStage, std::uint8_t byMagicID,
                                std::uint8_t byFlag) override;
  void OnProtocolNPCHPUp(std::uint32_t nNPCID, std::uint8_t byKind) override;
  void OnProtocolCharacterMagicList(std::uint8_t byTotal, const std::uint8_t* pbyMagicID,
                                    const std::uint8_t* pbyLevel) override;
  void OnProtocolMainInterfaceSetMagic(std::uint8_t byMagicID) override;
  void OnProtocolMainInterfaceExpireMagic(std::uint8_t byMagicID) override;
  void OnProtocolActionUseMagicBook(std::uint8_t bySuccess, std::uint32_t nCharID, std::uint8_t byBag,
                                    std::uint8_t bySlot, std::uint8_t byMagicID, std::uint8_t byLevel) override;
  void OnProtocolTradeShopMagicList(std::uint8_t bySuccess, std::uint8_t byTotal, const std::uint8_t* pbyMagicID,
                                    const std::uint32_t* pnPrice) override;
  void OnProtocolActionLearnMagic(std::uint8_t bySuccess, std::uint32_t nCharID, std::uint8_t byMagicID,
                                  std::uint32_t nMoney) override;
  // The effects standing in the world (ground magic).
  const EffectSet& GetWorldEffects() const { return m_EffectSet; }

  // What the play layout's clicks do, and the display operations the
  // handlers share.
  // (interface callbacks)
  Vec3D GetMyCharDir() override;
  void OnLBItemSlot(u32 id) override;
  void OnRBItemSlot(u32 id) override;
  void OnLBDn(u32 state, u32 id, u8 kind) override;
  void OnRBDn(u32 state, u32 id, u8 kind) override;
  // The held-button repeat: word 0 is 1, word 1 the button (1 while Ctrl is
  // held), words 3 and 4 the screen point.
  bool RecvMsg(IMsgChnl* sender, Tolm::Msg* msgA, Tolm::Msg* msgB) override;
  // The ground move a held button repeats (the world's click handler).
  using GroundClick = std::function<void(EntChar* character, u32 run, GeoLine3D* line)>;
  void SetGroundClick(GroundClick click) { m_fnGroundClick = std::move(click); }
  // Pools and gauges; the status window is refilled afterwards.
  void AddHP(EntChar* character, s32 delta);
  void SetHP(EntChar* character, u32 value);
  void AddMP(EntChar* character, s32 delta);
  void SetMP(EntChar* character, u32 value);
  void AddSP(EntChar* character, s32 delta);
  void RefreshExpGauge(EntChar* character);
  void SetTargetGauge(EntChar* character, u32 value, u32 max);
  // Modes 0 to 7: bits 0, 1 and 2 become condition words 3, 4 and 5.
  void SetAttackFlags(EntChar* character, u32 mode);
  void CastEffect(u32 magic, EntChar* caster, EntChar* target);
  void OnMagicHit(u8 show, EntChar* caster, EntChar* target, u32 magic);
  bool CanAttack(EntChar* a, EntChar* b);
  bool IsAlive(EntChar* a, EntChar* b) const;
  bool InvolvesMe(u32 a, u32 b) const;
  void UseItem(EntItem* item);
  // System message n in the message box (window 998).
  void ShowSysMsg(u32 n);
  // What is shown before the server answered; the reply handlers confirm or
  // restore it.
  PendingChanges& GetPendingChanges() { return m_Pending; }
  BagPanel& GetBagPanel() { return m_BagPanel; }
  BankPanel& GetBankPanel() { return m_BankPanel; }
  ExchangePanel& GetExchangePanel() { return m_ExchangePanel; }
  ShopPanel& GetShopPanel() { return m_ShopPanel; }
  QuickSlotPanel& GetQuickSlotPanel() { return m_QuickSlotPanel; }
  MagicBookPanel& GetMagicBookPanel() { return m_MagicBookPanel; }
  HelpPanel& GetHelpPanel() { return m_HelpPanel; }
  RocPanel& GetRocPanel() { return m_RocPanel; }
  LootPanel& GetLootPanel() { return m_LootPanel; }

  // The script host.
  // (script actions)
  bool IsScrTimeOver() override;
  void OnScrError(u32 line, u32 code) override;
  bool OnScrDecode_None() override { return true; }
  void OnScrDecode_ExecSpeed(float ms) override;
  void OnScrDecode_AddPos(u32 id, float dx, float dy, float dz, u32 mode) override;
  void OnScrDecode_SetPos(u32 id, float x, float y, float z, u32 mode) override;
  void OnScrDecode_Emotion(u32 id, const std::string& motion) override;
  void OnScrDecode_CamZoom(float zoom, u32 time) override;
  void OnScrDecode_CamMoveToChar(u32 id, u32 time) override;
  void OnScrDecode_CamMoveToPos(float x, float y, float z, u32 time) override;
  void OnScrDecode_CamRot(float x, float y, float z, u32 time) override;
  void OnScrDecode_ChatMsg(u32 id, const std::string& text) override;
  void OnScrDecode_PlaySnd(const std::string& name) override;
  void OnScrDecode_CreateDummy(u32, float, float, float, u32) override {}
  void OnScrDecode_DestroyDummy(u32 id) override;
  void OnScrDecode_StareAt(u32 id, float x, float y, float z) override;
  void OnScrDecode_CamPos(float x, float y, float z, u32 time) override;
  void OnScrDecode_SetSkin(u32 id, u32 skin) override;
  void OnScrDecode_ShowItf(u32 show) override;
  void OnScrDecode_PlayBGM(const std::string& file) override;
  void OnScrDecode_CreateSFX(u32 effect, float x, float y, float z) override;
  void OnScrDecode_SetWeather(u32 weather) override;
  TScript& GetScript() { return m_Script; }
  EffectSet& GetEffectSet() { return m_EffectSet; }

  // Playing back queued attack results.
  // (battle events)
  // One queued result of the pair: IBattleEvent::kShown once shown,
  // kPairGone when either character is not live (or a kind is unknown).
  u16 OnBattleEvent(u32 attackerKind, u32 attackerId, u32 targetKind, u32 targetId, BattleRecord* record) override;
  // Attacks the pending target once in reach, else walks towards it.
  bool OnBattleApproach(u32 kind, u32 id) override;
  BattleQueue& GetBattleQueue() { return m_BattleQueue; }
  MissileList& GetMissileList() { return m_MissileList; }

  // Status, inventory, items and shops from the server.
  // (item handlers)
  void OnProtocolCharacterStatusData(std::uint8_t byLevel, std::uint16_t wStat1, std::uint16_t wStat2,
                                     std::uint16_t wStat3, std::uint16_t wStat4, std::uint16_t wStat5,
                                     std::uint16_t wStat6, std::uint16_t wStat7, std::uint16_t wStat8,
                                     std::uint16_t wStat9, std::uint16_t wStat10, std::uint16_t wStat11,
                                     std::uint16_t wStat12, std::uint32_t dwStat1, std::uint32_t dwStat2,
                                     std::uint32_t dwStat3, std::uint8_t byStat1, std::uint8_t byStat2,
                                     std::uint8_t byStat3, std::uint8_t byStat4, std::uint16_t wLastVillage,
                                     std::uint32_t nMoney) override;
  void OnProtocolMainInterfaceInventoryData(std::uint8_t byTotal, const std::uint16_t* pwItemType,
                                            const std::uint16_t* pwItemID, const std::uint32_t* pdwValue,
                                            const std::uint8_t* pbyState, const std::uint8_t* pbySlot,
                                            const std::uint8_t* pbyCount, const std::uint8_t* pbyBag) override;
  void OnProtocolMainInterfaceInventoryDetail(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot,
                                              std::uint8_t byState, std::uint16_t wDefense, std::uint8_t byCountDice,
                                              std::uint8_t byTypeDice, std::uint8_t byAddDice, std::uint8_t byValue4,
                                              std::uint8_t bySpeed, std::uint16_t wValue1, std::uint16_t wValue2,
                                              std::uint32_t dwValue) override;
  void OnProtocolMainInterfaceUseItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot) override;
  void OnProtocolMainInterfaceUsePotion(std::uint8_t bySuccess, std::uint32_t nCharID, std::uint8_t byBag,
                                        std::uint8_t bySlot) override;
  void OnProtocolMainInterfaceMoveItemBag(std::uint8_t bySuccess, std::uint8_t bySourceBag, std::uint8_t bySourceSlot,
                                          std::uint8_t byBag, std::uint8_t bySlot) override;
  void OnProtocolMainInterfaceDropDownItemMap(std::uint8_t bySuccess) override;
  void OnProtocolMainInterfaceDropDownMoney(std::uint8_t bySuccess, std::uint32_t nMoney) override;
  void OnProtocolActionGetItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byCount,
                               std::uint32_t nMapItemID) override;
  void OnProtocolMainInterfaceSetRareItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot) override;
  void OnProtocolMainInterfaceStatusUp() override;
  void OnProtocolMainInterfaceGetExp(std::uint32_t EXP) override;
  void OnProtocolMainInterfaceRequestLevel(std::uint32_t nCharID, std::uint8_t byLevel) override;
  void OnProtocolTradeShopItemList(std::uint8_t bySuccess, std::uint8_t byTotal, const std::uint16_t* pwItemType,
                                   const std::uint16_t* pwItemID, const std::uint32_t* pdwValue,
                                   const std::uint8_t* pbyCount, const std::uint32_t* pnPrice) override;
  void OnProtocolTradeShopItemDetail(std::uint16_t wShop, std::uint8_t byIndex, std::uint8_t byState,
                                     std::uint16_t wDefense, std::uint8_t byCountDice, std::uint8_t byTypeDice,
                                     std::uint8_t byAddDice, std::uint8_t byValue4, std::uint8_t bySpeed,
                                     std::uint16_t wValue1, std::uint16_t wValue2, std::uint32_t dwValue) override;
  void OnProtocolTradeBuyShopItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot,
                                  std::uint8_t byState, std::uint16_t wItemType, std::uint16_t wItemID,
                                  std::uint32_t dwValue, std::uint8_t byCount, std::uint32_t nMoney) override;
  void OnProtocolTradeSellShopItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot,
                                   std::uint8_t byState, std::uint32_t nMoney) override;

  // Loot, bank and exchange from the server.
  // (loot handlers)
  void OnProtocolNPCLootItemList(std::uint8_t bySuccess, std::uint8_t byTotal, const std::uint8_t* pbyState,
                                 const std::uint16_t* pwItemType, const std::uint16_t* pwItemID,
                                 const std::uint32_t* pdwValue, const std::uint8_t* pbyCount) override;
  void OnProtocolNPCLootItemDetail(std::uint8_t byLootSlot, std::uint8_t byState, std::uint16_t wDefense,
                                   std::uint8_t byCountDice, std::uint8_t byTypeDice, std::uint8_t byAddDice,
                                   std::uint8_t byValue4, std::uint8_t bySpeed, std::uint16_t wValue1,
                                   std::uint16_t wValue2, std::uint32_t dwValue) override;
  void OnProtocolNPCGetLootItem(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nNPCID,
                                std::uint8_t byLootSlot, std::uint8_t byBag, std::uint8_t bySlot, std::uint8_t byState,
                                std::uint16_t wItemType, std::uint16_t wItemID, std::uint32_t dwValue,
                                std::uint8_t byCount) override;
  void OnProtocolBankList(std::uint8_t bySuccess, std::uint32_t nMoney, std::uint8_t byTotal,
                          const std::uint8_t* pbyPlace, const std::uint8_t* pbyPresent,
                          const std::uint16_t* pwItemType, const std::uint16_t* pwItemID,
                          const std::uint32_t* pdwValue, const std::uint8_t* pbyCount) override;
  void OnProtocolBankItemDetail(std::uint8_t byPlace, std::uint8_t byState, std::uint16_t wDefense,
                                std::uint8_t byCountDice, std::uint8_t byTypeDice, std::uint8_t byAddDice,
                                std::uint8_t byValue4, std::uint8_t bySpeed, std::uint16_t wValue1,
                                std::uint16_t wValue2, std::uint32_t dwValue) override;
  void OnProtocolBankMoveBagToBank(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot,
                                   std::uint8_t byPlace) override;
  void OnProtocolBankMoveBankToBag(std::uint8_t bySuccess, std::uint8_t byPlace, std::uint8_t byBag,
                                   std::uint8_t bySlot) override;
  void OnProtocolBankMoveBankToBank(std::uint8_t bySuccess, std::uint8_t bySourcePlace,
                                    std::uint8_t byTargetPlace) override;
  void OnProtocolBankReceiptMoney(std::uint8_t bySuccess, std::uint32_t nMoney, std::uint32_t nBankMoney) override;
  void OnProtocolBankPaymentMoney(std::uint8_t bySuccess, std::uint32_t nMoney, std::uint32_t nBankMoney) override;
  void OnProtocolExchangeRequest(std::uint8_t bySuccess, std::uint32_t nID) override;
  void OnProtocolExchangePutUpItem(std::uint8_t bySuccess, std::uint32_t nID, std::uint8_t byBag, std::uint8_t bySlot,
                                   std::uint8_t byIndex, std::uint8_t byState, std::uint16_t wItemType,
                                   std::uint16_t wItemID, std::uint32_t dwValue, std::uint8_t byCount) override;
  void OnProtocolExchangeComeDownItem(std::uint8_t bySuccess, std::uint32_t nID, std::uint8_t byIndex) override;
  void OnProtocolExchangePutUpMoney(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nMoney) override;
  void OnProtocolExchangeSuccess(std::uint8_t bySuccess, std::uint32_t nID) override;
  void OnProtocolExchangeItemList(std::uint8_t byTotal, const std::uint8_t* pbyBag, const std::uint8_t* pbySlot,
                                  const std::uint8_t* pbyState, const std::uint16_t* pwItemType,
                                  const std::uint16_t* pwItemID, const std::uint32_t* pdwValue,
                                  const std::uint8_t* pbyCount) override;
  void OnProtocolExchangeItemDetail(std::uint8_t bySuccess, std::uint8_t byIndex, std::uint8_t byState,
                                    std::uint16_t wDefense, std::uint8_t byCountDice, std::uint8_t byTypeDice,
                                    std::uint8_t byAddDice, std::uint8_t byValue4, std::uint8_t bySpeed,
                                    std::uint16_t wValue1, std::uint16_t wValue2, std::uint32_t dwValue) override;

  // Map changes, revival, Rocs and world events.
  // (travel handlers)
  void OnProtocolMoveMap(std::uint16_t map) override;
  void OnProtocolEvent(std::uint32_t type, std::uint32_t command, std::uint32_t parameter) override;
  void OnProtocolMainInterfaceSetLastVillage(std::uint8_t bySuccess, std::uint16_t wVillageNum) override;
  void OnProtocolMainInterfaceAddRoc(std::uint8_t bySuccess, std::uint16_t wRoc) override;
  void OnProtocolMainInterfaceUseRoc(std::uint8_t bySuccess, std::uint16_t wRoc, std::uint32_t nMoney) override;
  void OnProtocolCharacterRocData(std::uint16_t wTotal, const std::uint16_t* pwRoc) override;
  void OnProtocolPCDrinkFountain() override;
  void OnProtocolMapWeather(std::uint8_t byWeather) override;
  void OnProtocolMapItemAppear(std::uint32_t nMapItemID, std::uint16_t wItemType, std::uint16_t wItemID,
                               std::uint32_t dwValue, std::uint8_t byState, std::uint8_t byCount, float fXPos,
                               float fZPos) override;
  void OnProtocolMapItemDisappear(std::uint32_t nMapItemID) override;
  // The land description's section of portal `portal` on level `level`: the
  // number is level x 1000 + portal kept in 16 bits, as the data is keyed.
  static std::string PortalSection(u16 level, u16 portal);
  // The revival section of a last village; numbers above 1000 mean village 0.
  static std::string RevivalSection(u16 village);

  // The typed line: chat, commands and motions.
  // (chat line)
  // An operator command line: word = the characters after the prefix up to
  // the first blank, rest = everything after that blank; a line without a
  // blank leaves both empty.
  static void SplitCommand(std::string& word, std::string& rest, const std::string& line);
  // The operator commands; carried out only with [Opeator] OpON on.
  void RunCommand(EntChar* own, const std::string& word, const std::string& rest);

  // Party, chat and notices from the server.
  // (social handlers)
  void OnProtocolChatNormal(std::uint8_t bySuccess, const char* szName, const char* szMessage) override;
  void OnProtocolChatWhisper(std::uint8_t bySuccess, const char* szName, const char* szMessage) override;
  void OnProtocolChatShout(std::uint8_t bySuccess, const char* szName, const char* szMessage) override;
  void OnProtocolChatParty(std::uint8_t bySuccess, const char* szName, const char* szMessage) override;
  void OnProtocolChatNotice(const char* szMessage) override;
  void OnProtocolCharacterNotice() override;
  void OnProtocolAdminForceLogout(std::uint8_t bySuccess) override;
  void OnProtocolAdminShutUp(std::uint8_t bySuccess) override;
  void OnProtocolAdminSpawnNPC(std::uint8_t bySuccess) override;
  void OnProtocolPartyInvite(std::uint8_t bySuccess, std::uint32_t nID, const char* szName) override;
  void OnProtocolPartyEnter(std::uint8_t bySuccess, std::uint32_t nID, std::uint8_t byLevel, std::uint8_t byJob,
                            std::uint16_t wMap, float fXPos, float fYPos, std::uint16_t wMaxHP, std::uint16_t wHP,
                            std::uint16_t wMaxMP, std::uint16_t wMP, std::uint8_t byLeader,
                            const char* szName) override;
  void OnProtocolPartyExit(std::uint8_t bySuccess, std::uint32_t nID) override;
  void OnProtocolPartyList(std::uint8_t byTotal, const std::uint32_t* pnID, const std::uint8_t* pbyLevel,
                           const std::uint8_t* pbyJob, const std::uint16_t* pwMap, const float* pfXPos,
                           const float* pfYPos, const std::uint16_t* pwMaxHP, const std::uint16_t* pwHP,
                           const std::uint16_t* pwMaxMP, const std::uint16_t* pwMP, const std::uint8_t* pbyLeader,
                           const char* const* pszName) override;

  // The lost connection: the message for three seconds, then the end. Said
  // once.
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
  bool IsConnectionLost() const { return m_bConnectionLost; }
  // The chat history rows that fit window 630 now.
  u32 ChatRowCount() const;

 private:
  bool CreatePanels();
  void TakeSharedData();
  // Whether the login module's shared game data reached this module.
  bool HasSharedData() const;
  void FitChatRows();
  void ShowChatHistory();
  void ShowChatPreview();
  void ShowMessage(const char* text);
  void ReportPosition(float elapsed);
  void FillPartyMarkers();
  void ApplyCameraKeys(float elapsed);

  // (input members)
  // A click that cannot act on the world now (message shown, no live own
  // character, map change, camera move, character put back).
  bool IsWorldClickBlocked();
  void CloseWorldWindows();
  void DropCarriedItem(EntItem* item, u32 run, GeoLine3D* line);
  void ClickCharacters(u32 run, GeoLine3D* line);
  void OpenPlayerMenu(EntChar* player, plat::win::Point point);
  bool IsPartyMember(const EntChar* character);
  // System message n in the chat box, its one value filled.
  void PrintSysMsg(u32 number, u32 colour, const std::string& argument = std::string());
  // The first key of the key table that is down; true when one acted.
  bool RunKeyTable();
  void ToggleWindow(u32 window, u32 button, ItfPanel* panel);
  void ApplyCameraView(u8 view);
  void CaptureScreen();
  void UseQuickItem(u32 slot);
  void ChooseQuickMagic(u32 element);
  std::vector<std::unique_ptr<EntItem>> m_DroppedItems;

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

  // (combat handler members)
  // The four magic-on-character messages differ only in where caster and
  // target are found and what each shows (a family of L003_MapCombat.cpp).
  void PlayMagicOnCharacter(int family, std::uint8_t bySuccess, u32 casterId, u32 targetId, u16 value, u8 kind,
                            u32 magic);
  void ShowMagicSuccess(int family, EntChar* caster, EntChar* target, u16 value, u8 kind, u32 magic);
  void QueueAttack(u32 attackerKind, u32 attackerId, u32 targetKind, u32 targetId, u8 result, u16 damage,
                   u8 motion);
  void ShowGroundMagic(u32 magic, float x, float z);
  // An attack stops the own character, unless it is chasing fast.
  void StopOwnCharForBattle(bool unlessFastChase);
  void PrintCombatLine(const std::string& text);
  void PrintCombatDebug(const std::string& text);
  // The magic shop's window closes once a magic is learned.
  void EndMagicLearning();

  // (interface callback members)
  void InventoryClick(u32 id);
  EntItem* SlotItem(u32 id) const;
  void CarriedOntoItem(EntItem* carried, EntItem* slotItem, u8 bag, u32 index);
  void PickUpFromBag(u32 id, u8 bag, EntItem* slotItem);
  void LootClick(u32 index);
  void BankClick(u32 k);
  void ExchangeClick(u32 k);
  void QuickItemClick(u32 id);
  // The carried item back to its bag place; false when it cannot go back.
  bool PutCarriedBack();
  void TintEquipTargets(EntItem* item);
  void ClearCarried();
  void UseBook(EntItem* book);
  void UsePotion(EntItem* potion);
  void StartMoneyEntry(u32 mode);
  void ConfirmAmount();
  void TakeMoneyOut(u32 amount);
  void DialogueButton(u32 i);
  void LearnMagic(u32 button, u32 magic, u32 price);
  void OpenBank();
  void OpenPanel(ItfPanel& panel);
  void UseRoc();
  void RequestExchange();
  void MagicQuickSlot(u32 id);
  void SetWindowActive(u32 id, bool active);
  bool IsWindowActive(u32 id) const;
  void ShowSysMsgWith(u32 n, const std::string& name, long number);
  // The character's attribute shown in status element 1122.
  s32 ShownAttribute() const;
  void ShowPools(EntChar* character);
  void RefillStatus(EntChar* character);
  GroundClick m_fnGroundClick = [this](EntChar* character, u32 run, GeoLine3D* line) {
    MoveByClick(character, run, line);
  };
  PendingChanges m_Pending;

  // (script action members)
  // The character a script names: 0 the own one, else the player list's.
  EntChar* FindScriptChar(u32 id) const;
  // Walks or runs the character to (x, z) on the ground.
  void MoveScriptChar(EntChar* character, float x, float z, u32 mode);

  // (battle event members)
  // The live character of that kind (0 players, 1 NPCs) and id, or null.
  EntChar* FindBattleChar(u32 kind, u32 id) const;
  void ShowHitMessage(const EntChar& attacker, EntChar& target, const BattleRecord& record);

  // (item handler members)
  // Puts the item at (bag, position) of the own character; a stack of the
  // same item there takes one piece. The holder is answered (`item` is then
  // released), or null and the caller keeps `item`.
  EntItem* PutIntoOwnBag(u8 bag, u8 position, std::unique_ptr<EntItem>& item);
  // The panels that show a bag item let go of it before the item is
  // deleted (what only remembers it finds it gone by itself).
  void ForgetBagItem(EntItem* item);
  // An item no place took: the cursor when it is free, else any carried bag;
  // false when it fits nowhere (the caller keeps it).
  bool KeepItemSomewhere(std::unique_ptr<EntItem>& item);
  void PrintNotice(const std::string& text);
  void UseTownPortal();

  // (loot handler members)
  // Money gained (loot, exchange): the purse stops at its largest amount.
  void GainMoney(u32 amount);
  // The chat box's notices of the own character gaining money, and of
  // someone picking up an item.
  void PrintMoneyNotice(u32 amount);
  void PrintPickUpNotice(const std::string& who, const std::string& itemName);
  // An item that comes into the own bag at (bag, position), or at any free
  // place of that bag: true when it took a place itself (its details are
  // asked for then); false when a stack there absorbed it, or no place took
  // it (logged; it is kept on the cursor or in another bag when it can be).
  bool ReceiveIntoBag(std::unique_ptr<EntItem>& item, u8 bag, u8 position, bool anyPlaceOfBag = false);
  // The own offer of an exchange back into its bag place.
  void ReturnOffer(std::unique_ptr<EntItem> item);
  // Element `id` shows the item again after its details came.
  void ReshowItem(u32 id, EntItem* item);
  void EnableExchangeButtons();

  // (travel handler members)
  // A place of the land description: a level (1-based) and a point on it.
  struct LandPlace {
    u16 level = 0;
    Vec3D pos;
  };
  // Map, X, Y and Z of the section over the values `place` holds: each key
  // found replaces its value (a Map naming no level is not taken); false
  // (and a log line) when one was not found.
  bool ReadPlace(const std::string& section, LandPlace* place);
  // The move to another place: read the destination first, so a missing one
  // moves nothing and leaves no half-made map change behind.
  bool LeaveFor(const std::string& section);
  void AnnounceLeaving();
  void RequestArrival(const LandPlace& place);
  void Revive();
  void ObjectEvent(u32 command, u32 parameter);
  void RegisterRoc(u32 roc);
  void FlyToRoc(const Vec3D& target);

  // (chat line members)
  // A line typed while no money is asked: chat, whisper, shout, party,
  // emote or operator command by its first character.
  void RouteChatLine(const std::string& line);
  void Emote(const std::string& command);
  // The amount typed while money is asked (purse or bank).
  void EnterTypedAmount();
  void CommandSetPos(EntChar& own, const std::string& rest);
  void CommandShop(EntChar& own, const std::string& rest);
  void CommandPosLog(const std::string& rest);

  // (social handler members)
  void PrintChatLine(const std::string& text, u32 colour);
  // A chat line of others or the own character; the sender's balloon shows it.
  void ShowChat(const char* prefix, u32 othersColour, const char* name, const char* text);
  // System message 32 with the whisper target, in red.
  void PrintWhisperFailed();
  // Notice n in the message box, its one value filled.
  void ShowNoticeWith(u32 number, const std::string& value);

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
  MoveMarker m_MoveMarker{m_PlayerList};
  EntChar* m_pMyChar = nullptr;  // owned by the player-character list
  u8 m_bMapChange = 0;
  u8 m_bSkipTime = 0;
  u16 m_wPendingLevel = 0;
  u32 m_dwMoneyMode = 0;
  u32 m_dwAttackTarget = 0;
  u8 m_byCameraView = 0;
  bool m_bCreated = false;
  bool m_bConnectionLost = false;  // the player has been told the server is gone
  OwnCharCollider m_OwnCollider{m_PlayerList[0]};
};
