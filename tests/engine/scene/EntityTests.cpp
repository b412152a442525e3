// Entities, entity lists (owning and not) and the entity pool.
#include <gtest/gtest.h>

#include <list>
#include <memory>

#include "EntList.h"
#include "EntPool.h"
#include "GeoLine3D.h"
#include "GeoSphere3D.h"
#include "SceneTestSupport.h"

namespace {

using scene_test::GroundEntity;

// An entity hit by every line once it has been updated.
class Target : public GroundEntity {
 public:
  // Target has an empty rectangle. The counter, when given, counts how many times the lists delete
  // a Target.
  explicit Target(u32 id, int* deletions = nullptr) : GroundEntity(id, Tolm::Rect(), deletions) {}
  bool Update(float, void*) override {
    ++updates;
    // Update answers false, so the list's result is shown not to depend on it.
    return false;
  }
  // A hit is reported only after an update, which shows that the list updates each entity before
  // testing it.
  bool RayIntersect(GeoLine3D*, Vec3D*) override { return hit && updates > 0; }
  int updates = 0;
  bool hit = false;
};

TEST(EntListTest, OwningListDeletesOnRemoveResetAndDestruction) {
  int deleted = 0;
  {
    EntList list("Env");
    // A list built with a name owns its entities.
    EXPECT_TRUE(list.IsOwning());
    for (u32 id = 1; id <= 5; ++id) list.Add(new Target(id, &deleted));
    EXPECT_TRUE(list.Remove(2u));
    EXPECT_EQ(deleted, 1);
    // An entity is also found by the name "Ent" plus its id.
    EXPECT_TRUE(list.Remove(std::string("Ent3")));
    EXPECT_EQ(deleted, 2);
    EXPECT_FALSE(list.Remove(99u));
    EXPECT_EQ(list.GetSize(), 3u);
  }
  // The destructor deletes the three entities that remained, bringing the count to 5.
  EXPECT_EQ(deleted, 5);

  EntList list;
  for (u32 id = 1; id <= 3; ++id) list.Add(new Target(id, &deleted));
  // A default list owns its entities too, so Reset deletes all three (8 in total).
  list.Reset();
  EXPECT_EQ(deleted, 8);
  EXPECT_EQ(list.GetSize(), 0u);
}

TEST(EntListTest, NonOwningListLeavesItsEntitiesAliveAndResetClearsTheirFlags) {
  int deleted = 0;
  Target a(1, &deleted), b(2, &deleted);
  a.SetFlag(2);
  a.SetFlag(5);
  b.SetFlag(3);
  {
    EntList list;
    u8 owning = 0;
    // An owning byte of 0 makes the list non-owning. Adding stack objects is allowed only on such
    // a list.
    ASSERT_TRUE(list.Create(&owning));
    list.Add(&a);
    list.Add(&b);
    EXPECT_TRUE(list.Remove(&a));
    list.Add(&a);
    // Reset empties the list and clears the flag word of every entity it held.
    list.Reset();
    EXPECT_EQ(list.GetSize(), 0u);
    EXPECT_EQ(a.GetFlagWord(), 0u);
    EXPECT_EQ(b.GetFlagWord(), 0u);
    list.Add(&a);
  }
  EXPECT_EQ(deleted, 0);
}

TEST(EntListTest, RemoveOfASharedIdTakesOnlyTheFirst) {
  EntList list;
  Target* first = static_cast<Target*>(list.Add(new Target(7)));
  Target* second = static_cast<Target*>(list.Add(new Target(7)));
  // Ids may repeat. Find answers the first match, and Remove takes only that one.
  EXPECT_EQ(list.Find(7u), first);
  EXPECT_TRUE(list.Remove(7u));
  EXPECT_EQ(list.Find(7u), second);
  EXPECT_EQ(list.Find(std::string("Ent7")), second);
  EXPECT_EQ(list.Find(std::string("nobody")), nullptr);
}

TEST(EntListTest, RayIntersectUpdatesEachInOrderAndAnswersTheFirstHit) {
  EntList list;
  u8 owning = 0;
  list.Create(&owning);
  GeoLine3D line(Vec3D(0, 0, 0), Vec3D(0, 0, 10));
  EXPECT_EQ(list.RayIntersect(&line), nullptr);
  Target a(1), b(2), c(3);
  b.hit = c.hit = true;
  list.Add(&a);
  list.Add(&b);
  list.Add(&c);
  // The pass stops at the first hit: a and b are updated, and c is never reached.
  EXPECT_EQ(list.RayIntersect(&line), &b);
  EXPECT_EQ(a.updates, 1);
  EXPECT_EQ(b.updates, 1);
  EXPECT_EQ(c.updates, 0);
  EXPECT_TRUE(list.Update(0.0f, nullptr));  // true although every entity answers false
}

TEST(EntBaseTest, StopPropsAndKinds) {
  struct Case {
    u32 cmd;
    bool stop;
  };
  // Only commands 1, 4, 7 and 10 make the entity stop.
  const Case cases[] = {{0, false}, {1, true}, {2, false}, {3, false}, {4, true},
                        {7, true},  {10, true}, {11, false}};
  for (const Case& c : cases) {
    Target e(1);
    e.SetCmd(c.cmd);
    EXPECT_EQ(e.IsCharStopProp(), c.stop) << "command " << c.cmd;
  }
  Target a(1), b(2);
  EXPECT_TRUE(a.IsSameKind(&b));
  EXPECT_FALSE(a.IsSameKind(nullptr));
}

TEST(EntBaseTest, FlagsVolumesAndDefaults) {
  Target e(1);
  e.SetFlag(2);
  // Bit 2 reads back as its value, 4.
  EXPECT_EQ(e.GetFlag(2), 4u);
  EXPECT_EQ(e.GetFlag(3), 0u);
  e.SetFlag(40);  // no such bit: nothing changes
  EXPECT_EQ(e.GetFlagWord(), 4u);
  e.ClrFlag(2);
  EXPECT_EQ(e.GetFlagWord(), 0u);
  // These indices have no sub volume set on a plain entity.
  EXPECT_EQ(e.GetSubBV(9), nullptr);
  EXPECT_EQ(e.GetSubBV(10), nullptr);
  EXPECT_EQ(e.GetSubBV(65535), nullptr);
  GeoLine3D line(Vec3D(0, 0, 0), Vec3D(0, 0, 10));
  // With no volumes set, every intersection and collision query answers nothing.
  EXPECT_FALSE(e.RayIntersectMain(&line, nullptr));
  EXPECT_FALSE(e.RayIntersectView(&line));
  GeoSphere3D probe;
  std::list<GeoBase3D*> hits;
  EXPECT_EQ(e.GetCollisionBV(&probe, &hits), 0);
  EXPECT_EQ(e.GetRcCgName(1, 2), "");
  EXPECT_EQ(e.Intersect(&e, nullptr), nullptr);
  e.SetPos(1, 2, 3);
  e.AddPos(Vec3D(1, 1, 1));
  EXPECT_EQ(e.GetPos(), Vec3D(2, 3, 4));
}

// An entity with its own main and sub volumes (as items and static effects have).
class Volumed : public EntBase {
 public:
  // The main sphere has radius 100. The sub spheres have radius 1 and sit 10 apart along x,
  // starting at 0.
  explicit Volumed(unsigned subCount) {
    main_.SetRad(100.0f);
    m_pMainBV = &main_;
    for (unsigned i = 0; i < subCount; ++i) {
      subs_[i].SetRad(1.0f);
      subs_[i].SetOffset(static_cast<float>(i) * 10.0f, 0.0f, 0.0f);
      m_pSubBV[i] = &subs_[i];
    }
  }

