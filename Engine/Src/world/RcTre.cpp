/*
 * Loads a tree from a fixed-size binary shape file and turns it into drawable geometry: a
 * cone-shaped crown made as a triangle fan, a trunk strip below it, and crossed leaf blades above,
 * plus a box and a sphere as bounding volumes. Load decodes and checks the shape, then Build fills
 * every vertex array from it. Update moves the tree and its volumes to the position in an AniDesc.
 * Render draws at that placement and puts the world transform back afterwards. Destroy empties the
 * geometry, and Render draws nothing until Build has run again.
 */
#include "RcTre.h"

#include <algorithm>
#include <cmath>

#include "AniDesc.h"
#include "MgrRc.h"
#include "NumHelpers.h"
#include "RcFactory.h"
#include "RcTex.h"
#include "config/RcWarn.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "SvrPLine.h"
#include "platform/gfx/device.h"

namespace {

// Lets the resource factory make an RcTre for each RcType::kTre resource.
const RcRegistrar kRegisterTre(RcType::kTre, &MakeRc<RcTre>);

// The resource group that both tree textures are looked up in.
constexpr char kTexGroup[] = "Entity";

// Null when the manager's answer is not an RcTex, because of the dynamic_cast.
RcTex* FetchTex(const std::string& name) {
  return dynamic_cast<RcTex*>(MgrRc::GetInst()->GetRc(kTexGroup, name, RcType::kTex));
}

}  // namespace

// Made for type TRE, it records none of its own, as the parsers do.
RcTre::RcTre() : RcBase(RcType::kNone) {}

RcTre::~RcTre() { Destroy(); }

// Keeps m_Shape and both texture pointers; only the vertex arrays and bounding volumes go.
void RcTre::Destroy() {
  m_Leaves.clear();
  m_Trunk.clear();
  m_Cone.clear();
  m_pMainBV.reset();
  m_pViewBV.reset();
}

void RcTre::Reset() {
  Destroy();
  ClearName();
}

bool RcTre::Load(const std::string& path) { return LoadSTDIO(path); }

// The geometry is gone before the load, so a failed reload leaves a tree that Render skips.
bool RcTre::Reload() {
  Destroy();
  return Load(m_strPath + m_strFileName);
}

bool RcTre::Load(FILE* file) {
  if (file == nullptr) return false;
  // A file shorter than kFileSize makes got smaller, and Decode then refuses it.
  u8 bytes[Tolm::tre::kFileSize];
  const size_t got = std::fread(bytes, 1, sizeof bytes, file);
  Tolm::tre::TreeShape shape;
  if (!Tolm::tre::Decode(bytes, got, &shape)) {
    RcWarn("%s is not a tree file: %zu bytes, not %zu", m_strName.c_str(), got, Tolm::tre::kFileSize);
    return false;
  }
  const std::string problem = Tolm::tre::Check(shape);
  if (!problem.empty()) {
    RcWarn("%s is refused: %s", m_strName.c_str(), problem.c_str());
    return false;
  }
  // Runs only after both checks pass, so a refused file leaves the tree already loaded untouched.
  Destroy();
  m_Shape = shape;
  // Either texture may be null; Render then draws that part with no texture bound.
  m_pTrunkTex = FetchTex(shape.trunkTex);
  m_pLeafTex = FetchTex(shape.leafTex);
  Build();
  return true;
}

