/*
 * Drives one dynamic weather effect. Create builds it from an ini description, Update advances it,
 * SetMode picks one of three shapes, and Render places and draws it.
 */
#include "Weather.h"

#include "EntDesc.h"
#include "EntEffect.h"
#include "Kernel.h"
#include "PsrIni.h"

Weather::Weather() = default;

Weather::~Weather() = default;

bool Weather::Create(void*) {
  m_pEffect = std::make_unique<EntDynamicEffect>();
  PsrIni desc;
  // A missing ini only warns: the effect is still created, and Create still succeeds.
  if (!desc.Load(kDescPath)) Kernel::WarningError("[Weather] /Rc/Weather.ini cannot be read: no weather");
  _EntDesc record;
  record.strGroup = kGroup;
  record.pDesc = &desc;
  m_pEffect->Create(&record);
  return true;
}

bool Weather::Update(float elapsed, void*) {
  if (m_pEffect != nullptr) m_pEffect->Update(elapsed, nullptr);
  return true;
}

bool Weather::SetMode(unsigned int mode) {
  // Only modes 0, 1 and 2 are accepted.
  if (mode > 2) return false;
  if (m_pEffect != nullptr) m_pEffect->ChgShape(static_cast<unsigned short>(mode));
  return true;
}

void Weather::Render(const Vec3D& pos, float elapsed) {
  if (m_pEffect == nullptr) return;
  m_pEffect->SetPos(pos.x, pos.y, pos.z, Vec3D(1.0f, 0.0f, 0.0f));
  m_pEffect->Render(elapsed);
}
