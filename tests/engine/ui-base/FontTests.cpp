// The text server: its description file, the height rule, and text drawn on
// the device: where it lands, its colour and its shadow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "Font.h"
#include "Kernel.h"
#include "Mat4x4.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "UiTestSupport.h"
#include "gl_test_support.h"

namespace {

using ui_test::Box;
using ui_test::FindColour;

// Pure, distinct colours let FindColour pick out each line, the shadow and the tooltip text in one
// frame; kShadow is also the colour of the black text whose missing shadow is tested below.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kShadow = 0xFF000000;
// Antialiased glyph edges still lean clearly towards the text's colour.
constexpr int kText = 100;
// "한글" (Hangul) in code page 949.
constexpr const char* kHangul = "\xC7\xD1\xB1\xDB";
// kHan and kGeul are the two-byte halves of kHangul, so each character can be drawn at its own
// point and its outline compared with the other's.
constexpr const char* kHan = "\xC7\xD1";
constexpr const char* kGeul = "\xB1\xDB";

// Where a colour lies, relative to the top left of its box: a glyph's own
// outline, which the box a face draws for a character it lacks is not.
std::vector<std::pair<int, int>> GlyphShapeOf(const std::vector<uint32_t>& frame, uint32_t argb) {
  // The shape is the list of matching pixels as offsets from the colour's bounding box, so two
  // glyphs drawn at different points compare equal only when their outlines match pixel for pixel.
  const Box box = FindColour(frame, argb, kText);
  std::vector<std::pair<int, int>> shape;
  const gfx_test::Rgb want = gfx_test::ToRgb(argb);
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      // The frame is row-major with kScreenW pixels per row; the row is widened to size_t before
      // the multiply.
      if (gfx_test::Near(frame[static_cast<size_t>(y) * ui_test::kScreenW + x], want, kText)) {
        shape.emplace_back(x - box.left, y - box.top);
      }
    }
  }
  return shape;
}

// The two ends of s32: kLeast has no positive counterpart, so both kLeast and -kMost are expected
// to come out as kMost.
constexpr s32 kLeast = std::numeric_limits<s32>::min();
constexpr s32 kMost = std::numeric_limits<s32>::max();

// The cases pin the rule down: a negative height is used as its absolute value (-24 gives 24, -40
// gives 40), 0 gives 18, a positive height is capped at 20 (21 and 30 give 20), and 12 or 20 are
// kept.
TEST(FontHeight, FollowsTheHeightRule) {
  const struct {
    s32 described, used;
  } cases[] = {{-24, 24}, {0, 18}, {30, 20}, {12, 12}, {20, 20}, {21, 20}, {-40, 40},
               {kLeast, kMost},  // no s32 holds its absolute value: the nearest one
               {-kMost, kMost}};
  for (const auto& c : cases) EXPECT_EQ(Font::HeightOf(c.described), c.used) << c.described;
}

// SetUp starts the UI with the standard descriptions and stops the test at once unless font 0
// could be made, so every test below can draw straight away.
class FontTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Start();
    font_ = Font::GetInst();
    ASSERT_TRUE(font_->HasFont());
  }
  Font* font_ = nullptr;
};

// The standard description holds two fonts: font 0 is 12 high, font 1 is 16 high, weight 700, char
// set 129. A failed InitFontTex(2) must leave the height at 12; only the later InitFontTex(1)
// changes it to 16, so the order of these checks matters.
TEST_F(FontTest, ReadsTheDescriptionsAndMakesFontZero) {
  EXPECT_EQ(font_->GetCount(), 2u);
  EXPECT_EQ(font_->GetHeight(), 12);
  FontInfo info;
  ASSERT_TRUE(font_->Find(1, info));
  EXPECT_EQ(info.Height, 16);
  EXPECT_EQ(info.Weight, 700);
  EXPECT_EQ(info.CharSet, 129);
  EXPECT_EQ(info.Facename, "NanumGothic");
  EXPECT_FALSE(font_->Find(2, info));
  EXPECT_FALSE(font_->InitFontTex(2));
  EXPECT_EQ(font_->GetHeight(), 12);
  EXPECT_TRUE(font_->InitFontTex(1));
  EXPECT_EQ(font_->GetHeight(), 16);
  EXPECT_NE(std::find(LogLines().begin(), LogLines().end(), "[Font] created."), LogLines().end());
}

