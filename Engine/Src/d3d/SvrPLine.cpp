/*
 * Keeps copies of the world, view and projection matrices, sends each one to the device in SetTM,
 * and builds world rays from those copies. One instance lives in this file and GetInst hands it
 * out. ScrToRay reads only the copies, while WorldToScr reads the transforms back from the device,
 * so the two directions agree only while nothing else sets the device transforms.
 */
#include "SvrPLine.h"

#include "d3d/DeviceMatrix.h"
#include "GeoLine3D.h"
#include "Kernel.h"
#include "SvrD3D.h"

namespace {
SvrPLine g_SvrPLine;

using plat::gfx::TransformKind;

// SetTM's index selects the device transform from this table, in the order world, view,
// projection.
constexpr TransformKind kDeviceTransform[SvrPLine::kTransformCount] = {
    TransformKind::kWorld, TransformKind::kView, TransformKind::kProjection};

plat::gfx::Device* Device() { return SvrD3D::GetInst()->Get3DDev(); }
}  // namespace

SvrPLine* SvrPLine::GetInst() { return &g_SvrPLine; }

SvrPLine::SvrPLine() { m_strName = "SvrPLine"; }

SvrPLine::~SvrPLine() = default;

bool SvrPLine::Create(void*) {
  // A new device starts with identities; the copies must agree with it.
  for (Mat4x4& m : m_TM) m.SetIdentity();
  Kernel::Log("[SvrPLine] created.", false);
  return true;
}

void SvrPLine::Destroy() { Kernel::Log("[SvrPLine] destroyed.", false); }

void SvrPLine::SetTM(unsigned index, const Mat4x4* m) {
  if (index >= kTransformCount || m == nullptr) return;
  // With no device only the copy is updated, so later rays still use the new matrix.
  if (plat::gfx::Device* device = Device()) device->SetTransform(kDeviceTransform[index], Tolm::ToDeviceMatrix(*m));
  m_TM[index] = *m;
}

void SvrPLine::GetTM(unsigned index, Mat4x4* out) const {
  if (index < kTransformCount && out != nullptr) *out = m_TM[index];
}

Mat4x4* SvrPLine::GetTM(unsigned index) { return index < kTransformCount ? &m_TM[index] : nullptr; }

void SvrPLine::LocalToWorld(Vec3D& v) const { v = m_TM[kWorld] * v; }

void SvrPLine::WorldToView(Vec3D& v) const { v = m_TM[kView] * v; }

void SvrPLine::ScrToRay(float x, float y, Vec3D* direction, Vec3D* eye) const {
  const Tolm::Size screen = SvrD3D::GetInst()->GetScrSize();
  const Mat4x4& projection = m_TM[kProjection];
  // Pixels map to -1..1 and are divided by the projection's scale term: on an 800-wide screen x =
  // 400 gives 0 and x = 800 gives 1 / m[0][0]. The y term is negated because screen y grows
  // downward.
  const float dx = (2.0f * x / static_cast<float>(screen.cx) - 1.0f) / projection.m[0][0];
  const float dy = -(2.0f * y / static_cast<float>(screen.cy) - 1.0f) / projection.m[1][1];
  Mat4x4 viewInverse;
  // Rows 0 to 2 of the inverse view are the camera axes in world space and row 3 is the eye. The
  // direction stays unnormalised, with weight 1 on the row 2 axis.
  m_TM[kView].SetInverse(viewInverse);
  *direction = viewInverse.GetRow(0) * dx + viewInverse.GetRow(1) * dy + viewInverse.GetRow(2);
  *eye = viewInverse.GetRow(3);
}

Vec3D SvrPLine::ScrToWorld(unsigned x, unsigned y, float depth) const {
  Vec3D direction, eye;
  ScrToRay(static_cast<float>(x), static_cast<float>(y), &direction, &eye);
  if (depth == 0.0f) return eye;
  return direction * depth + eye;
}

void SvrPLine::ScrToPickLine(GeoLine3D* line, float x, float y) const {
  if (line == nullptr) return;
  Vec3D direction, eye;
  ScrToRay(x, y, &direction, &eye);
  line->Set(eye, direction * kPickDepth + eye);
}

Vec3D SvrPLine::WorldToScr(const Vec3D& p) const {
  const plat::gfx::Device* device = Device();
  if (device == nullptr) return Vec3D(0.0f, 0.0f, 0.0f);
  // The product runs world, view, projection.
  const Mat4x4 m = Tolm::FromDeviceMatrix(device->GetTransform(TransformKind::kWorld)) *
                   Tolm::FromDeviceMatrix(device->GetTransform(TransformKind::kView)) *
                   Tolm::FromDeviceMatrix(device->GetTransform(TransformKind::kProjection));
  const plat::gfx::Viewport viewport = device->GetViewport();
  // After the divide, -1..1 maps to viewport pixels with y flipped, so c.x = 0 on an 800-wide
  // viewport lands at 400.
  const float w = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3];
  const Vec3D c = (m * p) / w;
  return Vec3D((c.x + 1.0f) * (static_cast<float>(viewport.width) / 2.0f),
               (1.0f - c.y) * (static_cast<float>(viewport.height) / 2.0f), c.z);
}
