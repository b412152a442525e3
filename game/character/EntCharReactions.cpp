// The character's reactions to the server's messages: set-up, moves,
// motions, battle, magic, death, revival and speech. Each one is news of
// the character, so it restarts the silence timer.
#include <cmath>

#include "Camera.h"
#include "EntChar.h"
#include "EntItem.h"
#include "Kernel.h"
#include "NumHelpers.h"
#include "PsrIni.h"
#include "SvrEnv.h"
#include "catalogue/MagicDic.h"
#include "logic/IGameData.h"

namespace {

// Undoes the plus-one of the genderPlus1 and classPlus1 fields, for example 2 to 1. A 0 stays 0
// instead of wrapping to 255.
u8 Minus1(u8 value) { return value > 0 ? static_cast<u8>(value - 1) : 0; }

// The impact a weapon leaves on its target; 0 for none.
u32 ImpactEffectOf(u16 weaponId) {
  switch (weaponId) {
    case 64: return 12;
    case 65: return 13;
    case 66:
    case 67: return 17;
    default: return 0;
  }
}

}  // namespace

// The description that Leave fills with a next motion is overwritten, so Leave is called only for
// its side effects. MotionTable::Enter falls back to "Stand" for an unknown state, and with no
// table m_pState is left as it was.
void EntChar::EnterMotion(const std::string& state, const std::string& motion, u16 index) {
  MotionDesc desc{"Stand", "Stand", 0};
  if (m_pState != nullptr) m_pState->Leave(*this, &desc, m_MotionParam);
  desc = MotionDesc{state, motion, index};
  if (m_pMotionTable != nullptr) m_pState = m_pMotionTable->Enter(*this, &desc, m_MotionParam);
}

void EntChar::OnProtocolShape(u32 id, u8 moveFlag, const std::string& name, float x, float y, float z, u32,
                              u8 genderPlus1, const CharLookValues& look, u32, u8 cls, u16 look13) {
  SetID(id);
  SetName(name);
  Update(0.0f, nullptr);
  SetLook(Minus1(genderPlus1), look, cls, look13);
  // Only moveFlag 1 marks the movement as ordered.
  if (moveFlag == 1) m_Move.SetMoveOrdered(1);
  SetPos(x, y, z);
  ResetNews();
}

void EntChar::OnProtocolOtherShape(u32, const std::string& name, u8 genderPlus1, const CharLookValues& look, u32,
                                   u32, u8 classPlus1, u16 look13, float x, float y, float z) {
  SetName(name);
  Update(0.0f, nullptr);
  SetLook(Minus1(genderPlus1), look, Minus1(classPlus1), look13);
  SetPos(x, y, z);
  ResetNews();
}

// Gives an empty name when there is no description or the kind's section lacks "Name".
std::string EntChar::KindName() {
  std::string name;
  if (m_pDesc != nullptr) {
    m_pDesc->GetValueString(name, GetRcCgName(static_cast<u16>(m_dwType), static_cast<u16>(m_dwSubType)), "Name");
  }
  return name;
}

void EntChar::OnProtocolNPCEnter(u32 id, u8 gender, float x, float y, float z, u32 hp, u32 maxHp) {
  const std::string name = KindName();
  SetID(id);
  SetName(name);
  Update(0.0f, nullptr);
  // NPCs pass an all-zero look. SetLook sends them to SetUpNpcLook, which reads the kind's section
  // instead.
  SetLook(gender, CharLookValues(), 0, 0);
  m_Status.HP = hp;
  m_Status.MaxHP = maxHp;
  SetPos(x, y, z);
  ResetNews();
}

void EntChar::OnProtocolNPCInit(u32 id, u8 gender, u32 hp, u32 maxHp, float x, float y, float z) {
  const std::string name = KindName();
  SetID(id);
  SetName(name);
  // Unlike OnProtocolNPCEnter, the position is set before Update and SetLook.
  SetPos(x, y, z);
  Update(0.0f, nullptr);
  SetLook(gender, CharLookValues(), 0, 0);
  m_Status.HP = hp;
  m_Status.MaxHP = maxHp;
  ResetNews();
}

