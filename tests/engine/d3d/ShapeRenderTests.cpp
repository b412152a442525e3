// The debug drawing of ground rectangles and collision shapes, as the
// recording device sees it: primitive, vertices, colours and the states in
// force, and what each drawing leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "D3DTestSupport.h"
#include "GeoAABB3D.h"
#include "GeoAxis3D.h"
#include "GeoCylinder3D.h"
#include "GeoLine3D.h"
#include "GeoOBB3D.h"
#include "GeoPlane3D.h"
#include "GeoSphere3D.h"
#include "Rect.h"
#include "SvrPLine.h"
#include "Vtx3D.h"
#include "platform/gfx/fvf.h"

namespace {

namespace gfx = plat::gfx;
using gfx::PrimitiveType;
using gfx::RenderState;

// Vertex<MeshVertex> reads the recorded bytes in this layout, so the field order, position then
// normal, must match what the meshes write under fvf::kPositionNormal.
struct MeshVertex {  // the meshes' position + normal records
  float position[3];
  float normal[3];
};

// Each test sees only what its own body draws. Start brings the engine up on the recording device,
// and SetUp then empties the recording.
class ShapeRenderTest : public EngineDeviceTest {
 protected:
  void SetUp() override {
    EngineDeviceTest::SetUp();
    Start();
    // Without this, whatever Start recorded while setting up the device would still sit in the
    // recording ahead of the test's own calls.
    ClearRecording();
  }

  std::vector<const gfx::RecordedDraw*> Draws() const { return Recording().Draws(); }

