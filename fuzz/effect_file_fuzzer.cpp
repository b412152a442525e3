// Effect files of the three emitter kinds from any bytes: a load either
// refuses or gives an emitter whose pool stays within bounds, and a few
// ticks of it stay within its vertex array.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "EffectFile.h"
#include "EmitterPoint.h"
#include "EmitterSprite.h"

namespace {
template <class Emitter>
void Exercise(const std::vector<uint8_t>& stored) {
  std::FILE* file = fmemopen(const_cast<uint8_t*>(stored.data()), stored.size(), "rb");
  if (file == nullptr) return;
  Emitter emitter;
  const bool loaded = emitter.Load(file);
  std::fclose(file);
  if (!loaded) return;
  if (emitter.GetTotalParticles() < 0 || emitter.GetTotalParticles() > EmitterBase::kMaxParticles) std::abort();
  if (emitter.GetTotalParticles() > 4096) return;  // large pools are valid, just slow to tick here
  for (int tick = 0; tick < 8; ++tick) emitter.Update(0.0f, nullptr);
  if (emitter.GetBorn() > emitter.GetTotalParticles()) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the kind; the rest is the stored record after the kind word.
  const std::vector<uint8_t> stored(data + 1, data + size);
  switch (data[0] % 3) {
    case 0:
      Exercise<EmitterPoint>(stored);
      break;
    case 1:
      Exercise<EmitterStreak>(stored);
      break;
    default:
      Exercise<EmitterSprite>(stored);
      break;
  }
  const std::vector<uint8_t> decoded = Tolm::effect_file::Decode(data, size);
  if (decoded.size() > size) std::abort();
  return 0;
}
