/*
 * Base scene entity. It stores position and rotation and provides do-nothing virtual hooks for
 * derived types to override. It tests rays and shapes against its main, view and sub bounding
 * volumes, and forwards sound requests to the sound server. On destruction it unlinks itself from
 * the global quadtree if any leaf still lists it.
 */
#include "EntBase.h"

#include "GeoBase3D.h"
#include "QuadTree.h"
#include "SvrPlaySound.h"

EntBase::EntBase() = default;

EntBase::~EntBase() {
  // Removal before delete is the owner's duty; this covers an owner that forgot.
  while (m_dwQuadTreeLeaves > 0) {
    // Each pass removes at most one listing from each leaf, so an entity added more than once
    // needs more than one pass. Comparing the count before and after stops the loop when a pass
    // removes nothing.
    const u32 before = m_dwQuadTreeLeaves;
    QuadTree::GetInst()->Remove(this);
    if (m_dwQuadTreeLeaves == before) break;  // listed only in nodes no longer linked
  }
}

// The base class reports failure, so a derived type that needs setup must override this.
bool EntBase::Create(void*) { return false; }
void EntBase::Destroy() {}
void EntBase::Reset() {}
bool EntBase::Update(float, void*) { return true; }
void EntBase::Render(float) {}
void EntBase::Log() {}

std::string EntBase::GetRcCgName(unsigned short, unsigned short) { return std::string(); }
void EntBase::SetColor(unsigned int) {}

void EntBase::SetPos(float x, float y, float z) { m_vPos.Set(x, y, z); }
void EntBase::SetPos(const Vec3D& v) { m_vPos = v; }
void EntBase::AddPos(float x, float y, float z) { m_vPos.Move(x, y, z); }
void EntBase::AddPos(const Vec3D& v) { m_vPos += v; }
Vec3D EntBase::GetPos() { return m_vPos; }
void EntBase::SetRot(float x, float y, float z) { m_vRot.Set(x, y, z); }
void EntBase::SetRot(const Vec3D& v) { m_vRot = v; }
void EntBase::AddRot(float x, float y, float z) { m_vRot.Move(x, y, z); }
void EntBase::AddRot(const Vec3D& v) { m_vRot += v; }
Vec3D EntBase::GetRot() { return m_vRot; }

// Returning false here makes QuadTreeNode::Add refuse the entity at any inner node, so only types
// that override this can enter the tree below a leaf.
bool EntBase::ProjectToXZPlane(Tolm::Rect*) { return false; }
bool EntBase::RayIntersect(GeoLine3D*, Vec3D*) { return false; }
EntBase* EntBase::Intersect(EntBase*, Vec3D*) { return nullptr; }
void EntBase::ImplicitCacheLoad() {}

bool EntBase::IsSameKind(const EntBase* other) const {
  return other != nullptr && m_dwType == other->m_dwType && m_dwSubType == other->m_dwSubType;
}

// Commands 1 and 4 through 10 inclusive count; for example 3 gives false and 7 gives true.
bool EntBase::IsCharStopProp() const { return m_dwCmd == 1 || (m_dwCmd >= 4 && m_dwCmd <= 10); }

bool EntBase::RayIntersectMain(GeoLine3D* line, Vec3D* point) {
  return m_pMainBV != nullptr && line != nullptr && m_pMainBV->IntersectLine(line, point);
}

bool EntBase::RayIntersectView(GeoLine3D* line) {
  return m_pViewBV != nullptr && line != nullptr && m_pViewBV->IntersectLine(line, nullptr);
}

// Returns 0 when there is no main volume, no shape, or the main volume misses. It returns 1 when
// there are no sub volumes, after listing the main volume. It returns 2 when the sub volumes were
// tested, even if none hit. The sub volumes end at the first null slot, and a null out still gets
// the code.
u16 EntBase::GetCollisionBV(GeoBase3D* shape, std::list<GeoBase3D*>* out) {
  if (m_pMainBV == nullptr || shape == nullptr || !m_pMainBV->Intersect(shape, nullptr)) return 0;
  if (m_pSubBV[0] == nullptr) {
    if (out != nullptr) out->push_back(m_pMainBV);
    return 1;
  }
  for (GeoBase3D* sub : m_pSubBV) {
    if (sub == nullptr) break;
    // Sub volumes are moved to the entity's current position and rotation before each test.
    sub->SetPos(m_vPos);
    sub->SetRot(m_vRot);
    if (sub->Intersect(shape, nullptr) && out != nullptr) out->push_back(sub);
  }
  return 2;
}

void EntBase::PlaySnd(const std::string& name, unsigned short once) { SvrPlaySound::GetInst()->PlaySound(name, once, 0); }
void EntBase::StopSnd(const std::string& name) { SvrPlaySound::GetInst()->Stop(name, 0); }
