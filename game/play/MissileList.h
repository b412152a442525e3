#pragma once
// Spell and arrow projectiles in flight. None fly yet: updating and drawing
// the list changes nothing.
#include "TolmTypes.h"

class PsrIni;
class PlayerList;

class MissileList {
 public:
  virtual ~MissileList() = default;
  // desc: the dynamic effect table (not owned).
  virtual bool Create(PsrIni*) { return true; }
  virtual void Update(float, PlayerList*, PlayerList*) {}
  virtual void Render(float) {}

  // Used by the play logic; built with the list.
  virtual bool Add(u32, u32, u32, PlayerList*, PlayerList*, u16) { return false; }
};
