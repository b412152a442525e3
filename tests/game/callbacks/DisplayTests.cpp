// The display operations the network handlers share: pools and gauges,
// attack flags, magic effects on characters, who may fight whom, the
// held-button repeat, and the message box as the player sees it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CallbackTestSupport.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "GeoLine3D.h"
#include "Msg.h"
#include "SvrD3D.h"
#include "character/EntChar.h"
#include "png_file.h"

namespace {

class DisplayTest : public CallbackTest {
 protected:
  // Runs the shared set-up first and returns at once if it failed fatally, so no second player is
  // added to an unfinished play state.
  void SetUp() override {
    CallbackTest::SetUp();
    if (HasFatalFailure()) return;
    // Another player near the own character, in the players' list.
    auto* other = new EntChar();
    // Id 901 must differ from kMyId; the InvolvesMe checks below rely on kOtherId with 5 naming
    // neither side.
    other->SetID(kOtherId);
    Play().GetPlayers().Add(other);
    EntCharDesc desc = EntCharDesc::Player(1, &data_->chDesc, &Play());
    // An ASSERT in SetUp ends SetUp on failure, and then neither the live flag nor rival_ is set.
    ASSERT_TRUE(other->Create(&desc));
    other->SetFlag(EntChar::kFlagLive);
    rival_ = other;
  }
  // Fill fraction of the interface decoration with this id, as the pool, experience and target
  // tests read it; Number reads the same decoration's shown value.
  float Gauge(u32 id) { return Play().GetInterface().Get_Deco(id)->GetGage(); }
  s32 Number(u32 id) { return Play().GetInterface().Get_Deco(id)->GetNumber(); }

