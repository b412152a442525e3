/*
 * Builds what the model tests share: a helper that saves a resource into a byte vector, a count of
 * new error lines holding a text, skeleton and skin descriptions that the model writers turn into
 * stored bytes, and 4x4 matrix helpers for checking poses. TwoBoneSkeleton uses TurningTrack for
 * its child bone, and QuadRigidSkin defaults to that child's index.
 */
#include "ModelTestSupport.h"

#include <cmath>
#include <sstream>

modelwrite::Bytes ModelTest::Saved(RcBase& rc) {
  modelwrite::Bytes bytes;
  Tolm::ByteCursor out(bytes);
  // A failed save marks the test failed but still returns whatever was written, so callers can go
  // on comparing bytes.
  EXPECT_TRUE(rc.Save(out));
  return bytes;
}

size_t ModelTest::ErrorsWith(const std::string& text) const {
  size_t n = 0;
  // A line counts once however often the text appears in it, and the match is on a substring, so a
  // short text also counts longer, more specific messages.
  for (const std::string& line : NewErrors()) n += line.find(text) != std::string::npos ? 1 : 0;
  return n;
}

modelwrite::Track TurningTrack(uint16_t frames, float step, const modelwrite::Vec3& rest) {
  modelwrite::Track t;
  t.basePos = rest;
  // Key f turns by step * f, so key 0 is unturned; with step pi/4, frame 2 is a quarter turn and
  // frame 4 a half turn.
  for (uint16_t f = 0; f < frames; ++f) t.rotKeys.push_back({{0, 0, 1}, step * f});
  return t;
}

modelwrite::Skeleton TwoBoneSkeleton(uint16_t frames) {
  modelwrite::Skeleton s;
  s.frames = frames;
  modelwrite::BoneRec root;
  root.name = "Root";
  // Frame f lifts the root by f along y; at frame 3 the root's translation row reads (0, 3, 0).
  for (uint16_t f = 0; f < frames; ++f) root.track.posKeys.push_back({0, static_cast<float>(f), 0});
  modelwrite::BoneRec arm;
  arm.name = "Arm";
  // Index 0 is the root, which is pushed first into bones below.
  arm.parent = 0;
  arm.track = TurningTrack(frames, 3.14159265f / 4, {1, 0, 0});
  s.bones = {root, arm};
  // FindBV("Main") in the tests finds this one volume.
  s.volumes = {{"Main", {0, 1, 0}, 2}};
  return s;
}

modelwrite::Skin QuadRigidSkin(uint16_t bone) {
  modelwrite::Skin skin;
  skin.kind = 0;
  skin.textures = {"/Rc/Mdl/default.jpg"};
  modelwrite::RigidPart part;
  part.name = "Quad";
  // The default 1 is the arm bone of TwoBoneSkeleton.
  part.bone = bone;
  part.vertices = {{{0, 0, 0}, 0, 1}, {{0, 1, 0}, 0, 0}, {{1, 1, 0}, 1, 0}, {{1, 0, 0}, 1, 1}};
  // Two triangles share the diagonal from vertex 0 to vertex 2; every index is below the four
  // vertices.
  part.indices = {0, 1, 2, 0, 2, 3};
  skin.rigid = {part};
  return skin;
}

modelwrite::Skin QuadSoftSkin() {
  modelwrite::Skin skin;
  // The kind is 0 in the rigid skin and 1 here, matching which of the rigid or soft lists is
  // filled.
  skin.kind = 1;
  skin.textures = {"/Rc/Mdl/default.jpg"};
  modelwrite::SoftPart part;
  part.name = "Quad";
  // The leading number of each entry matches how many bone influences follow it; only the third
  // vertex lists two, 0.5 on bone 0 and 0.5 on bone 1, where the others list one of weight 1.
  part.physique = {
      {1, {{0, 1, {0, 0, 0}}}},
      {1, {{1, 1, {0, 1, 0}}}},
      {2, {{0, 0.5f, {2, 0, 0}}, {1, 0.5f, {0, 2, 0}}}},
      {1, {{0, 1, {1, 0, 0}}}},
  };
  part.faces = {{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {0, 2, 3}}};
  part.texCoords = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  skin.soft = {part};
  return skin;
}

Mat4x4 MakeMat(std::initializer_list<float> rowByRow) {
  Mat4x4 m;
  size_t i = 0;
  // Value i goes to row i / 4, column i % 4; the 13th value (i = 12) lands at m[3][0], the row the
  // tests use for translation.
  for (float f : rowByRow) m.m[i / 4][i % 4] = f, ++i;
  return m;
}

::testing::AssertionResult MatNear(const Mat4x4& got, const Mat4x4& want, float tolerance) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Reports the first element, in row-then-column order, that is off by more than the
      // tolerance.
      if (std::fabs(got.m[r][c] - want.m[r][c]) > tolerance) {
        std::ostringstream out;
        out << "element [" << r << "][" << c << "] is " << got.m[r][c] << ", want " << want.m[r][c];
        return ::testing::AssertionFailure() << out.str();
      }
    }
  }
  return ::testing::AssertionSuccess();
}
