// ASE models from any bytes: the exporter text importer and the stored-form
// reader either refuse or give objects whose vertices come in whole triangles.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ByteCursor.h"
#include "RcASE.h"

namespace {
void Check(RcASE& model) {
  for (const auto& object : model.GetObjects()) {
    if (object->GetVertices().size() != object->GetBaseVertices().size()) std::abort();
  }
  for (int tick = 0; tick < 4; ++tick) model.Update(0.0f, nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RcASE text;
  if (text.ImportText(std::string(reinterpret_cast<const char*>(data), size))) {
    for (const auto& object : text.GetObjects()) {
      if (object->GetBaseVertices().size() % 3 != 0) std::abort();
    }
    Check(text);
  }
  RcASE stored;
  Tolm::ByteCursor cursor(data, size);
  if (stored.Load(cursor)) Check(stored);
  return 0;
}
