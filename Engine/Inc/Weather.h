#pragma once
// The weather: one dynamic effect from "/Rc/Weather.ini" (section
// EntDynamicEffect_0_0, effects from the group "Weather") that follows a
// point, switched between its first three effects by number.
#include <memory>

#include "IEntity.h"
#include "Vec3D.h"

class EntDynamicEffect;

class Weather : public IEntity {
 public:
  static constexpr char kDescPath[] = "/Rc/Weather.ini";
  static constexpr char kGroup[] = "Weather";

  Weather();
  Weather(const Weather&) = delete;
  Weather& operator=(const Weather&) = delete;
  virtual ~Weather();

  // True even when the description or its effects are missing: the land then
  // simply has no weather (a warning says why).
  bool Create(void* param) override;
  bool Update(float elapsed, void* param) override;
  void Render(float) override {}
  void Render(const Vec3D& pos, float elapsed);
  // 0, 1 or 2 picks that effect (when the list has it) and answers true.
  bool SetMode(unsigned int mode);

  EntDynamicEffect* GetEffect() const { return m_pEffect.get(); }

 private:
  std::unique_ptr<EntDynamicEffect> m_pEffect;
};
