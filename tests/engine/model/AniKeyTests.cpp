// Key tracks, the axis-angle rotation and the frame counter: which key a
// frame shows (sampled, never blended), what a stored track consumes, and
// counters that cannot divide or convert out of range.
#include <gtest/gtest.h>

#include <cmath>

#include "AniFrameCounter.h"
#include "AniKey.h"
#include "ByteCursor.h"
#include "ModelTestSupport.h"
#include "angles.h"

namespace {


modelwrite::Bytes TrackBytes(const modelwrite::Track& track) {
  // A track is stored inside a bone record: the record's tail after name, parent and capacity.
  modelwrite::Skeleton s;
  s.frames = static_cast<uint16_t>(std::max(track.posKeys.size(), track.rotKeys.size()));
  if (s.frames == 0) s.frames = 1;
  s.bones = {{"B", -1, track}};
  modelwrite::Bytes all = modelwrite::SkeletonBytes(s);
  return modelwrite::Bytes(all.begin() + 4 + 24, all.end() - 2);  // no counts, bone head or volumes
}

TEST(AniFrameCounterTest, TurnsSecondsSinceTheResetIntoFramesAndLoops) {
  struct Case {
    const char* name;
    unsigned total;
    float rate;
    std::vector<float> steps;
    unsigned frame, loops;
  } cases[] = {
      {"within the first loop", 10, 30.0f, {0.2f}, 6, 0},
      {"10.2 frames truncate to one full loop", 10, 30.0f, {0.34f}, 0, 1},
      {"steps add up without drift", 10, 30.0f, {0.1f, 0.1f, 0.1f, 0.1f}, 2, 1},
      {"time before the reset is frame 0", 10, 30.0f, {-0.5f}, 0, 0},
      {"a counter of one frame stays at 0", 1, 30.0f, {0.9f}, 0, 27},
      {"a counter of no frames stays at 0", 0, 30.0f, {0.9f}, 0, 0},
      {"an endless time holds at the largest frame number", 7, 30.0f, {1e30f}, 4294967295u % 7, 4294967295u / 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AniFrameCounter counter;
    counter.Reset(c.total, c.rate);
    unsigned frame = 0;
    for (float dt : c.steps) frame = counter.UpdateFrame(dt);
    EXPECT_EQ(frame, c.frame);
    EXPECT_EQ(counter.GetFrame(), c.frame);
    EXPECT_EQ(counter.GetLoopCount(), c.loops);
  }
}

TEST(AniFrameCounterTest, SetFrameAndTheLastFrame) {
  AniFrameCounter counter;
  _AniFrameCounterDesc desc{10, 30.0f};
  EXPECT_TRUE(counter.Create(&desc));
  counter.UpdateFrame(0.5f);  // frame 5, loop 1
  EXPECT_FALSE(counter.SetFrame(10));
  EXPECT_EQ(counter.GetFrame(), 5u);
  EXPECT_EQ(counter.GetLoopCount(), 1u);
  EXPECT_FLOAT_EQ(counter.GetElapsedTime(), 0.5f);
  EXPECT_TRUE(counter.SetFrame(3));
  EXPECT_FLOAT_EQ(counter.GetElapsedTime(), 0.1f);
  EXPECT_EQ(counter.GetLoopCount(), 0u);
  EXPECT_FALSE(counter.IsLastFrame());
  EXPECT_TRUE(counter.SetFrame(9));
  EXPECT_TRUE(counter.IsLastFrame());
  counter.Reset();
  EXPECT_EQ(counter.GetFrame(), 0u);
  EXPECT_EQ(counter.GetTotalFrame(), 10u);
  AniFrameCounter empty;
  EXPECT_FALSE(empty.IsLastFrame());  // no frames: no last one either
}

TEST(AxisAngleTest, RotationMatrices) {
  Mat4x4 m;
  AxisAngle(0, 0, 2, kPi / 2).ToRotMat(&m);  // the axis need not be unit length
  EXPECT_TRUE(MatNear(m, MakeMat({0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})));
  // A point turns by minus the angle under the row-vector convention.
  const Vec3D turned = m * Vec3D(1, 0, 0);
  EXPECT_NEAR(turned.y, -1.0f, 1e-5f);
  // No axis means no rotation, never a scaled or NaN matrix.
  AxisAngle(0, 0, 0, 1.0f).ToRotMat(&m);
  EXPECT_TRUE(MatNear(m, Mat4x4()));
}

TEST(AniKeyTest, AFrameShowsItsOwnKeyAtAndBetweenKeyTimes) {
  modelwrite::Track stored;
  stored.basePos = {5, 5, 5};
  for (int f = 0; f < 4; ++f) stored.posKeys.push_back({static_cast<float>(10 * f), 0, 0});
  const modelwrite::Bytes bytes = TrackBytes(stored);
  AniKey key;
  key.Init(4);
  Tolm::ByteCursor in(bytes.data(), bytes.size());
  ASSERT_TRUE(key.Load(in));
  AniFrameCounter counter;
  struct Case {
    float seconds;  // since the motion started, at 30 frames a second
    float x;        // the translation the bone gets
  } cases[] = {
      {0.0f, 0},            // at key 0
      {0.05f, 10},          // between keys 1 and 2: key 1, nothing blended
      {0.034f, 10},         // just past key 1
      {0.099f, 20},         // just before key 3: still key 2
      {0.1f, 30},           // at key 3, the last
      {0.14f, 0},           // past the last: wrapped to key 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    counter.Reset(4, 30.0f);
    const unsigned frame = counter.UpdateFrame(c.seconds);
    EXPECT_NEAR(key.LocalAt(frame).m[3][0], c.x, 1e-5f);
  }
  EXPECT_EQ(key.GetPosKey(6), key.GetPosKey(2));  // frames wrap by the key count
  EXPECT_EQ(key.GetRotKey(0), nullptr);           // no rotation keys: none to answer
}

TEST(AniKeyTest, StoredTracksConsumeExactlyTheirRecord) {
  struct Case {
    const char* name;
    modelwrite::Track track;
    unsigned keys;
    size_t size;
  } cases[] = {
      {"fixed local matrix", [] { modelwrite::Track t; t.animated = false; return t; }(), 4, 66},
      {"position and rotation keys", [] {
         modelwrite::Track t;
         t.posKeys.assign(4, {});
         t.rotKeys.assign(4, {});
         return t;
       }(), 4, 206},
      {"a rest pose without keys", modelwrite::Track{}, 4, 94},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const modelwrite::Bytes bytes = TrackBytes(c.track);
    ASSERT_EQ(bytes.size(), c.size);
    modelwrite::Bytes padded = bytes;
    padded.push_back(0xEE);
    AniKey key;
    key.Init(c.keys);
    Tolm::ByteCursor in(padded.data(), padded.size());
    ASSERT_TRUE(key.Load(in));
    EXPECT_EQ(in.Position(), c.size);
    modelwrite::Bytes again;
    Tolm::ByteCursor out(again);
    ASSERT_TRUE(key.Save(out));
    EXPECT_EQ(again, bytes);
    // Cut anywhere, the record is refused and nothing is consumed.
    for (size_t cut = 0; cut < c.size; ++cut) {
      AniKey partial;
      partial.Init(c.keys);
      Tolm::ByteCursor short_in(bytes.data(), cut);
      EXPECT_FALSE(partial.Load(short_in)) << "cut at " << cut;
      EXPECT_EQ(short_in.Position(), 0u);
      EXPECT_FALSE(partial.HasAniKey());
    }
  }
}

TEST(AniKeyTest, KeysWithoutAKeyCountAreRefused) {
  modelwrite::Track t;
  t.rotKeys.assign(2, {});
  const modelwrite::Bytes bytes = TrackBytes(t);
  AniKey key;  // count never set: every lookup would wrap by 0
  Tolm::ByteCursor in(bytes.data(), bytes.size());
  EXPECT_FALSE(key.Load(in));
  EXPECT_EQ(key.GetRotKey(3), nullptr);
}

}  // namespace
