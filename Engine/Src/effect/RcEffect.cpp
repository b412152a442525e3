/*
 * Wraps an effect object of one kind - point, streak or sprite emitter, ASE animation or group -
 * chosen by a kind word at the start of the file. Load reads that word and creates the matching
 * object, reopening ASE files through their own path loader. Update adds up elapsed time and Tick
 * forwards an update to the object once the update interval is passed; Render hands m_mTransform
 * to the object before drawing it.
 */
#include "RcEffect.h"

#include <cmath>

#include "EffectFile.h"
#include "EmitterMultiple.h"
#include "EmitterPoint.h"
#include "EmitterSprite.h"
#include "NumHelpers.h"
#include "RcASE.h"
#include "RcFactory.h"
#include "kernel/ScopedEngineDir.h"
#include "Vec2D.h"
#include "platform/sys/file.h"

namespace {
// Registers this type with the resource factory during static initialisation.
const RcRegistrar kRegisterEffect(RcType::kEffect, &MakeRc<RcEffect>);

// Makes the object of one kind and reads it from the stream.
template <class Object>
bool LoadInto(std::unique_ptr<Object>& slot, FILE* file) {
  slot = std::make_unique<Object>();
  if (slot->Load(file)) return true;
  // On failure the slot is emptied, so GetEmitter and HasObject never see a half-loaded object.
  slot.reset();
  return false;
}
}  // namespace

RcEffect::RcEffect() : RcBase(RcType::kNone) {}

RcEffect::~RcEffect() { RcEffect::Destroy(); }

EmitterBase* RcEffect::GetEmitter() const {
  // Point wins over streak and streak over sprite; Load destroys everything first, so only one of
  // them is normally set.
  if (m_pPoint) return m_pPoint.get();
  if (m_pStreak) return m_pStreak.get();
  if (m_pSprite) return m_pSprite.get();
  return nullptr;
}

bool RcEffect::HasObject() const { return GetEmitter() != nullptr || m_pAse || m_pGroup; }

void RcEffect::Destroy() {
  m_pPoint.reset();
  m_pStreak.reset();
  m_pSprite.reset();
  m_pAse.reset();
  m_pGroup.reset();
}

void RcEffect::Reset() {
  if (EmitterBase* emitter = GetEmitter()) {
    emitter->Reset();
  } else if (m_pAse) {
    m_pAse->Reset();
  } else if (m_pGroup) {
    m_pGroup->Reset();
  }
  m_fElapsed = 0.0f;
}

bool RcEffect::Load(FILE* file) {
  if (file == nullptr) return false;
  // Destroying first means a previous object never survives a new load, even one that fails.
  Destroy();
  Tolm::effect_file::Reader in(file);
  u32 kind = 0;
  if (!in.U32(&kind)) return false;
  switch (kind) {
    case EffectKind::kPoint:
      // The kind word is already consumed, so the object reads from just past it.
      return LoadInto(m_pPoint, file);
    case EffectKind::kStreak:
      return LoadInto(m_pStreak, file);
    case EffectKind::kSprite:
      return LoadInto(m_pSprite, file);
    case EffectKind::kAse:
      return LoadInto(m_pAse, file);
    case EffectKind::kGroup:
      return LoadInto(m_pGroup, file);
    default:
      return true;  // a kind of no object: the effect updates and draws nothing
  }
}

bool RcEffect::Load(const std::string& path) {
  if (path.empty()) return false;
  Destroy();
  RecordName(path);
  m_strFile = m_strFileName;
  ScopedEngineDir dir;
  if (!dir.Enter(m_strPath)) return false;
  plat::sys::StdioFile file(plat::sys::OpenStdio(m_strFileName, "rb"));
  if (!file) return false;
  Tolm::effect_file::Reader in(file.get());
  u32 kind = 0;
  if (!in.U32(&kind)) return false;
  // RcASE::Load reads and skips the kind word itself, so ASE files are reopened by name after this
  // handle is closed.
  if (kind == EffectKind::kAse) {
    file.reset();
    m_pAse = std::make_unique<RcASE>();
    if (m_pAse->Load(m_strFileName)) return true;
    m_pAse.reset();
    return false;
  }
  // Rewinding lets Load(FILE*) read the kind word again.
  std::rewind(file.get());
  return Load(file.get());
}

