// The intersection tests a pick line runs against entity volumes and the
// ground: oriented box, sphere, axis-aligned box and triangle, each with and
// without the hit point. Lines fan out from one eye so that some hit and some
// miss, as picks across a scene do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "GeoAABB3D.h"
#include "GeoLine3D.h"
#include "GeoOBB3D.h"
#include "GeoPlane3D.h"
#include "GeoSphere3D.h"

namespace {

std::vector<GeoLine3D>& PickLines() {
  static std::vector<GeoLine3D> lines = [] {
    std::vector<GeoLine3D> made;
    const Vec3D eye(0, 30, -40);
    for (int i = 0; i < 256; ++i) {
      float a = static_cast<float>(i) * 0.0245f;
      Vec3D target(std::sin(a * 7.0f) * 6.0f, std::cos(a * 3.0f) * 3.0f, std::sin(a * 5.0f) * 6.0f);
      made.emplace_back(eye, target);
    }
    return made;
  }();
  return lines;
}

template <class Shape>
void RunPicks(benchmark::State& state, Shape& shape, bool withPoint) {
  auto& lines = PickLines();
  size_t i = 0;
  Vec3D point;
  for (auto _ : state) {
    GeoLine3D* line = &lines[i++ & 255];
    benchmark::DoNotOptimize(shape.IntersectLine(line, withPoint ? &point : nullptr));
    benchmark::DoNotOptimize(point);
  }
}

void LineAgainstOBB(benchmark::State& state) {
  GeoOBB3D box;
  box.Set(4, 2, 3);
  box.SetOffset(0, 1, 0);
  box.SetPos(1, 0, -1);
  box.SetRot(0, 0.6f, 0);
  RunPicks(state, box, state.range(0) != 0);
}

void LineAgainstSphere(benchmark::State& state) {
  GeoSphere3D sphere;
  sphere.SetRad(4);
  sphere.SetPos(1, 0, -1);
  sphere.SetRot(0, 0, 0);
  RunPicks(state, sphere, state.range(0) != 0);
}

void LineAgainstAABB(benchmark::State& state) {
  GeoAABB3D box;
  box.Set(Vec3D(-4, -2, -3), Vec3D(4, 2, 3));
  box.SetPos(1, 0, -1);
  RunPicks(state, box, state.range(0) != 0);
}

void LineAgainstPlane(benchmark::State& state) {
  GeoPlane3D ground(Vec3D(-10, 0, -10), Vec3D(-10, 0, 10), Vec3D(10, 0, -10));
  RunPicks(state, ground, state.range(0) != 0);
}

}  // namespace

// Argument: 0 answer only, 1 with the hit point.
BENCHMARK(LineAgainstOBB)->Arg(0)->Arg(1);
BENCHMARK(LineAgainstSphere)->Arg(0)->Arg(1);
BENCHMARK(LineAgainstAABB)->Arg(0)->Arg(1);
BENCHMARK(LineAgainstPlane)->Arg(0)->Arg(1);
