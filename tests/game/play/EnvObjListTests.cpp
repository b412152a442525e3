// The environment object list: objects in view are picked, hovered, clicked
// and told when they block the view; the own character collides with the
// objects in view near it and stands on top of objects made for it
// whatever the shape of their top volume. Objects out of view take no part.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Camera.h"
#include "EntBase.h"
#include "GeoLine3D.h"
#include "GeoOBB3D.h"
#include "GeoSphere3D.h"
#include "Kernel.h"
#include "KernelTestDir.h"
#include "SvrLInput.h"
#include "SvrPLine.h"
#include "platform/app/frame_window.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "play/EnvCollider.h"
#include "play/EnvObjList.h"

namespace {

// A map object with a box of its own and a record of the events it gets.
class EnvTestObject : public EntBase {
 public:
  // The object's main bounding volume points at its own box, a cube with `half` as each half
  // extent. For example, half 5 at the origin spans -5 to 5 on every axis.
  EnvTestObject(u32 style, const Vec3D& at, float half, u32 cmd = 0) {
    m_dwStyle = style;
    m_dwCmd = cmd;
    m_vPos = at;
    box_.Set(half, half, half);
    m_pMainBV = &box_;
  }
  // Leaves no pointer into box_ behind, because box_ is destroyed before the EntBase destructor
  // runs.
  ~EnvTestObject() override {
    m_pMainBV = nullptr;
    m_pSubBV[0] = nullptr;
    m_pViewBV = nullptr;
  }
  // Each handler only appends a word: "click" plus the kind, "over" or "out", or "obstruct". The
  // tests compare these lists.
  void OnClicked(u16 kind, u16, u32, u32) override { events.push_back("click" + std::to_string(kind)); }
  void OnCurserOver(bool over, u32, u32) override { events.push_back(over ? "over" : "out"); }
  void OnObstructFOV() override { events.push_back("obstruct"); }
  // Picking tests the ray against the main box alone.
  bool RayIntersect(GeoLine3D* line, Vec3D* point) override { return RayIntersectMain(line, point); }
  void UseViewBox() { m_pViewBV = &box_; }
  // Fills the first sub volume. Left at null, the test below still expects the character to stand
  // on top of the main box.
  void SetTop(GeoBase3D* top) { m_pSubBV[0] = top; }

  GeoOBB3D box_;
  std::vector<std::string> events;
};

class EnvTestWalker : public EnvCollider {
 public:
  EnvTestWalker() { volume.SetRad(3.0f); }
  GeoBase3D* GetMainVolume() override { return &volume; }
  Vec3D GetPosition() const override { return position; }
  void SetPosition(const Vec3D& p) override { position = p; }
  void OnCollide(EntBase* object, GeoBase3D*) override { touched.push_back(object); }
  void SetOnObject(bool on) override { onObject = on; }
  void SetOverStopObject(bool over) override { overStop = over; }

  GeoSphere3D volume;
  Vec3D position;
  std::vector<EntBase*> touched;
  // Starts true so a test can see the list clear it.
  bool onObject = true;
  bool overStop = false;
};

// The flag bit the tests read as an object's seen mark.
constexpr unsigned kSeenBit = 4;

class EnvObjListTest : public KernelTestDir {
 protected:
  // The camera at (0, 60, -120) looks at the origin. Objects near the origin are in view, and
  // anything at z -300 lies behind the camera.
  void SetUp() override {
    KernelTestDir::SetUp();
    ASSERT_TRUE(frame_.Create("Ostravel", 800, 600, false));
    ASSERT_TRUE(Kernel::Init(&frame_));
    Camera* camera = Camera::GetInst();
    camera->SetPos(Vec3D(0.0f, 60.0f, -120.0f));
    camera->SetAt(Vec3D(0.0f, 0.0f, 0.0f));
    camera->Update(0.0f, nullptr);
    ASSERT_TRUE(list_.Create(nullptr));
    // Puts the cursor far from every object to start, so no object begins hovered.
    PointAt(Vec3D(400.0f, 5.0f, 400.0f));  // far from every object
  }
  void TearDown() override {
    // Frees both buttons so none stays pressed into the next test.
    Release(plat::win::vk::kLButton);
    Release(plat::win::vk::kRButton);
    // The list holds raw pointers into objects_, so it is cleared before those objects are freed.
    list_.Clear();
    objects_.clear();
    Kernel::Uninit();
    frame_.Destroy();
    plat::win::ClearKeyboardState();
    DrainQuit();
    KernelTestDir::TearDown();
  }
  // The fixture owns each object; the list only gets its address.
  EnvTestObject* Add(u32 style, const Vec3D& at, float half, u32 cmd = 0) {
    objects_.push_back(std::make_unique<EnvTestObject>(style, at, half, cmd));
    list_.Add(objects_.back().get());
    return objects_.back().get();
  }
  // The cursor over a world point (the screen point the camera shows it at).
  void PointAt(const Vec3D& world) {
    const Vec3D s = SvrPLine::GetInst()->WorldToScr(world);
    // The projected screen point is cut to whole pixels.
    cursor_ = plat::win::Point{static_cast<int32_t>(s.x), static_cast<int32_t>(s.y)};
    plat::win::InjectMouseMove(frame_.Handle(), cursor_);
    DrainQuit();
  }
  void Press(int button) {
    plat::win::InjectMouseButton(frame_.Handle(), cursor_, button, true);
    DrainQuit();
  }
  void Release(int button) {
    plat::win::InjectMouseButton(frame_.Handle(), cursor_, button, false);
    DrainQuit();
  }

