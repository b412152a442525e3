// The helper library's matrices and meshes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfxutil/matrix.h"
#include "platform/gfxutil/mesh.h"

namespace gfx_test {
namespace {

using plat::gfx::Matrix;
using namespace plat::gfxutil;

struct V3 {
  float x, y, z;
};

V3 Transform(const Matrix& m, V3 p) {
  const float w = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3];
  return V3{(p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0]) / w,
            (p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1]) / w,
            (p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]) / w};
}

void ExpectNear(V3 got, V3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

TEST(GfxUtilMatrixTest, OrthoMapsTheViewBoxToClipSpace) {
  // The camera's orthographic view: 66 x 42 from 1 to 10000.
  const Matrix m = OrthoLH(66.0f, 42.0f, 1.0f, 10000.0f);
  EXPECT_FLOAT_EQ(m.m[0][0], 2.0f / 66.0f);
  EXPECT_FLOAT_EQ(m.m[1][1], 2.0f / 42.0f);
  EXPECT_FLOAT_EQ(m.m[2][2], 1.0f / 9999.0f);
  EXPECT_FLOAT_EQ(m.m[3][2], 1.0f / -9999.0f);
  EXPECT_EQ(m.m[3][3], 1.0f);
  EXPECT_EQ(m.m[2][3], 0.0f);
  ExpectNear(Transform(m, {33, 21, 1}), {1, 1, 0}, "near corner");
  ExpectNear(Transform(m, {-33, -21, 10000}), {-1, -1, 1}, "far corner");
}

TEST(GfxUtilMatrixTest, RotationAboutAnAxis) {
  const float half_pi = 1.5707964f;
  // About y by a quarter turn: (1, 0, 0) to (0, 0, -1), as the engine's own y rotation.
  ExpectNear(Transform(RotationAxis(0, 1, 0, half_pi), {1, 0, 0}), {0, 0, -1}, "y");
  ExpectNear(Transform(RotationAxis(0, 3, 0, half_pi), {0, 0, 1}), {1, 0, 0}, "unnormalised y");
  ExpectNear(Transform(RotationAxis(1, 0, 0, half_pi), {0, 1, 0}), {0, 0, 1}, "x");
  ExpectNear(Transform(RotationAxis(0, 0, 1, half_pi), {1, 0, 0}), {0, 1, 0}, "z");
  // A third of a turn about the diagonal cycles the axes.
  ExpectNear(Transform(RotationAxis(1, 1, 1, 2.0943951f), {1, 0, 0}), {0, 1, 0}, "diagonal");
  const Matrix none = RotationAxis(0, 0, 0, 1.0f);
  ExpectNear(Transform(none, {1, 2, 3}), {1, 2, 3}, "zero axis");
}

// Every triangle's (b - a) x (c - a) points the way its vertex normals do,
// out of the shape: outside faces are the front faces.
void ExpectOutwardWinding(const Mesh& mesh) {
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[t]];
    const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
    const float u[3] = {b.position[0] - a.position[0], b.position[1] - a.position[1], b.position[2] - a.position[2]};
    const float v[3] = {c.position[0] - a.position[0], c.position[1] - a.position[1], c.position[2] - a.position[2]};
    const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    // The outward direction at the triangle: the mean of its vertex normals.
    float out[3];
    for (int i = 0; i < 3; ++i) out[i] = a.normal[i] + b.normal[i] + c.normal[i];
    ASSERT_GT(n[0] * out[0] + n[1] * out[1] + n[2] * out[2], 0.0f) << "triangle " << t / 3;
  }
}

