#pragma once
// What the camera follows: a character (its current position) or a point.
#include "Vec3D.h"

class EntBase;

class MoveMarker {
 public:
  // Keeps the point; the entity's position wins while it is set.
  void SetEntity(EntBase* entity) { m_pEntity = entity; }
  // Clears the entity.
  void SetPoint(const Vec3D& point) {
    m_vPoint = point;
    m_pEntity = nullptr;
  }
  EntBase* GetEntity() const { return m_pEntity; }
  Vec3D GetPos() const;

 private:
  EntBase* m_pEntity = nullptr;  // not owned
  Vec3D m_vPoint;
};
