#pragma once
// The world entity of every character the game shows: the own character,
// other players and NPCs, in play and on the character selection screen.
// It owns its parts (status, movement, animation, equipment, effects, magic
// list), answers what they ask of it, draws itself with its overlay passes
// (shadow, move and dead effects, effects, name and chat balloon, status
// icons) and reacts to the server's messages (EntCharReactions.cpp).
#include <array>
#include <memory>
#include <string>

#include "CharAni.h"
#include "CharEffect.h"
#include "CharEquip.h"
#include "CharHost.h"
#include "CharMagicList.h"
#include "CharMove.h"
#include "CharStatus.h"
#include "EntBase.h"
#include "EntItem.h"
#include "Mat4x4.h"
#include "MotionState.h"
#include "Vtx3D.h"
#include "catalogue/EffectSet.h"

class IGameData;
class PsrIni;
class RcTex;

// The creation record of a character: the engine's record (Type 0 players,
// 1 NPCs; SubType the gender or the NPC kind; the group; the character
// description table "ChDesc") and the logic whose game data it uses.
struct EntCharDesc : _EntDesc {
  IGameData* pGameData = nullptr;

  // A player character (group "Player") or an NPC (group "NPC") of the kind,
  // described by the ChDesc table.
  static EntCharDesc Player(u32 subType, PsrIni* chDesc, IGameData* gameData) {
    return Of(0, subType, "Player", chDesc, gameData);
  }
  static EntCharDesc Npc(u32 kind, PsrIni* chDesc, IGameData* gameData) {
    return Of(1, kind, "NPC", chDesc, gameData);
  }

 private:
  static EntCharDesc Of(u32 type, u32 subType, const char* group, PsrIni* chDesc, IGameData* gameData) {
    EntCharDesc desc;
    desc.Type = type;
    desc.SubType = subType;
    desc.strGroup = group;
    desc.pDesc = chDesc;
    desc.pGameData = gameData;
    return desc;
  }
};

// The look values of a shape message: L0 to L12 (the item id shown for each
// look slot) and R0 to R8 (the rarity of the worn items).
struct CharLookValues {
  std::array<u16, 13> look{};
  std::array<u32, 9> rare{};
};

class EntChar : public EntBase, public CharHost, public EffectHost {
 public:
  static constexpr u32 kStyleChar = 9;
  static constexpr u32 kTypePlayer = 0;
  static constexpr u32 kTypeNpc = 1;
  // Flag bits (numbers for GetFlag/SetFlag/ClrFlag).
  static constexpr unsigned kFlagCreated = 0;
  static constexpr unsigned kFlagLive = 1;  // set by the play logic
  static constexpr unsigned kFlagInView = 4;
  static constexpr unsigned kFlagHighlight = 5;
  // Cursors over a character.
  static constexpr u32 kCursorTalk = 3;
  static constexpr u32 kCursorAttack = 4;
  static constexpr u32 kCursorLoot = 6;
  // The fixed id of the special character: peaceful, exempt from restrictions.
  static constexpr u32 kSpecialCharID = 4183;
  static constexpr const char* kShadowTex = "/Rc/Tex/ChShadow.tga";
  static constexpr const char* kIconTex = "/Rc/Tex/statusicon.tga";
  static constexpr u32 kNameColour = 0xFFFFFFFF;
  static constexpr u32 kChatColour = 0xFFF1E855;
  static constexpr float kShadowSize = 4.0f;
  // Speeds of a description section without them.
  static constexpr int kDefaultWalkSpeed = 10;
  static constexpr int kDefaultRunSpeed = 25;
  static constexpr int kDefaultChaseSpeed = 27;
  // Effect catalogue entries of hits.
  static constexpr u32 kHitEffect = 2;
  static constexpr u32 kHitEffectLarge = 22;  // on NPCs of kind 30
  static constexpr u32 kLargeNpcKind = 30;
  static constexpr u16 kImpactLife = 20;

  EntChar();
  ~EntChar() override;

  // EntBase.
  bool Create(void* param) override;  // an EntCharDesc
  void Destroy() override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  std::string GetRcCgName(unsigned short type, unsigned short subType) override;
  void SetColor(unsigned int colour) override;
  void SetPos(float x, float y, float z) override;
  void SetPos(const Vec3D& v) override;
  void AddPos(float x, float y, float z) override;
  void AddPos(const Vec3D& v) override;

