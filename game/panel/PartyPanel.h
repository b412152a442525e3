#pragma once
// The panel of the party window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include <string>
#include <vector>

#include "ItfPanel.h"
#include "Vec3D.h"

class EntChar;
class EntList;
class PsrIni;

// One party member.
class PartyMember {
 public:
  virtual ~PartyMember() = default;
  u32 dwID = 0;
  u8 byLevel = 0;
  u8 byClass = 0;  // 1-based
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
  // The id of party member i; 0 beyond the members.
  u32 GetMemberId(u32 i) const { return i < m_vMembers.size() ? m_vMembers[i].dwID : 0; }
  // Marks the party members in a character list; no party marks nothing.
  void MarkMembers(EntList*) {}

  // Used by the play logic; built with the panel. The list is kept; the
  // rows and gauges are not shown yet.
  void Reset() override { m_vMembers.clear(); }
  void AddMember(u32 flag, u32 id, u8 level, u8 cls, u16 value, float x, float z, u16 maxHp, u16 hp, u16 maxMp,
                 u16 mp, const std::string& name, const std::string& text) {
    if (flag != 0) return;
    PartyMember member;
    member.dwID = id;
    member.byLevel = level;
    member.byClass = cls;
    member.wValue = value;
    member.vPos = Vec3D(x, 0.0f, z);
    member.wMaxHP = maxHp;
    member.wHP = hp;
    member.wMaxMP = maxMp;
    member.wMP = mp;
    member.strName = name;
    member.strText = text;
    m_vMembers.push_back(member);
  }
  PartyMember* FindMember(u32 id) {
    for (PartyMember& member : m_vMembers) {
      if (member.dwID == id) return &member;
    }
    return nullptr;
  }
  // Fills the list rows from the members.
  void RefreshList() {}
  // Shows the members' hit point gauges.
  void RefreshGauges() {}
  // The player whose invitation is being answered.
  u32 GetInviterId() const { return m_dwInviterId; }
  // The character last picked in the world: the target of an invitation.
  void SetPickedName(const std::string& name) { m_strPickedName = name; }
  const std::string& GetPickedName() const { return m_strPickedName; }

  // Used by the play logic; built with the panel.
  void SetInviterId(u32 id) { m_dwInviterId = id; }
  u32 GetMemberCount() const { return static_cast<u32>(m_vMembers.size()); }
  void RemoveMember(u32 flag, u32 id) {
    if (flag != 0) return;
    for (auto it = m_vMembers.begin(); it != m_vMembers.end(); ++it) {
      if (it->dwID == id) {
        m_vMembers.erase(it);
        break;
      }
    }
    if (m_vMembers.size() < 2) Reset();
  }
  bool SetMembers(u32 count, const u32* ids, const u8* levels, const u8* classes, const u16* values,
                  const float* xs, const float* zs, const u16* maxHps, const u16* hps, const u16* maxMps,
                  const u16* mps, const u8*, const char* const* names, const std::string* texts, EntChar*) {
    if (count > kMaxMembers) return false;
    m_vMembers.clear();
    for (u32 i = 0; i < count; ++i) {
      AddMember(0, ids[i], levels[i], classes[i], values[i], xs[i], zs[i], maxHps[i], hps[i], maxMps[i], mps[i],
                names[i] != nullptr ? names[i] : "", texts != nullptr ? texts[i] : std::string());
    }
    return true;
  }
  void GetMemberName(u32 id, std::string& out) {
    const PartyMember* member = FindMember(id);
    out = member != nullptr ? member->strName : std::string();
  }

 private:
  std::vector<PartyMember> m_vMembers;
  std::string m_strPickedName;
  u32 m_dwInviterId = 0;
};
