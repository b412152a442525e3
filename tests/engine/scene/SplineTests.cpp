// Curves: the sampled spline, polylines read from ASE shape text (written by
// the SplineGen writer), shape ribbons of polylines with 0, 1, 2 and many
// points, their reveal, and the shape-group file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ASESpline.h"
#include "SceneTestSupport.h"
#include "Spline.h"
#include "SplineShapeGroup.h"
#include "SplineWriter.h"
#include "platform/sys/file.h"
#include "scoped_temp_dir.h"

namespace {

using scene_test::VecNear;

// Each case adds `segments` identical Input calls and expects segments × subdiv samples, both from
// GetCurveTotal and in the vertex array. For example, {5, 7} gives 35, while zero segments or a
// subdivision of 0 ({3, 0}) give none.
TEST(SplineTest, PointCountIsSegmentsTimesSubdivisions) {
  struct Case {
    int segments;
    unsigned subdiv;
    u32 points;
  };
  const Case cases[] = {{0, 100, 0}, {1, 100, 100}, {2, 100, 200}, {5, 7, 35}, {3, 0, 0}};
  for (const Case& c : cases) {
    Spline spline;
    // The expected counts treat each Input call as one segment of four control points.
    for (int s = 0; s < c.segments; ++s) spline.Input(Vec3D(), Vec3D(1, 0, 0), Vec3D(2, 0, 0), Vec3D(3, 0, 0));
    spline.SetSubdiv(c.subdiv);
    spline.Build(Spline::kBSpline);
    EXPECT_EQ(spline.GetCurveTotal(), c.points);
    EXPECT_EQ(spline.GetVertices().size(), c.points);
  }
}

// When all four control points are the same point q, every sample of a one-segment curve at
// subdivision 16 lands on q within 1e-5. Indices run from 0 to 15, so GetPoint(16) is past the end
// and must return null rather than a stale point.
TEST(SplineTest, EqualControlPointsGiveEveryPointThere) {
  const Vec3D q(3, -2, 7);
  Spline spline;
  spline.Input(q, q, q, q);
  spline.SetSubdiv(16);
  spline.Build(Spline::kBSpline);
  for (u32 i = 0; i < spline.GetCurveTotal(); ++i) EXPECT_TRUE(VecNear(spline.GetPoint(i)->pos, q, 1e-5f));
  EXPECT_EQ(spline.GetPoint(16), nullptr);
}

// A Catmull-Rom segment over (P0, P1, P2, P3) runs from P1 to P2, so its first sample sits on P1 =
// (10, 0, 0). The tangent of every sample is expected to be normalised to length 1.
TEST(SplineTest, CatmullRomStartsOnItsSecondPointWithUnitTangents) {
  Spline spline;
  spline.Input(Vec3D(0, 0, 0), Vec3D(10, 0, 0), Vec3D(20, 10, 0), Vec3D(30, 10, 0));
  spline.SetSubdiv(8);
  spline.Build(Spline::kCatmullRom);
  EXPECT_TRUE(VecNear(spline.GetPoint(0)->pos, Vec3D(10, 0, 0)));
  for (u32 i = 0; i < 8; ++i) EXPECT_NEAR(spline.GetPoint(i)->tangent.Mag(), 1.0f, 1e-5f);
  // An unknown kind leaves every point at zero.
  spline.Build(7);
  // The count is still 8 from the build above, so these indices exist and are read again after the
  // rebuild.
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(spline.GetPoint(i)->pos, Vec3D());
}

// The first curve sits at x = 100, so any old sample surviving Clear would show up as a nonzero
// position. After Clear, the rebuild uses no SetSubdiv call and must give exactly kDefaultSubdiv
// points, all at the origin.
TEST(SplineTest, ClearLeavesNothingOfTheOldCurve) {
  Spline spline;
  spline.Input(Vec3D(100, 0, 0), Vec3D(100, 0, 0), Vec3D(100, 0, 0), Vec3D(100, 0, 0));
  spline.SetSubdiv(4);
  spline.Build(Spline::kBSpline);
  spline.Clear();
  EXPECT_EQ(spline.GetCurveTotal(), 0u);
  spline.Input(Vec3D(), Vec3D(), Vec3D(), Vec3D());
  spline.Build(Spline::kBSpline);
  EXPECT_EQ(spline.GetCurveTotal(), Spline::kDefaultSubdiv);
  for (const CVtx3D& v : spline.GetVertices()) EXPECT_EQ(v.m_vPos, Vec3D());
}

// Writes shape text into a ScopedTempDir, which removes it after each test, and hands the path to
// the loaders under test.
class AseFileTest : public ::testing::Test {
 protected:
  // A failed write is only a non-fatal expectation, so the test goes on and the later Create or
  // Import reports the missing file.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = temp_.path().string() + "/" + name;
    EXPECT_TRUE(plat::sys::WriteWholeFile(path, text.data(), text.size()));
    return path;
  }
  // Renders the points through the SplineGen ASE writer; storedValue is written only when given,
  // and the loader reads it back through GetStoredValue.
  std::string WriteShape(const std::string& name, const std::vector<splinegen::Point>& points,
                         std::optional<int> stored = std::nullopt) {
    splinegen::AseShape shape;
    shape.points = points;
    shape.storedValue = stored;
    return Write(name, splinegen::AseShapeText(shape));
  }
  // Builds n points spaced 10 apart along x at height z. For example, Line(3, 20) gives (0,0,20),
  // (10,0,20) and (20,0,20).
  static std::vector<splinegen::Point> Line(size_t n, float z) {
    std::vector<splinegen::Point> points;
    for (size_t i = 0; i < n; ++i) points.push_back({static_cast<float>(i) * 10.0f, 0.0f, z});
    return points;
  }
  ScopedTempDir temp_;
};