  // IInteraction.
  void OnCollide(EntBase* other, GeoBase3D* shape, Vec3D* point) override;
  void OnCurserOver(bool over, u32 x, u32 y) override;
  // The cursor shown over this character (not the own one).
  u32 CursorOver() const;

  // Reactions to the server's messages (EntCharReactions.cpp).
  virtual void OnProtocolShape(u32 id, u8 moveFlag, const std::string& name, float x, float y, float z, u32 map,
                               u8 genderPlus1, const CharLookValues& look, u32 unused, u8 cls, u16 look13);
  virtual void OnProtocolOtherShape(u32 id, const std::string& name, u8 genderPlus1, const CharLookValues& look,
                                    u32 unused1, u32 unused2, u8 classPlus1, u16 look13, float x, float y, float z);
  virtual void OnProtocolNPCEnter(u32 id, u8 gender, float x, float y, float z, u32 hp, u32 maxHp);
  virtual void OnProtocolNPCInit(u32 id, u8 gender, u32 hp, u32 maxHp, float x, float y, float z);
  virtual void OnProtocolMoveTo(float x, float y, float z, u16 mode);
  virtual void OnProtocolExpMotion(const std::string& motion);
  virtual void OnProtocolStatus(const std::array<u32, CharStatus::kValues>& values);
  virtual void OnProtocolAttack(EntChar* opponent, u8 attack, u8 hit, u16 index);
  virtual void OnProtocolCasting(u8 start, u32 unused1, u32 unused2, u8 quake);
  virtual void OnProtocolMagicHit(EntChar* other, u8 caster, u8 stage, u32 unused1, u32 magicId, u32 unused2,
                                  u32 damage);
  virtual void OnProtocolHPShort();
  virtual void OnProtocolRevive(float x, float y, float z);
  virtual void OnProtocolSay(const std::string& text);
  // False, and nothing changes, when the description lacks the motion.
  virtual bool ChangeMotion(const std::string& state, const std::string& motion, u16 index);

  // Look set-up from a shape message (L0 to L12 and R0 to R8 in `look`).
  void SetLook(u8 gender, const CharLookValues& look, u8 cls, u16 look13);
  // A worn item of another character appears or leaves (its look value and,
  // for other players, the item in bag 0).
  void EquipLook(u16 type, u16 id, u16 index, u32 rare, u8 rareFlag);
  void UnequipLook(u16 type, u16 id, u16 index);

  // Overlay passes, in the order the player list calls them.
  void RenderShadow();
  void RenderMoveEffect(float elapsed);
  void RenderDeadEffect(float elapsed);
  void RenderEffects(float elapsed);
  void RenderName();
  void RenderStatusIcons();
  // The shadow quad drawn under the character (the ground's decal when the
  // ground was probed here, a flat quad at the feet otherwise).
  std::array<CVtx3D, 4> GetShadowQuad() const;

  // Helpers for the play logic.
  // The blow (attack), the hit taken (hit) or the duck against the opponent.
  void PlayBattleMotion(EntChar* opponent, u8 attack, u8 hit, u16 index);
  void FaceTo(float x, float y, float z);
  Vec3D GetTrackPos() const;
  std::string GetCellText() const;
  std::string GetClassName(u8 cls) const;
  // Null (outputs unchanged) without a worn weapon; otherwise the weapon.
  EntItem* GetDamageRange(u32* min, u32* max) const;
  u32 GetClassBonus() const { return m_Status.GetClassBonus(); }
  std::string GetSoundName(u32 kind) const;
  bool IsInAttackRange(const Vec3D& point) const;
  // Whether an approach can ever bring a target into attack range: a worn
  // weapon whose range goes beyond the approach's one-unit margin. Without
  // one, each approach step would stand still or back away.
  bool CanApproachToAttack() const;
  bool IsNotInBattle() const;
  bool IsReadyForAction() const;
  bool CanMove() const;
  bool GetBoneTM(u16 index, Mat4x4* out) const;
  // The movement helpers on the character.
  void KeepOnLand() { m_Move.KeepOnLand(); }
  Vec3D ClampTarget(const Vec3D& point) const { return m_Move.ClampTarget(point); }
  Vec3D GetApproachPos(const Vec3D& point) const { return m_Move.GetApproachPos(point); }
  bool PushOut(EntChar& other) { return m_Move.PushOut(other); }
  bool IsOutsideLastPos(const Vec3D& point) const { return m_Move.IsOutsideLastPos(point); }
  void UpdateLastPos() { m_Move.UpdateLastPos(); }

