/*
 * Places the demo's objects on the terrain grid and writes out their text descriptions. GroundAt
 * interpolates bilinearly over a row-major height grid whose points are 20 units apart. At uses
 * GroundAt to set each record's height, so every object stands on the ground. VillageLayer and
 * SnowfieldLayer fill the kind-indexed slots of a Layer with fixed coordinates. VillageIni writes
 * CRLF-terminated sections; its EntMapObj section numbers match the map object type constants
 * given to At.
 */
#include "WorldFiles.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace worldwrite {

namespace {

constexpr float kSpacing = 20.0f;

// Rotation is about the vertical axis only, and type, command and parameter are stored as given.
Tolm::sil::ObjectRecord At(const std::vector<short>& h, unsigned n, float x, float z, u16 type = 0, u32 cmd = 0,
                           u32 param = 0, float turn = 0.0f) {
  Tolm::sil::ObjectRecord r;
  r.type = type;
  r.cmd = cmd;
  r.param = param;
  r.pos = Vec3D(x, GroundAt(h, n, x, z), z);
  r.rot = Vec3D(0.0f, turn, 0.0f);
  return r;
}

}  // namespace

float GroundAt(const std::vector<short>& heights, unsigned n, float x, float z) {
  // Needs at least a 2 by 2 grid and n*n heights; anything smaller gives 0 instead of reading out
  // of range.
  if (n < 2 || heights.size() < size_t{n} * n) return 0.0f;
  const float fx = x / kSpacing, fz = z / kSpacing;
  // Written as a negated test so that a NaN coordinate also falls through to 0.
  if (!(fx >= 0.0f && fz >= 0.0f && fx <= static_cast<float>(n - 1) && fz <= static_cast<float>(n - 1))) return 0.0f;
  // The cell is clamped to n-2 so that the far edge uses the last cell with u or v equal to 1. For
  // n = 33 and x = 640, fx = 32, i = 31 and u = 1, which gives point 32's height.
  const unsigned i = std::min(static_cast<unsigned>(fx), n - 2), j = std::min(static_cast<unsigned>(fz), n - 2);
  const float u = fx - static_cast<float>(i), v = fz - static_cast<float>(j);
  // Index b is the row, along z, and a is the column, along x.
  auto h = [&](unsigned a, unsigned b) { return static_cast<float>(heights[size_t{b} * n + a]); };
  return (h(i, j) * (1 - u) + h(i + 1, j) * u) * (1 - v) + (h(i, j + 1) * (1 - u) + h(i + 1, j + 1) * u) * v;
}

Tolm::tre::TreeShape PineShape() {
  Tolm::tre::TreeShape s;
  s.name = "Pine";
  s.trunkTex = kBarkTex;
  s.leafTex = kLeafTex;
  s.sides = 6;
  s.leafCount = 3;
  s.trunkHeight = 14.0f;
  s.bottomRadius = 2.0f;
  s.topRadius = 1.2f;
  s.coneHeight = 6.0f;
  s.leafHeight = 36.0f;
  s.leafRadius = 14.0f;
  s.leafLift = 20.0f;
  return s;
}

Layer VillageLayer(const std::vector<short>& h, unsigned n) {
  Layer layer;
  // Huts south of the path. The first is the trader's, a map object so a
  // click near it opens the trade dialogue (command 1, shop 1); the elder's
  // opens at the door (command 4, village 1); the third is a plain house.
  layer[0] = {At(h, n, 360, 185, 0, 4, 1, -0.1f), At(h, n, 420, 200, 0, 0, 0, 0.3f)};
  // The trader's hut, the well (a fountain to drink from: command 9) and the
  // Roc stone beside it (command 7, Roc 1).
  layer[1] = {At(h, n, 300, 195, kTraderHut, 1, 1, 0.2f), At(h, n, 380, 275, kWell, 9, 1),
              At(h, n, 400, 292, kRocStone, 7, 1)};
  for (auto [x, z] : {std::pair{250.0f, 170.0f}, {470.0f, 165.0f}, {505.0f, 290.0f}, {455.0f, 310.0f},
                      {235.0f, 270.0f}, {320.0f, 135.0f}, {395.0f, 140.0f}}) {
    layer[2].push_back(At(h, n, x, z));
  }
  // Scatters 14 candidates over x 260..459 and z 150..209. Those within 18 of z = 195, the row of
  // huts, are skipped: k = 1 gives (297, 203) and is skipped, while k = 0 gives (260, 150) and is
  // kept.
  for (int k = 0; k < 14; ++k) {
    const float x = 260.0f + static_cast<float>((k * 37) % 200);
    const float z = 150.0f + static_cast<float>((k * 53) % 60);
    if (std::fabs(z - 195.0f) < 18.0f) continue;  // not inside a hut
    layer[3].push_back(At(h, n, x, z));
  }
  layer[4] = {At(h, n, 340, 225)};
  return layer;
}

Layer SnowfieldLayer(const std::vector<short>& h, unsigned n) {
  Layer layer;
  // The same type and command as the village's stone, with parameter 2 instead of 1.
  layer[1] = {At(h, n, 320, 300, kRocStone, 7, 2)};
  for (auto [x, z] : {std::pair{180.0f, 250.0f}, {230.0f, 420.0f}, {420.0f, 380.0f}, {520.0f, 260.0f},
                      {140.0f, 420.0f}, {380.0f, 180.0f}}) {
    layer[2].push_back(At(h, n, x, z));
  }
  return layer;
}

std::string VillageIni() {
  std::string t;
  // Every line gets CRLF, including the last.
  auto line = [&t](const std::string& s) { t += s + "\r\n"; };
  line("[EntBld_0_0]");
  line("Name = Hut");
  line("AniSpeed = 30");
  line(std::string("MDL0 = ") + kHutModel);
  line("[EntMapObj_0_0]");
  line("Name = Well");
  line(std::string("MDL0 = ") + kWellModel);
  line("[EntMapObj_1_0]");
  line("Name = Trader");
  line(std::string("MDL0 = ") + kHutModel);
  line("[EntMapObj_2_0]");
  line("Name = RocStone");
  line(std::string("MDL0 = ") + kRocStoneModel);
  line("[EntTree_0_0]");
  line("Name = Pine");
  line(std::string("TRE0 = ") + kPineTree);
  line("[EntGrass_0_0]");
  line("Name = Grass");
  line("AniSpeed = 30");
  line(std::string("MDL0 = ") + kGrassModel);
  line("[EntStaticEffect_0_0]");
  line("Name = Campfire");
  line("UpdateSpeed = 30");
  line(std::string("SFX0 = ") + kFireEffect);
  return t;
}

std::string WeatherIni() {
  return "[EntDynamicEffect_0_0]\r\nName = Weather\r\nUpdateSpeed = 30\r\nSFX0 = /Rc/Sfx/Rain.eft\r\n"
         "SFX1 = /Rc/Sfx/Snow.eft\r\n";
}

}  // namespace worldwrite