TEST_F(AseFileTest, PolylineComesBackYUpWithItsStoredValue) {
  const std::string path = WriteShape("path.ase", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 5);
  ASESpline spline;
  // Create takes a non-const char*, hence the const_cast.
  ASSERT_TRUE(spline.Create(const_cast<char*>(path.c_str())));
  ASSERT_EQ(spline.GetPointCount(), 3u);
  EXPECT_TRUE(VecNear(spline.GetPoints()[1], Vec3D(4, 5, 6)));
  EXPECT_EQ(spline.GetVertices().size(), 3u);
  EXPECT_EQ(spline.GetStoredValue(), 5);
  // Reset empties the points and gives the spline the name "Empty".
  spline.Reset();
  EXPECT_EQ(spline.GetPointCount(), 0u);
  EXPECT_EQ(spline.GetName(), "Empty");
}

// The number of points kept is the smaller of the stated SHAPE_VERTEXCOUNT and the knots actually
// present, and zero when the stated count is zero or negative. Create still succeeds in every one
// of these cases.
TEST_F(AseFileTest, StatedCountsAgainstTheKnotsThere) {
  struct Case {
    long long stated;
    size_t knots;
    u32 stored;
  };
  // Worked cases: a stated 1000000000 with 2 knots keeps 2; a stated 2 with 5 knots keeps 2; a
  // stated -7 with 4 knots keeps 0.
  const Case cases[] = {{3, 3, 3}, {1000000000LL, 2, 2}, {2, 5, 2}, {0, 4, 0}, {-7, 4, 0}};
  for (const Case& c : cases) {
    splinegen::AseShape shape;
    shape.points = Line(c.knots, 0.0f);
    shape.statedCount = c.stated;
    const std::string path = Write("stated.ase", splinegen::AseShapeText(shape));
    ASESpline spline;
    EXPECT_TRUE(spline.Create(const_cast<char*>(path.c_str()))) << c.stated;
    EXPECT_EQ(spline.GetPointCount(), c.stored) << c.stated;
    EXPECT_EQ(spline.GetVertices().size(), c.stored) << c.stated;
  }
}

