/*
 * Serialises a land grid into its binary ELF and NPM forms and writes the land INI text. Both
 * binary forms start with the same 44-byte header from Header and store the points in grid order.
 * ELF follows the header with the texture names and then full point records. NPM has shorter point
 * records, then the object records, then the names again. LandIni builds the text, Scrambled packs
 * text with the etx container builder at a fixed setting, and WriteFile stores any bytes.
 */
#include "LandWriter.h"

#include <cstdio>
#include <cstring>

#include "base/ByteCursor.h"
#include "base/EtxContainer.h"

namespace landwrite {

namespace {

void Header(base::ByteCursor& out, const Grid& grid, uint16_t mark, uint8_t version,
            const std::array<uint16_t, 3>& objects, uint16_t texture_group) {
  out.WriteU16(mark);
  out.WriteU8(version);
  out.WriteU8(grid.cell_size);
  out.WriteU16(grid.n);
  out.WriteU16(grid.size2);
  out.WriteU16(texture_group);
  out.WriteU16(0);
  for (uint16_t c : objects) out.WriteU16(c);
  // Pads the header to 44 bytes: 2 + 1 + 1 + 2 + 2 + 2 + 2 + 6 + 26.
  const uint8_t rest[26] = {};
  out.Write(rest, sizeof rest);
}

void Name(base::ByteCursor& out, const std::string& name) {
  uint8_t field[kNameSize] = {};
  // The field is zero-padded and truncated to kNameSize, so a name that long or longer leaves no
  // zero byte in it.
  std::memcpy(field, name.data(), name.size() < kNameSize ? name.size() : kNameSize);
  out.Write(field, sizeof field);
}

}  // namespace

Grid Grid::Flat(uint16_t n, int16_t height) {
  Grid grid;
  grid.n = n;
  grid.points.resize(static_cast<size_t>(n) * n);
  for (Point& p : grid.points) p.height = height;
  return grid;
}

void Grid::SetCellBase(int i, int j, uint8_t tex, uint8_t tile) {
  // Stored at i * n + j, the transpose of the point order; DrawLandMap reads the ground texture
  // back from the same index.
  Point& p = points[static_cast<size_t>(i) * n + static_cast<size_t>(j)];
  p.tex = tex;
  p.tile = tile;
}

Bytes Elf(const Grid& grid, uint8_t version) {
  Bytes bytes;
  base::ByteCursor out(bytes);
  Header(out, grid, kElfMark, version, {}, grid.texture_group);
  for (const std::string& name : grid.textures) Name(out, name);
  for (const Point& p : grid.points) {
    out.WriteU16(static_cast<uint16_t>(p.height));
    out.WriteU8(p.reserved);
    out.WriteU8(p.tex);
    out.WriteU8(p.tile);
    out.WriteU8(p.event1);
    out.WriteU8(p.event2);
    out.WriteU8(p.wall_tex);
    out.WriteU8(p.wall);
    out.Write(p.wall_param, sizeof p.wall_param);
    out.WriteU16(p.event);
    out.WriteU32(p.colour);
  }
  return bytes;
}

namespace {

// An NPM file whose object part holds as many 96-byte records as `counts`
// adds up to, each written by `record`.
template <typename WriteRecord>
Bytes NpmWith(const Grid& grid, const std::array<uint16_t, 3>& counts, WriteRecord record) {
  Bytes bytes;
  base::ByteCursor out(bytes);
  Header(out, grid, kNpmMark, 8, counts, 0);
  for (const Point& p : grid.points) {
    // Each point takes 16 bytes here: a zero u16, the height, four bytes, the colour and a zero
    // u32.
    out.WriteU16(0);
    out.WriteU16(static_cast<uint16_t>(p.height));
    out.WriteU8(p.tex);
    out.WriteU8(p.tile);
    out.WriteU8(p.event1);
    out.WriteU8(p.event2);
    out.WriteU32(p.colour);
    out.WriteU32(0);
  }
  // Only the sum of the three counts decides how many records follow; the record writer gets a
  // running index.
  const size_t records = static_cast<size_t>(counts[0]) + counts[1] + counts[2];
  for (size_t i = 0; i < records; ++i) record(out, i);
  for (const std::string& name : grid.textures) {
    out.WriteU8(0);
    Name(out, name);
  }
  return bytes;
}

}  // namespace

Bytes Npm(const Grid& grid, const std::array<uint16_t, 3>& objects) {
  return NpmWith(grid, objects, [](base::ByteCursor& out, size_t) {
    const uint8_t empty[kNpmObjectSize] = {};
    out.Write(empty, sizeof empty);
  });
}

Bytes Npm(const Grid& grid, const std::vector<NpmObject>& objects) {
  // Every object counts in the first of the three groups.
  const std::array<uint16_t, 3> counts = {static_cast<uint16_t>(objects.size()), 0, 0};
  return NpmWith(grid, counts, [&objects](base::ByteCursor& out, size_t i) {
    const NpmObject& o = objects[i];
    uint8_t name[kNpmNameSize] = {};
    // At most kNpmNameSize - 1 bytes are copied, so the name always ends in at least one zero
    // byte.
    std::memcpy(name, o.name.data(), o.name.size() < kNpmNameSize ? o.name.size() : kNpmNameSize - 1);
    out.Write(name, sizeof name);
    for (float f : {o.x, o.y, o.z}) out.WriteF32(f);
    for (uint8_t b : o.turn) out.WriteU8(b);
    out.WriteU8(0);
  });
}

std::string LandIni(const std::vector<LandSection>& lands, const std::vector<int>& depths,
                    const std::vector<PlaceSection>& places) {
  std::string text;
  auto line = [&text](const std::string& s) { text += s + "\r\n"; };
  char number[64];
  for (const LandSection& land : lands) {
    line("[Land_" + std::to_string(land.type) + "_" + std::to_string(land.subtype) + "]");
    if (!land.elf.empty()) line("ELF = " + land.elf);
    if (!land.desc.empty()) line("DESC = " + land.desc);
    if (!land.silver.empty()) line("SILVER = " + land.silver);
    if (land.write_water) {
      // %g drops trailing zeros, so a speed of 1.5 is written as 1.5. The colour below goes out
      // signed, so 0xFF3060A0 becomes -13606752.
      std::snprintf(number, sizeof number, "%g", static_cast<double>(land.water_speed));
      line(std::string("WaterSpeed = ") + number);
      // The reader takes a signed decimal number.
      line("WaterColor = " + std::to_string(static_cast<int32_t>(land.water_colour)));
    }
    line("Node = " + std::to_string(land.node));
  }
  for (const PlaceSection& place : places) {
    line("[" + place.kind + "_" + std::to_string(place.number) + "]");
    line("Map = " + std::to_string(place.map));
    line("X = " + std::to_string(place.x));
    line("Y = " + std::to_string(place.y));
    line("Z = " + std::to_string(place.z));
    // The description is quoted but not escaped, which is why LandSource refuses double quotes in
    // it.
    if (!place.desc.empty()) line("Desc = \"" + place.desc + "\"");
  }
  line("[Quadtree]");
  for (size_t d = 0; d < depths.size(); ++d) line("Depth" + std::to_string(d + 1) + " = " + std::to_string(depths[d]));
  return text;
}

Bytes Scrambled(const std::string& text) {
  Bytes bytes;
  base::etx::BuildFile(text.data(), text.size(), 0x5A, base::etx::Form::kAdditive, &bytes);
  return bytes;
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The file is closed even after a short write; the result is false if opening, writing or
  // closing failed.
  return std::fclose(file) == 0 && written;
}

}  // namespace landwrite
