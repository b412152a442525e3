// Tree files and the tree model built from them: the shape of the default
// tree, its seam, colours and volumes, placement, and the files refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "AniDesc.h"
#include "EntTree.h"
#include "GeoBase3D.h"
#include "GeoSphere3D.h"
#include "MgrRc.h"
#include "RcTre.h"
#include "TreFormat.h"
#include "WorldTestSupport.h"

namespace {

using world_test::WorldTest;

// Loads tree shapes through a real file, so the encoder and RcTre's reader are tested together.
class TreeTest : public WorldTest {
 protected:
  // Writes the shape as /Rc/World/T.tre and loads it; null when refused.
  std::unique_ptr<RcTre> LoadShape(const Tolm::tre::TreeShape& shape) { return LoadBytes(Tolm::tre::Encode(shape)); }
  // Every call overwrites the same path and loads a fresh RcTre. A refused file therefore shows up
  // as nullptr rather than as a tree left over from an earlier load.
  std::unique_ptr<RcTre> LoadBytes(const std::vector<u8>& bytes) {
    WriteBytes("/Rc/World/T.tre", bytes);
    auto tree = std::make_unique<RcTre>();
    if (!tree->Load("/Rc/World/T.tre")) return nullptr;
    return tree;
  }
};

// The default shape gives 7 cone vertices and 12 each for the trunk and the leaves, with the
// cone's first vertex at the apex height of 40.
TEST_F(TreeTest, TheDefaultTreeHasItsApexAt40AndLeavesFrom20To50) {
  auto tree = LoadShape(Tolm::tre::TreeShape());
  ASSERT_NE(tree, nullptr);
  const auto& cone = tree->GetConeVertices();
  const auto& trunk = tree->GetTrunkVertices();
  const auto& leaves = tree->GetLeafVertices();
  ASSERT_EQ(cone.size(), 7u);
  ASSERT_EQ(trunk.size(), 12u);
  ASSERT_EQ(leaves.size(), 12u);
  EXPECT_FLOAT_EQ(cone[0].m_vPos.y, 40.0f);
  // Starting from the extremes 1e9 and -1e9, the first leaf sets both bounds, so the loop needs no
  // special case.
  float low = 1e9f, high = -1e9f;
  for (const CVtx3D& v : leaves) {
    low = std::min(low, v.m_vPos.y);
    high = std::max(high, v.m_vPos.y);
  }
  EXPECT_FLOAT_EQ(low, 20.0f);
  EXPECT_FLOAT_EQ(high, 50.0f);
  // The closing column meets column 0 and carries u = 1.
  EXPECT_EQ(trunk[10].m_vPos, trunk[0].m_vPos);
  EXPECT_EQ(trunk[11].m_vPos, trunk[1].m_vPos);
  EXPECT_FLOAT_EQ(trunk[10].m_vTex.x, 1.0f);
  EXPECT_FLOAT_EQ(trunk[0].m_vTex.x, 0.0f);
  // Every vertex of all three lists must carry the same RcTre::kVertexColour.
  for (const auto* list : {&cone, &trunk, &leaves}) {
    for (const CVtx3D& v : *list) EXPECT_EQ(v.m_dwColor, RcTre::kVertexColour);
  }
}

// FindBV matches names exactly, so "main" finds nothing. The placement's row 3 holds the
// translation, which must equal the given position.
TEST_F(TreeTest, VolumesAreFoundByExactNameAndFollowThePlacement) {
  auto tree = LoadShape(Tolm::tre::TreeShape());
  ASSERT_NE(tree, nullptr);
  EXPECT_NE(tree->FindBV("Main"), nullptr);
  EXPECT_NE(tree->FindBV("View"), nullptr);
  EXPECT_EQ(tree->FindBV("main"), nullptr);
  AniDesc at;
  at.vPos = Vec3D(100.0f, 5.0f, 200.0f);
  EXPECT_TRUE(tree->Update(0.0f, &at));
  const Mat4x4 once = tree->GetPlacement();
  EXPECT_TRUE(tree->Update(0.0f, &at));
  // A second Update with the same pose must give the same translation. If the placement were built
  // on top of the previous one, the offset would double here.
  EXPECT_EQ(tree->GetPlacement().GetRow(3), once.GetRow(3));
  EXPECT_EQ(once.GetRow(3), at.vPos);
  EXPECT_EQ(tree->FindBV("Main")->GetPos(), at.vPos);
  EXPECT_EQ(tree->FindBV("View")->GetPos(), at.vPos);
}

// After an Update at the default pose, every leaf vertex must lie within the View sphere's radius,
// with 0.01 allowed for rounding.
TEST_F(TreeTest, TheViewVolumeEnclosesTheWholeCrown) {
  auto tree = LoadShape(Tolm::tre::TreeShape());
  ASSERT_NE(tree, nullptr);
  AniDesc at;
  tree->Update(0.0f, &at);
  auto* view = dynamic_cast<GeoSphere3D*>(tree->FindBV("View"));
  ASSERT_NE(view, nullptr);
  // Corners of every blade, top and bottom, lie inside the sphere.
  for (const CVtx3D& v : tree->GetLeafVertices()) {
    const Vec3D d = v.m_vPos - view->GetCentre();
    EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), view->GetRad() + 0.01f)
        << v.m_vPos.x << " " << v.m_vPos.y << " " << v.m_vPos.z;
  }
}

