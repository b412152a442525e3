#pragma once
// Writers of the interface's description files and cursor pictures: the
// font description (INI: [MainInfo] Count, "Font_%d" sections), the cursor
// description (INI: "Cursor_%d" sections with HotSpotX, HotSpotY, TGA0) and
// 32 x 32 TGA cursor pictures drawn from a few shapes. Texts come out with
// CR LF line ends, plain or in the scrambled text container.
#include <cstdint>
#include <string>
#include <vector>

#include "ImageWriters.h"

namespace uidesc {

struct FontEntry {
  int height = 12;
  int width = 0;
  int escapement = 0;
  int weight = 400;
  int orientation = 0;
  int italic = 0;
  int underline = 0;
  int strike_out = 0;
  int char_set = 129;
  int out_precision = 0;
  int clip_precision = 0;
  int quality = 0;
  int pitch_and_family = 0;
  std::string face;
};

struct CursorEntry {
  int hot_x = 0;
  int hot_y = 0;
  std::string picture;  // path from the base directory
};

std::string FontDescIni(const std::vector<FontEntry>& fonts);
std::string CursorDescIni(const std::vector<CursorEntry>& cursors);
// The text in the scrambled container the engine's parsers read.
imagewrite::Bytes Scrambled(const std::string& text);

// Cursor picture shapes.
enum class Shape { kArrow, kHand, kSword, kCross, kRing, kTalk, kGrab, kForbidden };
constexpr int kShapeCount = 8;
constexpr uint32_t kCursorExtent = 32;
// The shape in `argb` with a black outline on transparent ground.
imagewrite::Bitmap CursorPicture(Shape shape, uint32_t argb);
// Where each shape's hot spot lies.
void HotSpotOf(Shape shape, int* x, int* y);

// Pictures of the loading screen and the compass, by name: "backdrop" (a
// dark blue ground with a lighter band), "bar" (a red progress bar), "dial"
// (a compass ring with four marks on transparent ground), "needle" (an arrow
// pointing up), "spin1" and "spin2" (the two frames of a turning wheel).
// False for another name or a zero extent.
bool Picture(const std::string& name, uint32_t width, uint32_t height, imagewrite::Bitmap* out);

}  // namespace uidesc
