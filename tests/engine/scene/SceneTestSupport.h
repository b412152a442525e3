#pragma once
// What the scene tests share: vectors compared within a tolerance, a test
// entity with a ground footprint, and the fake clock.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "EntBase.h"
#include "Rect.h"
#include "Vec3D.h"
#include "platform/sys/clock.h"

namespace scene_test {

inline ::testing::AssertionResult VecNear(const Vec3D& got, const Vec3D& want, float tolerance = 1e-3f) {
  if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance &&
      std::fabs(got.z - want.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  std::ostringstream out;
  out << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", " << want.y << ", "
      << want.z << ")";
  return ::testing::AssertionFailure() << out.str();
}

inline bool AllFinite(const float* values, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (!std::isfinite(values[i])) return false;
  }
  return true;
}

// An entity standing on a square of the ground; counts its deletions.
class GroundEntity : public EntBase {
 public:
  GroundEntity(u32 id, const Tolm::Rect& footprint, int* deletions = nullptr)
      : m_rcFootprint(footprint), m_pDeletions(deletions) {
    SetID(id);
    SetName("Ent" + std::to_string(id));
  }
  ~GroundEntity() override {
    if (m_pDeletions != nullptr) ++*m_pDeletions;
  }
  bool ProjectToXZPlane(Tolm::Rect* rect) override {
    if (!m_bHasFootprint) return false;
    *rect = m_rcFootprint;
    return true;
  }
  void SetFootprint(const Tolm::Rect& rect) { m_rcFootprint = rect; }
  void DropFootprint() { m_bHasFootprint = false; }

 private:
  Tolm::Rect m_rcFootprint;
  bool m_bHasFootprint = true;
  int* m_pDeletions;
};

// The fake tick count for the duration of a test.
class FakeClock {
 public:
  FakeClock() { plat::sys::UseFakeClock(50000, 0); }
  ~FakeClock() { plat::sys::UseRealClock(); }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;
  void Advance(unsigned ms) { plat::sys::AdvanceFakeClock(ms); }
};

}  // namespace scene_test
