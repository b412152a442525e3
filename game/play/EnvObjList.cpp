/*
 * Keeps the objects' collision volumes at their objects' places each frame and marks which objects
 * the camera sees. For each seen object it runs mouse picking, the view-blocking test, collision
 * with the character and the object's own update, except for objects of the static-effect style or
 * style 6. The `picked` result threads through the loop, so once an object has taken the pointer,
 * later misses leave the character's stop-object mark alone. Render draws only seen objects, with
 * linear texture filtering, and restores point filtering afterwards.
 */
#include "EnvObjList.h"

#include <algorithm>
#include <list>

#include "Camera.h"
#include "EntBase.h"
#include "EnvCollider.h"
#include "GeoAABB3D.h"
#include "GeoBase3D.h"
#include "GeoLine3D.h"
#include "GeoOBB3D.h"
#include "GeoSphere3D.h"
#include "PickPointer.h"
#include "SvrD3D.h"
#include "ViewFrustum.h"
#include "platform/gfx/device.h"

namespace {

constexpr unsigned kInViewBit = 4;  // flag 0x10
constexpr u32 kStyleInert = 6;

// Objects of these styles are only marked seen or unseen; the list never picks, collides or
// updates them.
bool TakesPartInViewOnly(u32 style) { return style == EntBase::kStyleStaticEffect || style == kStyleInert; }

// Without a device no stage state is set.
void SetFilters(u32 filter) {
  if (plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev()) {
    device->SetStageState(plat::gfx::StageState::kMinFilter, filter);
    device->SetStageState(plat::gfx::StageState::kMagFilter, filter);
  }
}

// The top of a volume placed at the object's position, by the volume's own
// shape; false for a shape that has no top to stand on.
bool TopOf(GeoBase3D* volume, const Vec3D& at, float* top) {
  // OBB: the highest corner y plus the object's y. Sphere: object y + offset y + radius, e.g. 10 +
  // 1 + 0.5 = 11.5. AABB: its stored max y, with no offset added.
  switch (volume->GetType()) {
    case kGeoOBB: {
      Vec3D corners[8];
      static_cast<GeoOBB3D*>(volume)->GetCornerVtx(corners);
      float highest = corners[0].y;
      for (const Vec3D& corner : corners) highest = std::max(highest, corner.y);
      *top = highest + at.y;
      return true;
    }
    case kGeoSphere:
      *top = at.y + volume->GetOffset().y + static_cast<GeoSphere3D*>(volume)->GetRad();
      return true;
    case kGeoAABB:
      *top = static_cast<GeoAABB3D*>(volume)->GetMax(1);
      return true;
    default:
      return false;
  }
}

}  // namespace

EnvObjList::EnvObjList() : EntList("EnvObjList") {}

EnvObjList::~EnvObjList() = default;

bool EnvObjList::Create(void*) {
  u8 owning = 0;
  return EntList::Create(&owning);
}

bool EnvObjList::IsSeen(EntBase* object) {
  if (object->CheckName(kAlwaysSeenName)) return true;
  Camera* camera = Camera::GetInst();
  GeoBase3D* main = object->GetMainBV();
  // OBB volumes use the camera's volume test; any other shape tests only the object's position
  // against the frustum, and no frustum means unseen.
  if (main->GetType() == kGeoOBB) return camera->IsVisible(static_cast<GeoOBB3D*>(main));
  const ViewFrustum* frustum = camera->GetVF();
  return frustum != nullptr && frustum->PointInFrustum(object->GetPos());
}