 private:
  GeoSphere3D main_;
  // subCount must not exceed kSubBVCount, the size of this array.
  GeoSphere3D subs_[kSubBVCount];
};

TEST(EntBaseTest, CollisionVolumesOfMainAndSubVolumes) {
  GeoSphere3D probe;
  probe.SetRad(12.0f);  // reaches the sub volumes at offsets 0 and 10
  std::list<GeoBase3D*> hits;
  Volumed plain(0);
  // With no sub volumes, the main volume is the one reported.
  EXPECT_EQ(plain.GetCollisionBV(&probe, &hits), 1);
  EXPECT_EQ(hits.size(), 1u);
  hits.clear();
  Volumed ten(10);
  ten.SetPos(0, 0, 0);
  // With sub volumes, only they are reported. Those at 0 and 10 lie within 12 + 1 of the probe,
  // and the one at 20 does not, so the count is 2.
  EXPECT_EQ(ten.GetCollisionBV(&probe, &hits), 2);
  EXPECT_EQ(hits.size(), 2u);
  probe.SetPos(500, 0, 0);
  hits.clear();
  // At x = 500 the probe is beyond the main sphere's 100 + 12, so nothing is reported.
  EXPECT_EQ(ten.GetCollisionBV(&probe, &hits), 0);
  EXPECT_TRUE(hits.empty());
}

TEST(EntDescTest, CopiesEveryField) {
  _EntDesc desc;
  desc.Type = 3;
  desc.SubType = 4;
  desc.strGroup = "Map";
  desc.dwExtra = 9;
  const _EntDesc copy = desc;
  EXPECT_EQ(copy.Type, 3u);
  EXPECT_EQ(copy.SubType, 4u);
  EXPECT_EQ(copy.strGroup, "Map");
  EXPECT_EQ(copy.pDesc, nullptr);
  EXPECT_EQ(copy.dwExtra, 9u);
}

TEST(EntPoolTest, ChannelsAndEntriesByNumberOwnedOnce) {
  int deleted = 0;
  EntPool pool;
  EXPECT_TRUE(pool.Create(nullptr));
  for (int c = 0; c < 2; ++c) {
    auto* channel = new EntPoolChnl;
    for (u32 i = 0; i < 3; ++i) channel->Add(new Target(i, &deleted));
    pool.Add(channel);
  }
  // Two channels were added, so only indices 0 and 1 exist. Each channel holds entries 0 to 2.
  EXPECT_EQ(pool.Get(2), nullptr);
  ASSERT_NE(pool.Get(1), nullptr);
  EXPECT_EQ(pool.Get(1)->Get(3), nullptr);
  EXPECT_EQ(pool.Get(1)->Get(2)->GetID(), 2u);
  pool.Destroy();
  EXPECT_EQ(deleted, 6);
  // A second Destroy deletes nothing more, so the count stays at 6 and the pool is left empty.
  pool.Destroy();
  EXPECT_EQ(deleted, 6);
  EXPECT_EQ(pool.Get(0), nullptr);
}

}  // namespace
