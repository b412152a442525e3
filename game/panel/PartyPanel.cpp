/*
 * Keeps the party members in a vector and draws them in two layouts: list rows ten ids apart from
 * 5011, and HP windows 510 + 10 * i. AddMember, RemoveMember and SetMembers each end with
 * RefreshList and RefreshGauges, so the display follows m_vMembers. Up to kMostKept members are
 * kept, but only the first six are drawn. The class names come from "ChDesc", whose classes count
 * from 0.
 */
#include "PartyPanel.h"

#include <algorithm>

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "EntList.h"
#include "PanelIds.h"
#include "PsrIni.h"
#include "character/EntChar.h"

namespace {

// List row i of window 5900: the name, the level, the class name and the
// second text, ten ids apart.
constexpr u32 kRowName = 5011;
// Row 2, for example, uses name 5031, level 5032, class 5033 and text 5035.
constexpr u32 kRowLevel = 5012;
constexpr u32 kRowClass = 5013;
constexpr u32 kRowText = 5015;
constexpr u32 kRowStep = 10;
// Member window i (510 + 10 * i) and its name, HP gauge and HP number.
constexpr u32 kMemberWindow = 510;
constexpr u32 kMemberWindowStep = 10;
// These ids step by one per place, unlike the windows: place 2 has window 530, name 513, gauge 523
// and HP 533.
constexpr u32 kMemberName = 511;
constexpr u32 kMemberGauge = 521;
constexpr u32 kMemberHP = 531;

// The member windows are shown only when there is a party to show.
constexpr u32 kPartyMinimum = 2;

}  // namespace

bool PartyPanel::Create(void* desc) {
  const auto* party = static_cast<const _PartyPanelDesc*>(desc);
  // The base panel's result is ignored; Create always answers true.
  ItfPanel::Create(party != nullptr ? party->pInterface : nullptr);
  m_pChDesc = party != nullptr ? party->pChDesc : nullptr;
  return true;
}

void PartyPanel::Reset() {
  m_vMembers.clear();
  for (u32 i = 0; i < kMaxMembers; ++i) {
    ShowRow(i, nullptr);
    ShowMemberWindow(i, nullptr);
  }
}

// The party counts classes from 1, the descriptions from 0.
std::string PartyPanel::ClassName(u8 cls) const {
  std::string name;
  // Class 0 gives an empty name; class 3 reads "Name" from "Class_2_0".
  if (m_pChDesc != nullptr && cls != 0) m_pChDesc->GetValueString(name, panel_ids::ClassSection(cls - 1u), "Name");
  return name;
}

void PartyPanel::ShowRow(u32 row, const PartyMember* member) const {
  const u32 step = kRowStep * row;
  if (member == nullptr) {
    for (u32 id : {kRowName, kRowLevel, kRowClass, kRowText}) SetText(id + step, "");
    return;
  }
  SetText(kRowName + step, member->strName.c_str());
  SetNumber(kRowLevel + step, member->byLevel);
  SetText(kRowClass + step, ClassName(member->byClass).c_str());
  SetText(kRowText + step, member->strText.c_str());
}

void PartyPanel::ShowMemberWindow(u32 place, const PartyMember* member) const {
  Dwarf_W* window = Wnd(kMemberWindow + kMemberWindowStep * place);
  if (member == nullptr) {
    // A missing member hides its window; the texts and gauge inside keep their last values.
    if (window != nullptr) window->Set_Active(0);
    return;
  }
  if (window != nullptr) window->Set_Active(1);
  if (Dwarf_T* gauge = Deco(kMemberGauge + place)) gauge->Set_Gage(member->wHP, member->wMaxHP);
  SetNumber(kMemberHP + place, member->wHP);
  SetText(kMemberName + place, member->strName.c_str());
}

void PartyPanel::RefreshList() {
  // Rows past the last member are emptied.
  for (u32 i = 0; i < kMaxMembers; ++i) ShowRow(i, i < m_vMembers.size() ? &m_vMembers[i] : nullptr);
}

void PartyPanel::MarkMembers(EntList* list) {
  if (list == nullptr) return;
  // Markers go only to the first six members, numbered 1 to 6.
  for (u32 i = 0; i < m_vMembers.size() && i < kMaxMembers; ++i) {
    EntBase* found = list->Find(m_vMembers[i].dwID);
    // The style is checked before the static_cast, so only characters receive a marker.
    if (found == nullptr || found->GetStyle() != EntChar::kStyleChar) continue;
    static_cast<EntChar*>(found)->SetMarker(static_cast<u8>(i + 1));
  }
}