void RcTre::Build() {
  const Tolm::tre::TreeShape& s = m_Shape;
  const u32 sides = s.sides;
  const float h = s.trunkHeight;
  // Holds the apex, one ring vertex per side and a closing copy of the first. With 8 sides that is
  // 10 vertices, which the fan in Render draws as 8 triangles.
  m_Cone.assign(sides + 2, CVtx3D(Vec3D(), kVertexColour, Vec2D()));
  // Holds top and bottom pairs for each side plus a closing pair. With 8 sides that is 18
  // vertices, which form 16 strip triangles.
  m_Trunk.assign(2 * sides + 2, CVtx3D(Vec3D(), kVertexColour, Vec2D()));
  // Four vertices per blade.
  m_Leaves.assign(size_t{s.leafCount} * 4, CVtx3D(Vec3D(), kVertexColour, Vec2D()));

  for (u32 i = 0; i < sides; ++i) {
    const float a = static_cast<float>(i) * Tolm::kTwoPi / static_cast<float>(sides);
    const float sn = std::sin(a), cs = std::cos(a);
    m_Cone[i + 1].m_vPos = Vec3D(sn * s.topRadius, h, cs * s.topRadius);
    // The trunk's top ring reuses the crown's ring positions, so the trunk meets the crown without
    // a gap.
    m_Trunk[2 * i].m_vPos = m_Cone[i + 1].m_vPos;
    m_Trunk[2 * i + 1].m_vPos = Vec3D(sn * s.bottomRadius, 0.0f, cs * s.bottomRadius);
  }
  // The closing column sits exactly at angle 0, so the seam has no gap.
  m_Cone[sides + 1].m_vPos = Vec3D(0.0f, h, s.topRadius);
  m_Trunk[2 * sides].m_vPos = m_Cone[sides + 1].m_vPos;
  m_Trunk[2 * sides + 1].m_vPos = Vec3D(0.0f, 0.0f, s.bottomRadius);
  m_Cone[0].m_vPos = Vec3D(0.0f, h + s.coneHeight, 0.0f);

  m_Cone[0].m_vTex = Vec2D(0.5f, 0.0f);
  // The loop runs to sides inclusive so the closing column gets u = 1, and the texture wraps
  // exactly once around.
  for (u32 j = 0; j <= sides; ++j) {
    const float u = static_cast<float>(j) / static_cast<float>(sides);
    m_Cone[j + 1].m_vTex = Vec2D(u, 1.0f);
    m_Trunk[2 * j].m_vTex = Vec2D(u, 0.0f);
    m_Trunk[2 * j + 1].m_vTex = Vec2D(u, 1.0f);
  }

  // The blades' top edge sits leafLift above the crown tip.
  const float top = h + s.leafLift + s.coneHeight;
  const float w = s.leafRadius;
  for (u32 k = 0; k < s.leafCount; ++k) {
    // The angle steps by pi / leafCount, so the blades spread over half a turn. Each blade spans
    // the diameter from a to a + pi, so with 3 leaves the blades lie at 0, 60 and 120 degrees.
    const float a = static_cast<float>(k) * (Tolm::kTwoPi / (2.0f * static_cast<float>(s.leafCount)));
    const float b = a + Tolm::kPi;
    // The vertex order is top-a, bottom-a, top-b, bottom-b, which forms a two-triangle strip.
    CVtx3D* q = &m_Leaves[4 * k];
    q[0].m_vPos = Vec3D(std::sin(a) * w, top, std::cos(a) * w);
    q[1].m_vPos = Vec3D(std::sin(a) * w, top - s.leafHeight, std::cos(a) * w);
    q[2].m_vPos = Vec3D(std::sin(b) * w, top, std::cos(b) * w);
    q[3].m_vPos = Vec3D(std::sin(b) * w, top - s.leafHeight, std::cos(b) * w);
    q[0].m_vTex = Vec2D(0.0f, 0.0f);
    q[1].m_vTex = Vec2D(0.0f, 1.0f);
    q[2].m_vTex = Vec2D(1.0f, 0.0f);
    q[3].m_vTex = Vec2D(1.0f, 1.0f);
  }

  m_pMainBV = std::make_unique<GeoOBB3D>();
  m_pMainBV->Set(s.bottomRadius, h, s.bottomRadius);
  // Lifts the box's centre to half the trunk height, off the ground plane.
  m_pMainBV->AddOffset(0.0f, h * 0.5f, 0.0f);

  // The view sphere encloses the crown (its blades reach leaf radius out and
  // span leaf height below the crown's top), so a crown on screen is never culled.
  const float halfHeight = s.leafHeight * 0.5f;
  m_pViewBV = std::make_unique<GeoSphere3D>();
  // The radius is the distance from the blades' mid-height on the axis to a blade corner. With
  // leafRadius 3 and leafHeight 8 it is sqrt(9 + 16) = 5, centred 4 below the top.
  m_pViewBV->SetRad(std::sqrt(w * w + halfHeight * halfHeight));
  m_pViewBV->AddOffset(0.0f, top - halfHeight, 0.0f);
  m_pViewBV->SetRot(0.0f, 0.0f, 0.0f);
}

