// The play logic's display operations that the network handlers share
// (pools, gauges, attack flags, magic effects, who may fight whom), the
// held-button repeat and the message box.
#include <cstdint>
#include <cstdlib>

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "GeoLine3D.h"
#include "L003_Map.h"
#include "Msg.h"
#include "SvrEnv.h"
#include "SvrPLine.h"
#include "catalogue/MagicDic.h"
#include "character/EntChar.h"
#include "play/PlayText.h"

namespace {

constexpr u32 kExpGauge = 805;
constexpr u32 kAttributeShown = 1122;

// Where the status block keeps the pools (the status message's order):
// MP and its maximum, the third pool and its maximum, the experience and
// the experience at which the level starts and ends.
u32& Mp(CharStatus& s) { return s.dwStat[0]; }
u32 MaxMp(const CharStatus& s) { return s.dwValue2[0]; }
u32& Sp(CharStatus& s) { return s.dwStat[1]; }
u32 MaxSp(const CharStatus& s) { return s.dwValue2[1]; }

// One pool's display: its gauge and its number.
struct PoolView {
  u32 gauge, number;
};
constexpr PoolView kHpView{10011, 10031};
constexpr PoolView kMpView{10012, 10032};
constexpr PoolView kSpView{10013, 10033};

// A pool never goes below 0 nor wraps past its type's top.
u32 Added(u32 value, s32 delta) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + delta;
  // For example, 5 plus -8 gives 0, and 0xFFFFFFF0 plus 0x20 gives 0xFFFFFFFF.
  return sum < 0 ? 0u : sum > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<u32>(sum);
}

// Gauges and numbers take signed values, so anything above 0x7FFFFFFF is shown as 0x7FFFFFFF.
s32 Clamped(u32 value) { return value > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<s32>(value); }

}  // namespace

void L003_Map::ShowSysMsg(u32 n) { ShowMessage(SvrEnv::GetInst()->GetSysMsg(n).c_str()); }

void L003_Map::ShowSysMsgWith(u32 n, const std::string& name, long number) {
  ShowMessage(play_text::SysMsg(n, {name, number}).c_str());
}

void L003_Map::SetWindowActive(u32 id, bool active) {
  if (Dwarf_W* window = m_Interface.Get_Wnd(id)) window->Set_Active(active ? 1 : 0);
}

// An unknown window id counts as inactive.
bool L003_Map::IsWindowActive(u32 id) const {
  const Dwarf_W* window = m_Interface.Get_Wnd(id);
  return window != nullptr && window->IsActive();
}

s32 L003_Map::ShownAttribute() const {
  // The status window writes its numbers as text.
  const Dwarf_T* element = m_Interface.Get_Deco(kAttributeShown);
  if (element == nullptr) return 0;
  const long value = std::strtol(element->GetText(), nullptr, 10);
  // strtol gives 0 for text without digits, and a negative value such as "-5" is shown as 0.
  return value > 0x7FFFFFFFL ? 0x7FFFFFFF : value < 0 ? 0 : static_cast<s32>(value);
}

Vec3D L003_Map::GetMyCharDir() { return m_pMyChar != nullptr ? m_pMyChar->GetMoveDir() : Vec3D(0.0f, 0.0f, 0.0f); }

bool L003_Map::RecvMsg(IMsgChnl*, Tolm::Msg* msgA, Tolm::Msg*) {
  // Only messages whose word 0 is 1 are handled, and every message returns true.
  if (msgA == nullptr || msgA->m_dwWord[0] != 1) return true;
  // Ground clicks are ignored while the message or help window is active, during a map change, or
  // while the own character is over a stop object.
  if (m_pMyChar == nullptr || IsWindowActive(kMessageWindow) || IsWindowActive(HelpPanel::kWindow) ||
      m_bMapChange != 0 || m_pMyChar->IsOverStopObject()) {
    return true;
  }
  GeoLine3D line;
  // Words 3 and 4 are the screen x and y, which become a pick line into the world.
  SvrPLine::GetInst()->ScrToPickLine(&line, static_cast<float>(msgA->m_dwWord[3]),
                                     static_cast<float>(msgA->m_dwWord[4]));
  // Word 1 is 1 while Ctrl is held: then the character walks.
  const u32 run = msgA->m_dwWord[1] == 0 ? 1 : 0;
  if (m_fnGroundClick) m_fnGroundClick(m_pMyChar, run, &line);
  return true;
}

void L003_Map::RefillStatus(EntChar* character) {
  // Only the own character fills the status panel.
  if (character == nullptr || character != m_pMyChar) return;
  m_StatusPanel.Fill(character);
}

// The same gauge and number elements are written whichever character is passed.
void L003_Map::ShowPools(EntChar* character) {
  if (character == nullptr) return;
  CharStatus& status = character->GetStatus();
  const struct {
    PoolView view;
    u32 value, max;
  } pools[] = {{kHpView, status.HP, status.MaxHP},
               {kMpView, Mp(status), MaxMp(status)},
               {kSpView, Sp(status), MaxSp(status)}};
  for (const auto& pool : pools) {
    if (Dwarf_T* gauge = m_Interface.Get_Deco(pool.view.gauge)) gauge->Set_Gage(Clamped(pool.value), Clamped(pool.max));
    if (Dwarf_T* number = m_Interface.Get_Deco(pool.view.number)) number->Set_Number(Clamped(pool.value));
  }
  RefillStatus(character);
}