  // Parts and fields.
  CharStatus& GetStatus() { return m_Status; }
  CharMove& GetMove() { return m_Move; }
  CharEquip& GetEquip() { return m_Equip; }
  const CharEquip& GetEquip() const { return m_Equip; }
  CharEffect& GetEffect() { return m_Effect; }
  CharMagicList& GetMagic() { return m_Magic; }
  MotionState* GetState() const { return m_pState; }
  MotionParam& GetMotionParam() { return m_MotionParam; }
  IGameData* GetGameData() const { return m_pGameData; }
  PsrIni* GetDesc() const { return m_pDesc; }
  void SetMine(bool mine) { m_byMine = mine ? 1 : 0; }
  bool IsMine() const { return m_byMine != 0; }
  void SetOnObject(bool on) { m_byOnObject = on ? 1 : 0; }
  void SetPeaceful(bool on) { m_byPeaceful = on ? 1 : 0; }
  bool IsPeaceful() const { return m_byPeaceful != 0; }
  u8 GetMarker() const { return m_Status.byMarker; }
  void SetMarker(u8 marker) { m_Status.byMarker = marker <= CharStatus::kMaxMarker ? marker : 0; }
  const std::string& GetChatText() const { return m_strChatText; }
  u32 GetChatCount() const { return m_dwChatCount; }
  float GetRemoveTimer() const { return m_fRemoveTimer; }
  u32 GetColourCache() const { return m_dwColourCache; }
  const std::string& GetAttackSound() const { return m_strAttackSound; }
  const std::string& GetDeadSound() const { return m_strDeadSound; }
  RcTex* GetShadowTex() const { return m_pShadowTex; }
  RcTex* GetIconTex() const { return m_pIconTex; }
  GeoBase3D* GetPickBV() const { return m_pPickBV; }
  GeoBase3D* GetNpcMainBV() const { return m_pNpcMainBV; }
  bool IsOverStopObject() const { return m_byOverStopObject != 0; }
  void SetOverStopObject(bool on) { m_byOverStopObject = on ? 1 : 0; }
  u32 GetLootTarget() const { return m_dwLootTarget; }
  void SetLootTarget(u32 key) { m_dwLootTarget = key; }
  bool IsNpc() const { return m_dwType == kTypeNpc; }
  bool IsOtherPlayer() const;
  // Its animation shows it dead.
  bool IsDead() { return GetAni().IsState("Dead"); }