TEST_F(FontTest, BrokenDescriptionFilesAreRefused) {
  uidesc::FontEntry font;
  font.face = "NanumGothic";
  struct Case {
    const char* name;
    std::string text;
    bool created;  // every described section was whole
    size_t count;
    bool has_font;
  };
  // rfind finds the last "Quality" key, so only the second of the two otherwise whole sections
  // loses its line.
  std::string missing_key = uidesc::FontDescIni({font, font});
  missing_key.erase(missing_key.rfind("Quality"), std::strlen("Quality = 0\r\n"));
  // Per case: what Create returns, how many fonts are counted, and whether one is usable. A
  // negative or missing count is accepted with no fonts; a huge count with no sections is refused;
  // a broken second section still leaves one font counted but none usable.
  const Case cases[] = {
      {"second section lacks a key", missing_key, false, 1, false},
      {"negative count", "[MainInfo]\r\nCount = -5\r\n", true, 0, false},
      {"huge count without sections", "[MainInfo]\r\nCount = 2000000000\r\n", false, 0, false},
      {"no count", "[Other]\r\nA = 1\r\n", true, 0, false},
      {"one font", uidesc::FontDescIni({font}), true, 1, true},
  };
  for (const Case& c : cases) {
    ui_test::WriteBytes("/Rc/Font/Case.ini", uidesc::Scrambled(c.text));
    char name[] = "/Rc/Font/Case.ini";
    // Destroy first so each case is read into an empty server rather than on top of the last one.
    font_->Destroy();
    EXPECT_EQ(font_->Create(name), c.created) << c.name;
    EXPECT_EQ(font_->GetCount(), c.count) << c.name;
    EXPECT_EQ(font_->HasFont(), c.has_font) << c.name;
    // Without a usable font, Render refuses to draw and returns false.
    if (!c.has_font) {
      EXPECT_FALSE(font_->Render(10.0f, 10.0f, kRed, "x")) << c.name << ": nothing to draw with";
    }
  }
  // DrainQuit tells whether the program was asked to end; none of the broken files may ask for
  // that.
  EXPECT_FALSE(DrainQuit()) << "a broken description is not fatal: " << ::testing::PrintToString(ErrLines());
}

// Write a description of one font of the given height and make it font 0.
void RemakeFontOfHeight(Font* font, s32 height) {
  // Only the height differs from the standard entry; the face is the one the standard fonts use.
  uidesc::FontEntry entry;
  entry.face = "NanumGothic";
  entry.height = height;
  ui_test::WriteBytes("/Rc/Font/Case.ini", uidesc::Scrambled(uidesc::FontDescIni({entry})));
  char name[] = "/Rc/Font/Case.ini";
  // Create is expected to succeed even when the face cannot be set to this height: the next test
  // sees one font counted and none usable.
  font->Destroy();
  EXPECT_TRUE(font->Create(name)) << height;
}

TEST_F(FontTest, AFontThatCannotBeMadeLeavesTheLogsSilent) {
  // The error count is taken first so only lines added by the remake are compared, and none may be
  // added.
  const size_t errors = ErrLines().size();
  RemakeFontOfHeight(font_, -100000);  // a size the face cannot be set to
  EXPECT_EQ(font_->GetCount(), 1u);
  EXPECT_FALSE(font_->HasFont());
  const std::vector<std::string> err = ErrLines();
  EXPECT_EQ(std::vector<std::string>(err.begin() + static_cast<std::ptrdiff_t>(errors), err.end()),
            std::vector<std::string>{});
  const std::vector<std::string> log = LogLines();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
            (std::vector<std::string>{"[Font] destroyed.", "[Font] created."}));
}

