// app::SetWindowOverlay: the per-window overlay providers the 3D device asks.
#include "platform/app/window_overlay.h"

#include <map>
#include <mutex>
#include <utility>

namespace plat::app {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<win::WindowHandle, OverlayProvider> providers;
};

Registry& TheRegistry() {
  static auto* registry = new Registry;
  return *registry;
}

}  // namespace

void SetWindowOverlay(win::WindowHandle top_level, OverlayProvider provider) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  if (provider) {
    registry.providers[top_level] = std::move(provider);
  } else {
    registry.providers.erase(top_level);
  }
}

WindowOverlay GetWindowOverlay(win::WindowHandle top_level) {
  OverlayProvider provider;
  {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto it = registry.providers.find(top_level);
    if (it == registry.providers.end()) return WindowOverlay();
    provider = it->second;
  }
  return provider();
}

}  // namespace plat::app