// Refused inputs are empty text, a header other than 3DSMAX_ASCIIEXPORT, a file with no
// SHAPE_LINE, and a SHAPE_LINE that ends the file before any knot. A null path and a missing file
// are refused as well. Each failure leaves the point count at 0.
TEST_F(AseFileTest, FilesThatAreNotShapeExportsAreRefused) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"another export", "*OTHEREXPORT 200\r\n*SHAPE_LINE 0 {\r\n*SHAPE_VERTEXCOUNT 1\r\n*K 0 1 2 3\r\n}\r\n"},
      {"no line shape", "*3DSMAX_ASCIIEXPORT 200\r\n*GEOMOBJECT {\r\n}\r\n"},
      {"line shape at the end", "*3DSMAX_ASCIIEXPORT 200\r\n*SHAPE_LINE 0 {"},
  };
  for (const Case& c : cases) {
    const std::string path = Write("bad.ase", c.text);
    ASESpline spline;
    EXPECT_FALSE(spline.Create(const_cast<char*>(path.c_str()))) << c.what;
    EXPECT_EQ(spline.GetPointCount(), 0u) << c.what;
  }
  ASESpline spline;
  EXPECT_FALSE(spline.Create(nullptr));
  const std::string missing = temp_.path().string() + "/missing.ase";
  EXPECT_FALSE(spline.Create(const_cast<char*>(missing.c_str())));
}

// The knot "x y" cannot be read and is dropped, so 2 of the stated 3 knots remain. The stray
// braces and text after the shape do not fail the load, and with no stored value in the file
// GetStoredValue reads 0.
TEST_F(AseFileTest, MalformedKnotLinesAreSkipped) {
  const std::string path = Write("odd.ase",
                                 "*3DSMAX_ASCIIEXPORT 200\n*SHAPE_LINE 0 {\n*SHAPE_VERTEXCOUNT 3\n"
                                 "*SHAPE_VERTEX_KNOT 0 1 2 3\n*SHAPE_VERTEX_KNOT x y\n"
                                 "*SHAPE_VERTEX_KNOT 2 4 5 6\n}\n}\nnot a number\n");
  ASESpline spline;
  ASSERT_TRUE(spline.Create(const_cast<char*>(path.c_str())));
  EXPECT_EQ(spline.GetPointCount(), 2u);
  EXPECT_EQ(spline.GetStoredValue(), 0);
}

// Both polylines must have at least two points for a ribbon to be made. Each segment gives six
// vertices, for example 6 × (40 − 1) = 234. When the two polylines share their first point, three
// fewer are kept: 15 instead of 18 for four points, and 3 instead of 6 for two.
TEST_F(AseFileTest, RibbonVertexCountsForPolylinesOfZeroOneTwoAndMorePoints) {
  struct Case {
    size_t n;
    bool sameStart;
    bool made;
    size_t vertices;
  };
  const Case cases[] = {
      {0, false, false, 0}, {1, false, false, 0}, {1, true, false, 0}, {2, false, true, 6},
      {2, true, true, 3},   {4, false, true, 18}, {4, true, true, 15}, {40, false, true, 234},
  };
  for (const Case& c : cases) {
    std::vector<splinegen::Point> b = Line(c.n, 20.0f);
    // Line(n, 0) starts at the origin, so this puts b's first point onto a's first point.
    if (c.sameStart && !b.empty()) b[0] = {0.0f, 0.0f, 0.0f};
    SplineShapeGroup group;
    ASSERT_TRUE(group.Import(WriteShape("a.ase", Line(c.n, 0.0f))));
    ASSERT_TRUE(group.Import(WriteShape("b.ase", b)));
    // Only the third argument is checked by this test: 200 becomes the alpha of every vertex
    // colour.
    EXPECT_EQ(group.MakeShape(0, 1, 200, 1, 2, false, 0), c.made) << c.n;
    if (!c.made) {
      EXPECT_TRUE(group.GetShapeGroup().empty()) << c.n;
      continue;
    }
    ASSERT_EQ(group.GetShapeGroup().size(), 1u);
    const _SplineShape& shape = *group.GetShapeGroup().front();
    EXPECT_EQ(shape.m_Vertices.size(), c.vertices) << c.n;
    EXPECT_EQ(shape.m_dwVertexCount, c.vertices) << c.n;
    for (const CVtx3D& v : shape.m_Vertices) {
      EXPECT_TRUE(std::isfinite(v.m_vTex.x) && std::isfinite(v.m_vTex.y));
      // 0xC8 is 200, the alpha passed to MakeShape, over white.
      EXPECT_EQ(v.m_dwColor, 0xC8FFFFFFu);
    }
    if (!c.sameStart) {
      // This holds only when no vertex was dropped: the texture u of the final vertex is then
      // exactly 1.0.
      EXPECT_EQ(shape.m_Vertices.back().m_vTex.x, 1.0f);
    }
  }
}

