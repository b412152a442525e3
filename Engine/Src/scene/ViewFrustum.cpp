/*
 * Builds six view-space planes from the camera's field of view and near and far distances, and
 * caches the view matrix beside them. The point, sphere and box tests move their input into view
 * space with that matrix, then compare its distance to each plane. UpdateFrustum must run after
 * the camera or view changes, or the tests use stale planes.
 */
#include "ViewFrustum.h"

#include <algorithm>
#include <cmath>

#include "Camera.h"
#include "GeoAABB3D.h"
#include "GeoSphere3D.h"
#include "SvrPLine.h"

ViewFrustum::~ViewFrustum() = default;

bool ViewFrustum::UpdateFrustum() {
  // With no camera the old planes and matrix stay, and this still reports success.
  if (m_pCamera == nullptr) return true;
  // The ratio is kept at least kMinRatio so the division below stays finite.
  const float ratio = std::max(m_pCamera->GetRatio(), Camera::kMinRatio);
  // w and v are half angles, and each side plane is tilted by its half angle.
  const float w = m_pCamera->GetWFOV() / ratio * 0.5f;
  const float v = m_pCamera->GetHFOV() / ratio * 0.5f;
  const float nearPlane = m_pCamera->GetNear(), farPlane = m_pCamera->GetFar();
  const float planes[kPlaneCount][4] = {
      // Only what lies beyond the near distance is in front of the eye.
      {0.0f, 0.0f, 1.0f, -nearPlane},
      {0.0f, 0.0f, -1.0f, farPlane},
      {0.0f, -std::cos(v), std::sin(v), 0.0f},
      {0.0f, std::cos(v), std::sin(v), 0.0f},
      {-std::cos(w), 0.0f, std::sin(w), 0.0f},
      {std::cos(w), 0.0f, std::sin(w), 0.0f},
  };
  for (unsigned i = 0; i < kPlaneCount; ++i) {
    for (unsigned j = 0; j < 4; ++j) m_Planes[i][j] = planes[i][j];
  }
  SvrPLine::GetInst()->GetTM(SvrPLine::kView, &m_matView);
  return true;
}

bool ViewFrustum::PointInFrustum(const Vec3D& p) const {
  const Vec3D q = p * m_matView;
  for (unsigned i = 0; i < kPlaneCount; ++i) {
    // A point on a plane, or a NaN distance, counts as outside.
    if (!(Distance(i, q) > 0.0f)) return false;
  }
  return true;
}

s8 ViewFrustum::SphereInFrustum(const GeoSphere3D& sphere) const {
  const Vec3D q = sphere.GetPos() * m_matView;
  const float r = sphere.GetRad();
  unsigned inside = 0;
  for (unsigned i = 0; i < kPlaneCount; ++i) {
    const float d = Distance(i, q);
    // With r=2, a distance of -3 is outside, 1 is crossing and 5 counts toward inside.
    if (d <= -r) return kOutside;
    if (d > r) ++inside;
  }
  return inside == kPlaneCount ? kInside : kCrossing;
}

s8 ViewFrustum::BoxInFrustum(const GeoAABB3D& box) const {
  // Unlike the point and sphere tests, this answers outside when there is no camera.
  if (m_pCamera == nullptr) return kOutside;
  Vec3D lo, hi;
  box.Get(&lo, &hi);
  // The eight world corners each go through the view matrix: a turned view
  // does not keep the box's minimum and maximum corners opposite.
  Vec3D corners[8];
  for (unsigned c = 0; c < 8; ++c) {
    // Bits 1, 2 and 4 of c pick the high x, y and z; for example, c=5 is (hi.x, lo.y, hi.z).
    corners[c] = Vec3D((c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z) * m_matView;
  }
  unsigned inside = 0;
  for (unsigned i = 0; i < kPlaneCount; ++i) {
    unsigned in = 0;
    for (const Vec3D& q : corners) in += Distance(i, q) > 0.0f ? 1 : 0;
    // A box is outside only when all eight corners miss one plane, so a box near a corner of the
    // frustum can be reported crossing.
    if (in == 0) return kOutside;
    if (in == 8) ++inside;
  }
  return inside == kPlaneCount ? kInside : kCrossing;
}
