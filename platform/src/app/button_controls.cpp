// Push buttons, check boxes and bitmap buttons: their looks and states.
#include "platform/app/button_controls.h"

#include "platform/app/font.h"

namespace plat::app {
namespace {

// The check box is a 13x13 square, and its label starts 4 pixels to its right, at x=17.
constexpr int kCheckBoxSize = 13;
constexpr int kCheckTextGap = 4;

Color TextColor(bool enabled) { return enabled ? colors::kText : colors::kGrayText; }

// A null id gives an empty bitmap without any lookup, so a picture that is not named stays
// invalid.
DialogBitmap LoadIfNamed(const ResourceId& id) { return id.IsNull() ? DialogBitmap() : LoadBitmapResource(id); }

// The classic check mark: a short stroke down and a long one up, three pixels thick.
void DrawCheckMark(Canvas& canvas, Point at, Color color) {
  // Each column is drawn from its top offset down three pixels. Column 2 reaches rows 4-6 and
  // column 6 rows 0-2, so the mark fills a 7x7 cell.
  static const int kStrokeTops[] = {2, 3, 4, 3, 2, 1, 0};  // top of each column
  for (int column = 0; column < 7; ++column) {
    const int top = at.y + kStrokeTops[column];
    canvas.VerticalLine(at.x + column, top, top + 3, color);
  }
}

}  // namespace

void PushButton::Paint(Canvas& canvas) {
  Rect face = GetClientRect();
  // A default or focused button gets a dark one-pixel frame, and its face shrinks by one pixel on
  // each side.
  if (IsDefault() || HasFocus()) {
    canvas.Frame(face, colors::kDarkShadow);
    face = Rect{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
  }
  canvas.Fill(face, colors::kFace);
  canvas.DrawEdge(face, IsPressed() ? Edge::kPressed : Edge::kRaised);
  Rect label{face.left + 2, face.top + 2, face.right - 2, face.bottom - 2};
  // When pressed, the label is shifted one pixel down and right, not shrunk, so the text moves
  // with the sunken face.
  if (IsPressed()) label = Rect{label.left + 1, label.top + 1, label.right + 1, label.bottom + 1};
  const uint32_t flags = text::kCenter | text::kVCenter | text::kMultiLine;
  if (!IsEnabledWindow()) {
    // Disabled text is embossed: white one pixel down and right, gray on top.
    canvas.DrawText(GetFont(), GetText(), Rect{label.left + 1, label.top + 1, label.right + 1, label.bottom + 1},
                    colors::kHighlight, flags);
  }
  canvas.DrawText(GetFont(), GetText(), label, TextColor(IsEnabledWindow()), flags);
  // The dotted focus rectangle sits 3 pixels inside the face, just within the two-pixel bevel.
  if (HasFocus()) canvas.DottedFrame(Rect{face.left + 3, face.top + 3, face.right - 3, face.bottom - 3}, colors::kText);
}

void CheckBox::SetCheck(bool checked) {
  // Nothing is repainted when the state is unchanged.
  if (checked_ == checked) return;
  checked_ = checked;
  Invalidate();
}

void CheckBox::OnClicked() {
  // The state is toggled before the base handler runs, so anything the base triggers sees the new
  // state.
  SetCheck(!checked_);
  ButtonBase::OnClicked();
}

void CheckBox::Paint(Canvas& canvas) {
  const Rect client = GetClientRect();
  // The box is centred vertically. For example, a client height of 20 gives top (20-13)/2 = 3, so
  // the box covers rows 3-15.
  const int top = (client.Height() - kCheckBoxSize) / 2;
  const Rect box{0, top, kCheckBoxSize, top + kCheckBoxSize};
  canvas.Fill(box, IsPressed() || !IsEnabledWindow() ? colors::kFace : colors::kWindow);
  canvas.DrawEdge(box, Edge::kSunken);
  // Offsetting the 7x7 mark by 3 leaves 3 pixels on each side inside the 13-pixel box.
  if (checked_) DrawCheckMark(canvas, Point{box.left + 3, box.top + 3}, TextColor(IsEnabledWindow()));

  const int text_left = kCheckBoxSize + kCheckTextGap;
  const Rect label{text_left, 0, client.right, client.bottom};
  canvas.DrawText(GetFont(), GetText(), label, TextColor(IsEnabledWindow()), text::kVCenter);
  if (HasFocus()) {
    // The focus frame hugs the text, not the whole label area. Its top repeats DrawText's kVCenter
    // arithmetic for a single line.
    const int width = GetFont().TextWidth(GetText());
    const int height = GetFont().Height();
    const int text_top = (client.Height() - height) / 2;
    canvas.DottedFrame(Rect{text_left - 1, text_top, text_left + width + 1, text_top + height}, colors::kText);
  }
}

bool BitmapButton::LoadBitmaps(const ResourceId& up, const ResourceId& down, const ResourceId& focus,
                               const ResourceId& disabled) {
  // Every slot is reassigned, so pictures from an earlier load are replaced, and null ids clear
  // their slots. Only the up picture decides the answer.
  up_ = LoadIfNamed(up);
  down_ = LoadIfNamed(down);
  focus_ = LoadIfNamed(focus);
  disabled_ = LoadIfNamed(disabled);
  Invalidate();
  return up_.Valid();
}

bool BitmapButton::AutoLoad() {
  const std::string base = BaseName();
  if (base.empty()) return false;
  // Only the pictures that exist are asked for: a button without a focus
  // picture is the normal case, not an error.
  auto optional = [&](const char* suffix) {
    const ResourceId id(base + suffix);
    return HasBitmapResource(id) ? id : ResourceId();
  };
  // The up picture (suffix U) is required; the D, F and X pictures are requested only when they
  // exist.
  if (!LoadBitmaps(ResourceId(base + "U"), optional("D"), optional("F"), optional("X"))) return false;
  // The button is resized to the up picture, which DrawBitmap then paints unscaled at (0,0).
  SizeTo(up_.Width(), up_.Height());
  return true;
}

// The row's bitmap name wins; the window text is used only when no bitmap is named.
std::string BitmapButton::BaseName() const { return Row().bitmap.IsNull() ? GetText() : Row().bitmap.Name(); }

void BitmapButton::OnCreated() {
  // Pictures that are there load by themselves; others can be loaded later.
  if (!BaseName().empty() && HasBitmapResource(ResourceId(BaseName() + "U"))) AutoLoad();
}

const DialogBitmap& BitmapButton::Showing() const {
  // Priority order is disabled, pressed, focused, then up; each state falls through when its
  // picture is missing.
  if (!IsEnabledWindow() && disabled_.Valid()) return disabled_;
  if (IsPressed() && down_.Valid()) return down_;
  if (HasFocus() && focus_.Valid()) return focus_;
  return up_;
}

void BitmapButton::Paint(Canvas& canvas) {
  if (!up_.Valid()) {
    // No pictures: still a usable button.
    canvas.Fill(GetClientRect(), colors::kFace);
    canvas.DrawEdge(GetClientRect(), IsPressed() ? Edge::kPressed : Edge::kRaised);
    canvas.DrawText(GetFont(), GetText(), GetClientRect(), TextColor(IsEnabledWindow()),
                    text::kCenter | text::kVCenter);
    return;
  }
  canvas.DrawBitmap(Showing(), Point{0, 0});
}

}  // namespace plat::app
