// app::EditControl: typing, caret, selection, scrolling and drawing of edits.
#include "platform/app/edit_control.h"

#include <algorithm>
#include <cstdlib>

#include "platform/app/font.h"
#include "platform/sys/text.h"
#include "platform/win/clipboard.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"

namespace plat::app {
namespace {

namespace vk = win::vk;

constexpr char kPasswordMask = '*';
constexpr int kBorder = 2;   // the sunken edge
constexpr int kTextMargin = 1;   // between the edge and the text
constexpr int kWheelLines = 3;
constexpr int kMinimumThumb = 8;

bool ShiftHeld() { return win::GetKeyState(vk::kShift) < 0; }
bool ControlHeld() { return win::GetKeyState(vk::kControl) < 0; }

// A small filled triangle pointing up or down, centred in `box`.
void DrawArrow(Canvas& canvas, const Rect& box, bool up, Color color) {
  // Draws four rows whose half widths run 0 to 3, so the rows are 1, 3, 5 and 7 pixels wide. For
  // an up arrow the one-pixel tip is the top row.
  const int cx = box.left + box.Width() / 2;
  const int cy = box.top + box.Height() / 2;
  for (int row = 0; row < 4; ++row) {
    const int half = up ? row : 3 - row;
    canvas.HorizontalLine(cx - half, cx + half + 1, cy - 2 + row, color);
  }
}

}  // namespace

void EditControl::OnCreated() {
  // A template limit of zero or below goes in as zero, which the buffer turns into its default
  // limit.
  buffer_.SetLimit(Row().text_limit > 0 ? static_cast<size_t>(Row().text_limit) : 0);
  buffer_.SetDigitsOnly(HasStyle(ctl::kNumber));
  Sync();
}

void EditControl::SetLimitText(size_t bytes) { buffer_.SetLimit(bytes); }

void EditControl::Sync() {
  // Someone set the window text: the edit starts over with it, caret at the start.
  const std::string text = GetText();
  // buffer_ is a copy of the window text, and the public entry points call Sync first so text set
  // from outside is picked up. When the text is unchanged, the caret and scroll stay where they
  // are.
  if (text == buffer_.Text()) return;
  buffer_.SetText(text);
  buffer_.SetSelection(0, 0);
  scroll_x_ = 0;
  top_line_ = 0;
}

const EditBuffer& EditControl::Buffer() {
  Sync();
  return buffer_;
}

void EditControl::SetSel(size_t anchor, size_t caret) {
  Sync();
  buffer_.SetSelection(anchor, caret);
  KeepCaretInView();
  Invalidate();
}

std::string EditControl::DisplayedText() {
  Sync();
  return HasStyle(ctl::kPassword) ? buffer_.Masked(kPasswordMask) : buffer_.Text();
}

void EditControl::OnTabFocus() {
  Sync();
  buffer_.SelectAll();
  KeepCaretInView();
  Invalidate();
}

Rect EditControl::TextArea() const {
  const Rect client = GetClientRect();
  Rect area{client.left + kBorder + kTextMargin, client.top + kBorder, client.right - kBorder - kTextMargin,
            client.bottom - kBorder};
  if (IsMultiLine() && HasStyle(ctl::kVScroll)) area.right -= kScrollBarWidth - kTextMargin;
  return area;
}

Rect EditControl::ScrollBarArea() const {
  const Rect client = GetClientRect();
  return Rect{client.right - kBorder - kScrollBarWidth, client.top + kBorder, client.right - kBorder,
              client.bottom - kBorder};
}

int EditControl::PixelOf(size_t position) {
  // Measures the text before the position. For a password it measures one mask per character, the
  // same as what is drawn.
  const std::string shown = HasStyle(ctl::kPassword)
                                ? std::string(buffer_.CharIndex(position), kPasswordMask)
                                : buffer_.Text().substr(0, position);
  return GetFont().TextWidth(shown);
}

size_t EditControl::PositionAt(int x) {
  // The character boundary nearest to the point.
  size_t best = 0;
  // Every character boundary is measured, so this is quadratic in the text length. Ties keep the
  // earlier position because only a strictly closer distance wins. With characters 8 pixels wide
  // and x = 13, boundary 1 at 8 is 5 away and boundary 2 at 16 is 3 away, so 2 is chosen.
  int best_distance = std::abs(x);
  const std::string& text = buffer_.Text();
  for (size_t p = 0; p < text.size();) {
    p += sys::Cp949CharLength(text, p);
    const int distance = std::abs(PixelOf(p) - x);
    if (distance < best_distance) {
      best = p;
      best_distance = distance;
    }
  }
  return best;
}

void EditControl::KeepCaretInView() {
  // Multi-line edits scroll by top_line_ instead, so this method leaves them alone.
  if (IsMultiLine()) return;
  const int width = std::max(1, TextArea().Width());
  const int caret = PixelOf(buffer_.Caret());
  if (caret - scroll_x_ < 0) scroll_x_ = caret;
  // With a width of 100, a caret at pixel 150 and scroll 0, scroll becomes 51, which puts the
  // caret in column 99. The clamp then caps scroll at total - width + 1, which is 61 for a total
  // of 160, so 51 stays.
  if (caret - scroll_x_ > width - 1) scroll_x_ = caret - width + 1;
  // No empty space past the end while the text could fill it.
  const int total = PixelOf(buffer_.Text().size());
  scroll_x_ = std::max(0, std::min(scroll_x_, total - width + 1));
}

void EditControl::RestartCaret() {
  caret_on_ = true;
  // The blink restarts on every action, so the caret is visible right after a key or click.
  if (HasFocus()) SetTimer(kCaretTimer, kCaretBlinkMs);
  Invalidate();
}

void EditControl::AfterEdit(bool changed) {
  KeepCaretInView();
  RestartCaret();
  if (!changed) return;
  // The window text is updated from the buffer, so the next Sync finds them equal and keeps the
  // caret where it is.
  SetText(buffer_.Text());
  Notify(notify::kChange);  // last: the parent may end the dialog
}

void EditControl::OnChar(uint32_t ch, uint32_t, uint32_t) {
  // Only single-byte codes are taken; a two-byte character arrives as two calls. Nothing is typed
  // while TakesTyping is false.
  if (!TakesTyping() || ch > 0xFF) return;
  Sync();
  switch (buffer_.TypeByte(static_cast<uint8_t>(ch))) {
    case EditBuffer::Typed::kChanged:
      AfterEdit(true);
      break;
    case EditBuffer::Typed::kAtLimit:
      Notify(notify::kMaxText);
      break;
    case EditBuffer::Typed::kPending:
    case EditBuffer::Typed::kNotDigit:
    case EditBuffer::Typed::kIgnored:
      break;
  }
}

void EditControl::OnKeyDown(uint32_t key, uint32_t, uint32_t) {
  Sync();
  const int vk_code = static_cast<int>(key);
  // Multi-line edits only scroll with these keys; they have no caret to move and cannot be edited.
  // End scrolls by the full line count, which ScrollLines clamps to the last page.
  if (IsMultiLine()) {
    const int page = std::max(1, VisibleLineCount() - 1);
    switch (vk_code) {
      case vk::kUp: return ScrollLines(-1);
      case vk::kDown: return ScrollLines(1);
      case vk::kPrior: return ScrollLines(-page);
      case vk::kNext: return ScrollLines(page);
      case vk::kHome: return ScrollLines(-top_line_);
      case vk::kEnd: return ScrollLines(static_cast<int>(Lines().size()));
      default: return;
    }
  }
  if (ControlHeld() && (vk_code == 'C' || vk_code == 'X' || vk_code == 'V')) return OnClipboardKey(vk_code);
  const bool extend = ShiftHeld();
  bool changed = false;
  switch (vk_code) {
    case vk::kLeft: buffer_.MoveLeft(extend); break;
    case vk::kRight: buffer_.MoveRight(extend); break;
    case vk::kHome: buffer_.MoveHome(extend); break;
    case vk::kEnd: buffer_.MoveEnd(extend); break;
    case vk::kDelete:
      // Moving the caret is allowed when typing is not, but Delete needs TakesTyping.
      if (!TakesTyping()) return;
      changed = buffer_.Delete();
      break;
    default:
      return;
  }
  AfterEdit(changed);
}

void EditControl::OnClipboardKey(int letter) {
  // A password never leaves its box, not even through the clipboard.
  const bool may_copy = !HasStyle(ctl::kPassword) && buffer_.HasSelection();
  bool changed = false;
  switch (letter) {
    case 'C':
      if (may_copy) win::SetClipboardText(buffer_.SelectedText());
      return;
    case 'X':
      if (!may_copy || !TakesTyping()) return;
      // The clipboard is written before anything is erased, so a failed copy leaves the text
      // untouched.
      if (!win::SetClipboardText(buffer_.SelectedText())) return;  // nothing is lost
      changed = buffer_.EraseSelected();
      break;
    case 'V': {
      if (!TakesTyping()) return;
      const EditBuffer::Typed result = buffer_.Paste(win::GetClipboardText());
      if (result == EditBuffer::Typed::kAtLimit) Notify(notify::kMaxText);
      changed = result == EditBuffer::Typed::kChanged;
      break;
    }
    default:
      return;
  }
  AfterEdit(changed);
}

void EditControl::OnLButtonDown(uint32_t, Point point) {
  SetFocus();
  // Taking the focus may lead to this control being destroyed, so it is checked before anything
  // else.
  if (!Exists()) return;
  Sync();
  if (IsMultiLine()) {
    if (HasStyle(ctl::kVScroll) && ScrollBarArea().Contains(point)) ClickScrollBar(point);
    return;
  }
  // Converts the client x to a pixel in the text by removing the text area's left edge and adding
  // the horizontal scroll.
  buffer_.MoveTo(PositionAt(point.x - TextArea().left + scroll_x_), ShiftHeld());
  selecting_ = true;
  win::SetCapture(Handle());
  AfterEdit(false);
}

void EditControl::OnLButtonDblClk(uint32_t flags, Point point) { OnLButtonDown(flags, point); }

void EditControl::OnMouseMove(uint32_t, Point point) {
  if (!selecting_) return;
  buffer_.MoveTo(PositionAt(point.x - TextArea().left + scroll_x_), true);
  AfterEdit(false);
}

void EditControl::OnLButtonUp(uint32_t, Point) {
  if (!selecting_) return;
  selecting_ = false;
  win::ReleaseCapture();
}

bool EditControl::OnMouseWheel(uint32_t, int delta, Point) {
  if (!IsMultiLine()) return false;
  // One notch down gives ScrollLines(3). A delta smaller than a whole notch becomes 0 through
  // integer division and does not scroll.
  ScrollLines(-delta / win::msg::kWheelDelta * kWheelLines);
  return true;
}

void EditControl::OnSetFocus(WindowHandle) {
  RestartCaret();
  Notify(notify::kSetFocus);
}

void EditControl::OnKillFocus(WindowHandle) {
  KillTimer(kCaretTimer);
  // Selection dragging also stops when focus is lost, though the capture is not released here.
  caret_on_ = false;
  selecting_ = false;
  Invalidate();
  Notify(notify::kKillFocus);
}

void EditControl::OnTimer(uintptr_t id) {
  if (id != kCaretTimer) return;
  caret_on_ = !caret_on_;
  Invalidate();
}

const std::vector<std::string>& EditControl::Lines() {
  // Painting asks several times; wrapping is done once per text and width.
  const std::string shown = DisplayedText();
  const int width = TextArea().Width();
  // The wrap is redone only when the shown text or the text area's width has changed.
  if (shown != wrapped_text_ || width != wrapped_width_) {
    wrapped_lines_ = GetFont().WrapLines(shown, width);
    wrapped_text_ = shown;
    wrapped_width_ = width;
  }
  return wrapped_lines_;
}

int EditControl::VisibleLineCount() const {
  // Always at least one line, even when the text area is shorter than the font.
  return std::max(1, TextArea().Height() / std::max(1, GetFont().Height()));
}

void EditControl::ScrollLines(int delta) {
  // The top line stays between 0 and the last full page. With 10 lines and 4 visible, it can go up
  // to 6.
  const int last_top = std::max(0, static_cast<int>(Lines().size()) - VisibleLineCount());
  const int top = std::clamp(top_line_ + delta, 0, last_top);
  if (top == top_line_) return;
  top_line_ = top;
  Invalidate();
}

void EditControl::ClickScrollBar(Point point) {
  const Rect bar = ScrollBarArea();
  // The arrow boxes at each end are kScrollBarWidth tall.
  if (point.y < bar.top + kScrollBarWidth) return ScrollLines(-1);
  if (point.y >= bar.bottom - kScrollBarWidth) return ScrollLines(1);
  // The track: a page towards the click.
  const int page = std::max(1, VisibleLineCount() - 1);
  const int middle = (bar.top + bar.bottom) / 2;
  // A click in the track pages towards the side of the bar's middle the click falls on, not
  // towards the thumb.
  ScrollLines(point.y < middle ? -page : page);
}

void EditControl::Paint(Canvas& canvas) {
  Sync();
  const Rect client = GetClientRect();
  // Read-only and disabled edits get the face colour instead of the window colour.
  const bool plain = IsEnabledWindow() && !HasStyle(ctl::kReadOnly);
  canvas.Fill(client, plain ? colors::kWindow : colors::kFace);
  canvas.DrawEdge(client, Edge::kSunken);
  const Rect area = TextArea();
  {
    Canvas::ClipScope clip(canvas, area);
    if (IsMultiLine()) {
      PaintMultiLine(canvas, area);
    } else {
      PaintSingleLine(canvas, area);
    }
  }
  if (IsMultiLine() && HasStyle(ctl::kVScroll)) PaintScrollBar(canvas);
}

void EditControl::PaintSingleLine(Canvas& canvas, const Rect& area) {
  const Font& font = GetFont();
  const std::string shown = DisplayedText();
  const int top = area.top + (area.Height() - font.Height()) / 2;
  const int left = area.left - scroll_x_;
  canvas.DrawTextAt(font, shown, Point{left, top}, IsEnabledWindow() ? colors::kText : colors::kGrayText);
  if (!HasFocus()) return;
  // The selection is drawn by filling its rectangle and then drawing the whole text again, clipped
  // to that rectangle, in the selection text colour.
  if (buffer_.HasSelection()) {
    const Rect selected{left + PixelOf(buffer_.SelectionStart()), top, left + PixelOf(buffer_.SelectionEnd()),
                        top + font.Height()};
    canvas.Fill(selected, colors::kSelection);
    Canvas::ClipScope clip(canvas, selected);
    canvas.DrawTextAt(font, shown, Point{left, top}, colors::kSelectionText);
  }
  if (caret_on_) {
    const int x = left + PixelOf(buffer_.Caret());
    // The caret is kept inside the text area's right edge.
    canvas.VerticalLine(std::min(x, area.right - 1), top, top + font.Height(), colors::kText);
  }
}

void EditControl::PaintMultiLine(Canvas& canvas, const Rect& area) {
  const std::vector<std::string>& lines = Lines();
  const int height = GetFont().Height();
  const Color color = IsEnabledWindow() ? colors::kText : colors::kGrayText;
  // Whole lines only, as many as fit.
  const size_t end = std::min(lines.size(), static_cast<size_t>(top_line_ + VisibleLineCount()));
  int y = area.top;
  for (size_t i = static_cast<size_t>(top_line_); i < end; ++i, y += height) {
    canvas.DrawTextAt(GetFont(), lines[i], Point{area.left, y}, color);
  }
}

void EditControl::PaintScrollBar(Canvas& canvas) {
  const Rect bar = ScrollBarArea();
  const Rect up{bar.left, bar.top, bar.right, bar.top + kScrollBarWidth};
  const Rect down{bar.left, bar.bottom - kScrollBarWidth, bar.right, bar.bottom};
  const Rect track{bar.left, up.bottom, bar.right, down.top};
  canvas.Fill(track, Color{0xE8E6E1});
  const int lines = static_cast<int>(Lines().size());
  const int visible = VisibleLineCount();
  const bool scrollable = lines > visible;
  const Color arrow = scrollable ? colors::kText : colors::kGrayText;
  for (const Rect& button : {up, down}) {
    canvas.Fill(button, colors::kFace);
    canvas.DrawEdge(button, Edge::kRaised);
  }
  DrawArrow(canvas, up, true, arrow);
  DrawArrow(canvas, down, false, arrow);
  // No thumb is drawn when everything fits or when the track is no taller than the minimum thumb;
  // this also keeps the division below from using zero.
  if (!scrollable || track.Height() <= kMinimumThumb) return;
  // The thumb shows the visible share of the lines. With a 100-pixel track, 4 lines visible out of
  // 10 and top_line_ 3 of a maximum of 6, the thumb is 40 tall and starts (100 - 40) * 3 / 6 = 30
  // pixels down the track.
  const int thumb_height = std::max(kMinimumThumb, track.Height() * visible / lines);
  const int thumb_top = track.top + (track.Height() - thumb_height) * top_line_ / (lines - visible);
  const Rect thumb{track.left, thumb_top, track.right, thumb_top + thumb_height};
  canvas.Fill(thumb, colors::kFace);
  canvas.DrawEdge(thumb, Edge::kRaised);
}

}  // namespace plat::app
