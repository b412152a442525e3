#pragma once
// A window's menu bar: a row of popup titles across the top of the frame's
// client area, each opening a list of commands. Used with the mouse (click a
// title, then an item) or the keyboard (F10 opens the first popup, arrows
// move, Enter chooses, Escape closes). A chosen item goes to the
// command sink; the frame turns it into a kCommand message, the same message
// a test may post.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/app/canvas.h"
#include "platform/export.h"

namespace plat::app {

struct MenuItem {
  uint16_t id = 0;  // 0: a separator
  std::string text;  // code page 949
};

struct MenuPopup {
  std::string title;
  std::vector<MenuItem> items;
};

class PLATFORM_API MenuBar {
 public:
  static constexpr int kBarHeight = 20;
  static constexpr int kItemHeight = 18;
  static constexpr int kSeparatorHeight = 8;

  using CommandSink = std::function<void(uint16_t id)>;

  explicit MenuBar(std::vector<MenuPopup> popups);
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  void SetCommandSink(CommandSink sink) { sink_ = std::move(sink); }
  const std::vector<MenuPopup>& Popups() const { return popups_; }
  // True when some popup holds the id.
  bool HasCommand(uint16_t id) const;

  // Layout, in the frame's client coordinates.
  Rect TitleRect(size_t popup) const;
  Rect PopupRect(size_t popup) const;
  Rect ItemRect(size_t popup, size_t item) const;

  int OpenPopup() const { return open_; }  // -1: closed
  int HotItem() const { return hot_; }     // -1: none
  bool IsOpen() const { return open_ >= 0; }

  // Input in the frame's client coordinates; true when the menu took it. A
  // press outside an open menu closes it and is taken too, as menus do.
  bool OnButtonDown(Point point);
  bool OnMouseMove(Point point);
  bool OnKeyDown(int vk);
  void Close();
  // Hands the id to the sink, as choosing it does; closes the menu.
  void Choose(uint16_t id);

  // The bar (width x kBarHeight) and, while one is open, the popup.
  DialogImage RenderBar(int width) const;
  DialogImage RenderPopup() const;

 private:
  int TitleAt(Point point) const;
  int ItemAt(size_t popup, Point point) const;
  int NextItem(int from, int step) const;
  int PopupWidth(size_t popup) const;

  std::vector<MenuPopup> popups_;
  std::vector<int> title_x_;  // left edge of each title; one more for the end
  CommandSink sink_;
  int open_ = -1;
  int hot_ = -1;
  mutable std::mutex mutex_;  // drawing may come from the device's thread
};

}  // namespace plat::app
