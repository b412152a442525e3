// Buildings, map objects, grass and effect entities made from the village's
// descriptions: clicks reaching the network library, cursors, volumes and
// picking, shapes, and descriptions that lack their model or effect.
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <memory>

#include "Camera.h"
#include "Cursor.h"
#include "EntBld.h"
#include "EntEffect.h"
#include "EntTree.h"
#include "GeoLine3D.h"
#include "ImageWriters.h"
#include "MgrRc.h"
#include "RcEffect.h"
#include "RcMdl.h"
#include "RecordingHandler.h"
#include "WorldTestSupport.h"
#include "corvant/Corvant.h"

namespace {

using world_test::WorldTest;

class EntityTest : public WorldTest {
 protected:
  // Registers handler_ to record outgoing events. It then writes eight 32 x 32 white cursor images
  // and a Cursor.ini section for each, and loads them into the Cursor singleton. The image count
  // check fails the setup if any section was not read.
  void SetUp() override {
    WorldTest::SetUp();
    ChangePointer(&handler_);
    std::string cursors;
    std::filesystem::create_directories(PathOf("Rc/Cursor"));
    for (int n = 0; n < 8; ++n) {
      const std::string image = "/Rc/Cursor/C" + std::to_string(n) + ".png";
      // substr(1) drops the leading slash for PathOf, while the INI keeps the slash-rooted name.
      ASSERT_TRUE(imagewrite::WriteFile(PathOf(image.substr(1)), imagewrite::Png(imagewrite::Solid(32, 32, 0xFFFFFFFFu))));
      cursors += "[Cursor_" + std::to_string(n) + "]\r\nHotSpotX = 0\r\nHotSpotY = 0\r\nTGA0 = " + image + "\r\n";
    }
    WriteIni("/Rc/Cursor.ini", cursors);
    char path[] = "/Rc/Cursor.ini";
    Cursor::GetInst()->Create(path);
    ASSERT_EQ(Cursor::GetInst()->GetImageCount(), 8u);
  }
  void TearDown() override {
    // Unregisters handler_ before the base teardown, the reverse of SetUp.
    ChangePointer(nullptr);
    WorldTest::TearDown();
  }
  template <class Entity>
  std::unique_ptr<Entity> Make(u32 type = 0, u32 subType = 0, const std::string& group = "Small") {
    auto entity = std::make_unique<Entity>();
    _EntDesc record = Record(type, subType, group);
    if (!entity->Create(&record)) return nullptr;
    return entity;
  }
  // Writes an extra description file and points the records at it.
  void UseDesc(const std::string& text) {
    WriteIni("/Rc/Land/Extra.ini", text);
    // An ASSERT here only returns from UseDesc; the calling test goes on, with current_ unchanged
    // if loading failed.
    ASSERT_TRUE(extra_.Load("/Rc/Land/Extra.ini"));
    current_ = &extra_;
  }