// An empty string draws nothing and Render returns false.
TEST_F(FontTest, LatinAndHangulLinesLandAtTheirPointInTheirColourWithAShadow) {
  BeginFrame();
  EXPECT_TRUE(font_->Render(100.0f, 100.0f, kRed, "Hello, world"));
  EXPECT_TRUE(font_->Render(100.0f, 200.0f, kGreen, kHangul));
  EXPECT_FALSE(font_->Render(100.0f, 300.0f, kRed, ""));
  EndFrame();
  const std::vector<uint32_t> frame = ReadFrame();
  Snapshot("font-lines", frame);

  const Box red = FindColour(frame, kRed, kText);
  ASSERT_FALSE(red.Empty());
  // The line starts within 3 pixels right of x 100 and from y 100 downward; with font 0 at 12
  // pixels its bottom stays above y 112.
  EXPECT_GE(red.left, 100);
  EXPECT_LE(red.left, 103);
  EXPECT_GE(red.top, 100);
  EXPECT_LT(red.bottom, 112);
  EXPECT_NEAR(red.right - red.left + 1, font_->GetTextWidth("Hello, world"), 3);
  const Box green = FindColour(frame, kGreen, kText);
  ASSERT_FALSE(green.Empty());
  EXPECT_GE(green.left, 100);
  EXPECT_GE(green.top, 200);
  EXPECT_LT(green.bottom, 212);
  EXPECT_GT(font_->GetTextWidth(kHangul), 12);
  // The shadow: black one pixel down and right of the text, on grey.
  const Box shadow = FindColour(frame, kShadow, 40);
  ASSERT_FALSE(shadow.Empty());
  EXPECT_GE(shadow.left, 101);
  EXPECT_GE(shadow.top, 101);
  EXPECT_LE(shadow.right, std::max(red.right, green.right) + 1);
  EXPECT_LE(shadow.bottom, green.bottom + 1);
  EXPECT_GT(shadow.bottom, green.bottom - 3);
}

// Each Hangul character draws its own outline, whichever face the
// description names: a Latin-only one gives way to a face covering Korean.
TEST_F(FontTest, HangulIsDrawnInItsOwnOutlinesWhateverFaceIsNamed) {
  // One face covers Korean and one covers only Latin; both must yield real Hangul outlines.
  const char* const faces[] = {"NanumGothic", "DejaVu Sans"};
  for (const char* face : faces) {
    uidesc::FontEntry entry;
    entry.height = 16;
    entry.face = face;
    ui_test::WriteFontDesc({entry}, "/Rc/Font/OneFace.ini");
    char name[] = "/Rc/Font/OneFace.ini";
    font_->Destroy();
    ASSERT_TRUE(font_->Create(name)) << face;
    BeginFrame();
    EXPECT_TRUE(font_->Render(100.0f, 100.0f, kGreen, kHan));
    EXPECT_TRUE(font_->Render(300.0f, 100.0f, kRed, kGeul));
    EXPECT_TRUE(font_->Render(100.0f, 200.0f, kYellow, "Latin"));
    EndFrame();
    const std::vector<uint32_t> frame = ReadFrame();
    // The snapshot name is chosen from the face's first letter, 'N' for the Korean-covering face.
    Snapshot(std::string("font-hangul-") + (face[0] == 'N' ? "nanum" : "latin-only"), frame);
    const auto han = GlyphShapeOf(frame, kGreen);
    const auto geul = GlyphShapeOf(frame, kRed);
    EXPECT_GT(han.size(), 20u) << face;
    EXPECT_GT(geul.size(), 20u) << face;
    // A face lacking both characters draws the same box for each, so equal shapes would mean
    // boxes.
    EXPECT_NE(han, geul) << face << ": two Hangul characters drawn alike are boxes, not glyphs";
    EXPECT_FALSE(FindColour(frame, kYellow, kText).Empty()) << face << ": the covering face draws Latin too";
  }
}

