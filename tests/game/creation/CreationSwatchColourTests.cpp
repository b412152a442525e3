// The look page as the player sees it: each swatch clicked with a part on
// dresses the turning preview in the colour the swatch shows, for every
// part, for men and women of the classes with and without a hat. The colour
// is read from the swatch on the screen and looked for on the figure where
// that part is worn. One sheet a maker, each cell the figure under the
// colour of its swatch: build/creation-snapshots/swatches_<maker>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CreationTestSupport.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "SvrD3D.h"
#include "character/EntChar.h"
#include "login/CreationTables.h"
#include "platform/gfx/device.h"
#include "png_file.h"

namespace {

constexpr u32 kFirstPartButton = 7011;
constexpr int kTolerance = 24;
constexpr int kBackdropTolerance = 4;
// Pixels of the swatch's colour that make the part worn (the hair, the
// smallest part, shows some 70 from any side).
constexpr int kWornPixels = 20;

// Where each part is worn: heights above the figure's feet, in the demo
// figure's units (the feet at 0, the top of the head at 12.5, the hat above).
struct Band {
  float low, high;
};
constexpr Band kWornAt[creation::kLookParts] = {
    {12.7f, 14.0f},  // 1 the hat
    {10.8f, 12.4f},  // 2 the face
    {7.3f, 10.3f},   // 3 the body: chest and upper arms
    {0.3f, 5.5f},    // 4 the legs
    {10.8f, 12.4f},  // 5 the hair, on the head with the face
};
constexpr float kHalfWidth = 3.0f;
// The frames the preview takes to turn a quarter (0.04 a frame).
constexpr int kQuarterTurn = 40;
constexpr float kSheetTop = 14.5f;

std::string Hex(u32 colour) {
  std::ostringstream out;
  out << std::hex << std::setw(6) << std::setfill('0') << colour;
  return out.str();
}

struct Rect {
  int left, top, right, bottom;
};

struct MakerCase {
  const char* name;
  Maker maker;
  s32 klass, gender;
};
void PrintTo(const MakerCase& c, std::ostream* out) { *out << c.name; }

class CreationSwatchColourTest : public CreationTest, public ::testing::WithParamInterface<MakerCase> {
 protected:
  const Dwarf_T* Element(u32 id) { return Login()->GetInterface().Get_Deco(id); }
  u32 At(const std::vector<u32>& frame, int x, int y) const {
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    return x >= 0 && x < width_ && at < frame.size() ? frame[at] & 0xFFFFFF : 0xDEADBEEF;
  }
  // A frame as the program draws it, read back without saving it.
  std::vector<u32> DrawFrame() {
    RunFrame();
    std::vector<u32> picture;
    plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
    if (device == nullptr || !device->ReadBackBuffer(&picture)) ADD_FAILURE() << "no picture";
    width_ = device != nullptr ? static_cast<int>(device->BackBufferWidth()) : 0;
    height_ = width_ > 0 ? static_cast<int>(picture.size()) / width_ : 0;
    return picture;
  }
  // The screen rectangle of a band of heights over the preview's feet.
  Rect Over(float low, float high) {
    EntChar* preview = Login()->GetSlot(Login()->GetSelected())->GetCharacter();
    const Vec3D feet = preview->GetPos();
    const ScreenPoint left = ScreenOf(Vec3D(feet.x - kHalfWidth, feet.y + high, feet.z), width_, height_);
    const ScreenPoint right = ScreenOf(Vec3D(feet.x + kHalfWidth, feet.y + low, feet.z), width_, height_);
    return {std::max(left.x, 0), std::max(left.y, 0), std::min(right.x, width_), std::min(right.y, height_)};
  }
  // What a swatch shows, away from its middle, where the pointer rests.
  u32 SwatchShows(const std::vector<u32>& frame, int swatch) {
    const Dwarf_T* e = Element(creation::SwatchElement(swatch));
    const Dwarf_W* w = e->GetOwner();
    return At(frame, w->GetLeft() + e->GetX() + e->GetWidth() / 4, w->GetTop() + e->GetY() + e->GetHeight() / 4);
  }
  // Pixels of the figure near a colour: the grey swatches are near the
  // backdrop too (the row's left end), which does not count.
  int CountNear(const std::vector<u32>& frame, const Rect& r, u32 colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      const u32 backdrop = At(frame, 0, y);
      for (int x = r.left; x < r.right; ++x) {
        const u32 pixel = At(frame, x, y);
        n += NearColour(pixel, colour, kTolerance) && !NearColour(pixel, backdrop, kBackdropTolerance);
      }
    }
    return n;
  }
  // The commonest colours in a rectangle, for a failure's message.
  std::string Commonest(const std::vector<u32>& frame, const Rect& r) {
    std::map<u32, int> counts;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) ++counts[At(frame, x, y)];
    }
    std::vector<std::pair<int, u32>> sorted;
    for (const auto& [colour, n] : counts) sorted.emplace_back(n, colour);
    std::sort(sorted.rbegin(), sorted.rend());
    std::ostringstream out;
    for (size_t i = 0; i < std::min<size_t>(sorted.size(), 5); ++i) {
      out << Hex(sorted[i].second) << " x" << sorted[i].first << "  ";
    }
    return out.str();
  }
  // Only the part's button on, as the player leaves it: the one on before is
  // clicked off first.
  void ChoosePart(int part) {
    for (int other = 1; other <= creation::kLookParts; ++other) {
      const u32 button = kFirstPartButton + static_cast<u32>(other - 1);
      if (other != part && StateOf(button) == DecoState::kOn) ClickElement(button);
    }
    const u32 button = kFirstPartButton + static_cast<u32>(part - 1);
    if (StateOf(button) != DecoState::kOn) ClickElement(button);
    ASSERT_EQ(StateOf(button), DecoState::kOn) << "part " << part;
  }
  // The face and the hair share the head: before one of them is looked
  // for, the other takes a colour the first does not offer (when there is
  // one).
  void KeepTheHeadApart(int part, const MakerCase& c) {
    if (part != 2 && part != 5) return;
    const int other = part == 2 ? 5 : 2;
    const auto looked = creation::Palette(part, c.klass, c.gender);
    const auto offered = creation::Palette(other, c.klass, c.gender);
    for (int i = 1; i <= creation::kSwatchCount; ++i) {
      const u32 colour = offered[static_cast<size_t>(i - 1)];
      if (std::find(looked.begin(), looked.end(), colour) != looked.end()) continue;
      ChoosePart(other);
      ClickElement(creation::SwatchElement(i));
      return;
    }
  }

  int width_ = 0, height_ = 0;
};