void EntChar::OnProtocolMoveTo(float x, float y, float z, u16 mode) {
  const Vec3D target(x, y, z);
  // Out of sight there is nothing to watch walking: it is there at once.
  if (GetFlag(kFlagInView) == 0) {
    m_Move.SetTarget(target, CharMove::kPlace);
    return;
  }
  // An in-view character that cannot move ignores the target and does not restart the silence
  // timer.
  if (!CanMove()) return;
  const bool moving = m_pState != nullptr && m_pState->GetName() == "Move";
  // The Move state is re-entered only when a new mode is ordered or the character is not already
  // moving. Otherwise only the target changes and the playing walk or run continues.
  if (!moving || m_Move.GetMode() != mode) {
    MotionDesc desc{"Stand", "Stand", 0};
    if (m_pState != nullptr) m_pState->Leave(*this, &desc, m_MotionParam);
    desc.state = "Move";
    if (mode == CharMove::kWalk) desc.motion = "Walk";
    // Modes other than walk, run and chase keep whatever motion the old state's Leave wrote into
    // desc.
    if (mode == CharMove::kRun || mode == CharMove::kChase) desc.motion = "Run";
    desc.index = 0;
    // MotionMove::Enter reads the mode and target from here to turn the character and set its move
    // target, so both must be filled before Enter.
    m_MotionParam.mode = mode;
    m_MotionParam.target = target;
    if (m_pMotionTable != nullptr) m_pState = m_pMotionTable->Enter(*this, &desc, m_MotionParam);
  }
  m_Move.SetTarget(target, mode);
  // Only an order to the very spot has no heading; every other one turns the
  // character, straight ahead included.
  const Vec3D dir = m_Move.GetDir();
  const bool hasHeading = dir.x != 0.0f || dir.z != 0.0f;
  // Fast chase never turns the character.
  if (hasHeading && mode != CharMove::kFastChase) {
    SetRot(0.0f, Tolm::kThreeHalvesPi - Tolm::Angle(dir.x, dir.z), 0.0f);
  }
  m_Move.SetMoveOrdered(1);
  ResetNews();
}

void EntChar::OnProtocolExpMotion(const std::string& motion) {
  EnterMotion("Exp", motion, 0);
  ResetNews();
}

void EntChar::OnProtocolStatus(const std::array<u32, CharStatus::kValues>& values) {
  m_Status.SetAll(values);
  ResetNews();
}

void EntChar::OnProtocolAttack(EntChar* opponent, u8 attack, u8 hit, u16 index) {
  // A dead character ignores attack messages.
  if (m_pState != nullptr && m_pState->GetName() == "Dead") return;
  // Only the own character attacking an NPC brings up that NPC's target gauge.
  if (IsMine() && opponent != nullptr && opponent->IsNpc() && m_pGameData != nullptr) {
    m_pGameData->ShowTargetGauge(true, opponent);
  }
  // The random BattleStand variant plays first. PlayBattleMotion then replaces it with the attack,
  // hit or duck motion.
  EnterMotion("Battle", "BattleStand", m_Ani.GetRandomIndex("BattleStand"));
  PlayBattleMotion(opponent, attack, hit, index);
}

void EntChar::PlayBattleMotion(EntChar* opponent, u8 attack, u8 hit, u16 index) {
  std::string motion;
  if (attack != 0) {
    motion = "PhyAtk0";
  } else if (hit != 0) {
    motion = GetHitMotionName(opponent, &index);
  } else {
    motion = GetDuckMotionName(opponent, &index);
  }
  EnterMotion("Battle", motion, index);
  // Effects and sound follow only a blow that both attacks and hits.
  if (attack != 0 && hit != 0 && opponent != nullptr) {
    if (IsNpc()) PlaySnd(m_strAttackSound, 1);
    const bool large = opponent->IsNpc() && opponent->GetSubType() == kLargeNpcKind;
    opponent->AddLinkedEffect(large ? kHitEffectLarge : kHitEffect);
    // A blow without a weapon (not even the bare hand) leaves no impact.
    const EntItem* weapon = m_Equip.GetWeapon();
    const u32 impact = weapon != nullptr ? ImpactEffectOf(weapon->GetItemID()) : 0;
    // The own character never gets an impact effect.
    if (!opponent->IsMine() && impact != 0) opponent->m_Effect.AddAt(impact, kImpactLife);
  }
  ResetNews();
}

