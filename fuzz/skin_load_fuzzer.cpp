// Skins from any bytes (their textures not loaded): refused or complete,
// saved forms that read back the same, and soft parts deformed over a
// small skeleton whatever bones and weights they name.
#include <memory>

#include "ModelFuzzSupport.h"
#include "RcSkin.h"

namespace {
// Two bones; the second turned and moved.
const uint8_t kSkeleton[] = {
    1, 0, 2, 0,                                                 // one frame, two bones
    'R', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // name
    0xFF, 0xFF, 1, 0,                                           // root, one child
    0, 0,                                                       // a fixed local matrix: identity
    0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F,
    'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0,  // parent 0, no children
    0, 0,
    0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0,
    0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0x80, 0x3F,
    0, 0,  // no volumes
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static RcBone* skeleton = [] {
    auto* bone = new RcBone();
    Tolm::ByteCursor in(kSkeleton, sizeof kSkeleton);
    if (!bone->Load(in)) std::abort();
    return bone;
  }();
  auto make = [] {
    auto skin = std::make_unique<RcSkin>();
    skin->SetTexLoadFlag(false);
    return skin;
  };
  std::unique_ptr<RcSkin> skin = make();
  if (model_fuzz::LoadAndRoundTrip(*skin, data, size, make)) {
    for (u16 i = 0; i < skin->GetPartCount(); ++i) {
      if (auto* soft = dynamic_cast<SoftBodySkin*>(skin->GetPart(i))) soft->Deform(*skeleton);
    }
    skin->SetColor(0x80FF00FF);
    skin->FlipTexVCoord();
  }
  return 0;
}
