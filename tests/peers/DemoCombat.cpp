/*
 * Answers the client's melee attack, targeted magic and ground magic requests in the demo world by
 * appending reply frames to the caller's list. AttachTo registers the three handlers as world
 * request hooks. Both NPC handlers end in Wound, which lowers the NPC's hit points and then either
 * calls StrikeBack or marks the NPC dead and grants experience. own_hp_ and experience_ persist
 * between requests, so the player's hit points and experience carry from one fight to the next.
 * Every random value comes from world.Random(), so the order of the draws in each handler fixes
 * how a fight goes.
 */
#include "DemoCombat.h"

#include <limits>

namespace peers {

namespace {

constexpr std::uint8_t kMagicSuccess = 0;
constexpr std::uint8_t kMagicFailed = 3;
constexpr std::uint8_t kAttackMagic = 2;
constexpr std::uint8_t kStage = 1;
constexpr std::uint8_t kKilledByCharacter = 0;
constexpr std::uint8_t kKilledByNpc = 1;

}  // namespace

void DemoCombat::AttachTo(DemoWorld& world) {
  // The lambdas capture this, so each hook calls back into this object for as long as the world
  // holds it.
  world.AddRequestHook(kAttackNpc, [this](DemoWorld& w, const Bytes& f, DemoWorld::Frames* out) { OnAttack(w, f, out); });
  world.AddRequestHook(kMagicNpc, [this](DemoWorld& w, const Bytes& f, DemoWorld::Frames* out) { OnMagic(w, f, out); });
  world.AddRequestHook(kMagicGround,
                       [this](DemoWorld& w, const Bytes& f, DemoWorld::Frames* out) { OnGroundMagic(w, f, out); });
}

void DemoCombat::OnAttack(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint32_t key = read.key();
  DemoNpc* npc = world.FindNpc(key);
  // The key is read and looked up before read.ok() is checked. A short request, an unknown or dead
  // NPC, or no chosen character (own id 0) produces no frames at all.
  if (!read.ok() || npc == nullptr || !npc->alive || world.own_id() == 0) return;
  // One roll in ten misses, one in ten is critical and the other eight hit; for example, a roll of
  // 7 gives kHit.
  const std::uint32_t roll = world.Random() % 10;
  const std::uint8_t result = roll == 0 ? kMiss : roll == 1 ? kCritical : kHit;
  std::uint16_t damage = 0;
  if (result != kMiss) {
    // With the default settings of 10 and 10, a hit deals 10 to 19 damage and a critical deals 20
    // to 38. blow_spread is a modulus, so it must not be 0.
    damage = static_cast<std::uint16_t>(settings_.blow_least + world.Random() % settings_.blow_spread);
    if (result == kCritical) damage = static_cast<std::uint16_t>(damage * 2);
  }
  // The motion is drawn even on a miss, so every attack uses the same number of draws after a
  // miss.
  const std::uint8_t motion = static_cast<std::uint8_t>(world.Random() % 2);
  out->push_back(Wire().u8(result).u32(world.own_id()).key(key).u16(0).u16(damage).u8(motion).Frame(kAttackNpc));
  // A miss also goes through Wound with 0 damage, so the NPC still stops wandering and strikes
  // back.
  Wound(world, *npc, damage, out);
}

void DemoCombat::OnMagic(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint8_t place = static_cast<std::uint8_t>(read.u8());
  const std::uint32_t key = read.key();
  DemoNpc* npc = world.FindNpc(key);
  if (!read.ok() || npc == nullptr || !npc->alive || world.own_id() == 0) return;
  const std::uint8_t magic = MagicAt(place);
  // MagicAt hands back the place itself when it is out of range, so the range test is needed as
  // well. With the defaults, place 0 maps to magic 0, which matches target_magic.
  const bool castable = place < settings_.known_magic.size() && magic == settings_.target_magic;
  // The casting frame goes out before the result frame, whether or not the cast succeeds.
  out->push_back(Wire().u32(world.own_id()).u8(kStage).u8(magic).u8(1).Frame(kStartCasting));
  const std::uint16_t damage = castable ? settings_.magic_damage : 0;
  out->push_back(Wire()
                     .u8(castable ? kMagicSuccess : kMagicFailed)
                     .u32(world.own_id())
                     .key(key)
                     .u16(damage)
                     .u8(kAttackMagic)
                     .u8(kStage)
                     .u8(magic)
                     .Frame(kMagicNpc));
  // A failed cast reports 0 damage and skips Wound, so the NPC neither loses hit points nor
  // strikes back.
  if (castable) Wound(world, *npc, damage, out);
}

void DemoCombat::OnGroundMagic(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out) {
  WireReader read(fields);
  const std::uint8_t place = static_cast<std::uint8_t>(read.u8());
  const float x = read.f32();
  const float z = read.f32();
  // Ground magic needs no NPC. Only the fields and a chosen character are checked, and no combat
  // state changes.
  if (!read.ok() || world.own_id() == 0) return;
  const std::uint8_t magic = MagicAt(place);
  // With the defaults, place 1 maps to known_magic[1] = 2, which matches ground_magic and
  // succeeds.
  const bool castable = place < settings_.known_magic.size() && magic == settings_.ground_magic;
  const std::uint8_t result = castable ? kMagicSuccess : kMagicFailed;
  out->push_back(Wire().u8(result).u32(world.own_id()).u8(kStage).u8(magic).f32(x).f32(z).u16(0).Frame(kMagicGround));
}

std::uint8_t DemoCombat::MagicAt(std::uint8_t place) const {
  return place < settings_.known_magic.size() ? settings_.known_magic[place] : place;
}

void DemoCombat::Wound(DemoWorld& world, DemoNpc& npc, std::uint16_t damage, DemoWorld::Frames* out) {
  // Once struck, an NPC stands its ground instead of wandering off.
  npc.next_move_ms = std::numeric_limits<std::uint64_t>::max();
  // Hit points are clamped at 0: 30 damage against 20 hit points leaves 0 rather than a
  // wrapped-around u16.
  npc.hp = damage < npc.hp ? static_cast<std::uint16_t>(npc.hp - damage) : 0;
  // The NPC's hit point frame is sent on every wound, including misses and the killing blow.
  out->push_back(Wire().key(npc.key).u16(npc.max_hp).u16(npc.hp).u16(0).u16(0).Frame(kNpcHpMp));
  if (npc.hp > 0) {
    StrikeBack(world, npc, out);
    return;
  }
  // Once the NPC is marked not alive, the alive checks in OnAttack and OnMagic ignore any later
  // request aimed at it.
  npc.alive = false;
  out->push_back(Wire().key(npc.key).u8(kKilledByCharacter).u32(world.own_id()).Frame(kNpcDeath));
  experience_ += settings_.experience_per_kill;
  // The frame carries the running total; with the defaults it reads 100 after two kills.
  out->push_back(Wire().u32(experience_).Frame(kGetExp));
}

void DemoCombat::StrikeBack(DemoWorld& world, DemoNpc& npc, DemoWorld::Frames* out) {
  // An own_hp_ of 0 stands for full, so the first strike back, or the first one after a death,
  // starts from own_max_hp.
  if (own_hp_ == 0) own_hp_ = settings_.own_max_hp;
  const std::uint16_t damage =
      static_cast<std::uint16_t>(settings_.counter_least + world.Random() % settings_.counter_spread);
  // Unless told otherwise the demo never kills the player: a fight ends with
  // the NPC's death.
  const std::uint16_t last = settings_.may_kill ? 0 : 1;
  // With the defaults, a counter blow deals 3 to 7 damage. When may_kill is false, a blow that
  // would reach 0 leaves 1 instead: 6 damage against 5 hit points leaves 1.
  own_hp_ = damage < own_hp_ ? static_cast<std::uint16_t>(own_hp_ - damage) : last;
  const std::uint8_t motion = static_cast<std::uint8_t>(world.Random() % 2);
  out->push_back(Wire().u8(kHit).key(npc.key).u32(world.own_id()).u16(damage).u8(motion).Frame(kNpcAttack));
  // Mana is always reported at its maximum, since combat never spends it.
  out->push_back(Wire()
                     .u32(world.own_id())
                     .u16(settings_.own_max_hp)
                     .u16(own_hp_)
                     .u16(settings_.own_max_mp)
                     .u16(settings_.own_max_mp)
                     .Frame(kOwnHpMp));
  // A revived character fights on with full pools (0 stands for full).
  if (own_hp_ == 0) out->push_back(Wire().u32(world.own_id()).u8(kKilledByNpc).key(npc.key).Frame(kOwnDeath));
}

}  // namespace peers