void PartyPanel::RefreshGauges() {
  const bool party = m_vMembers.size() >= kPartyMinimum;
  // With a single member every window is hidden, its own included.
  for (u32 i = 0; i < kMaxMembers; ++i) ShowMemberWindow(i, party && i < m_vMembers.size() ? &m_vMembers[i] : nullptr);
}

bool PartyPanel::AddMember(u32 flag, u32 id, u8 level, u8 cls, u16 value, float x, float z, u16 maxHp, u16 hp,
                           u16 maxMp, u16 mp, const std::string& name, const std::string& text) {
  // A nonzero flag or a full list changes nothing.
  if (flag != 0 || m_vMembers.size() >= kMostKept) return false;
  PartyMember* member = &m_vMembers.emplace_back();
  member->dwID = id;
  member->byLevel = level;
  member->byClass = cls;
  member->wValue = value;
  // Only x and z come from the caller; y is always 0.
  member->vPos = Vec3D(x, 0.0f, z);
  member->wMaxHP = maxHp;
  member->wHP = hp;
  member->wMaxMP = maxMp;
  member->wMP = mp;
  member->strName = name;
  member->strText = text;
  RefreshList();
  RefreshGauges();
  return true;
}

void PartyPanel::RemoveMember(u32 flag, u32 id) {
  if (flag != 0) return;
  // Every member with that id is removed, duplicates included.
  m_vMembers.erase(std::remove_if(m_vMembers.begin(), m_vMembers.end(),
                                  [id](const PartyMember& member) { return member.dwID == id; }),
                   m_vMembers.end());
  // With fewer than two left, Reset drops the remaining member too, so a lone member is not kept.
  if (m_vMembers.size() < kPartyMinimum) {
    Reset();
  } else {
    RefreshList();
  }
  RefreshGauges();
}

bool PartyPanel::SetMembers(u32 count, const u32* ids, const u8* levels, const u8* classes, const u16* values,
                            const float* xs, const float* zs, const u16* maxHps, const u16* hps, const u16* maxMps,
                            const u16* mps, const u8*, const char* const* names, const std::string* texts, EntChar*) {
  // Checked before the arrays, so more than six members are refused even with valid arrays.
  if (count > kMaxMembers) return false;
  // Count 0 may come with null arrays and empties the party. texts is optional, and the extras
  // array and the own character are never read.
  if (count > 0 && (ids == nullptr || levels == nullptr || classes == nullptr || values == nullptr || xs == nullptr ||
                    zs == nullptr || maxHps == nullptr || hps == nullptr || maxMps == nullptr || mps == nullptr ||
                    names == nullptr)) {
    return false;
  }
  // Every previous member is replaced, including values such as wValue that no array overrides.
  m_vMembers.assign(count, PartyMember());
  for (u32 i = 0; i < count; ++i) {
    PartyMember& member = m_vMembers[i];
    member.dwID = ids[i];
    member.byLevel = levels[i];
    member.byClass = classes[i];
    member.wValue = values[i];
    member.vPos = Vec3D(xs[i], 0.0f, zs[i]);
    member.wMaxHP = maxHps[i];
    member.wHP = hps[i];
    member.wMaxMP = maxMps[i];
    member.wMP = mps[i];
    // A null name becomes an empty one.
    member.strName = names[i] != nullptr ? names[i] : "";
    member.strText = texts != nullptr ? texts[i] : std::string();
  }
  RefreshList();
  RefreshGauges();
  return true;
}

void PartyPanel::GetMemberName(u32 id, std::string& out) const {
  out.clear();
  // The first member with the id wins.
  for (const PartyMember& member : m_vMembers) {
    if (member.dwID == id) {
      out = member.strName;
      return;
    }
  }
}

// A member whose id is 0 cannot be told apart from "no member" here.
u32 PartyPanel::GetMemberId(u32 i) const { return i < m_vMembers.size() ? m_vMembers[i].dwID : 0; }

// The pointer points into the vector, so it is valid only until the next add, removal or
// replacement.
PartyMember* PartyPanel::FindMember(u32 id) {
  for (PartyMember& member : m_vMembers) {
    if (member.dwID == id) return &member;
  }
  return nullptr;
}