TEST_F(FontTest, BlackTextHasNoShadowAndTheRightEdgeClips) {
  BeginFrame();
  // With a shadow the box would reach one pixel past the text's width; being narrower shows none
  // was drawn.
  EXPECT_TRUE(font_->Render(10.0f, 50.0f, kShadow, "Black"));
  EndFrame();
  const Box black = FindColour(ReadFrame(), kShadow, 40);
  ASSERT_FALSE(black.Empty());
  EXPECT_LT(black.right, 10 + font_->GetTextWidth("Black")) << "a black text has no shadow";
  BeginFrame();
  // From x 770 the text runs past the screen, so its pixels must stop at the last column, 799.
  EXPECT_TRUE(font_->Render(770.0f, 400.0f, kYellow, "clipped at the edge"));
  EndFrame();
  const std::vector<uint32_t> frame = ReadFrame();
  const Box yellow = FindColour(frame, kYellow, kText);
  ASSERT_FALSE(yellow.Empty());
  EXPECT_GE(yellow.left, 770);
  EXPECT_LE(yellow.right, 799);
}

TEST_F(FontTest, AdjustedLinesAreCentredInTheirRow) {
  BeginFrame();
  // Font 0 is 12 high, so in a row of 16 it moves down (16 - 12) / 2 = 2 to y 102; in a row of 10
  // it is not moved up and starts at y 300.
  EXPECT_TRUE(font_->Render_Adjust(50.0f, 100.0f, kRed, "Row", 16));  // 12 in 16: from y 102
  EXPECT_TRUE(font_->Render_Adjust(50.0f, 300.0f, kGreen, "Row", 10));  // a smaller row: from y 300
  EndFrame();
  const std::vector<uint32_t> frame = ReadFrame();
  const Box red = FindColour(frame, kRed, kText);
  const Box green = FindColour(frame, kGreen, kText);
  ASSERT_FALSE(red.Empty());
  ASSERT_FALSE(green.Empty());
  // Traced: red starts 2 lower in its row than green, so red.top - 100 equals green.top - 300 + 2.
  EXPECT_EQ(red.top - 100, green.top - 300 + 2);
}

TEST_F(FontTest, TooltipBoxesSitBelowOrAboveAndLeftOrRightOfThePoint) {
  // Lines of 4, 10 and 7 bytes at height 12: 60 x 42.
  const char block[ Font::kMultiBlockSize] = "abcd\0abcdefghij\0abcdefg\0";
  struct Case {
    float x, y;
    int box_left, box_top, box_right, box_bottom;
  } cases[] = {{100, 100, 100, 120, 170, 172}, {100, 560, 100, 508, 170, 560}, {760, 100, 690, 120, 760, 172}};
  int n = 0;
  for (const Case& c : cases) {
    BeginFrame(0xFFFFFFFF);
    // Blending on and a vertex format set before the call, blending off after, so the box's
    // translucency shows on the white ground.
    SvrD3D::GetInst()->Get3DDev()->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 1);
    SvrD3D::GetInst()->Get3DDev()->SetVertexFormat(0x144);
    EXPECT_TRUE(font_->Render_Multi(c.x, c.y, block, kYellow));
    SvrD3D::GetInst()->Get3DDev()->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 0);
    EndFrame();
    const std::vector<uint32_t> frame = ReadFrame();
    if (n++ == 0) Snapshot("font-tooltip", frame);
    // The box darkens the white ground: translucent black, denser at its top.
    const uint32_t top_row = At(frame, (c.box_left + c.box_right) / 2, c.box_top + 1);
    EXPECT_LT(gfx_test::ToRgb(top_row).r, 0x50) << c.x << "," << c.y;
    EXPECT_EQ(At(frame, c.box_left - 2, c.box_top + 1) & 0xFFFFFF, 0xFFFFFFu) << c.x << "," << c.y;
    EXPECT_EQ(At(frame, (c.box_left + c.box_right) / 2, c.box_top - 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(At(frame, (c.box_left + c.box_right) / 2, c.box_bottom + 1) & 0xFFFFFF, 0xFFFFFFu);
    const Box text = FindColour(frame, kYellow, kText);
    ASSERT_FALSE(text.Empty());
    EXPECT_GE(text.left, c.box_left + 4);
    EXPECT_LE(text.right, c.box_right);
    EXPECT_GE(text.top, c.box_top);
    EXPECT_LE(text.bottom, c.box_bottom + 2);
  }
}

