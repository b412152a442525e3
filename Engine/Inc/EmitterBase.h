#pragma once
// The base of the particle emitters: the parameters the point, streak and
// sprite emitters share, their force fields, the spline they may follow, the
// common part of the effect file, and the rules of birth, random spread and
// drawing blend that all three follow alike. An emitter advances exactly one
// tick per Update; pacing ticks in time is the caller's task.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ASESpline.h"
#include "Mat4x4.h"
#include "TolmTypes.h"
#include "Vec3D.h"
#include "Vtx3D.h"

class GeoAxis3D;
class GeoSphere3D;
struct _Sprite;

namespace plat::gfx {
class Device;
}
namespace Tolm::effect_file {
class Reader;
class Writer;
}  // namespace Tolm::effect_file

// Effect kinds: the first word of every effect file.
namespace EffectKind {
inline constexpr u32 kPoint = 1;
inline constexpr u32 kStreak = 2;
inline constexpr u32 kSprite = 3;
inline constexpr u32 kAse = 9;
inline constexpr u32 kGroup = 255;
}  // namespace EffectKind

// A field that pushes particles within its radius. The push is measured from
// the force vector itself (not the field's position), growing from nothing
// there to the whole force at the radius; existing effects are tuned to it.
class _ForceFieldBase {
 public:
  static constexpr size_t kRecordSize = 62;

  _ForceFieldBase();
  virtual ~_ForceFieldBase();
  _ForceFieldBase(const _ForceFieldBase&) = delete;
  _ForceFieldBase& operator=(const _ForceFieldBase&) = delete;

  virtual bool Create(const Vec3D& position, const Vec3D& force, float radius, float extra);
  virtual bool ApplyToSprites(std::vector<_Sprite>& sprites);
  virtual bool ApplyToVertices(CVtx3D* vertices, int count);
  // The two gizmos; for the editing tools, the engine never calls it.
  virtual void Render(float elapsed);
  virtual void Destroy();
  virtual bool Save(FILE* file);
  virtual bool Load(FILE* file);
  virtual void Setname(const std::string& name);
  virtual char* Getname() { return m_szName; }

  bool Save(Tolm::effect_file::Writer& out) const;
  bool Load(Tolm::effect_file::Reader& in);
  Vec3D GetPosition() const { return m_vPosition; }
  Vec3D GetForce() const { return m_vForce; }
  float GetRadius() const { return m_fRadius; }
  float GetExtra() const { return m_fExtra; }

 private:
  void Push(Vec3D& p) const;
  void BuildGizmos();

  char m_szName[30] = {};
  Vec3D m_vPosition;
  Vec3D m_vForce;
  float m_fRadius = 0.0f;
  float m_fExtra = 0.0f;
  std::unique_ptr<GeoAxis3D> m_pAxis;
  std::unique_ptr<GeoSphere3D> m_pSphere;
};

// The stored parameters of the common record.
struct EmitterParams {
  u32 dwRepeat = 0;
  float fRotX = 0.0f, fRotXVar = 0.0f;
  float fRotY = 0.0f, fRotYVar = 0.0f;
  float fSpeed = 0.0f, fSpeedVar = 0.0f;
  s32 nTotalParticles = 0;
  s32 nBirthRate = 0;
  s32 nBirthSkip = 0;
  s32 nLife = 0, nLifeVar = 0;
  s32 nStartColor[4] = {};
  s32 nStartColorVar[3] = {};
  s32 nEndColor[4] = {};
  s32 nEndColorVar[3] = {};
  Vec3D vOrigin, vOriginVar, vAccel;
};

class EmitterBase {
 public:
  // Bounds on what a file may ask for; beyond them the file is refused.
  static constexpr s32 kMaxParticles = 65536;
  static constexpr u32 kMaxForceFields = 1024;

  using ForceFieldList = std::vector<std::unique_ptr<_ForceFieldBase>>;

  EmitterBase();
  virtual ~EmitterBase();
  EmitterBase(const EmitterBase&) = delete;
  EmitterBase& operator=(const EmitterBase&) = delete;

  virtual void AddParticle() {}
  virtual void AddForceField(const Vec3D* position, const Vec3D* force, float radius, float extra);

