#pragma once
// What the login and play logics hand out of the shared game data: the
// character descriptions, texture descriptions, catalogues, the motion
// table and the composite-texture pool, plus the two services a character
// asks of the logic that created it. Nothing answered is owned by the caller.
#include "TolmTypes.h"

class EffectDic;
class EntChar;
class ItemDic;
class Level;
class MagicDic;
class MotionTable;
class PoolTex;
class PsrCd;
class PsrIni;
class PsrTd;
class RcTex;

class IGameData {
 public:
  // 0 player characters, 1 NPCs; null for any other index.
  virtual PsrCd* GetPsrCd(u32 index) = 0;
  // 0 the texture descriptions; null for any other index.
  virtual PsrTd* GetPsrTd(u32 index) = 0;
  virtual PsrIni* GetDynEffIni() = 0;
  virtual MotionTable* GetMotionTable() = 0;
  virtual ItemDic* GetItemDic() = 0;
  virtual EffectDic* GetEffectDic() = 0;
  virtual MagicDic* GetMagicDic() = 0;
  virtual PoolTex* GetPoolTex() = 0;
  // A texture taken from the pool (PoolTex::GetPool).
  virtual RcTex* GetTexPool() = 0;
  virtual void ShowTargetGauge(bool show, EntChar* target) = 0;
  // Null outside play.
  virtual Level* GetLevel() = 0;

 protected:
  ~IGameData() = default;
};