  // Every draw of coloured vertices: untextured, format and stride of CVtx3D.
  static void ExpectColoredDraw(const gfx::RecordedDraw& draw, PrimitiveType type, uint32_t count) {
    EXPECT_EQ(draw.type, type);
    // For strips and lists, this is a count of primitives, not vertices. For example, a line strip
    // with four primitives has five vertices.
    EXPECT_EQ(draw.primitive_count, count);
    EXPECT_EQ(draw.vertex_format, gfx::fvf::kPositionColorTex);
    // Checking the stride against sizeof(CVtx3D) is what makes the Vertex<CVtx3D> reads in
    // Positions and AllColored line up with the recorded records.
    EXPECT_EQ(draw.stride, sizeof(CVtx3D));
    EXPECT_EQ(draw.texture, nullptr);
  }
  static std::vector<Vec3D> Positions(const gfx::RecordedDraw& draw) {
    std::vector<Vec3D> out;
    // The recorded bytes are read as CVtx3D records, and only m_vPos is kept, in recorded order.
    for (uint32_t i = 0; i < draw.vertex_count; ++i) out.push_back(draw.Vertex<CVtx3D>(i).m_vPos);
    return out;
  }
  // A draw with no vertices counts as all coloured.
  static bool AllColored(const gfx::RecordedDraw& draw, u32 colour) {
    for (uint32_t i = 0; i < draw.vertex_count; ++i) {
      if (draw.Vertex<CVtx3D>(i).m_dwColor != colour) return false;
    }
    return true;
  }
  // Positions compared exactly: the drawing copies them, it computes nothing.
  static void ExpectPositions(const gfx::RecordedDraw& draw, const std::vector<Vec3D>& want) {
    const std::vector<Vec3D> got = Positions(draw);
    // An ASSERT inside a void helper returns only from the helper. The calling test goes on, with
    // the size mismatch already reported as a failure.
    ASSERT_EQ(got.size(), want.size());
    // A tolerance of 0 asks VecNear for exact equality, since the vertices are expected to be
    // copied through unchanged.
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(VecNear(got[i], want[i], 0.0f)) << "vertex " << i;
  }
  // This is the device's state after the drawing has returned. By contrast, RecordedDraw::State
  // gives the value that was in force when the draw was issued.
  uint32_t StateNow(RenderState state) const { return Device()->GetRenderState(state); }
  // A box drawn as one blended strip of two triangles a face, blending
  // switched off again afterwards.
  void ExpectBlendedFaces(const std::vector<std::vector<Vec3D>>& faces, u32 colour) const {
    const auto draws = Draws();
    // There is one draw per face, in the order of faces. Each is a strip of four vertices, and
    // blending is on while it draws. The final check shows the drawing switches blending off again
    // before it returns.
    ASSERT_EQ(draws.size(), faces.size());
    for (size_t f = 0; f < faces.size(); ++f) {
      SCOPED_TRACE("face " + std::to_string(f));
      ExpectColoredDraw(*draws[f], PrimitiveType::kTriangleStrip, 2);
      ExpectPositions(*draws[f], faces[f]);
      EXPECT_TRUE(AllColored(*draws[f], colour));
      EXPECT_EQ(draws[f]->State(RenderState::kAlphaBlendEnable), 1u);
    }
    EXPECT_EQ(StateNow(RenderState::kAlphaBlendEnable), 0u);
  }
};

// The constructor's four numbers give the x of one side, the z of one side, the x of the other,
// then the z of the other, as the expected vertices show. The height passed to Render becomes
// every vertex's y. Five vertices in a line strip make four segments, and the fifth repeats the
// first to close the outline.
TEST_F(ShapeRenderTest, ARectangleIsAnOutlineOnTheGround) {
  const Tolm::Rect rect(-3.0f, 8.0f, 5.0f, 2.0f);
  rect.Render(0xFF00FFFF, 1.5f);
  const auto draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  ExpectColoredDraw(*draws[0], PrimitiveType::kLineStrip, 4);
  ExpectPositions(*draws[0], {{-3, 1.5f, 8}, {-3, 1.5f, 2}, {5, 1.5f, 2}, {5, 1.5f, 8}, {-3, 1.5f, 8}});
  EXPECT_TRUE(AllColored(*draws[0], 0xFF00FFFF));
}

TEST_F(ShapeRenderTest, AnAxisAlignedBoxDrawsSixTranslucentFaces) {
  GeoAABB3D box;
  // The corners are pos + min and pos + max: (1,2,3) + (-1,-2,-3) gives lo (0,0,0), and (1,2,3) +
  // (4,5,6) gives hi (5,7,9). The expected faces use exactly these values, without the offset of
  // 100.
  box.Set(Vec3D(-1, -2, -3), Vec3D(4, 5, 6));
  box.SetPos(1, 2, 3);
  box.SetOffset(100, 100, 100);  // not part of the drawing, as of Get
  box.SetColor(0x7F00FF00);
  box.Render(0.0f);
  const Vec3D lo(0, 0, 0), hi(5, 7, 9);
  const std::vector<std::vector<Vec3D>> faces = {
      {{lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}},  // -x
      {{hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}},  // +x
      {{hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}},  // -y
      {{lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}},  // +y
      {{lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}},  // -z
      {{hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}},  // +z
  };
  ExpectBlendedFaces(faces, 0x7F00FF00);
}

TEST_F(ShapeRenderTest, AnOrientedBoxDrawsItsTurnedCorners) {
  GeoOBB3D box;
  box.Set(1.0f, 2.0f, 3.0f);
  box.SetOffset(0.0f, 1.0f, 0.0f);
  box.SetPos(10.0f, 0.0f, -5.0f);
  box.SetRot(0.3f, 0.7f, 0.0f);
  box.Render(0.0f);
  // The world positions are pos + GetCorners()[i], and the test adds nothing else. Whatever the
  // rotation and offset contribute must therefore already be in the corners the box reports. No
  // colour is set, so 0x7FFF0000 is the box's default.
  const Vec3D* c = box.GetCorners();
  auto w = [&](int i) { return Vec3D(10.0f, 0.0f, -5.0f) + c[i]; };
  const std::vector<std::vector<Vec3D>> faces = {
      {w(0), w(1), w(4), w(5)}, {w(3), w(2), w(6), w(7)}, {w(5), w(6), w(4), w(7)},
      {w(0), w(2), w(1), w(3)}, {w(1), w(3), w(5), w(6)}, {w(2), w(0), w(7), w(4)},
  };
  ExpectBlendedFaces(faces, 0x7FFF0000);
}

TEST_F(ShapeRenderTest, ALineIsOneGreenSegment) {
  // No colour is set here, so the green checked below is the line's default. A line list with one
  // primitive carries exactly the two end points.
  GeoLine3D line(Vec3D(1, 2, 3), Vec3D(4, 5, 6));
  line.Render(0.0f);
  const auto draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  ExpectColoredDraw(*draws[0], PrimitiveType::kLineList, 1);
  ExpectPositions(*draws[0], {{1, 2, 3}, {4, 5, 6}});
  EXPECT_TRUE(AllColored(*draws[0], 0xFF00FF00));
}

TEST_F(ShapeRenderTest, APlaneIsOneTranslucentTriangle) {
  // The three points go out as one triangle, in the order they were given.
  GeoPlane3D plane(Vec3D(0, 0, 0), Vec3D(0, 0, 1), Vec3D(1, 0, 0));
  plane.SetColor(0x80123456);
  plane.Render(0.0f);
  const auto draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  ExpectColoredDraw(*draws[0], PrimitiveType::kTriangleList, 1);
  ExpectPositions(*draws[0], {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  EXPECT_TRUE(AllColored(*draws[0], 0x80123456));
  EXPECT_EQ(draws[0]->State(RenderState::kAlphaBlendEnable), 1u);
  EXPECT_EQ(StateNow(RenderState::kAlphaBlendEnable), 0u);
}

TEST_F(ShapeRenderTest, AnAxisFrameDrawsItsGridThenRedBlueGreenAxes) {
  // Going by the expected tips, the first three vectors are the directions drawn in red, blue and
  // green, and the fourth is the origin. Each tip is the origin plus ten times its direction:
  // (2,3,4) + 10·(0,0,1) = (2,3,14).
  GeoAxis3D axes(Vec3D(0, 0, 1), Vec3D(0, 1, 0), Vec3D(-1, 0, 0), Vec3D(2, 3, 4));
  axes.SetGridNumber(2);
  axes.SetGrid(true);
  axes.SetAxisLong(10.0f);
  axes.Render(0.0f);
  const auto draws = Draws();
  ASSERT_EQ(draws.size(), 4u);
  // The grid is drawn first. With a grid number of 2, it makes 4·2 + 2 = 10 white lines, which is
  // 20 vertices in one list.
  ExpectColoredDraw(*draws[0], PrimitiveType::kLineList, 10);  // 4 n + 2 lines
  EXPECT_EQ(draws[0]->vertex_count, 20u);
  EXPECT_TRUE(AllColored(*draws[0], 0xFFFFFFFF));
  const struct {
    Vec3D tip;
    u32 colour;
  } lines[] = {{{2, 3, 14}, 0xFFFF0000}, {{2, 13, 4}, 0xFF0000FF}, {{-8, 3, 4}, 0xFF00FF00}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("axis " + std::to_string(i));
    ExpectColoredDraw(*draws[i + 1], PrimitiveType::kLineList, 1);
    ExpectPositions(*draws[i + 1], {{2, 3, 4}, lines[i].tip});
    EXPECT_TRUE(AllColored(*draws[i + 1], lines[i].colour));
  }
  // After Render, the frame's colour is the colour of the last axis drawn, which is green.
  EXPECT_EQ(axes.GetColor(), 0xFF00FF00u);

  ClearRecording();
  // With the grid switched off, only the three axis draws remain.
  axes.SetGrid(false);
  axes.Render(0.0f);
  EXPECT_EQ(Draws().size(), 3u);
}

// The meshes' world transform: what was drawn, and that it was put back.
class MeshRenderTest : public ShapeRenderTest {
 protected:
  // The world transform is set to a translation of (7,7,7) through the pipeline before each mesh
  // draw. TheMeshDraw can then check that exactly this matrix is back, both on the device and in
  // the pipeline's kept copy.
  void SetUp() override {
    ShapeRenderTest::SetUp();
    before_.SetTranslate(7.0f, 7.0f, 7.0f);
    SvrPLine::GetInst()->SetTM(SvrPLine::kWorld, &before_);
    ClearRecording();
  }
  // The one mesh draw, with the states it needs and leaves.
  const gfx::RecordedDraw& TheMeshDraw() const {
    // EXPECT rather than ASSERT is used so that the function can still return a reference. If
    // nothing was drawn, draws.at(0) throws std::out_of_range, and gtest reports that as a failure
    // of the test.
    const auto draws = Draws();
    EXPECT_EQ(draws.size(), 1u);
    const gfx::RecordedDraw& draw = *draws.at(0);
    EXPECT_EQ(draw.type, PrimitiveType::kTriangleList);
    EXPECT_TRUE(draw.indexed);
    EXPECT_EQ(draw.vertex_format, gfx::fvf::kPositionNormal);
    EXPECT_EQ(draw.texture, nullptr);
    EXPECT_EQ(draw.State(RenderState::kFillMode), gfx::fill::kWireframe);
    EXPECT_EQ(StateNow(RenderState::kFillMode), gfx::fill::kSolid);
    // Both the device's world matrix and the pipeline's copy are compared byte for byte. The
    // drawing must restore the matrix exactly, not just one close to it.
    EXPECT_EQ(std::memcmp(Device()->GetTransform(gfx::TransformKind::kWorld).m, before_.m, sizeof before_.m), 0);
    EXPECT_EQ(std::memcmp(SvrPLine::GetInst()->GetTM(SvrPLine::kWorld)->m, before_.m, sizeof before_.m), 0);
    return draw;
  }
  // The recorded world matrix is copied into a Mat4x4 so that the engine's own multiplication can
  // be applied to it. This relies on both types holding the same sixteen floats.
  static Vec3D Transformed(const gfx::Matrix& world, const float* p) {
    Mat4x4 m;
    std::memcpy(m.m, world.m, sizeof m.m);
    return m * Vec3D(p[0], p[1], p[2]);
  }

  Mat4x4 before_;
};

TEST_F(MeshRenderTest, ASphereIsAWireframeAroundItsCentre) {
  GeoSphere3D sphere;
  sphere.SetRad(2.5f);
  sphere.SetPos(1, 2, 3);
  sphere.SetOffset(0, 4, 0);
  sphere.SetRot(0, 0, 0);  // places the offset
  sphere.Render(0.0f);
  const gfx::RecordedDraw& draw = TheMeshDraw();
  // The centre is pos (1,2,3) plus the offset (0,4,0) that SetRot places, which gives (1,6,3).
  // Each vertex, once transformed by the recorded world matrix, must lie 2.5 from it.
  const Vec3D centre(1, 6, 3);
  for (uint32_t i = 0; i < draw.vertex_count; ++i) {
    const MeshVertex v = draw.Vertex<MeshVertex>(i);
    EXPECT_NEAR((Transformed(draw.world, v.position) - centre).Mag(), 2.5f, 1e-4f) << "vertex " << i;
  }
}

struct CylinderCase {
  const char* name;
  Vec3D direction;
};

// This gives gtest the case name to print instead of the raw bytes of the struct.
void PrintTo(const CylinderCase& c, std::ostream* out) { *out << c.name; }

class CylinderRenderTest : public MeshRenderTest, public ::testing::WithParamInterface<CylinderCase> {};

// Every mesh vertex lies within the radius of the axis through the centre and
// within half the height along it, and the caps reach that far: the mesh
// stands along the direction, whatever the direction is.
TEST_P(CylinderRenderTest, StandsAlongItsDirection) {
  GeoCylinder3D cylinder;
  cylinder.SetRad(2.0f);
  cylinder.SetHeight(8.0f);
  cylinder.SetDir(GetParam().direction);
  cylinder.SetPos(3, -1, 5);
  cylinder.SetOffset(1, 1, 1);
  cylinder.Render(0.0f);
  const gfx::RecordedDraw& draw = TheMeshDraw();

  // The centre is pos (3,-1,5) plus offset (1,1,1), which gives (4,0,6). A height of 8 gives a
  // half-height of 4.
  const Vec3D centre(4, 0, 6);
  Vec3D axis = GetParam().direction;
  // A zero direction is expected to stand the cylinder up along +y.
  if (axis.SqrMag() == 0.0f) axis = Vec3D(0, 1, 0);
  axis.Normalize();
  float reach = 0.0f;
  for (uint32_t i = 0; i < draw.vertex_count; ++i) {
    const Vec3D rel = Transformed(draw.world, draw.Vertex<MeshVertex>(i).position) - centre;
    // This is the signed distance along the axis. Taking fabs makes "Down" (0,-3,0) pass in the
    // same way as "Up".
    const float along = rel * axis;
    EXPECT_LE(std::fabs(along), 4.0f + 1e-4f) << "vertex " << i;
    EXPECT_LE((rel - axis * along).Mag(), 2.0f + 1e-4f) << "vertex " << i;
    reach = std::max(reach, std::fabs(along));
  }
  // Because some vertex reaches 4 along the axis, the caps are known to sit at the ends and not
  // short of them.
  EXPECT_NEAR(reach, 4.0f, 1e-4f);

  // A turn, not a mirror: the outside stays the front under CCW culling.
  const gfx::Matrix& w = draw.world;
  // This is the determinant of the upper 3×3 of the world matrix. A mirror would make it negative
  // and reverse the triangle winding, so culling would drop the outside. A value of 1 also rules
  // out any change of volume.
  const float det = w.m[0][0] * (w.m[1][1] * w.m[2][2] - w.m[1][2] * w.m[2][1]) -
                    w.m[0][1] * (w.m[1][0] * w.m[2][2] - w.m[1][2] * w.m[2][0]) +
                    w.m[0][2] * (w.m[1][0] * w.m[2][1] - w.m[1][1] * w.m[2][0]);
  EXPECT_NEAR(det, 1.0f, 1e-4f);
}

// "Down" (length 3), "AlongZ" (length 2) and "Skewed" check that the length of the direction does
// not matter. "Zero" exercises the fallback. The name generator turns each case name into the
// test's suffix, for example …/Zero.
INSTANTIATE_TEST_SUITE_P(Directions, CylinderRenderTest,
                         ::testing::Values(CylinderCase{"Up", {0, 1, 0}}, CylinderCase{"Down", {0, -3, 0}},
                                           CylinderCase{"AlongX", {1, 0, 0}}, CylinderCase{"AlongZ", {0, 0, 2}},
                                           CylinderCase{"Diagonal", {1, 1, 0}},
                                           CylinderCase{"Skewed", {0.3f, -2.0f, 0.5f}},
                                           CylinderCase{"Zero", {0, 0, 0}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
