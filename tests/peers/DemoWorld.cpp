/*
 * Keeps the world's NPCs and other players, which Observe learns from frames the server sends, and
 * moves them on Tick once the client has entered, and only while it is on the village map.
 * OnRequest records the entered map and echoes the client's own moves before the request hooks
 * run, so hooks see the new map. Tick moves each live NPC, announces again any NPC gone quiet,
 * steps each walker and then runs the tick hooks. One seeded generator supplies all randomness, so
 * a run repeats exactly.
 */
#include "DemoWorld.h"

#include <algorithm>
#include <cmath>

namespace peers {
namespace {

// The corners of a walker's square, as multiples of its side.
constexpr float kCorners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};

}  // namespace

std::uint32_t DemoWorld::Random() {
  // A linear congruential step modulo 2^32 that returns bits 16 to 30. From the seed 1, the first
  // value is 2745024 >> 16 = 41.
  seed_ = seed_ * 214013u + 2531011u;
  return (seed_ >> 16) & 0x7FFFu;
}

// Between least and twice least: a least of 750 gives 750 to 1500.
std::uint32_t DemoWorld::Pause(std::uint32_t least) { return least + Random() % (least + 1); }

DemoNpc* DemoWorld::FindNpc(std::uint32_t key) {
  const auto found = std::find_if(npcs_.begin(), npcs_.end(), [key](const DemoNpc& n) { return n.key == key; });
  // The pointer points into the vector; an appearance or a removal in Observe can move or erase
  // the NPC.
  return found != npcs_.end() ? &*found : nullptr;
}

Bytes DemoWorld::NpcMoveFrame(const DemoNpc& npc, std::uint8_t run) {
  Wire wire;
  wire.key(npc.key).u32(npc.type).f32(npc.x).f32(npc.z).u8(run);
  return wire.Frame(kNpcMove);
}

Bytes DemoWorld::PlayerMoveFrame(std::uint32_t id, std::uint16_t map, float x, float y, float z, std::uint8_t run) {
  Wire wire;
  wire.u8(0).u32(id).u16(map).f32(x).f32(y).f32(z).u8(run);
  return wire.Frame(kMove);
}

void DemoWorld::OnRequest(std::uint16_t request, const Bytes& fields, Frames* out) {
  WireReader read(fields);
  if (request == kEnter) {
    const std::uint16_t map = static_cast<std::uint16_t>(read.u16());
    if (read.ok()) {
      map_ = map;
      entered_ = true;
    }
  } else if (request == kMove) {
    // The server confirms a move by sending it back: to the mover as well
    // as to everyone who sees it.
    const float x = read.f32(), y = read.f32(), z = read.f32();
    const std::uint8_t run = static_cast<std::uint8_t>(read.u8());
    if (read.ok() && own_id_ != 0) out->push_back(PlayerMoveFrame(own_id_, map_, x, y, z, run));
  }
  const auto hooks = request_hooks_.find(request);
  if (hooks == request_hooks_.end()) return;
  for (RequestHook& hook : hooks->second) hook(*this, fields, out);
}

void DemoWorld::Observe(std::uint16_t id, const Bytes& fields) {
  WireReader read(fields);
  switch (id) {
    case kNpcAppear: {
      DemoNpc npc;
      npc.key = read.key();
      npc.type = read.u32();
      npc.x = npc.home_x = read.f32();
      npc.z = npc.home_z = read.f32();
      npc.hp = npc.max_hp = static_cast<std::uint16_t>(read.u16());
      if (!read.ok()) return;
      // A known NPC that appears again is revived at the new place but keeps its home and hit
      // points.
      if (DemoNpc* known = FindNpc(npc.key)) {
        known->x = npc.x;
        known->z = npc.z;
        known->alive = true;
        known->heard = true;
        return;
      }
      npc.heard = true;
      npcs_.push_back(npc);
      return;
    }
    case kNpcMove:
      Heard(read.key());
      return;
    case kNpcAttack:
      read.u8();
      Heard(read.key());
      return;
    case kEnter: {
      DemoWalker walker;
      walker.id = read.u32();
      walker.x = walker.start_x = read.f32();
      walker.y = read.f32();
      walker.z = walker.start_z = read.f32();
      // The own character is not a walker, and an id seen before is not added twice.
      if (!read.ok() || walker.id == own_id_) return;
      const bool known = std::any_of(walkers_.begin(), walkers_.end(),
                                     [&walker](const DemoWalker& w) { return w.id == walker.id; });
      if (!known) walkers_.push_back(walker);
      return;
    }
    case kNpcDisappear:
    case kNpcRemove: {
      const std::uint32_t key = read.key();
      if (!read.ok()) return;
      npcs_.erase(std::remove_if(npcs_.begin(), npcs_.end(), [key](const DemoNpc& n) { return n.key == key; }),
                  npcs_.end());
      return;
    }
    case kNpcDeath: {
      const std::uint32_t key = read.key();
      if (DemoNpc* npc = read.ok() ? FindNpc(key) : nullptr) {
        npc->alive = false;
        npc->hp = 0;
      }
      return;
    }
    default:
      return;
  }
}