// Polylines a and c both have 5 points, while b has 6. A mismatched pair and an index past the
// three imports (3) are both refused. A refused call leaves the shape already made in place at the
// same address.
TEST_F(AseFileTest, MakeShapeRefusesMismatchedOrMissingPolylinesAndKeepsTheOldShape) {
  SplineShapeGroup group;
  // An empty path imports nothing and adds no polyline, so the indices of a, b and c stay 0, 1 and
  // 2.
  EXPECT_FALSE(group.Import(""));
  group.Import(WriteShape("a.ase", Line(5, 0.0f)));
  group.Import(WriteShape("b.ase", Line(6, 20.0f)));
  group.Import(WriteShape("c.ase", Line(5, 20.0f)));
  EXPECT_FALSE(group.MakeShape(0, 1, 255, 1, 1, false, 0));
  EXPECT_FALSE(group.MakeShape(0, 3, 255, 1, 1, false, 0));
  ASSERT_TRUE(group.MakeShape(0, 2, 255, 1, 1, false, 0));
  const _SplineShape* made = group.GetShapeGroup().front().get();
  EXPECT_FALSE(group.MakeShape(0, 1, 255, 1, 1, false, 0));
  EXPECT_EQ(group.GetShapeGroup().front().get(), made);
  // The index names a shape in the group, and only shape 0 exists, so 1 and 255 are refused.
  EXPECT_TRUE(group.SetTexture("ribbon.png", 0));
  EXPECT_FALSE(group.SetTexture("ribbon.png", 1));
  EXPECT_FALSE(group.SetTexture("ribbon.png", 255));
  EXPECT_EQ(made->m_strTexName, "ribbon.png");
}

// A shape made with kReveal starts with every vertex at alpha 0. Each Update turns one more vertex
// to the alpha given (0x80), so the 18 vertices of two 4-point lines take 18 updates.
TEST_F(AseFileTest, RevealShowsOneMoreVertexPerUpdateAndSpeedNeverStops) {
  SplineShapeGroup group;
  // Update returns false while the group holds no shape.
  EXPECT_FALSE(group.Update(0.0f, nullptr));  // no shape yet
  group.Import(WriteShape("a.ase", Line(4, 0.0f)));
  group.Import(WriteShape("b.ase", Line(4, 20.0f)));
  ASSERT_TRUE(group.MakeShape(0, 1, 0x80, 1, _SplineShape::kReveal, false, 0));
  _SplineShape& shape = *group.GetShapeGroup().front();
  // Counts the vertices already shown, meaning those whose colour is white at alpha 0x80.
  const auto shown = [&shape] {
    size_t n = 0;
    for (const CVtx3D& v : shape.m_Vertices) n += v.m_dwColor == 0x80FFFFFFu ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(), 0u);  // a revealed shape starts invisible
  for (size_t step = 1; step <= 18; ++step) {
    EXPECT_TRUE(group.Update(0.0f, nullptr));
    EXPECT_EQ(shown(), step);
  }
  // With acceleration 255 the 8-bit speed wraps but never reaches 0.
  shape.m_nAccel = 255;
  for (int i = 0; i < 10; ++i) {
    const u32 before = shape.m_dwProgress;
    group.Update(0.0f, nullptr);
    EXPECT_GT(shape.m_dwProgress, before);
    EXPECT_NE(shape.m_bySpeed, 0);
  }
}