  virtual void SetEmitterSpline(bool on) { m_bEmitterSpline = on; }
  virtual void SetParticleSpline(bool on) { m_bParticleSpline = on; }
  virtual void SetRepeat(unsigned repeat) { m_Params.dwRepeat = repeat; }
  virtual void SetAccel(const Vec3D* v) { m_Params.vAccel = *v; }
  virtual void SetRotX(float v) { m_Params.fRotX = v; }
  virtual void SetRotY(float v) { m_Params.fRotY = v; }
  virtual void SetRotXVar(float v) { m_Params.fRotXVar = v; }
  virtual void SetRotYVar(float v) { m_Params.fRotYVar = v; }
  virtual void SetSpeed(float v) { m_Params.fSpeed = v; }
  virtual void SetSpeedVar(float v) { m_Params.fSpeedVar = v; }
  virtual void SetTotalParticles(int v) { m_Params.nTotalParticles = v; }
  virtual void SetBirthRate(int v) { m_Params.nBirthRate = v; }
  virtual void SetBirthSkip(int v) { m_Params.nBirthSkip = v; }
  virtual void SetLife(int v) { m_Params.nLife = v; }
  virtual void SetLifeVar(int v) { m_Params.nLifeVar = v; }
  virtual void SetStartColor1(int v) { m_Params.nStartColor[0] = v; }
  virtual void SetStartColor2(int v) { m_Params.nStartColor[1] = v; }
  virtual void SetStartColor3(int v) { m_Params.nStartColor[2] = v; }
  virtual void SetStartColor4(int v) { m_Params.nStartColor[3] = v; }
  virtual void SetStartColor1Var(int v) { m_Params.nStartColorVar[0] = v; }
  virtual void SetStartColor2Var(int v) { m_Params.nStartColorVar[1] = v; }
  virtual void SetStartColor3Var(int v) { m_Params.nStartColorVar[2] = v; }
  virtual void SetEndColor1(int v) { m_Params.nEndColor[0] = v; }
  virtual void SetEndColor2(int v) { m_Params.nEndColor[1] = v; }
  virtual void SetEndColor3(int v) { m_Params.nEndColor[2] = v; }
  virtual void SetEndColor4(int v) { m_Params.nEndColor[3] = v; }
  virtual void SetEndColor1Var(int v) { m_Params.nEndColorVar[0] = v; }
  virtual void SetEndColor2Var(int v) { m_Params.nEndColorVar[1] = v; }
  virtual void SetEndColor3Var(int v) { m_Params.nEndColorVar[2] = v; }
  virtual void SetOrigin(const Vec3D* v) { m_Params.vOrigin = *v; }
  virtual void SetOriginVar(const Vec3D* v) { m_Params.vOriginVar = *v; }
  virtual void SetOriginMov(const Vec3D* v) { m_vOriginMov = *v; }
  virtual void SetSrcBlend(bool one) { m_bySrcBlend = one ? 1 : 0; }
  virtual void SetDestBlend(bool one) { m_byDestBlend = one ? 1 : 0; }
  virtual void SetTransform(const Mat4x4* m) { m_mTransform = *m; }

  virtual bool GetEmitterSpline() const { return m_bEmitterSpline; }
  virtual bool GetParticleSpline() const { return m_bParticleSpline; }
  virtual unsigned GetRepeat() const { return m_Params.dwRepeat; }
  virtual Vec3D GetAccel() const { return m_Params.vAccel; }
  virtual float GetRotX() const { return m_Params.fRotX; }
  virtual float GetRotY() const { return m_Params.fRotY; }
  virtual float GetRotXVar() const { return m_Params.fRotXVar; }
  virtual float GetRotYVar() const { return m_Params.fRotYVar; }
  virtual float GetSpeed() const { return m_Params.fSpeed; }
  virtual float GetSpeedVar() const { return m_Params.fSpeedVar; }
  virtual int GetTotalParticles() const { return m_Params.nTotalParticles; }
  virtual int GetBirthRate() const { return m_Params.nBirthRate; }
  virtual int GetBirthSkip() const { return m_Params.nBirthSkip; }
  virtual int GetLife() const { return m_Params.nLife; }
  virtual int GetLifeVar() const { return m_Params.nLifeVar; }
  virtual int GetStartColor1() const { return m_Params.nStartColor[0]; }
  virtual int GetStartColor2() const { return m_Params.nStartColor[1]; }
  virtual int GetStartColor3() const { return m_Params.nStartColor[2]; }
  virtual int GetStartColor4() const { return m_Params.nStartColor[3]; }
  virtual int GetStartColor1Var() const { return m_Params.nStartColorVar[0]; }
  virtual int GetStartColor2Var() const { return m_Params.nStartColorVar[1]; }
  virtual int GetStartColor3Var() const { return m_Params.nStartColorVar[2]; }
  virtual int GetEndColor1() const { return m_Params.nEndColor[0]; }
  virtual int GetEndColor2() const { return m_Params.nEndColor[1]; }
  virtual int GetEndColor3() const { return m_Params.nEndColor[2]; }
  virtual int GetEndColor4() const { return m_Params.nEndColor[3]; }
  virtual int GetEndColor1Var() const { return m_Params.nEndColorVar[0]; }
  virtual int GetEndColor2Var() const { return m_Params.nEndColorVar[1]; }
  virtual int GetEndColor3Var() const { return m_Params.nEndColorVar[2]; }
  virtual Vec3D GetOrigin() const { return m_Params.vOrigin; }
  virtual Vec3D GetOriginVar() const { return m_Params.vOriginVar; }
  virtual Vec3D GetOriginMov() const { return m_vOriginMov; }
  virtual bool GetSrcBlend() const { return m_bySrcBlend != 0; }
  virtual bool GetDestBlend() const { return m_byDestBlend != 0; }
  virtual Mat4x4* GetTransform() { return &m_mTransform; }
  // Null for an index past the last field.
  virtual _ForceFieldBase* GetForce(unsigned index);
  virtual ForceFieldList* GetFF() { return &m_FF; }
  virtual void GetSplineName(char* out) const;

