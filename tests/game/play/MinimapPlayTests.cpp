// The minimap in play: the village entered with the demo data set, drawn on
// OpenGL offscreen with the Map window open. The tiles show the land's own
// map centred on the point the camera looks at, with the camera's arrow,
// the own character's facing wedge and a party member's marker over them;
// walking far enough brings the next tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Camera.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "Kernel.h"
#include "DemoWorldFixture.h"
#include "KernelTestDir.h"
#include "LoadingScr.h"
#include "PlayTestSupport.h"
#include "PsrIni.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "SvrLand.h"
#include "character/EntChar.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/driver.h"
#include "platform/gfxutil/image.h"
#include "play/L003_Map.h"
#include "png_file.h"

namespace {

constexpr u32 kMapWindow = 4000;
constexpr u32 kOwnId = 1002;
constexpr u32 kTobinId = 2001;
constexpr float kOwnX = 360.0f, kOwnY = 8.0f, kOwnZ = 215.0f;
// Tobin stands up and to the left of the own character on the map.
constexpr float kTobinX = kOwnX - 60.0f, kTobinZ = kOwnZ + 40.0f;

struct Rgb {
  int r = 0, g = 0, b = 0;
};
Rgb RgbOf(uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
}
int Distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// Whether (x, y) lies within two pixels of the triangle a, b, c.
bool NearTriangle(float x, float y, const Vec3D& a, const Vec3D& b, const Vec3D& c) {
  const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (std::abs(area) < 1.0f) return false;  // not placed: nothing drawn there
  auto side = [](const Vec3D& p, const Vec3D& q, float px, float py) {
    const float ex = q.x - p.x, ey = q.y - p.y;
    const float length = std::max(std::hypot(ex, ey), 1e-3f);
    return (ex * (py - p.y) - ey * (px - p.x)) / length;  // signed distance from the edge
  };
  const float d0 = side(a, b, x, y), d1 = side(b, c, x, y), d2 = side(c, a, x, y);
  const bool clockwise = side(a, b, c.x, c.y) < 0;
  const float m = 2.0f;
  return clockwise ? (d0 <= m && d1 <= m && d2 <= m) : (d0 >= -m && d1 >= -m && d2 >= -m);
}

// The demo's minimap tiles of one land, read back from the installation.
class MapPicture {
 public:
  MapPicture(std::string base, int tilesARow) : base_(std::move(base)), columns_(tilesARow) {}
  // The colour of map pixel (x, z), z counted up from the map's bottom edge.
  bool At(int x, int z, Rgb* out) {
    if (x < 0 || z < 0 || x / 128 >= columns_) return false;
    const int index = (z / 128) * columns_ + x / 128;
    auto tile = tiles_.find(index);
    if (tile == tiles_.end()) {
      plat::gfxutil::Image image;
      std::string error;
      const std::string path = std::string(OSTRAVEL_DIST_DIR) + base_ + std::to_string(index) + ".jpg";
      if (!plat::gfxutil::DecodeImageFile(path, &image, &error)) return false;
      tile = tiles_.emplace(index, image.levels[0]).first;
    }
    *out = RgbOf(tile->second.At(static_cast<uint32_t>(x % 128), static_cast<uint32_t>(127 - z % 128)));
    return true;
  }

 private:
  std::string base_;
  int columns_;
  std::map<int, plat::gfxutil::Bitmap> tiles_;
};

class MinimapPlayTest : public DemoWorldTest {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    EnterDemoWorld(kOwnId, Vec3D(kOwnX, kOwnY, kOwnZ), {"Rc/LandDesc.ini", "Rc/Map"});
  }

