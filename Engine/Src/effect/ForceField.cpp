/*
 * Keeps a spherical force field that pushes sprite or vertex positions, draws it as an axis gizmo
 * plus a sphere of its radius, and saves and loads its parameters through the effect file Reader
 * and Writer. Load ends by calling Create, so a loaded field always gets gizmos rebuilt from the
 * loaded values.
 */
#include <cstring>

#include "EffectFile.h"
#include "EmitterBase.h"
#include "EmitterSprite.h"
#include "GeoAxis3D.h"
#include "GeoSphere3D.h"

using Tolm::effect_file::Reader;
using Tolm::effect_file::Writer;

_ForceFieldBase::_ForceFieldBase() = default;

// The qualified call runs this class's Destroy directly rather than through virtual dispatch.
_ForceFieldBase::~_ForceFieldBase() { _ForceFieldBase::Destroy(); }

bool _ForceFieldBase::Create(const Vec3D& position, const Vec3D& force, float radius, float extra) {
  m_vPosition = position;
  m_vForce = force;
  m_fRadius = radius;
  m_fExtra = extra;
  BuildGizmos();
  return true;
}

void _ForceFieldBase::BuildGizmos() {
  // The two cross products give axes at right angles to the force, so the gizmo's third axis lies
  // along the force.
  const Vec3D a = Vec3D(0, 1, 0) ^ m_vForce;
  const Vec3D b = m_vForce ^ a;
  m_pAxis = std::make_unique<GeoAxis3D>(a, b, m_vForce, m_vPosition);
  m_pAxis->SetGridNumber(10);
  m_pSphere = std::make_unique<GeoSphere3D>();
  m_pSphere->SetRad(m_fRadius);
  m_pSphere->SetPos(m_vPosition.x, m_vPosition.y, m_vPosition.z);
}

void _ForceFieldBase::Push(Vec3D& p) const {
  // A zero radius turns the field off and keeps the division below from dividing by zero.
  if (m_fRadius == 0.0f) return;
  const float d = (p - m_vForce).Mag();
  // The push grows linearly with d: with radius 4 and d 2, half of m_vForce is added.
  if (d < m_fRadius) p += m_vForce * (d / m_fRadius);
}

bool _ForceFieldBase::ApplyToSprites(std::vector<_Sprite>& sprites) {
  for (_Sprite& s : sprites) Push(s.vPos);
  return true;
}

bool _ForceFieldBase::ApplyToVertices(CVtx3D* vertices, int count) {
  if (vertices == nullptr) return false;
  for (int i = 0; i < count; ++i) Push(vertices[i].m_vPos);
  return true;
}

void _ForceFieldBase::Render(float) {
  if (m_pAxis) m_pAxis->Render(0.0f);
  if (m_pSphere) m_pSphere->Render(0.0f);
}

void _ForceFieldBase::Destroy() {
  m_pAxis.reset();
  m_pSphere.reset();
}

bool _ForceFieldBase::Save(Writer& out) const {
  out.Write(m_szName, sizeof m_szName);
  out.Vec(m_vPosition);
  out.Vec(m_vForce);
  out.F32(m_fRadius);
  out.F32(m_fExtra);
  return !out.Failed();
}

bool _ForceFieldBase::Load(Reader& in) {
  char name[30];
  Vec3D position, force;
  float radius = 0.0f, extra = 0.0f;
  // Everything is read into locals first, so a failed read leaves the current field unchanged.
  in.Name(name);
  in.Vec(&position);
  in.Vec(&force);
  in.F32(&radius);
  in.F32(&extra);
  if (in.Failed()) return false;
  std::memcpy(m_szName, name, sizeof name);
  return Create(position, force, radius, extra);
}

bool _ForceFieldBase::Save(FILE* file) {
  if (file == nullptr) return false;
  Writer out(file);
  return Save(out);
}

bool _ForceFieldBase::Load(FILE* file) {
  if (file == nullptr) return false;
  Reader in(file);
  return Load(in);
}

void _ForceFieldBase::Setname(const std::string& name) {
  Tolm::effect_file::CopyName(m_szName, sizeof m_szName, name.c_str());
}
