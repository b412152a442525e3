// The demo looks on the demo figure, on OpenGL offscreen: default looks and
// worn items compose the character's texture from the pieces of the demo
// texture description, checked pixel by pixel after each step, and dressed
// figures drawn and saved under build/character-snapshots for a person to
// look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CharTestSupport.h"
#include "DemoLooks.h"
#include "EntItem.h"
#include "GlKernelTest.h"
#include "MgrRc.h"
#include "PoolTex.h"
#include "PsrCd.h"
#include "PsrTd.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "angles.h"
#include "catalogue/ItemDic.h"
#include "character/CharEquip.h"
#include "gl_test_support.h"

namespace {

// The demo files a dressed figure needs, copied from the installation folder.
void CopyDemoFiles(const std::vector<std::string>& paths) {
  namespace fs = std::filesystem;
  for (const std::string& path : paths) {
    const fs::path to(path);
    if (to.has_parent_path()) fs::create_directories(to.parent_path());
    fs::copy(std::string(OSTRAVEL_DIST_DIR) + "/" + path, to, fs::copy_options::recursive);
  }
}

using LookSet = std::vector<std::pair<u16, u16>>;  // (item type, id) of each visible look

// A player figure of the demo with its own composed texture.
struct DressedFigure {
  DressedFigure(u8 gender, PsrCd* cd, ItemDic* dic, PsrTd* td, RcTex* texture) {
    ch.gender = gender;
    ch.subType = gender;
    ch.compositeTex = texture;
    ch.ani.Create(cd);
    ch.ani.SetGender(gender);
    equip.Init(dic, texture, td);
  }
  // Default looks 0 to 4: skin, trousers, hair, the bare hand, face.
  void SetDefaultLooks(u16 skin, u16 trousers, u16 hair, u16 face) {
    const u16 ids[] = {skin, trousers, hair, 0, face};
    for (u8 which = 0; which < CharEquip::kDefaultLooks; ++which) {
      ASSERT_NE(equip.SetDefaultLook(which, ids[which]), nullptr) << int(which);
    }
  }
  void Wear(u16 type, u16 id) { ASSERT_NE(equip.NewItem(0, type, id, type, 0, 1), nullptr) << type << "/" << id; }
  void TakeOff(u16 type, u16 id) { ASSERT_NE(equip.TakeItem(0, type, id, type, 1), nullptr) << type << "/" << id; }

  TestChar ch;
  CharEquip equip{&ch};
};

class CharLookTest : public GlKernelTest {
 protected:
  void BeforeStart() override {
    CopyDemoFiles({"Rc/Ch", "Rc/Item", "Rc/Sfx", "Rc/PC.cd", "Rc/PC.td", "Rc/Locale/ItemDesc0.ini"});
  }
  void SetUp() override {
    GlKernelTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(dic->Create(const_cast<char*>("/Rc/Locale/ItemDesc0.ini")));
    ASSERT_TRUE(cd->Load("/Rc/PC.cd"));
    ASSERT_TRUE(td->Load("/Rc/PC.td"));
    pool->Create(4);
  }
  void TearDown() override {
    figures.clear();
    pool.reset();
    td.reset();
    cd.reset();
    dic.reset();
    MgrRc::GetInst()->RemoveGp(ItemDic::kGroup);
    GlKernelTest::TearDown();
  }

  DressedFigure& NewFigure(u8 gender) {
    figures.push_back(std::make_unique<DressedFigure>(gender, cd.get(), dic.get(), td.get(), pool->GetPool()));
    return *figures.back();
  }

  // Every pixel a look's pieces cover holds the piece's picture (within the
  // texture's 4-bit channels); answers the pixels that do not.
  static size_t Mismatches(RcTex* texture, u8 gender, const LookSet& looks, std::string* first) {
    const plat::gfx::Surface* surface = texture->Get_DDS();
    size_t wrong = 0;
    for (const auto& [type, id] : looks) {
      const std::vector<const lookgen::Piece*> pieces = lookgen::PiecesOf(type, id, gender);
      if (pieces.empty()) ADD_FAILURE() << "no look for " << type << "/" << id;
      for (const lookgen::Piece* piece : pieces) {
        const imagewrite::Bitmap picture = lookgen::PiecePicture(*piece, true);
        const uint32_t top = static_cast<uint32_t>(piece->top / 2);
        for (uint32_t y = 0; y < picture.height; ++y) {
          for (uint32_t x = 0; x < picture.width; ++x) {
            const uint32_t have = surface->ArgbAt(x, top + y);
            if (gfx_test::Near(have, gfx_test::ToRgb(picture.At(x, y)), 18) && (have >> 24) == 0xFF) continue;
            if (wrong++ == 0 && first != nullptr) {
              *first = std::string(piece->name) + " at " + std::to_string(x) + "," + std::to_string(top + y);
            }
          }
        }
      }
    }
    return wrong;
  }

