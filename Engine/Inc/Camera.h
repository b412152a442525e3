#pragma once
// Server 10: the engine's one viewpoint. Keeps eye, look-at and up, derives
// the axes and the view matrix, builds the projection, hands both to the
// transform pipeline whenever something changed, and keeps the view frustum.
// Runs timed zooms, turns about the look-at point, moves of the look-at
// point and travel along a spline path, a shake (quake) and an optional
// keyboard control. Times come from the millisecond tick count.
#include <memory>

#include "Mat4x4.h"
#include "Rect.h"
#include "Spline.h"
#include "SvrBase.h"
#include "TolmTypes.h"
#include "Vec2D.h"
#include "Vec3D.h"
#include "ViewFrustum.h"

class SvrPLine;
class GeoOBB3D;

class Camera : public SvrBase {
 public:
  static constexpr float kDegToRad = 0.017453292f;
  // The zoom level that the keys' steps stay within.
  static constexpr float kMinZoomLevel = 1.0f;
  static constexpr float kMaxZoomLevel = 1.5f;
  static constexpr float kKeyZoomStep = 0.02f;
  // The smallest ratio a zoom takes: the fields of view are divided by it.
  static constexpr float kMinRatio = 0.02f;

  static Camera* GetInst();

  Camera();
  ~Camera() override;

  bool CheckName(const std::string&) const override { return false; }
  bool Create(void* param) override;
  void Destroy() override;
  void Reset() override {}
  bool Update(float elapsed, void* param) override;
  void Render(float) override {}
  void Log() override {}
  using IStrOut::Log;
  void MsgOut(const char*) override {}

  ViewFrustum* GetVF() { return m_pFrustum.get(); }

  // Placement; each marks the matrices for rebuilding.
  void SetPos(const Vec3D& eye);
  void SetAt(const Vec3D& at);
  void SetUp(const Vec3D& up);
  void SetNear(float value);
  void SetFar(float value);
  // The shown ratio until the next Update starts again from the target ratio.
  void Zoom(float ratio);
  void KeepBalanceToPlane();
  void KeepUpAt(const Vec3D& p);
  void KeepUpAt(float x, float y, float z) { KeepUpAt(Vec3D(x, y, z)); }
  void MoveAt(const Vec3D& p, bool keepAt);
  void MoveAt(float x, float y, float z, bool keepAt) { MoveAt(Vec3D(x, y, z), keepAt); }
  void Move(float x, float y, float z, bool eyeOnly);
  void Move(const Vec3D& v, bool eyeOnly) { Move(v.x, v.y, v.z, eyeOnly); }
  void RotateRad(float x, float y, float z);
  void RotateDeg(float x, float y, float z);
  void RotateAroundRad(float x, float y, float z);
  void RotateAroundDeg(float x, float y, float z);
  void Transform(const Mat4x4* m, bool withAt);

  // The game's key steps; the float arguments are not used.
  void DoRotY(float, bool left);
  void DoZoom(float, bool in);

  // Timed operations from now; a duration of 0 completes at the next Update.
  void SetZoomTo(float ratio, unsigned long ms);
  void SetRotateAround(float x, float y, float z, unsigned long ms);
  void SetMoveTo(const Vec3D& target, unsigned long ms);
  void InputSpline(const Vec3D& p0, const Vec3D& p1, const Vec3D& p2, const Vec3D& p3);
  // Follows the input segments built as curve `kind` (Spline::kBSpline or
  // kCatmullRom) for ms; flag is kept only.
  void SetSpline(unsigned long ms, unsigned char kind, bool flag);
  void ClearSpline();
  bool IsDamp() const { return m_bMoving; }
  bool IsZooming() const { return m_bZooming; }
  bool IsRotating() const { return m_bRotating; }
  bool IsOnPath() const { return m_bOnPath; }

  // Switching the shake off puts the view back where it was.
  void SetQuake(bool on);
  void SetControl(bool on) { m_bControl = on; }
  void SetOrtho(bool on);
  bool GetOrtho() const { return m_bOrtho; }

  Vec3D GetPos() const { return m_vEye; }
  Vec3D GetAt() const { return m_vAt; }
  Vec3D GetUP() const { return m_vUp; }
  Vec3D GetXAxis() const { return m_vAxis[0]; }
  Vec3D GetYAxis() const { return m_vAxis[1]; }
  Vec3D GetZAxis() const { return m_vAxis[2]; }
  Vec3D GetDirVector() const { return m_vAxis[2]; }
  float GetNear() const { return m_fNear; }
  float GetFar() const { return m_fFar; }
  float GetWFOV() const { return m_fWFov; }
  float GetHFOV() const { return m_fHFov; }
  float GetRatio() const { return m_fRatio; }
  float GetZoomLevel() const { return m_fZoomLevel; }
  Mat4x4* GetCameraMatrix() { return &m_matView; }
  Mat4x4* GetProjectionMatrix() { return &m_matProj; }
  Mat4x4* GetFinalMatrix() { return &m_matFinal; }
  // (a, b): the heading of the view in the ground plane and its angle from
  // straight up; 0 for a component that has no direction.
  Vec2D GetCurDir() const;

  void SetCamera();
  void SetProjection();
  void SetViewFrustum() { m_pFrustum->SetCameraPointer(this); }

  // The ground seen by the screen at y = height; the integers are not used.
  Tolm::Rect GetRect(float height, int, int);
  const Vec3D* GetGroundCorners() const { return m_vGround; }
  bool IsVisible(GeoOBB3D* box) const;

 private:
  // How far a timed operation has come.
  struct Progress {
    float t;    // 0..1
    bool done;  // the duration has passed (at once for a duration of 0)
  };
  static Progress Fraction(u32 start, u32 duration);
  void ReadKeys();
  void ApplyQuake();
  static float ValidRatio(float ratio);

  SvrPLine* m_pPLine = nullptr;
  std::unique_ptr<ViewFrustum> m_pFrustum;
  Spline m_Spline;
  u32 m_dwPathCount = 0;
  Vec3D m_vGround[4];
  Vec3D m_vEye{0.0f, 0.0f, -100.0f};
  Vec3D m_vAt;
  Vec3D m_vUp{0.0f, 1.0f, 0.0f};
  Vec3D m_vTranslation;
  Vec3D m_vAxis[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  float m_fWFov = 1.2217305f;
  float m_fHFov = 0.9162979f;
  float m_fRatio = 1.0f;
  float m_fNear = 0.1f;
  float m_fFar = 500.0f;
  u32 m_dwZoomStart = 0, m_dwRotStart = 0, m_dwMoveStart = 0, m_dwPathStart = 0;
  u32 m_dwZoomTime = 0, m_dwRotTime = 0, m_dwMoveTime = 0, m_dwPathTime = 0;
  float m_fZoomStartRatio = 1.0f;
  Vec3D m_vRotAngles;
  Vec3D m_vMoveTarget, m_vMoveOrigin;
  float m_fTargetRatio = 1.0f;
  float m_fRotDone = 0.0f;
  float m_fRotStep = 2.5f;
  float m_fZoomStep = 0.02f;
  float m_fZoomLevel = 1.0f;
  bool m_bControl = false;
  bool m_bQuake = false;
  bool m_bRotating = false, m_bZooming = false, m_bMoving = false, m_bOnPath = false;
  bool m_bPathFlag = false;
  bool m_bDirty = true;
  bool m_bOrtho = false;
  // The shake of the current frame: it moves only the view, never the eye
  // and look-at themselves, so nothing drifts once it stops.
  Vec3D m_vQuake;
  Mat4x4 m_matView, m_matProj, m_matFinal;
};