TEST_F(FontTest, ATooltipShowsAtMostTwentyLines) {
  char block[Font::kMultiBlockSize] = {};
  // Each 'x' sits at an even index with a zero after it, giving 25 one-character lines; the
  // zero-filled rest ends the block after the 25th.
  for (int i = 0; i < 25; ++i) block[i * 2] = 'x';  // 25 one-character lines
  BeginFrame(0xFFFFFFFF);
  SvrD3D::GetInst()->Get3DDev()->SetVertexFormat(0x144);
  SvrD3D::GetInst()->Get3DDev()->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 1);
  EXPECT_TRUE(font_->Render_Multi(10.0f, 10.0f, block, kRed));
  SvrD3D::GetInst()->Get3DDev()->SetRenderState(plat::gfx::RenderState::kAlphaBlendEnable, 0);
  EndFrame();
  const std::vector<uint32_t> frame = ReadFrame();
  Snapshot("font-tooltip-lines", frame);
  const Box text = FindColour(frame, kRed, kText);
  ASSERT_FALSE(text.Empty());
  // 20 lines of 14 pixels from y 35.
  EXPECT_LT(text.bottom, 35 + 20 * 14 + 2);
  // A bottom past 19 lines but within 20 shows the 20th line drew and the 21st did not.
  EXPECT_GT(text.bottom, 35 + 19 * 14);
}

class ProjectedNames : public FontTest {
 protected:
  // The eye at z -100 looks at the origin with an identity world, so RenderID can project points
  // onto the screen.
  void SetUp() override {
    FontTest::SetUp();
    Mat4x4 view, projection, world;
    view.SetView(Vec3D(0.0f, 0.0f, -100.0f), Vec3D(0.0f, 0.0f, 0.0f));
    projection.SetProjection(1.0f, 1000.0f, 1.0f, 0.75f);
    SvrPLine::GetInst()->SetTM(SvrPLine::kWorld, &world);
    SvrPLine::GetInst()->SetTM(SvrPLine::kView, &view);
    SvrPLine::GetInst()->SetTM(SvrPLine::kProjection, &projection);
  }
};

// The largest heights a description can give reach every kind of line:
// their rectangles and boxes stay within the integers (the sanitized build
// checks).
TEST_F(ProjectedNames, EveryKindOfLineDrawsAtTheLargestHeights) {
  // Both described heights become kMost, so every drawing call below works with the largest height
  // there is.
  for (s32 described : {kLeast, -kMost}) {
    SCOPED_TRACE(described);
    RemakeFontOfHeight(font_, described);
    ASSERT_TRUE(font_->HasFont());
    EXPECT_EQ(font_->GetHeight(), kMost);
    char block[Font::kMultiBlockSize] = {};
    // 100 'x' followed by zeros: one long line in the block.
    std::memset(block, 'x', 100);
    BeginFrame();
    EXPECT_TRUE(font_->Render(10.0f, 10.0f, kRed, "line"));
    EXPECT_TRUE(font_->Render_Adjust(10.0f, -10.0f, kRed, "row", 16));
    EXPECT_TRUE(font_->Render_Multi(10.0f, 10.0f, block, kRed));
    EXPECT_TRUE(font_->RenderID(Vec3D(0.0f, 0.0f, 0.0f), kRed, "Name", nullptr));
    EndFrame();
  }
}