bool RcTre::Update(float, void* param) {
  const AniDesc* desc = static_cast<const AniDesc*>(param);
  // A null parameter changes nothing and still reports success.
  if (desc == nullptr) return true;
  m_mPlacement.SetTranslate(desc->vPos);
  if (m_pMainBV != nullptr) m_pMainBV->SetPos(desc->vPos);
  if (m_pViewBV != nullptr) m_pViewBV->SetPos(desc->vPos);
  return true;
}

void RcTre::Render(float elapsed) {
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  // An empty trunk means nothing has been built yet, or the geometry was destroyed.
  if (device == nullptr || m_Trunk.empty()) return;
  using plat::gfx::PrimitiveType;
  using plat::gfx::RenderState;
  SvrPLine* pipeline = SvrPLine::GetInst();
  Mat4x4 saved;
  // The world transform is saved here and restored at the end, so later draws are not placed at
  // this tree.
  pipeline->GetTM(SvrPLine::kWorld, &saved);
  pipeline->SetTM(SvrPLine::kWorld, &m_mPlacement);
  device->SetRenderState(RenderState::kAlphaTestEnable, 1);
  if (m_pTrunkTex != nullptr) {
    m_pTrunkTex->Update(0u, nullptr);
  } else {
    device->SetTexture(nullptr);
  }
  device->SetVertexFormat(CVtx3D::kFVF);
  const u32 sides = m_Shape.sides;
  // A fan of `sides` triangles draws the crown; the strip after it draws 2 * sides trunk
  // triangles.
  device->DrawPrimitiveUP(PrimitiveType::kTriangleFan, sides, m_Cone.data(), sizeof(CVtx3D));
  device->DrawPrimitiveUP(PrimitiveType::kTriangleStrip, 2 * sides, m_Trunk.data(), sizeof(CVtx3D));
  if (m_pLeafTex != nullptr) {
    m_pLeafTex->Update(0u, nullptr);
  } else {
    device->SetTexture(nullptr);
  }
  // Culling is turned off so the flat blades show from both sides, and is set back to
  // counter-clockwise after them.
  device->SetRenderState(RenderState::kCullMode, plat::gfx::cull::kNone);
  for (size_t k = 0; k + 4 <= m_Leaves.size(); k += 4) {
    device->DrawPrimitiveUP(PrimitiveType::kTriangleStrip, 2, &m_Leaves[k], sizeof(CVtx3D));
  }
  device->SetRenderState(RenderState::kCullMode, plat::gfx::cull::kCcw);
  device->SetRenderState(RenderState::kAlphaTestEnable, 0);
  pipeline->SetTM(SvrPLine::kWorld, &saved);
  if (SvrEnv::GetInst()->m_bShowBV) {
    if (m_pMainBV != nullptr) m_pMainBV->Render(elapsed);
    if (m_pViewBV != nullptr) m_pViewBV->Render(elapsed);
  }
}

// Answers the box for "Main", the sphere for "View" and null for any other name, including before
// Build.
GeoBase3D* RcTre::FindBV(const std::string& name) const {
  if (name == "Main") return m_pMainBV.get();
  if (name == "View") return m_pViewBV.get();
  return nullptr;
}

// Marks both textures as in use, skipping any that were not found.
void RcTre::ImplicitCacheLoad() {
  if (m_pTrunkTex != nullptr) m_pTrunkTex->Used(true);
  if (m_pLeafTex != nullptr) m_pLeafTex->Used(true);
}
