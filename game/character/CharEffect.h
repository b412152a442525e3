#pragma once
// A character's running particle effects: catalogue effects (hit sparks,
// casting glow, idle and move effects, arrow impacts) in an effect set,
// and the two movable effects drawn while running and while dead.
#include <memory>

#include "TolmTypes.h"

class CharHost;
class DynamicEffect;
class EffectDic;
class EffectHost;
class EffectSet;
class PsrIni;

class CharEffect {
 public:
  static constexpr u32 kMoveEffectType = 0;
  static constexpr u32 kDeadEffectType = 6;

  CharEffect(CharHost* owner, EffectHost* effectHost);
  CharEffect(const CharEffect&) = delete;
  CharEffect& operator=(const CharEffect&) = delete;
  virtual ~CharEffect();

  // Builds the set and the two dynamic effects from the dynamic-effect
  // description. True; a dynamic effect that does not load draws nothing.
  bool Create(PsrIni* dynEffDesc, EffectDic* dic);
  // Catalogue entries; an entry the catalogue lacks adds nothing.
  bool AddLinked(u32 entry);
  bool AddAt(u32 entry, u16 life);
  void Remove(u32 entry);
  bool Has(u32 entry) const;
  void Update(float elapsed);
  void Render(float elapsed);
  void RenderMove(float elapsed);
  void RenderDead(float elapsed);

  void SetIdleEff(u32 entry) { m_dwIdleEff = entry; }
  void SetMoveEff(u32 entry) { m_dwMoveEff = entry; }
  u32 GetIdleEff() const { return m_dwIdleEff; }
  u32 GetMoveEff() const { return m_dwMoveEff; }
  EffectSet* GetSet() const { return m_pSet.get(); }
  DynamicEffect* GetMoveEffect() const { return m_pMoveEffect.get(); }
  DynamicEffect* GetDeadEffect() const { return m_pDeadEffect.get(); }
  // Whether the move and dead effects are to be drawn now.
  bool ShowsMove() const;
  bool ShowsDead() const;

 private:
  CharHost* m_pOwner;
  EffectHost* m_pEffectHost;
  std::unique_ptr<EffectSet> m_pSet;
  EffectDic* m_pDic = nullptr;
  std::unique_ptr<DynamicEffect> m_pMoveEffect;
  std::unique_ptr<DynamicEffect> m_pDeadEffect;
  u32 m_dwIdleEff = 0;
  u32 m_dwMoveEff = 0;
};
