/*
 * Reads the play layout's source text into window boxes and element rectangles, then answers where
 * a window, its title bar or an element's middle lies in the game window. Installed fills both
 * maps once; the other methods only read them and add client_top_, so SetClientTop also applies to
 * answers after Installed.
 */
#include "PlayLayout.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "DemoRun.h"

namespace e2e {

namespace {

// The two numbers of "<key>=a,b" in a line of the layout; false when absent.
bool Pair(const std::string& line, const std::string& key, int* a, int* b) {
  // The leading space keeps a key from matching the tail of a longer key; the number starts past
  // the space, the key and '='. Example: " pos=10,20" gives a 10 and b 20.
  const std::size_t at = line.find(" " + key + "=");
  if (at == std::string::npos) return false;
  const char* text = line.c_str() + at + key.size() + 2;
  char* end = nullptr;
  *a = static_cast<int>(std::strtol(text, &end, 10));
  // Without a comma `a` is already written but `b` is not, and the pair counts as absent.
  if (end == nullptr || *end != ',') return false;
  *b = static_cast<int>(std::strtol(end + 1, nullptr, 10));
  return true;
}

}  // namespace

PlayLayout PlayLayout::Installed() {
  PlayLayout layout;
  std::istringstream lines(ReadAll(std::filesystem::path(E2E_SOURCE_DIR) / "data/Rc/Interface/play.dwf.txt"));
  std::string line;
  std::uint32_t window = 0;
  Rect window_rect{0, 0, 0, 0};
  // An element takes its window from the nearest window line above it. Example: "window 3
  // pos=10,20 size=100,50" gives 10,20..110,70, and "element button 7 pos=5,6 size=30,10" under it
  // gives 15,26..45,36.
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    int x = 0, y = 0, w = 0, h = 0;
    if (kind == "window") {
      words >> window;
      Pair(line, "pos", &x, &y);
      Pair(line, "size", &w, &h);
      window_rect = {x, y, x + w, y + h};
      Box box;
      box.rect = window_rect;
      const std::size_t bar = line.find(" titlebar=");
      // Ten is the length of " titlebar="; without that key the bar height stays 0.
      if (bar != std::string::npos) box.title_bar = std::atoi(line.c_str() + bar + 10);
      layout.windows_[window] = box;
    } else if (kind == "element" && window != 0) {
      std::string type;
      std::uint32_t id = 0;
      words >> type >> id;
      Pair(line, "pos", &x, &y);
      if (!Pair(line, "size", &w, &h)) w = h = 0;
      const Rect rect{window_rect.left + x, window_rect.top + y, window_rect.left + x + w, window_rect.top + y + h};
      // The first element of an id is the one the logic reaches.
      layout.elements_.emplace(std::make_pair(window, id), rect);
    }
  }
  return layout;
}

Rect PlayLayout::Window(std::uint32_t window) const {
  const auto found = windows_.find(window);
  if (found == windows_.end()) return {0, 0, 0, 0};
  const Rect r = found->second.rect;
  return {r.left, r.top + client_top_, r.right, r.bottom + client_top_};
}

Rect PlayLayout::TitleBar(std::uint32_t window) const {
  const auto found = windows_.find(window);
  if (found == windows_.end()) return {0, 0, 0, 0};
  const Rect r = Window(window);
  return {r.left, r.top, r.right, r.top + found->second.title_bar};
}

Spot PlayLayout::Centre(std::uint32_t window, std::uint32_t element) const {
  const auto found = elements_.find({window, element});
  if (found == elements_.end()) return {-1, -1};
  const Rect r = found->second;
  // Example: the element 15,26..45,36 with client_top_ 20 has its middle at (30, 51).
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2 + client_top_};
}

}  // namespace e2e