// Each case changes one field of a valid default shape, so only that field can cause the refusal.
// A file cut to 60 bytes and an empty file must be refused too.
TEST_F(TreeTest, BrokenTreeFilesAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Tolm::tre::TreeShape shape;
  };
  std::vector<Case> cases;
  // Builds a default TreeShape and applies one change to it, so the cases stay short and
  // independent.
  auto with = [](auto change) {
    Tolm::tre::TreeShape s;
    change(s);
    return s;
  };
  cases.push_back({"no sides", with([](auto& s) { s.sides = 0; })});
  cases.push_back({"two sides", with([](auto& s) { s.sides = 2; })});
  cases.push_back({"four billion sides", with([](auto& s) { s.sides = 0xFFFFFFFFu; })});
  cases.push_back({"65535 leaves", with([](auto& s) { s.leafCount = 0xFFFF; })});
  cases.push_back({"a height that is not a number", with([nan](auto& s) { s.trunkHeight = nan; })});
  for (const Case& c : cases) EXPECT_EQ(LoadShape(c.shape), nullptr) << c.what;

  std::vector<u8> shortFile = Tolm::tre::Encode(Tolm::tre::TreeShape());
  shortFile.resize(60);
  EXPECT_EQ(LoadBytes(shortFile), nullptr) << "a file cut before its numbers";
  EXPECT_EQ(LoadBytes({}), nullptr) << "an empty file";
}

// With leafCount 0 the file still loads, the leaf list is empty, and rendering must cope with that
// empty list.
TEST_F(TreeTest, ATreeWithoutLeavesBuildsOnlyItsTrunk) {
  Tolm::tre::TreeShape shape;
  shape.leafCount = 0;
  auto tree = LoadShape(shape);
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->GetLeafVertices().empty());
  tree->Render(0.0f);  // nothing to draw for the crown, and no fault
}

// Record(0, 0) uses the village descriptions, where this entry is named "Pine". ChgShape(7) keeps
// the same tree, and a position set on the entity reaches the main volume only after Update.
TEST_F(TreeTest, ATreeEntityTakesItsTreeFromTheGroupAndRefusesAMissingOne) {
  EntTree tree;
  _EntDesc record = Record(0, 0);
  ASSERT_TRUE(tree.Create(&record));
  ASSERT_NE(tree.GetTree(), nullptr);
  EXPECT_EQ(tree.GetName(), "Pine");
  EXPECT_EQ(tree.GetStyle(), EntBase::kStyleTree);
  EXPECT_EQ(tree.ChgShape(7), tree.GetTree());
  tree.SetPos(Vec3D(40.0f, 0.0f, 60.0f));
  EXPECT_TRUE(tree.Update(0.0f, nullptr));
  EXPECT_EQ(tree.GetMainBV()->GetPos(), Vec3D(40.0f, 0.0f, 60.0f));
  tree.OnCurserOver(true, 0, 0);
  EXPECT_NE(tree.GetFlag(EntBase::kFlagMouseOver), 0u);
  tree.OnCurserOver(false, 0, 0);
  EXPECT_EQ(tree.GetFlag(EntBase::kFlagMouseOver), 0u);

  // Subtype 0 names a tree file that does not exist, and subtype 1 names no TRE0 key at all. Both
  // must fail Create and leave an entity whose Update, Render and ProjectToXZPlane do nothing
  // harmful.
  WriteIni("/Rc/Land/Bad.ini", "[EntTree_0_0]\r\nName = Lost\r\nTRE0 = /Rc/World/Missing.tre\r\n[EntTree_0_1]\r\nName = Bare\r\n");
  PsrIni bad;
  ASSERT_TRUE(bad.Load("/Rc/Land/Bad.ini"));
  for (u32 sub : {0u, 1u}) {
    EntTree refused;
    _EntDesc r = Record(0, sub);
    // Points the record at the bad INI instead of desc_, which Record points it at by default.
    r.pDesc = &bad;
    EXPECT_FALSE(refused.Create(&r)) << sub;
    EXPECT_EQ(refused.GetTree(), nullptr);
    EXPECT_FALSE(refused.Update(0.0f, nullptr));
    refused.Render(0.0f);
    EXPECT_FALSE(refused.ProjectToXZPlane(nullptr));
  }
}

}  // namespace
