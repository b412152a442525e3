// Textures: a mip chain of surfaces sharing the device link.
#include "platform/gfx/texture.h"

#include <algorithm>

#include "gfx/device_link.h"

namespace plat::gfx {

// Counts halvings until the larger side reaches 1. For example, 256 x 64 steps through 256, 128,
// ..., 1, which gives 9 levels.
uint32_t Texture::FullChainLength(uint32_t width, uint32_t height) {
  uint32_t levels = 1;
  uint32_t extent = std::max(width, height);
  while (extent > 1) {
    extent >>= 1;
    ++levels;
  }
  return levels;
}

std::unique_ptr<Texture> Texture::Create(uint32_t width, uint32_t height, uint32_t levels, Format format,
                                         std::shared_ptr<detail::DeviceLink> link) {
  if (width == 0 || height == 0 || width > kMaxSurfaceExtent || height > kMaxSurfaceExtent) return nullptr;
  if (!IsColorFormat(format)) return nullptr;
  const uint32_t full = FullChainLength(width, height);
  // Zero or too many levels means the full chain.
  if (levels == 0 || levels > full) levels = full;
  std::unique_ptr<Texture> texture(new Texture(link));
  for (uint32_t i = 0; i < levels; ++i) {
    // Each level halves width and height separately, never going below 1, and every level shares
    // the texture's link.
    texture->levels_.push_back(Surface::Create(std::max(1u, width >> i), std::max(1u, height >> i), format, link));
  }
  return texture;
}

Texture::Texture(std::shared_ptr<detail::DeviceLink> link) : link_(std::move(link)) {}

// Under the link lock, tells the watcher, when there is one, that this texture is going away.
Texture::~Texture() {
  detail::LinkLock lock(link_.get());
  if (link_ != nullptr && link_->watcher != nullptr) link_->watcher->OnTextureDestroyed(this);
}

Surface* Texture::Level(uint32_t level) { return level < levels_.size() ? levels_[level].get() : nullptr; }

const Surface* Texture::Level(uint32_t level) const {
  return level < levels_.size() ? levels_[level].get() : nullptr;
}

// A level that does not exist fails the same way as a refused surface lock.
bool Texture::Lock(uint32_t level, LockedRect* out, const Rect* area) {
  Surface* surface = Level(level);
  return surface != nullptr && surface->Lock(out, area);
}

bool Texture::Unlock(uint32_t level) {
  Surface* surface = Level(level);
  return surface != nullptr && surface->Unlock();
}

}  // namespace plat::gfx
