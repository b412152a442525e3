// ASE shape text and shape-group files from any bytes: a polyline never holds
// more points than the file states, each point has its vertex, and a short
// shape-group file changes nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ASESpline.h"
#include "SplineShapeGroup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ASESpline spline;
  const bool made = spline.CreateFromText(text);
  if (!made && spline.GetPointCount() != 0) std::abort();
  if (spline.GetVertices().size() != spline.GetPointCount()) std::abort();
  if (spline.GetPointCount() > size) std::abort();

  SplineShapeGroup group;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (file != nullptr) {
    const bool loaded = size > 0 && group.Load(file);
    std::fclose(file);
    if (loaded != (size >= SplineShapeGroup::kFileSize)) std::abort();
    if (!loaded && group.GetHeaderValue() != SplineShapeGroup::kDefaultHeaderValue) std::abort();
  }
  return 0;
}