  // Tobin in sight and in the own character's party, second of two.
  void TobinJoins() {
    play_->OnProtocolMainInterfaceUserShape(0, kTobinId, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, kTobinX, kOwnY, kTobinZ, 0, "Tobin");
    const std::uint32_t ids[] = {kOwnId, kTobinId};
    const std::uint8_t levels[] = {7, 5}, jobs[] = {3, 1}, leaders[] = {1, 0};
    const std::uint16_t maps[] = {0, 0}, hp[] = {100, 80}, mp[] = {50, 40};
    const float xs[] = {kOwnX, kTobinX}, zs[] = {kOwnZ, kTobinZ};
    const char* const names[] = {"Mirelle", "Tobin"};
    play_->OnProtocolPartyList(2, ids, levels, jobs, maps, xs, zs, hp, hp, mp, mp, leaders, names);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(play_->Update(0.02f, nullptr));
      play_->Render(0.02f);
    }
  }
  std::vector<uint32_t> Snapshot(const std::string& name) {
    std::vector<uint32_t> picture;
    plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
    if (device == nullptr || !device->ReadBackBuffer(&picture)) {
      ADD_FAILURE() << "no back buffer";
      return picture;
    }
    EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, name, device->BackBufferWidth(),
                                           device->BackBufferHeight(), picture));
    return picture;
  }
  static Rgb Pixel(const std::vector<uint32_t>& frame, float x, float y) {
    return RgbOf(frame[static_cast<size_t>(std::lround(y)) * 800 + static_cast<size_t>(std::lround(x))]);
  }
  Dwarf_T& Minimap() { return *play_->GetInterface().Get_Deco(L003_Map::kMinimap); }
  // The tiles' base name and tiles a row the demo's minimap description gives the valley.
  static void ValleyMap(std::string* base, int* tilesARow, int* zoom) {
    PsrIni desc;
    ASSERT_TRUE(desc.Load("/Rc/LandDesc.ini"));
    const std::string valley = "Land_6_1";  // the village's land
    ASSERT_TRUE(desc.GetValueString(*base, valley, "M-Map"));
    ASSERT_TRUE(desc.GetValueInt(*tilesARow, valley, "M-Size"));
    ASSERT_TRUE(desc.GetValueInt(*zoom, valley, "M-Zoom"));
  }

  // Whether a screen point lies on the wedge, the arrow or a marker drawn this frame.
  bool UnderOverlay(float x, float y) {
    const std::vector<BVtx3D>& v = Minimap().GetVertices();
    std::vector<unsigned> drawn = {16, 19};  // the wedge and the arrow
    for (unsigned i = 0; i < Dwarf_T::kMinimapMarkers; ++i) {
      if (Minimap().Action(i).byCount != 0 || Minimap().Action(i).byAction != 0) drawn.push_back(22 + 3 * i);
    }
    for (unsigned first : drawn) {
      if (NearTriangle(x, y, v[first].m_vPos, v[first + 1].m_vPos, v[first + 2].m_vPos)) return true;
    }
    return false;
  }

  // The element's view against the map: every fourth pixel of its square
  // (away from the arrow, wedge and markers) shows the map pixel at its
  // distance from the centre point. Answers how many pixels were compared.
  int ExpectTilesShowTheMapAroundTheCamera(const std::vector<uint32_t>& frame, MapPicture& map, int zoom) {
    return ExpectTilesShowTheMapAround(frame, map, zoom, Camera::GetInst()->GetAt());
  }
  int ExpectTilesShowTheMapAround(const std::vector<uint32_t>& frame, MapPicture& map, int zoom, const Vec3D& at) {
    const Dwarf_T& element = Minimap();
    const Dwarf_W& window = *element.GetOwner();
    const float left = static_cast<float>(window.GetLeft() + element.GetX());
    const float top = static_cast<float>(window.GetTop() + element.GetY());
    const float cx = left + static_cast<float>(element.GetWidth() / 2);
    const float cy = top + static_cast<float>(element.GetHeight() / 2);
    const float px = std::trunc(at.x * 0.05f * static_cast<float>(zoom) + 64.0f);
    const float pz = std::trunc(at.z * 0.05f * static_cast<float>(zoom) + 64.0f);
    int compared = 0, wrong = 0;
    for (int dy = -60; dy <= 60; dy += 4) {
      for (int dx = -60; dx <= 60; dx += 4) {
        if (UnderOverlay(cx + static_cast<float>(dx), cy + static_cast<float>(dy))) continue;
        Rgb want;
        if (!map.At(static_cast<int>(px) + dx, static_cast<int>(pz) - dy, &want)) continue;
        const Rgb got = Pixel(frame, cx + static_cast<float>(dx), cy + static_cast<float>(dy));
        ++compared;
        // A map pixel one place off is as good (the centre point is cut to whole pixels).
        int best = Distance(got, want);
        for (int ny = -1; ny <= 1; ++ny) {
          for (int nx = -1; nx <= 1; ++nx) {
            Rgb near;
            if (map.At(static_cast<int>(px) + dx + nx, static_cast<int>(pz) - dy + ny, &near)) {
              best = std::min(best, Distance(got, near));
            }
          }
        }
        if (best > 40) ++wrong;
      }
    }
    EXPECT_LT(wrong, compared / 10) << wrong << " of " << compared << " pixels differ from the map";
    return compared;
  }
};

