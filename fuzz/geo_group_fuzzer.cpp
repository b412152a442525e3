// Shape groups from any bytes, as found inside skeleton, model and tree files:
// loading never reads past the end, whatever loaded saves again, the saved
// form reads back to the same bytes, and every test runs on what was loaded.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ByteCursor.h"
#include "GeoGroup3D.h"
#include "GeoLine3D.h"
#include "GeoSphere3D.h"

namespace {

std::vector<u8> Saved(GeoGroup3D& group) {
  std::vector<u8> bytes;
  Tolm::ByteCursor out(bytes);
  if (!group.Save(out)) std::abort();
  return bytes;
}

void Exercise(GeoGroup3D& group) {
  GeoLine3D line(Vec3D(-50, 40, -30), Vec3D(10, -5, 20));
  GeoSphere3D probe;
  probe.SetRad(3);
  probe.SetPos(1, 2, 3);
  probe.SetRot(0, 0, 0);
  group.SetPos(0.5f, -1.0f, 2.0f);
  group.SetRot(0.3f, 1.2f, -0.7f);
  for (u16 i = 0; i < group.GetSize(); ++i) {
    GeoBase3D* shape = group.Find(i);
    Vec3D out;
    Tolm::Rect rect;
    shape->Intersect(&line, &out);
    shape->Intersect(&line, nullptr);
    shape->Intersect(&probe, &out);
    shape->Intersect(shape, &out);
    shape->ProjectToXZPlane(&rect);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GeoGroup3D group;
  Tolm::ByteCursor in(data, size);
  group.Load(in);  // on failure the shapes read before stay
  if (in.Position() > size) std::abort();

  const std::vector<u8> first = Saved(group);
  GeoGroup3D again;
  Tolm::ByteCursor reread(first.data(), first.size());
  if (!again.Load(reread) || reread.Remaining() != 0) std::abort();
  if (again.GetSize() != group.GetSize() || Saved(again) != first) std::abort();

  Exercise(group);
  return 0;
}
