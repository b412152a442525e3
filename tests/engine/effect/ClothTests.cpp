// Cloth: the grid and its springs, fixed steps, pins and pushes, picking,
// the cloth data file, and what a destroyed cloth draws.
#include <gtest/gtest.h>

#include "ClothMesh.h"
#include "EffectTestSupport.h"
#include "GeoSphere3D.h"
#include "RcEtx.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "platform/gfx/recording.h"

namespace {

using effect_test::EffectTest;

// A size of 2 is refused and 3 is accepted, giving a 3 by 3 grid.
TEST_F(EffectTest, AThreeByThreeClothHasItsParticlesSpringsAndTriangles) {
  ClothMesh cloth;
  EXPECT_FALSE(cloth.Create(2, Vec3D()));
  ASSERT_TRUE(cloth.Create(3, Vec3D(0, 10, 0)));
  EXPECT_EQ(cloth.GetParticles().size(), 9u);
  EXPECT_EQ(cloth.GetSprings().size(), 28u);  // 8 + 6 + 4 + 4 + 3 + 3
  // The 2 by 2 quads give two triangles each: 8 triangles, 24 indices.
  EXPECT_EQ(cloth.GetIndices().size(), 24u);
  EXPECT_EQ(cloth.GetTriangleCount(), 8);
  // Particles are 5 apart: the centre is one column right of origin (0, 10, 0) and one row down,
  // so (5, 5, 0).
  EXPECT_EQ(cloth.GetParticles()[4].vPos, Vec3D(5, 5, 0));  // vertical: rows go down
  EXPECT_EQ(cloth.GetGridVertices()[4].m_vTex, Vec2D(0.5f, 0.5f));
  EXPECT_EQ(cloth.GetGridVertices()[8].m_vTex, Vec2D(1, 1));
  // The first spring joins two neighbours, so its rest length is the spacing, 5.
  EXPECT_FLOAT_EQ(cloth.GetSprings()[0].fRestLength, 5.0f);
  // Cloths are never read from a file: reported, and the program goes on.
  EXPECT_FALSE(cloth.Create(const_cast<char*>("cloth.txt")));
  // A failed file load must not ask the program to quit.
  EXPECT_FALSE(DrainQuit());
}

TEST_F(EffectTest, TheClothStepsOnEveryThirdCallOfAFiftiethAndPinnedParticlesStay) {
  ClothMesh cloth;
  ASSERT_TRUE(cloth.Create(3, Vec3D()));
  cloth.SetUseGravity(true);
  cloth.SetSimulate(true);
  // Pick the top-left particle and pin it.
  SvrPLine* pipeline = SvrPLine::GetInst();
  // Particle 0 is projected to the screen so that the pick lands on it.
  const Vec3D screen = pipeline->WorldToScr(cloth.GetParticles()[0].vPos);
  GeoSphere3D marker;
  unsigned index = 99;
  float mass = -1.0f;
  Vec3D position;
  // The outputs start at 99 and -1, so the asserts show that Intersect wrote them.
  cloth.Intersect(&marker, plat::win::Point{static_cast<int32_t>(screen.x), static_cast<int32_t>(screen.y)}, index, mass,
                  position);
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(mass, 1.0f);
  EXPECT_EQ(marker.GetRad(), 2.0f);
  // Mass 0 pins the picked particle.
  cloth.SetParticleMass(0.0f);

  std::vector<float> drops;
  for (int call = 0; call < 6; ++call) {
    cloth.Update(0.05f, nullptr);
    drops.push_back(cloth.GetParticles()[8].vPos.y);
  }
  // The first step (third call) only gives velocity; the sixth call moves.
  EXPECT_EQ(drops[0], drops[2]);
  EXPECT_LT(drops[5], drops[2]);
  // Between steps the particles do not move.
  EXPECT_EQ(drops[3], drops[4]);
  // Created at the origin, the pinned top-left particle stays exactly there.
  EXPECT_EQ(cloth.GetParticles()[0].vPos, Vec3D(0, 0, 0));
  // The drawn triangle vertices follow the particles through the index list.
  EXPECT_EQ(cloth.GetTriangleVertices()[2].m_vPos, cloth.GetParticles()[cloth.GetIndices()[2]].vPos);
}

TEST_F(EffectTest, APushActsInOneStepAndExpiresUnused) {
  struct Case {
    float duration;
    bool moves;
  } cases[] = {{0.5f, true}, {0.05f, false}};
  for (const Case& c : cases) {
    ClothMesh cloth;
    ASSERT_TRUE(cloth.Create(3, Vec3D()));
    cloth.SetSimulate(true);
    cloth.AddForce(Vec3D(0, 0, 1), c.duration);
    // Thirty calls of 0.01 are 0.3 in all.
    for (int call = 0; call < 30; ++call) cloth.Update(0.01f, nullptr);
    EXPECT_EQ(cloth.GetParticles()[4].vPos.z != 0.0f, c.moves) << c.duration;
  }
}

TEST_F(EffectTest, CoincidingParticlesAndADestroyedClothAreHarmless) {
  ClothMesh cloth;
  cloth.AddParticle(Vec3D(1, 1, 1), Vec3D(), 1.0f);
  cloth.AddParticle(Vec3D(1, 1, 1), Vec3D(), 1.0f);
  EXPECT_TRUE(cloth.AddSpring(0, 1, 5.0f, 1.0f));
  // Particle 7 does not exist, so the spring is refused.
  EXPECT_FALSE(cloth.AddSpring(0, 7, 5.0f, 1.0f));
  cloth.SetSimulate(true);
  // The two particles coincide, so the spring between them has zero length; positions must stay
  // finite.
  for (int i = 0; i < 5; ++i) cloth.Update(0.2f, nullptr);
  EXPECT_TRUE(std::isfinite(cloth.GetParticles()[0].vPos.x));

  ClothMesh grid;
  ASSERT_TRUE(grid.Create(4, Vec3D()));
  grid.Destroy();
  plat::gfx::Recording* recording = plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev());
  recording->Clear();
  grid.Render(0.0f);
  // A destroyed cloth records no draws.
  EXPECT_TRUE(recording->Draws().empty());
}

