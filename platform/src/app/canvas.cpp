// app::Canvas: drawing of dialogs into an ARGB8888 surface with an origin and a clip.
#include "platform/app/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/app/bitmap.h"
#include "app/font_library.h"
#include "app/native_types.h"
#include "platform/app/font.h"
#include "platform/sys/text.h"

namespace plat::app {
namespace {

// Forces the top byte to 0xFF so fills always write opaque pixels.
Uint32 Opaque(Color color) { return 0xFF000000u | color.rgb; }

Rect ClampedOverlap(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // With no overlap, the result collapses to zero size instead of going negative. For example,
  // (0,0,10,10) and (20,0,30,10) give left 20 and right 20.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// The lines a DrawText call sets, before placing them.
std::vector<std::string> LinesFor(const Font& font, std::string_view cp949, int width, uint32_t flags) {
  if (flags & text::kWordWrap) return font.WrapLines(cp949, width);
  // Multi-line text is wrapped with a width of 2^30 pixels, far beyond any box, in place of the
  // box width.
  if (flags & text::kMultiLine) return font.WrapLines(cp949, 1 << 30);
  std::string line(cp949);
  // A single-line draw drops CR and LF, joining the pieces around them.
  line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }), line.end());
  return {line};
}

}  // namespace

Canvas::Canvas() = default;

Canvas::~Canvas() {
  if (surface_ != nullptr) SDL_FreeSurface(Sdl(surface_));
}

bool Canvas::Resize(int width, int height) {
  // Sizes are clamped to at least 1, so Resize(0, 0) makes a 1x1 surface.
  width = std::max(width, 1);
  height = std::max(height, 1);
  // At the same size, the surface, its pixels and the current region are kept as they are.
  if (surface_ != nullptr && Sdl(surface_)->w == width && Sdl(surface_)->h == height) return true;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // On failure, the old surface and its contents stay in place.
  if (surface == nullptr) return false;
  if (surface_ != nullptr) SDL_FreeSurface(Sdl(surface_));
  surface_ = AsNative(surface);
  // A new surface starts filled with the face colour and with the whole surface as its region.
  SDL_FillRect(Sdl(surface_), nullptr, Opaque(colors::kFace));
  ResetRegion();
  return true;
}

int Canvas::Width() const { return surface_ != nullptr ? Sdl(surface_)->w : 0; }
int Canvas::Height() const { return surface_ != nullptr ? Sdl(surface_)->h : 0; }

void Canvas::SetRegion(Point origin, const Rect& clip) {
  origin_ = origin;
  // Only the clip is clamped to the surface; the origin may lie anywhere.
  clip_ = ClampedOverlap(clip, Rect{0, 0, Width(), Height()});
  ApplyClip();
}

void Canvas::ResetRegion() { SetRegion(Point{0, 0}, Rect{0, 0, Width(), Height()}); }

void Canvas::ApplyClip() {
  if (surface_ == nullptr) return;
  // clip_ is in surface coordinates, which is what SDL_SetClipRect expects.
  const SDL_Rect clip{clip_.left, clip_.top, clip_.Width(), clip_.Height()};
  SDL_SetClipRect(Sdl(surface_), &clip);
}

Canvas::ClipScope::ClipScope(Canvas& canvas, const Rect& rect) : canvas_(canvas), saved_(canvas.clip_) {
  // The rectangle is origin-relative. Intersecting it with the saved clip means a scope can only
  // narrow the clip, and the destructor restores it, so nested scopes unwind in order.
  canvas_.clip_ = ClampedOverlap(saved_, canvas_.ToCanvas(rect));
  canvas_.ApplyClip();
}

Canvas::ClipScope::~ClipScope() {
  canvas_.clip_ = saved_;
  canvas_.ApplyClip();
}

Rect Canvas::ToCanvas(const Rect& rect) const {
  // For example, origin (10,20) turns (0,0,5,5) into (10,20,15,25).
  return Rect{rect.left + origin_.x, rect.top + origin_.y, rect.right + origin_.x, rect.bottom + origin_.y};
}

void Canvas::Fill(const Rect& rect, Color color) {
  // Empty or inverted rectangles draw nothing; SDL's clip rectangle limits the rest.
  if (surface_ == nullptr || rect.Width() <= 0 || rect.Height() <= 0) return;
  const Rect r = ToCanvas(rect);
  SDL_Rect area{r.left, r.top, r.Width(), r.Height()};
  SDL_FillRect(Sdl(surface_), &area, Opaque(color));
}

// Lines are half-open: x1 and y1 are excluded.
void Canvas::HorizontalLine(int x0, int x1, int y, Color color) { Fill(Rect{x0, y, x1, y + 1}, color); }

void Canvas::VerticalLine(int x, int y0, int y1, Color color) { Fill(Rect{x, y0, x + 1, y1}, color); }

void Canvas::Frame(const Rect& rect, Color color) {
  HorizontalLine(rect.left, rect.right, rect.top, color);
  // The bottom and right sides sit on row bottom-1 and column right-1, inside the rectangle.
  HorizontalLine(rect.left, rect.right, rect.bottom - 1, color);
  VerticalLine(rect.left, rect.top, rect.bottom, color);
  VerticalLine(rect.right - 1, rect.top, rect.bottom, color);
}

