#pragma once
// Window events that the 2D interface hands to the game's logic module.
#include "TolmTypes.h"
#include "Vec3D.h"

class IInterface {
 public:
  virtual Vec3D GetMyCharDir();  // default: the zero vector
  virtual void OnLBItemSlot(u32 id);
  virtual void OnRBItemSlot(u32 id);
  virtual void OnLBDn(u32 state, u32 id, u8 kind);
  virtual void OnLBUp(u32 state, u32 id, u8 kind);
  virtual void OnLBDbl(u32 state, u32 id, u8 kind);
  virtual void OnRBDn(u32 state, u32 id, u8 kind);
  virtual void OnRBUp(u32 state, u32 id, u8 kind);
  virtual void OnRBDbl(u32 state, u32 id, u8 kind);

 protected:
  ~IInterface() = default;
};
