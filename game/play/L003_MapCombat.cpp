// Fights from the server: attack results queued for playback, magic cast
// on characters and on the ground, casting, and NPCs growing stronger.
#include "ChatColours.h"
#include "Kernel.h"
#include "L003_Map.h"
#include "StrHelpers.h"
#include "SvrLand.h"
#include "SvrPlaySound.h"
#include "catalogue/EffectDic.h"
#include "catalogue/MagicDic.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"
#include "play/PlayText.h"

namespace {

// Turns the server's combat replies into what the client shows. Plain attacks are checked against
// the live player and NPC lists, then queued in m_BattleQueue as BattleRecords for later playback.
// Magic on characters runs through one shared path, PlayMagicOnCharacter and then
// ShowMagicSuccess, and a MagicRules row chosen by MagicFamily decides how each caster and target
// pairing behaves. Ground magic puts a catalogue effect on the land at the given spot, casting
// starts are passed on to the caster, and an NPC's strengthening adds a linked effect chosen by
// its kind. Battle lines go to the console in the battle colour, and debug lines go to its debug
// channel.
constexpr u32 kDebugColour = 0xFFFF0000;
constexpr u32 kMagicAttackMsg = 30;
constexpr u32 kCastingMsg = 72;
constexpr u32 kMagicFailedMsg = 75;
constexpr u32 kMagicResistedMsg = 76;
// Passed as the life of every ground effect that ShowGroundMagic adds to m_EffectSet.
constexpr u16 kGroundEffectLife = 100;

// Results of a magic reply.
constexpr u8 kMagicSuccess = 0;
// Result 5 is still played as a success but may also print the resisted message. Result 7 is a
// failure that may print the failed message. Any other nonzero result fails without a message.
constexpr u8 kMagicSuccessNotice = 5;
constexpr u8 kMagicFailedNotice = 7;
// Kinds of a magic reply.
constexpr u8 kStatusMagic = 1;
// Only these two kinds are played: ShowMagicSuccess returns early for any other kind, and no
// caster reaction plays on failure for it.
constexpr u8 kAttackMagic = 2;

// Debug lines of the magic handlers, in the game's own code page.
// "상태마법 성공(%d) : %s->%s" (status magic succeeded)
constexpr const char* kStatusMagicDebug = "\xBB\xF3\xC5\xC2\xB8\xB6\xB9\xFD \xBC\xBA\xB0\xF8(%u) : %s->%s";
// "마법공격 성공(%d) : %s->%s Dam : %d" (magic attack succeeded)
constexpr const char* kAttackMagicDebug = "\xB8\xB6\xB9\xFD\xB0\xF8\xB0\xDD \xBC\xBA\xB0\xF8(%u) : %s->%s Dam : %u";

// What an NPC's strengthening shows, by its kind: the effect and the debug
// line ("%s - HP상승", "%s - 공격력상승", "%s - 방어력상승").
struct Strengthening {
  u32 effect;
  const char* debug;
};
// Indexed directly by the kind byte in OnProtocolNPCHPUp, so kinds 0 to 2 take these rows and any
// larger kind is dropped there.
constexpr Strengthening kStrengthenings[] = {
    {18, "%s - HP\xBB\xF3\xBD\xC2"},
    {26, "%s - \xB0\xF8\xB0\xDD\xB7\xC2\xBB\xF3\xBD\xC2"},
    {27, "%s - \xB9\xE6\xBE\xEE\xB7\xC2\xBB\xF3\xBD\xC2"},
};

// Who may be told of a magic reply's notices.
enum class NoticeTo { kNobody, kCaster, kTarget, kCasterOrTarget };

// One row per MagicFamily. Both PlayMagicOnCharacter and ShowMagicSuccess read it, so a single row
// fixes lookup, notices and reactions for one caster and target pairing.
struct MagicRules {
  const char* handler;
  u32 casterKind;  // the list the caster is found in
  u32 targetKind;
  NoticeTo failedNotice;    // message 75, result 7
  NoticeTo resistedNotice;  // message 76, result 5
  bool reactions;           // the characters play their magic reactions
  // When true, a failed status or attack magic still plays the caster's OnProtocolMagicHit, with 0
  // where a success passes 1.
  bool casterStandsOnFailure;
  // Only the player-on-NPC row sets this, so the own character's attack magic on an NPC updates
  // m_dwAttackTarget as a plain blow does.
  bool marksAttackTarget;  // the own caster's attack magic names the target gauge's NPC
};

// These values index kRules, so their order must match the rows in RulesFor.
enum MagicFamily { kPcOnPc, kPcOnNpc, kNpcOnPc, kNpcOnNpc };

// family must be one of the four MagicFamily values: the table is read without a range check.
const MagicRules& RulesFor(int family) {
  using K = BattleQueue;
  // Example, NPC on player: the failed notice goes to nobody, the resisted notice only when the
  // own character is the target, no reactions play, and the caster does not react on failure.
  static const MagicRules kRules[] = {
      {"OnProtocolPCMagicPC", K::kPlayer, K::kPlayer, NoticeTo::kCasterOrTarget, NoticeTo::kCasterOrTarget, true,
       true, false},
      {"OnProtocolPCMagicNPC", K::kPlayer, K::kNpc, NoticeTo::kCaster, NoticeTo::kCaster, true, true, true},
      {"OnProtocolNPCMagicPC", K::kNpc, K::kPlayer, NoticeTo::kNobody, NoticeTo::kTarget, false, false, false},
      {"OnProtocolNPCMagicNPC", K::kNpc, K::kNpc, NoticeTo::kNobody, NoticeTo::kNobody, false, true, false},
  };
  return kRules[family];
}

// Tells whether the own character's role in this magic matches who. For example, kCasterOrTarget
// with the own character as target gives true, while kNobody gives false for every role.
bool Involves(NoticeTo who, bool ownCaster, bool ownTarget) {
  switch (who) {
    case NoticeTo::kCaster: return ownCaster;
    case NoticeTo::kTarget: return ownTarget;
    case NoticeTo::kCasterOrTarget: return ownCaster || ownTarget;
    case NoticeTo::kNobody: break;
  }
  return false;
}

}  // namespace

