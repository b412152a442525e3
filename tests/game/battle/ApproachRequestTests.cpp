// What the pending approach sends, as an in-process server receives it: the
// attack on an NPC or a player once in reach, the chase move until then.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "BattleTestSupport.h"
#include "FakeGameServer.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"

namespace {

constexpr std::uint16_t kMoveRequest = 0x0501;
constexpr std::uint16_t kAttackPcRequest = 0x0502;
constexpr std::uint16_t kAttackNpcRequest = 0x0503;

struct Request {
  std::uint16_t id = 0;
  peers::Bytes body;
};

// The requests of the received stream: 0xF1, length (u16, the whole frame),
// message id (u16), the fields, 0xF2.
std::vector<Request> RequestsIn(const peers::Bytes& stream) {
  std::vector<Request> requests;
  size_t at = 0;
  while (at + 5 <= stream.size() && stream[at] == 0xF1) {
    const size_t length = static_cast<size_t>(stream[at + 1]) | (static_cast<size_t>(stream[at + 2]) << 8);
    if (length < 6 || at + length > stream.size()) break;
    Request request;
    request.id = static_cast<std::uint16_t>(stream[at + 3] | (stream[at + 4] << 8));
    request.body.assign(stream.begin() + static_cast<std::ptrdiff_t>(at + 5),
                        stream.begin() + static_cast<std::ptrdiff_t>(at + length - 1));
    requests.push_back(request);
    at += length;
  }
  return requests;
}

u32 U32At(const peers::Bytes& body, size_t at) {
  return at + 4 <= body.size() ? static_cast<u32>(body[at]) | static_cast<u32>(body[at + 1]) << 8 |
                                     static_cast<u32>(body[at + 2]) << 16 | static_cast<u32>(body[at + 3]) << 24
                               : 0xFFFFFFFFu;
}

float FloatAt(const peers::Bytes& body, size_t at) {
  const u32 bits = U32At(body, at);
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

class ApproachRequestTest : public BattleWorldTest {
 protected:
  void BeforeEnter() override {
    ASSERT_TRUE(server_.Start());
    ASSERT_EQ(InitDll(), 1);
    ASSERT_EQ(Connect(nullptr, "127.0.0.1", server_.port()), 1);
  }
  void AfterLeave() override {
    SendClose();
    server_.WaitUntilEnded(3000);
    ChangePointer(nullptr);
  }
  // The requests of this id that arrived after `already` of them, waiting
  // (in real time) for those still on their way.
  std::vector<Request> Arrived(std::uint16_t id, size_t already) {
    std::vector<Request> matching;
    for (int i = 0; i < 100; ++i) {
      matching.clear();
      for (Request& request : RequestsIn(server_.received())) {
        if (request.id == id) matching.push_back(request);
      }
      if (matching.size() > already) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    matching.erase(matching.begin(), matching.begin() + static_cast<std::ptrdiff_t>(std::min(already, matching.size())));
    return matching;
  }
  size_t CountOf(std::uint16_t id) {
    size_t count = 0;
    for (const Request& request : RequestsIn(server_.received())) count += request.id == id ? 1 : 0;
    return count;
  }

  peers::FakeGameServer server_;
};

TEST_F(ApproachRequestTest, InReachTheAttackGoesOutForAnNpcOrAPlayer) {
  ASSERT_NE(Wield(own_, 1, 20), nullptr);
  ASSERT_NE(AddNpc(9, kWolf, kOwnX + 15.0f, kOwnZ), nullptr);
  ASSERT_NE(AddPlayer(31, "Tarn", kOwnX, kOwnZ + 15.0f), nullptr);
  // An NPC goes as the wire's key of the NPC, a player as its id.
  const struct {
    u32 kind, id;
    std::uint16_t request;
    peers::Bytes fields;
  } kTargets[] = {{1, 9, kAttackNpcRequest, {0x00, 0x00, 0x00, 0x09}}, {0, 31, kAttackPcRequest, {31, 0, 0, 0}}};
  for (const auto& c : kTargets) {
    const size_t before = CountOf(c.request);
    play_->GetBattleQueue().SetApproach(c.kind, c.id);
    play_->OnBattleApproach(c.kind, c.id);
    const std::vector<Request> sent = Arrived(c.request, before);
    ASSERT_EQ(sent.size(), 1u) << c.id;
    EXPECT_EQ(sent[0].body, c.fields) << c.id;
  }
}

TEST_F(ApproachRequestTest, OutOfReachTheChaseMoveGoesOut) {
  ASSERT_NE(Wield(own_, 1, 20), nullptr);
  ASSERT_NE(AddNpc(9, kWolf, kOwnX + 80.0f, kOwnZ), nullptr);
  const size_t before = CountOf(kMoveRequest);
  play_->GetBattleQueue().SetApproach(1, 9);
  play_->OnBattleApproach(1, 9);
  const std::vector<Request> sent = Arrived(kMoveRequest, before);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].body.size(), 13u);
  const Vec3D goal = own_->GetMove().GetTarget();
  EXPECT_FLOAT_EQ(FloatAt(sent[0].body, 0), goal.x);
  EXPECT_FLOAT_EQ(FloatAt(sent[0].body, 4), goal.y);
  EXPECT_FLOAT_EQ(FloatAt(sent[0].body, 8), goal.z);
  EXPECT_EQ(sent[0].body[12], CharMove::kChase);
  EXPECT_EQ(CountOf(kAttackNpcRequest), 0u);
}

// A weapon whose range does not reach past the approach's margin (range 0,
// as a detail without one gives, or 1) could never bring a target into
// reach: the order is refused with a message rather than chased for ever,
// both when it is given and when the weapon changes during a chase.
TEST_F(ApproachRequestTest, AWeaponThatCannotReachSaysSoInsteadOfChasing) {
  EntChar* wolf = AddNpc(9, kWolf, kOwnX + 15.0f, kOwnZ);
  ASSERT_NE(wolf, nullptr);
  const std::string refusal = ">Your weapon cannot reach " + wolf->GetName() + ".";
  for (u16 range : {0, 1}) {
    SCOPED_TRACE(range);
    ASSERT_NE(Wield(own_, 1, range), nullptr);
    const size_t moves = CountOf(kMoveRequest);
    play_->AttackOrApproach(own_, wolf);
    EXPECT_EQ(play_->GetBattleQueue().GetApproachID(), 0u);
    EXPECT_EQ(NewestChatLine(), refusal);

    play_->GetBattleQueue().SetApproach(1, 9);
    play_->OnBattleApproach(1, 9);
    EXPECT_EQ(play_->GetBattleQueue().GetApproachID(), 0u);
    EXPECT_EQ(NewestChatLine(), refusal);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(CountOf(kMoveRequest), moves) << "no chase move";
    EXPECT_EQ(CountOf(kAttackNpcRequest), 0u);
  }
  // A weapon that reaches sets the approach, and its chase goes out.
  ASSERT_NE(Wield(own_, 1, 2), nullptr);
  play_->AttackOrApproach(own_, wolf);
  EXPECT_EQ(play_->GetBattleQueue().GetApproachID(), 9u);
}

}  // namespace