TEST_F(ProjectedNames, ANameIsCentredOverItsPointAndChatReplacesIt) {
  BeginFrame();
  // The look-at point projects to the screen's centre: sx 370, sy 300.
  EXPECT_TRUE(font_->RenderID(Vec3D(0.0f, 0.0f, 0.0f), kRed, "Name", nullptr));
  // The chat replaces the name: the green box is centred on 400 and as wide as "short chat" alone,
  // so "Hidden" is not drawn.
  EXPECT_TRUE(font_->RenderID(Vec3D(0.0f, -30.0f, 0.0f), kGreen, "Hidden", "short chat"));
  // An empty name draws nothing and returns false.
  EXPECT_FALSE(font_->RenderID(Vec3D(0.0f, 0.0f, 0.0f), kRed, "", nullptr));
  EndFrame();
  const std::vector<uint32_t> frame = ReadFrame();
  Snapshot("font-names", frame);
  const Box red = FindColour(frame, kRed, kText);
  ASSERT_FALSE(red.Empty());
  // The name's box is centred between x 360 and 450, that is on 405, and starts at or below y 300.
  EXPECT_NEAR((red.left + red.right) / 2.0, (360 + 450) / 2.0, 3.0);
  EXPECT_GE(red.top, 300);
  const Box green = FindColour(frame, kGreen, kText);
  ASSERT_FALSE(green.Empty());
  EXPECT_NEAR((green.left + green.right) / 2.0, (320 + 480) / 2.0, 3.0);
  EXPECT_NEAR(green.right - green.left + 1, font_->GetTextWidth("short chat"), 3);
}

TEST_F(ProjectedNames, LongChatIsLeftAlignedAndOffScreenPointsDrawNothing) {
  BeginFrame();
  // 25 characters, longer than "short chat"; such a chat starts near x 320 instead of being
  // centred.
  const char* long_chat = "a chat line of 25 chars..";
  ASSERT_EQ(std::strlen(long_chat), 25u);
  EXPECT_TRUE(font_->RenderID(Vec3D(0.0f, 0.0f, 0.0f), kRed, "Name", long_chat));
  // A point at x 500 falls off the screen, so RenderID returns false and draws nothing.
  EXPECT_FALSE(font_->RenderID(Vec3D(500.0f, 0.0f, 0.0f), kGreen, "Far right", nullptr));
  EndFrame();
  const std::vector<uint32_t> frame = ReadFrame();
  const Box red = FindColour(frame, kRed, kText);
  ASSERT_FALSE(red.Empty());
  EXPECT_GE(red.left, 320);
  EXPECT_LE(red.left, 322);
  EXPECT_TRUE(FindColour(frame, kGreen, kText).Empty());
}

TEST_F(ProjectedNames, ANameBehindTheCameraIsNotDrawn) {
  // Behind the eye: dividing by its negative w would mirror it onto the
  // screen near the centre.
  BeginFrame();
  // Both points, one behind the eye and one at it, must return false, the second even with chat to
  // draw.
  EXPECT_FALSE(font_->RenderID(Vec3D(5.0f, 5.0f, -200.0f), kRed, "Behind", nullptr));
  EXPECT_FALSE(font_->RenderID(Vec3D(0.0f, 0.0f, -100.0f), kRed, "AtTheEye", "chat"));
  EndFrame();
  const std::vector<uint32_t> frame = ReadFrame();
  Snapshot("font-behind-camera", frame);
  // No red pixel anywhere, so neither point was mirrored onto the screen.
  EXPECT_TRUE(FindColour(frame, kRed, kText).Empty());
}

}  // namespace
