#pragma once
// Spell and arrow projectiles in flight: each missile is an effect that
// leaves its caster and reaches its target in two steps (close by) or four,
// following both while they move, and ends when it has arrived or when
// either character is no longer live.
#include <memory>
#include <vector>

#include "TolmTypes.h"
#include "Vec3D.h"

class CharSfx;
class PlayerList;
class PsrIni;

struct Missile {
  Missile();
  ~Missile();
  Missile(Missile&&) noexcept;
  Missile& operator=(Missile&&) noexcept;

  std::unique_ptr<CharSfx> pEffect;
  u32 dwCasterId = 0;
  u32 dwTargetId = 0;
  u32 dwCasterType = 0;  // 0 player character, 1 NPC
  u32 dwTargetType = 0;
  u32 dwEffectId = 0;
  u16 wFrames = 0;
  u8 byStep = 0;
  u8 bySteps = 0;
  Vec3D vPos;  // where the last step put the effect
};

class MissileList {
 public:
  static constexpr float kNearDistance = 20.0f;
  static constexpr u8 kNearSteps = 2;
  static constexpr u8 kFarSteps = 4;
  // Updates run on a new effect so that it starts already developed.
  static constexpr int kWarmUpdates = 30;
  // The frame rate of a missile added with none.
  static constexpr u16 kDefaultFrames = 30;
  static constexpr u8 kDefaultParam = 15;

  MissileList();
  MissileList(const MissileList&) = delete;
  MissileList& operator=(const MissileList&) = delete;
  virtual ~MissileList();

  // An effect of section "EntDynamicEffect_<effectId>_0" flying from the
  // caster to the target, paced at `frames` updates a second. False (and
  // nothing added) when either is not live in its list.
  virtual bool Add(u32 effectId, u32 casterId, u32 targetId, PlayerList* casterList, PlayerList* targetList,
                   u16 frames);
  // desc: the dynamic-effect description (not owned).
  virtual bool Create(PsrIni* desc);
  // One step of every missile; characters of type 0 are looked up in
  // `players`, the others in `npcs`.
  virtual void Update(float elapsed, PlayerList* players, PlayerList* npcs);
  virtual void Render(float elapsed);
  virtual void Clear();
  virtual void SetParam(u8 param) { m_byParam = param; }
  virtual u8 GetParam() const { return m_byParam; }

  size_t Count() const { return m_vMissiles.size(); }
  const Missile* Get(size_t i) const { return i < m_vMissiles.size() ? &m_vMissiles[i] : nullptr; }

 private:
  std::vector<Missile> m_vMissiles;
  PsrIni* m_pDynEffIni = nullptr;
  u8 m_byParam = kDefaultParam;
};
