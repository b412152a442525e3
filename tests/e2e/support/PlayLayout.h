#pragma once
// Where the play layout draws its windows and elements, read from the
// layout's source text (data/Rc/Interface/play.dwf.txt), so a test clicks
// a button or a slot where a person sees it. Places are in the game
// window's pixels: the picture the layout is placed in starts below the
// developer menu bar (windowed, with [System] Debug), or at the top of a
// window without it.
#include <cstdint>
#include <map>
#include <string>

#include "Pictures.h"
#include "ProgramHook.h"

namespace e2e {

class PlayLayout {
 public:
  // Reads the layout the installation was built from; empty when unreadable.
  static PlayLayout Installed();

  static constexpr int kMenuBar = 20;

  bool empty() const { return windows_.empty(); }
  // Where the picture starts in the game's window (kMenuBar unless set).
  void SetClientTop(int top) { client_top_ = top; }
  int client_top() const { return client_top_; }
  // A window's rectangle on the screen (empty when the layout has no such window).
  Rect Window(std::uint32_t window) const;
  // The title bar of a window.
  Rect TitleBar(std::uint32_t window) const;
  // The middle of an element of a window.
  Spot Centre(std::uint32_t window, std::uint32_t element) const;

 private:
  struct Box {
    Rect rect{0, 0, 0, 0};  // in the picture
    int title_bar = 0;
  };
  std::map<std::uint32_t, Box> windows_;
  std::map<std::pair<std::uint32_t, std::uint32_t>, Rect> elements_;  // in the picture
  int client_top_ = kMenuBar;
};

}  // namespace e2e
