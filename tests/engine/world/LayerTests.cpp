// Object layers of every version loaded through the land into the right
// entities at the right places, broken layers refused, and the ground items
// the layer keeps for the play logic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <memory>

#include "ElfFormat.h"
#include "EntBld.h"
#include "EntEffect.h"
#include "EntList.h"
#include "EntTree.h"
#include "LandWriter.h"
#include "QuadTree.h"
#include "RcSilver.h"
#include "SvrLand.h"
#include "WorldFiles.h"
#include "WorldTestSupport.h"

namespace {

using world_test::Rec;
using world_test::WorldTest;
using Layer = worldwrite::Layer;

Layer OneOfEach() {
  Layer layer;
  layer[RcSilver::kBld] = {Rec(100, 120, 4, 11, 1001), Rec(300, 320, 5, 12, 1002)};
  layer[RcSilver::kMapObj] = {Rec(140, 160, 7, 13, 1003)};
  layer[RcSilver::kTree] = {Rec(200, 210), Rec(220, 230), Rec(240, 250)};
  layer[RcSilver::kGrass] = {Rec(260, 270)};
  layer[RcSilver::kStaticEffect] = {Rec(280, 290)};
  layer[RcSilver::kBld][0].rot = Vec3D(0.0f, 1.5f, 0.0f);
  return layer;
}

class LayerTest : public WorldTest {
 protected:
  RcSilver* LoadLayer(const std::vector<u8>& bytes) {
    WriteBytes(world_test::kLayerPath, bytes);
    WriteLand();
    if (!LoadLand()) return nullptr;
    return SvrLand::GetInst()->GetSilver();
  }
};

TEST_F(LayerTest, EveryVersionCreatesItsKindsAtTheirPlaces) {
  struct Case {
    u8 version;
    int effects;  // version 1 stores none, whatever its header says
    bool commands;
  };
  for (const Case c : {Case{1, 0, false}, Case{2, 1, false}, Case{3, 1, true}}) {
    SCOPED_TRACE(static_cast<int>(c.version));
    const Layer layer = OneOfEach();
    std::vector<u8> bytes = c.version == 3 ? Tolm::sil::Encode(1, layer) : Tolm::sil::EncodeOld(c.version, 1, layer);
    RcSilver* silver = LoadLayer(bytes);
    ASSERT_NE(silver, nullptr);
    EXPECT_EQ(silver->Get_Num(RcSilver::kBld), 2);
    EXPECT_EQ(silver->Get_Num(RcSilver::kMapObj), 1);
    EXPECT_EQ(silver->Get_Num(RcSilver::kTree), 3);
    EXPECT_EQ(silver->Get_Num(RcSilver::kGrass), 1);
    EXPECT_EQ(silver->Get_Num(RcSilver::kStaticEffect), c.effects);
    EXPECT_NE(dynamic_cast<EntBld*>(silver->Get(RcSilver::kBld, 1)), nullptr);
    EXPECT_NE(dynamic_cast<EntMapObj*>(silver->Get(RcSilver::kMapObj, 0)), nullptr);
    EXPECT_NE(dynamic_cast<EntTree*>(silver->Get(RcSilver::kTree, 2)), nullptr);
    EXPECT_NE(dynamic_cast<EntGrass*>(silver->Get(RcSilver::kGrass, 0)), nullptr);
    EXPECT_EQ(silver->Get(RcSilver::kTree, 3), nullptr);
    EXPECT_EQ(silver->Get(7, 0), nullptr);
    EntBase* hut = silver->Get(RcSilver::kBld, 0);
    EXPECT_EQ(hut->GetPos(), Vec3D(100, 0, 120));
    EXPECT_EQ(hut->GetRot(), Vec3D(0.0f, 1.5f, 0.0f));
    EXPECT_EQ(silver->Get(RcSilver::kTree, 2)->GetPos(), Vec3D(240, 0, 250));
    EXPECT_EQ(hut->GetCmd(), c.commands ? 4u : 0u);
    EXPECT_EQ(hut->GetParam(), c.commands ? 11u : 0u);
    EXPECT_EQ(hut->GetID(), c.commands ? 1001u : 0u);
    EXPECT_EQ(silver->Get_Type(silver->Get(RcSilver::kGrass, 0)), RcSilver::kGrass);
  }
}

TEST_F(LayerTest, LayerEntitiesAreFoundByTheQuadtree) {
  RcSilver* silver = LoadLayer(Tolm::sil::Encode(1, OneOfEach()));
  ASSERT_NE(silver, nullptr);
  EntList found;
  u8 owning = 0;
  found.Create(&owning);
  QuadTree::GetInst()->Clip(Tolm::Rect(90.0f, 130.0f, 110.0f, 110.0f), &found);
  EXPECT_EQ(found.Find(1001u), silver->Get(RcSilver::kBld, 0));
  found.Reset();
}

TEST_F(LayerTest, BrokenLayersAreRefusedWithoutCreatingAnything) {
  std::vector<u8> truncated = Tolm::sil::Encode(1, OneOfEach());
  truncated.resize(truncated.size() - 10);
  std::vector<u8> badVersion = Tolm::sil::Encode(1, OneOfEach());
  badVersion[2] = 9;
  std::vector<u8> badMark = Tolm::sil::Encode(1, OneOfEach());
  badMark[0] = 0x12;
  for (const auto& bytes : {truncated, badVersion, badMark, std::vector<u8>{0xAA}}) {
    WriteBytes(world_test::kLayerPath, bytes);
    auto silver = std::make_unique<RcSilver>();
    WriteLand();
    // The land reports the layer it cannot read and stays inactive.
    EXPECT_FALSE(LoadLand());
    EXPECT_FALSE(silver->Load(world_test::kLayerPath));
    for (unsigned char kind = 0; kind < 5; ++kind) EXPECT_EQ(silver->Get_Num(kind), 0);
  }
}

TEST_F(LayerTest, RecordsWhoseDescriptionIsMissingAreLeftOut) {
  Layer layer;
  layer[RcSilver::kBld] = {Rec(100, 100)};
  layer[RcSilver::kBld][0].type = 5;  // no EntBld_5_0
  layer[RcSilver::kTree] = {Rec(200, 200)};
  RcSilver* silver = LoadLayer(Tolm::sil::Encode(1, layer));
  ASSERT_NE(silver, nullptr);
  EXPECT_EQ(silver->Get_Num(RcSilver::kBld), 0);
  EXPECT_EQ(silver->Get_Num(RcSilver::kTree), 1);
}

// An NPM file's object part: a 2 x 2 grid and the named objects, each at
// (10, 2, 20) with its rotation bytes.
std::vector<u8> NpmObjects(const std::vector<std::pair<std::string, std::array<u8, 3>>>& objects) {
  std::vector<landwrite::NpmObject> records;
  for (const auto& [name, turn] : objects) records.push_back({name, 10.0f, 2.0f, 20.0f, turn});
  return landwrite::Npm(landwrite::Grid::Flat(2), records);
}

TEST_F(LayerTest, NpmObjectsAreConvertedShiftedAndTurned) {
  WriteIni(RcSilver::kConvertDesc,
           "[Hut]\r\nName = EntBld\r\nType = 0\r\nSubType = 0\r\n[Pine]\r\nName = EntTree\r\n"
           "[Rock]\r\nName = EntRock\r\n");
  RcSilver* silver = LoadLayer(NpmObjects({{"Hut", {200, 0, 0}}, {"Pine", {30, 40, 50}}, {"Rock", {0, 0, 0}},
                                           {"Nothing", {0, 0, 0}}}));
  ASSERT_NE(silver, nullptr);
  ASSERT_EQ(silver->Get_Num(RcSilver::kBld), 1);
  ASSERT_EQ(silver->Get_Num(RcSilver::kTree), 1) << "a section without numbers makes description 0 0";
  EXPECT_EQ(silver->Get_Num(RcSilver::kMapObj) + silver->Get_Num(RcSilver::kGrass), 0);
  EntBase* hut = silver->Get(RcSilver::kBld, 0);
  EXPECT_EQ(hut->GetPos(), Vec3D(910.0f, 2.0f, 920.0f));
  // 200 is taken as 20: 40 degrees, applied as a full turn less 40 degrees.
  EXPECT_FLOAT_EQ(hut->GetRot().x, 6.2831855f - 40.0f * 0.017453292f);
  EXPECT_FLOAT_EQ(hut->GetRot().y, 6.2831855f);
  EXPECT_EQ(silver->Get(RcSilver::kTree, 0)->GetRot(), Vec3D()) << "trees ignore their rotation";
}

// One kind of map object faces the other way in NPM lands: the wooden fence
// named "나무울타리 3" by its description (in the game's code page) turns
// by its bytes about x and z as they are and about y from 5.72468 back.
// Another name, or another class with that name, turns as every object does.
TEST_F(LayerTest, TheTurnedFenceOfNpmLandsFacesItsOwnWay) {
  const std::string fence = "\xB3\xAA\xB9\xAB\xBF\xEF\xC5\xB8\xB8\xAE\x20\x33";
  const std::string otherFence = "\xB3\xAA\xB9\xAB\xBF\xEF\xC5\xB8\xB8\xAE\x20\x32";
  WriteIni(world_test::kDescPath, worldwrite::VillageIni() +
                                      "[EntMapObj_3_0]\r\nName = \"" + fence + "\"\r\nMDL0 = " + worldwrite::kWellModel +
                                      "\r\n[EntMapObj_4_0]\r\nName = \"" + otherFence +
                                      "\"\r\nMDL0 = " + worldwrite::kWellModel + "\r\n[EntBld_3_0]\r\nName = \"" + fence +
                                      "\"\r\nMDL0 = " + worldwrite::kHutModel + "\r\n");
  WriteIni(RcSilver::kConvertDesc,
           "[Fence]\r\nName = EntMapObj\r\nType = 3\r\nSubType = 0\r\n"
           "[OtherFence]\r\nName = EntMapObj\r\nType = 4\r\nSubType = 0\r\n"
           "[Well]\r\nName = EntMapObj\r\nType = 0\r\nSubType = 0\r\n"
           "[FenceHouse]\r\nName = EntBld\r\nType = 3\r\nSubType = 0\r\n");
  constexpr float kDeg = 0.017453292f, kFull = 6.2831855f;
  struct Case {
    const char* object;
    unsigned char kind;
    std::array<u8, 3> turn;
    Vec3D rot;
  };
  const Case cases[] = {
      // 10, 200 and 30 are 20, 40 and 60 degrees (200 counts as 20).
      {"Fence", RcSilver::kMapObj, {10, 200, 30}, Vec3D(20 * kDeg, 5.72468f - 40 * kDeg, 60 * kDeg)},
      {"Fence", RcSilver::kMapObj, {0, 0, 0}, Vec3D(0.0f, 5.72468f, 0.0f)},
      {"OtherFence", RcSilver::kMapObj, {10, 200, 30}, Vec3D(kFull - 20 * kDeg, kFull - 40 * kDeg, kFull - 60 * kDeg)},
      {"Well", RcSilver::kMapObj, {10, 200, 30}, Vec3D(kFull - 20 * kDeg, kFull - 40 * kDeg, kFull - 60 * kDeg)},
      {"FenceHouse", RcSilver::kBld, {10, 200, 30}, Vec3D(kFull - 20 * kDeg, kFull - 40 * kDeg, kFull - 60 * kDeg)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object + std::string(" turned ") + std::to_string(c.turn[1]));
    RcSilver* silver = LoadLayer(NpmObjects({{c.object, c.turn}}));
    ASSERT_NE(silver, nullptr);
    ASSERT_EQ(silver->Get_Num(c.kind), 1);
    EntBase* placed = silver->Get(c.kind, 0);
    EXPECT_EQ(placed->GetPos(), Vec3D(910.0f, 2.0f, 920.0f));
    EXPECT_NEAR(placed->GetRot().x, c.rot.x, 1e-5f);
    EXPECT_NEAR(placed->GetRot().y, c.rot.y, 1e-5f);
    EXPECT_NEAR(placed->GetRot().z, c.rot.z, 1e-5f);
  }
}

// A ground item as the play logic makes one: its kind numbers are its own.
class GroundItem : public EntBase {
 public:
  GroundItem(u32 type, u32 subType, u32 id, bool* alive) : m_pAlive(alive) {
    m_dwType = type;
    m_dwSubType = subType;
    m_dwID = id;
    *m_pAlive = true;
  }
  ~GroundItem() override { *m_pAlive = false; }

