#pragma once
// The device's fixed-function fog: linear from start to end by default, or
// exponential with a density, in one colour.
#include "IEntity.h"
#include "TolmTypes.h"

class Fog : public IEntity {
 public:
  static constexpr float kDefaultStart = 3.0f;
  static constexpr float kDefaultEnd = 40.0f;
  static constexpr u32 kDefaultColour = 0x00777777u;

  Fog() = default;
  Fog(const Fog&) = delete;
  Fog& operator=(const Fog&) = delete;
  virtual ~Fog();

  // Linear fog on, with the stored start, end and colour.
  bool Create(void* param) override;
  // Fog off.
  void Destroy() override;

  void Set_StartEnd(float start, float end);
  void Set_Density(float density);
  void Set_Color(unsigned long colour);
  // 0 off; 1 linear (density 1.0 whatever is stored); 2 exponential;
  // 3 squared exponential; another number is stored and sets nothing.
  void Set_Mode(int mode);

  float GetStart() const { return m_fStart; }
  float GetEnd() const { return m_fEnd; }
  float GetDensity() const { return m_fDensity; }
  u32 GetColor() const { return m_dwColor; }
  int GetMode() const { return m_nMode; }

 private:
  float m_fStart = kDefaultStart;
  float m_fEnd = kDefaultEnd;
  float m_fDensity = 0.0f;
  u32 m_dwColor = kDefaultColour;
  int m_nMode = 0;
};
