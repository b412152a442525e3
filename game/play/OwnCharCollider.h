#pragma once
// The own game character as the environment object list sees it.
#include "EnvCollider.h"
#include "character/EntChar.h"

class OwnCharCollider : public EnvCollider {
 public:
  void SetChar(EntChar* character) { m_pChar = character; }
  EntChar* GetChar() const { return m_pChar; }

  GeoBase3D* GetMainVolume() override { return m_pChar->GetMainVolume(); }
  Vec3D GetPosition() const override { return m_pChar->GetPosition(); }
  void SetPosition(const Vec3D& position) override { m_pChar->SetPos(position); }
  void OnCollide(EntBase* object, GeoBase3D* volume) override { m_pChar->OnCollide(object, volume, nullptr); }
  void SetOnObject(bool on) override { m_pChar->SetOnObject(on); }
  void SetOverStopObject(bool over) override { m_pChar->SetOverStopObject(over); }

 private:
  EntChar* m_pChar = nullptr;  // not owned
};