// A player opponent names the motion by its skeleton set, for example set 2 gives "Hitten2". An
// NPC hit by an NPC gets an empty name. A player hit by an NPC folds the variant into 0 or 1, for
// example 5 becomes 1.
std::string EntChar::GetHitMotionName(const EntChar* opponent, u16* index) const {
  if (opponent == nullptr) return "BattleStand";
  if (!opponent->IsNpc()) return "Hitten" + std::to_string(opponent->m_Ani.GetBoneChoice());
  if (IsNpc()) return std::string();
  *index = static_cast<u16>(*index % 2);
  return "HitByNPC" + std::to_string(opponent->GetSubType());
}

std::string EntChar::GetDuckMotionName(const EntChar* opponent, u16* index) const {
  // With no opponent, or when this character is an NPC, the duck is always BattleStand variant 0.
  if (opponent == nullptr || IsNpc()) {
    *index = 0;
    return "BattleStand";
  }
  if (!opponent->IsNpc()) return "Ducking" + std::to_string(opponent->m_Ani.GetBoneChoice());
  *index = static_cast<u16>(*index % 2);
  return "DuckNPC" + std::to_string(opponent->GetSubType());
}

void EntChar::OnProtocolCasting(u8 start, u32, u32, u8 quake) {
  if (start != 0) {
    // Only quake value 1 shakes the camera. A message with start 0 only restarts the timer.
    if (quake == 1) Camera::GetInst()->SetQuake(true);
    EnterMotion("Cast", "Casting0", 0);
  }
  ResetNews();
}

void EntChar::OnProtocolMagicHit(EntChar* other, u8 caster, u8 stage, u32, u32 magicId, u32, u32 damage) {
  // Every magic hit stops the camera quake that casting may have started.
  Camera::GetInst()->SetQuake(false);
  ResetNews();
  // At stage 0 only a caster changes motion, back to Stand.
  if (stage == 0) {
    if (caster != 0) EnterMotion("Stand", "Stand", 0);
    return;
  }
  MagicDic* dic = m_pGameData != nullptr ? m_pGameData->GetMagicDic() : nullptr;
  const MagicInfo* magic = dic != nullptr ? dic->Get(magicId) : nullptr;
  if (caster != 0) {
    // A magic the dictionary does not know ends on the first variant.
    EnterMotion("Battle", "MagAtk0", magic != nullptr ? magic->GetEndAction() : 0);
    return;
  }
  if (IsNpc()) {
    EnterMotion("Battle", "BattleStand", m_Ani.GetRandomIndex("BattleStand"));
    u16 index = 0;
    // The variant starts at 0, and a null other gives BattleStand.
    const std::string motion = GetHitMotionName(other, &index);
    EnterMotion("Battle", motion, index);
    AddLinkedEffect(kHitEffect);
    if (other != nullptr && other->IsMine()) {
      // HP drops only for hits by the own character, clamped at zero: HP 30 with damage 50 gives
      // 0.
      m_Status.HP = damage < m_Status.HP ? m_Status.HP - damage : 0;
      if (m_pGameData != nullptr) m_pGameData->ShowTargetGauge(true, this);
    }
    return;
  }
  // A player target gets the hit effect unless the magic is known and marked PC-to-PC.
  if (magic == nullptr || magic->IsPCToPC() == 0) AddLinkedEffect(kHitEffect);
}

void EntChar::OnProtocolHPShort() {
  Kernel::Log("EntChar::OnProtocolHPShort", true);
  // A character with no motion state logs the message but plays neither the death motion nor the
  // sound.
  if (m_pState != nullptr) {
    EnterMotion("Dead", "Die", 0);
    PlaySnd(m_strDeadSound, 1);
  }
  ResetNews();
}

void EntChar::OnProtocolRevive(float x, float y, float z) {
  EnterMotion("Stand", "Stand", 0);
  SetPos(x, y, z);
  ResetNews();
}

void EntChar::OnProtocolSay(const std::string& text) {
  m_strChatText = text;
  const float frames = SvrEnv::GetInst()->m_fChatMsgCount;
  // Frames that are not positive or too large for u32 give 0. For example 150.7 gives 150.
  m_dwChatCount = frames > 0.0f && frames < 4.0e9f ? static_cast<u32>(frames) : 0;
  ResetNews();
}

bool EntChar::ChangeMotion(const std::string& state, const std::string& motion, u16 index) {
  // A motion the animation lacks is refused without restarting the silence timer.
  if (!m_Ani.IsValidMotion(state, motion, index)) return false;
  EnterMotion(state, motion, index);
  ResetNews();
  return true;
}
