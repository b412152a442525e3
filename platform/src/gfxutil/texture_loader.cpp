// Textures and surfaces filled from decoded images.
#include "platform/gfxutil/texture_loader.h"

#include <algorithm>

#include "gfxutil/image_codecs.h"
#include "gfxutil/pixel_rows.h"
#include "platform/gfx/format.h"
#include "platform/sys/file.h"

namespace plat::gfxutil {
namespace {

// Writes the bitmap (exactly the area's size) into the locked area of a
// surface in the surface's format.
bool WritePixels(gfx::Surface& surface, const gfx::Rect& area, const Bitmap& bitmap) {
  gfx::LockedRect locked;
  // Only the area is locked; locked.pitch steps between its rows.
  if (!surface.Lock(&locked, &area)) return false;
  const gfx::Format format = surface.GetFormat();
  const uint32_t bytes = gfx::BytesPerPixel(format);
  for (uint32_t y = 0; y < bitmap.height; ++y) {
    uint8_t* row = locked.bits + static_cast<size_t>(y) * locked.pitch;
    const uint32_t* from = &bitmap.argb[static_cast<size_t>(y) * bitmap.width];
    // A4R4G4B4 is converted a whole row at a time; any other format goes pixel by pixel, `bytes`
    // apart.
    if (format == gfx::Format::kA4R4G4B4) {  // the engine's texture format, a row at a time
      rows::ToA4R4G4B4(from, bitmap.width, row);
    } else {
      for (uint32_t x = 0; x < bitmap.width; ++x) gfx::ArgbToPixel(format, from[x], row + x * bytes);
    }
  }
  // The unlock result decides the outcome, so a failed unlock reports failure even after the
  // pixels are written.
  return surface.Unlock();
}

// A whole level is written, so the bitmap must match the surface's width and height.
bool WriteLevel(gfx::Surface& surface, const Bitmap& bitmap) { return WritePixels(surface, surface.Bounds(), bitmap); }

// The part of a bitmap inside `area` (null: all); false when it reaches outside.
bool Crop(const Bitmap& source, const gfx::Rect* area, Bitmap* out) {
  if (area == nullptr) {
    *out = source;
    return true;
  }
  // Because left and top are non-negative and smaller than right and bottom, casting right and
  // bottom to unsigned cannot wrap.
  if (area->left < 0 || area->top < 0 || area->left >= area->right || area->top >= area->bottom ||
      static_cast<uint32_t>(area->right) > source.width || static_cast<uint32_t>(area->bottom) > source.height) {
    return false;
  }
  *out = codec::MakeBitmap(static_cast<uint32_t>(area->Width()), static_cast<uint32_t>(area->Height()));
  for (uint32_t y = 0; y < out->height; ++y) {
    // Row y of the output comes from source row top + y, starting at column left.
    std::copy_n(&source.argb[static_cast<size_t>(area->top + y) * source.width + area->left], out->width,
                &out->argb[static_cast<size_t>(y) * out->width]);
  }
  return true;
}

}  // namespace

bool FillTexture(gfx::Texture& texture, const Image& image, uint32_t filter, uint32_t mip_filter, std::string* error) {
  if (image.levels.empty()) return codec::Fail(error, "the image has no pixels");
  // The file's own smaller levels only fit a texture of the image's size.
  const bool own_levels = texture.Width() == image.Width() && texture.Height() == image.Height();
  // Each level is made from the one above it into two scratch bitmaps in
  // turn; a level the image has as it is is written straight from it.
  Bitmap scratch[2];
  const Bitmap* above = &image.levels[0];
  // Each level is resampled from the level written just before it, not from image.levels[0].
  for (uint32_t i = 0; i < texture.LevelCount(); ++i) {
    gfx::Surface* surface = texture.Level(i);
    const Bitmap* level;
    if (own_levels && i < image.levels.size() && image.levels[i].width == surface->Width() &&
        image.levels[i].height == surface->Height()) {
      level = &image.levels[i];
    } else {
      Bitmap* target = &scratch[i % 2];
      // A bitmap is never resampled into itself: if `above` is scratch[i % 2], the other scratch
      // bitmap takes the result.
      if (target == above) target = &scratch[(i + 1) % 2];
      // Level 0 uses `filter`; every smaller level uses mip_filter.
      level = codec::ResampleInto(*above, surface->Width(), surface->Height(), i == 0 ? filter : mip_filter, target);
      if (level == nullptr) return codec::Fail(error, "unknown filter");
    }
    if (!WriteLevel(*surface, *level)) return codec::Fail(error, "a texture level is locked");
    above = level;
  }
  return true;
}

std::unique_ptr<gfx::Texture> CreateTextureFromFileInMemory(gfx::Device& device, const void* data, size_t size,
                                                            const TextureLoadOptions& options, std::string* error) {
  Image image;
  if (!DecodeImage(data, size, &image, error)) return nullptr;
  // A zero option means the image's own size, capped at gfx::kMaxSurfaceExtent; if the capped or
  // requested size differs from the image, FillTexture resamples level 0 as well.
  const uint32_t width = options.width != 0 ? options.width : std::min(image.Width(), gfx::kMaxSurfaceExtent);
  const uint32_t height = options.height != 0 ? options.height : std::min(image.Height(), gfx::kMaxSurfaceExtent);
  std::unique_ptr<gfx::Texture> texture = device.CreateTexture(width, height, options.levels, options.format);
  if (texture == nullptr) {
    codec::Fail(error, "the device refuses a " + std::to_string(width) + " x " + std::to_string(height) +
                           " texture of format " + std::to_string(static_cast<uint32_t>(options.format)));
    return nullptr;
  }
  // A texture that fails to fill is destroyed with the unique_ptr, so the caller gets null rather
  // than a partly filled texture.
  if (!FillTexture(*texture, image, options.filter, options.mip_filter, error)) return nullptr;
  return texture;
}

std::unique_ptr<gfx::Texture> CreateTextureFromFile(gfx::Device& device, const std::string& path,
                                                    const TextureLoadOptions& options, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!sys::ReadWholeFile(path, &bytes)) {
    codec::Fail(error, "cannot read " + path);
    return nullptr;
  }
  return CreateTextureFromFileInMemory(device, bytes.data(), bytes.size(), options, error);
}

