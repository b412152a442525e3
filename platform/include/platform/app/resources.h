#pragma once
// A program's own pictures (bitmaps and icons), found by number or by name as
// resources always were; names match without regard to letter case. Programs
// add them at start-up, from bytes built into them or generated at build time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/app/bitmap.h"
#include "platform/export.h"

namespace plat::app {

class PLATFORM_API ResourceId {
 public:
  ResourceId() = default;
  ResourceId(int number) : number_(number) {}  // NOLINT: numbers and names both name resources
  ResourceId(const char* name) : name_(name != nullptr ? name : "") {}  // NOLINT
  ResourceId(std::string name) : name_(std::move(name)) {}              // NOLINT

  bool IsNull() const { return number_ < 0 && name_.empty(); }
  bool IsNumber() const { return number_ >= 0; }
  int Number() const { return number_; }
  const std::string& Name() const { return name_; }
  // "#132" for a number, the upper-case name otherwise.
  std::string Key() const;

 private:
  int number_ = -1;
  std::string name_;
};

// Adds or replaces a picture (the bytes of a BMP file).
PLATFORM_API void AddBitmapResource(const ResourceId& id, std::vector<uint8_t> bmp);
PLATFORM_API void AddBitmapResource(const ResourceId& id, const void* bmp, size_t size);
PLATFORM_API bool HasBitmapResource(const ResourceId& id);
// Invalid (with a debug line) when there is no such picture or it is not a BMP.
PLATFORM_API DialogBitmap LoadBitmapResource(const ResourceId& id);
// Forgets every picture (tests).
PLATFORM_API void ClearBitmapResources();

}  // namespace plat::app
