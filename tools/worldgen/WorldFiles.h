#pragma once
// The demo village's files: where its objects stand (heights taken from the
// valley's grid), its object layer, tree file, descriptions and weather.
#include <array>
#include <string>
#include <vector>

#include "SilFormat.h"
#include "TreFormat.h"

namespace worldwrite {

// Texture names fit the 20-byte name fields of skins and tree files.
inline constexpr char kHutModel[] = "/Rc/World/Hut.mdl";
inline constexpr char kWellModel[] = "/Rc/World/Well.mdl";
inline constexpr char kGrassModel[] = "/Rc/World/Grass.mdl";
inline constexpr char kRocStoneModel[] = "/Rc/World/RocStone.mdl";
inline constexpr char kPineTree[] = "/Rc/World/Pine.tre";
inline constexpr char kHutTex[] = "/Rc/World/Hut.png";
inline constexpr char kBarkTex[] = "/Rc/World/Bark.png";
inline constexpr char kLeafTex[] = "/Rc/World/Leaf.png";
inline constexpr char kGrassTex[] = "/Rc/World/Grass.png";
inline constexpr char kFireEffect[] = "/Rc/Sfx/Fire.eft";

// Map object types (sections EntMapObj_<type>_0 of the descriptions).
inline constexpr u16 kWell = 0, kTraderHut = 1, kRocStone = 2;

using Layer = std::array<std::vector<Tolm::sil::ObjectRecord>, Tolm::sil::kKinds>;

// Ground height of a grid (N points a side, 20 units apart, row-major
// heights) at (x, z), bilinear; 0 off the grid.
float GroundAt(const std::vector<short>& heights, unsigned n, float x, float z);

Tolm::tre::TreeShape PineShape();
// The village's objects placed on the ground.
Layer VillageLayer(const std::vector<short>& heights, unsigned n);
// The snowfield's objects: its Roc stone and a few pines.
Layer SnowfieldLayer(const std::vector<short>& heights, unsigned n);
// The entity description sections of the village (CRLF lines).
std::string VillageIni();
// "/Rc/Weather.ini": rain (0) and snow (1).
std::string WeatherIni();

}  // namespace worldwrite
