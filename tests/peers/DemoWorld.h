#pragma once
// The demo server's world: what needs state beyond the table's fixed
// answers. It learns its NPCs and the other players from the frames the
// server sends (an NPC's appearance, another player's entry), then, once the
// client has entered, lets the NPCs wander round their homes and the other
// players walk a small square, and answers the client's own moves with the
// echo a real server sends.
//
// Extending it (fights, loot, ...): hooks by request id add frames to the
// answer of a request, tick hooks add frames on the server's tick; both see
// the world (its NPCs with their hit points, the own character's id and map).
// The server calls everything under its lock, so hooks need none.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "Wire.h"

namespace peers {

struct DemoNpc {
  std::uint32_t key = 0;
  std::uint32_t type = 0;
  float home_x = 0.0f, home_z = 0.0f;
  float x = 0.0f, z = 0.0f;
  std::uint16_t hp = 0;
  std::uint16_t max_hp = 0;
  bool alive = true;
  std::uint64_t next_move_ms = 0;
  // When the client last heard of it (a move, an appearance, a blow).
  std::uint64_t news_ms = 0;
  bool heard = false;
};

// Another player walking the corners of a square, starting where it entered.
struct DemoWalker {
  std::uint32_t id = 0;
  float start_x = 0.0f, y = 0.0f, start_z = 0.0f;
  float x = 0.0f, z = 0.0f;
  std::size_t corner = 0;
  std::uint64_t next_step_ms = 0;
};

class DemoWorld {
 public:
  using Frames = std::vector<Bytes>;
  using RequestHook = std::function<void(DemoWorld& world, const Bytes& fields, Frames* out)>;
  using TickHook = std::function<void(DemoWorld& world, std::uint64_t now_ms, Frames* out)>;

  struct Settings {
    float wander_radius = 8.0f;     // how far an NPC strays from its home
    std::uint32_t npc_pause_ms = 1500;  // an NPC's least time between moves
    float walk_side = 10.0f;        // the side of a walker's square
    std::uint32_t walker_step_ms = 1800;  // time between a walker's corners
    // A live NPC the client has heard nothing of for this long is announced
    // again where it stands: the client lets a character go after [EntChar]
    // RemoveListTime (30 s) without news.
    std::uint32_t npc_news_ms = 10000;
  };

  static constexpr std::uint16_t kMove = 0x0501;
  static constexpr std::uint16_t kEnter = 0x0201;
  static constexpr std::uint16_t kNpcAppear = 0x0601;
  static constexpr std::uint16_t kNpcDisappear = 0x0602;
  static constexpr std::uint16_t kNpcMove = 0x0603;
  static constexpr std::uint16_t kNpcRemove = 0x0604;
  static constexpr std::uint16_t kNpcAttack = 0x0605;
  static constexpr std::uint16_t kNpcDeath = 0x0608;

  DemoWorld() = default;
  explicit DemoWorld(Settings settings) : settings_(settings) {}

  Settings& settings() { return settings_; }
  // The chosen character (the one the client plays).
  void SetOwnId(std::uint32_t id) { own_id_ = id; }
  std::uint32_t own_id() const { return own_id_; }
  std::uint16_t map() const { return map_; }
  bool entered() const { return entered_; }

  // A request of the client: the world's own answers, then the hooks'.
  void OnRequest(std::uint16_t request, const Bytes& fields, Frames* out);
  // A frame the server sends: the world learns who is there.
  void Observe(std::uint16_t id, const Bytes& fields);
  // The server's tick: the moves that are due.
  void Tick(std::uint64_t now_ms, Frames* out);

  // A hook that answers a request wholly itself keeps the table's fixed
  // answers to it from being sent this time.
  void AnswerInstead() { answered_instead_ = true; }
  bool TakeAnsweredInstead() { return std::exchange(answered_instead_, false); }
  // The village's map (level 6), where the character enters.
  static constexpr std::uint16_t kHomeMap = 5;
  // The NPCs and walkers live on the village's map; they keep still while
  // the client is on another one.
  bool AtHome() const { return map_ == kHomeMap; }

  void AddRequestHook(std::uint16_t request, RequestHook hook) { request_hooks_[request].push_back(std::move(hook)); }
  void AddTickHook(TickHook hook) { tick_hooks_.push_back(std::move(hook)); }

  std::vector<DemoNpc>& npcs() { return npcs_; }
  const std::vector<DemoNpc>& npcs() const { return npcs_; }
  DemoNpc* FindNpc(std::uint32_t key);
  const std::vector<DemoWalker>& walkers() const { return walkers_; }

  // The frames the world sends, for hooks and tests.
  static Bytes NpcMoveFrame(const DemoNpc& npc, std::uint8_t run);
  static Bytes PlayerMoveFrame(std::uint32_t id, std::uint16_t map, float x, float y, float z, std::uint8_t run);
  // The world's own 15-bit random numbers (0 to 32767), the same run every time.
  std::uint32_t Random();

 private:
  void MoveNpc(DemoNpc& npc, std::uint64_t now_ms, Frames* out);
  void KeepNpcInTheNews(DemoNpc& npc, std::uint64_t now_ms, Frames* out);
  void Heard(std::uint32_t key);
  void StepWalker(DemoWalker& walker, std::uint64_t now_ms, Frames* out);
  std::uint32_t Pause(std::uint32_t least);

  Settings settings_;
  std::uint32_t own_id_ = 0;
  std::uint16_t map_ = kHomeMap;
  bool entered_ = false;
  bool answered_instead_ = false;
  std::uint32_t seed_ = 1;
  std::vector<DemoNpc> npcs_;
  std::vector<DemoWalker> walkers_;
  std::map<std::uint16_t, std::vector<RequestHook>> request_hooks_;
  std::vector<TickHook> tick_hooks_;
};

}  // namespace peers
