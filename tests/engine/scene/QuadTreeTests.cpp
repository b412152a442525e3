// The quadtree: child positions in the pool, insert, move, remove and clip,
// the deepest level, trees asked to go deeper than the pool holds, and
// entities deleted while indexed.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "EntList.h"
#include "QuadTree.h"
#include "SceneTestSupport.h"

namespace {

using scene_test::GroundEntity;

// The Rect takes left, top, right, bottom, with top the larger z; Square(10, 10, 2) gives (8, 12,
// 12, 8).
Tolm::Rect Square(float x, float z, float half) { return Tolm::Rect(x - half, z + half, x + half, z - half); }

class QuadTreeTest : public ::testing::Test {
 protected:
  // Depth d splits a land of side size into 4^d leaves of side size / 2^d; Build(2, 80) gives
  // leaves of 20.
  void Build(u16 depth, float size) {
    _QuadTreeDesc desc;
    desc.wMaxDepth = depth;
    desc.rcArea = Tolm::Rect(0.0f, size, size, 0.0f);
    // The tree is a process-wide instance, so Reset clears what an earlier test indexed before
    // Create lays out the new land.
    tree_->Reset();
    tree_->Create(&desc);
  }
  // The ids come back in the order Clip appended them.
  std::vector<u32> ClipIds(const Tolm::Rect& rect) {
    EntList out;
    u8 owning = 0;
    out.Create(&owning);
    tree_->Clip(rect, &out);
    std::vector<u32> ids;
    for (EntBase* e : *out.GetList()) ids.push_back(e->GetID());
    out.Reset();  // the handed-out marks go, as the game's list reset does
    return ids;
  }
  // The fixture owns every entity it makes, so each outlives the clips of its test.
  GroundEntity* Make(u32 id, const Tolm::Rect& footprint) {
    entities_.push_back(std::make_unique<GroundEntity>(id, footprint));
    return entities_.back().get();
  }
  // Every linked node once, checking it sits in the pool where its depth and
  // position say.
  void Walk(const QuadTreeNode* node, std::set<const QuadTreeNode*>* seen) {
    // ASSERT returns from this call of Walk alone, stopping the descent under a node already seen.
    ASSERT_TRUE(seen->insert(node).second) << "a node is linked twice";
    // Pool positions count from 1, so position p sits at pool index p - 1.
    EXPECT_EQ(tree_->GetQTNode(node->GetPoolPos() - 1), node);
    for (unsigned i = 0; i < 4; ++i) {
      const QuadTreeNode* child = node->GetChild(i);
      if (child == nullptr) continue;
      EXPECT_EQ(child->GetDepth(), node->GetDepth() + 1);
      EXPECT_EQ(child->GetLevelPos(), node->GetChildRelPos(i));
      Walk(child, seen);
    }
  }

