/*
 * A single camera keeps eye, look-at and up, plus a zoom ratio that narrows the fields of view.
 * Each Update applies the keys, the quake and the timed animations (zoom, orbit, move, spline
 * path), which interpolate by the fraction of their duration elapsed. Setters only mark the camera
 * dirty, and their effect appears on the next Update. A dirty Update rebuilds the view and
 * projection, hands both to the pipeline and refreshes the frustum. GetRect projects the screen
 * corners onto a ground plane, and IsVisible tests an oriented box against the frustum.
 */
#include "Camera.h"

#include <algorithm>
#include <cmath>

#include "d3d/DeviceMatrix.h"
#include "GeoOBB3D.h"
#include "Kernel.h"
#include "NumHelpers.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "SvrLInput.h"
#include "SvrPLine.h"
#include "platform/gfxutil/matrix.h"
#include "platform/sys/clock.h"
#include "platform/win/keys.h"

namespace {
Camera g_Camera;

constexpr unsigned kPipelineServer = 7;
// Orthographic view box at ratio 1, and its depth range.
constexpr float kOrthoWidth = 66.0f;
constexpr float kOrthoHeight = 42.0f;
constexpr float kOrthoNear = 1.0f;
constexpr float kOrthoFar = 10000.0f;
// A field of view divided by a small ratio stays below a half turn, where the
// projection's tangent would change sign.
constexpr float kMaxFov = 3.1f;
constexpr float kQuakeScale = 0.00002f;
constexpr int kQuakeRange = 10000;
constexpr unsigned long kKeyZoomMs = 10;
// Below this squared length a direction counts as none.
constexpr float kTinySqr = 1e-12f;

// Clamping keeps rounding from pushing the cosine outside [-1, 1], where acos gives NaN.
float ClampUnit(float v) { return std::max(-1.0f, std::min(1.0f, v)); }

// This falls back to the singleton when FindSvr found no pipeline.
SvrPLine* Pipeline(SvrPLine* kept) { return kept != nullptr ? kept : SvrPLine::GetInst(); }

bool Finite(const Vec3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Camera* Camera::GetInst() { return &g_Camera; }

Camera::Camera() : m_pFrustum(std::make_unique<ViewFrustum>()) {
  m_strName = "Camera";
  m_pFrustum->SetCameraPointer(this);
}

Camera::~Camera() = default;

bool Camera::Create(void*) {
  const SvrEnv* env = SvrEnv::GetInst();
  m_vEye.Set(env->m_fXFrom, env->m_fYFrom, env->m_fZFrom);
  m_vAt.Set(env->m_fXAt, env->m_fYAt, env->m_fZAt);
  m_fWFov = env->m_fwFOV * kDegToRad;
  m_fHFov = env->m_fhFOV * kDegToRad;
  m_fRatio = m_fTargetRatio = 1.0f;
  m_fNear = env->m_fNear;
  m_fFar = env->m_fFar;
  m_fRotStep = env->m_fRotOffset;
  m_fZoomStep = env->m_fZoomOffset;
  m_pPLine = static_cast<SvrPLine*>(Kernel::FindSvr(kPipelineServer));
  m_bDirty = true;
  Kernel::Log("[Camera] created.", false);
  return true;
}

void Camera::Destroy() { Kernel::Log("[Camera] destroyed.", false); }

float Camera::ValidRatio(float ratio) { return ratio > kMinRatio ? ratio : kMinRatio; }  // NaN too

Camera::Progress Camera::Fraction(u32 start, u32 duration) {
  // Unsigned subtraction still gives the right span when the tick count wraps.
  const u32 elapsed = plat::sys::TickCount() - start;
  // A zero duration, or a span past it, finishes at once with t = 1.
  if (duration == 0 || elapsed > duration) return {1.0f, true};
  return {static_cast<float>(elapsed) / static_cast<float>(duration), false};
}

bool Camera::Update(float, void*) {
  m_fRatio = m_fTargetRatio;
  if (m_bControl) ReadKeys();
  ApplyQuake();

  if (m_bZooming) {
    const Progress p = Fraction(m_dwZoomStart, m_dwZoomTime);
    // For example, start 1, target 2 and t = 0.25 give a ratio of 1.25.
    m_fRatio = p.done ? m_fTargetRatio : m_fZoomStartRatio + (m_fTargetRatio - m_fZoomStartRatio) * p.t;
    m_bZooming = !p.done;
    m_bDirty = true;
  }
  if (m_bRotating) {
    // The last step takes what is left, so the turn ends on its full angle.
    const Progress p = Fraction(m_dwRotStart, m_dwRotTime);
    // Only the growth in fraction is applied; going from t = 0.3 to 0.5 turns by 0.2 of the
    // angles.
    const Vec3D step = m_vRotAngles * (p.t - m_fRotDone);
    m_vEye.Rotate(m_vAt, step.x, step.y, step.z);
    m_fRotDone = p.t;
    m_bRotating = !p.done;
    m_bDirty = true;
  }
  if (m_bMoving) {
    const Progress p = Fraction(m_dwMoveStart, m_dwMoveTime);
    // The eye keeps its offset from the look-at point, so the whole camera slides.
    const Vec3D offset = m_vEye - m_vAt;
    m_vAt = p.done ? m_vMoveTarget : m_vMoveOrigin + (m_vMoveTarget - m_vMoveOrigin) * p.t;
    m_vEye = m_vAt + offset;
    m_bMoving = !p.done;
    m_bDirty = true;
  }
  if (m_bOnPath) {
    const Progress p = Fraction(m_dwPathStart, m_dwPathTime);
    // For example, 20 points at t = 0.5 select point 10.
    const u32 i = static_cast<u32>(static_cast<float>(m_dwPathCount) * p.t);
    if (!p.done && i < m_dwPathCount) {
      if (const Spline::Point* point = m_Spline.GetPoint(i)) MoveAt(point->pos, true);
    } else {
      // The path ends on its last point, however coarse the frames were.
      if (const Spline::Point* last = m_Spline.GetPoint(m_dwPathCount - 1)) MoveAt(last->pos, true);
      m_bOnPath = false;
    }
    m_bDirty = true;
  }

  if (m_bDirty) {
    SvrPLine* pipeline = Pipeline(m_pPLine);
    SetCamera();
    pipeline->SetTM(SvrPLine::kView, &m_matView);
    SetProjection();
    pipeline->SetTM(SvrPLine::kProjection, &m_matProj);
    m_pFrustum->UpdateFrustum();
  }
  m_bDirty = false;
  // The combined matrix is rebuilt on every Update, dirty or not.
  m_matFinal = m_matView * m_matProj;
  return true;
}

void Camera::ReadKeys() {
  namespace vk = plat::win::vk;
  SvrLInput* input = SvrLInput::GetInst();
  const auto down = [input](int key) { return input->GetKeyState(static_cast<unsigned>(key), nullptr); };
  // With Ctrl held, moves shift both eye and look-at; without it, only the eye.
  const bool eyeOnly = !down(vk::kControl);
  bool any = false;
  // Alt resets the look-at to the origin and can combine with any other key.
  if (down(vk::kMenu)) {
    m_vAt.Set(0.0f, 0.0f, 0.0f);
    any = true;
  }
  struct MoveKey {
    int key;
    float x, y, z;
  };
  static constexpr MoveKey kMoves[] = {{vk::kUp, 0, 1, 0},    {vk::kDown, 0, -1, 0}, {vk::kLeft, -1, 0, 0},
                                       {vk::kRight, 1, 0, 0}, {vk::kPrior, 0, 0, 1}, {vk::kNext, 0, 0, -1}};
  // At most one other action runs per frame, in the order End, Home, Insert, Delete, then the
  // first move key in the table.
  if (down(vk::kEnd)) {
    RotateAroundDeg(0.0f, m_fRotStep, 0.0f);
  } else if (down(vk::kHome)) {
    RotateAroundDeg(0.0f, -m_fRotStep, 0.0f);
  } else if (down(vk::kInsert)) {
    m_fZoomLevel += kKeyZoomStep;
    SetZoomTo(m_fZoomLevel, kKeyZoomMs);
  } else if (down(vk::kDelete)) {
    // No upper or lower clamp to the key range here, but never down to a
    // ratio that would divide the fields of view by zero or less.
    m_fZoomLevel = std::max(m_fZoomLevel - kKeyZoomStep, kMinRatio);
    SetZoomTo(m_fZoomLevel, kKeyZoomMs);
  } else {
    const MoveKey* hit = nullptr;
    for (const MoveKey& m : kMoves) {
      if (down(m.key)) {
        hit = &m;
        break;
      }
    }
    if (hit == nullptr) {
      // With no action key, the camera is dirty only if Alt acted.
      m_bDirty = m_bDirty || any;
      return;
    }
    Move(hit->x, hit->y, hit->z, eyeOnly);
  }
  m_bDirty = true;
}

void Camera::ApplyQuake() {
  if (m_bQuake) {
    // Each offset is at most 10000 * 0.00002 = 0.2 either way, in x and z only.
    const float a = static_cast<float>(Tolm::GetRandom(-kQuakeRange, kQuakeRange)) * kQuakeScale;
    const float b = static_cast<float>(Tolm::GetRandom(-kQuakeRange, kQuakeRange)) * kQuakeScale;
    m_vQuake.Set(a, 0.0f, b);
    m_bDirty = true;
  } else if (!m_vQuake.IsZero()) {
    m_vQuake.Set(0.0f, 0.0f, 0.0f);
    m_bDirty = true;
  }
}

void Camera::SetQuake(bool on) {
  m_bQuake = on;
  m_bDirty = true;
}

void Camera::SetOrtho(bool on) {
  m_bOrtho = on;
  m_bDirty = true;
}

void Camera::SetPos(const Vec3D& eye) {
  m_vEye = eye;
  m_bDirty = true;
}

void Camera::SetAt(const Vec3D& at) {
  m_vAt = at;
  m_bDirty = true;
}

void Camera::SetUp(const Vec3D& up) {
  m_vUp = up;
  m_bDirty = true;
}

void Camera::SetNear(float value) {
  m_fNear = value;
  m_bDirty = true;
}

void Camera::SetFar(float value) {
  m_fFar = value;
  m_bDirty = true;
}

void Camera::Zoom(float ratio) {
  m_fRatio = ValidRatio(ratio);
  m_bDirty = true;
}

void Camera::KeepBalanceToPlane() {
  m_vAt.y = m_vEye.y;
  m_bDirty = true;
}

void Camera::KeepUpAt(const Vec3D& p) {
  m_vEye += p - m_vAt;
  m_vAt = p;
  m_bDirty = true;
}

void Camera::MoveAt(const Vec3D& p, bool keepAt) {
  if (!keepAt) m_vAt += p - m_vEye;
  m_vEye = p;
  m_bDirty = true;
}

void Camera::Move(float x, float y, float z, bool eyeOnly) {
  // Moves follow the camera axes from the last SetCamera, one unit along each axis per step.
  const Vec3D d = m_vAxis[0] * x + m_vAxis[1] * y + m_vAxis[2] * z;
  m_vEye += d;
  if (!eyeOnly) m_vAt += d;
  m_bDirty = true;
}

void Camera::RotateRad(float x, float y, float z) {
  // This turns the look-at point around the eye; RotateAroundRad turns the eye around the look-at
  // point.
  m_vAt.Rotate(m_vEye, x, y, z);
  m_bDirty = true;
}

void Camera::RotateDeg(float x, float y, float z) { RotateRad(x * kDegToRad, y * kDegToRad, z * kDegToRad); }

void Camera::RotateAroundRad(float x, float y, float z) {
  m_vEye.Rotate(m_vAt, x, y, z);
  m_bDirty = true;
}

void Camera::RotateAroundDeg(float x, float y, float z) {
  RotateAroundRad(x * kDegToRad, y * kDegToRad, z * kDegToRad);
}

void Camera::Transform(const Mat4x4* m, bool withAt) {
  if (m == nullptr) return;
  m_vEye *= *m;
  if (withAt) m_vAt *= *m;
  m_bDirty = true;
}

void Camera::DoRotY(float, bool left) { RotateAroundDeg(0.0f, left ? -m_fRotStep : m_fRotStep, 0.0f); }

void Camera::DoZoom(float, bool in) {
  m_fZoomLevel += in ? m_fZoomStep : -m_fZoomStep;
  // Unlike the Delete key, this path is clamped to the zoom level range.
  m_fZoomLevel = std::max(kMinZoomLevel, std::min(kMaxZoomLevel, m_fZoomLevel));
  SetZoomTo(m_fZoomLevel, kKeyZoomMs);
}

void Camera::SetZoomTo(float ratio, unsigned long ms) {
  // A new zoom starts from the previous target, not from the ratio reached so far.
  m_fZoomStartRatio = m_fTargetRatio;
  m_fTargetRatio = ValidRatio(ratio);
  m_dwZoomStart = plat::sys::TickCount();
  m_dwZoomTime = static_cast<u32>(ms);
  m_bZooming = true;
}

void Camera::SetRotateAround(float x, float y, float z, unsigned long ms) {
  m_vRotAngles.Set(x, y, z);
  m_fRotDone = 0.0f;
  m_dwRotStart = plat::sys::TickCount();
  m_dwRotTime = static_cast<u32>(ms);
  m_bRotating = true;
}

void Camera::SetMoveTo(const Vec3D& target, unsigned long ms) {
  m_vMoveOrigin = m_vAt;
  m_vMoveTarget = target;
  m_dwMoveStart = plat::sys::TickCount();
  m_dwMoveTime = static_cast<u32>(ms);
  m_bMoving = true;
}

void Camera::InputSpline(const Vec3D& p0, const Vec3D& p1, const Vec3D& p2, const Vec3D& p3) {
  m_Spline.Input(p0, p1, p2, p3);
}

// The byte chooses the curve (Spline::kBSpline, kCatmullRom); the path keeps
// the spline's own subdivisions.
void Camera::SetSpline(unsigned long ms, unsigned char kind, bool flag) {
  m_Spline.Build(kind);
  // The path has as many steps as the built curve has points.
  m_dwPathCount = m_Spline.GetCurveTotal();
  m_bPathFlag = flag;
  m_dwPathStart = plat::sys::TickCount();
  m_dwPathTime = static_cast<u32>(ms);
  m_bOnPath = true;
}

void Camera::ClearSpline() {
  m_Spline.Clear();
  m_dwPathCount = 0;
}

void Camera::SetCamera() {
  Vec3D z = m_vAt - m_vEye;
  // The view z axis points from the eye to the look-at point.
  if (z.SqrMag() > kTinySqr) {
    // Eye on the look-at point: no direction, so the axes stay as they were.
    z.Normalize();
    Vec3D x = m_vUp ^ z;
    // Looking along the up vector: screen-up becomes the world's +z (or +x).
    if (x.SqrMag() <= kTinySqr) x = Vec3D(0.0f, 0.0f, 1.0f) ^ z;
    if (x.SqrMag() <= kTinySqr) x = Vec3D(1.0f, 0.0f, 0.0f) ^ z;
    x.Normalize();
    m_vAxis[0] = x;
    // z ^ x is perpendicular to both, so the three axes stay orthonormal.
    m_vAxis[1] = z ^ x;
    m_vAxis[2] = z;
  }
  // The quake shifts only the eye in the translation; the axes are unshaken.
  const Vec3D eye = m_vEye + m_vQuake;
  // Each component is the negated projection of the eye onto one axis, which puts the eye at the
  // view origin.
  m_vTranslation.Set(-(m_vAxis[0] * eye), -(m_vAxis[1] * eye), -(m_vAxis[2] * eye));
  m_matView.SetIdentity();
  // The axes go in as columns and the translation as row 3, so points are transformed as row
  // vectors.
  for (unsigned i = 0; i < 3; ++i) m_matView.SetCol(i, m_vAxis[i]);
  m_matView.SetRow(3, m_vTranslation);
}

void Camera::SetProjection() {
  const float ratio = ValidRatio(m_fRatio);
  if (m_bOrtho) {
    m_matProj = Tolm::FromDeviceMatrix(
        plat::gfxutil::OrthoLH(ratio * kOrthoWidth, ratio * kOrthoHeight, kOrthoNear, kOrthoFar));
    return;
  }
  // A far plane not beyond the near one would divide by zero.
  const float farPlane = m_fFar > m_fNear ? m_fFar : m_fNear + 1.0f;
  // Dividing by the ratio narrows the view; ratio 2 turns a 1.0 rad field into 0.5.
  m_matProj.SetProjection(m_fNear, farPlane, std::min(m_fWFov / ratio, kMaxFov), std::min(m_fHFov / ratio, kMaxFov));
}

Vec2D Camera::GetCurDir() const {
  const Vec3D& d = m_vAxis[2];
  const float ground = std::sqrt(d.x * d.x + d.z * d.z);
  // Yaw is the angle of the ground projection from +z, negated when x is positive. For example,
  // looking along +z gives yaw 0 and pitch pi/2.
  float a = ground > 0.0f ? std::acos(ClampUnit(d.z / ground)) : 0.0f;
  if (d.x > 0.0f) a = -a;
  const float length = d.Mag();
  // Pitch is the angle from +y, negated when the direction points upward.
  float b = length > 0.0f ? std::acos(ClampUnit(d.y / length)) : 0.0f;
  if (d.y > 0.0f) b = -b;
  return Vec2D(a, b);
}

Tolm::Rect Camera::GetRect(float height, int, int) {
  Tolm::Size screen = SvrD3D::GetInst()->GetScrSize();
  if (screen.cx <= 0 || screen.cy <= 0) {
    // No device yet: the configured screen.
    screen.cx = SvrEnv::GetInst()->m_nScrWidth;
    screen.cy = SvrEnv::GetInst()->m_nScrHeight;
  }
  const SvrPLine* pipeline = Pipeline(m_pPLine);
  const unsigned w = static_cast<unsigned>(std::max(screen.cx, 1));
  const unsigned h = static_cast<unsigned>(std::max(screen.cy, 1));
  const unsigned corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
  for (int i = 0; i < 4; ++i) {
    // The corner's points at the near and far depths give its sight line in world space.
    const Vec3D n = pipeline->ScrToWorld(corners[i][0], corners[i][1], m_fNear);
    const Vec3D f = pipeline->ScrToWorld(corners[i][0], corners[i][1], m_fFar);
    const float dy = f.y - n.y;
    Vec3D g;
    if (std::fabs(dy) > 1e-6f) {
      // This meets the plane y = height. For example, n.y = 10, f.y = -10 and height 0 give a
      // factor of 0.5, which is the midpoint.
      g = f - (f - n) * ((f.y - height) / dy);
    } else {
      // A level sight line never meets the ground: take its far end.
      g = Vec3D(f.x, height, f.z);
    }
    // A non-finite point falls back to below the look-at point.
    m_vGround[i] = Finite(g) ? g : Vec3D(m_vAt.x, height, m_vAt.z);
  }
  Tolm::Rect r(m_vGround[0].x, m_vGround[0].z, m_vGround[0].x, m_vGround[0].z);
  for (const Vec3D& g : m_vGround) {
    r.left = std::min(r.left, g.x);
    r.right = std::max(r.right, g.x);
    // Top takes the largest z and bottom the smallest.
    r.top = std::max(r.top, g.z);
    r.bottom = std::min(r.bottom, g.z);
  }
  return r;
}

bool Camera::IsVisible(GeoOBB3D* box) const {
  if (box == nullptr) return false;
  const Vec3D centre = box->GetPos();
  Vec3D corners[8];
  box->GetCornerVtx(corners);
  for (const Vec3D& c : corners) {
    // Corners are relative to the centre. A box that spans the frustum with no corner and no
    // centre inside counts as not visible.
    if (m_pFrustum->PointInFrustum(c + centre)) return true;
  }
  return m_pFrustum->PointInFrustum(centre);
}
