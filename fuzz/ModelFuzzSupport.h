#pragma once
// What every model fuzz target checks on a resource read from any bytes:
// loading never reads past the end, and what loaded saves to bytes that
// load again and save the same.
#include <cstdlib>
#include <vector>

#include "AniDesc.h"
#include "ByteCursor.h"
#include "RcBone.h"

namespace model_fuzz {

template <class Resource>
std::vector<u8> Saved(Resource& rc) {
  std::vector<u8> bytes;
  Tolm::ByteCursor out(bytes);
  if (!rc.Save(out)) std::abort();
  return bytes;
}

// Loads into `rc`; when it loads, checks the saved form round trip with a
// fresh resource made by `make`.
template <class Resource, class Make>
bool LoadAndRoundTrip(Resource& rc, const uint8_t* data, size_t size, Make make) {
  Tolm::ByteCursor in(data, size);
  if (!rc.Load(in)) return false;
  if (in.Position() > size) std::abort();
  const std::vector<u8> first = Saved(rc);
  auto again = make();
  Tolm::ByteCursor reread(first.data(), first.size());
  if (!again->Load(reread) || reread.Remaining() != 0 || Saved(*again) != first) std::abort();
  return true;
}

// Poses a few frames, the last one past the end.
inline void Pose(RcBone& bone) {
  for (unsigned frame : {0u, 1u, bone.GetAniFrame(), 0xFFFFFFFFu}) {
    AniDesc desc;
    desc.dwFrame = frame;
    desc.vRot = Vec3D(0.1f, 0.2f, 0.3f);
    if (!bone.Update(0.0f, &desc)) std::abort();
  }
}

}  // namespace model_fuzz
