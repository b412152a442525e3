#pragma once
// A set of running particle effects: each record owns one effect object
// loaded from the dynamic-effect description (section
// "EntDynamicEffect_<number>_0", key SFX0) and either follows a bone of a
// character or stands at a point. A character owns one set; the play logic
// owns one for effects in the world, whose positioned records live a given
// number of updates.
#include <memory>
#include <vector>

#include "Mat4x4.h"
#include "RcEffect.h"
#include "TolmTypes.h"
#include "Vec3D.h"

class PsrIni;
class RcBone;

// The effect object of a record; sets make and delete it themselves.
class CharSfx : public RcEffect {
 public:
  ~CharSfx() override;
};

struct EffectRec {
  std::unique_ptr<CharSfx> pEffect;
  u16 wRate = 0;
  u16 wBoneOrLife = 0;  // linked: bone index; positioned: updates left (world sets)
  u32 dwNumber = 0;
  const Mat4x4* pMatrix = nullptr;  // linked: the offset (the catalogue's, or pOwnMatrix)
  std::unique_ptr<Mat4x4> pOwnMatrix;
  Vec3D vPos;
  u8 byPositioned = 0;
};

// What a set needs of the character whose bones its effects follow.
class EffectHost {
 public:
  virtual ~EffectHost() = default;
  // The character's current skeleton; null when it has none.
  virtual RcBone* GetEffectSkeleton() = 0;
  virtual Vec3D GetEffectPos() = 0;
};

class EffectSet {
 public:
  static constexpr const char* kDescFile = "/Rc/DynamicEffect.ini";
  // Effects are aimed straight down at their anchor.
  static constexpr float kHeadDown = -1000.0f;

  EffectSet() = default;
  EffectSet(const EffectSet&) = delete;
  EffectSet& operator=(const EffectSet&) = delete;
  virtual ~EffectSet();
  virtual bool AddAt(u32 number, u16 rate, u16 life, const Vec3D& position);
  // A null matrix gives the record an identity offset of its own.
  virtual bool AddLinked(u32 number, u16 rate, u16 bone, const Mat4x4* matrix);
  // Removes the first record of that number and bone (or life).
  virtual bool Remove(u32 number, u16 bone);
  virtual bool Has(u32 number) const;
  // The dynamic-effect description (not owned).
  virtual bool Create(PsrIni* desc);
  // Without a character (a world set) positioned records count down their
  // life; with one, linked records follow its bones. Records whose effect
  // finished are removed. The direction is not used.
  virtual void Update(float elapsed, const Vec3D& position, const Vec3D& direction, EffectHost* character);
  virtual void Render(float elapsed);
  virtual void Clear();

  size_t Count() const { return m_Recs.size(); }
  const EffectRec* GetRec(size_t i) const { return i < m_Recs.size() ? &m_Recs[i] : nullptr; }

 protected:
  // One placed update of a record's effect; false once it has finished.
  virtual bool UpdateEffect(CharSfx& effect, float elapsed, const Mat4x4& matrix, const Vec3D& position);

 private:
  bool Add(EffectRec rec);

  std::vector<EffectRec> m_Recs;
  PsrIni* m_pDesc = nullptr;
};