void L003_Map::PrintCombatLine(const std::string& text) {
  m_ChatBox.GetConsole().AddMsg(text.c_str(), chat_colour::kBattle);
}

void L003_Map::PrintCombatDebug(const std::string& text) {
  m_ChatBox.GetConsole().AddDebugMsg(text.c_str(), kDebugColour);
}

// Makes the own character stop by setting its move target to its current position in standing
// mode. With unlessFastChase set, a fast chase keeps running. The callers reach this only when
// m_pMyChar is the attacker or target they found.
void L003_Map::StopOwnCharForBattle(bool unlessFastChase) {
  if (unlessFastChase && m_pMyChar->GetMoveMode() == CharMove::kFastChase) return;
  m_pMyChar->SetMoveTarget(m_pMyChar->GetPos(), CharMove::kStanding);
}

void L003_Map::QueueAttack(u32 attackerKind, u32 attackerId, u32 targetKind, u32 targetId, u8 result, u16 damage,
                           u8 motion) {
  BattleRecord record;
  record.wValue = motion;
  // Result 0 is a hit and 1 a critical hit; anything else is a miss. For example, result 1 sets
  // byHit 1 and byCritical 1, and result 2 sets both to 0.
  record.byHit = (result == 0 || result == 1) ? 1 : 0;
  record.dwDamage = damage;
  record.byCritical = result == 1 ? 1 : 0;
  // The key holds both kinds and ids, so the same ids in the player and NPC lists stay apart.
  m_BattleQueue.Add(BattleQueue::Key(attackerKind, attackerId, targetKind, targetId), record);
}

