#pragma once
// The effect resource (type EFFECT): one effect file made into exactly one
// drawable object (a point, streak or sprite emitter, an ASE object or an
// emitter group), paced in time, placed in the world and drawn.
#include <memory>
#include <string>

#include "Mat4x4.h"
#include "RcBase.h"
#include "Vec3D.h"

class EmitterBase;
class EmitterMultiple;
class EmitterPoint;
class EmitterSprite;
class EmitterStreak;
class RcASE;

class RcEffect : public RcBase {
 public:
  RcEffect();
  ~RcEffect() override;
  RcEffect(const RcEffect&) = delete;
  RcEffect& operator=(const RcEffect&) = delete;

  void Destroy() override;
  void Reset() override;
  // Paced update: at most one tick of the object per call, once the time
  // gathered exceeds the update interval. False once the object has finished.
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  using RcBase::Load;
  bool Load(FILE* file) override;
  // False for an empty path or a file that cannot be opened.
  bool Load(const std::string& path) override;
  bool Reload() override;

  void SetPos(float x, float y, float z);
  void SetPos(const Vec3D* position);
  void SetPosOffset(float x, float y, float z);
  void SetPosOffset(const Vec3D* offset);
  void SetUpdateTime(float seconds);
  float GetUpdateTime() const { return m_fUpdateInterval; }
  void SetTransform(const Mat4x4* matrix);
  // Placed update: mode 0 heads down and applies the matrix (which must be
  // given), mode 1 only places (matrix optional), mode 2 heads along the
  // direction; modes 0 and 2 then run the paced update.
  bool Update(float elapsed, const Mat4x4* matrix, const Vec3D& direction,
              const Vec3D& position, unsigned char mode);

  // Whether the file made an object (an effect with none updates and draws nothing).
  bool HasObject() const;

  // The object the file made; null for the kinds it does not hold.
  EmitterBase* GetEmitter() const;
  RcASE* GetAse() const { return m_pAse.get(); }
  EmitterMultiple* GetGroup() const { return m_pGroup.get(); }
  const Mat4x4& GetTransform() const { return m_mTransform; }

 private:
  // Steps after the time is gathered: one tick once it exceeds the interval.
  bool Tick(float elapsed, void* param);

  std::string m_strFile;
  std::unique_ptr<EmitterPoint> m_pPoint;
  std::unique_ptr<EmitterStreak> m_pStreak;
  std::unique_ptr<EmitterSprite> m_pSprite;
  std::unique_ptr<RcASE> m_pAse;
  std::unique_ptr<EmitterMultiple> m_pGroup;
  float m_fElapsed = 0.0f;
  float m_fUpdateInterval = 1.0f / 30.0f;
  Mat4x4 m_mTransform;
};
