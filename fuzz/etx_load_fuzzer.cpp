// Any bytes as a scrambled text file: the load ends in a refusal or in a text
// with its end mark, and what loaded saves and loads back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "RcEtx.h"

namespace {

bool LoadFrom(const void* data, size_t size, RcEtx* etx) {
  std::vector<char> copy(static_cast<const char*>(data), static_cast<const char*>(data) + size);
  // fmemopen refuses an empty buffer; an empty input is an empty stream.
  FILE* stream = size == 0 ? std::fopen("/dev/null", "rb") : fmemopen(copy.data(), size, "rb");
  if (stream == nullptr) std::abort();
  bool loaded = etx->Load(stream);
  std::fclose(stream);
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RcEtx etx;
  if (!LoadFrom(data, size, &etx)) {
    if (etx.GetStr() != nullptr || etx.GetSize() != 0) std::abort();
    return 0;
  }
  if (etx.GetSize() > size || etx.GetStr()[etx.GetSize()] != '\0') std::abort();

  char* saved = nullptr;
  size_t saved_size = 0;
  FILE* sink = open_memstream(&saved, &saved_size);
  if (sink == nullptr || !etx.Save(sink)) std::abort();
  std::fclose(sink);
  RcEtx again;
  bool reloaded = LoadFrom(saved, saved_size, &again);
  bool same = reloaded && again.GetSize() == etx.GetSize() && again.GetKey() == etx.GetKey() &&
              std::memcmp(again.GetStr(), etx.GetStr(), etx.GetSize()) == 0;
  std::free(saved);
  if (!same) std::abort();
  return 0;
}