void L003_Map::OnProtocolPCAttackPC(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nTargetID,
                                    std::uint16_t wDamage, std::uint8_t byMotion) {
  Kernel::Log(Tolm::MakeFS("OnProtocolPCAttackPC : Dir(%u->%u)", nID, nTargetID).c_str(), true);
  EntBase* attacker = GetPlayers().FindLive(nID, false);
  EntBase* target = GetPlayers().FindLive(nTargetID, false);
  if (attacker == nullptr || target == nullptr) return;
  // A player's blow stops the own target even while it fast-chases, unlike an NPC's blow.
  if (target == m_pMyChar) StopOwnCharForBattle(false);
  QueueAttack(BattleQueue::kPlayer, nID, BattleQueue::kPlayer, nTargetID, bySuccess, wDamage, byMotion);
}

void L003_Map::OnProtocolPCAttackNPC(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nNPCID,
                                     std::uint16_t, std::uint16_t wDamage, std::uint8_t byMotion) {
  EntBase* attacker = GetPlayers().FindLive(nID, false);
  if (attacker == nullptr) return;
  // The own character stops for its blow even when the NPC is gone by now.
  const bool own = attacker == m_pMyChar;
  if (own) StopOwnCharForBattle(true);
  if (GetNpcs().FindLive(nNPCID, false) == nullptr) return;
  QueueAttack(BattleQueue::kPlayer, nID, BattleQueue::kNpc, nNPCID, bySuccess, wDamage, byMotion);
  // Set only after the blow is queued, so an NPC already gone never becomes the attack target.
  if (own) m_dwAttackTarget = nNPCID;
}

void L003_Map::OnProtocolNPCAttackPC(std::uint8_t bySuccess, std::uint32_t nNPCID, std::uint32_t nTargetID,
                                     std::uint16_t wDamage, std::uint8_t byMotion) {
  EntBase* attacker = GetNpcs().FindLive(nNPCID, false);
  EntBase* target = GetPlayers().FindLive(nTargetID, false);
  if (attacker == nullptr || target == nullptr) return;
  if (target == m_pMyChar) StopOwnCharForBattle(true);
  QueueAttack(BattleQueue::kNpc, nNPCID, BattleQueue::kPlayer, nTargetID, bySuccess, wDamage, byMotion);
}

// Finds target and caster in the lists named by the family's rules, and does nothing unless both
// are live. Results 0 and 5 go to ShowMagicSuccess, and every other result takes the failure path.
// For example, an NPC casting on the own character with result 5 prints message 76 with the
// target's name, because resistedNotice is kTarget and ownTarget is true, and then shows the
// success.
void L003_Map::PlayMagicOnCharacter(int family, std::uint8_t bySuccess, u32 casterId, u32 targetId, u16 value,
                                    u8 kind, u32 magic) {
  const MagicRules& rules = RulesFor(family);
  Kernel::Log(Tolm::MakeFS("%s : bySuccess(%d)", rules.handler, bySuccess).c_str(), true);
  EntChar* target = AsChar(m_PlayerList[rules.targetKind].FindLive(targetId, false));
  EntChar* caster = AsChar(m_PlayerList[rules.casterKind].FindLive(casterId, false));
  if (target == nullptr || caster == nullptr) return;
  const bool ownCaster = caster == m_pMyChar;
  const bool ownTarget = target == m_pMyChar;
  if (bySuccess == kMagicSuccess || bySuccess == kMagicSuccessNotice) {
    if (bySuccess == kMagicSuccessNotice && Involves(rules.resistedNotice, ownCaster, ownTarget)) {
      PrintCombatLine(play_text::SysMsg(kMagicResistedMsg, {target->GetName()}));
    }
    ShowMagicSuccess(family, caster, target, value, kind, magic);
    return;
  }
  if (bySuccess == kMagicFailedNotice && Involves(rules.failedNotice, ownCaster, ownTarget)) {
    // The failed message takes the caster's name, the target's name and the reply's value.
    PrintCombatLine(play_text::SysMsg(kMagicFailedMsg, {caster->GetName(), target->GetName(), u32{value}}));
  }
  // On failure the caster reacts only for status or attack kinds and only in families whose rules
  // set casterStandsOnFailure.
  if (rules.casterStandsOnFailure && (kind == kStatusMagic || kind == kAttackMagic)) {
    caster->OnProtocolMagicHit(target, 1, 0, 0, magic, 0, 0);
  }
}