bool LoadSurfaceFromFileInMemory(gfx::Surface& surface, const gfx::Rect* dest_area, const void* data, size_t size,
                                 const gfx::Rect* source_area, uint32_t filter, std::string* error) {
  const gfx::Rect dest = dest_area != nullptr ? *dest_area : surface.Bounds();
  // The destination is checked before decoding, so a bad area fails without the cost of a decode.
  if (dest.left < 0 || dest.top < 0 || dest.left >= dest.right || dest.top >= dest.bottom ||
      static_cast<uint32_t>(dest.right) > surface.Width() || static_cast<uint32_t>(dest.bottom) > surface.Height()) {
    return codec::Fail(error, "the destination area lies outside the surface");
  }
  Image image;
  if (!DecodeImage(data, size, &image, error)) return false;
  Bitmap part;
  // Only the top level is used; a null source_area takes all of it.
  if (!Crop(image.levels[0], source_area, &part)) return codec::Fail(error, "the source area lies outside the image");
  Bitmap scaled;
  // The crop is scaled to the destination's size, whatever its own size, so it may be stretched or
  // shrunk.
  if (!ResampleBitmap(part, static_cast<uint32_t>(dest.Width()), static_cast<uint32_t>(dest.Height()), filter,
                      &scaled)) {
    return codec::Fail(error, "unknown filter");
  }
  return WritePixels(surface, dest, scaled) || codec::Fail(error, "the surface is locked");
}

bool LoadSurfaceFromFile(gfx::Surface& surface, const gfx::Rect* dest_area, const std::string& path,
                         const gfx::Rect* source_area, uint32_t filter, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!sys::ReadWholeFile(path, &bytes)) return codec::Fail(error, "cannot read " + path);
  return LoadSurfaceFromFileInMemory(surface, dest_area, bytes.data(), bytes.size(), source_area, filter, error);
}

}  // namespace plat::gfxutil