// With the middle flag set, the reveal starts at the centre vertex 6 of the 12 and grows outward
// on both sides. Six updates in all leave every vertex opaque at 0xFFFFFFFF, while vertices not
// yet shown stay at 0x00FFFFFF.
TEST_F(AseFileTest, RevealFromTheMiddleStaysInsideTheShape) {
  SplineShapeGroup group;
  group.Import(WriteShape("a.ase", Line(3, 0.0f)));
  group.Import(WriteShape("b.ase", Line(3, 20.0f)));
  ASSERT_TRUE(group.MakeShape(0, 1, 0xFF, 3, _SplineShape::kReveal, true, 0));
  _SplineShape& shape = *group.GetShapeGroup().front();  // 12 vertices
  group.Update(0.0f, nullptr);                           // progress 0: the middle vertex
  EXPECT_EQ(shape.m_Vertices[6].m_dwColor, 0xFFFFFFFFu);
  EXPECT_EQ(shape.m_Vertices[5].m_dwColor, 0x00FFFFFFu);
  group.Update(0.0f, nullptr);  // progress 3: one either side
  EXPECT_EQ(shape.m_Vertices[5].m_dwColor, 0xFFFFFFFFu);
  EXPECT_EQ(shape.m_Vertices[7].m_dwColor, 0xFFFFFFFFu);
  // Four more updates cover the vertices left on both sides.
  for (int i = 0; i < 4; ++i) group.Update(0.0f, nullptr);
  for (const CVtx3D& v : shape.m_Vertices) EXPECT_EQ(v.m_dwColor, 0xFFFFFFFFu);
}

// The file is the 4-byte header value followed by 30 bytes of text, matching what the SplineGen
// writer produces. The default header value is 4. Loading keeps only the first 30 characters of a
// longer name.
TEST_F(AseFileTest, ShapeGroupFileRoundTripsAndShortFilesAreRefused) {
  const std::string path = temp_.path().string() + "/ribbon.sg";
  SplineShapeGroup saved;
  EXPECT_EQ(saved.GetHeaderValue(), 4u);
  saved.SetHeader(0x01020304u, "Ribbon with a name longer than thirty bytes");
  ASSERT_TRUE(saved.Save(path));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::sys::ReadWholeFile(path, &bytes));
  EXPECT_EQ(bytes, splinegen::ShapeGroupFile(0x01020304u, "Ribbon with a name longer than thirty bytes"));
  // 34 bytes = 4 bytes of value + 30 bytes of text.
  ASSERT_EQ(bytes.size(), 34u);
  // 0x04 is the low byte of 0x01020304, so the value is stored low byte first.
  EXPECT_EQ(bytes[0], 0x04);

  SplineShapeGroup loaded;
  ASSERT_TRUE(loaded.Load(path));
  EXPECT_EQ(loaded.GetHeaderValue(), 0x01020304u);
  EXPECT_EQ(loaded.GetHeaderText(), std::string("Ribbon with a name longer than thirty bytes").substr(0, 30));

  // A 20-byte file is shorter than the 34 bytes a header needs.
  bytes.resize(20);
  ASSERT_TRUE(plat::sys::WriteWholeFile(path, bytes.data(), bytes.size()));
  SplineShapeGroup shortLoad;
  EXPECT_FALSE(shortLoad.Load(path));
  // A failed Load leaves the header at its default of 4.
  EXPECT_EQ(shortLoad.GetHeaderValue(), 4u);
  EXPECT_FALSE(shortLoad.Load(temp_.path().string() + "/missing.sg"));
  // Save fails when the folder does not exist, rather than creating it.
  EXPECT_FALSE(shortLoad.Save(temp_.path().string() + "/no/such/folder/x.sg"));
}

}  // namespace