  static constexpr u32 kOtherId = 901;
  EntChar* rival_ = nullptr;
};

TEST_F(DisplayTest, PoolsShowInTheirGaugesAndNumbers) {
  CharStatus& status = Me().GetStatus();
  status.MaxHP = 200;
  status.dwValue2[0] = 80;  // the most MP
  status.dwValue2[1] = 10;  // the third pool's most
  Play().SetHP(&Me(), 150);
  EXPECT_EQ(status.HP, 150u);
  // 150 of MaxHP 200 gives 150 / 200 = 0.75 in the HP gauge 10011, while number 10031 shows the
  // raw 150.
  EXPECT_FLOAT_EQ(Gauge(10011), 0.75f);
  EXPECT_EQ(Number(10031), 150);
  // Taking 200 from 150 would go below zero; HP is unsigned, so the test expects a stop at 0
  // rather than a wrap to a huge value.
  Play().AddHP(&Me(), -200);
  EXPECT_EQ(status.HP, 0u) << "hit points never wrap below 0";
  EXPECT_EQ(Number(10031), 0);
  Play().SetMP(&Me(), 20);
  Play().AddMP(&Me(), 20);
  // SetMP 20 and then AddMP 20 give 40 of the most 80 held in dwValue2[0]: 40 / 80 = 0.5.
  EXPECT_FLOAT_EQ(Gauge(10012), 0.5f);
  EXPECT_EQ(Number(10032), 40);
  Play().AddSP(&Me(), 5);
  // 5 of the third pool's most, 10 in dwValue2[1], is 5 / 10 = 0.5.
  EXPECT_FLOAT_EQ(Gauge(10013), 0.5f);
  EXPECT_EQ(Number(10033), 5);
  // The status window follows.
  EXPECT_STREQ(Play().GetInterface().Get_Deco(1122)->GetText(), std::to_string(status.dwValue[2]).c_str());
  // No character: nothing happens.
  Play().AddHP(nullptr, 5);
  // With a null character both calls only have to return without crashing; nothing is checked
  // afterwards.
  Play().SetMP(nullptr, 5);
}

TEST_F(DisplayTest, TheExperienceGaugeShowsTheWayThroughTheLevel) {
  const struct {
    u32 exp, start, end;
    float shown;
  } rows[] = {{150, 100, 300, 0.25f}, {50, 100, 300, 0.0f}, {300, 100, 300, 1.0f}, {400, 100, 300, 1.0f}};
  // Each row expects (exp − start) / (end − start) clamped to 0..1: 150 in 100..300 gives 50 / 200
  // = 0.25, 50 below the start gives 0, 300 gives 1, and 400 past the end stays at 1.
  for (const auto& row : rows) {
    CharStatus& status = Me().GetStatus();
    status.dwValue[0] = row.exp;
    status.dwValue3[0] = row.start;
    status.dwValue3[1] = row.end;
    // Reads dwValue[0] as the experience and dwValue3[0] and dwValue3[1] as the level's bounds,
    // and fills gauge 805.
    Play().RefreshExpGauge(&Me());
    EXPECT_FLOAT_EQ(Gauge(805), row.shown) << row.exp;
  }
}

TEST_F(DisplayTest, TheTargetGaugeKeepsTheValuesInTheCharacter) {
  // SetTargetGauge writes HP and MaxHP into the character as well, so 30 of 120 shows 0.25 in
  // gauge 991.
  Play().SetTargetGauge(rival_, 30, 120);
  EXPECT_EQ(rival_->GetStatus().HP, 30u);
  EXPECT_EQ(rival_->GetStatus().MaxHP, 120u);
  EXPECT_FLOAT_EQ(Gauge(991), 0.25f);
}

TEST_F(DisplayTest, AttackFlagsAreTheModesThreeBits) {
  // Modes 0 to 7 spread their three bits over dwCondition[3..5], low bit first: mode 5 (binary
  // 101) gives 1, 0, 1. Mode 8 needs a fourth bit and leaves all three words at the 7 they were
  // filled with.
  for (u32 mode = 0; mode <= 8; ++mode) {
    // Filling every word with 7 first shows which words a call writes and which it leaves alone.
    for (u32& word : Me().GetStatus().dwCondition) word = 7;
    Play().SetAttackFlags(&Me(), mode);
    const u32* c = Me().GetStatus().dwCondition;
    if (mode > 7) {
      EXPECT_EQ(c[3], 7u);
      EXPECT_EQ(c[4], 7u);
      EXPECT_EQ(c[5], 7u);
      continue;
    }
    EXPECT_EQ(c[3], mode & 1u) << mode;
    EXPECT_EQ(c[4], (mode >> 1) & 1u) << mode;
    EXPECT_EQ(c[5], (mode >> 2) & 1u) << mode;
    EXPECT_EQ(c[2], 7u) << "other words stay";
  }
  // A null character must be ignored without a crash.
  Play().SetAttackFlags(nullptr, 3);
}

TEST_F(DisplayTest, MagicEffectsGoWhereTheirKindSays) {
  const struct {
    const char* what;
    u32 magic;
    bool onCaster, onTarget;
    u32 effect;
  } rows[] = {{"kind 0 on the target", kBolt, false, true, 3},
              {"kind 3 on the caster", kDuel, true, false, 4},
              {"kind 1 flies", kArrow, false, false, 5},
              {"a range magic shows nothing here", kStorm, false, false, 6},
              {"an unknown magic", 99, false, false, 3}};
  // Both sides lose the row's effect first, so a leftover from an earlier row cannot pass the
  // check; the unknown magic 99 must show effect 3 nowhere.
  for (const auto& row : rows) {
    Me().RemoveEffect(row.effect);
    rival_->RemoveEffect(row.effect);
    Play().CastEffect(row.magic, &Me(), rival_);
    EXPECT_EQ(Me().HasEffect(row.effect), row.onCaster) << row.what;
    EXPECT_EQ(rival_->HasEffect(row.effect), row.onTarget) << row.what;
  }
  // The flying kind left one missile, numbered after its magic.
  ASSERT_EQ(Play().GetMissileList().Count(), 1u);
  const Missile* arrow = Play().GetMissileList().Get(0);
  // The missile's effect id is the magic number plus 1000; it goes from the own character to the
  // rival over 30 frames.
  EXPECT_EQ(arrow->dwEffectId, kArrow + 1000);
  EXPECT_EQ(arrow->dwCasterId, kMyId);
  EXPECT_EQ(arrow->dwTargetId, kOtherId);
  EXPECT_EQ(arrow->wFrames, 30);
}

TEST_F(DisplayTest, MagicHitsShowTheirEffectUnlessHiddenOrTheOwnRangeMagic) {
  // A first argument of 0 hides the hit; with 1 the effect shows on the character in the third
  // argument, the one hit.
  Play().OnMagicHit(0, rival_, &Me(), kBolt);
  EXPECT_FALSE(Me().HasEffect(3)) << "not shown";
  Play().OnMagicHit(1, rival_, &Me(), kBolt);
  EXPECT_TRUE(Me().HasEffect(3));
  Play().OnMagicHit(1, &Me(), rival_, kBolt);
  EXPECT_TRUE(rival_->HasEffect(3));
  // Effect 6 is removed first so the false check below depends on this storm hit alone.
  rival_->RemoveEffect(6);
  Play().OnMagicHit(1, &Me(), rival_, kStorm);
  EXPECT_FALSE(rival_->HasEffect(6));
}

TEST_F(DisplayTest, WhoMayFightWhom) {
  EXPECT_TRUE(Play().CanAttack(&Me(), rival_));
  EXPECT_FALSE(Play().CanAttack(&Me(), &Me()));
  EXPECT_TRUE(Play().IsAlive(&Me(), rival_));
  // InvolvesMe is true when either id is the own one, in either position, and false when neither
  // is.
  EXPECT_TRUE(Play().InvolvesMe(kOtherId, kMyId));
  EXPECT_TRUE(Play().InvolvesMe(kMyId, 5));
  EXPECT_FALSE(Play().InvolvesMe(kOtherId, 5));
  // A pair with results still queued waits for them.
  Play().GetBattleQueue().Add(BattleQueue::Key(BattleQueue::kPlayer, kMyId, BattleQueue::kPlayer, kOtherId),
                              BattleRecord());
  EXPECT_FALSE(Play().CanAttack(&Me(), rival_));
  EXPECT_TRUE(Play().CanAttack(rival_, &Me())) << "the other way round is another pair";
  // Reset empties the queue, so only the rival's death decides the remaining checks.
  Play().GetBattleQueue().Reset();
  // After OnProtocolHPShort the rival counts as not alive, which blocks CanAttack and IsAlive in
  // both directions.
  rival_->OnProtocolHPShort();
  EXPECT_FALSE(Play().CanAttack(&Me(), rival_));
  EXPECT_FALSE(Play().CanAttack(rival_, &Me()));
  EXPECT_FALSE(Play().IsAlive(&Me(), rival_));
  EXPECT_FALSE(Play().IsAlive(rival_, &Me()));
}

TEST_F(DisplayTest, AHeldButtonRepeatsTheGroundMoveWhenNothingStopsIt) {
  struct Call {
    u32 run;
    bool line;
  };
  std::vector<Call> calls;
  // Replaces the ground-click handler with a recorder, so each repeated move is kept as its run
  // value and whether a line came with it.
  Play().SetGroundClick([&](EntChar* character, u32 run, GeoLine3D* line) {
    EXPECT_EQ(character, &Me());
    calls.push_back({run, line != nullptr});
  });
  // Word 0 chooses the message, 1 being the held-button one; word 1 is 1 while Ctrl is held, which
  // turns the run into a walk; words 3 and 4 carry 400 and 300.
  auto hold = [&](u32 first, u32 button) {
    Tolm::Msg msg;
    msg.m_dwWord[0] = first;
    msg.m_dwWord[1] = button;
    msg.m_dwWord[3] = 400;
    msg.m_dwWord[4] = 300;
    // RecvMsg must report the message as taken even when word 0 makes it another message.
    EXPECT_TRUE(Play().RecvMsg(nullptr, &msg, nullptr));
  };
  hold(1, 0);
  hold(1, 1);
  hold(2, 0);  // not the held-button message
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].run, 1u) << "runs";
  EXPECT_EQ(calls[1].run, 0u) << "walks while Ctrl is held";
  EXPECT_TRUE(calls[0].line);

  const struct {
    const char* what;
    std::function<void()> stop, resume;
  } stops[] = {
      {"the message box", [&] { Play().ShowSysMsg(57); }, [&] { CloseMessage(); }},
      {"the dialogue", [&] { Play().GetInterface().Get_Wnd(9700)->Set_Active(1); },
       [&] { Play().GetInterface().Get_Wnd(9700)->Set_Active(0); }},
      {"a map change", [&] { Play().SetMapChange(true); }, [&] { Play().SetMapChange(false); }},
      {"a stop object", [&] { Me().SetOverStopObject(true); }, [&] { Me().SetOverStopObject(false); }},
  };
  // Each stop must block the repeat, and its resume must bring back exactly one call, so every
  // stop undoes cleanly before the next is tried.
  for (const auto& s : stops) {
    calls.clear();
    s.stop();
    hold(1, 0);
    EXPECT_TRUE(calls.empty()) << s.what;
    s.resume();
    hold(1, 0);
    EXPECT_EQ(calls.size(), 1u) << s.what;
  }
}

