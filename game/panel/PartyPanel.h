#pragma once
// The party panel: the list of the party's members (window 5900) and the
// small HP windows of the members (510 + 10 * i). The play logic's party
// handlers fill it; the party buttons read the picked name and the inviter.
#include <string>
#include <vector>

#include "ItfPanel.h"
#include "Vec3D.h"

class EntList;
class PsrIni;

// One party member.
class PartyMember {
 public:
  virtual ~PartyMember() = default;
  u32 dwID = 0;
  u8 byLevel = 0;
  u8 byClass = 0;  // the class number the status and the character descriptions use
  u16 wValue = 0;  // the member's map; kept, not shown
  Vec3D vPos;      // (x, 0, z)
  u16 wHP = 0, wMaxHP = 0, wMP = 0, wMaxMP = 0;
  std::string strName;
  std::string strText;  // the second text of the list row (the map's name)
};

struct _PartyPanelDesc {
  Interface* pInterface = nullptr;
  PsrIni* pChDesc = nullptr;  // "ChDesc": the class names
};

class PartyPanel : public ItfPanel {
 public:
  // The list rows, the member windows and the minimap markers have room for six.
  static constexpr u32 kMaxMembers = 6;
  // The most members kept: a party list counts its members in one byte.
  static constexpr u32 kMostKept = 255;

  // desc: a _PartyPanelDesc.
  bool Create(void* desc) override;
  // Removes every member, empties the six list rows and hides the member windows.
  void Reset() override;

  // Fills the list rows from the members and empties the rows after them.
  virtual void RefreshList();
  // Writes each member's 1-based party place into its character of the list.
  virtual void MarkMembers(EntList* list);
  // With two or more members shows each member's window with its name and HP;
  // hides the windows of the places after them, or all six without a party.
  virtual void RefreshGauges();
  // flag 0 appends a member, shown when it is among the first six; with
  // kMostKept members kept it is refused: false. Other flags add nothing.
  virtual bool AddMember(u32 flag, u32 id, u8 level, u8 cls, u16 value, float x, float z, u16 maxHp, u16 hp,
                         u16 maxMp, u16 mp, const std::string& name, const std::string& text);
  // flag 0 removes the member with that id; fewer than two members left
  // resets the panel.
  virtual void RemoveMember(u32 flag, u32 id);
  // Replaces the members by count members of the parallel arrays (a party
  // list). More than six members, or a missing array, change nothing: false.
  // texts may be null (no second texts). The own character is not needed here.
  virtual bool SetMembers(u32 count, const u32* ids, const u8* levels, const u8* classes, const u16* values,
                          const float* xs, const float* zs, const u16* maxHps, const u16* hps, const u16* maxMps,
                          const u16* mps, const u8* extras, const char* const* names, const std::string* texts,
                          EntChar* own);
  // out: the member's name, empty when no member has that id.
  virtual void GetMemberName(u32 id, std::string& out) const;

  // The id of party member i; 0 beyond the members.
  u32 GetMemberId(u32 i) const;
  PartyMember* FindMember(u32 id);
  u32 GetMemberCount() const { return static_cast<u32>(m_vMembers.size()); }
  // The class name of a class number ("ChDesc"), empty when unknown.
  std::string ClassName(u8 cls) const;

  // The player whose invitation is being answered.
  u32 GetInviterId() const { return m_dwInviterId; }
  void SetInviterId(u32 id) { m_dwInviterId = id; }
  // The character last picked in the world: the target of an invitation.
  void SetPickedName(const std::string& name) { m_strPickedName = name; }
  const std::string& GetPickedName() const { return m_strPickedName; }

 private:
  void ShowRow(u32 row, const PartyMember* member) const;
  void ShowMemberWindow(u32 place, const PartyMember* member) const;

  PsrIni* m_pChDesc = nullptr;  // not owned
  std::vector<PartyMember> m_vMembers;
  std::string m_strPickedName;
  u32 m_dwInviterId = 0;
};
