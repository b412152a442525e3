#pragma once
// The camera's view volume as six planes in view space, for visibility tests
// of points, spheres and boxes. Planes (a, b, c, d): a point q of view space
// is inside a plane when a q.x + b q.y + c q.z + d > 0.
#include "Mat4x4.h"
#include "TolmTypes.h"
#include "Vec3D.h"

class Camera;
class GeoSphere3D;
class GeoAABB3D;

class ViewFrustum {
 public:
  enum Plane { kNear, kFar, kTop, kBottom, kRight, kLeft, kPlaneCount };
  // Answers of the sphere and box tests.
  static constexpr s8 kOutside = 0;
  static constexpr s8 kCrossing = 1;
  static constexpr s8 kInside = 2;

  ViewFrustum() = default;
  ViewFrustum(const ViewFrustum&) = default;
  ViewFrustum& operator=(const ViewFrustum&) = default;
  virtual ~ViewFrustum();

  // The planes from the camera's fields of view, zoom ratio, near and far,
  // and the view matrix as the pipeline holds it. True.
  bool UpdateFrustum();
  void SetCameraPointer(Camera* camera) { m_pCamera = camera; }
  Camera* GetCameraPointer() const { return m_pCamera; }

  bool PointInFrustum(const Vec3D& p) const;
  s8 SphereInFrustum(const GeoSphere3D& sphere) const;
  // kOutside without a camera.
  s8 BoxInFrustum(const GeoAABB3D& box) const;

  const float* GetPlane(unsigned i) const { return m_Planes[i]; }
  const Mat4x4& GetViewMatrix() const { return m_matView; }

 private:
  float Distance(unsigned plane, const Vec3D& q) const {
    const float* p = m_Planes[plane];
    return p[0] * q.x + p[1] * q.y + p[2] * q.z + p[3];
  }

  float m_Planes[kPlaneCount][4] = {};
  Camera* m_pCamera = nullptr;  // not owned
  Mat4x4 m_matView;
};
