/*
 * Virtual but not pure event hooks, so an implementing entity overrides only the events it
 * handles.
 */
#pragma once
// Mouse and collision events of world entities.
#include "TolmTypes.h"

class EntBase;
class GeoBase3D;
class Vec3D;

class IInteraction {
 public:
  virtual void OnCollide(EntBase* other, GeoBase3D* shape, Vec3D* point);
  virtual void OnClicked(u16 a, u16 b, u32 x, u32 y);
  virtual void OnCurserOver(bool over, u32 x, u32 y);
  virtual void OnObstructFOV();

 protected:
  // Protected and non-virtual, so nothing can delete an entity through an IInteraction pointer.
  ~IInteraction() = default;
};
