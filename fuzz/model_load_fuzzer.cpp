// Model files from any bytes (textures not loaded): refused or posable,
// and what loaded saves to bytes that read back the same.
#include <memory>

#include "ModelFuzzSupport.h"
#include "RcMdl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto make = [] {
    auto model = std::make_unique<RcMdl>();
    model->SetTexLoadFlag(false);
    return model;
  };
  std::unique_ptr<RcMdl> model = make();
  if (model_fuzz::LoadAndRoundTrip(*model, data, size, make)) {
    model_fuzz::Pose(*model->GetBone());
    model->FindBV("Main");
  }
  return 0;
}
