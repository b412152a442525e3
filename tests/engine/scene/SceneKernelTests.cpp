// The scene servers inside a started engine: the camera and quadtree as
// registered servers, the ground the screen shows, the quadtree clipped by
// the camera, billboards, and a camera path drawn offscreen on OpenGL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ASESpline.h"
#include "BbdBase.h"
#include "Camera.h"
#include "EntList.h"
#include "Kernel.h"
#include "GlKernelTest.h"
#include "QuadTree.h"
#include "RcTex.h"
#include "Rect.h"
#include "SceneTestSupport.h"
#include "Spline.h"
#include "SplineShapeGroup.h"
#include "SplineWriter.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "gl_test_support.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/driver.h"
#include "platform/gfx/recording.h"
#include "platform/sys/file.h"

namespace {

using scene_test::GroundEntity;

// Each test starts the kernel through Start, and TearDown shuts it down again.
class SceneKernelTest : public KernelTestDir {
 protected:
  void TearDown() override {
    // Uninit runs before the base class's own teardown.
    Kernel::Uninit();
    KernelTestDir::TearDown();
  }
  void Start() { ASSERT_TRUE(Kernel::Init(nullptr)); }
  // The log is read from the test's own directory, one entry per line.
  std::vector<std::string> LogLines() const { return LogTexts(PathOf("Varnoth.log")); }
};

TEST_F(SceneKernelTest, CameraAndQuadTreeAreServersTenAndThirteen) {
  Start();
  // FindSvr by number must return the very objects the GetInst singletons return.
  EXPECT_EQ(Kernel::FindSvr(10), Camera::GetInst());
  EXPECT_EQ(Kernel::FindSvr(13), QuadTree::GetInst());
  const std::vector<std::string> log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "[Camera] created."), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "[QuadTree] created."), log.end());
  // The configured defaults: eye (0, 0, -100), 40 x 30 degrees, far 1000.
  Camera* camera = Camera::GetInst();
  EXPECT_EQ(camera->GetPos(), Vec3D(0, 0, -100));
  EXPECT_NEAR(camera->GetWFOV(), 40.0f * Camera::kDegToRad, 1e-6f);
  EXPECT_EQ(camera->GetFar(), 1000.0f);
}

TEST_F(SceneKernelTest, GroundRectangleUnderATiltedView) {
  Start();
  Camera* camera = Camera::GetInst();
  camera->SetPos(Vec3D(0, 100, -100));
  camera->SetAt(Vec3D(0, 0, 0));
  camera->Update(0.0f, nullptr);
  // The rectangle is where the view meets the ground plane y = 0, as the corner checks below
  // confirm.
  const Tolm::Rect r = camera->GetRect(0.0f, 123, 456);
  // The look-at point lies inside; the far edge (top, the larger z) beyond it.
  EXPECT_LT(r.left, 0.0f);
  EXPECT_GT(r.right, 0.0f);
  EXPECT_GT(r.top, 0.0f);
  EXPECT_LT(r.bottom, 0.0f);
  EXPECT_NEAR(r.left, -r.right, 0.05f);
  // Perspective puts the far edge further from the look-at point than the near edge.
  EXPECT_GT(r.top, -r.bottom);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(camera->GetGroundCorners()[i].y, 0.0f, 1e-3f);
}

TEST_F(SceneKernelTest, GroundRectangleOfALevelViewStaysFinite) {
  Start();
  Camera* camera = Camera::GetInst();
  // With eye and look-at point at the same height the view axis runs parallel to the ground, so
  // half the view never meets it; only finite edges are asked for.
  camera->SetPos(Vec3D(0, 0, -100));
  camera->SetAt(Vec3D(0, 0, 0));
  camera->Update(0.0f, nullptr);
  const Tolm::Rect r = camera->GetRect(0.0f, 0, 0);
  EXPECT_TRUE(std::isfinite(r.left) && std::isfinite(r.right) && std::isfinite(r.top) && std::isfinite(r.bottom));
}

