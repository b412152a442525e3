/*
 * Implements trees and grass. A tree reads one TRE0 key and takes a tree resource and its Main and
 * View volumes from the description's resource group. Its Update passes only the position, and its
 * Render blends while the view is blocked. Grass reuses the model-based path of ReadCommon and
 * TakeModels, with only the last MDL entry kept and no sub volumes. Both refuse the entity when
 * their description or first resource is missing.
 */
#include "EntTree.h"

#include "AniDesc.h"
#include "world/DescKeys.h"
#include "GeoBase3D.h"
#include "MgrRc.h"
#include "RcMdl.h"
#include "RcTre.h"
#include "SvrD3D.h"
#include "platform/gfx/device.h"

EntTree::EntTree() { m_dwStyle = kStyleTree; }

EntTree::~EntTree() { Destroy(); }

std::string EntTree::GetRcCgName(unsigned short type, unsigned short subType) {
  return Tolm::MakeFS("EntTree_%d_%d", type, subType);
}

bool EntTree::Create(void* param) {
  const _EntDesc* desc = static_cast<const _EntDesc*>(param);
  if (desc == nullptr) return false;
  m_dwType = desc->Type;
  m_dwSubType = desc->SubType;
  const std::string section =
      GetRcCgName(static_cast<unsigned short>(desc->Type), static_cast<unsigned short>(desc->SubType));
  if (desc->pDesc == nullptr) return world_desc::Refuse(section, "no description file");
  desc->pDesc->GetValueString(m_strName, section, "Name");
  std::string treeName;
  // A tree uses only TRE0; further numbered keys are not read.
  if (!desc->pDesc->GetValueString(treeName, section, "TRE0")) return world_desc::Refuse(section, "no TRE0");
  // A tree file has no stand-in: one that cannot be read leaves the tree out
  // rather than stopping the land.
  RcGroup* group = MgrRc::GetInst()->AddGp(desc->strGroup);
  // A missing group or a failed load gives a null tree, which refuses the entity.
  m_pTree = group != nullptr ? dynamic_cast<RcTre*>(group->Get(treeName, RcType::kTre)) : nullptr;
  if (m_pTree == nullptr) return world_desc::Refuse(section, "its tree file cannot be loaded");
  // Volumes come from the tree resource, so picking and projection fail when it has no Main
  // volume.
  m_pMainBV = m_pTree->FindBV("Main");
  m_pViewBV = m_pTree->FindBV("View");
  return true;
}

bool EntTree::Update(float elapsed, void*) {
  if (m_pTree == nullptr) return false;
  AniDesc place;
  // Only the position is passed, so a tree's m_vRot has no effect on its pose.
  place.vPos = m_vPos;
  return m_pTree->Update(elapsed, &place);
}

void EntTree::Render(float elapsed) {
  if (m_pTree != nullptr) {
    Update(0.0f, nullptr);
    plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
    // Blending is skipped when no device is available, and the tree is still drawn.
    const bool blend = GetFlag(kFlagObstruct) != 0 && device != nullptr;
    if (blend) device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 1);
    m_pTree->Render(elapsed);
    if (blend) device->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 0);
  }
  ClrFlag();
}

bool EntTree::ProjectToXZPlane(Tolm::Rect* rect) {
  if (m_pMainBV == nullptr || rect == nullptr) return false;
  m_pMainBV->ProjectToXZPlane(rect);
  return true;
}

bool EntTree::RayIntersect(GeoLine3D* line, Vec3D* point) {
  return m_pMainBV != nullptr && line != nullptr && m_pMainBV->IntersectLine(line, point);
}

void EntTree::ImplicitCacheLoad() {
  if (m_pTree != nullptr) m_pTree->Used(true);
}

// Keeps the mouse-over flag set while the cursor is over the tree, and clears it when the cursor
// leaves.
void EntTree::OnCurserOver(bool over, u32, u32) {
  if (over) {
    SetFlag(kFlagMouseOver);
  } else {
    ClrFlag(kFlagMouseOver);
  }
}

void EntTree::OnObstructFOV() { SetFlag(kFlagObstruct); }

EntGrass::EntGrass() {
  // Grass is given the building style and takes no sub volumes from its model.
  m_dwStyle = kStyleBuilding;
  m_bSubVolumes = false;
}

EntGrass::~EntGrass() { Destroy(); }

std::string EntGrass::GetRcCgName(unsigned short type, unsigned short subType) {
  return Tolm::MakeFS("EntGrass_%d_%d", type, subType);
}

bool EntGrass::Create(void* param) {
  const _EntDesc* desc = static_cast<const _EntDesc*>(param);
  std::string section;
  if (!ReadCommon(desc, &section)) return false;
  std::vector<std::string> names = world_desc::ReadSeries(desc->pDesc, section, "MDL");
  // Each model named replaces the one before: the grass shows the last.
  if (names.size() > 1) names.erase(names.begin(), names.end() - 1);
  return TakeModels(section, desc->strGroup, names);
}
