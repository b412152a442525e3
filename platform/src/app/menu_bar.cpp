// app::MenuBar: layout, input and drawing of a frame's menu bar.
#include "platform/app/menu_bar.h"

#include <algorithm>

#include "platform/app/font.h"
#include "platform/win/keys.h"

namespace plat::app {
namespace {

constexpr int kTitlePadding = 8;
constexpr int kItemPadding = 20;
constexpr int kMinPopupWidth = 120;
constexpr int kFontPoints = 9;
// Counts on F1 to F10 having consecutive codes.
constexpr int kF10 = win::vk::kF1 + 9;

// Font::Get keeps each face and size for the run, so every call returns the same font.
const Font& MenuFont() { return Font::Get("MS Sans Serif", kFontPoints); }

}  // namespace

// title_x_ ends with one entry more than there are popups: title i spans title_x_[i] to title_x_[i
// + 1]. Titles 30 and 40 pixels wide give 0, 46, 102.
MenuBar::MenuBar(std::vector<MenuPopup> popups) : popups_(std::move(popups)) {
  int x = 0;
  for (const MenuPopup& popup : popups_) {
    title_x_.push_back(x);
    x += MenuFont().TextWidth(popup.title) + 2 * kTitlePadding;
  }
  title_x_.push_back(x);
}

bool MenuBar::HasCommand(uint16_t id) const {
  for (const MenuPopup& popup : popups_) {
    for (const MenuItem& item : popup.items) {
      // Id 0 marks a separator and never counts as a command.
      if (item.id != 0 && item.id == id) return true;
    }
  }
  return false;
}

Rect MenuBar::TitleRect(size_t popup) const {
  if (popup >= popups_.size()) return Rect();
  return Rect{title_x_[popup], 0, title_x_[popup + 1], kBarHeight};
}

int MenuBar::PopupWidth(size_t popup) const {
  int width = kMinPopupWidth;
  for (const MenuItem& item : popups_[popup].items) {
    width = std::max(width, MenuFont().TextWidth(item.text) + 2 * kItemPadding);
  }
  return width;
}

Rect MenuBar::PopupRect(size_t popup) const {
  if (popup >= popups_.size()) return Rect();
  // Starts at 4: two pixels of border above the first row and two below the last, matching the
  // 2-pixel inset in ItemRect.
  int height = 4;
  for (const MenuItem& item : popups_[popup].items) height += item.id == 0 ? kSeparatorHeight : kItemHeight;
  const int left = title_x_[popup];
  return Rect{left, kBarHeight, left + PopupWidth(popup), kBarHeight + height};
}

Rect MenuBar::ItemRect(size_t popup, size_t item) const {
  if (popup >= popups_.size() || item >= popups_[popup].items.size()) return Rect();
  const Rect box = PopupRect(popup);
  int top = box.top + 2;
  for (size_t i = 0; i < item; ++i) top += popups_[popup].items[i].id == 0 ? kSeparatorHeight : kItemHeight;
  const int height = popups_[popup].items[item].id == 0 ? kSeparatorHeight : kItemHeight;
  return Rect{box.left + 2, top, box.right - 2, top + height};
}

int MenuBar::TitleAt(Point point) const {
  for (size_t i = 0; i < popups_.size(); ++i) {
    if (TitleRect(i).Contains(point)) return static_cast<int>(i);
  }
  return -1;
}

int MenuBar::ItemAt(size_t popup, Point point) const {
  for (size_t i = 0; i < popups_[popup].items.size(); ++i) {
    if (popups_[popup].items[i].id != 0 && ItemRect(popup, i).Contains(point)) return static_cast<int>(i);
  }
  return -1;
}

// Walks at most one full circle, starting from from and moving step items at a time, wrapping both
// ways. The second modulo keeps negatives in range, so from -1 with step 1 checks item 0 first,
// and from 0 with step -1 checks the last. Returns -1 when every item is a separator or there are
// none; open_ must name a popup.
int MenuBar::NextItem(int from, int step) const {
  const auto& items = popups_[static_cast<size_t>(open_)].items;
  const int count = static_cast<int>(items.size());
  for (int n = 1; n <= count; ++n) {
    const int i = ((from + step * n) % count + count) % count;
    if (items[static_cast<size_t>(i)].id != 0) return i;
  }
  return -1;
}

bool MenuBar::OnButtonDown(Point point) {
  uint16_t chosen = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const int title = TitleAt(point);
    if (title >= 0) {
      // A click on the open title closes it; a click on any other title opens that popup.
      open_ = open_ == title ? -1 : title;
      hot_ = -1;
      return true;
    }
    // With nothing open, clicks anywhere within the bar's height are consumed, even between
    // titles; others pass on.
    if (open_ < 0) return point.y >= 0 && point.y < kBarHeight;
    const auto popup = static_cast<size_t>(open_);
    const int item = ItemAt(popup, point);
    if (item >= 0) chosen = popups_[popup].items[static_cast<size_t>(item)].id;
    // While a popup is open, any other click closes it and is consumed; it sends a command only
    // when it hits an item.
    open_ = hot_ = -1;
  }
  if (chosen != 0 && sink_) sink_(chosen);
  return true;
}