 private:
  bool* m_pAlive;
};

TEST_F(LayerTest, GroundItemsBelongToTheLayerOnlyWhileListed) {
  ASSERT_NE(LoadLayer(Tolm::sil::Encode(1, Layer())), nullptr);
  SvrLand* land = SvrLand::GetInst();
  bool aliveA = false, aliveB = false, aliveC = false;
  auto* a = new GroundItem(3, 9, 501, &aliveA);
  a->SetPos(100.0f, 0.0f, 100.0f);
  auto* b = new GroundItem(3, 9, 502, &aliveB);
  b->SetPos(120.0f, 0.0f, 100.0f);
  auto* c = new GroundItem(4, 1, 503, &aliveC);
  ASSERT_TRUE(land->AddItem(a));
  ASSERT_TRUE(land->AddItem(b));
  ASSERT_TRUE(land->AddItem(c));
  EXPECT_EQ(land->GetSilver()->Get_Num(RcSilver::kItem), 3);

  // Taken out, an item is the caller's and still alive.
  EXPECT_EQ(land->RemoveItem(9, 3, 120.0f, std::nextafter(100.0f, 200.0f)), nullptr) << "position off by one bit";
  std::unique_ptr<EntBase> takenB(land->RemoveItem(9, 3, 120.0f, 100.0f));
  EXPECT_EQ(takenB.get(), b);
  std::unique_ptr<EntBase> takenA(land->RemoveItem(501u));
  EXPECT_EQ(takenA.get(), a);
  EXPECT_TRUE(aliveA && aliveB);
  ASSERT_TRUE(land->AddItem(takenA.release()));
  land->RemoveItem(a);
  EXPECT_TRUE(aliveA) << "Delete hands the item back";
  delete a;

  // A kind the layer does not keep takes nothing: the entity stays the caller's.
  bool aliveE = false;
  auto e = std::make_unique<GroundItem>(2, 2, 505, &aliveE);
  const int items = land->GetSilver()->Get_Num(RcSilver::kItem);
  land->GetSilver()->Insert(9, e.get());
  EXPECT_TRUE(aliveE);
  EXPECT_EQ(land->GetSilver()->Get_Num(RcSilver::kItem), items);
  e.reset();
  EXPECT_FALSE(aliveE);

  // Still listed, the layer destroys it: with ClrItem and with the next land.
  land->ClrItem();
  EXPECT_FALSE(aliveC);
  auto* d = new GroundItem(1, 1, 504, &aliveC);
  ASSERT_TRUE(land->AddItem(d));
  ASSERT_TRUE(LoadLand());
  EXPECT_FALSE(aliveC);
}

}  // namespace