// Status magic carries a damage of 0, and attack magic carries the reply's value. Reactions play
// only where the rules allow them, but OnMagicHit runs for every family. Status magic ends with a
// debug line. Attack magic prints a battle line with the magic's name, which is empty when the
// catalogue is missing or lacks the id, and then a debug line.
void L003_Map::ShowMagicSuccess(int family, EntChar* caster, EntChar* target, u16 value, u8 kind, u32 magic) {
  const MagicRules& rules = RulesFor(family);
  if (kind != kStatusMagic && kind != kAttackMagic) return;
  const u32 damage = kind == kAttackMagic ? value : 0;
  if (rules.reactions) {
    caster->OnProtocolMagicHit(target, 1, 1, 0, magic, 0, damage);
    // A target whose animation is in the "Dead" state gets no reaction; only the caster plays.
    if (!target->GetAni().IsState("Dead")) target->OnProtocolMagicHit(caster, 0, 1, 0, magic, 0, damage);
  }
  OnMagicHit(1, caster, target, magic);
  const std::string casterName = caster->GetName();
  const std::string targetName = target->GetName();
  if (kind == kStatusMagic) {
    // The own character as the target of status magic triggers SendCharacterStatusData.
    if (target == m_pMyChar) SendCharacterStatusData();
    PrintCombatDebug(Tolm::FormatData(kStatusMagicDebug, {magic, casterName, targetName}));
    return;
  }
  const MagicInfo* info = m_pMagicDic != nullptr ? m_pMagicDic->Get(magic) : nullptr;
  const std::string magicName = info != nullptr ? info->GetName() : "";
  PrintCombatLine(play_text::SysMsg(kMagicAttackMsg, {casterName, targetName, magicName, u32{value}}));
  PrintCombatDebug(Tolm::FormatData(kAttackMagicDebug, {magic, casterName, targetName, u32{value}}));
  if (rules.marksAttackTarget && caster == m_pMyChar) m_dwAttackTarget = target->GetID();
}

// The four magic handlers only choose the family; the unnamed byte of each reply is not used.
void L003_Map::OnProtocolPCMagicPC(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nTargetID,
                                   std::uint16_t wValue, std::uint8_t byKind, std::uint8_t, std::uint8_t byMagicID) {
  PlayMagicOnCharacter(kPcOnPc, bySuccess, nID, nTargetID, wValue, byKind, byMagicID);
}

void L003_Map::OnProtocolPCMagicNPC(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nNPCID,
                                    std::uint16_t wValue, std::uint8_t byKind, std::uint8_t, std::uint8_t byMagicID) {
  PlayMagicOnCharacter(kPcOnNpc, bySuccess, nID, nNPCID, wValue, byKind, byMagicID);
}

void L003_Map::OnProtocolNPCMagicPC(std::uint8_t bySuccess, std::uint32_t nNPCID, std::uint32_t nTargetID,
                                    std::uint16_t wValue, std::uint8_t byKind, std::uint8_t, std::uint8_t byMagicID) {
  PlayMagicOnCharacter(kNpcOnPc, bySuccess, nNPCID, nTargetID, wValue, byKind, byMagicID);
}

void L003_Map::OnProtocolNPCMagicNPC(std::uint8_t bySuccess, std::uint32_t nNPCID, std::uint32_t nTargetID,
                                     std::uint16_t wValue, std::uint8_t byKind, std::uint8_t,
                                     std::uint8_t byMagicID) {
  PlayMagicOnCharacter(kNpcOnNpc, bySuccess, nNPCID, nTargetID, wValue, byKind, byMagicID);
}

