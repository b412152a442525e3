// Static text, group boxes and pictures.
#include "platform/app/static_controls.h"

#include <string>
#include <utility>

#include "platform/app/font.h"
#include "platform/app/resources.h"

namespace plat::app {
namespace {

// The x offset of the group title; the break in the frame's top line starts 2 pixels before the
// title and ends 2 pixels after it.
constexpr int kGroupTitleIndent = 8;

// Center is tested first, so a control carrying both center and right styles is centred.
uint32_t AlignmentOf(const Control& control) {
  if (control.HasStyle(ctl::kCenter)) return text::kCenter;
  if (control.HasStyle(ctl::kRight)) return text::kRight;
  return text::kLeft;
}

}  // namespace

void StaticText::Paint(Canvas& canvas) {
  // Disabled controls draw in grey, and the text always wraps within the client rectangle.
  const Color color = IsEnabledWindow() ? colors::kText : colors::kGrayText;
  canvas.DrawText(GetFont(), GetText(), GetClientRect(), color, AlignmentOf(*this) | text::kWordWrap);
}

void GroupBox::Paint(Canvas& canvas) {
  const Rect client = GetClientRect();
  const std::string title = GetText();
  const int text_height = GetFont().Height();
  // The frame starts half a line down so its top edge runs through the middle of the title: with a
  // font height of 16, the top line sits 8 pixels below the client top.
  const Rect frame{client.left, client.top + text_height / 2, client.right, client.bottom};
  const int gap_left = kGroupTitleIndent - 2;
  // With no title the gap closes and the top line is unbroken. A title 40 pixels wide leaves the
  // line broken from 6 to 50.
  const int gap_right = title.empty() ? gap_left : kGroupTitleIndent + GetFont().TextWidth(title) + 2;
  // The etched frame, its top line broken where the title sits.
  canvas.HorizontalLine(frame.left, frame.left + gap_left, frame.top, colors::kShadow);
  canvas.HorizontalLine(frame.left + gap_right, frame.right - 1, frame.top, colors::kShadow);
  canvas.HorizontalLine(frame.left + 1, frame.left + gap_left, frame.top + 1, colors::kHighlight);
  canvas.HorizontalLine(frame.left + gap_right, frame.right - 2, frame.top + 1, colors::kHighlight);
  canvas.VerticalLine(frame.left, frame.top, frame.bottom - 1, colors::kShadow);
  canvas.VerticalLine(frame.left + 1, frame.top + 1, frame.bottom - 2, colors::kHighlight);
  canvas.HorizontalLine(frame.left, frame.right - 1, frame.bottom - 2, colors::kShadow);
  canvas.HorizontalLine(frame.left, frame.right, frame.bottom - 1, colors::kHighlight);
  canvas.VerticalLine(frame.right - 2, frame.top, frame.bottom - 1, colors::kShadow);
  canvas.VerticalLine(frame.right - 1, frame.top, frame.bottom, colors::kHighlight);
  const Color color = IsEnabledWindow() ? colors::kText : colors::kGrayText;
  canvas.DrawTextAt(GetFont(), title, Point{kGroupTitleIndent, client.top}, color);
}

void Picture::OnCreated() {
  // A missing resource yields a null bitmap from LoadBitmapResource, and the picture then keeps
  // its size.
  if (!Row().bitmap.IsNull()) SetBitmap(LoadBitmapResource(Row().bitmap));
}

void Picture::SetBitmap(DialogBitmap bitmap) {
  // Only a valid bitmap resizes the control to its own size, but the control is repainted in every
  // case.
  bitmap_ = std::move(bitmap);
  if (bitmap_.Valid()) SizeTo(bitmap_.Width(), bitmap_.Height());
  Invalidate();
}

// The bitmap is drawn unscaled at the top-left corner.
void Picture::Paint(Canvas& canvas) { canvas.DrawBitmap(bitmap_, Point{0, 0}); }

}  // namespace plat::app