TEST_F(EffectTest, TheClothDataFileIsScrambledTextOfEverySection) {
  ClothMesh cloth;
  ASSERT_TRUE(cloth.Create(3, Vec3D()));
  const std::string text = cloth.ClothText();
  // The text starts with the particle section and its count, 9.
  EXPECT_EQ(text.substr(0, 31), "[ParticleData]\r\n\r\ncount = 9\r\n\r\n");
  EXPECT_NE(text.find("x4 = 5.000000\r\n"), std::string::npos);
  EXPECT_NE(text.find("vx0 = 0.0\r\n"), std::string::npos);
  EXPECT_NE(text.find("oom8 = 1.000000\r\n"), std::string::npos);
  EXPECT_NE(text.find("[SpringData]\r\n\r\ncount = 28\r\n"), std::string::npos);
  EXPECT_NE(text.find("s27p2 = "), std::string::npos);
  EXPECT_NE(text.find("[FaceData]\r\n\r\ncount = 9\r\n"), std::string::npos);
  EXPECT_NE(text.find("spc8b = 255\r\n"), std::string::npos);
  EXPECT_NE(text.find("[IndexData]\r\n\r\ncount = 24\r\n\r\ni0 = 0\r\ni1 = 1\r\n"), std::string::npos);
  ASSERT_TRUE(cloth.SaveCloth(PathOf("cloth.dat").c_str()));
  RcEtx etx;
  plat::sys::StdioFile in(std::fopen(PathOf("cloth.dat").c_str(), "rb"));
  ASSERT_TRUE(in);
  ASSERT_TRUE(etx.Load(in.get()));
  // SaveCloth writes a form that RcEtx::Load reads back to exactly ClothText.
  EXPECT_EQ(std::string(etx.GetStr()), text);
  // An empty path is refused.
  EXPECT_FALSE(cloth.SaveCloth(""));

  // A large cloth goes whole into its file (no fixed buffer).
  ClothMesh big;
  ASSERT_TRUE(big.Create(60, Vec3D()));
  // A 60 by 60 cloth gives more than 51200 bytes of text.
  EXPECT_GT(big.ClothText().size(), 51200u);
  ASSERT_TRUE(big.SaveCloth(PathOf("big.dat").c_str()));
}

}  // namespace
