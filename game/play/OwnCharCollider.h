#pragma once
// The own game character as the environment object list sees it, found
// through the player list that owns it at every call (play/HeldRefs.h);
// without one nothing collides.
#include "EnvCollider.h"
#include "character/EntChar.h"
#include "play/PlayerList.h"

class OwnCharCollider : public EnvCollider {
 public:
  explicit OwnCharCollider(const PlayerList& players) : m_Players(players) {}

  EntChar* GetChar() const { return static_cast<EntChar*>(m_Players.GetMyChar()); }

  GeoBase3D* GetMainVolume() override { return GetChar() != nullptr ? GetChar()->GetMainVolume() : nullptr; }
  Vec3D GetPosition() const override { return GetChar() != nullptr ? GetChar()->GetPosition() : Vec3D(); }
  void SetPosition(const Vec3D& position) override {
    if (EntChar* own = GetChar()) own->SetPos(position);
  }
  void OnCollide(EntBase* object, GeoBase3D* volume) override {
    if (EntChar* own = GetChar()) own->OnCollide(object, volume, nullptr);
  }
  void SetOnObject(bool on) override {
    if (EntChar* own = GetChar()) own->SetOnObject(on);
  }
  void SetOverStopObject(bool over) override {
    if (EntChar* own = GetChar()) own->SetOverStopObject(over);
  }

 private:
  const PlayerList& m_Players;
};
