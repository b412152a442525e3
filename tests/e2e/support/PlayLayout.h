#pragma once
// Where the play layout draws its windows and elements, read from the
// layout's source text (data/Rc/Interface/play.dwf.txt), so a test clicks
// a button or a slot where a person sees it. Places are in the game
// window's pixels, below its menu bar.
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

  bool empty() const { return windows_.empty(); }
  // A window's rectangle on the screen (empty when the layout has no such window).
  Rect Window(std::uint32_t window) const;
  // The title bar of a window.
  Rect TitleBar(std::uint32_t window) const;
  // The middle of an element of a window.
  Spot Centre(std::uint32_t window, std::uint32_t element) const;

 private:
  struct Box {
    Rect rect{0, 0, 0, 0};
    int title_bar = 0;
  };
  std::map<std::uint32_t, Box> windows_;
  std::map<std::pair<std::uint32_t, std::uint32_t>, Rect> elements_;
};

}  // namespace e2e
