// Effects make no object yet: every effect loads empty, updates (answering
// true) and draws nothing, so owners can hold and drive them already.
#include "RcEffect.h"

#include "RcFactory.h"

namespace {
const RcRegistrar kRegisterEffect(RcType::kEffect, &MakeRc<RcEffect>);
}

RcEffect::RcEffect() : RcBase(RcType::kNone) {}
RcEffect::~RcEffect() = default;

void RcEffect::Destroy() {}
void RcEffect::Reset() { m_fElapsed = 0.0f; }
bool RcEffect::Update(float, void*) { return true; }
void RcEffect::Render(float) {}
bool RcEffect::Load(FILE*) { return true; }

bool RcEffect::Load(const std::string& path) {
  if (path.empty()) return false;
  RecordName(path);
  return true;
}

bool RcEffect::Reload() { return Load(m_strName); }
void RcEffect::SetPos(float, float, float) {}
void RcEffect::SetPos(const Vec3D*) {}
void RcEffect::SetPosOffset(float, float, float) {}
void RcEffect::SetPosOffset(const Vec3D*) {}
void RcEffect::SetUpdateTime(float seconds) { m_fUpdateInterval = seconds; }
void RcEffect::SetTransform(const Mat4x4* matrix) {
  if (matrix) m_mTransform = *matrix;
}
bool RcEffect::Update(float, const Mat4x4*, const Vec3D&, const Vec3D&, unsigned char) {
  return true;
}
bool RcEffect::HasObject() const { return false; }
