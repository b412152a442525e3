#pragma once
// The panel of the party window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include <string>

#include "ItfPanel.h"

class EntList;
class PsrIni;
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
  const std::string& GetPickedName() const { return m_strPickedName; }
  void SetPickedName(const std::string& name) { m_strPickedName = name; }
  u32 GetInviterId() const { return 0; }

 private:
  std::string m_strPickedName;
};