TEST(GfxUtilMeshTest, SphereAroundTheOrigin) {
  Mesh sphere;
  ASSERT_TRUE(CreateSphere(2.5f, 10, 10, &sphere));
  EXPECT_EQ(sphere.vertices.size(), 2u + 10u * 9u);
  EXPECT_EQ(sphere.TriangleCount(), 2u * 10u * 9u);
  for (const MeshVertex& v : sphere.vertices) {
    const float r = std::sqrt(v.position[0] * v.position[0] + v.position[1] * v.position[1] + v.position[2] * v.position[2]);
    ASSERT_NEAR(r, 2.5f, 1e-4f);
    const float n = std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
    ASSERT_NEAR(n, 1.0f, 1e-4f);
  }
  EXPECT_EQ(sphere.vertices.front().position[2], 2.5f) << "poles on z";
  EXPECT_EQ(sphere.vertices.back().position[2], -2.5f);
  for (uint16_t index : sphere.indices) ASSERT_LT(index, sphere.vertices.size());
  ExpectOutwardWinding(sphere);
}

TEST(GfxUtilMeshTest, CylinderAlongZWithCaps) {
  Mesh cylinder;
  ASSERT_TRUE(CreateCylinder(3.0f, 1.0f, 10.0f, 10, 4, &cylinder));
  EXPECT_EQ(cylinder.vertices.size(), 10u * 5u + 2u * 11u);
  EXPECT_EQ(cylinder.TriangleCount(), 2u * 10u * 4u + 2u * 10u);
  float min_z = 1e9f, max_z = -1e9f;
  for (const MeshVertex& v : cylinder.vertices) {
    min_z = std::min(min_z, v.position[2]);
    max_z = std::max(max_z, v.position[2]);
    const float r = std::hypot(v.position[0], v.position[1]);
    // radius1 at -length/2, radius2 at +length/2
    const float expected = 3.0f + (1.0f - 3.0f) * (v.position[2] + 5.0f) / 10.0f;
    if (r > 1e-4f) {
      ASSERT_NEAR(r, expected, 1e-4f);
    }
  }
  EXPECT_EQ(min_z, -5.0f);
  EXPECT_EQ(max_z, 5.0f);
  ExpectOutwardWinding(cylinder);
}

TEST(GfxUtilMeshTest, TheShapeDrawingRotationStandsTheCylinderUpright) {
  // The classic debug-drawing rotation (polar angle, azimuth - pi/2, 0) of
  // the default direction (0, 1, 0) is (pi/2, -pi/2, 0), about x first, then
  // y; it stands the z-axis mesh upright (only for that direction).
  const float half_pi = 1.5707964f;
  const Matrix rx = RotationAxis(1, 0, 0, half_pi);
  const Matrix ry = RotationAxis(0, 1, 0, -half_pi);
  const Matrix turn = plat::gfx::Multiply(rx, ry);
  const V3 axis = Transform(turn, {0, 0, 1});
  EXPECT_NEAR(std::fabs(axis.y), 1.0f, 1e-5f);
  EXPECT_NEAR(axis.x, 0.0f, 1e-5f);
  EXPECT_NEAR(axis.z, 0.0f, 1e-5f);
}

TEST(GfxUtilMeshTest, RefusesBadShapes) {
  Mesh mesh;
  EXPECT_FALSE(CreateSphere(-1.0f, 10, 10, &mesh));
  EXPECT_FALSE(CreateSphere(1.0f, 1, 10, &mesh));
  EXPECT_FALSE(CreateSphere(1.0f, 10, 1, &mesh));
  EXPECT_FALSE(CreateSphere(1.0f, 1000, 1000, &mesh)) << "too many vertices for 16-bit indices";
  EXPECT_TRUE(mesh.vertices.empty());
  EXPECT_FALSE(CreateCylinder(1.0f, 1.0f, -1.0f, 10, 10, &mesh));
  EXPECT_FALSE(CreateCylinder(1.0f, 1.0f, 1.0f, 10, 0, &mesh));
  EXPECT_FALSE(CreateCylinder(std::nanf(""), 1.0f, 1.0f, 10, 1, &mesh));
}

}  // namespace
}  // namespace gfx_test