TEST_F(SceneKernelTest, QuadTreeClipsWhatTheCameraShows) {
  Start();
  _QuadTreeDesc desc;
  desc.wMaxDepth = 4;
  // Depth 4 over a side of 400 gives leaves of 25.
  desc.rcArea = Tolm::Rect(-200, 200, 200, -200);
  QuadTree* tree = QuadTree::GetInst();
  tree->Reset();
  tree->Create(&desc);
  GroundEntity seen(1, Tolm::Rect(-2, 2, 2, -2));
  // Rect(178, -178, 182, -182) lies around (180, -180), behind and aside of an eye at z = -60
  // looking toward +z.
  GroundEntity behind(2, Tolm::Rect(178, -178, 182, -182));
  tree->Add(&seen);
  tree->Add(&behind);
  Camera* camera = Camera::GetInst();
  camera->SetPos(Vec3D(0, 60, -60));
  camera->SetAt(Vec3D(0, 0, 0));
  camera->Update(0.0f, nullptr);
  EntList env;
  u8 owning = 0;
  env.Create(&owning);
  // Without a rectangle, Clip takes its area from the camera.
  tree->Clip(&env);
  ASSERT_EQ(env.GetSize(), 1u);
  EXPECT_EQ(env.GetList()->front(), &seen);
  env.Reset();
  // The entities are locals, so they leave the shared tree before the test returns.
  tree->Remove(&seen);
  tree->Remove(&behind);
}