// Resolves the magic to an effect through two catalogues. A miss in either prints a debug line and
// stops before any effect or sound. The height comes from the land at x and z, so the effect sits
// on the ground. The same sound plays for every ground magic.
void L003_Map::ShowGroundMagic(u32 magic, float x, float z) {
  const MagicInfo* info = m_pMagicDic != nullptr ? m_pMagicDic->Get(magic) : nullptr;
  if (info == nullptr) {
    PrintCombatDebug(Tolm::MakeFS("ground magic %u is not in the magic catalogue", magic));
    return;
  }
  // The effect index comes from the data: one past the catalogue is refused
  // rather than read.
  const u32 index = info->GetEffIndex();
  const EffectLink* link = m_pEffectDic != nullptr ? m_pEffectDic->Get(index) : nullptr;
  if (link == nullptr) {
    PrintCombatDebug(Tolm::MakeFS("ground magic %u: effect %u is not in the effect catalogue", magic, index));
    return;
  }
  const Vec3D at(x, SvrLand::GetInst()->Get_Y(x, z), z);
  m_EffectSet.AddAt(link->dwNumber, link->wRate, kGroundEffectLife, at);
  SvrPlaySound::GetInst()->PlaySound("SE_FROZEN_SPEAR", 1, 0);
}

void L003_Map::OnProtocolPCMagicGround(std::uint8_t bySuccess, std::uint32_t nID, std::uint8_t,
                                       std::uint8_t byMagicID, float fXPos, float fZPos, std::uint16_t) {
  Kernel::Log(Tolm::MakeFS("OnProtocolPCMagicGround : Pos(%f,%f) byMagicID(%d)", static_cast<double>(fXPos),
                           static_cast<double>(fZPos), byMagicID)
                  .c_str(),
              true);
  EntChar* caster = AsChar(GetPlayers().FindLive(nID, false));
  if (caster == nullptr) return;
  // The caster's reaction plays with no target whatever the result; only a success adds the
  // effect.
  caster->OnProtocolMagicHit(nullptr, 1, 0, 0, byMagicID, 0, 0);
  if (bySuccess == kMagicSuccess) ShowGroundMagic(byMagicID, fXPos, fZPos);
}

void L003_Map::OnProtocolNPCMagicGround(std::uint8_t bySuccess, std::uint32_t, std::uint8_t, std::uint8_t byMagicID,
                                        float fXPos, float fZPos) {
  Kernel::Log(Tolm::MakeFS("OnProtocolNPCMagicGround : Pos(%f,%f) byMagicID(%d)", static_cast<double>(fXPos),
                           static_cast<double>(fZPos), byMagicID)
                  .c_str(),
              true);
  // An NPC's ground magic needs no caster lookup and plays no reaction, only the effect on
  // success.
  if (bySuccess == kMagicSuccess) ShowGroundMagic(byMagicID, fXPos, fZPos);
}

// Another player's casting always gets flag 0. Only the own character gets the reply's flag, and a
// flag of 1 also prints the casting message in the notice colour.
void L003_Map::OnProtocolPCStartCasting(std::uint32_t nCharID, std::uint8_t byStage, std::uint8_t byMagicID,
                                        std::uint8_t byFlag) {
  Kernel::Log(Tolm::MakeFS("OnProtocolPCStartCasting: nCharID(%u)", nCharID).c_str(), true);
  if (m_pMyChar == nullptr) return;
  EntChar* caster = AsChar(GetPlayers().FindLive(nCharID, false));
  if (caster == nullptr) return;
  if (caster != m_pMyChar) {
    caster->OnProtocolCasting(1, byStage, byMagicID, 0);
    return;
  }
  caster->OnProtocolCasting(1, byStage, byMagicID, byFlag);
  if (byFlag == 1) m_ChatBox.GetConsole().AddMsg(play_text::SysMsg(kCastingMsg, {}).c_str(), chat_colour::kNotice);
}

void L003_Map::OnProtocolNPCHPUp(std::uint32_t nNPCID, std::uint8_t byKind) {
  EntChar* npc = AsChar(GetNpcs().FindLive(nNPCID, false));
  // An unknown NPC or a kind past the table's three rows is ignored. For example, kind 1 takes the
  // second row, adding its effect and printing its debug line with the NPC's name.
  if (npc == nullptr || byKind >= sizeof kStrengthenings / sizeof kStrengthenings[0]) return;
  const Strengthening& shown = kStrengthenings[byKind];
  npc->AddLinkedEffect(shown.effect);
  PrintCombatDebug(Tolm::FormatData(shown.debug, {npc->GetName()}));
}
