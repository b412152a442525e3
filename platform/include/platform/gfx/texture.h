#pragma once
// A texture: a chain of levels in system memory, each a Surface; level i is
// max(1, width >> i) by max(1, height >> i). The device sends changed levels
// to the graphics card when the texture is drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/export.h"
#include "platform/gfx/surface.h"

namespace plat::gfx {

class PLATFORM_API Texture {
 public:
  // levels 0 makes the full chain down to 1 x 1. Null for a bad extent or
  // format. `link` ties it to its device (null: a free texture).
  static std::unique_ptr<Texture> Create(uint32_t width, uint32_t height, uint32_t levels, Format format,
                                         std::shared_ptr<detail::DeviceLink> link = nullptr);
  // Tells the device, which drops what it holds for this texture.
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  uint32_t Width() const { return levels_[0]->Width(); }
  uint32_t Height() const { return levels_[0]->Height(); }
  Format GetFormat() const { return levels_[0]->GetFormat(); }
  uint32_t LevelCount() const { return static_cast<uint32_t>(levels_.size()); }

  // Owned by the texture; null past the chain.
  Surface* Level(uint32_t level);
  const Surface* Level(uint32_t level) const;

  bool Lock(uint32_t level, LockedRect* out, const Rect* area = nullptr);
  bool Unlock(uint32_t level);

  // Number of levels of a full chain for this extent.
  static uint32_t FullChainLength(uint32_t width, uint32_t height);

 private:
  explicit Texture(std::shared_ptr<detail::DeviceLink> link);
  std::vector<std::unique_ptr<Surface>> levels_;
  std::shared_ptr<detail::DeviceLink> link_;
};

}  // namespace plat::gfx
