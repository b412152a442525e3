#pragma once
// The engine started on the recording device in a fresh directory, stored
// forms read from and written to byte vectors, and small fixtures built
// with the model writers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ByteCursor.h"
#include "ConfigTestSupport.h"
#include "Mat4x4.h"
#include "ModelWriters.h"
#include "RcBase.h"

class ModelTest : public EngineTest {
 protected:
  // The resource read from the bytes under an engine name, as a group would.
  template <class Resource>
  static bool LoadBytes(Resource& rc, const modelwrite::Bytes& bytes, const std::string& name = "/Rc/test") {
    rc.SetName(name);
    Tolm::ByteCursor in(bytes.data(), bytes.size());
    return rc.Load(in);
  }
  static modelwrite::Bytes Saved(RcBase& rc);
  // Error lines since the last mark that contain the text.
  size_t ErrorsWith(const std::string& text) const;
};

// A track turning about z by `step` radians a frame, standing `rest` from its parent.
modelwrite::Track TurningTrack(uint16_t frames, float step, const modelwrite::Vec3& rest);
// A skeleton: root (position keys (0, f, 0)) and one child turning about z.
modelwrite::Skeleton TwoBoneSkeleton(uint16_t frames);
// A rigid skin of one quad on the given bone, and a soft skin of two
// triangles sharing an edge, one vertex blended over two bones.
modelwrite::Skin QuadRigidSkin(uint16_t bone = 1);
modelwrite::Skin QuadSoftSkin();

::testing::AssertionResult MatNear(const Mat4x4& got, const Mat4x4& want, float tolerance = 1e-4f);
Mat4x4 MakeMat(std::initializer_list<float> rowByRow);
