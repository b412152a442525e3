#pragma once
// The textured emitter: each particle a quad showing one frame of a texture
// sheet, turned to the camera (or about the vertical only, or lying flat),
// rotating, growing or shrinking, animating over its life, in bursts, along a
// spline in passes, or one per spline point.
#include <vector>

#include "EmitterBase.h"

class RcTex;

struct _Sprite {
  u32 dwIndex = 0;  // first of the sprite's six vertices
  Vec3D vPos;
  Vec3D vPrevPos;
  Vec3D vVelocity;
  s32 nColor[4] = {};
  s32 nPrevColor[4] = {};
  s32 nColorStep[4] = {};
  s32 nLife = 0;
  bool bWaiting = false;  // dead and waiting for the next burst, or just reborn
  u32 dwFrame = 0;
  u32 dwLastFrame = 0;
  float fHeight = 0.0f;
  float fWidth = 0.0f;
  float fAngle = 0.0f;  // radians
  float fRotSpeed = 0.0f;
  bool bTurnUp = true;  // adds the rotation speed each tick; otherwise subtracts it
  bool bDone = false;   // finished in the last generation
};

class EmitterSprite : public EmitterBase {
 public:
  static constexpr size_t kTailSize = 81;

  EmitterSprite();
  ~EmitterSprite() override;

  void AddParticle() override;
  bool Create(void* name) override;
  void Destroy() override;
  void Reset() override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  void CalculateParticle() override;
  bool Save(const char* path) override;
  bool Load(const char* path) override;
  bool Load(FILE* file) override;
  using EmitterBase::Save;

  void SetSprite(const _Sprite& s);
  void CalculateTex();
  // The sheet, from the group "Effect" (loaded on demand).
  void SetTexture(const char* name);
  // Only the name the file carries, nothing loaded (for writers of effect files).
  void SetTextureName(const char* name);
  RcTex* GetTexture() const { return m_pTexture; }
  const char* GetTextureName() const { return m_szTexName; }

  void SetBillBoardY(bool on) { m_bBillBoardY = on; }
  void SetBillBoardZ(bool on) { m_bBillBoardZ = on; }
  // 0 would leave no frame on the sheet; it is taken as 1.
  void SetTexInRow(unsigned v) { m_dwTexInRow = v == 0 ? 1 : v; }
  void SetTexStart(unsigned v) { m_dwTexStart = v; }
  void SetTexEnd(unsigned v) { m_dwTexEnd = v; }
  void SetTexRepeat(unsigned v) { m_dwTexRepeat = v; }
  void SetSplineDelay(unsigned v) { m_dwSplineDelay = v; }
  void SetHeight(float v) { m_fHeight = v; }
  void SetHeightVar(float v) { m_fHeightVar = v; }
  void SetWidth(float v) { m_fWidth = v; }
  void SetWidthVar(float v) { m_fWidthVar = v; }
  void SetRotSpeed(float v) { m_fRotSpeed = v; }
  void SetRotVar(float v) { m_fRotVar = v; }
  void SetSizeVar(float v) { m_fSizeVar = v; }
  void SetSplineAll(bool on) { m_bSplineAll = on; }
  bool GetBillBoardY() const { return m_bBillBoardY; }
  bool GetBillBoardZ() const { return m_bBillBoardZ; }
  unsigned GetTexInRow() const { return m_dwTexInRow; }
  unsigned GetTexStart() const { return m_dwTexStart; }
  unsigned GetTexEnd() const { return m_dwTexEnd; }
  unsigned GetTexRepeat() const { return m_dwTexRepeat; }
  unsigned GetSplineDelay() const { return m_dwSplineDelay; }
  float GetHeight() const { return m_fHeight; }
  float GetHeightVar() const { return m_fHeightVar; }
  float GetWidth() const { return m_fWidth; }
  float GetWidthVar() const { return m_fWidthVar; }
  float GetRotSpeed() const { return m_fRotSpeed; }
  float GetRotVar() const { return m_fRotVar; }
  float GetSizeVar() const { return m_fSizeVar; }
  bool GetSplineAll() const { return m_bSplineAll; }
  unsigned GetFrameTicks() const { return m_dwFrameTicks; }
  const std::vector<_Sprite>& GetParticles() const { return m_Particles; }

 protected:
  bool ReadTail(Tolm::effect_file::Reader& in) override;
  void WriteTail(Tolm::effect_file::Writer& out) const override;
  void ApplyForceFields() override;

 private:
  static bool AddEffectGroup();
  void NewShape(_Sprite& s);
  void Move(_Sprite& s);
  void Rebirth(_Sprite& s, bool renewShape);
  void Hide(_Sprite& s, bool onlyWhenVisible);
  void MakeInvisible(const _Sprite& s);
  // The spline walk of a spline mode; answers whether rebirth is allowed.
  bool WalkSpline();
  void TickFree();
  void TickSpline();
  void PlaceCorners(_Sprite& s, const Vec3D& right, const Vec3D& up);

  std::vector<_Sprite> m_Particles;
  bool m_bBillBoardY = false;
  bool m_bBillBoardZ = false;
  bool m_bFrameTick = false;
  RcTex* m_pTexture = nullptr;  // owned by the group "Effect"
  char m_szTexName[30] = {};
  u32 m_dwTexInRow = 4;
  u32 m_dwTexStart = 0;
  u32 m_dwTexEnd = 0;
  float m_fCellSize = 0.25f;
  u32 m_dwFrameTicks = 0;
  u32 m_dwTickCounter = 1;
  u32 m_dwTexRepeat = 0;
  u32 m_dwSplineDelay = 0;
  u32 m_dwDelayCounter = 0;
  float m_fHeight = 0.0f, m_fHeightVar = 0.0f;
  float m_fWidth = 0.0f, m_fWidthVar = 0.0f;
  float m_fRotSpeed = 0.0f, m_fRotVar = 0.0f;
  float m_fSizeVar = 0.0f;
  bool m_bSplineAll = false;
};
