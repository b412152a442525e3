#pragma once
// The demo world fights back. An NPC the client strikes or casts a magic on
// takes damage (the attack result or magic reply, and its new hit points),
// stands its ground from then on, strikes back while it lives (the client's hit points fall, never below
// 1), and at 0 hit points dies and the client gains experience. A magic
// cast on the ground shakes it. The numbers come from the world's own
// random numbers, so a fight goes the same way every time.
#include <cstdint>
#include <vector>

#include "DemoWorld.h"

namespace peers {

struct DemoCombatSettings {
  std::uint16_t own_max_hp = 120;
  std::uint16_t own_max_mp = 40;
  std::uint16_t blow_least = 10;    // a blow's damage: least, and the spread above it
  std::uint16_t blow_spread = 10;
  std::uint16_t counter_least = 3;  // an NPC's blow back
  std::uint16_t counter_spread = 5;
  std::uint16_t magic_damage = 25;
  std::uint32_t experience_per_kill = 50;
  // Magic numbers as they travel on the wire (the client's number minus 1).
  // The client names a magic by its place in the list the server sent
  // (tests/peers/demo/Play.txt: the fire bolt, then the quake); of these, the
  // one cast on an NPC and the one cast on the ground.
  std::vector<std::uint8_t> known_magic{0, 2};
  std::uint8_t target_magic = 0;
  std::uint8_t ground_magic = 2;
  // An NPC's blow back may kill the character (the death of a played game);
  // otherwise it leaves at least 1 hit point.
  bool may_kill = false;
};

class DemoCombat {
 public:
  static constexpr std::uint16_t kAttackNpc = 0x0503;
  static constexpr std::uint16_t kMagicNpc = 0x0505;
  static constexpr std::uint16_t kMagicGround = 0x0506;
  static constexpr std::uint16_t kOwnHpMp = 0x050A;
  static constexpr std::uint16_t kStartCasting = 0x050E;
  static constexpr std::uint16_t kOwnDeath = 0x0507;
  static constexpr std::uint16_t kNpcAttack = 0x0605;
  static constexpr std::uint16_t kNpcDeath = 0x0608;
  static constexpr std::uint16_t kNpcHpMp = 0x0609;
  static constexpr std::uint16_t kGetExp = 0x0210;
  // Results of an attack: a hit, a critical hit, a miss.
  static constexpr std::uint8_t kHit = 0;
  static constexpr std::uint8_t kCritical = 1;
  static constexpr std::uint8_t kMiss = 2;

  explicit DemoCombat(DemoCombatSettings settings = DemoCombatSettings()) : settings_(settings) {}

  // Hooks the fights into the world; the world keeps a pointer to this
  // object, which must outlive it.
  void AttachTo(DemoWorld& world);

  // The settings, to change before the server starts.
  DemoCombatSettings& settings() { return settings_; }
  std::uint16_t own_hp() const { return own_hp_; }
  std::uint32_t experience() const { return experience_; }

  // The answers to one request, for the hooks and the tests.
  void OnAttack(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out);
  void OnMagic(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out);
  void OnGroundMagic(DemoWorld& world, const Bytes& fields, DemoWorld::Frames* out);

 private:
  // The NPC takes the damage; it strikes back or dies.
  void Wound(DemoWorld& world, DemoNpc& npc, std::uint16_t damage, DemoWorld::Frames* out);
  void StrikeBack(DemoWorld& world, DemoNpc& npc, DemoWorld::Frames* out);
  // The magic at a place of the known list; the place itself when the list
  // has no such place (a magic nobody can cast).
  std::uint8_t MagicAt(std::uint8_t place) const;

  DemoCombatSettings settings_;
  std::uint16_t own_hp_ = 0;  // 0 until the first fight: full
  std::uint32_t experience_ = 0;
};

}  // namespace peers
