/*
 * Runs a character's motions as named states, each an object kept by MotionTable under its state
 * name. MotionTable::Enter finds the state for a description, falling back to "Stand" when the
 * name is unknown, and starts its motion on the CharHost. Every frame Advance calls the current
 * state's Update. When Update returns false, the state's Leave writes the next description into
 * the MotionDesc, and that description is entered next. The base state only plays and ends
 * motions; the derived states add movement steps, sounds, linked effects and the hiding of held
 * items around that.
 */
#include "MotionState.h"

#include "ChBone.h"
#include "CharAni.h"
#include "CharHost.h"
#include "NumHelpers.h"
#include "SvrEnv.h"

namespace {

constexpr u16 kModeWalk = 0;
constexpr u16 kModeRun = 1;
constexpr u16 kModeChase = 3;
constexpr u16 kModeFastChase = 255;

// A new "Idle" variant; variant 0 also starts the idle effect.
void StartIdle(CharHost& character) {
  CharAni& ani = character.GetAni();
  const u16 index = ani.GetRandomIndex("Idle");
  ani.PlayMotion("Stand", "Idle", index);
  // A motion the set lacks leaves the old one playing: its timer starts again.
  ani.RestartTimer();
  const u32 effect = character.GetIdleEff();
  // A has-effect check keeps repeated idles from stacking the same effect.
  if (index == 0 && effect != 0 && !character.HasEffect(effect)) character.AddLinkedEffect(effect);
}

// Non-positive times become 0, and fractions are dropped: 1500.9 gives 1500.
u32 Milliseconds(float value) { return value > 0.0f ? static_cast<u32>(value) : 0u; }

}  // namespace

void MotionState::Enter(CharHost& character, const MotionDesc& desc, MotionParam&) {
  character.GetAni().PlayMotion(desc.state, desc.motion, static_cast<u16>(desc.index));
}

// The state lasts while its motion plays. Returning false makes Advance leave it.
bool MotionState::Update(CharHost& character, MotionParam&, float) { return !character.GetAni().IsMotionDone(); }

// The next motion comes from the bone, always at variant 0. With no bone it returns to Stand.
void MotionState::Leave(CharHost& character, MotionDesc* desc, MotionParam&) {
  const ChBone* bone = character.GetAni().GetBone();
  desc->index = 0;
  if (bone != nullptr) {
    bone->GetNextMotion(desc->state, desc->motion);
  } else {
    desc->state = "Stand";
    desc->motion = "Stand";
  }
}

bool MotionStand::Update(CharHost& character, MotionParam&, float) {
  CharAni& ani = character.GetAni();
  const SvrEnv* env = SvrEnv::GetInst();
  // In "Stand" the state never ends itself: for example with a stand-to-idle time of 3000 the
  // first idle starts once 3000 have elapsed.
  if (ani.IsMotion("Stand")) {
    if (!ani.IsElapsed(Milliseconds(env->m_fStandToIdle))) return true;
    StartIdle(character);
    return true;
  }
  // During an idle, a motion that finishes before the idle-to-stand time ends the state. Once that
  // time has passed a new idle is picked instead.
  if (!ani.IsElapsed(Milliseconds(env->m_fIdleToStand))) return !ani.IsMotionDone();
  StartIdle(character);
  return true;
}

void MotionMove::Enter(CharHost& character, const MotionDesc& desc, MotionParam& param) {
  MotionState::Enter(character, desc, param);
  const Vec3D position = character.GetPosition();
  const float heading = Tolm::kThreeHalvesPi - Tolm::Angle(param.target.x - position.x, param.target.z - position.z);
  // The character turns only when neither the ordered mode nor its current move mode is fast
  // chase.
  if (param.mode != kModeFastChase && character.GetMoveMode() != kModeFastChase) {
    character.SetRotation(Vec3D(0.0f, heading, 0.0f));
  }
  character.SetMoveTarget(param.target, static_cast<u16>(param.mode));
  // Players get walk or run footsteps and never the kind's move effect; other characters get the
  // move effect once.
  if (character.IsPlayer()) {
    if (param.mode == kModeWalk) {
      character.PlaySnd("SE_WALK", 0);
    } else if (param.mode == kModeRun || param.mode == kModeChase) {
      character.PlaySnd("SE_RUN", 0);
    }
    return;
  }
  const u32 effect = character.GetMoveEff();
  if (effect != 0 && !character.HasEffect(effect)) character.AddLinkedEffect(effect);
}

