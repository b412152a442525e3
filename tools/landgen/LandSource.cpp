/*
 * Parses the land source text into a Land and then generates the grid from it. Build reads the
 * text line by line, strips comments and hands each statement to Builder::Statement, which stores
 * settings straight into the Land and keeps shapes in source order. Once every line passes and the
 * required statements are present, Generate shapes the heights, picks cell textures, shades the
 * points and then stamps portals, events and walls. Because generation waits until the end, ground
 * may come after the shapes, but later shapes act on what earlier ones made.
 */
#include "LandSource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace landgen {

namespace {

constexpr int kMaxPoints = 257;
constexpr float kPi = 3.14159265f;

struct Shape {
  std::string kind;
  std::vector<double> v;
};

uint32_t Hash(int i, int j) {
  uint32_t h = static_cast<uint32_t>(i) * 73856093u ^ static_cast<uint32_t>(j) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

// Distance in cells from (i, j) to the segment (a, b).
double SegmentDistance(double i, double j, double ai, double aj, double bi, double bj) {
  const double di = bi - ai, dj = bj - aj;
  const double len = di * di + dj * dj;
  // A zero-length segment measures from its first end; otherwise t is the projection onto the
  // segment, clamped to it.
  double t = len > 0 ? ((i - ai) * di + (j - aj) * dj) / len : 0.0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(i - (ai + t * di), j - (aj + t * dj));
}

struct Builder {
  Land* land;
  int n = 0;
  int ground_height = 0;
  int ground_tex = 0;
  std::vector<Shape> shapes;

  bool Statement(const std::string& kind, std::istringstream& in, std::string* why);
  void Generate();
};

bool Builder::Statement(const std::string& kind, std::istringstream& in, std::string* why) {
  landwrite::LandSection& s = land->section;
  auto numbers = [&](size_t count, std::vector<double>* out) {
    for (size_t k = 0; k < count; ++k) {
      double v = 0;
      if (!(in >> v)) return false;
      out->push_back(v);
    }
    return true;
  };
  std::vector<double> v;
  if (kind == "land") return static_cast<bool>(in >> s.type >> s.subtype);
  if (kind == "points") {
    if (!(in >> n) || n < 2 || n > kMaxPoints) return *why = "points must be 2 to 257", false;
    // Replaces the whole grid, so a texture path that an earlier texture statement put into the
    // grid does not survive; land->textures keeps it.
    land->grid = landwrite::Grid::Flat(static_cast<uint16_t>(n));
    return true;
  }
  if (kind == "elf") return static_cast<bool>(in >> s.elf);
  if (kind == "ini") return static_cast<bool>(in >> land->ini_path);
  if (kind == "silver") return static_cast<bool>(in >> s.silver);
  if (kind == "desc") return static_cast<bool>(in >> s.desc);
  if (kind == "node") return static_cast<bool>(in >> s.node);
  if (kind == "water") {
    std::string colour;
    if (!(in >> s.water_speed >> colour)) return false;
    // Base 0 accepts 0x-prefixed hex. A bad number makes stoul throw, and Build reports that as a
    // bad water statement.
    s.water_colour = static_cast<uint32_t>(std::stoul(colour, nullptr, 0));
    return true;
  }
  // Reads numbers until the first non-number, so an empty or partly bad list still succeeds.
  if (kind == "depths") {
    int d = 0;
    while (in >> d) land->depths.push_back(d);
    return true;
  }
  if (kind == "texture") {
    TextureSlot t;
    if (!(in >> t.slot >> t.path >> t.pattern) || t.slot < 1 || t.slot > 255) return false;
    land->textures.push_back(t);
    land->grid.textures[static_cast<size_t>(t.slot)] = t.path;
    return true;
  }
  if (kind == "place") {
    landwrite::PlaceSection place;
    if (!(in >> place.kind >> place.number >> place.map >> place.x >> place.y >> place.z)) return false;
    if (place.kind != "Portal" && place.kind != "Revival" && place.kind != "Roc") {
      return *why = "place kind must be Portal, Revival or Roc", false;
    }
    // The rest of the line, with leading blanks skipped and trailing ones trimmed, becomes the
    // description, which may be empty.
    std::getline(in >> std::ws, place.desc);
    while (!place.desc.empty() && std::isspace(static_cast<unsigned char>(place.desc.back()))) place.desc.pop_back();
    // The description is written between double quotes.
    if (place.desc.find('"') != std::string::npos) return *why = "a description holds no double quote", false;
    land->places.push_back(place);
    return true;
  }
  if (kind == "minimap") {
    MinimapSpec& m = land->minimap;
    if (!(in >> m.desc_path >> m.tile_base >> m.zoom)) return false;
    if (m.zoom < 1 || m.zoom > 64) return *why = "the minimap zoom must be 1 to 64", false;
    return true;
  }
  if (kind == "ground") {
    return static_cast<bool>(in >> ground_height >> ground_tex);
  }
  // Gives how many numbers each shape reads; anything after them on the line is not read.
  static const std::pair<const char*, size_t> kShapes[] = {{"hill", 4}, {"pond", 5}, {"rock", 2},
                                                           {"path", 6}, {"wall", 8}, {"portal", 4},
                                                           {"event", 3}};
  for (const auto& shape : kShapes) {
    if (kind != shape.first) continue;
    if (!numbers(shape.second, &v)) return false;
    shapes.push_back({kind, v});
    return true;
  }
  *why = "unknown statement " + kind;
  return false;
}

void Builder::Generate() {
  landwrite::Grid& g = land->grid;
  std::vector<double> height(static_cast<size_t>(n) * n, ground_height);
  auto h = [&](int i, int j) -> double& { return height[static_cast<size_t>(j) * n + static_cast<size_t>(i)]; };
  std::vector<int> tex(static_cast<size_t>(n) * n, ground_tex);  // per cell (i, j) at j * n + i
  auto t = [&](int i, int j) -> int& { return tex[static_cast<size_t>(j) * n + static_cast<size_t>(i)]; };

  for (const Shape& s : shapes) {
    const auto& v = s.v;
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < n; ++i) {
        const double d = std::hypot(i - v[0], j - v[1]);
        // Adds a cosine bump with the full height at the centre, falling to nothing at the radius.
        // Radius 4 and height 10 add 5 at distance 2.
        if (s.kind == "hill" && d < v[2]) h(i, j) += v[3] * 0.5 * (1 + std::cos(kPi * d / v[2]));
        if (s.kind == "pond" && d < v[2]) {
          // The depth at the centre rises to ground height at the edge by the square of the
          // distance: ground 0, depth -12, radius 4 and distance 2 give -9. The min keeps any
          // lower ground already there.
          h(i, j) = std::min(h(i, j), v[3] + (ground_height - v[3]) * (d / v[2]) * (d / v[2]));
        }
        if (s.kind == "path" && SegmentDistance(i, j, v[0], v[1], v[2], v[3]) <= v[4] + 0.5) {
          // Keeps a fifth of the point's rise or fall above ground, so a path across a hill is
          // flattened but not fully levelled.
          h(i, j) = ground_height + (h(i, j) - ground_height) * 0.2;
        }
      }
    }
  }
  // Textures from the final ground: shores, high rock, then paths on top.
  for (const Shape& s : shapes) {
    const auto& v = s.v;
    for (int j = 0; j + 1 < n; ++j) {
      for (int i = 0; i + 1 < n; ++i) {
        // Each cell is judged by its four corners. Each shape overwrites the slot in turn, so a
        // later statement wins over an earlier one where both apply.
        const double low = std::min({h(i, j), h(i + 1, j), h(i, j + 1), h(i + 1, j + 1)});
        const double high = std::max({h(i, j), h(i + 1, j), h(i, j + 1), h(i + 1, j + 1)});
        // A shore is a cell with a corner below height 3 whose centre lies within the pond's
        // radius plus one and a half cells.
        if (s.kind == "pond" && low < 3.0 && std::hypot(i + 0.5 - v[0], j + 0.5 - v[1]) < v[2] + 1.5) {
          t(i, j) = static_cast<int>(v[4]);
        }
        if (s.kind == "rock" && high > v[0]) t(i, j) = static_cast<int>(v[1]);
        if (s.kind == "path" && SegmentDistance(i + 0.5, j + 0.5, v[0], v[1], v[2], v[3]) <= v[4]) {
          t(i, j) = static_cast<int>(v[5]);
        }
      }
    }
  }
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      landwrite::Point& p = g.At(i, j);
      p.height = static_cast<int16_t>(std::lround(h(i, j)));
      // Light from the south-west: slopes facing it brighter.
      const double slope = (i > 0 ? h(i, j) - h(i - 1, j) : 0) + (j > 0 ? h(i, j) - h(i, j - 1) : 0);
      // A rise from the west and south neighbours darkens the point and a fall brightens it. A
      // flat point gets 220, the level LandMap's Lit leaves unchanged, and slope 10 gives 200. The
      // result is clamped to 120..255.
      const int shade = std::max(120, std::min(255, static_cast<int>(220 - slope * 2.0)));
      p.colour = 0xFF000000u | static_cast<uint32_t>(shade) << 16 | static_cast<uint32_t>(shade) << 8 |
                 static_cast<uint32_t>(shade);
      if (i + 1 < n && j + 1 < n) {
        // Only the n - 1 cells a side get a ground texture. The tile, one of 16, is hashed from
        // the cell, so it stays the same on every run.
        g.SetCellBase(i, j, static_cast<uint8_t>(t(i, j)), static_cast<uint8_t>(Hash(i, j) % 16));
      }
    }
  }
  for (const Shape& s : shapes) {
    const auto& v = s.v;
    if (s.kind == "portal" || s.kind == "event") {
      // Coordinates are truncated to whole points. A portal stores its target type in event and
      // its subtype in event2.
      landwrite::Point& p = g.At(static_cast<int>(v[0]), static_cast<int>(v[1]));
      p.event1 = s.kind == "portal" ? 1 : 2;
      p.event2 = s.kind == "portal" ? static_cast<uint8_t>(v[3]) : 0;
      p.event = static_cast<uint16_t>(v[2]);
    }
    if (s.kind == "wall") {
      const int i0 = static_cast<int>(v[0]), j0 = static_cast<int>(v[1]);
      const int i1 = static_cast<int>(v[2]), j1 = static_cast<int>(v[3]);
      // A wall whose two j values are equal runs along x; any other wall runs along z at column
      // i0, whatever i1 is.
      const bool alongX = j0 == j1;
      const int from = alongX ? std::min(i0, i1) : std::min(j0, j1), to = alongX ? std::max(i0, i1) : std::max(j0, j1);
      // Height goes in the high nibble and half width in the low one: half width 2 and height 5
      // give 0x52.
      const uint8_t param = static_cast<uint8_t>((static_cast<int>(v[7]) & 15) << 4 | (static_cast<int>(v[6]) & 15));
      for (int k = from; k <= to; ++k) {
        landwrite::Point& p = alongX ? g.At(k, j0) : g.At(i0, k);
        // bits: +z 1, -x 2, +x 4, -z 8; the ends stay open toward the outside.
        uint8_t bits = alongX ? 2 | 4 : 1 | 8;
        // A wall from 3 to 5 along x gives bits 4, 6 and 2 to its three cells.
        if (k == from) bits = static_cast<uint8_t>(bits & (alongX ? ~2 : ~8));
        if (k == to) bits = static_cast<uint8_t>(bits & (alongX ? ~4 : ~1));
        if (from == to) bits = alongX ? 4 : 1;
        // Where two walls meet the cell keeps both directions.
        p.wall = static_cast<uint8_t>((p.wall & 0x0F) | bits | (static_cast<int>(v[5]) & 3) << 6);
        p.wall_tex = static_cast<uint8_t>(v[4]);
        std::fill(p.wall_param, p.wall_param + 5, param);
      }
    }
  }
}

}  // namespace