TEST_F(MinimapPlayTest, TheMapWindowShowsTheLandAroundTheCameraWithArrowWedgeAndPartyMarker) {
  std::string base;
  int tilesARow = 0, zoom = 0;
  ValleyMap(&base, &tilesARow, &zoom);
  ASSERT_EQ(Minimap().GetState(), 1) << "the valley has a map";
  // The land's side in cells came from the terrain the level loaded.
  EXPECT_EQ(Minimap().GetLandSize(), SvrLand::GetInst()->m_pHeader->wN - 1);
  ASSERT_GT(Minimap().GetLandSize(), 0);

  TobinJoins();
  play_->GetInterface().Get_Wnd(kMapWindow)->Set_Active(1);
  Frames(3);
  const std::vector<uint32_t> frame = Snapshot("minimap_village.png");

  MapPicture map(base, tilesARow);
  EXPECT_GT(ExpectTilesShowTheMapAroundTheCamera(frame, map, zoom), 500);

  // Centre, arrow and wedge as the element placed them this frame.
  const std::vector<BVtx3D>& v = Minimap().GetVertices();
  const Vec3D centre = v[16].m_vPos;
  const Vec3D arrowTip = v[19].m_vPos;
  const Rgb arrow = Pixel(frame, centre.x + (arrowTip.x - centre.x) * 0.75f, centre.y + (arrowTip.y - centre.y) * 0.75f);
  EXPECT_GT(arrow.r, arrow.g + 80) << "the camera's arrow is red";
  EXPECT_GT(arrow.r, arrow.b + 80);

  // The wedge: its near part, clear of the arrow, tinted cyan.
  const Vec3D wedgeEnd((v[17].m_vPos.x + v[18].m_vPos.x) / 2, (v[17].m_vPos.y + v[18].m_vPos.y) / 2, 0);
  Vec3D along(wedgeEnd.x - centre.x, wedgeEnd.y - centre.y, 0);
  const float length = std::hypot(along.x, along.y);
  ASSERT_GT(length, 20.0f) << "the own character's facing gives the wedge its size";
  const float wx = centre.x + along.x / length * 22.0f, wy = centre.y + along.y / length * 22.0f;
  const Rgb wedge = Pixel(frame, wx, wy);
  Rgb ground;
  const Vec3D at = Camera::GetInst()->GetAt();
  ASSERT_TRUE(map.At(static_cast<int>(at.x * 0.05f * zoom + 64.0f + (wx - centre.x)),
                     static_cast<int>(at.z * 0.05f * zoom + 64.0f - (wy - centre.y - 2.0f)), &ground));
  EXPECT_GT(wedge.b - ground.b, 25) << "cyan over the ground";
  EXPECT_LT(wedge.r - ground.r, 10);

  // Tobin is member 1 of the party: a blue marker up and left of the centre,
  // 60 units west and 40 north at five map pixels a cell.
  const DecoAction& marker = Minimap().Action(0);
  EXPECT_EQ(marker.byTarget, 1);
  const float own = static_cast<float>(zoom) / 20.0f;
  const float mx = centre.x - 60.0f * own, my = centre.y - 40.0f * own;
  bool blue = false;
  for (int dy = -2; dy <= 4 && !blue; ++dy) {
    for (int dx = -2; dx <= 2 && !blue; ++dx) {
      const Rgb p = Pixel(frame, mx + static_cast<float>(dx), my + static_cast<float>(dy));
      blue = p.b > p.r + 80 && p.b > p.g + 80;
    }
  }
  EXPECT_TRUE(blue) << "Tobin's marker near (" << mx << ", " << my << ")";
}