  QuadTree* tree_ = QuadTree::GetInst();
  std::vector<std::unique_ptr<GroundEntity>> entities_;
};

// Child i of level position p goes to (p - 1) * 4 + i + 1, so p = 3, i = 1 gives 10; the absolute
// position adds the 1 + 4 + 16 = 21 nodes of depths 0 to 2, giving 31.
TEST_F(QuadTreeTest, ChildPositionsFollowDepthAndLevelPosition) {
  QuadTreeNode node;
  _QuadTreeDesc desc;
  desc.wMaxDepth = 5;
  desc.wDepth = 2;
  desc.dwLevelPos = 3;
  desc.dwPoolPos = 8;
  node.Create(&desc);
  EXPECT_EQ(node.GetChildRelPos(1), 10u);
  EXPECT_EQ(node.GetChildAbsPos(1), 31u);
  // The last node of depth 7 places its last child on the last position of depth 8.
  desc.wDepth = 7;
  desc.dwLevelPos = 16384;
  node.Create(&desc);
  // (16384 - 1) * 4 + 4 = 65536, plus the 21845 nodes of depths 0 to 7, gives 87381, the whole
  // pool down to depth 8.
  EXPECT_EQ(node.GetChildAbsPos(3), 87381u);
  // Nodes at depth 8 have no place for children.
  desc.wDepth = 8;
  desc.dwLevelPos = 1;
  node.Create(&desc);
  // 0 stands for no child position.
  EXPECT_EQ(node.GetChildAbsPos(0), 0u);
}

TEST_F(QuadTreeTest, RootOfDepthZeroHoldsEveryEntity) {
  // At depth 0 the root is the only leaf, so any rectangle clips both entities, in the order they
  // were added.
  Build(0, 100);
  ASSERT_TRUE(tree_->Add(Make(1, Square(10, 10, 1))));
  ASSERT_TRUE(tree_->Add(Make(2, Square(90, 90, 1))));
  EXPECT_EQ(tree_->GetQTNode(0)->GetNum(), 2u);
  EXPECT_EQ(ClipIds(Tolm::Rect(0, 1, 1, 0)), (std::vector<u32>{1, 2}));
}

TEST_F(QuadTreeTest, ClipListsTheEntitiesOfTheLeavesUnderTheRectangleOnce) {
  Build(2, 80);  // leaves of 20 x 20
  tree_->Add(Make(1, Square(10, 10, 2)));   // south-west corner
  tree_->Add(Make(2, Square(70, 70, 2)));   // north-east corner
  tree_->Add(Make(3, Square(40, 40, 2)));   // on the centre: four leaves
  tree_->Add(Make(4, Square(50, 10, 2)));
  EXPECT_EQ(ClipIds(Square(10, 10, 5)), (std::vector<u32>{1}));
  EXPECT_EQ(ClipIds(Square(70, 70, 5)), (std::vector<u32>{2}));
  // Entity 3 sits in four leaves but is listed once, because Clip marks what it hands out until
  // the list is reset.
  EXPECT_EQ(ClipIds(Tolm::Rect(0, 80, 80, 0)), (std::vector<u32>{1, 3, 4, 2}));
  EXPECT_EQ(ClipIds(Square(40, 40, 1)), (std::vector<u32>{3}));

  // Without resetting the marks, a second clip hands out nothing new.
  EntList out;
  u8 owning = 0;
  out.Create(&owning);
  tree_->Clip(Tolm::Rect(0, 80, 80, 0), &out);
  EXPECT_EQ(out.GetSize(), 4u);
  tree_->Clip(Tolm::Rect(0, 80, 80, 0), &out);
  EXPECT_EQ(out.GetSize(), 4u);
  // Reset clears the marks so later clips of the shared tree can hand these entities out again.
  out.Reset();
}

TEST_F(QuadTreeTest, MoveIsRemoveAndAddAgain) {
  Build(3, 160);
  GroundEntity* e = Make(7, Square(10, 10, 2));
  tree_->Add(e);
  EXPECT_EQ(ClipIds(Square(10, 10, 3)), (std::vector<u32>{7}));
  // Remove runs while the entity still has its old footprint; Add then places it by the new one.
  tree_->Remove(e);
  e->SetFootprint(Square(150, 150, 2));
  tree_->Add(e);
  EXPECT_TRUE(ClipIds(Square(10, 10, 3)).empty());
  EXPECT_EQ(ClipIds(Square(150, 150, 3)), (std::vector<u32>{7}));
}

TEST_F(QuadTreeTest, RemovingTheLastEntityResetsItsLeafWhichIsReusedLater) {
  // Depth 1 over a side of 100 gives four leaves of 50, and the footprint from 18 to 22 lies in
  // child 0.
  Build(1, 100);
  GroundEntity* e = Make(1, Square(20, 20, 2));
  tree_->Add(e);
  QuadTreeNode* leaf = tree_->GetQTNode(0)->GetChild(0);
  ASSERT_NE(leaf, nullptr);
  EXPECT_TRUE(leaf->GetActive());
  tree_->Remove(e);
  // Emptying the leaf makes it inactive but keeps it linked under the root, so the next Add into
  // that square reuses the same node.
  EXPECT_FALSE(leaf->GetActive());
  EXPECT_EQ(leaf->GetNum(), 0u);
  EXPECT_EQ(tree_->GetQTNode(0)->GetChild(0), leaf);  // still linked
  tree_->Add(Make(2, Square(20, 20, 2)));
  EXPECT_EQ(tree_->GetQTNode(0)->GetChild(0), leaf);
  EXPECT_EQ(leaf->Find(2), entities_.back().get());
}

TEST_F(QuadTreeTest, EntityWithoutFootprintIsNotAdded) {
  Build(2, 80);
  GroundEntity* e = Make(1, Square(10, 10, 2));
  e->DropFootprint();
  // Add reports false and indexes nothing for an entity without a footprint.
  EXPECT_FALSE(tree_->Add(e));
  EXPECT_TRUE(ClipIds(Tolm::Rect(0, 80, 80, 0)).empty());
}

TEST_F(QuadTreeTest, DeepestLevelHoldsAndClipsEntities) {
  Build(8, 5120);  // leaves of 20 x 20, at depth 8
  GroundEntity* corner = Make(1, Square(5110, 5110, 1));
  GroundEntity* origin = Make(2, Square(10, 10, 1));
  ASSERT_TRUE(tree_->Add(corner));
  ASSERT_TRUE(tree_->Add(origin));
  const QuadTreeNode* node = tree_->GetQTNode(0);
  while (node->GetChild(3) != nullptr) node = node->GetChild(3);
  // Child 3 leads toward the largest x and z, where the corner entity lies, and the chain ends at
  // 87381, the last position of the depth-8 pool.
  EXPECT_EQ(node->GetDepth(), 8);
  EXPECT_EQ(node->GetPoolPos(), 87381u);
  EXPECT_EQ(node->Find(1), corner);
  EXPECT_EQ(ClipIds(Square(5110, 5110, 5)), (std::vector<u32>{1}));
  EXPECT_EQ(ClipIds(Square(10, 10, 5)), (std::vector<u32>{2}));
  std::set<const QuadTreeNode*> seen;
  Walk(tree_->GetQTNode(0), &seen);
  EXPECT_EQ(seen.size(), 17u);  // the root and two chains of eight
}

TEST_F(QuadTreeTest, TreeAskedForDepthNineKeepsItsLeavesAtEightWithoutCorruption) {
  Build(9, 5120);
  // A depth of 9 is clamped to kDeepestLevel, so no node needs a position on a ninth level.
  EXPECT_EQ(tree_->GetQTNode(0)->GetMaxDepth(), QuadTree::kDeepestLevel);
  // Entities spread over the whole land, each found again under its own square.
  for (u32 i = 0; i < 64; ++i) {
    // Columns 640 apart plus 3 more per index keep every footprint apart; i = 63 sits at x = 40 +
    // 7 * 640 + 189 = 4709, z = 4520, inside the land of 5120.
    const float x = 40.0f + static_cast<float>(i % 8) * 640.0f + static_cast<float>(i) * 3.0f;
    const float z = 40.0f + static_cast<float>(i / 8) * 640.0f;
    ASSERT_TRUE(tree_->Add(Make(i + 1, Square(x, z, 1))));
  }
  for (const auto& e : entities_) {
    Tolm::Rect r;
    e->ProjectToXZPlane(&r);
    // Each entity's own 2-wide footprint must clip to that entity alone.
    EXPECT_EQ(ClipIds(r), (std::vector<u32>{e->GetID()}));
  }
  std::set<const QuadTreeNode*> seen;
  Walk(tree_->GetQTNode(0), &seen);
  for (const QuadTreeNode* n : seen) EXPECT_LE(n->GetDepth(), QuadTree::kDeepestLevel);
}

TEST_F(QuadTreeTest, RemovalBeforeDeleteLeavesNothingBehind) {
  Build(3, 160);
  // The footprint from 50 to 110 covers many leaves of side 20.
  auto e = std::make_unique<GroundEntity>(5, Square(80, 80, 30));  // spans many leaves
  tree_->Add(e.get());
  EXPECT_EQ(ClipIds(Tolm::Rect(0, 160, 160, 0)), (std::vector<u32>{5}));
  tree_->Remove(e.get());
  e.reset();
  EXPECT_TRUE(ClipIds(Tolm::Rect(0, 160, 160, 0)).empty());
}

TEST_F(QuadTreeTest, EntityDeletedWhileIndexedTakesItselfOut) {
  Build(3, 160);
  tree_->Add(Make(1, Square(20, 20, 2)));
  auto doomed = std::make_unique<GroundEntity>(2, Square(80, 80, 30));
  tree_->Add(doomed.get());
  doomed.reset();  // its owner forgot to remove it
  // Destruction alone must have taken entity 2 out of every leaf it was in.
  EXPECT_EQ(ClipIds(Tolm::Rect(0, 160, 160, 0)), (std::vector<u32>{1}));
}

TEST_F(QuadTreeTest, NewTreeForgetsTheEntitiesOfTheOldOne) {
  Build(2, 80);
  tree_->Add(Make(1, Square(10, 10, 2)));
  _QuadTreeDesc desc;
  desc.wMaxDepth = 2;
  desc.rcArea = Tolm::Rect(0, 80, 80, 0);
  tree_->Create(&desc);  // a new land without a Reset of its own
  EXPECT_TRUE(ClipIds(Tolm::Rect(0, 80, 80, 0)).empty());
  tree_->Add(Make(2, Square(10, 10, 2)));
  EXPECT_EQ(ClipIds(Tolm::Rect(0, 80, 80, 0)), (std::vector<u32>{2}));
}

}  // namespace

