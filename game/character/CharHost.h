#pragma once
// What the character's parts need of the character that holds them (the
// game character implements it; tests drive the parts through small owners).
#include <string>

#include "TolmTypes.h"
#include "Vec3D.h"

class CharAni;
class RcTex;

class CharHost {
 public:
  virtual ~CharHost() = default;

  virtual CharAni& GetAni() = 0;
  virtual bool IsPlayer() const = 0;
  // The first value of the look: the gender of a player, an NPC's "Parm0".
  virtual u8 GetFirstValue() const = 0;
  virtual u8 GetGender() const = 0;
  virtual u8 GetClass() const = 0;
  virtual bool IsHighlighted() const = 0;
  virtual RcTex* GetCompositeTex() = 0;

  virtual Vec3D GetPosition() const = 0;
  virtual void SetPosition(const Vec3D& position) = 0;
  virtual void SetRotation(const Vec3D& rotation) = 0;

  // Movement.
  virtual u16 GetMoveMode() const = 0;
  virtual void SetMoveTarget(const Vec3D& target, u16 mode) = 0;
  // One step; false on arrival or when not moving.
  virtual bool StepMove(float elapsed) = 0;

  virtual void SetShowHeld(bool on) = 0;

  // Effects by catalogue entry.
  virtual void AddLinkedEffect(u32 entry) = 0;
  virtual void RemoveEffect(u32 entry) = 0;
  virtual bool HasEffect(u32 entry) const = 0;
  virtual u32 GetIdleEff() const = 0;
  virtual u32 GetMoveEff() const = 0;

  // Sounds of the character, and sounds of the world.
  virtual void PlaySnd(const std::string& name, int loop) = 0;
  virtual void StopSnd(const std::string& name) = 0;
  virtual void PlayWorldSound(const std::string& name) = 0;
};
