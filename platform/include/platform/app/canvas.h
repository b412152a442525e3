#pragma once
// Where dialogs and their controls draw: a 32-bit ARGB picture in memory with
// a current region (an origin and a clip rectangle), so that each control draws
// in its own client coordinates. The dialog shows the picture in its desktop
// window; tests read it back.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/win/window.h"

namespace plat::app {

// The display layer's picture; only the platform looks inside.
struct NativeSurface;

class DialogBitmap;
class Font;

using win::Point;
using win::Rect;

// 0xRRGGBB, always opaque.
struct Color {
  uint32_t rgb = 0;
  constexpr uint8_t R() const { return static_cast<uint8_t>(rgb >> 16); }
  constexpr uint8_t G() const { return static_cast<uint8_t>(rgb >> 8); }
  constexpr uint8_t B() const { return static_cast<uint8_t>(rgb); }
  constexpr bool operator==(const Color& o) const { return rgb == o.rgb; }
};

// The classic three-dimensional scheme of dialogs.
namespace colors {
constexpr Color kFace{0xD4D0C8};
constexpr Color kHighlight{0xFFFFFF};
constexpr Color kLight{0xD4D0C8};
constexpr Color kShadow{0x808080};
constexpr Color kDarkShadow{0x404040};
constexpr Color kWindow{0xFFFFFF};
constexpr Color kText{0x000000};
constexpr Color kGrayText{0x808080};
constexpr Color kSelection{0x0A246A};
constexpr Color kSelectionText{0xFFFFFF};
}  // namespace colors

// DrawText placement.
namespace text {
constexpr uint32_t kLeft = 0x0;
constexpr uint32_t kCenter = 0x1;
constexpr uint32_t kRight = 0x2;
constexpr uint32_t kVCenter = 0x4;    // single line: centred in the box's height
constexpr uint32_t kWordWrap = 0x8;   // lines broken to the box's width
constexpr uint32_t kMultiLine = 0x10;  // line breaks kept, no wrapping
}  // namespace text

enum class Edge {
  kRaised,       // buttons
  kSunken,       // edits, check boxes, a pressed button
  kPressed,      // a pressed push button: one dark line
  kEtched,       // group boxes
};

// A copy of drawn pixels, 0xAARRGGBB row by row from the top.
struct PLATFORM_API DialogImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<size_t>(y) * width + x];
  }
};

class PLATFORM_API Canvas {
 public:
  Canvas();
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Keeps the picture when the size is the same; false when no memory.
  bool Resize(int width, int height);
  int Width() const;
  int Height() const;

  // The region everything below draws in: coordinates are relative to
  // `origin` and clipped to `clip` (both in canvas pixels, clip further cut to
  // the canvas). Reset: the whole canvas.
  void SetRegion(Point origin, const Rect& clip);
  void ResetRegion();
  Point Origin() const { return origin_; }
  Rect Clip() const { return clip_; }

  // Narrows the clip to a rectangle in the current coordinates while it lives.
  class PLATFORM_API ClipScope {
   public:
    ClipScope(Canvas& canvas, const Rect& rect);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

   private:
    Canvas& canvas_;
    Rect saved_;
  };

  void Fill(const Rect& rect, Color color);
  void Frame(const Rect& rect, Color color);  // one pixel inside the rectangle
  void DottedFrame(const Rect& rect, Color color);  // the focus rectangle
  void DrawEdge(const Rect& rect, Edge edge);  // two pixels inside the rectangle
  void HorizontalLine(int x0, int x1, int y, Color color);  // x0 <= x < x1
  void VerticalLine(int x, int y0, int y1, Color color);
  // At its own size; alpha blends, a key colour is left out.
  void DrawBitmap(const DialogBitmap& bitmap, Point at);
  // Code page 949 text in a box, placed by text:: flags; answers the height used.
  int DrawText(const Font& font, std::string_view cp949, const Rect& box, Color color, uint32_t flags);
  // One line at a point (its top left), nothing clipped but by the region.
  void DrawTextAt(const Font& font, std::string_view cp949, Point at, Color color);

  DialogImage Snapshot() const;
  NativeSurface* Native() const { return surface_; }

 private:
  Rect ToCanvas(const Rect& rect) const;
  void ApplyClip();

  NativeSurface* surface_ = nullptr;  // owned, ARGB8888
  Point origin_;
  Rect clip_;
};

}  // namespace plat::app