namespace {

// A locally built QuadTree, apart from the process-wide instance, starts with a pool of the root
// only.
TEST(QuadTreePool, HoldsOnlyTheRootUntilALandAsksAndThenTheLandsDepth) {
  QuadTree tree;
  EXPECT_NE(tree.GetQTNode(0), nullptr);
  EXPECT_EQ(tree.GetQTNode(1), nullptr);
  _QuadTreeDesc desc;
  desc.wMaxDepth = 2;
  desc.rcArea = Tolm::Rect(0.0f, 80.0f, 80.0f, 0.0f);
  ASSERT_TRUE(tree.Create(&desc));
  EXPECT_NE(tree.GetQTNode(20), nullptr);  // 1 + 4 + 16 positions
  EXPECT_EQ(tree.GetQTNode(21), nullptr);
  desc.wMaxDepth = 8;
  ASSERT_TRUE(tree.Create(&desc));
  // Depth 8 needs (4^9 - 1) / 3 = 87381 positions, indices 0 to 87380, so a second Create grows
  // the pool from 21 to that.
  EXPECT_NE(tree.GetQTNode(87380), nullptr);
  EXPECT_EQ(tree.GetQTNode(87381), nullptr);
  EXPECT_EQ(tree.GetQTNode(0)->GetMaxDepth(), 8);
}

}  // namespace