void Canvas::DottedFrame(const Rect& rect, Color color) {
  // Every second pixel is drawn, starting at the left and top edges.
  for (int x = rect.left; x < rect.right; x += 2) {
    Fill(Rect{x, rect.top, x + 1, rect.top + 1}, color);
    Fill(Rect{x, rect.bottom - 1, x + 1, rect.bottom}, color);
  }
  for (int y = rect.top; y < rect.bottom; y += 2) {
    Fill(Rect{rect.left, y, rect.left + 1, y + 1}, color);
    Fill(Rect{rect.right - 1, y, rect.right, y + 1}, color);
  }
}

void Canvas::DrawEdge(const Rect& rect, Edge edge) {
  // Each edge is two one-pixel bevels: top-left colour, bottom-right colour.
  struct Bevel {
    Color top_left;
    Color bottom_right;
  };
  Bevel outer{};
  Bevel inner{};
  switch (edge) {
    case Edge::kRaised:
      outer = {colors::kHighlight, colors::kDarkShadow};
      inner = {colors::kLight, colors::kShadow};
      break;
    case Edge::kSunken:
      outer = {colors::kShadow, colors::kHighlight};
      inner = {colors::kDarkShadow, colors::kLight};
      break;
    case Edge::kPressed:
      outer = {colors::kDarkShadow, colors::kDarkShadow};
      inner = {colors::kShadow, colors::kShadow};
      break;
    case Edge::kEtched:
      outer = {colors::kShadow, colors::kHighlight};
      inner = {colors::kHighlight, colors::kShadow};
      break;
  }
  Rect r = rect;
  for (const Bevel& bevel : {outer, inner}) {
    // Top-left lines stop one pixel short, so the bottom-right colour owns the top-right and
    // bottom-left corners. For (0,0,10,10), the top line covers x 0-8 and the right line covers
    // x=9 for y 0-9.
    HorizontalLine(r.left, r.right - 1, r.top, bevel.top_left);
    VerticalLine(r.left, r.top, r.bottom - 1, bevel.top_left);
    HorizontalLine(r.left, r.right, r.bottom - 1, bevel.bottom_right);
    VerticalLine(r.right - 1, r.top, r.bottom, bevel.bottom_right);
    // The inner bevel is drawn one pixel inside the outer one.
    r = Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
}

void Canvas::DrawBitmap(const DialogBitmap& bitmap, Point at) {
  if (surface_ == nullptr || !bitmap.Valid()) return;
  SDL_Rect dest{at.x + origin_.x, at.y + origin_.y, bitmap.Width(), bitmap.Height()};
  // The blit uses the bitmap's own blend mode and colour key, and is limited by the canvas clip.
  SDL_BlitSurface(SurfaceOf(bitmap), nullptr, Sdl(surface_), &dest);
}

void Canvas::DrawTextAt(const Font& font, std::string_view cp949, Point at, Color color) {
  // A loaded font means the font library is open.
  if (surface_ == nullptr || cp949.empty() || !font.Loaded()) return;
  // The font library takes UTF-8, so the CP949 text is converted first.
  const std::string utf8 = sys::Cp949ToUtf8(cp949);
  SDL_Surface* rendered =
      fonts::Faces().RenderUTF8_Blended(FaceOf(font), utf8.c_str(), SDL_Color{color.R(), color.G(), color.B(), 255});
  if (rendered == nullptr) return;
  SDL_Rect dest{at.x + origin_.x, at.y + origin_.y, rendered->w, rendered->h};
  SDL_BlitSurface(rendered, nullptr, Sdl(surface_), &dest);
  // The rendered text surface is freed right after it is blitted.
  SDL_FreeSurface(rendered);
}

int Canvas::DrawText(const Font& font, std::string_view cp949, const Rect& box, Color color, uint32_t flags) {
  const std::vector<std::string> lines = LinesFor(font, cp949, box.Width(), flags);
  const int line_height = font.Height();
  // The answer is the lines times the line height, even when the text spills past the box. Only
  // the canvas clip limits drawing.
  const int used = static_cast<int>(lines.size()) * line_height;
  int y = box.top;
  // For example, a box 20 high holding one 12-pixel line starts at top+4. Taller text gets a
  // negative offset and starts above the box.
  if (flags & text::kVCenter) y = box.top + (box.Height() - used) / 2;
  for (const std::string& line : lines) {
    const int width = font.TextWidth(line);
    int x = box.left;
    if (flags & text::kCenter) x = box.left + (box.Width() - width) / 2;
    // kRight is tested after kCenter, so it wins when both flags are set.
    if (flags & text::kRight) x = box.right - width;
    DrawTextAt(font, line, Point{x, y}, color);
    y += line_height;
  }
  return used;
}

DialogImage Canvas::Snapshot() const {
  DialogImage image;
  if (surface_ == nullptr) return image;
  image.width = Sdl(surface_)->w;
  image.height = Sdl(surface_)->h;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  // Rows are copied into a packed width*height array, dropping any padding in the surface pitch.
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(image.pixels.data() + static_cast<size_t>(y) * image.width,
                static_cast<const uint8_t*>(Sdl(surface_)->pixels) + static_cast<size_t>(y) * Sdl(surface_)->pitch,
                static_cast<size_t>(image.width) * 4);
  }
  return image;
}

}  // namespace plat::app
