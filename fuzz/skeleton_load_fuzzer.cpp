// Skeletons from any bytes: refused or posable, never read past their end,
// and what loaded saves to bytes that read back the same.
#include <memory>

#include "ModelFuzzSupport.h"
#include "RcBone.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RcBone bone;
  if (model_fuzz::LoadAndRoundTrip(bone, data, size, [] { return std::make_unique<RcBone>(); })) {
    model_fuzz::Pose(bone);
    bone.FindBone("Hips");
    bone.GetBone(static_cast<u16>(size));
  }
  return 0;
}
