// Point and streak emitters on the engine's generator with a fixed seed:
// birth ticks, motion, streak tails, repetition, force fields, colours and
// splines, as the ticks of Update bring them.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "EffectFile.h"
#include "EffectTestSupport.h"
#include "EmitterPoint.h"
#include "SplineWriter.h"

namespace {

using effect_test::EffectTest;

// A still emitter: no spread, no speed, long lives, opaque white.
void Quiet(EmitterBase& e, int total, int rate, int skip, int life) {
  // Every setting is made before Create, which Quiet calls last; tests that change colours after
  // Quiet call Reset before ticking.
  e.SetTotalParticles(total);
  e.SetBirthRate(rate);
  e.SetBirthSkip(skip);
  e.SetLife(life);
  e.SetLifeVar(0);
  // Each pointer-to-member setter is called with 255, so all four start and end channels match, no
  // colour ever steps, and every vertex reads 0xFFFFFFFF.
  for (auto set : {&EmitterBase::SetStartColor1, &EmitterBase::SetStartColor2, &EmitterBase::SetStartColor3,
                   &EmitterBase::SetStartColor4, &EmitterBase::SetEndColor1, &EmitterBase::SetEndColor2,
                   &EmitterBase::SetEndColor3, &EmitterBase::SetEndColor4}) {
    (e.*set)(255);
  }
  e.Create(nullptr);
}

// Rounds each coordinate to three decimals, so small float drift in summed motion still compares
// equal to whole numbers; for example, 32.9999 becomes 33.
Vec3D Near(const Vec3D& v) { return Vec3D(std::round(v.x * 1000) / 1000, std::round(v.y * 1000) / 1000, std::round(v.z * 1000) / 1000); }

TEST_F(EffectTest, BirthTicksComeEveryBirthSkipPlusOneTicks) {
  // With rate 3 and total 10, skip 2 gives three births on ticks 3, 6 and 9, and only one on tick
  // 12 because the pool caps at 10. Skip 0 gives births on ticks 1 to 4 (3, 6, 9, then 10).
  struct Case {
    int skip;
    std::vector<int> bornAfterTick;  // ticks 1..12
  } cases[] = {{2, {0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 10}}, {0, {3, 6, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10}}};
  for (const Case& c : cases) {
    EmitterPoint point;
    Quiet(point, 10, 3, c.skip, 1000);
    for (size_t tick = 0; tick < c.bornAfterTick.size(); ++tick) {
      ASSERT_TRUE(point.Update(0.0f, nullptr));
      EXPECT_EQ(point.GetBorn(), c.bornAfterTick[tick]) << "skip " << c.skip << " tick " << tick + 1;
    }
  }
  // Total 2 and rate 2 fill the pool on the first tick, so the extra AddParticle is ignored and
  // both the count and the size stay at 2.
  EmitterPoint full;
  Quiet(full, 2, 2, 0, 1000);
  full.Update(0.0f, nullptr);
  full.AddParticle();  // the pool is full: nothing more
  EXPECT_EQ(full.GetBorn(), 2);
  EXPECT_EQ(full.GetParticles().size(), 2u);
}

TEST_F(EffectTest, APointMovesTenTimesItsVelocityEachTickAndAccelerates) {
  EmitterPoint point;
  point.SetSpeed(1.0f);  // RotX = RotY = 0: straight along +z
  const Vec3D origin(1, 2, 3), accel(0, -0.5f, 0);
  point.SetOrigin(&origin);
  point.SetAccel(&accel);
  // Quiet comes after SetOrigin and SetAccel, so Create sees both. The particle is born at (1, 2,
  // 3): z = 3 + 3 × 10 = 33, and y = 2 + 0 − 5 − 10 = −13.
  Quiet(point, 1, 1, 0, 1000);
  for (int tick = 1; tick <= 3; ++tick) point.Update(0.0f, nullptr);
  // Velocity (0, 0, 1), then (0, -0.5, 1), then (0, -1, 1): each moved 10 times.
  EXPECT_EQ(Near(point.GetVertices()[0].m_vPos), Vec3D(1, 2 - 5 - 10, 33));
}

TEST_F(EffectTest, AStreakWithLengthZeroTrailsOneTickWithAFadedTail) {
  EmitterStreak streak;
  streak.SetSpeed(1.0f);
  streak.SetLeng(0.0f);
  streak.SetTailFade(0.0f);
  Quiet(streak, 1, 1, 0, 1000);
  for (int tick = 1; tick <= 4; ++tick) streak.Update(0.0f, nullptr);
  const std::vector<CVtx3D>& v = streak.GetVertices();
  ASSERT_EQ(v.size(), 2u);
  // Speed 1 along z and 10 units a tick put the head at z 40 after four ticks. The tail sits where
  // the head was one tick before, and tail fade 0 makes the tail's alpha 0 while the head stays
  // opaque white.
  EXPECT_EQ(Near(v[0].m_vPos), Vec3D(0, 0, 40));
  EXPECT_EQ(Near(v[1].m_vPos), Vec3D(0, 0, 30));
  EXPECT_EQ(v[0].m_dwColor, 0xFFFFFFFFu);
  EXPECT_EQ(v[1].m_dwColor >> 24, 0u);
  // A length of exactly 1 is stored as 0.
  streak.SetLeng(1.0f);
  EXPECT_EQ(streak.GetLeng(), 0.0f);
}

TEST_F(EffectTest, ATailFadeOutsideZeroToOneKeepsTheTailAlphaWithinAByte) {
  // The tail alpha is 255 times the fade, clamped to a byte. For fade 0.5 that is 127.5, truncated
  // to 127. Negatives and NaN give 0, and anything above 1 gives 255.
  struct Case {
    float fade;
    u32 tailAlpha;
  } cases[] = {{-3.0f, 0}, {0.5f, 127}, {4.0f, 255}, {-2.7e10f, 0}, {1e30f, 255}, {std::nanf(""), 0}};
  for (const Case& c : cases) {
    EmitterStreak streak;
    streak.SetSpeed(1.0f);
    streak.SetLeng(0.0f);
    streak.SetTailFade(c.fade);
    Quiet(streak, 1, 1, 0, 1000);
    for (int tick = 1; tick <= 2; ++tick) streak.Update(0.0f, nullptr);
    const std::vector<CVtx3D>& v = streak.GetVertices();
    EXPECT_EQ(v[0].m_dwColor, 0xFFFFFFFFu) << c.fade;
    EXPECT_EQ(v[1].m_dwColor, (c.tailAlpha << 24) | 0xFFFFFFu) << c.fade;
  }
}

// SetLeng never stores 1.0, but a file can: the tail rule would put the tail
// on the head, so the streak's vertices are never written.
TEST_F(EffectTest, AStreakLengthOfExactlyOneFromAFileWritesNoVertex) {
  EmitterStreak streak;
  streak.SetSpeed(1.0f);
  const Vec3D origin(5, 6, 7);
  streak.SetOrigin(&origin);
  Quiet(streak, 1, 1, 0, 1000);
  ASSERT_TRUE(streak.Save(PathOf("one.eft").c_str()));
  std::vector<uint8_t> stored = FileBytes("one.eft");
  std::vector<uint8_t> record = Tolm::effect_file::Decode(stored.data(), stored.size());
  const float one = 1.0f;
  // Leng is the float 8 bytes before the end of the decoded record. Writing 1.0 there and
  // re-encoding gives Load a value that SetLeng would have turned into 0.
  std::memcpy(&record[record.size() - 8], &one, 4);  // Leng
  Write("one.eft", Tolm::effect_file::Encode(record.data(), record.size()));
  EmitterStreak loaded;
  ASSERT_TRUE(loaded.Load(PathOf("one.eft").c_str()));
  EXPECT_EQ(loaded.GetLeng(), 1.0f);
  // Update keeps answering true and the particle lives, yet both vertices keep their defaults.
  for (int tick = 1; tick <= 3; ++tick) ASSERT_TRUE(loaded.Update(0.0f, nullptr));
  ASSERT_EQ(loaded.GetParticles().size(), 1u);  // born at (5, 6, 7) and alive
  const std::vector<CVtx3D>& v = loaded.GetVertices();
  ASSERT_EQ(v.size(), 2u);
  for (const CVtx3D& vertex : v) {
    EXPECT_EQ(vertex.m_vPos, Vec3D(0, 0, 0));  // the default vertex: white, at the emitter's origin
    EXPECT_EQ(vertex.m_dwColor, 0xFFFFFFFFu);
  }
}

// An index from outside (the tool plug-ins set streaks directly) whose tail
// would lie past the array, the last u32 among them, writes nothing.
TEST_F(EffectTest, SetStreakWritesNothingForAnIndexWhoseTailIsOutsideTheArray) {
  EmitterStreak streak;
  streak.SetLeng(0.0f);
  streak.SetTailFade(1.0f);
  Quiet(streak, 1, 1, 0, 1000);
  // One particle has two vertices, head and tail. The tail goes at index + 1, so index 1 would
  // need vertex 2, and index 2 and the two largest u32 values lie further out.
  ASSERT_EQ(streak.GetVertices().size(), 2u);
  _Streak s;
  s.vPos = Vec3D(1, 2, 3);
  s.vPrevPos = Vec3D(4, 5, 6);
  for (u32 index : {0xFFFFFFFFu, 0xFFFFFFFEu, 2u, 1u}) {
    s.dwIndex = index;
    streak.SetStreak(s);
    for (const CVtx3D& vertex : streak.GetVertices()) EXPECT_EQ(vertex.m_vPos, Vec3D(0, 0, 0)) << index;
  }
  s.dwIndex = 0;
  streak.SetStreak(s);
  EXPECT_EQ(streak.GetVertices()[0].m_vPos, Vec3D(1, 2, 3));
  EXPECT_EQ(streak.GetVertices()[1].m_vPos, Vec3D(4, 5, 6));
}

TEST_F(EffectTest, RepeatOneEndsAtTheFirstDeathAndRepeatTwoAfterAGeneration) {
  struct Case {
    unsigned repeat;
    int finishedAfterTick;
  } cases[] = {{1, 11}, {2, 21}};
  for (const Case& c : cases) {
    EmitterPoint point;
    point.SetRepeat(c.repeat);
    Quiet(point, 5, 5, 0, 10);
    int tick = 0;
    // The finishing tick still answers true and only the next Update answers false, so the loop
    // stops with tick equal to finishedAfterTick. The cap of 100 ends a loop that never finishes.
    while (point.Update(0.0f, nullptr) && tick < 100) {
      ++tick;
      if (tick == 1) {
        EXPECT_EQ(point.GetBorn(), 5);
      }
      EXPECT_EQ(point.IsFinished(), tick >= c.finishedAfterTick) << "repeat " << c.repeat << " tick " << tick;
    }
    EXPECT_EQ(tick, c.finishedAfterTick) << "repeat " << c.repeat;
    EXPECT_TRUE(point.GetParticles().empty());
    EXPECT_FALSE(point.Update(0.0f, nullptr));
  }
}

// Without particles no death ever comes, and every tick ends a generation:
// Repeat n runs n ticks, the next one finishes the emitter; Repeat 0 runs on.
TEST_F(EffectTest, ARepeatingEmitterWithAnEmptyPoolFinishesAfterRepeatPlusOneTicks) {
  for (unsigned repeat : {1u, 3u, 0u}) {
    EmitterPoint point;
    point.SetRepeat(repeat);
    Quiet(point, 0, 5, 0, 10);
    int tick = 0;
    while (point.Update(0.0f, nullptr) && tick < 100) ++tick;
    // Repeat 1 stops after 2 ticks and repeat 3 after 4. Repeat 0 reaches the 100-tick cap without
    // finishing.
    EXPECT_EQ(tick, repeat == 0 ? 100 : static_cast<int>(repeat) + 1) << "repeat " << repeat;
    EXPECT_EQ(point.IsFinished(), repeat != 0) << "repeat " << repeat;
    EXPECT_EQ(point.GetBorn(), 0);
  }
}

TEST_F(EffectTest, ForceFieldsPushFromTheForceVectorAndRadiusZeroDoesNothing) {
  // Radius 100 gives a tenth of the force's 10, which is 1 along y. Radius 5 is shorter than the
  // distance of 10 and radius 0 is off, so both leave the particle at the origin.
  struct Case {
    float radius;
    Vec3D expected;
  } cases[] = {{100.0f, Vec3D(0, 1, 0)}, {0.0f, Vec3D(0, 0, 0)}, {5.0f, Vec3D(0, 0, 0)}};
  for (const Case& c : cases) {
    EmitterPoint point;
    Quiet(point, 1, 1, 0, 1000);
    const Vec3D where(50, 50, 50), force(0, 10, 0);
    point.AddForceField(&where, &force, c.radius, 0.0f);
    point.Update(0.0f, nullptr);
    // Distance 10 from the force vector: a tenth of the force at radius 100.
    EXPECT_EQ(Near(point.GetVertices()[0].m_vPos), c.expected) << "radius " << c.radius;
  }
}

TEST_F(EffectTest, ToggleStopFreezesAndResumes) {
  EmitterPoint point;
  point.SetSpeed(1.0f);
  Quiet(point, 1, 1, 0, 1000);
  point.Update(0.0f, nullptr);
  const Vec3D before = point.GetVertices()[0].m_vPos;
  // While stopped, Update still answers true but nothing moves. The second ToggleStop resumes the
  // motion.
  point.ToggleStop();
  EXPECT_TRUE(point.Update(0.0f, nullptr));
  EXPECT_EQ(point.GetVertices()[0].m_vPos, before);
  point.ToggleStop();
  point.Update(0.0f, nullptr);
  EXPECT_NE(point.GetVertices()[0].m_vPos, before);
}

TEST_F(EffectTest, ColoursStepByWholeNumbersAndWrapPast255) {
  EmitterPoint point;
  Quiet(point, 1, 1, 0, 10);
  point.SetStartColor1(250);
  point.SetEndColor1(260);  // one a tick
  point.SetEndColor2(0);    // (0 - 255) / 10 = -25 a tick, the remainder lost
  // The colours were changed after Quiet's Create, so Reset restarts the particle from them. The
  // first channel climbs from 250 by 1 a tick and reaches 256 on tick 6, which packs as 0. The
  // second channel falls from 255 by 25 a tick to 105.
  point.Reset();
  for (int tick = 1; tick <= 6; ++tick) point.Update(0.0f, nullptr);
  const u32 color = point.GetVertices()[0].m_dwColor;
  EXPECT_EQ((color >> 16) & 255u, 0u);  // 256 shows as 0
  EXPECT_EQ((color >> 8) & 255u, 255u - 6u * 25u);
}

TEST_F(EffectTest, ColoursAndLivesAtTheEndsOfTheIntegerRangeWrapInsteadOfOverflowing) {
  EmitterPoint point;
  point.SetTotalParticles(1);
  point.SetBirthRate(1);
  point.SetBirthSkip(0);
  point.SetLife(INT32_MAX);
  point.SetLifeVar(INT32_MAX);
  point.SetStartColor1(INT32_MIN);
  point.SetStartColor1Var(INT32_MAX);
  point.SetEndColor1(INT32_MAX);
  point.SetStartColor4(INT32_MIN);
  point.SetEndColor4(INT32_MAX);
  point.Create(nullptr);
  // Extreme lives, variations and colours must leave Update answering true for four ticks. The
  // particle is still alive, and the vertex colour is exactly PackColor of the particle's stored
  // colour.
  for (int tick = 0; tick < 4; ++tick) ASSERT_TRUE(point.Update(0.0f, nullptr));
  const _Point& p = point.GetParticles()[0];
  EXPECT_GE(p.nLife, 1);
  EXPECT_EQ(point.GetVertices()[0].m_dwColor, EmitterBase::PackColor(p.nColor));
}

TEST_F(EffectTest, ASplineWithoutPointsFallsBackToTheOrigin) {
  EmitterPoint point;
  const Vec3D origin(7, 8, 9);
  point.SetOrigin(&origin);
  // The file does not exist, so the spline has no points, and all three particles stay on the
  // origin through five ticks.
  point.InputParticleSpline("no-such-spline.ase");
  Quiet(point, 3, 3, 0, 1000);
  for (int tick = 0; tick < 5; ++tick) point.Update(0.0f, nullptr);
  for (const _Point& p : point.GetParticles()) EXPECT_EQ(p.vPos, origin);
}

TEST_F(EffectTest, ParticlesOnASplineStayWhereTheyWereBornAndOnlyChangeColour) {
  splinegen::AseShape shape;
  shape.points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
  WriteText("line.ase", splinegen::AseShapeText(shape));
  EmitterPoint point;
  point.SetSpeed(5.0f);
  point.InputParticleSpline(PathOf("line.ase").c_str());
  Quiet(point, 2, 1, 0, 3);
  point.SetEndColor1(0);
  point.Reset();
  ASSERT_EQ(point.GetSpline()->GetPointCount(), 4u);
  // Twelve ticks with life 3 bring several rebirths, yet speed 5 never takes a particle off the
  // line. Each x stays a multiple of 10, a spline point.
  for (int tick = 0; tick < 12; ++tick) point.Update(0.0f, nullptr);
  for (const _Point& p : point.GetParticles()) {
    EXPECT_EQ(p.vPos.y, 0.0f);
    EXPECT_EQ(p.vPos.z, 0.0f);
    EXPECT_EQ(std::fmod(p.vPos.x, 10.0f), 0.0f);  // on a spline point
  }
  // The buffer holds 30 chars, so the name comes back cut to its first 29 plus the terminator.
  char name[30];
  point.GetSplineName(name);
  EXPECT_EQ(std::string(name), PathOf("line.ase").substr(0, 29));
}

TEST_F(EffectTest, TheRandomTermSpansMinusOneToOne) {
  float low = 2.0f, high = -2.0f;
  // 20000 draws must come within 0.01 of both −1 and 1, with a small float allowance above 1.
  for (int i = 0; i < 20000; ++i) {
    const float r = EmitterBase::RandomTerm();
    low = std::min(low, r);
    high = std::max(high, r);
  }
  EXPECT_GE(low, -1.0f);
  EXPECT_LT(low, -0.99f);
  EXPECT_LE(high, 1.0001f);
  EXPECT_GT(high, 0.99f);
  // The same seed gives the same first term, so RandomTerm draws from the engine generator that
  // SeedRandom seeds.
  plat::sys::SeedRandom(99);
  const float a = EmitterBase::RandomTerm();
  plat::sys::SeedRandom(99);
  EXPECT_EQ(EmitterBase::RandomTerm(), a);
}

}  // namespace