TEST_F(DisplayTest, TheOwnDirectionIsTheMoveDirection) {
  // Only x and z are compared; y is not checked.
  const Vec3D dir = Play().GetMyCharDir();
  const Vec3D move = Me().GetMoveDir();
  EXPECT_FLOAT_EQ(dir.x, move.x);
  EXPECT_FLOAT_EQ(dir.z, move.z);
}

TEST_F(DisplayTest, ARefusalIsShownInTheMessageBox) {
  // With window 9400 inactive, the potion stack carried onto bank slot 12121 is refused with
  // message 66, the same refusal as in the slot table.
  Play().GetInterface().Get_Wnd(9400)->Set_Active(0);
  Carry(NewItem(13, kPotion, 2));
  Play().OnLBItemSlot(12121);
  ASSERT_EQ(Shown(), SysMsg(66));

  SvrD3D* d3d = SvrD3D::GetInst();
  d3d->BeginScene();
  // Clears to 0xFF203040, so every pixel the interface does not draw keeps that colour.
  d3d->Clear(0xFF203040);
  Play().GetInterface().Render();
  const std::vector<uint32_t> frame = FinishFrame();
  const u32 width = 800, height = 600;
  // The frame is read back as 800 × 600 = 480000 pixels, one u32 each.
  ASSERT_EQ(frame.size(), static_cast<size_t>(width) * height);
  ASSERT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, "refusal-message.png", width, height, frame));
  // The box's frame covers its place; around it the cleared background shows.
  auto near = [](u32 a, u32 b) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
      if (d > 12 || d < -12) return false;
    }
    return true;
  };
  // Pixel (100, 100) lies outside the box and must still show the clear colour.
  EXPECT_TRUE(near(frame[100 * width + 100], 0xFF203040));
  size_t differing = 0;
  // The box area spans x 250..549 and y 250..359, 300 × 110 = 33000 pixels; more than half of
  // them, 16500, must differ from the clear colour.
  for (u32 y = 250; y < 360; ++y) {
    for (u32 x = 250; x < 550; ++x) differing += near(frame[y * width + x], 0xFF203040) ? 0 : 1;
  }
  EXPECT_GT(differing, 300u * 110u / 2) << "the message box is drawn";
  // The refusal's text is written in light letters across the box.
  size_t lit = 0;
  // The text strip is 180 × 16 = 2880 pixels; a pixel counts as lit when red, green and blue all
  // exceed 0xC8, and more than 15 must be lit.
  for (u32 y = 288; y < 304; ++y) {
    for (u32 x = 265; x < 445; ++x) {
      const u32 p = frame[y * width + x];
      lit += ((p >> 16) & 0xFF) > 0xC8 && ((p >> 8) & 0xFF) > 0xC8 && (p & 0xFF) > 0xC8 ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 15u) << "the message text is drawn";
}

}  // namespace