TEST_F(SceneKernelTest, BillboardCoordinatesForWholeTinyAndMissingTextures) {
  Start();
  Camera::GetInst()->Update(0.0f, nullptr);  // looking along +z
  struct Case {
    u32 width, height;
    Tolm::Rect source;
    float u1, v1;
  };
  // Texture coordinates are the source edges over one less than the texture size: 63 / 63 = 1,
  // then 31 / 63 across and 31 / 31 down for 64 x 32; a 1 x 1 texture gives 0.
  const Case cases[] = {{64, 64, {0, 0, 63, 63}, 1.0f, 1.0f},
                        {64, 32, {0, 0, 31, 31}, 31.0f / 63.0f, 1.0f},
                        {1, 1, {0, 0, 0, 0}, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    RcTex tex;
    _RcTexDesc texDesc;
    texDesc.dwWidth = c.width;
    texDesc.dwHeight = c.height;
    tex.Create(&texDesc);
    _BbdDesc desc;
    desc.pTex = &tex;
    desc.rcSource = c.source;
    desc.vSize = Vec2D(8, 4);
    BbdBase bbd;
    ASSERT_TRUE(bbd.Create(&desc));
    bbd.SetPos(1, 2, 3);
    bbd.Render();
    const CVtx3D* v = bbd.GetVertices();
    EXPECT_EQ(v[0].m_vTex, Vec2D(0, 0));
    EXPECT_FLOAT_EQ(v[3].m_vTex.x, c.u1);
    EXPECT_FLOAT_EQ(v[3].m_vTex.y, c.v1);
    // Size (8, 4) at (1, 2, 3) spreads 4 each way in x and 2 in y: corner 0 at (1 - 4, 2 + 2, 3),
    // corner 3 at (1 + 4, 2 - 2, 3).
    EXPECT_TRUE(scene_test::VecNear(v[0].m_vPos, Vec3D(-3, 4, 3)));
    EXPECT_TRUE(scene_test::VecNear(v[3].m_vPos, Vec3D(5, 0, 3)));
    // With no colours set, the corner stays 0xFFFFFFFF.
    EXPECT_EQ(v[2].m_dwColor, 0xFFFFFFFFu);
  }
  BbdBase bare;
  // Created without a description, the billboard maps the whole unit square, and corner 3 takes
  // the fourth colour given.
  ASSERT_TRUE(bare.Create(nullptr));
  unsigned int colours[4] = {1, 2, 3, 4};
  bare.SetColor(colours);
  bare.Render();
  EXPECT_EQ(bare.GetVertices()[3].m_vTex, Vec2D(1, 1));
  EXPECT_EQ(bare.GetVertices()[3].m_dwColor, 4u);
}

TEST_F(SceneKernelTest, DrawingRoutinesDrawTheirPrimitivesAndRestoreTheStates) {
  Start();
  using plat::gfx::PrimitiveType;
  using plat::gfx::RenderState;
  // The recording keeps each draw issued through the device, so the test can count primitives and
  // read their states.
  plat::gfx::Recording* recording = plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev());
  ASSERT_NE(recording, nullptr);

  Spline spline;
  // Two segments of four control points, the second one point further along.
  spline.Input(Vec3D(0, 0, 0), Vec3D(10, 0, 0), Vec3D(20, 0, 0), Vec3D(30, 0, 0));
  spline.Input(Vec3D(10, 0, 0), Vec3D(20, 0, 0), Vec3D(30, 0, 0), Vec3D(40, 0, 0));
  spline.SetSubdiv(5);
  spline.Build(Spline::kBSpline);
  recording->Clear();
  spline.Render(0u);
  std::vector<const plat::gfx::RecordedDraw*> draws = recording->Draws();
  ASSERT_EQ(draws.size(), 3u);  // the control polygon of each segment, then the curve
  EXPECT_EQ(draws[0]->type, PrimitiveType::kLineList);
  // Four control points make three lines in each control polygon.
  EXPECT_EQ(draws[0]->primitive_count, 3u);
  EXPECT_EQ(draws[0]->Vertex<CVtx3D>(0).m_dwColor, 0xFFFF0000u);
  EXPECT_EQ(draws[0]->Vertex<CVtx3D>(4).m_dwColor, 0xFF000000u);
  EXPECT_EQ(draws[2]->type, PrimitiveType::kLineStrip);
  // A strip of nine lines joins ten points.
  EXPECT_EQ(draws[2]->primitive_count, 9u);

  // A polyline that stated more knots than it holds draws only what it read.
  const std::string path = PathOf("short.ase");
  splinegen::AseShape shape;
  shape.points = {{0, 0, 0}, {5, 0, 0}, {5, 0, 5}};
  // The shape states 50 knots but writes three.
  shape.statedCount = 50;
  const std::string text = splinegen::AseShapeText(shape);
  ASSERT_TRUE(plat::sys::WriteWholeFile(path, text.data(), text.size()));
  ASESpline polyline;
  ASSERT_TRUE(polyline.Create(const_cast<char*>(path.c_str())));
  recording->Clear();
  polyline.Render(0.0f);
  draws = recording->Draws();
  ASSERT_EQ(draws.size(), 1u);
  // The three points read make two lines.
  EXPECT_EQ(draws[0]->primitive_count, 2u);

  SplineShapeGroup group;
  // The same file imported twice gives two polylines with equal points for MakeShape to join.
  group.Import(path);
  group.Import(path);
  ASSERT_TRUE(group.MakeShape(0, 1, 0xFF, 1, 2, false, 0));  // equal first points: 9 vertices
  // This flag makes the draw use source blend One with alpha blending on, as recorded below.
  group.GetShapeGroup().front()->m_bySrcBlendOne = 1;
  Mat4x4 placed;
  placed.SetTranslate(1, 2, 3);
  group.SetTransform(placed);
  recording->Clear();
  group.Render(0.0f);
  draws = recording->Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->type, PrimitiveType::kTriangleList);
  EXPECT_EQ(draws[0]->primitive_count, 3u);
  EXPECT_EQ(draws[0]->State(RenderState::kSrcBlend), plat::gfx::blend::kOne);
  EXPECT_EQ(draws[0]->State(RenderState::kAlphaBlendEnable), 1u);
  // The recorded world matrix carries the 2 from SetTranslate(1, 2, 3) in its translation row.
  EXPECT_EQ(draws[0]->world.m[3][1], 2.0f);
  plat::gfx::Device& device = *SvrD3D::GetInst()->Get3DDev();
  // After the draw the device is back to CCW culling, depth writes on, source-alpha blend factors
  // and alpha blending off, so the group's state changes don't reach later draws.
  EXPECT_EQ(device.GetRenderState(RenderState::kCullMode), plat::gfx::cull::kCcw);
  EXPECT_EQ(device.GetRenderState(RenderState::kZWriteEnable), 1u);
  EXPECT_EQ(device.GetRenderState(RenderState::kSrcBlend), plat::gfx::blend::kSrcAlpha);
  EXPECT_EQ(device.GetRenderState(RenderState::kDestBlend), plat::gfx::blend::kInvSrcAlpha);
  EXPECT_EQ(device.GetRenderState(RenderState::kAlphaBlendEnable), 0u);
  EXPECT_TRUE(group.GetTransform().m[3][1] == 0.0f);  // the owner places it again before each draw
}

