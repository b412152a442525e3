// The play logic's side of the battle queue: showing one queued attack
// result between two characters, and chasing the target of an attack
// ordered out of reach.
#include "L003_Map.h"

#include <string>

#include "ChatColours.h"
#include "DataFormat.h"
#include "EntItem.h"
#include "Kernel.h"
#include "StrHelpers.h"
#include "SvrEnv.h"
#include "SvrPlaySound.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"

namespace {

constexpr u32 kHitMsg = 8;
constexpr u32 kCriticalMsg = 10;
constexpr u32 kCriticalEffect = 10;
constexpr const char* kCriticalSound = "SE_CRITICAL_HIT";
constexpr unsigned short kMissSound = 2;
constexpr unsigned short kHitSound = 3;
constexpr u32 kRangedMissile = 4;
constexpr u16 kMissileFrames = 30;

}  // namespace

// Returns null for any kind at or beyond the player list's size. Otherwise it asks that list for a
// live character with the id, passing true only when the kind is the NPC list.
EntChar* L003_Map::FindBattleChar(u32 kind, u32 id) const {
  // Kinds come from the server's messages: only the two lists exist.
  if (kind >= m_PlayerList.size()) return nullptr;
  return static_cast<EntChar*>(m_PlayerList[kind].FindLive(id, kind == BattleQueue::kNpc));
}

// Shows the critical message text when byCritical is non-zero. The linked effect and the sound
// play only when byCritical is exactly 1.
void L003_Map::ShowHitMessage(const EntChar& attacker, EntChar& target, const BattleRecord& record) {
  // The message text is data: its conversions are checked against the
  // three values given.
  const std::string format = SvrEnv::GetInst()->GetSysMsg(record.byCritical != 0 ? kCriticalMsg : kHitMsg);
  const std::string text = Tolm::FormatData(format.c_str(), {attacker.GetName(), target.GetName(), record.dwDamage});
  m_ChatBox.GetConsole().AddMsg(text.c_str(), chat_colour::kBattle);
  if (record.byCritical == 1) {
    target.GetEffect().AddLinked(kCriticalEffect);
    SvrPlaySound::GetInst()->PlaySound(kCriticalSound, 1, 0);
  }
}

// Returns kPairGone when either character or the record is missing, and kShown otherwise. The log
// adds 1 to each kind, so the player kind 0 is logged as 1.
u16 L003_Map::OnBattleEvent(u32 attackerKind, u32 attackerId, u32 targetKind, u32 targetId, BattleRecord* record) {
  Kernel::Log(
      Tolm::MakeFS("OnBattleEvent: Dir(%u:%u->%u:%u)", attackerKind + 1, attackerId, targetKind + 1, targetId).c_str(),
      true);
  EntChar* attacker = FindBattleChar(attackerKind, attackerId);
  EntChar* target = FindBattleChar(targetKind, targetId);
  if (attacker == nullptr || target == nullptr || record == nullptr) return kPairGone;

  // Both positions are copied before either character turns, so each faces where the other stood
  // before the turn.
  const Vec3D attackerAt = attacker->GetPos();
  const Vec3D targetAt = target->GetPos();
  attacker->FaceTo(targetAt.x, targetAt.y, targetAt.z);
  target->FaceTo(attackerAt.x, attackerAt.y, attackerAt.z);
  // Only an attacker outside the player list that strikes the own character pushes it out.
  if (attackerKind != BattleQueue::kPlayer && target == m_pMyChar) attacker->PushOut(*target);

  attacker->OnProtocolAttack(target, 1, record->byHit, record->wValue);
  // A target that the attacker's call leaves dead does not react back.
  if (!target->IsDead()) target->OnProtocolAttack(attacker, 0, record->byHit, record->wValue);

  EntItem* weapon = attacker->GetEquip().GetWeapon();
  // A byHit of 0 is a miss: only the weapon's miss sound plays, with no message and no missile.
  if (record->byHit == 0) {
    if (weapon != nullptr) weapon->PlaySnd(kMissSound);
    return kShown;
  }
  // The characters themselves, not their ids: an NPC may share the own
  // character's id.
  if (m_pMyChar != nullptr && (attacker == m_pMyChar || target == m_pMyChar)) {
    ShowHitMessage(*attacker, *target, *record);
  }
  if (weapon != nullptr) {
    if (weapon->IsRangedWeapon()) {
      // Both kinds are inside the list here, because FindBattleChar found both characters.
      m_MissileList.Add(kRangedMissile, attackerId, targetId, &m_PlayerList[attackerKind], &m_PlayerList[targetKind],
                        kMissileFrames);
    }
    weapon->PlaySnd(kHitSound);
  }
  return kShown;
}

// Always returns true. The approach is cleared when the target is gone, when it is in reach (after
// any attack request), or when the own character cannot approach. Otherwise the character chases,
// and the approach stays as it was.
bool L003_Map::OnBattleApproach(u32 kind, u32 id) {
  EntChar* target = FindBattleChar(kind, id);
  if (target == nullptr || m_pMyChar == nullptr) {
    m_BattleQueue.SetApproach(0, 0);
    return true;
  }
  EntChar* own = m_pMyChar;
  // Reach is measured to where the target is moving to, not to where it stands.
  if (own->IsInAttackRange(target->GetMove().GetTarget())) {
    if (CanAttack(own, target)) {
      // The own character stops where it stands before the attack request goes out.
      own->SetMoveTarget(own->GetPos(), CharMove::kStanding);
      if (kind == BattleQueue::kNpc) {
        SendPCAttackNPC(target->GetID());
      } else {
        SendPCAttackPC(target->GetID());
      }
    }
    m_BattleQueue.SetApproach(0, 0);
    return true;
  }
  if (!own->CanApproachToAttack()) {
    m_BattleQueue.SetApproach(0, 0);
    SayOutOfReach(*target);
    return true;
  }
  const Vec3D at = target->GetApproachPos(own->GetPos());
  SendPCMove(at.x, at.y, at.z, CharMove::kChase);
  own->OnProtocolMoveTo(at.x, at.y, at.z, CharMove::kChase);
  return true;
}
