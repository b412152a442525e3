#pragma once
// The panel of the party window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include <string>

#include "ItfPanel.h"
#include "Vec3D.h"

class EntList;
class PsrIni;

// One member of the party as the panel keeps it.
struct PartyMember {
  u32 dwID = 0;
  u8 byLevel = 0;
  u8 byClass = 0;
  u16 wValue = 0;
  Vec3D vPos;
  u16 wHP = 0, wMaxHP = 0, wMP = 0, wMaxMP = 0;
  std::string strName;
  std::string strText;
};

struct _PartyPanelDesc {
  Interface* pInterface = nullptr;
  PsrIni* pChDesc = nullptr;
};

class PartyPanel : public ItfPanel {
 public:
  // desc: a _PartyPanelDesc.
  bool Create(void* desc) override {
    return ItfPanel::Create(desc != nullptr ? static_cast<_PartyPanelDesc*>(desc)->pInterface : nullptr);
  }
  static constexpr u32 kMaxMembers = 6;
  // The id of party member i; 0 while there is no party.
  u32 GetMemberId(u32) const { return 0; }
  // Marks the party members in a character list; no party marks nothing.
  void MarkMembers(EntList*) {}

  // Used by the play logic; built with the panel.
  // The record of the member with that id, or null.
  PartyMember* FindMember(u32) { return nullptr; }
  // Fills the list rows from the members.
  void RefreshList() {}
  // Shows the members' hit point gauges.
  void RefreshGauges() {}
  const std::string& GetPickedName() const { return m_strPickedName; }
  void SetPickedName(const std::string& name) { m_strPickedName = name; }
  u32 GetInviterId() const { return 0; }

 private:
  std::string m_strPickedName;
};
