#pragma once
// The untextured emitters: a point emitter draws each particle as one
// coloured point; a streak emitter draws it as a line from its head to a
// tail trailing behind, one end faded.
#include <vector>

#include "EmitterBase.h"

// One particle of a point or streak emitter.
struct _Point {
  u32 dwIndex = 0;  // first vertex of the particle
  Vec3D vPos;
  Vec3D vPrevPos;  // the tail of a streak
  Vec3D vVelocity;  // per tick, before the factor 10
  s32 nColor[4] = {};
  s32 nPrevColor[4] = {};
  s32 nColorStep[4] = {};
  s32 nLife = 0;
  bool bVertexStale = false;  // reborn: its vertices still show the former life
};
using _Streak = _Point;

class EmitterPoint : public EmitterBase {
 public:
  EmitterPoint();
  ~EmitterPoint() override;

  void AddParticle() override;
  bool Create(void* name) override;
  void Destroy() override;
  void Reset() override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  void CalculateParticle() override;
  using EmitterBase::Load;
  using EmitterBase::Save;

  void SetPoint(const _Point& p);
  const std::vector<_Point>& GetParticles() const { return m_Particles; }

 protected:
  // Vertices a particle takes in the array.
  virtual u32 VerticesPerParticle() const { return 1; }
  virtual void WriteVertices(const _Point& p) { SetPoint(p); }
  // The tail's move after the head's; points have none.
  virtual void MoveTail(_Point&) {}
  void ApplyForceFields() override;

 private:
  void Birth(_Point& p, bool firstBirth);

  std::vector<_Point> m_Particles;
};

class EmitterStreak : public EmitterPoint {
 public:
  EmitterStreak();
  ~EmitterStreak() override;

  bool Save(const char* path) override;
  bool Load(const char* path) override;
  using EmitterPoint::Load;
  using EmitterPoint::Save;

  void SetStreak(const _Streak& s);
  void SetTailFade(float v) { m_fTailFade = v; }
  // Exactly 1.0 would put the tail on the head: it is stored as 0.0.
  void SetLeng(float v) { m_fLeng = v == 1.0f ? 0.0f : v; }
  void SetLengVar(float v) { m_fLengVar = v; }
  float GetTailFade() const { return m_fTailFade; }
  float GetLeng() const { return m_fLeng; }
  float GetLengVar() const { return m_fLengVar; }

 protected:
  u32 VerticesPerParticle() const override { return 2; }
  void WriteVertices(const _Point& p) override { SetStreak(p); }
  void MoveTail(_Point& p) override;
  bool ReadTail(Tolm::effect_file::Reader& in) override;
  void WriteTail(Tolm::effect_file::Writer& out) const override;

 private:
  float m_fTailFade = 1.0f;
  float m_fLeng = 0.0f;
  float m_fLengVar = 0.0f;
};