bool RcEffect::Reload() {
  Destroy();
  return Load(m_strName);
}

bool RcEffect::Update(float elapsed, void* param) {
  m_fElapsed += elapsed;
  return Tick(elapsed, param);
}

bool RcEffect::Tick(float elapsed, void* param) {
  // Nothing runs until the summed time passes the interval; with interval 0, any positive total
  // updates.
  if (m_fElapsed <= m_fUpdateInterval) return true;
  bool running = true;
  if (EmitterBase* emitter = GetEmitter()) {
    // The object gets this call's elapsed time, not the summed total.
    running = emitter->Update(elapsed, param);
  } else if (m_pAse) {
    running = m_pAse->Update(elapsed, param);
  } else if (m_pGroup) {
    running = m_pGroup->Update(elapsed, param);
  }
  // On a finished object the summed time is kept and false is returned.
  if (!running) return false;
  m_fElapsed = 0.0f;
  return true;
}

bool RcEffect::Update(float elapsed, const Mat4x4* matrix, const Vec3D& direction, const Vec3D& position,
                      unsigned char mode) {
  m_fElapsed += elapsed;
  // Modes above 2 only add to the elapsed time.
  if (mode > 2) return true;
  Vec3D heading = mode == 0 ? Vec3D(0, -1000, 0) : direction;
  heading.Normalize();
  // Quarter turn added to the heading angle in the XZ plane, then applied as a rotation about Y by
  // its negative.
  const float angle = Vec2D(heading.x, heading.z).Angle() + Tolm::kHalfPi;
  m_mTransform.SetIdentity();
  m_mTransform.SetRotY(-angle);
  m_mTransform.SetRow(3, position);
  // Mode 0 without a matrix is placed as mode 2 would be.
  if (matrix != nullptr && mode != 2) m_mTransform = *matrix * m_mTransform;
  // Mode 1 only places the effect and does not advance it.
  if (mode == 1) return true;
  return Tick(elapsed, nullptr);
}

void RcEffect::Render(float elapsed) {
  if (EmitterBase* emitter = GetEmitter()) {
    // The transform is handed over before every draw because RcASE::Render resets its own to
    // identity afterwards.
    emitter->SetTransform(&m_mTransform);
    emitter->Render(elapsed);
  } else if (m_pAse) {
    m_pAse->SetTransform(&m_mTransform);
    m_pAse->Render(elapsed);
  } else if (m_pGroup) {
    m_pGroup->SetTransform(&m_mTransform);
    m_pGroup->Render(elapsed);
  }
}

void RcEffect::SetPos(float x, float y, float z) {
  const Vec3D v(x, y, z);
  SetPos(&v);
}

void RcEffect::SetPos(const Vec3D* position) {
  if (position == nullptr) return;
  if (EmitterBase* emitter = GetEmitter()) {
    emitter->SetOrigin(position);
  } else if (m_pAse) {
    Mat4x4 placed;
    placed.SetTranslate(*position);
    // This translation lasts until Render hands m_mTransform to the ASE object.
    m_pAse->SetTransform(&placed);
  } else if (m_pGroup) {
    m_pGroup->SetOrigin(position);
  }
}

void RcEffect::SetPosOffset(float x, float y, float z) {
  const Vec3D v(x, y, z);
  SetPosOffset(&v);
}

void RcEffect::SetPosOffset(const Vec3D* offset) {
  if (offset == nullptr) return;
  if (EmitterBase* emitter = GetEmitter()) {
    emitter->SetOriginMov(offset);
  } else {
    // Objects other than emitters take the offset as an absolute position.
    SetPos(offset);
  }
}

void RcEffect::SetUpdateTime(float seconds) { m_fUpdateInterval = seconds; }

void RcEffect::SetTransform(const Mat4x4* matrix) {
  if (matrix) m_mTransform = *matrix;
}