  corvant::testing::RecordingHandler handler_;
  PsrIni extra_;
};

TEST_F(EntityTest, BuildingsSendTheirEnterCommandAndShowTheirCursor) {
  struct Case {
    u32 cmd;
    bool sends;
    s16 cursor;  // -1: unchanged
  };
  // Only command 4 sends, as Event(2,4,42) carrying the parameter. Command 4 shows cursor 2,
  // commands 5 and 1 show cursor 5, and commands 7 and 0 leave the cursor alone.
  for (const Case c : {Case{4, true, 2}, Case{5, false, 5}, Case{1, false, 5}, Case{7, false, -1}, Case{0, false, -1}}) {
    SCOPED_TRACE(c.cmd);
    auto hut = Make<EntBld>();
    ASSERT_NE(hut, nullptr);
    hut->SetCmd(c.cmd);
    hut->SetParam(42);
    // Cleared right before the click so only the click's own events are compared.
    handler_.calls.clear();
    hut->OnClicked(0, 0, 0, 0);
    EXPECT_EQ(handler_.calls, c.sends ? std::vector<std::string>{"Event(2,4,42)"} : std::vector<std::string>{});
    // Reset to 0 first, so an unchanged cursor reads 0. Hovering off with the cursor at 3 must
    // leave it at 3.
    Cursor::GetInst()->ChangeCursor(0);
    hut->OnCurserOver(true, 0, 0);
    EXPECT_EQ(Cursor::GetInst()->GetCursorMode(), c.cursor < 0 ? 0 : c.cursor);
    Cursor::GetInst()->ChangeCursor(3);
    hut->OnCurserOver(false, 0, 0);
    EXPECT_EQ(Cursor::GetInst()->GetCursorMode(), 3) << "leaving changes nothing";
  }
}

TEST_F(EntityTest, MapObjectsActOnlyWithinReachOfThePlayer) {
  // The camera's point stands for the player, and each object is placed that far along x from it.
  Camera::GetInst()->SetAt(Vec3D(100.0f, 0.0f, 100.0f));
  struct Case {
    u32 cmd;
    float distance;
    bool sends;
    s16 cursor;
  };
  // Reach is strictly under 70: command 7 sends at 69.9 but not at 70.0, while its cursor shows
  // either way. Commands 3 and 11 neither send nor move the cursor off 0, and unlike a building a
  // map object sends command 1.
  for (const Case c : {Case{7, 69.9f, true, 5}, Case{7, 70.0f, false, 5}, Case{9, 10.0f, true, 7}, Case{4, 0.0f, true, 2},
                       Case{3, 0.0f, false, 0}, Case{11, 0.0f, false, 0}, Case{1, 30.0f, true, 5}}) {
    SCOPED_TRACE(c.cmd);
    auto well = Make<EntMapObj>();
    ASSERT_NE(well, nullptr);
    well->SetPos(100.0f + c.distance, 0.0f, 100.0f);
    well->SetCmd(c.cmd);
    well->SetParam(8);
    handler_.calls.clear();
    well->OnClicked(0, 0, 0, 0);
    const std::string expected = "Event(2," + std::to_string(c.cmd) + ",8)";
    EXPECT_EQ(handler_.calls, c.sends ? std::vector<std::string>{expected} : std::vector<std::string>{});
    Cursor::GetInst()->ChangeCursor(0);
    well->OnCurserOver(true, 0, 0);
    EXPECT_EQ(Cursor::GetInst()->GetCursorMode(), c.cursor);
  }
}

TEST_F(EntityTest, ABuildingIsPickedAndCollidesThroughItsModelsVolumes) {
  auto hut = Make<EntBld>();
  ASSERT_NE(hut, nullptr);
  // The default record, in group Small, is the hut described with one model.
  EXPECT_EQ(hut->GetStyle(), EntBase::kStyleBuilding);
  EXPECT_EQ(hut->GetName(), "Hut");
  EXPECT_EQ(hut->TotalShape(), 1);
  hut->SetPos(Vec3D(200.0f, 0.0f, 300.0f));
  // The volumes exist only after a successful Update, so picking is checked after it.
  ASSERT_TRUE(hut->Update(0.0f, nullptr));
  ASSERT_NE(hut->GetMainBV(), nullptr);
  ASSERT_NE(hut->GetViewBV(), nullptr);
  // A vertical ray through the hut's position hits, and the same ray 200 units along x misses; the
  // projected footprint straddles x 200.
  GeoLine3D through(Vec3D(200.0f, 100.0f, 300.0f), Vec3D(200.0f, -10.0f, 300.0f));
  Vec3D hit;
  EXPECT_TRUE(hut->RayIntersect(&through, &hit));
  GeoLine3D beside(Vec3D(400.0f, 100.0f, 300.0f), Vec3D(400.0f, -10.0f, 300.0f));
  EXPECT_FALSE(hut->RayIntersect(&beside, &hit));
  Tolm::Rect footprint;
  ASSERT_TRUE(hut->ProjectToXZPlane(&footprint));
  EXPECT_LT(footprint.left, 200.0f);
  EXPECT_GT(footprint.right, 200.0f);
  // No sub volumes in this model: the main volume is the collision.
  std::list<GeoBase3D*> shapes;
  EXPECT_EQ(hut->GetCollisionBV(hut->GetMainBV(), &shapes), 1);
  // One shape only: index 1 returns nullptr and keeps the current model.
  EXPECT_EQ(hut->ChgShape(1), nullptr);
  EXPECT_NE(hut->GetCurMdl(), nullptr) << "an index past the list changes nothing";
}

TEST_F(EntityTest, ObstructionBlendsForOneFrame) {
  auto hut = Make<EntBld>();
  ASSERT_NE(hut, nullptr);
  hut->OnObstructFOV();
  EXPECT_NE(hut->GetFlag(EntBase::kFlagObstruct), 0u);
  // A single Render clears the whole flag word, so the blend lasts one frame.
  hut->Render(0.0f);
  EXPECT_EQ(hut->GetFlagWord(), 0u);
}

TEST_F(EntityTest, DescriptionsWithoutTheirModelOrEffectAreRefused) {
  // Each description lacks the model or effect its type needs. Missing.eft is never written, and
  // the dynamic effect is looked up in the Sfx group.
  UseDesc(
      "[EntBld_0_0]\r\nName = Empty\r\nMDL1 = /Rc/World/Hut.mdl\r\n"
      "[EntMapObj_0_0]\r\nName = Empty\r\n"
      "[EntGrass_0_0]\r\nName = Empty\r\n"
      "[EntStaticEffect_0_0]\r\nName = Empty\r\n"
      "[EntStaticEffect_0_1]\r\nName = Lost\r\nSFX0 = /Rc/Sfx/Missing.eft\r\n"
      "[EntDynamicEffect_0_0]\r\nName = Empty\r\n"
      "[EntDynamicEffect_0_1]\r\nName = Lost\r\nSFX0 = /Rc/Sfx/Missing.eft\r\n");
  EXPECT_EQ(Make<EntBld>(), nullptr) << "MDL1 without MDL0";
  EXPECT_EQ(Make<EntMapObj>(), nullptr);
  EXPECT_EQ(Make<EntGrass>(), nullptr);
  EXPECT_EQ(Make<EntStaticEffect>(), nullptr);
  EXPECT_EQ(Make<EntStaticEffect>(0, 1), nullptr);
  EXPECT_EQ(Make<EntDynamicEffect>(), nullptr);
  EXPECT_EQ(Make<EntDynamicEffect>(0, 1, "Sfx"), nullptr);
  // A refused entity is still safe to touch.
  EntBld hut;
  _EntDesc record = Record(0, 0);
  EXPECT_FALSE(hut.Create(&record));
  EXPECT_FALSE(hut.Update(0.0f, nullptr));
  hut.Render(0.0f);
  GeoLine3D line(Vec3D(0, 10, 0), Vec3D(0, -10, 0));
  EXPECT_FALSE(hut.RayIntersect(&line, nullptr));
  EXPECT_EQ(hut.ChgShape(0), nullptr);
  EntStaticEffect fire;
  EXPECT_FALSE(fire.Create(&record));
  EXPECT_TRUE(fire.Update(0.0f, nullptr));
  fire.Render(0.1f);
}

TEST_F(EntityTest, GrassShowsTheLastModelNamed) {
  // MDL2 is absent, so the grass shows MDL1's model and counts one shape, and MDL3 is not used.
  UseDesc("[EntGrass_0_0]\r\nName = Tuft\r\nMDL0 = /Rc/World/Grass.mdl\r\nMDL1 = /Rc/World/Well.mdl\r\nMDL3 = /Rc/World/Hut.mdl\r\n");
  auto grass = Make<EntGrass>();
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->GetCurMdl(), MgrRc::GetInst()->GetRc("Small", "/Rc/World/Well.mdl", RcType::kMdl));
  EXPECT_EQ(grass->TotalShape(), 1);
  // An out-of-range index returns the current model rather than nullptr, unlike the building.
  EXPECT_EQ(grass->ChgShape(5), grass->GetCurMdl());
  // In the view's way, grass is not blended: it keeps the entity's defaults.
  grass->OnObstructFOV();
  EXPECT_EQ(grass->GetFlag(EntBase::kFlagObstruct), 0u);
}