// The state lasts while StepMove reports the character still moving.
bool MotionMove::Update(CharHost& character, MotionParam&, float elapsed) { return character.StepMove(elapsed); }

void MotionMove::Leave(CharHost& character, MotionDesc* desc, MotionParam& param) {
  MotionState::Leave(character, desc, param);
  // Both sounds are stopped, whichever one was playing.
  character.StopSnd("SE_WALK");
  character.StopSnd("SE_RUN");
  const u32 effect = character.GetMoveEff();
  if (!character.IsPlayer() && effect != 0) character.RemoveEffect(effect);
}

void MotionExp::Enter(CharHost& character, const MotionDesc& desc, MotionParam& param) {
  MotionState::Enter(character, desc, param);
  character.SetShowHeld(false);
}

void MotionExp::Leave(CharHost& character, MotionDesc* desc, MotionParam& param) {
  MotionState::Leave(character, desc, param);
  character.SetShowHeld(true);
}

bool MotionBattle::Update(CharHost& character, MotionParam& param, float elapsed) {
  // NPCs, and players in fast chase, keep moving while the battle motion plays.
  if (!character.IsPlayer() || character.GetMoveMode() == kModeFastChase) character.StepMove(elapsed);
  return MotionState::Update(character, param, elapsed);
}

void MotionCast::Enter(CharHost& character, const MotionDesc& desc, MotionParam& param) {
  // Held items are hidden for the whole cast and shown again in Leave.
  character.SetShowHeld(false);
  MotionState::Enter(character, desc, param);
  character.AddLinkedEffect(kCastingEffect);
  character.PlayWorldSound("SE_CASTING");
}

void MotionCast::Leave(CharHost& character, MotionDesc* desc, MotionParam& param) {
  // The casting effect is removed before the base Leave picks the next motion.
  character.RemoveEffect(kCastingEffect);
  MotionState::Leave(character, desc, param);
  character.SetShowHeld(true);
}

void MotionTable::Register(const std::string& name, std::unique_ptr<MotionState> state) {
  // A later registration under the same name replaces the earlier state.
  m_States[name] = std::move(state);
}

void MotionTable::RegisterDefaults() {
  Register("Stand", std::make_unique<MotionStand>());
  Register("Move", std::make_unique<MotionMove>());
  Register("Exp", std::make_unique<MotionExp>());
  Register("Battle", std::make_unique<MotionBattle>());
  Register("Cast", std::make_unique<MotionCast>());
  Register("Dead", std::make_unique<MotionDead>());
}

MotionState* MotionTable::Find(const std::string& name) const {
  auto it = m_States.find(name);
  return it == m_States.end() ? nullptr : it->second.get();
}

MotionState* MotionTable::Enter(CharHost& character, MotionDesc* desc, MotionParam& param) const {
  MotionState* state = Find(desc->state);
  // An unknown state rewrites the description to Stand, variant 0. With no Stand registered the
  // result is null.
  if (state == nullptr) {
    *desc = MotionDesc{"Stand", "Stand", 0};
    state = Find(desc->state);
    if (state == nullptr) return nullptr;
  }
  state->Enter(character, *desc, param);
  return state;
}

void MotionTable::Advance(CharHost& character, MotionState** current, MotionParam& param, float elapsed) const {
  // A null current state, or one whose Update returns false, is left and replaced by the
  // description its Leave wrote, Stand by default.
  if (*current != nullptr && (*current)->Update(character, param, elapsed)) return;
  MotionDesc desc{"Stand", "Stand", 0};
  if (*current != nullptr) (*current)->Leave(character, &desc, param);
  *current = Enter(character, &desc, param);
}