TEST_F(SceneKernelTest, EnginePathsAndTheDemoCurves) {
  Start();
  // An engine path names a file from the base directory.
  splinegen::AseShape shape;
  shape.points = {{1, 2, 3}, {4, 5, 6}};
  const std::string text = splinegen::AseShapeText(shape);
  // A path starting with a slash is taken from the base directory, here the test directory, so the
  // file is written under Rc/Scene there.
  std::filesystem::create_directories(PathOf("Rc/Scene"));
  ASSERT_TRUE(plat::sys::WriteWholeFile(PathOf("Rc/Scene/Probe.ase"), text.data(), text.size()));
  ASESpline probe;
  // A writable array, since Create takes a non-const char pointer.
  char enginePath[] = "/Rc/Scene/Probe.ase";
  ASSERT_TRUE(probe.Create(enginePath));
  EXPECT_EQ(probe.GetPointCount(), 2u);

  // The demo data set's curves, as SplineGen wrote them.
  const std::string dist = OSTRAVEL_DIST_DIR;
  ASESpline path;
  const std::string cameraPath = dist + "/Rc/Scene/CameraPath.ase";
  ASSERT_TRUE(path.Create(const_cast<char*>(cameraPath.c_str())));
  EXPECT_EQ(path.GetPointCount(), 7u);
  // Point 3 equals the fourth point of the camera chain in the path frame test below.
  EXPECT_TRUE(scene_test::VecNear(path.GetPoints()[3], Vec3D(0, 70, 160)));
  SplineShapeGroup ribbon;
  ASSERT_TRUE(ribbon.Load(dist + "/Rc/Scene/Ribbon.sg"));
  EXPECT_EQ(ribbon.GetHeaderValue(), 4u);
  EXPECT_EQ(ribbon.GetHeaderText(), "Ribbon");
  ASSERT_TRUE(ribbon.Import(dist + "/Rc/Scene/RibbonInner.ase"));
  ASSERT_TRUE(ribbon.Import(dist + "/Rc/Scene/RibbonOuter.ase"));
  EXPECT_EQ(ribbon.GetPolylines().front()->GetStoredValue(), 1);
  EXPECT_TRUE(ribbon.MakeShape(0, 1, 0xFF, 2, _SplineShape::kReveal, true, 0));
}

// ---- A camera path over a grid of billboards and a ribbon, on OpenGL.

constexpr uint32_t kBackground = 0xFF203040;

// Index (i + 2 * j) % 5 changes by 1 between neighbours along i and by 2 along j, so no two
// adjacent billboards share a colour; the centre (2, 2) takes index 1.
uint32_t GridColour(int i, int j) {
  static const uint32_t colours[] = {0xFFE04040, 0xFF40E040, 0xFF4060F0, 0xFFF0E040, 0xFFE040E0};
  return colours[static_cast<size_t>((i + 2 * j) % 5)];
}

class ScenePathFrameTest : public GlKernelTest {};