TEST_F(EntityTest, AStaticEffectOwnsItsEffectsAndFreezesItsTransformWhenTurned) {
  // UpdateSpeed and the two SFX entries give a speed of 12 and two shapes.
  UseDesc("[EntStaticEffect_0_0]\r\nName = Fires\r\nUpdateSpeed = 12\r\nSFX0 = /Rc/Sfx/Fire.eft\r\nSFX1 = /Rc/Sfx/Glow.eft\r\n");
  auto fire = Make<EntStaticEffect>();
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->GetStyle(), EntBase::kStyleStaticEffect);
  EXPECT_FLOAT_EQ(fire->GetUpdateSpeed(), 12.0f);
  EXPECT_EQ(fire->TotalShape(), 2);
  RcEffect* first = fire->GetCurEffect();
  // Index 2 is past the two effects, so it returns nullptr and keeps the current effect; index 1
  // gives a different effect.
  EXPECT_EQ(fire->ChgShape(2), nullptr);
  EXPECT_EQ(fire->GetCurEffect(), first);
  EXPECT_NE(fire->ChgShape(1), first);
  fire->SetPos(50.0f, 0.0f, 60.0f);
  // After SetRot the transform is fixed. The later SetPos moves the position but not the
  // transform's row 3, which stays at (50, 0, 60), and the rotation field stays zero.
  fire->SetRot(0.0f, 1.0f, 0.0f);
  fire->SetPos(90.0f, 0.0f, 90.0f);
  EXPECT_EQ(fire->GetTransform().GetRow(3), Vec3D(50.0f, 0.0f, 60.0f)) << "the transform stays where it was built";
  EXPECT_EQ(fire->GetRot(), Vec3D()) << "the rotation field is not changed";
  EXPECT_TRUE(fire->Update(0.0f, nullptr));
  // Update places the main volume at the latest position, (90, 0, 90), where the ray then hits.
  EXPECT_EQ(fire->GetMainBV()->GetPos(), Vec3D(90.0f, 0.0f, 90.0f));
  GeoLine3D through(Vec3D(90.0f, 50.0f, 90.0f), Vec3D(90.0f, -50.0f, 90.0f));
  EXPECT_TRUE(fire->RayIntersect(&through, nullptr));
}

