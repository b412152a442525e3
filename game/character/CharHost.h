#pragma once
// What the character's parts need of the character that holds them (the
// game character implements it; tests drive the parts through small owners).
#include <string>

#include "TolmTypes.h"
#include "Vec3D.h"

class CharAni;
class GeoBase3D;
class Mat4x4;
class RcTex;

class CharHost {
 public:
  virtual ~CharHost() = default;

  virtual CharAni& GetAni() = 0;
  virtual bool IsPlayer() const = 0;
  // The character's Type (0 players, 1 NPCs) and SubType, as items key their looks.
  virtual u16 GetSubType() const = 0;
  // The world matrix of a link bone of the current skeleton (null without one).
  virtual Mat4x4* GetBoneTM(u16 link) = 0;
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
  virtual Vec3D GetMoveDir() const = 0;
  virtual void SetMoveTarget(const Vec3D& target, u16 mode) = 0;
  // One step; false on arrival or when not moving.
  virtual bool StepMove(float elapsed) = 0;

  // The player's own character (the one that reports to the server).
  virtual bool IsOwnChar() const = 0;
  // Standing on a map object rather than on the terrain.
  virtual bool IsOnObject() const = 0;
  // Reach of the worn weapon; 8 without one.
  virtual float GetWeaponRange() const = 0;
  // The character's main collision volume (null without one).
  virtual GeoBase3D* GetMainVolume() = 0;
  // A move order from the server's side (the push-out of a battle start).
  virtual void OnMoveOrder(const Vec3D& target, u16 mode) = 0;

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

  // Requests to the server.
  virtual void SendMove(const Vec3D& position, u8 run) = 0;
  virtual void SendLandEvent(u32 parameter) = 0;
  virtual void SendDropMoney(u16 amount, float x, float z) = 0;
  virtual void SendDropItem(u8 bag, u8 slot, float x, float z) = 0;
  virtual void SendStatusRequest() = 0;
  virtual void SendPickUp(u32 mapItem, float x, float z) = 0;
};
