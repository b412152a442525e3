/*
 * Provides the shared base for entities drawn from a series of models. Create in a subclass calls
 * ReadCommon for the section, name and animation speed, then calls TakeModels with the model
 * names. TakeModels fetches each model from the resource manager and shows the first. Show makes a
 * model current and takes the main, view and sub volumes from that model. It also restarts the
 * frame counter from the model's bone animation length. Update and Render then pose and draw the
 * current model from the entity's position, rotation and counter frame.
 */
#include "EntModelBased.h"

#include "AniDesc.h"
#include "world/DescKeys.h"
#include "GeoBase3D.h"
#include "MgrRc.h"
#include "RcBone.h"
#include "RcMdl.h"
#include "SvrD3D.h"
#include "platform/gfx/device.h"

namespace {

unsigned FrameCount(const RcMdl* model) {
  // A model without bones has zero frames.
  return model != nullptr && model->GetBone() != nullptr ? model->GetBone()->GetAniFrame() : 0u;
}

}  // namespace

bool EntModelBased::ReadCommon(const _EntDesc* desc, std::string* section) {
  if (desc == nullptr) return false;
  // Type and SubType are stored before any check, so a refused entity still reports them.
  m_dwType = desc->Type;
  m_dwSubType = desc->SubType;
  *section = GetRcCgName(static_cast<unsigned short>(desc->Type), static_cast<unsigned short>(desc->SubType));
  if (desc->pDesc == nullptr) return world_desc::Refuse(*section, "no description file");
  desc->pDesc->GetValueString(m_strName, *section, "Name");
  // Name and AniSpeed are optional; missing keys leave the previous values.
  desc->pDesc->GetValueFloat(m_fAniSpeed, *section, "AniSpeed");
  return true;
}

bool EntModelBased::TakeModels(const std::string& section, const std::string& group,
                               const std::vector<std::string>& names) {
  if (names.empty()) return world_desc::Refuse(section, "no MDL0");
  MgrRc* manager = MgrRc::GetInst();
  for (const std::string& name : names) {
    // Null results are kept in the list so that index i still matches MDLi for ChgShape. Only the
    // first model has to load.
    m_Models.push_back(dynamic_cast<RcMdl*>(manager->GetRc(group, name, RcType::kMdl)));
  }
  if (m_Models.front() == nullptr) {
    m_Models.clear();
    return world_desc::Refuse(section, "its first model cannot be loaded");
  }
  Show(m_Models.front());
  return true;
}

void EntModelBased::Show(RcMdl* model) {
  m_pCurMdl = model;
  // Every volume comes from the shown model, sub volumes too: keeping the
  // previous model's would leave collisions against a shape no longer shown.
  m_pMainBV = model->FindBV("Main");
  m_pViewBV = model->FindBV("View");
  // Looks up volumes named Main0 up to one below kSubBVCount. Subclasses that clear m_bSubVolumes
  // get no sub volumes.
  for (unsigned i = 0; i < kSubBVCount; ++i) {
    m_pSubBV[i] = m_bSubVolumes ? model->FindBV(Tolm::MakeFS("Main%u", i)) : nullptr;
  }
  // Changing shape restarts the animation, using the new model's frame count and the stored speed.
  m_Counter.Reset(FrameCount(model), m_fAniSpeed);
}

void EntModelBased::Destroy() {
  m_Models.clear();
  m_pCurMdl = nullptr;
  m_pMainBV = nullptr;
  m_pViewBV = nullptr;
  for (GeoBase3D*& sub : m_pSubBV) sub = nullptr;
}

RcMdl* EntModelBased::ChgShape(unsigned short i) {
  // A missing or failed model returns null and keeps the current shape.
  if (i >= m_Models.size() || m_Models[i] == nullptr) return nullptr;
  Show(m_Models[i]);
  return m_pCurMdl;
}

bool EntModelBased::Update(float elapsed, void*) {
  if (m_pCurMdl == nullptr) return false;
  AniDesc pose;
  pose.vPos = m_vPos;
  pose.vRot = m_vRot;
  // The frame comes from the counter, which advances by elapsed; the model gets the same elapsed
  // time.
  pose.dwFrame = m_Counter.UpdateFrame(elapsed);
  return m_pCurMdl->Update(elapsed, &pose);
}

void EntModelBased::Render(float) {
  if (m_pCurMdl != nullptr) {
    // Zero elapsed re-poses the model at its current frame without advancing the animation.
    Update(0.0f, nullptr);
    using plat::gfx::RenderState;
    SvrD3D::GetInst()->SetRenderState(RenderState::kAlphaTestEnable, 1);
    // Alpha blending is turned on only while the entity is marked as blocking the view. Both
    // states are switched off again after the draw.
    const bool blend = GetFlag(kFlagObstruct) != 0;
    if (blend) SvrD3D::GetInst()->SetRenderState(RenderState::kAlphaBlendEnable, 1);
    m_pCurMdl->Render(0.0f);
    if (blend) SvrD3D::GetInst()->SetRenderState(RenderState::kAlphaBlendEnable, 0);
    SvrD3D::GetInst()->SetRenderState(RenderState::kAlphaTestEnable, 0);
  }
  // ClrFlag runs after every Render, whether or not a model is shown.
  ClrFlag();
}

bool EntModelBased::ProjectToXZPlane(Tolm::Rect* rect) {
  if (m_pMainBV == nullptr || rect == nullptr) return false;
  m_pMainBV->ProjectToXZPlane(rect);
  return true;
}

bool EntModelBased::RayIntersect(GeoLine3D* line, Vec3D* point) {
  return m_pMainBV != nullptr && line != nullptr && m_pMainBV->IntersectLine(line, point);
}

void EntModelBased::ImplicitCacheLoad() {
  for (RcMdl* model : m_Models) {
    if (model != nullptr) model->Used(true);
  }
}

// Called when the entity blocks the camera's view; the mark decides blending in Render.
void EntModelBased::OnObstructFOV() { SetFlag(kFlagObstruct); }
