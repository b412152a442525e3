// The demo server's world on its own: the NPCs it learns from the frames the
// server sends wander round their homes once the client has entered, the
// other player walks its square, the client's moves come back as the
// server's echo, and hooks add answers by request and on the tick.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DemoGameServer.h"
#include "DemoWorld.h"
#include "Wire.h"
#include "file_text.h"

namespace {

using peers::Bytes;
using peers::DemoWorld;
using peers::Wire;

// The own character's id; an entry frame carrying it is taken as the client's own, so it never
// becomes another walking player.
constexpr std::uint32_t kWorldOwn = 1002;

// Fields drops a 5-byte head and the last byte of a frame; IdOf reads the message id little-endian
// from bytes 3 and 4, so bytes 0x01, 0x05 there give 0x0501.
Bytes Fields(const Bytes& frame) { return Bytes(frame.begin() + 5, frame.end() - 1); }
std::uint16_t IdOf(const Bytes& frame) { return static_cast<std::uint16_t>(frame[3] | frame[4] << 8); }

// Rebuilds a float from four little-endian bytes starting at at; memcpy moves the bits without
// type punning, and fields must hold at least at + 4 bytes, since indexing is unchecked.
float FloatAt(const Bytes& fields, size_t at) {
  std::uint32_t bits = 0;
  for (size_t i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(fields[at + i]) << (8 * i);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Appearance fields: key, a zero u32, x, z, hp and a zero condition byte, in the same order the
// play fixture passes to OnProtocolNPCAppear.
Bytes AppearFields(std::uint32_t key, float x, float z, std::uint16_t hp) {
  return Wire().key(key).u32(0).f32(x).f32(z).u16(hp).u8(0).bytes();
}

// The world with two NPCs and another player, entered on the village's map.
DemoWorld EnteredWorld() {
  // The own id is set before the entries are observed, so the 1002 entry is recognised as the own
  // one and only 2001 becomes a walker.
  DemoWorld world;
  world.SetOwnId(kWorldOwn);
  world.Observe(DemoWorld::kNpcAppear, AppearFields(0x00010001, 336.0f, 229.0f, 80));
  world.Observe(DemoWorld::kNpcAppear, AppearFields(0x00010002, 390.0f, 195.0f, 120));
  world.Observe(DemoWorld::kEnter, Wire().u32(kWorldOwn).f32(360.0f).f32(8.0f).f32(215.0f).bytes());
  world.Observe(DemoWorld::kEnter, Wire().u32(2001).f32(382.0f).f32(8.0f).f32(221.0f).bytes());
  DemoWorld::Frames none;
  // The client's own entry request; until it arrives Tick sends nothing, and the frames it answers
  // with are not wanted here.
  world.OnRequest(DemoWorld::kEnter, Wire().u16(DemoWorld::kHomeMap).f32(360.0f).f32(8.0f).f32(215.0f).bytes(), &none);
  return world;
}

TEST(DemoWorldTest, ItLearnsTheNpcsAndTheOtherPlayersFromTheFramesSent) {
  DemoWorld world = EnteredWorld();
  ASSERT_EQ(world.npcs().size(), 2u);
  EXPECT_EQ(world.npcs()[1].key, 0x00010002u);
  EXPECT_EQ(world.npcs()[1].max_hp, 120);
  EXPECT_FLOAT_EQ(world.npcs()[1].home_x, 390.0f);
  ASSERT_EQ(world.walkers().size(), 1u) << "the own entry is not another player";
  EXPECT_EQ(world.walkers()[0].id, 2001u);

  // Broken or short frames teach it nothing; a second appearance moves the NPC.
  world.Observe(DemoWorld::kNpcAppear, Bytes{1, 0, 0});
  // A one-byte entry is too short to hold an id and position, so the walker count stays at 1.
  world.Observe(DemoWorld::kEnter, Bytes{5});
  // Same key again: the NPC's position is updated in place and no third NPC appears.
  world.Observe(DemoWorld::kNpcAppear, AppearFields(0x00010001, 340.0f, 230.0f, 80));
  EXPECT_EQ(world.npcs().size(), 2u);
  EXPECT_EQ(world.walkers().size(), 1u);
  EXPECT_FLOAT_EQ(world.FindNpc(0x00010001)->x, 340.0f);

  // Deaths stop an NPC; removal forgets it.
  world.Observe(DemoWorld::kNpcDeath, Wire().key(0x00010001).u8(0).u32(kWorldOwn).bytes());
  EXPECT_FALSE(world.FindNpc(0x00010001)->alive);
  world.Observe(DemoWorld::kNpcRemove, Wire().key(0x00010001).bytes());
  EXPECT_EQ(world.FindNpc(0x00010001), nullptr);
}

TEST(DemoWorldTest, NpcsWanderNearTheirHomesAndTheOtherPlayerWalksItsSquare) {
  DemoWorld waiting;
  waiting.Observe(DemoWorld::kNpcAppear, AppearFields(0x00010001, 336.0f, 229.0f, 80));
  DemoWorld::Frames before;
  // Twenty seconds of 20 ms ticks without the entry request.
  for (std::uint64_t t = 1; t < 20000; t += 20) waiting.Tick(t, &before);
  EXPECT_TRUE(before.empty()) << "nothing moves before the client has entered";

  DemoWorld world = EnteredWorld();
  const float radius = world.settings().wander_radius;
  std::map<std::uint32_t, int> npcMoves;
  std::set<std::pair<float, float>> corners;
  std::map<std::uint32_t, std::uint64_t> lastMove;
  // Sixty seconds of 20 ms ticks after entry.
  for (std::uint64_t t = 1000; t < 61000; t += 20) {
    DemoWorld::Frames frames;
    world.Tick(t, &frames);
    for (const Bytes& frame : frames) {
      const Bytes fields = Fields(frame);
      if (IdOf(frame) == DemoWorld::kNpcMove) {
        ASSERT_EQ(fields.size(), 17u);
        // The key's upper half is little-endian in bytes 0 and 1 and its lower half is high byte
        // first in bytes 2 and 3, so 0x00010002 arrives as 01 00 00 02.
        const std::uint32_t key = static_cast<std::uint32_t>(fields[0] | fields[1] << 8) << 16 |
                                  static_cast<std::uint32_t>(fields[2]) << 8 | fields[3];
        const peers::DemoNpc* npc = world.FindNpc(key);
        ASSERT_NE(npc, nullptr) << key;
        // In the 17-byte NPC move, x sits at offset 8 and z at 12.
        const float dx = FloatAt(fields, 8) - npc->home_x, dz = FloatAt(fields, 12) - npc->home_z;
        EXPECT_LE(std::sqrt(dx * dx + dz * dz), radius + 0.01f);
        if (lastMove.count(key) != 0) {
          // Consecutive moves of one NPC must be at least npc_pause_ms apart.
          EXPECT_GE(t - lastMove[key], world.settings().npc_pause_ms);
        }
        lastMove[key] = t;
        ++npcMoves[key];
      } else {
        ASSERT_EQ(IdOf(frame), DemoWorld::kMove);
        // A 20-byte move: a kind byte, the id (low 16 bits checked), then x at offset 7 and z at
        // 15, the same shape as the echo built below.
        ASSERT_EQ(fields.size(), 20u);
        EXPECT_EQ(fields[0], 0) << "a movement, not a placement";
        EXPECT_EQ(fields[1] | fields[2] << 8, 2001);
        corners.insert({FloatAt(fields, 7), FloatAt(fields, 15)});
      }
    }
  }
  EXPECT_GE(npcMoves[0x00010001], 10);
  EXPECT_GE(npcMoves[0x00010002], 10);
  const float side = world.settings().walk_side;
  // The corners seen must be exactly the four of a square of walk_side starting at the walker's
  // entry point (382, 221).
  const std::set<std::pair<float, float>> square{
      {382.0f, 221.0f}, {382.0f + side, 221.0f}, {382.0f + side, 221.0f + side}, {382.0f, 221.0f + side}};
  EXPECT_EQ(corners, square);
}

// An NPC that stands still (here: one that fought and stands its ground) is
// announced again where it stands before the client would let it go for
// want of news; a dead one is not, nor is one the client keeps hearing of
// (until the blows stop).
TEST(DemoWorldTest, AStillNpcIsKeptInTheClientsNewsWhereItStands) {
  DemoWorld world = EnteredWorld();
  const std::uint32_t still = 0x00010001, fighting = 0x00010002;
  // Pushing the next wander time out of reach leaves only news announcements for these NPCs.
  world.FindNpc(still)->next_move_ms = UINT64_MAX;
  world.FindNpc(fighting)->next_move_ms = UINT64_MAX;
  const std::uint32_t news = world.settings().npc_news_ms;
  // The news period has to stay below 30000 ms.
  ASSERT_LT(news, 30000u) << "inside the client's RemoveListTime";
  std::vector<std::uint64_t> announced;
  for (std::uint64_t t = 1000; t < 61000; t += 20) {
    DemoWorld::Frames frames;
    world.Tick(t, &frames);
    // The fight's blows keep the other NPC in the news.
    if (t % 2000 == 0) world.Observe(DemoWorld::kNpcAttack, Wire().u8(0).key(fighting).u32(kWorldOwn).u16(3).u8(0).bytes());
    for (const Bytes& frame : frames) {
      if (IdOf(frame) == DemoWorld::kMove) continue;  // the other player's walk
      ASSERT_EQ(IdOf(frame), DemoWorld::kNpcMove);
      const Bytes fields = Fields(frame);
      // Byte 3 is the key's low byte, so 1 means 0x00010001.
      ASSERT_EQ(fields[3], 1) << "only the still NPC";
      EXPECT_FLOAT_EQ(FloatAt(fields, 8), 336.0f);
      EXPECT_FLOAT_EQ(FloatAt(fields, 12), 229.0f);
      // Each announcement is fed back to the world as an observed frame.
      world.Observe(IdOf(frame), fields);
      announced.push_back(t);
    }
  }
  ASSERT_GE(announced.size(), 5u);
  for (size_t i = 1; i < announced.size(); ++i) {
    // Gaps lie between npc_news_ms and npc_news_ms + 40, that is at most two 20 ms ticks late.
    EXPECT_GE(announced[i] - announced[i - 1], news);
    EXPECT_LE(announced[i] - announced[i - 1], news + 40u);
  }
  // Once dead, 0x00010001 must not be announced again for the next 39 seconds.
  world.Observe(DemoWorld::kNpcDeath, Wire().key(still).u8(0).u32(kWorldOwn).bytes());
  DemoWorld::Frames afterDeath;
  for (std::uint64_t t = 61000; t < 100000; t += 20) world.Tick(t, &afterDeath);
  for (const Bytes& frame : afterDeath) {
    if (IdOf(frame) == DemoWorld::kNpcMove) {
      EXPECT_NE(Fields(frame)[3], 1) << "the dead one stays where it fell";
    }
  }
}

TEST(DemoWorldTest, TheClientsMovesComeBackAsTheServersEcho) {
  const struct {
    const char* what;
    std::uint32_t own;
    Bytes fields;
    bool echoed;
  } kMoves[] = {
      {"a walk", kWorldOwn, Wire().f32(361.5f).f32(8.0f).f32(212.0f).u8(0).bytes(), true},
      {"a run", kWorldOwn, Wire().f32(370.0f).f32(8.5f).f32(205.0f).u8(1).bytes(), true},
      {"short fields", kWorldOwn, Wire().f32(361.5f).f32(8.0f).bytes(), false},
      {"before a character was chosen", 0, Wire().f32(361.5f).f32(8.0f).f32(212.0f).u8(0).bytes(), false},
  };
  for (const auto& m : kMoves) {
    DemoWorld world;
    world.SetOwnId(m.own);
    DemoWorld::Frames none;
    // The entry request names map 3, which the echo then carries.
    world.OnRequest(DemoWorld::kEnter, Wire().u16(3).f32(0).f32(0).f32(0).bytes(), &none);
    DemoWorld::Frames out;
    world.OnRequest(DemoWorld::kMove, m.fields, &out);
    if (!m.echoed) {
      EXPECT_TRUE(out.empty()) << m.what;
      continue;
    }
    // The echo is a zero byte, the own id and the map, then the client's fields unchanged: 13
    // bytes of a walk make a 20-byte echo. Eight-byte fields or an own id of 0 give no echo.
    Bytes expected = Wire().u8(0).u32(kWorldOwn).u16(3).bytes();
    expected.insert(expected.end(), m.fields.begin(), m.fields.end());
    EXPECT_EQ(out, DemoWorld::Frames{peers::MessageFrame(0x0501, expected)}) << m.what;
  }
}

TEST(DemoWorldTest, HooksAddAnswersToRequestsAndToTheTick) {
  DemoWorld world = EnteredWorld();
  // The hook reads the key's low byte from the first field (2 gives 0x00010002), takes 30 hp and
  // answers 0x0609 with key, max hp, hp and two zeros; that NPC appeared with 120, so 90 is
  // expected.
  world.AddRequestHook(0x0503, [](DemoWorld& w, const Bytes& fields, DemoWorld::Frames* out) {
    peers::DemoNpc* npc = w.FindNpc(static_cast<std::uint32_t>(fields.at(0)) | 0x00010000u);
    if (npc == nullptr) return;
    npc->hp = static_cast<std::uint16_t>(npc->hp - 30);
    out->push_back(Wire().key(npc->key).u16(npc->max_hp).u16(npc->hp).u16(0).u16(0).Frame(0x0609));
  });
  int ticks = 0;
  world.AddTickHook([&ticks](DemoWorld&, std::uint64_t, DemoWorld::Frames*) { ++ticks; });
  DemoWorld::Frames out;
  world.OnRequest(0x0503, Bytes{2, 0, 0, 0}, &out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(world.FindNpc(0x00010002)->hp, 90);
  // out is reused: with no hook for 0x0504 nothing is appended and the size stays 1.
  world.OnRequest(0x0504, Bytes{2, 0, 0, 0}, &out);
  EXPECT_EQ(out.size(), 1u) << "no hook for that request";
  // One tick runs the tick hook exactly once.
  world.Tick(5000, &out);
  EXPECT_EQ(ticks, 1);
}

TEST(DemoWorldTest, TheServerKeepsItsTableAnswersAndAddsTheWorlds) {
  peers::DemoGameServer server;
  std::string error;
  // The login table is loaded before the play table, and each load must succeed.
  ASSERT_TRUE(server.AddTable(ReadFileText(LOGIN_DEMO_TABLE), &error)) << error;
  ASSERT_TRUE(server.AddTable(ReadFileText(PLAY_DEMO_TABLE), &error)) << error;
  ASSERT_FALSE(server.characters().empty());
  const std::uint32_t own = server.characters().front().id;
  server.Answer(0x0102, Wire().u32(own).bytes());
  const std::vector<Bytes> entry =
      server.Answer(0x0201, Wire().u16(DemoWorld::kHomeMap).f32(360.0f).f32(8.0f).f32(215.0f).bytes());
  // The entry gets the village notice 0x0304 first, then the play table's four answers.
  ASSERT_EQ(entry.size(), 5u) << "the village's notice and the table's four answers, nothing more";
  EXPECT_EQ(IdOf(entry[0]), 0x0304);
  EXPECT_EQ(server.npcs().size(), 2u);

  // The move request is answered by the world's echo alone.
  const std::vector<Bytes> echo = server.Answer(0x0501, Wire().f32(362.0f).f32(8.0f).f32(214.0f).u8(1).bytes());
  ASSERT_EQ(echo.size(), 1u);
  EXPECT_EQ(IdOf(echo[0]), 0x0501);

  std::set<std::uint16_t> sent;
  for (std::uint64_t t = 1; t < 30000; t += 20) {
    for (const Bytes& frame : server.Tick(t)) sent.insert(IdOf(frame));
  }
  // Thirty seconds of ticks may send only these two ids.
  EXPECT_EQ(sent, (std::set<std::uint16_t>{0x0501, 0x0603}));
}

}  // namespace