  std::unique_ptr<ItemDic> dic = std::make_unique<ItemDic>();
  std::unique_ptr<PsrCd> cd = std::make_unique<PsrCd>();
  std::unique_ptr<PsrTd> td = std::make_unique<PsrTd>();
  std::unique_ptr<PoolTex> pool = std::make_unique<PoolTex>();
  std::vector<std::unique_ptr<DressedFigure>> figures;
};

TEST_F(CharLookTest, WearingAndTakingOffComposesTheTexture) {
  struct Step {
    const char* what;
    std::function<void(DressedFigure&)> act;
    LookSet visible;
  };
  const std::vector<Step> steps = {
      {"default looks", [](DressedFigure& f) { f.SetDefaultLooks(1, 1, 1, 1); }, {{4, 1}, {6, 1}, {15, 1}, {3, 1}}},
      {"armour on", [](DressedFigure& f) { f.Wear(5, 1); }, {{5, 1}, {6, 1}, {15, 1}, {3, 1}}},
      {"hood on", [](DressedFigure& f) { f.Wear(8, 1); }, {{5, 1}, {6, 1}, {8, 1}, {3, 1}}},
      {"hood off shows the hair again", [](DressedFigure& f) { f.TakeOff(8, 1); }, {{5, 1}, {6, 1}, {15, 1}, {3, 1}}},
      {"a new skin stays under the armour",
       [](DressedFigure& f) {
         f.equip.ClearDefaultLook(0);
         ASSERT_NE(f.equip.SetDefaultLook(0, 2), nullptr);
       },
       {{5, 1}, {6, 1}, {15, 1}, {3, 1}}},
      {"armour off shows the skin", [](DressedFigure& f) { f.TakeOff(5, 1); }, {{4, 2}, {6, 1}, {15, 1}, {3, 1}}},
      {"trousers worn", [](DressedFigure& f) { f.Wear(6, 2); }, {{4, 2}, {6, 2}, {15, 1}, {3, 1}}},
      {"trousers off", [](DressedFigure& f) { f.TakeOff(6, 2); }, {{4, 2}, {6, 1}, {15, 1}, {3, 1}}},
      {"hair worn", [](DressedFigure& f) { f.Wear(15, 2); }, {{4, 2}, {6, 1}, {15, 2}, {3, 1}}},
      // Face and hair share their place in the equipment bag: the face
      // replaces the worn hair, whose default look comes back.
      {"face worn", [](DressedFigure& f) { f.Wear(3, 2); }, {{4, 2}, {6, 1}, {15, 1}, {3, 2}}},
      {"face off", [](DressedFigure& f) { f.TakeOff(3, 2); }, {{4, 2}, {6, 1}, {15, 1}, {3, 1}}},
  };
  for (u8 gender : {0, 1}) {
    DressedFigure& figure = NewFigure(gender);
    RcTex* texture = figure.ch.compositeTex;
    ASSERT_EQ(texture->GetWidth(), PoolTex::kExtent);
    for (const Step& step : steps) {
      SCOPED_TRACE(std::string(step.what) + (gender ? " (female)" : " (male)"));
      step.act(figure);
      std::string first;
      EXPECT_EQ(Mismatches(texture, gender, step.visible, &first), 0u) << first;
    }
  }
  // The two genders wear different faces from the same item.
  EXPECT_NE(lookgen::PiecesOf(3, 1, 0), lookgen::PiecesOf(3, 1, 1));
}

TEST_F(CharLookTest, DressedFiguresAreDrawnInTheirLooks) {
  // The plain looks of the demo account's figures: light and tan.
  constexpr u16 kLight = lookgen::kPlainLook, kTan = lookgen::kPlainLook + 1;
  DressedFigure& plain = NewFigure(0);
  plain.SetDefaultLooks(kLight, kLight, kLight, kLight);
  DressedFigure& armoured = NewFigure(0);
  armoured.SetDefaultLooks(kTan, kTan, kLight, kTan);
  armoured.Wear(5, 1);
  armoured.Wear(8, 1);
  DressedFigure& fair = NewFigure(1);
  fair.SetDefaultLooks(kLight, kTan, kTan, kLight);

  Mat4x4 view, projection, world;
  view.SetView(Vec3D(0.0f, 9.0f, -26.0f), Vec3D(0.0f, 5.5f, 0.0f));
  projection.SetProjection(1.0f, 500.0f, 60.0f * kPi / 180.0f, 46.8f * kPi / 180.0f);
  SvrPLine* pipeline = SvrPLine::GetInst();
  pipeline->SetTM(SvrPLine::kWorld, &world);
  pipeline->SetTM(SvrPLine::kView, &view);
  pipeline->SetTM(SvrPLine::kProjection, &projection);
  constexpr uint32_t kGround = 0xFF202830;
  SvrD3D* d3d = SvrD3D::GetInst();
  d3d->BeginScene();
  d3d->Clear(kGround);
  const float xs[] = {-8.0f, 0.0f, 8.0f};
  for (size_t i = 0; i < figures.size(); ++i) {
    figures[i]->ch.ani.RenderSkin(0.0f, Vec3D(xs[i], 0, 0), Vec3D(0, kPi, 0));
  }
  const std::vector<uint32_t> frame = FinishFrame();
  const uint32_t width = device_->BackBufferWidth(), height = device_->BackBufferHeight();
  ASSERT_EQ(frame.size(), static_cast<size_t>(width) * height);
  std::filesystem::create_directories(OSTRAVEL_SNAPSHOT_DIR);
  EXPECT_TRUE(gfx_test::WritePng(std::string(OSTRAVEL_SNAPSHOT_DIR) + "/dressed_figures.png", width, height, frame));
  // The armoured figure's composed texture beside it.
  const plat::gfx::Surface* composed = armoured.ch.compositeTex->Get_DDS();
  std::vector<uint32_t> texels;
  for (uint32_t y = 0; y < composed->Height(); ++y) {
    for (uint32_t x = 0; x < composed->Width(); ++x) texels.push_back(composed->ArgbAt(x, y));
  }
  EXPECT_TRUE(gfx_test::WritePng(std::string(OSTRAVEL_SNAPSHOT_DIR) + "/armoured_texture.png", composed->Width(),
                                 composed->Height(), texels));

  // Each figure shows the pieces of its looks where the mannequin's boxes
  // take them from: somewhere along a short line across hair or hood, face,
  // chest, forearm and leg, the piece's own colour (the stripes and seams of
  // its pattern aside).
  const auto shows = [&](float x0, float x1, float y, uint32_t colour) {
    const gfx_test::Rgb want = gfx_test::ToRgb(colour);
    const Vec3D from = pipeline->WorldToScr(Vec3D(x0, y, 0)), to = pipeline->WorldToScr(Vec3D(x1, y, 0));
    for (int sx = static_cast<int>(from.x); sx <= static_cast<int>(to.x); ++sx) {
      const uint32_t pixel = frame[static_cast<size_t>(from.y) * width + static_cast<size_t>(sx)];
      if (gfx_test::Near(pixel, want, 20)) return true;
    }
    return false;
  };
  const struct {
    const char* piece;
    float x0, x1, y;
  } probes[] = {{"HairDark", -8.3f, -7.7f, 12.35f},    {"FaceLightMale", -8.3f, -7.7f, 11.5f},
                {"Undershirt", -8.3f, -7.7f, 8.5f},    {"ArmsLight", -10.0f, -9.3f, 6.5f},
                {"TrousersBrown", -7.6f, -6.8f, 2.0f}, {"Hood", -0.3f, 0.3f, 12.35f},
                {"FaceTanMale", -0.3f, 0.3f, 11.5f},   {"Chain", -0.3f, 0.3f, 8.5f},
                {"Chain", 1.2f, 1.8f, 6.5f},           {"TrousersGrey", 0.4f, 1.2f, 2.0f},
                {"HairFair", 7.7f, 8.3f, 12.35f},      {"FaceLightFemale", 7.7f, 8.3f, 11.5f},
                {"Undershirt", 7.7f, 8.3f, 8.5f},      {"ArmsLight", 9.3f, 10.0f, 6.5f},
                {"TrousersGrey", 8.4f, 9.2f, 2.0f}};
  for (const auto& probe : probes) {
    EXPECT_TRUE(shows(probe.x0, probe.x1, probe.y, lookgen::FindPiece(probe.piece)->colour))
        << probe.piece << " at " << probe.x0 << "," << probe.y;
  }
  // Details of a piece come along: the mouths of the two genders' faces.
  for (const auto& [x, face] : {std::pair{-8.0f, "FaceLightMale"}, std::pair{8.0f, "FaceLightFemale"}}) {
    EXPECT_TRUE(shows(x - 0.3f, x + 0.3f, 11.15f, lookgen::FindPiece(face)->accent)) << face;
  }
}

}  // namespace
