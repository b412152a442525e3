#pragma once
// What drawing a skin part sets on the device and puts back: cull mode by
// the two-sided value (CCW again afterwards) and the stage-0 texture.
#include "TolmTypes.h"

class RcTex;
namespace plat::gfx {
class Device;
}

namespace skin_draw {

// The engine's device, or null when there is none.
plat::gfx::Device* Device();

class PartStates {
 public:
  PartStates(plat::gfx::Device& device, RcTex* texture, s16 twoSided);
  ~PartStates();
  PartStates(const PartStates&) = delete;
  PartStates& operator=(const PartStates&) = delete;

 private:
  plat::gfx::Device& m_Device;
};

}  // namespace skin_draw