  // Copies the name (or "None" for null), resets; true.
  virtual bool Create(void* name);
  // Frees the force fields, the vertices and the spline's points.
  virtual void Destroy();
  virtual void Reset() {}
  // One tick; false once the emitter has finished.
  virtual bool Update(float elapsed, void* param);
  virtual void Render(float) {}
  virtual void CalculateParticle() {}
  virtual void RotationToDirection(float rx, float ry, Vec3D& out);
  virtual void InputEmitterSpline(const char* path);
  virtual void InputParticleSpline(const char* path);
  virtual void ClearSpline();
  virtual ASESpline* GetSpline() { return &m_Spline; }
  // Writes the whole effect file; false when it cannot be created.
  virtual bool Save(const char* path);
  // The record from the stream's position: the kind word, then the rest.
  virtual bool Save(FILE* file);
  // Reads the whole effect file; false (the emitter unchanged) when it cannot
  // be opened, is of another kind, or ends early.
  virtual bool Load(const char* path);
  // The record after the kind word, which the caller has read.
  virtual bool Load(FILE* file);
  virtual void Setname(const std::string& name);
  virtual char* Getname() { return m_szName; }
  virtual void ToggleStop() { m_bStopped = !m_bStopped; }

  void SetType(unsigned type) { m_dwType = type; }
  unsigned GetType() const { return m_dwType; }
  bool IsFinished() const { return m_bFinished; }
  bool IsStopped() const { return m_bStopped; }
  int GetBorn() const { return m_nBorn; }
  const std::vector<CVtx3D>& GetVertices() const { return m_Vertices; }
  const EmitterParams& GetParams() const { return m_Params; }

  // The random term of every choice: (r - 16383) / 16383 for a draw r of the
  // engine's generator, in [-1, 1.00006].
  static float RandomTerm();
  // (A << 24) | (R << 16) | (G << 8) | B of each channel's low 8 bits.
  static u32 PackColor(const s32 color[4]);
  // Adds each channel's step. Only the low byte is drawn, so a step that
  // runs past the integer range wraps, as it does past 255.
  static void StepColours(s32 color[4], const s32 step[4]);

 protected:
  // Common record after the kind word; the fields change only when it is whole.
  bool ReadCommon(Tolm::effect_file::Reader& in);
  void WriteCommon(Tolm::effect_file::Writer& out) const;
  // The tail of the concrete kind; the base has none.
  virtual bool ReadTail(Tolm::effect_file::Reader&) { return true; }
  virtual void WriteTail(Tolm::effect_file::Writer&) const {}
  virtual void ApplyForceFields() {}
  bool SaveToPath(const char* path, const char* failure);
  bool LoadFromPath(const char* path, const char* failure);

  // The rules of birth shared by the emitters.
  bool InSplineMode() const;
  u32 SplineStep() const;
  Vec3D SplinePoint(u32 index) const;
  Vec3D Spread() const;
  Vec3D BirthPoint(bool firstBirth) const;
  Vec3D NewVelocity();
  // Start colour, end-colour steps and life; the alpha step only on a first birth.
  void BirthColours(s32 color[4], s32 step[4], s32& life, bool firstBirth) const;
  void AdvanceSplineIndex();
  // The common counters of Reset and a vertex array of `vertices` defaults.
  void ResetCounters(size_t vertices);
  void BeginBlend(plat::gfx::Device& device) const;
  void EndBlend(plat::gfx::Device& device);

  char m_szName[30] = {};
  char m_szSplineName[30] = {};
  u32 m_dwType = 0;
  s32 m_nSplineIndex = 0;
  s32 m_nSplinePointCount = 0;
  bool m_bEmitterSpline = false;
  bool m_bParticleSpline = false;
  u8 m_bySrcBlend = 0;
  u8 m_byDestBlend = 0;
  bool m_bFinished = false;
  bool m_bStopped = false;
  bool m_bRestartPending = false;
  u32 m_nRepeatsLeft = 0;  // as the file's Repeat: any count it holds runs down to 0
  EmitterParams m_Params;
  Vec3D m_vOriginMov;
  s32 m_nBorn = 0;
  s32 m_nDeaths = 0;
  s32 m_nSkipCounter = 0;
  Mat4x4 m_mTransform;
  std::vector<CVtx3D> m_Vertices;
  ASESpline m_Spline;
  ForceFieldList m_FF;
};