  // CharHost.
  CharAni& GetAni() override { return m_Ani; }
  bool IsPlayer() const override { return m_dwType == kTypePlayer; }
  u16 GetSubType() const override { return static_cast<u16>(m_dwSubType); }
  Mat4x4* GetBoneTM(u16 link) override;
  u8 GetFirstValue() const override { return m_byFirstValue; }
  u8 GetGender() const override { return m_Status.byGender; }
  u8 GetClass() const override { return m_Status.byClass; }
  bool IsHighlighted() const override { return GetFlag(kFlagHighlight) != 0; }
  // Null while no texture pieces are described: the skin's own texture shows.
  RcTex* GetCompositeTex() override {
    return m_bComposed && m_Equip.IsCompositePainted() ? m_Equip.GetCompositeTex() : nullptr;
  }
  Vec3D GetPosition() const override { return m_vPos; }
  void SetPosition(const Vec3D& position) override { SetPos(position); }
  void SetRotation(const Vec3D& rotation) override { SetRot(rotation); }
  u16 GetMoveMode() const override { return m_Move.GetMode(); }
  Vec3D GetMoveDir() const override { return m_Move.GetDir(); }
  void SetMoveTarget(const Vec3D& target, u16 mode) override { m_Move.SetTarget(target, mode); }
  bool StepMove(float elapsed) override { return m_Move.Update(elapsed); }
  bool IsOwnChar() const override { return m_byMine != 0; }
  bool IsOnObject() const override { return m_byOnObject != 0; }
  float GetWeaponRange() const override;
  GeoBase3D* GetMainVolume() override;
  void OnMoveOrder(const Vec3D& target, u16 mode) override { OnProtocolMoveTo(target.x, target.y, target.z, mode); }
  void SetShowHeld(bool on) override { m_Equip.SetShowHeld(on); }
  void AddLinkedEffect(u32 entry) override { m_Effect.AddLinked(entry); }
  void RemoveEffect(u32 entry) override { m_Effect.Remove(entry); }
  bool HasEffect(u32 entry) const override { return m_Effect.Has(entry); }
  u32 GetIdleEff() const override { return m_Effect.GetIdleEff(); }
  u32 GetMoveEff() const override { return m_Effect.GetMoveEff(); }
  void PlaySnd(const std::string& name, int loop) override;
  void StopSnd(const std::string& name) override;
  void PlayWorldSound(const std::string& name) override;
  void SendMove(const Vec3D& position, u8 run) override;
  void SendLandEvent(u32 parameter) override;
  void SendDropMoney(u16 amount, float x, float z) override;
  void SendDropItem(u8 bag, u8 slot, float x, float z) override;
  void SendStatusRequest() override;
  void SendPickUp(u32 mapItem, float x, float z) override;

  // EffectHost.
  RcBone* GetEffectSkeleton() override;
  Vec3D GetEffectPos() override { return m_vPos; }

 protected:
  // The motion change every reaction makes: the current state leaves, the
  // request replaces its follow-up, and the named state is entered.
  void EnterMotion(const std::string& state, const std::string& motion, u16 index);
  void ResetNews() { m_fRemoveTimer = 0.0f; }
  // The "Name" of the kind's section in the description table; empty without one.
  std::string KindName();
  // The reactions' motion choices against an opponent.
  std::string GetHitMotionName(const EntChar* opponent, u16* index) const;
  std::string GetDuckMotionName(const EntChar* opponent, u16* index) const;

 private:
  void SetUpNpcLook();
  void SetUpPlayerLook(const CharLookValues& look, u16 look13, bool own);
  void ReadSection(const std::string& section);
  // The skeleton's volumes, placed at the character.
  void TakeVolumes();
  // The terrain's light under the character (white before the first step).
  u32 GroundColour() const;
  // One push of OnCollide away from a volume; false when the shape is of no known kind.
  bool PushAwayFrom(EntBase* other, GeoBase3D* shape);

  u8 m_byMine = 0;
  CharStatus m_Status;
  CharMove m_Move;
  CharAni m_Ani;
  float m_fRemoveTimer = 0.0f;
  CharEquip m_Equip;
  CharEffect m_Effect;
  CharMagicList m_Magic;
  std::string m_strChatText;
  u32 m_dwChatCount = 0;
  u32 m_dwColourCache = 0xFFFFFFFF;
  std::string m_strAttackSound;
  std::string m_strDeadSound;
  u8 m_byOnObject = 0;
  u8 m_byPeaceful = 0;
  u8 m_byFirstValue = 0;
  IGameData* m_pGameData = nullptr;
  MotionTable* m_pMotionTable = nullptr;
  MotionState* m_pState = nullptr;
  MotionParam m_MotionParam;
  RcTex* m_pShadowTex = nullptr;
  PsrIni* m_pDesc = nullptr;
  RcTex* m_pIconTex = nullptr;
  GeoBase3D* m_pPickBV = nullptr;
  GeoBase3D* m_pNpcMainBV = nullptr;
  u8 m_byOverStopObject = 0;
  u32 m_dwLootTarget = 0;
  // The composite texture taken from the pool, given back on Destroy.
  RcTex* m_pPoolTex = nullptr;
  bool m_bComposed = false;
  Mat4x4 m_mBoneTM;
};

// An entry of the character lists, which hold characters only.
inline EntChar* AsChar(EntBase* entity) { return static_cast<EntChar*>(entity); }
