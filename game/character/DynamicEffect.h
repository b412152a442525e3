#pragma once
// A movable effect drawn with a character: the dust of running, the mark
// of lying dead. Its particle effect comes from the dynamic-effect
// description (section "EntDynamicEffect_<type>_<subtype>", key SFX0) and is
// placed each frame at the character with its direction.
#include <memory>
#include <string>

#include "TolmTypes.h"
#include "Vec3D.h"

class CharSfx;
class PsrIni;

class DynamicEffect {
 public:
  static constexpr const char* kGroup = "DynamicEffect";

  DynamicEffect();
  DynamicEffect(const DynamicEffect&) = delete;
  DynamicEffect& operator=(const DynamicEffect&) = delete;
  virtual ~DynamicEffect();

  // False (and nothing drawn) when the description names no loadable effect.
  bool Create(u32 type, u32 subType, PsrIni* desc);
  void SetPos(const Vec3D& position, const Vec3D& direction);
  void Render(float elapsed);
  bool IsLoaded() const { return m_bLoaded; }
  const Vec3D& GetPos() const { return m_vPos; }
  const Vec3D& GetDir() const { return m_vDir; }

 private:
  std::unique_ptr<CharSfx> m_pEffect;
  bool m_bLoaded = false;
  Vec3D m_vPos;
  Vec3D m_vDir;
};