bool EnvObjList::Update(float elapsed, void* param) {
  auto* character = static_cast<EnvCollider*>(param);
  if (character != nullptr) {
    // The character's volume follows the character before this frame's collision tests.
    if (GeoBase3D* volume = character->GetMainVolume()) volume->SetPos(character->GetPosition());
  }
  Camera* camera = Camera::GetInst();
  GeoLine3D cameraLine(camera->GetPos(), camera->GetAt());
  PickPointer pointer;
  pointer.Read(m_pWindows);
  // Cleared once per frame; Collide sets it again while the character stands on an object.
  if (character != nullptr) character->SetOnObject(false);
  bool picked = false;

  for (EntBase* object : *GetList()) {
    GeoBase3D* main = object->GetMainBV();
    if (main == nullptr) continue;
    // Volumes follow their objects even when the object turns out unseen.
    main->SetPos(object->GetPos());
    main->SetRot(object->GetRot());
    if (!IsSeen(object)) {
      object->ClrFlag(kInViewBit);
      continue;
    }
    object->SetFlag(kInViewBit);
    if (TakesPartInViewOnly(object->GetStyle())) continue;
    picked = PickAndObstruct(object, pointer, &cameraLine, picked, character);
    Collide(object, character);
    object->Update(elapsed, param);
  }
  return true;
}

bool EnvObjList::PickAndObstruct(EntBase* object, PickPointer& pointer, GeoLine3D* cameraLine, bool picked,
                                 EnvCollider* character) {
  const u32 x = static_cast<u32>(pointer.x), y = static_cast<u32>(pointer.y);
  // Items test their view volume, not the main one, and never touch the obstruction or stop-object
  // marks.
  if (object->GetStyle() == EntBase::kStyleItem) {
    GeoBase3D* view = object->GetViewBV();
    if (view == nullptr || !view->IntersectLine(&pointer.line, nullptr)) {
      object->OnCurserOver(false, x, y);
      return picked;
    }
    if (pointer.clicked) {
      object->OnClicked(pointer.kind, 0, x, y);
    } else {
      object->OnCurserOver(true, x, y);
    }
    return true;
  }
  // The camera line runs from the camera to its look-at point; an object whose view volume crosses
  // it is told it blocks the view.
  if (GeoBase3D* view = object->GetViewBV()) {
    view->SetPos(object->GetPos());
    if (view->IntersectLine(cameraLine, nullptr)) object->OnObstructFOV();
  }
  const bool stops = object->IsCharStopProp();
  if (!object->GetMainBV()->IntersectLine(&pointer.line, nullptr)) {
    // Cleared only while no earlier object took the pointer this frame.
    if (!picked && stops && character != nullptr) character->SetOverStopObject(false);
    object->OnCurserOver(false, x, y);
    return picked;
  }
  if (pointer.clicked) {
    object->OnClicked(pointer.kind, 0, x, y);
  } else {
    if (stops && character != nullptr) character->SetOverStopObject(true);
    object->OnCurserOver(true, x, y);
  }
  return true;
}

void EnvObjList::Collide(EntBase* object, EnvCollider* character) {
  if (character == nullptr) return;
  GeoBase3D* volume = character->GetMainVolume();
  if (volume == nullptr) return;
  std::list<GeoBase3D*> touched;
  object->GetCollisionBV(volume, &touched);
  for (GeoBase3D* shape : touched) character->OnCollide(object, shape);
  // Standing needs at least one touched volume and the stand-on command.
  if (touched.empty() || object->GetCmd() != kCmdStandOn) return;
  // Sub volume 0 gives the top when present, else the main volume.
  GeoBase3D* top = object->GetSubBV(0);
  if (top == nullptr) top = object->GetMainBV();
  float y = 0.0f;
  if (!TopOf(top, object->GetPos(), &y)) return;
  const Vec3D at = character->GetPosition();
  // Only the height changes; x and z stay where the collision left them.
  character->SetPosition(Vec3D(at.x, y, at.z));
  character->SetOnObject(true);
}

void EnvObjList::Render(float elapsed) {
  SetFilters(plat::gfx::texfilter::kLinear);
  for (EntBase* object : *GetList()) {
    if (object->GetFlag(kInViewBit) != 0) object->Render(elapsed);
  }
  SetFilters(plat::gfx::texfilter::kPoint);
}

EntBase* EnvObjList::PickByStyle(GeoLine3D* line, u32 style) {
  for (EntBase* object : *GetList()) {
    if (object->GetStyle() != style) continue;
    // Each candidate gets a zero-time update with no character before its ray test; the first hit
    // in list order wins.
    object->Update(0.0f, nullptr);
    if (object->RayIntersect(line, nullptr)) return object;
  }
  return nullptr;
}