bool Build(const std::string& source, Land* land, std::string* error) {
  *land = Land();
  Builder builder;
  builder.land = land;
  std::istringstream lines(source);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string kind;
    if (!(in >> kind)) continue;
    // Before points has set n, only shape statements and unknown words are refused; settings may
    // come before or after points.
    if (kind != "points" && kind != "land" && builder.n == 0 && kind != "elf" && kind != "ini" &&
        kind != "silver" && kind != "desc" && kind != "node" && kind != "water" && kind != "depths" &&
        kind != "texture" && kind != "ground" && kind != "place" && kind != "minimap") {
      *error = "line " + std::to_string(number) + ": points must come first";
      return false;
    }
    std::string why;
    bool ok = false;
    try {
      ok = builder.Statement(kind, in, &why);
    } catch (const std::exception&) {
      ok = false;
    }
    if (!ok) {
      *error = "line " + std::to_string(number) + ": " + (why.empty() ? "bad " + kind + " statement" : why);
      return false;
    }
  }
  if (builder.n == 0 || land->section.elf.empty() || land->ini_path.empty()) {
    *error = "the source needs points, elf and ini";
    return false;
  }
  // Every shape stands on the land.
  for (const Shape& s : builder.shapes) {
    // Rock carries no position. For every other shape the first point must lie within 0..n - 1,
    // and for path and wall the second point too, though a radius may reach past the edge.
    if (s.kind == "rock") continue;
    const double limit = builder.n - 1;
    auto off = [limit](double i, double j) { return i < 0 || j < 0 || i > limit || j > limit; };
    const bool twoPoints = s.kind == "path" || s.kind == "wall";
    if (off(s.v[0], s.v[1]) || (twoPoints && off(s.v[2], s.v[3]))) {
      *error = s.kind + " outside the land";
      return false;
    }
  }
  builder.Generate();
  return true;
}

}  // namespace landgen