bool MenuBar::OnMouseMove(Point point) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (open_ < 0) return false;
  const int title = TitleAt(point);
  if (title >= 0 && title != open_) {
    open_ = title;
    hot_ = -1;
  } else if (PopupRect(static_cast<size_t>(open_)).Contains(point)) {
    hot_ = ItemAt(static_cast<size_t>(open_), point);
  }
  return true;
}

bool MenuBar::OnKeyDown(int vk) {
  uint16_t chosen = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (popups_.empty()) return false;
    const int count = static_cast<int>(popups_.size());
    // While closed, only F10 is taken: it opens the first popup with its first selectable item
    // hot.
    if (open_ < 0) {
      if (vk != kF10) return false;
      open_ = 0;
      hot_ = NextItem(-1, 1);
      return true;
    }
    switch (vk) {
      case win::vk::kEscape:
      case win::vk::kMenu:
        open_ = hot_ = -1;
        return true;
      case win::vk::kLeft:
      case win::vk::kRight:
        // Adding count - 1 steps left without going negative: with 3 popups, Left from 0 gives 2.
        open_ = (open_ + (vk == win::vk::kRight ? 1 : count - 1)) % count;
        hot_ = NextItem(-1, 1);
        return true;
      case win::vk::kUp:
      case win::vk::kDown:
        // With nothing hot, Down starts from -1 to land on the first item, and Up starts from 0 to
        // wrap to the last.
        hot_ = NextItem(hot_ < 0 ? (vk == win::vk::kDown ? -1 : 0) : hot_, vk == win::vk::kDown ? 1 : -1);
        return true;
      case win::vk::kReturn:
        if (hot_ >= 0) chosen = popups_[static_cast<size_t>(open_)].items[static_cast<size_t>(hot_)].id;
        open_ = hot_ = -1;
        break;
      default:
        return true;  // an open menu keeps the keyboard
    }
  }
  if (chosen != 0 && sink_) sink_(chosen);
  return true;
}

void MenuBar::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  open_ = hot_ = -1;
}

void MenuBar::Choose(uint16_t id) {
  Close();
  if (id != 0 && sink_) sink_(id);
}

DialogImage MenuBar::RenderBar(int width) const {
  std::lock_guard<std::mutex> lock(mutex_);
  Canvas canvas;
  // The canvas is at least 1 pixel wide; the fill and the line take width as given.
  if (!canvas.Resize(std::max(width, 1), kBarHeight)) return DialogImage();
  canvas.Fill(Rect{0, 0, width, kBarHeight}, colors::kFace);
  canvas.HorizontalLine(0, width, kBarHeight - 1, colors::kShadow);
  for (size_t i = 0; i < popups_.size(); ++i) {
    const Rect title = TitleRect(i);
    const bool open = static_cast<int>(i) == open_;
    if (open) canvas.Fill(Rect{title.left, 1, title.right, kBarHeight - 2}, colors::kSelection);
    canvas.DrawText(MenuFont(), popups_[i].title, title, open ? colors::kSelectionText : colors::kText,
                    text::kCenter | text::kVCenter);
  }
  return canvas.Snapshot();
}

DialogImage MenuBar::RenderPopup() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (open_ < 0) return DialogImage();
  const auto popup = static_cast<size_t>(open_);
  const Rect box = PopupRect(popup);
  Canvas canvas;
  if (!canvas.Resize(box.Width(), box.Height())) return DialogImage();
  // PopupRect and ItemRect are in bar coordinates; the offset maps box's corner to the canvas
  // origin, so they are drawn as they are.
  canvas.SetRegion(Point{-box.left, -box.top}, Rect{0, 0, box.Width(), box.Height()});
  canvas.Fill(box, colors::kFace);
  canvas.DrawEdge(box, Edge::kRaised);
  for (size_t i = 0; i < popups_[popup].items.size(); ++i) {
    const MenuItem& item = popups_[popup].items[i];
    const Rect row = ItemRect(popup, i);
    if (item.id == 0) {
      const int y = (row.top + row.bottom) / 2;
      canvas.HorizontalLine(row.left + 1, row.right - 1, y - 1, colors::kShadow);
      canvas.HorizontalLine(row.left + 1, row.right - 1, y, colors::kHighlight);
      continue;
    }
    const bool hot = static_cast<int>(i) == hot_;
    if (hot) canvas.Fill(row, colors::kSelection);
    // Rows sit 2 pixels inside the popup, so labels start kItemPadding in from its edge.
    const Rect label{row.left + kItemPadding - 2, row.top, row.right, row.bottom};
    canvas.DrawText(MenuFont(), item.text, label, hot ? colors::kSelectionText : colors::kText,
                    text::kLeft | text::kVCenter);
  }
  return canvas.Snapshot();
}

}  // namespace plat::app
