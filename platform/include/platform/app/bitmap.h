#pragma once
// A picture in memory for dialogs: loaded from BMP files or bytes (through
// SDL) and kept as 32-bit ARGB, with an optional key colour that is not drawn.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/export.h"

namespace plat::app {

// The display layer's picture; only the platform looks inside.
struct NativeSurface;

class PLATFORM_API DialogBitmap {
 public:
  DialogBitmap();
  ~DialogBitmap();
  DialogBitmap(DialogBitmap&& other) noexcept;
  DialogBitmap& operator=(DialogBitmap&& other) noexcept;
  DialogBitmap(const DialogBitmap&) = delete;
  DialogBitmap& operator=(const DialogBitmap&) = delete;

  // A BMP file by game path ('\' or '/', any letter case) or BMP bytes. A
  // missing or malformed picture gives an invalid bitmap and a debug line.
  static DialogBitmap FromBmpFile(const std::string& path);
  static DialogBitmap FromBmpBytes(const void* data, size_t size);
  // Pixels as 0xAARRGGBB, row by row from the top.
  static DialogBitmap FromPixels(int width, int height, const std::vector<uint32_t>& argb);

  bool Valid() const { return surface_ != nullptr; }
  int Width() const;
  int Height() const;
  uint32_t PixelAt(int x, int y) const;  // 0xAARRGGBB; 0 outside

  // Pixels of this colour (0xRRGGBB) are left out when drawing.
  void SetColorKey(uint32_t rgb);
  // The picture as a 32-bit BMP file (with its alpha); empty when invalid.
  std::vector<uint8_t> ToBmpBytes() const;

  NativeSurface* Native() const { return surface_; }

 private:
  explicit DialogBitmap(NativeSurface* surface);
  NativeSurface* surface_ = nullptr;  // owned, ARGB8888
};

}  // namespace plat::app