void L003_Map::AddHP(EntChar* character, s32 delta) {
  if (character == nullptr) return;
  character->GetStatus().HP = Added(character->GetStatus().HP, delta);
  ShowPools(character);
}

void L003_Map::SetHP(EntChar* character, u32 value) {
  if (character == nullptr) return;
  character->GetStatus().HP = value;
  ShowPools(character);
}

void L003_Map::AddMP(EntChar* character, s32 delta) {
  if (character == nullptr) return;
  Mp(character->GetStatus()) = Added(Mp(character->GetStatus()), delta);
  ShowPools(character);
}

void L003_Map::SetMP(EntChar* character, u32 value) {
  if (character == nullptr) return;
  Mp(character->GetStatus()) = value;
  ShowPools(character);
}

void L003_Map::AddSP(EntChar* character, s32 delta) {
  if (character == nullptr) return;
  Sp(character->GetStatus()) = Added(Sp(character->GetStatus()), delta);
  ShowPools(character);
}

void L003_Map::RefreshExpGauge(EntChar* character) {
  if (character == nullptr) return;
  const CharStatus& status = character->GetStatus();
  // For example, experience 1500 in a level spanning 1000 to 3000 shows 500 of 2000. Experience
  // below the start shows 0, and an end at or below the start gives a span of 0.
  const u32 exp = status.dwValue[0], start = status.dwValue3[0], end = status.dwValue3[1];
  const u32 done = exp > start ? exp - start : 0;
  const u32 span = end > start ? end - start : 0;
  if (Dwarf_T* gauge = m_Interface.Get_Deco(kExpGauge)) gauge->Set_Gage(Clamped(done), Clamped(span));
}

// The values are also stored as the character's HP and MaxHP.
void L003_Map::SetTargetGauge(EntChar* character, u32 value, u32 max) {
  if (character == nullptr) return;
  character->GetStatus().HP = value;
  character->GetStatus().MaxHP = max;
  if (Dwarf_T* gauge = m_Interface.Get_Deco(kTargetGauge)) gauge->Set_Gage(Clamped(value), Clamped(max));
}

void L003_Map::SetAttackFlags(EntChar* character, u32 mode) {
  // Bits 0 to 2 of mode go into conditions 3, 4 and 5, so mode 5 sets them to 1, 0 and 1. A mode
  // above 7 changes nothing.
  if (character == nullptr || mode > 7) return;
  for (u32 bit = 0; bit < 3; ++bit) character->GetStatus().dwCondition[3 + bit] = (mode >> bit) & 1u;
}

void L003_Map::CastEffect(u32 magic, EntChar* caster, EntChar* target) {
  MagicInfo* info = m_pMagicDic != nullptr ? m_pMagicDic->Get(magic) : nullptr;
  // A range-action magic shows nothing here, not even its sound.
  if (info == nullptr || info->GetAction() == MagicInfo::kActionRange) return;
  // Effect type 0 plays on the target and type 3 on the caster. Type 1 sends a missile with id
  // magic plus 1000 for 30 frames, using list 1 for NPCs and list 0 otherwise. Other types only
  // play the sound.
  switch (info->GetEffType()) {
    case 0:
      if (target != nullptr) target->GetEffect().AddLinked(info->GetEffIndex());
      break;
    case 3:
      if (caster != nullptr) caster->GetEffect().AddLinked(info->GetEffIndex());
      break;
    case 1:
      if (caster != nullptr && target != nullptr) {
        m_MissileList.Add(magic + 1000, caster->GetID(), target->GetID(), &m_PlayerList[caster->IsNpc() ? 1 : 0],
                          &m_PlayerList[target->IsNpc() ? 1 : 0], 30);
      }
      break;
    default:
      break;
  }
  info->PlayActSnd();
}

void L003_Map::OnMagicHit(u8 show, EntChar* caster, EntChar* target, u32 magic) {
  // A range-action magic cast by the own character never shows through this path, whatever show
  // says.
  if (caster != nullptr && caster == m_pMyChar && m_pMagicDic != nullptr) {
    const MagicInfo* info = m_pMagicDic->Get(magic);
    if (info != nullptr && info->GetAction() == MagicInfo::kActionRange) return;
  }
  if (show != 0) CastEffect(magic, caster, target);
}

bool L003_Map::CanAttack(EntChar* a, EntChar* b) {
  if (a == nullptr || b == nullptr || a == b || a->IsDead() || b->IsDead()) return false;
  // A pair already in the battle queue cannot attack again; the queue uses kind 1 for NPCs and 0
  // otherwise.
  return !m_BattleQueue.Has(a->IsNpc() ? 1 : 0, a->GetID(), b->IsNpc() ? 1 : 0, b->GetID());
}

bool L003_Map::IsAlive(EntChar* a, EntChar* b) const {
  return a != nullptr && b != nullptr && !a->IsDead() && !b->IsDead();
}

// Bare ids are compared here, without their kinds.
bool L003_Map::InvolvesMe(u32 a, u32 b) const {
  return m_pMyChar != nullptr && (a == m_pMyChar->GetID() || b == m_pMyChar->GetID());
}
