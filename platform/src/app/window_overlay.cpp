// app::SetWindowOverlay: the per-window overlay providers the 3D device asks,
// and the copies other threads present with.
#include "platform/app/window_overlay.h"

#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace plat::app {
namespace {

struct Entry {
  OverlayProvider provider;
  std::thread::id owner;  // the only thread that runs the provider
  WindowOverlay last;     // what the provider made last
};

struct Registry {
  std::mutex mutex;
  std::map<win::WindowHandle, Entry> entries;
};

Registry& TheRegistry() {
  static auto* registry = new Registry;
  return *registry;
}

}  // namespace

void SetWindowOverlay(win::WindowHandle top_level, OverlayProvider provider) {
  Registry& registry = TheRegistry();
  if (!provider) {
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.entries.erase(top_level);
    return;
  }
  // Made now, so that a thread presenting before the owner's next frame
  // already has the window's strip.
  WindowOverlay first = provider();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.entries[top_level] = Entry{std::move(provider), std::this_thread::get_id(), std::move(first)};
}

WindowOverlay GetWindowOverlay(win::WindowHandle top_level) {
  Registry& registry = TheRegistry();
  OverlayProvider provider;
  {
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto it = registry.entries.find(top_level);
    if (it == registry.entries.end()) return WindowOverlay();
    if (it->second.owner != std::this_thread::get_id()) return it->second.last;
    provider = it->second.provider;
  }
  // Run outside the lock: the provider may itself ask the window layer.
  WindowOverlay made = provider();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto it = registry.entries.find(top_level);
  if (it != registry.entries.end()) it->second.last = made;
  return made;
}

}  // namespace plat::app