const MakerCase kMakers[] = {
    {"FemaleMage", Maker{2002, 3012, {4111, 4113}}, 3, 1},
    {"MaleDarkMage", Maker{2001, 3013, {4111, 4112}}, 5, 0},
    {"MaleFighter", Maker{2001, 3011, {4111}}, 1, 0},
    {"FemaleBaba", Maker{2002, 3014, {4112}}, 8, 1},
};

TEST_P(CreationSwatchColourTest, EachSwatchDressesThePreviewInTheColourItShows) {
  const MakerCase& c = GetParam();
  WalkTo(CharCreation::kStateLook, nullptr, c.maker);
  ASSERT_EQ(State(), CharCreation::kStateLook);
  ASSERT_EQ(Record().klass, c.klass);
  ASSERT_EQ(Record().gender, c.gender);
  // A sheet of cells, a row a part, a column a swatch.
  constexpr int kCellWidth = 70, kCellHeight = 160, kStrip = 10;
  constexpr int kColumns = creation::kSwatchCount, kRows = creation::kLookParts;
  constexpr int kSheetWidth = kColumns * kCellWidth, kSheetHeight = kRows * (kCellHeight + kStrip);
  std::vector<u32> sheet(static_cast<size_t>(kSheetWidth * kSheetHeight), 0xFF000000);
  for (int part = 1; part <= creation::kLookParts; ++part) {
    // A class without a hat keeps none: its first part's swatches are all
    // white and choose nothing.
    if (part == 1 && !creation::ChoosesFirstPart(c.klass)) continue;
    KeepTheHeadApart(part, c);
    ChoosePart(part);
    for (int swatch = 1; swatch <= creation::kSwatchCount; ++swatch) {
      SCOPED_TRACE("part " + std::to_string(part) + ", swatch " + std::to_string(swatch));
      ClickElement(creation::SwatchElement(swatch));
      std::vector<u32> frame = DrawFrame();
      const u32 shown = SwatchShows(frame, swatch);
      const Band band = kWornAt[part - 1];
      Rect worn = Over(band.low, band.high);
      int seen = CountNear(frame, worn, shown);
      // The figure turns: a part may show itself a few frames later.
      for (int turned = 0; turned < kQuarterTurn && seen < kWornPixels; ++turned) {
        frame = DrawFrame();
        worn = Over(band.low, band.high);
        seen = CountNear(frame, worn, shown);
      }
      EXPECT_GE(seen, kWornPixels) << "the swatch shows " << Hex(shown) << "; where the part is worn (" << worn.left
                                   << "," << worn.top << " to " << worn.right << "," << worn.bottom << ") " << seen
                                   << " pixels of it, the commonest there: " << Commonest(frame, worn);
      // The cell: a strip of the swatch's colour over the figure.
      const Rect figure = Over(0.0f, kSheetTop);
      const int cellX = (swatch - 1) * kCellWidth, cellY = (part - 1) * (kCellHeight + kStrip);
      for (int y = 0; y < kCellHeight + kStrip; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
          const int fx = (figure.left + figure.right - kCellWidth) / 2 + x, fy = figure.top + y - kStrip;
          const bool inFrame = fx >= 0 && fx < width_ && fy >= 0 && fy < height_;
          const u32 pixel = y < kStrip ? shown : (inFrame ? At(frame, fx, fy) : 0);
          sheet[static_cast<size_t>((cellY + y) * kSheetWidth + cellX + x)] = 0xFF000000 | pixel;
        }
      }
    }
  }
  Snapshot(std::string("swatches_") + c.name + "_page");
  EXPECT_TRUE(test_support::WritePng(std::string(QUORL_SNAPSHOT_DIR) + "/swatches_" + c.name + ".png", kSheetWidth,
                                     kSheetHeight, sheet));
}

INSTANTIATE_TEST_SUITE_P(Makers, CreationSwatchColourTest, ::testing::ValuesIn(kMakers),
                         [](const ::testing::TestParamInfo<MakerCase>& maker) {
                           return std::string(maker.param.name);
                         });

}  // namespace