void DemoWorld::Heard(std::uint32_t key) {
  if (DemoNpc* npc = FindNpc(key)) npc->heard = true;
}

void DemoWorld::KeepNpcInTheNews(DemoNpc& npc, std::uint64_t now_ms, Frames* out) {
  // News from the server, or a first call, only restamps the time.
  if (npc.heard || npc.news_ms == 0) {
    npc.heard = false;
    npc.news_ms = now_ms;
    return;
  }
  // Example: last news at 1000, now 11000 and a silence limit of 10000 ms send the NPC's current
  // place again.
  if (now_ms - npc.news_ms < settings_.npc_news_ms) return;
  out->push_back(NpcMoveFrame(npc, 0));
  npc.news_ms = now_ms;
}

void DemoWorld::MoveNpc(DemoNpc& npc, std::uint64_t now_ms, Frames* out) {
  if (npc.next_move_ms == 0) {
    // The first move waits a little, so the NPCs do not start in step.
    npc.next_move_ms = now_ms + Pause(settings_.npc_pause_ms / 2);
    return;
  }
  if (now_ms < npc.next_move_ms) return;
  // The NPC is placed round its home, not its last place, at 0.3 to 1 of the radius, so a radius
  // of 8 gives 2.4 to 8. A random 16384 gives an angle of pi, so x becomes home_x minus the reach.
  const float angle = static_cast<float>(Random()) / 32768.0f * 6.2831853f;
  const float reach = settings_.wander_radius * (0.3f + 0.7f * static_cast<float>(Random()) / 32768.0f);
  npc.x = npc.home_x + reach * std::cos(angle);
  npc.z = npc.home_z + reach * std::sin(angle);
  out->push_back(NpcMoveFrame(npc, 0));
  // A move counts as news, so KeepNpcInTheNews, which Tick calls right after, sends nothing more
  // this tick.
  npc.news_ms = now_ms;
  npc.next_move_ms = now_ms + Pause(settings_.npc_pause_ms);
}

void DemoWorld::StepWalker(DemoWalker& walker, std::uint64_t now_ms, Frames* out) {
  if (walker.next_step_ms == 0) {
    walker.next_step_ms = now_ms + settings_.walker_step_ms;
    return;
  }
  if (now_ms < walker.next_step_ms) return;
  // Corners run 1, 2, 3, 0: from a start of (100, 200) with side 10, the walker goes to (110,
  // 200), (110, 210), (100, 210) and back.
  walker.corner = (walker.corner + 1) % 4;
  walker.x = walker.start_x + settings_.walk_side * kCorners[walker.corner][0];
  walker.z = walker.start_z + settings_.walk_side * kCorners[walker.corner][1];
  out->push_back(PlayerMoveFrame(walker.id, map_, walker.x, walker.y, walker.z, 0));
  walker.next_step_ms = now_ms + settings_.walker_step_ms;
}

void DemoWorld::Tick(std::uint64_t now_ms, Frames* out) {
  if (!entered_) return;
  for (DemoNpc& npc : npcs_) {
    if (!npc.alive || !AtHome()) continue;
    MoveNpc(npc, now_ms, out);
    KeepNpcInTheNews(npc, now_ms, out);
  }
  if (AtHome()) {
    for (DemoWalker& walker : walkers_) StepWalker(walker, now_ms, out);
  }
  for (TickHook& hook : tick_hooks_) hook(*this, now_ms, out);
}

}  // namespace peers
