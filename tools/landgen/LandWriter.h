#pragma once
// Writers of the terrain files: grid files (ELF version 2, the older version
// 1, and the grid part of an NPM file) and the land sections of a land INI.
// Plain and predictable, so tests know exactly what a file holds.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace landwrite {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kElfMark = 0xDDDD;
constexpr uint16_t kNpmMark = 0xCCCC;
constexpr size_t kTextures = 256;
constexpr size_t kNameSize = 40;
// The resource group of a land's textures and objects: 0 "Big", otherwise
// "Small". A grid begins the cache update of its texture group and the
// object layer after it ends the update of its own group, so the two name
// the same one.
constexpr uint8_t kLandGroup = 1;

// One grid point as a file stores it. tex and tile belong to the cell whose
// coordinates are the record's index transposed (SetCellBase places them).
struct Point {
  int16_t height = 0;
  uint8_t reserved = 0;
  uint8_t tex = 0;
  uint8_t tile = 0;
  uint8_t event1 = 0;
  uint8_t event2 = 0;
  uint8_t wall_tex = 0;
  uint8_t wall = 0;  // bits 0-3 +z, -x, +x, -z; bits 6-7 style
  uint8_t wall_param[5] = {0x52, 0x52, 0x52, 0x52, 0x52};
  uint16_t event = 0;
  uint32_t colour = 0xFFFFFFFFu;
};

struct Grid {
  uint16_t n = 0;  // points per side
  uint8_t cell_size = 20;
  uint16_t size2 = 0;
  uint16_t texture_group = kLandGroup;
  std::vector<Point> points;   // n * n, point (i, j) at j * n + i
  std::array<std::string, kTextures> textures;  // empty: none

  static Grid Flat(uint16_t n, int16_t height = 0);
  Point& At(int i, int j) { return points[static_cast<size_t>(j) * n + static_cast<size_t>(i)]; }
  // The base texture and tile of cell (i, j), in the transposed record.
  void SetCellBase(int i, int j, uint8_t tex, uint8_t tile);
};

// ELF version 1 or 2. Names longer than 40 bytes are cut; a name of exactly
// 40 bytes fills its field without a terminator, as files may hold it.
Bytes Elf(const Grid& grid, uint8_t version = 2);
// The grid part of an NPM file (version 8) with `objects` zero-filled
// object records counted as c1, c2, c3. Names go without their "/rc/tex/".
Bytes Npm(const Grid& grid, const std::array<uint16_t, 3>& objects = {});

// One record of an NPM file's object part.
constexpr size_t kNpmObjectSize = 96;
constexpr size_t kNpmNameSize = 80;
struct NpmObject {
  std::string name;  // a section of the conversion table; cut to 79 bytes
  float x = 0.0f, y = 0.0f, z = 0.0f;
  std::array<uint8_t, 3> turn = {};  // about x, y and z, in units of 2 degrees
};
// An NPM file holding these objects (all counted as c1).
Bytes Npm(const Grid& grid, const std::vector<NpmObject>& objects);

// One land's section of a land INI, and the quadtree depth thresholds.
struct LandSection {
  int type = 1, subtype = 1;
  std::string elf, desc, silver;
  float water_speed = 4.0f;
  uint32_t water_colour = 0x7F0000FFu;
  int node = 28;
  bool write_water = true;  // false: the keys are left out
};
// A place the game reads from the land INI: a portal's destination
// ("Portal"), a village's revival place ("Revival") or a Roc ("Roc"), each
// with its level number and point; a Roc also has a description.
struct PlaceSection {
  std::string kind;
  int number = 0;
  int map = 0, x = 0, y = 0, z = 0;
  std::string desc;
};
// Text with CR LF line ends, as the engine's INI reader requires.
std::string LandIni(const std::vector<LandSection>& lands, const std::vector<int>& depths,
                    const std::vector<PlaceSection>& places = {});
// The text as a scrambled text container (what the engine reads).
Bytes Scrambled(const std::string& text);

bool WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace landwrite