TEST_F(EntityTest, ADynamicEffectComesFromItsGroupAndIsNeverPicked) {
  UseDesc("[EntDynamicEffect_0_0]\r\nName = Bolt\r\nSFX0 = /Rc/Sfx/Glow.eft\r\nSFX1 = /Rc/Sfx/Missing.eft\r\n");
  EntDynamicEffect fresh;
  // Before Create, the type already holds kPresetType.
  EXPECT_EQ(fresh.GetType(), EntDynamicEffect::kPresetType);
  auto bolt = Make<EntDynamicEffect>(0, 0, "Sfx");
  ASSERT_NE(bolt, nullptr);
  EXPECT_EQ(bolt->GetCurEffect(), MgrRc::GetInst()->GetRc("Sfx", "/Rc/Sfx/Glow.eft", RcType::kEffect));
  // Missing.eft fails to load, so switching to it returns nullptr.
  EXPECT_EQ(bolt->ChgShape(1), nullptr) << "a missing effect is never shown";
  GeoLine3D line(Vec3D(0, 10, 0), Vec3D(0, -10, 0));
  EXPECT_FALSE(bolt->RayIntersect(&line, nullptr));
  // This overload places the effect only, so GetPos stays the zero vector.
  bolt->SetPos(Vec3D(10, 0, 10), Vec3D(1, 0, 0));
  EXPECT_EQ(bolt->GetPos(), Vec3D()) << "placing the effect leaves the entity's own position";
  bolt->SetPosOffset(1.0f, 2.0f, 3.0f);
  // The offset goes into row 3 of the offset matrix.
  EXPECT_EQ(bolt->GetOffset().GetRow(3), Vec3D(1.0f, 2.0f, 3.0f));
  EXPECT_TRUE(bolt->RenderForQueue(0.1f));
}

}  // namespace
