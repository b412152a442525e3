#pragma once
// What the environment object list needs of the character that walks among
// the objects: its volume and place, its collision reaction and the two
// marks the list leaves on it (standing on an object, pointing at an object
// that stops characters). The own game character answers it.
#include "TolmTypes.h"
#include "Vec3D.h"

class EntBase;
class GeoBase3D;

class EnvCollider {
 public:
  virtual ~EnvCollider() = default;

  // The character's main collision volume (null without one).
  virtual GeoBase3D* GetMainVolume() = 0;
  virtual Vec3D GetPosition() const = 0;
  virtual void SetPosition(const Vec3D& position) = 0;
  // The character touches one of the object's volumes.
  virtual void OnCollide(EntBase* object, GeoBase3D* volume) = 0;
  virtual void SetOnObject(bool on) = 0;
  virtual void SetOverStopObject(bool over) = 0;
};