  plat::app::FrameWindow frame_;
  EnvObjList list_;
  std::vector<std::unique_ptr<EnvTestObject>> objects_;
  EnvTestWalker walker_;
  plat::win::Point cursor_;
};

// Behind the camera, touching the character and made to be stood on: only
// the name that marks an object always seen lets it take part.
TEST_F(EnvObjListTest, AnObjectOutOfViewGetsNeitherEventsNorCollisionUnlessNamedAlwaysSeen) {
  const struct {
    const char* what;
    bool alwaysSeen;
  } cases[] = {{"out of view", false}, {"out of view, named always seen", true}};
  for (const auto& c : cases) {
    list_.Clear();
    objects_.clear();
    // The box reaches from z -305 to -295. The walker at z -296 is within 3 of it, so the two
    // overlap, but the camera cannot see the box.
    EnvTestObject* behind =
        Add(EntBase::kStyleMapObj, Vec3D(0.0f, 0.0f, -300.0f), 5.0f, EnvObjList::kCmdStandOn);
    if (c.alwaysSeen) behind->SetName(EnvObjList::kAlwaysSeenName);
    walker_.touched.clear();
    walker_.position = Vec3D(0.0f, 0.0f, -296.0f);
    list_.Update(0.1f, &walker_);
    EXPECT_EQ(behind->GetFlag(kSeenBit) != 0, c.alwaysSeen) << c.what;
    EXPECT_EQ(behind->events, c.alwaysSeen ? std::vector<std::string>{"out"} : std::vector<std::string>{}) << c.what;
    EXPECT_EQ(walker_.touched, c.alwaysSeen ? std::vector<EntBase*>{behind} : std::vector<EntBase*>{}) << c.what;
    // A y of 5 is the box's top, its centre 0 plus its half extent 5; unmoved, the walker stays at
    // 0.
    EXPECT_FLOAT_EQ(walker_.position.y, c.alwaysSeen ? 5.0f : 0.0f) << c.what << ": stood on top";
    EXPECT_EQ(walker_.onObject, c.alwaysSeen) << c.what;
  }
}

TEST_F(EnvObjListTest, TheFirstObjectUnderTheCursorTakesTheHoverAndMarksAStop) {
  // The ray through the origin hits the near box and then the far box, which spans z 10 to 70. The
  // box at x 30 lies off the ray.
  EnvTestObject* near = Add(EntBase::kStyleMapObj, Vec3D(0.0f, 0.0f, 0.0f), 6.0f, 1);
  EnvTestObject* far = Add(EntBase::kStyleMapObj, Vec3D(0.0f, 0.0f, 40.0f), 30.0f, 4);
  EnvTestObject* aside = Add(EntBase::kStyleMapObj, Vec3D(30.0f, 0.0f, 0.0f), 4.0f);
  PointAt(Vec3D(0.0f, 0.0f, 0.0f));
  list_.Update(0.1f, &walker_);
  EXPECT_EQ(near->events, (std::vector<std::string>{"over"}));
  EXPECT_EQ(far->events, (std::vector<std::string>{"over"}));
  EXPECT_EQ(aside->events, (std::vector<std::string>{"out"}));
  EXPECT_TRUE(walker_.overStop);
  // Off every object, the first stopping object clears the mark.
  PointAt(Vec3D(-300.0f, 0.0f, 300.0f));
  list_.Update(0.1f, &walker_);
  EXPECT_FALSE(walker_.overStop);
}

TEST_F(EnvObjListTest, OnlyTheLeftButtonClicksTheObjectTheRightOneHovers) {
  const struct {
    int button;
    const char* event;
  } kButtons[] = {{plat::win::vk::kLButton, "click0"}, {plat::win::vk::kRButton, "over"}};
  for (const auto& c : kButtons) {
    EnvTestObject* object = Add(EntBase::kStyleMapObj, Vec3D(0.0f, 0.0f, 0.0f), 6.0f);
    PointAt(Vec3D(0.0f, 0.0f, 0.0f));
    Press(c.button);
    list_.Update(0.1f, &walker_);
    Release(c.button);
    EXPECT_EQ(object->events, (std::vector<std::string>{c.event}));
    // The list is cleared between buttons, so the second case's new object stands alone at the
    // origin.
    list_.Clear();
  }
}

TEST_F(EnvObjListTest, AnItemIsPickedWithItsViewVolumeAndAnObjectBlockingTheViewIsTold) {
  EnvTestObject* item = Add(EntBase::kStyleItem, Vec3D(0.0f, 0.0f, 0.0f), 4.0f);
  item->UseViewBox();
  // The wall's centre (0, 30, -60) lies on the line from the camera (0, 60, -120) to the origin,
  // halfway along it, so it stands between the camera and the cursor's point.
  EnvTestObject* wall = Add(EntBase::kStyleBuilding, Vec3D(0.0f, 30.0f, -60.0f), 10.0f);
  wall->UseViewBox();
  PointAt(Vec3D(0.0f, 0.0f, 0.0f));
  list_.Update(0.1f, &walker_);
  EXPECT_EQ(item->events, (std::vector<std::string>{"over"}));
  EXPECT_EQ(wall->events.front(), "obstruct");
}

TEST_F(EnvObjListTest, ACharacterStandsOnTopOfAnObjectMadeForItWhateverItsTopVolume) {
  GeoOBB3D boxTop;
  boxTop.Set(5.0f, 5.0f, 5.0f);
  GeoSphere3D ballTop;
  ballTop.SetRad(4.0f);
  const struct {
    GeoBase3D* top;
    float y;
  } kTops[] = {{nullptr, 5.0f}, {&boxTop, 5.0f}, {&ballTop, 4.0f}};
  for (const auto& c : kTops) {
    EnvTestObject* block = Add(EntBase::kStyleMapObj, Vec3D(0.0f, 0.0f, 0.0f), 5.0f, EnvObjList::kCmdStandOn);
    block->SetTop(c.top);
    // Inside the block's footprint at ground height; only y should change.
    walker_.position = Vec3D(1.0f, 0.0f, 1.0f);
    walker_.onObject = false;
    list_.Update(0.1f, &walker_);
    EXPECT_TRUE(walker_.onObject);
    EXPECT_FLOAT_EQ(walker_.position.y, c.y);
    EXPECT_FLOAT_EQ(walker_.position.x, 1.0f);
    list_.Clear();
  }
}

TEST_F(EnvObjListTest, WithoutObjectsTheCharacterStandsOnTheLand) {
  walker_.onObject = true;
  list_.Update(0.1f, &walker_);
  EXPECT_FALSE(walker_.onObject);
  // A null character is accepted and the update still reports success.
  EXPECT_TRUE(list_.Update(0.1f, nullptr));
}

TEST_F(EnvObjListTest, PickingByStyleAnswersTheFirstHitOfThatStyle) {
  Add(EntBase::kStyleTree, Vec3D(0.0f, 0.0f, 0.0f), 6.0f);
  EnvTestObject* item = Add(EntBase::kStyleItem, Vec3D(0.0f, 0.0f, 0.0f), 4.0f);
  // A vertical line through the origin crosses the tree and the item, which both stand there.
  GeoLine3D line(Vec3D(0.0f, 100.0f, 0.0f), Vec3D(0.0f, -100.0f, 0.0f));
  // The tree was added first, but only objects of the asked style count.
  EXPECT_EQ(list_.PickByStyle(&line, EntBase::kStyleItem), item);
  EXPECT_EQ(list_.PickByStyle(&line, EntBase::kStyleBuilding), nullptr);
}

}  // namespace
