#pragma once
// Textures and surfaces filled from image files, as the classic helper
// library's "create texture from file in memory" and "load surface from
// file" do: the image is decoded to ARGB, scaled to the texture's size with
// the image filter, each lower level made from the one above with the mip
// filter, and every level converted to the texture's format (channels
// narrowed by dropping low bits, so 0x88 becomes the 4-bit 0x8).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/export.h"
#include "platform/gfx/device.h"
#include "platform/gfxutil/image.h"

namespace plat::gfxutil {

struct TextureLoadOptions {
  uint32_t width = 0;   // 0: the image's (at most the largest texture)
  uint32_t height = 0;  // 0: the image's
  uint32_t levels = 0;  // 0: the full chain down to 1 x 1
  gfx::Format format = gfx::Format::kA4R4G4B4;
  uint32_t filter = filter::kTriangle | filter::kMirror;
  uint32_t mip_filter = filter::kTriangle | filter::kMirror;
};

// Null with a reason when the bytes are no image this library reads, or the
// device refuses the texture.
PLATFORM_API std::unique_ptr<gfx::Texture> CreateTextureFromFileInMemory(gfx::Device& device, const void* data,
                                                                         size_t size, const TextureLoadOptions& options,
                                                                         std::string* error);
PLATFORM_API std::unique_ptr<gfx::Texture> CreateTextureFromFile(gfx::Device& device, const std::string& path,
                                                                 const TextureLoadOptions& options, std::string* error);

// Fills every level of `texture` from `image`. Levels the image brings
// itself (DDS) are used where their sizes match; the others are made with
// the filters. False for an empty image or an unknown filter.
PLATFORM_API bool FillTexture(gfx::Texture& texture, const Image& image, uint32_t filter, uint32_t mip_filter,
                              std::string* error);

// The image (or `source_area` of it) scaled into `dest_area` of the surface
// (null: all of it), converted to the surface's format. False, with the
// surface unchanged, for bad bytes, areas outside their images or a locked
// surface.
PLATFORM_API bool LoadSurfaceFromFileInMemory(gfx::Surface& surface, const gfx::Rect* dest_area, const void* data,
                                              size_t size, const gfx::Rect* source_area, uint32_t filter,
                                              std::string* error);
PLATFORM_API bool LoadSurfaceFromFile(gfx::Surface& surface, const gfx::Rect* dest_area, const std::string& path,
                                      const gfx::Rect* source_area, uint32_t filter, std::string* error);

}  // namespace plat::gfxutil