TEST_F(MinimapPlayTest, WalkingFarBringsTheTilesOfTheNewPlace) {
  std::string base;
  int tilesARow = 0, zoom = 0;
  ValleyMap(&base, &tilesARow, &zoom);
  play_->GetInterface().Get_Wnd(kMapWindow)->Set_Active(1);
  Frames(2);
  const s32 before = Minimap().GetMinimapTileIndex(0);
  // Across the pond to the north-east, where other tiles hold the map.
  play_->GetMyChar()->SetPos(640.0f, 8.0f, 600.0f);
  Frames(40);
  EXPECT_NE(Minimap().GetMinimapTileIndex(0), before);
  const std::vector<uint32_t> frame = Snapshot("minimap_north_east.png");
  MapPicture map(base, tilesARow);
  EXPECT_GT(ExpectTilesShowTheMapAroundTheCamera(frame, map, zoom), 500);
}

// The land ends with its last cell, one cell short of its points a side:
// past that edge the tiles and their placement stay where the land ended,
// while the camera goes on.
TEST_F(MinimapPlayTest, PastTheLandsLastCellTheMapStaysWhereTheLandEnded) {
  std::string base;
  int tilesARow = 0, zoom = 0;
  ValleyMap(&base, &tilesARow, &zoom);
  play_->GetInterface().Get_Wnd(kMapWindow)->Set_Active(1);
  // The far edge of the grid's last cell: its points a side less one, 20 units each.
  const float edge = 20.0f * static_cast<float>(SvrLand::GetInst()->m_pHeader->wN - 1);
  ASSERT_GT(edge, 0.0f);
  const Vec3D inside(edge - 5.0f, kOwnY, kOwnZ), past(edge + 10.0f, kOwnY, kOwnZ);
  auto tilesWith = [this](const Vec3D& own) {
    play_->GetMyChar()->SetPos(own.x, own.y, own.z);
    Frames(3);
    EXPECT_EQ(Camera::GetInst()->GetAt().x, own.x) << "the camera follows the own character";
    const std::vector<BVtx3D>& v = Minimap().GetVertices();
    return std::vector<BVtx3D>(v.begin(), v.begin() + 16);
  };
  const std::vector<BVtx3D> ended = tilesWith(inside);
  const std::vector<BVtx3D> beyond = tilesWith(past);
  for (size_t k = 0; k < ended.size(); ++k) {
    SCOPED_TRACE("tile vertex " + std::to_string(k));
    EXPECT_EQ(beyond[k].m_vPos.x, ended[k].m_vPos.x);
    EXPECT_EQ(beyond[k].m_vPos.y, ended[k].m_vPos.y);
    EXPECT_EQ(beyond[k].m_vTex.x, ended[k].m_vTex.x);
    EXPECT_EQ(beyond[k].m_vTex.y, ended[k].m_vTex.y);
  }
  const std::vector<uint32_t> frame = Snapshot("minimap_past_the_edge.png");
  MapPicture map(base, tilesARow);
  EXPECT_GT(ExpectTilesShowTheMapAround(frame, map, zoom, inside), 300);
}

}  // namespace