TEST_F(ScenePathFrameTest, PathFramesShowTheGridFromMovingViewpoints) {
  // The fake clock moves the camera along its path in fixed steps.
  scene_test::FakeClock clock;
  SvrD3D* d3d = SvrD3D::GetInst();
  Camera* camera = Camera::GetInst();
  // The eye starts on the path's first point, looking at the grid's centre.
  camera->SetAt(Vec3D(0, 0, 0));
  camera->SetPos(Vec3D(-120, 60, -120));
  // A B-spline chain round the grid from the south-west to the south-east.
  const Vec3D pts[] = {{-120, 60, -120}, {-160, 60, 0}, {-120, 60, 120}, {0, 70, 160},
                       {120, 60, 120},   {160, 60, 0},  {120, 60, -120}};
  // Seven points give four overlapping windows of four, s = 0 to 3, one B-spline segment each.
  for (int s = 0; s + 3 < 7; ++s) camera->InputSpline(pts[s], pts[s + 1], pts[s + 2], pts[s + 3]);
  // The last check expects the camera off its path once three advances of 1000 add up to the 3000
  // given here.
  camera->SetSpline(3000, Spline::kBSpline, false);

  // The ribbon's two edges, as the demo data writes them.
  splinegen::AseShape inner, outer;
  for (int i = 0; i < 5; ++i) {
    // Five points along x from -40 to 40, the inner edge at z = -30 and the outer at z = -40, 0.5
    // above the ground.
    const float x = -40.0f + 20.0f * static_cast<float>(i);
    inner.points.push_back({x, 0.5f, -30.0f});
    outer.points.push_back({x, 0.5f, -40.0f});
  }
  const std::string innerText = splinegen::AseShapeText(inner), outerText = splinegen::AseShapeText(outer);
  ASSERT_TRUE(plat::sys::WriteWholeFile(PathOf("inner.ase"), innerText.data(), innerText.size()));
  ASSERT_TRUE(plat::sys::WriteWholeFile(PathOf("outer.ase"), outerText.data(), outerText.size()));
  SplineShapeGroup ribbon;
  ribbon.Import(PathOf("inner.ase"));
  ribbon.Import(PathOf("outer.ase"));
  ASSERT_TRUE(ribbon.MakeShape(0, 1, 0xFF, 1, 2, false, 0));

  std::vector<BbdBase> grid(25);
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      BbdBase& b = grid[static_cast<size_t>(i * 5 + j)];
      b.Create(nullptr);
      unsigned int c = GridColour(i, j);
      unsigned int colours[4] = {c, c, c, c};
      b.SetColor(colours);
      Vec2D size(8, 8);
      b.SetSize(size);
      // The 5 x 5 grid spans x and z from -40 to 40 in steps of 20, 5 above the ground, so
      // billboard (2, 2) stands at (0, 5, 0).
      b.SetPos(-40.0f + 20.0f * static_cast<float>(i), 5.0f, -40.0f + 20.0f * static_cast<float>(j));
    }
  }

  std::vector<std::vector<uint32_t>> frames;
  for (int f = 0; f < 4; ++f) {
    // The first frame is drawn at the path's start, each later one 1000 further along.
    clock.Advance(f == 0 ? 0 : 1000);
    // Update reads the advanced clock and moves the camera before the scene is drawn.
    camera->Update(0.0f, nullptr);
    d3d->BeginScene();
    d3d->Clear(kBackground);
    // A white rectangle from -60 to 60 at height 0 frames the grid.
    Tolm::Rect(-60, 60, 60, -60).Render(0xFFFFFFFF, 0.0f);
    ribbon.Render(0.0f);
    for (BbdBase& b : grid) b.Render();
    const std::vector<uint32_t> frame = FinishFrame();
    // 800 x 600 pixels, row by row.
    ASSERT_EQ(frame.size(), 800u * 600u);
    EXPECT_TRUE(
        test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, "scene_path_" + std::to_string(f) + ".png", 800, 600, frame));

    // The corner shows the background; the grid's centre billboard stands at
    // the look-at point, the middle of the screen, in its own colour.
    EXPECT_TRUE(gfx_test::Near(frame[2 * 800 + 2], gfx_test::Rgb{0x20, 0x30, 0x40}, 8)) << "frame " << f;
    // WorldToScr gives the pixel where the centre billboard appears; its x must stay within 40 of
    // column 400 from every viewpoint.
    const Vec3D centre = SvrPLine::GetInst()->WorldToScr(Vec3D(0, 5, 0));
    EXPECT_NEAR(centre.x, 400.0f, 40.0f) << "frame " << f;
    const uint32_t c = GridColour(2, 2);
    // The pixel at row y, column x of the 800-wide frame.
    const uint32_t got = frame[static_cast<size_t>(centre.y) * 800 + static_cast<size_t>(centre.x)];
    EXPECT_TRUE(gfx_test::Near(got, gfx_test::ToRgb(c), 12)) << "frame " << f << std::hex << " got " << got;
    frames.push_back(std::move(frame));
  }
  EXPECT_FALSE(camera->IsOnPath());
  // Each frame saw the grid from elsewhere.
  for (size_t f = 1; f < frames.size(); ++f) EXPECT_NE(frames[f], frames[f - 1]) << "frame " << f;
}

}  // namespace
