// The terrain tool's editing of a grid: shifts along x and z with every
// point checked, the heightmap picture out and back in, and resizing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "LandWriter.h"
#include "RcElf.h"

namespace {

// A grid loaded from bytes (version 1: no texture group is touched).
bool LoadBytes(RcElf* elf, landwrite::Bytes bytes) {
  // bytes is a copy taken by value, so the buffer is writable and lives until fclose.
  FILE* in = fmemopen(bytes.data(), bytes.size(), "rb");
  if (in == nullptr) return false;
  const bool loaded = elf->Load(in);
  std::fclose(in);
  return loaded;
}

landwrite::Grid Distinct(uint16_t n) {
  landwrite::Grid grid = landwrite::Grid::Flat(n);
  for (size_t k = 0; k < grid.points.size(); ++k) {
    // Heights 100+k stay distinct for any grid here. The tex values 200+k wrap past 255 from k =
    // 56 on, so grids stay at n ≤ 7.
    grid.points[k].height = static_cast<int16_t>(100 + k);  // the point fields
    grid.points[k].tex = static_cast<uint8_t>(200 + k);     // the base layer
    grid.points[k].tile = static_cast<uint8_t>(k);
  }
  return grid;
}

struct Shift {
  // World units along x and z; 20 of them make one cell in the test's model.
  float dx, dz;
};

// Where each point's fields and base bytes come from after a shift of s
// whole cells by `step` along the index (base layer: `baseStep`).
void ExpectShifted(const std::vector<int>& fields, const std::vector<int>& base, long n, long s, long step,
                   long baseStep, std::vector<int>* outFields, std::vector<int>* outBase) {
  const long total = n * n;
  // The model works on copies, so a caller may pass the same vectors as input and output.
  std::vector<int> f = fields, b = base;
  if (s >= 1) {
    // Sources run from index 1 to (n-s)*n. For n=3 and s=1, last is 6, so index 8 keeps its own
    // value.
    const long last = (n - s) * n;  // the highest source
    for (long t = 0; t < total; ++t) {
      // Fields and base layer move by different steps because the base layer is stored transposed.
      if (t - step >= 1 && t - step <= last) f[static_cast<size_t>(t)] = fields[static_cast<size_t>(t - step)];
      if (t - baseStep >= 1 && t - baseStep <= last) b[static_cast<size_t>(t)] = base[static_cast<size_t>(t - baseStep)];
    }
  } else if (s <= -1) {
    // Negative shifts fill indices 0 to (n+s)*n-1 from later ones, and the tail keeps its old
    // values.
    const long end = (n + s) * n;
    for (long t = 0; t < end; ++t) {
      f[static_cast<size_t>(t)] = fields[static_cast<size_t>(t - step)];
      b[static_cast<size_t>(t)] = base[static_cast<size_t>(t - baseStep)];
    }
  }
  *outFields = f;
  *outBase = b;
}

TEST(GridEditing, MoveAllShiftsEveryPointAndWritesNothingPastTheGrid) {
  constexpr long n = 5;
  const Shift shifts[] = {{20, 0}, {-20, 0}, {0, 20}, {0, -20}, {45, 0}, {0, -59}, {40, 20}, {-20, -40}, {19, -19},
                          {100, 0}, {0, 1e30f}, {std::numeric_limits<float>::quiet_NaN(), 0},
                          {-std::numeric_limits<float>::infinity(), 0}};
  // A fresh grid is used for each shift, so the cases do not add up.
  for (const Shift& shift : shifts) {
    RcElf elf;
    ASSERT_TRUE(LoadBytes(&elf, landwrite::Elf(Distinct(n), 1)));
    std::vector<int> fields, base;
    for (long k = 0; k < n * n; ++k) {
      fields.push_back(elf.GetPoints()[k].sHeight);
      base.push_back(elf.GetPoints()[k].byTex);
    }
    // Non-finite offsets move nothing. Others are clamped to ±n*20 and then cut toward zero in
    // whole cells. For example, 45 gives 2, -59 gives -2, 19 gives 0, and 1e30 gives 5. At 5
    // cells, (n-s)*n is 0, so no point changes.
    auto cells = [](float d) {
      if (!std::isfinite(d)) return 0L;
      return static_cast<long>(std::fmax(-n * 20.0f, std::fmin(n * 20.0f, d))) / 20;
    };
    const long sx = cells(shift.dx), sz = cells(shift.dz);
    // The x shift is modelled first and then z, on its result. With x the fields step by sx and
    // the base by n*sx; with z it is the other way round.
    ExpectShifted(fields, base, n, sx, sx, n * sx, &fields, &base);
    ExpectShifted(fields, base, n, sz, n * sz, sz, &fields, &base);

    elf.MoveAll(shift.dx, shift.dz);
    for (long k = 0; k < n * n; ++k) {
      EXPECT_EQ(elf.GetPoints()[k].sHeight, fields[static_cast<size_t>(k)])
          << "shift " << shift.dx << ", " << shift.dz << " point " << k;
      EXPECT_EQ(elf.GetPoints()[k].byTex, base[static_cast<size_t>(k)])
          << "shift " << shift.dx << ", " << shift.dz << " point " << k;
    }
  }
}

TEST(GridEditing, OneCellAlongXMovesRowsOnAndTheBaseLayerAcross) {
  // 3 x 3: the fields move one index on (a row's end into the next row), the
  // transposed base layer one row on; index 0 is never a source.
  RcElf elf;
  ASSERT_TRUE(LoadBytes(&elf, landwrite::Elf(Distinct(3), 1)));
  elf.MoveAll(20, 0);
  // The fields at t = 2..7 take t-1, index 1 has only index 0 as a source and keeps 101, and index
  // 8's source 7 lies past the last source 6. The base at t = 4..8 takes t-3, and index 3 would
  // need index 0.
  const int heights[9] = {100, 101, 101, 102, 103, 104, 105, 106, 108};
  const int base[9] = {200, 201, 202, 203, 201, 202, 203, 204, 205};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(elf.GetPoints()[k].sHeight, heights[k]) << k;
    EXPECT_EQ(elf.GetPoints()[k].byTex, base[k]) << k;
  }
}

std::vector<uint8_t> ExportBytes(RcElf* elf) {
  char* data = nullptr;
  size_t size = 0;
  // The buffer behind data is filled in when the stream is closed and must be freed by the caller.
  FILE* out = open_memstream(&data, &size);
  // EXPECT rather than ASSERT, so the stream is still closed and freed on failure.
  EXPECT_TRUE(elf->Export(out));
  std::fclose(out);
  std::vector<uint8_t> bytes(data, data + size);
  std::free(data);
  return bytes;
}

bool ImportBytes(RcElf* elf, std::vector<uint8_t> bytes) {
  FILE* in = fmemopen(bytes.data(), bytes.size(), "rb");
  const bool imported = elf->Import(in);
  std::fclose(in);
  return imported;
}

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is cast before shifting by 24 so that values of 128 and above do not overflow
  // int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(GridEditing, HeightmapRoundTripsEveryHeightFromMinus127To127) {
  // Three bytes per pixel times 17 is 51, and rows are padded to a multiple of 4.
  constexpr uint16_t n = 17;  // rows of 51 bytes: padded to 52
  landwrite::Grid grid = landwrite::Grid::Flat(n);
  // Heights run k % 255 - 127, covering -127 to 127 and wrapping back at k = 255.
  for (size_t k = 0; k < grid.points.size(); ++k) grid.points[k].height = static_cast<int16_t>(static_cast<int>(k % 255) - 127);
  RcElf elf;
  ASSERT_TRUE(LoadBytes(&elf, landwrite::Elf(grid, 1)));
  const std::vector<uint8_t> bitmap = ExportBytes(&elf);
  // A 54-byte header comes first, and the size fields sit at offsets 2 (file), 18 (width) and 34
  // (image).
  ASSERT_EQ(bitmap.size(), 54u + 52u * n);
  EXPECT_EQ(U32At(bitmap, 2), bitmap.size());
  EXPECT_EQ(U32At(bitmap, 18), n);
  EXPECT_EQ(U32At(bitmap, 34), 52u * n);
  // Point 126 (row 7, column 7) has height -1: blue 253; point 127, height 0: green 255.
  EXPECT_EQ(bitmap[54 + 52 * 7 + 3 * 7], 253);
  EXPECT_EQ(bitmap[54 + 52 * 7 + 3 * 8 + 1], 255);
  EXPECT_EQ(bitmap[54 + 52 * 7 + 51], 0);  // padding

  // Heights are zeroed so only the import can restore them.
  for (long k = 0; k < n * n; ++k) elf.GetPoints()[k].sHeight = 0;
  ASSERT_TRUE(ImportBytes(&elf, bitmap));
  for (size_t k = 0; k < grid.points.size(); ++k) EXPECT_EQ(elf.GetPoints()[k].sHeight, grid.points[k].height) << k;

  // Rows without padding, as older exports wrote them, read back the same.
  std::vector<uint8_t> tight(bitmap.begin(), bitmap.begin() + 54);
  for (uint16_t row = 0; row < n; ++row) {
    const auto start = bitmap.begin() + 54 + 52 * row;
    tight.insert(tight.end(), start, start + 3 * n);
  }
  for (long k = 0; k < n * n; ++k) elf.GetPoints()[k].sHeight = 0;
  ASSERT_TRUE(ImportBytes(&elf, tight));
  for (size_t k = 0; k < grid.points.size(); ++k) EXPECT_EQ(elf.GetPoints()[k].sHeight, grid.points[k].height) << k;
}

TEST(GridEditing, AHeightmapOfAnotherSizeOrAShortOneChangesNothing) {
  RcElf small, elf;
  // The second argument of Flat is the height, so the 5x5 grid stays at 3 everywhere.
  ASSERT_TRUE(LoadBytes(&small, landwrite::Elf(landwrite::Grid::Flat(4, 9), 1)));
  ASSERT_TRUE(LoadBytes(&elf, landwrite::Elf(landwrite::Grid::Flat(5, 3), 1)));
  std::vector<uint8_t> other = ExportBytes(&small);
  EXPECT_FALSE(ImportBytes(&elf, other));
  std::vector<uint8_t> own = ExportBytes(&elf);
  // Sixty bytes are the header plus two pixels, far short of 25 points.
  own.resize(60);
  EXPECT_FALSE(ImportBytes(&elf, own));
  for (long k = 0; k < 25; ++k) EXPECT_EQ(elf.GetPoints()[k].sHeight, 3);
}

TEST(GridEditing, ResizeKeepsTheCommonPointsAndNewsizeStartsOver) {
  RcElf elf;
  ASSERT_TRUE(LoadBytes(&elf, landwrite::Elf(Distinct(4), 1)));
  ASSERT_TRUE(elf.Resize(6, 3));
  ASSERT_EQ(elf.GetN(), 6u);
  EXPECT_EQ(elf.GetHeader()->wSize2, 3);
  // Row 1, column 2 keeps its old value 100+1*4+2 = 106 at the new row width of 6.
  EXPECT_EQ(elf.GetPoints()[1 * 6 + 2].sHeight, 100 + 1 * 4 + 2);
  const _Elf_Point& fresh = elf.GetPoints()[5 * 6 + 5];
  EXPECT_GE(fresh.sHeight, 0);
  EXPECT_LE(fresh.sHeight, 7);
  // A point that did not exist before gets these fixed wall and colour values.
  EXPECT_EQ(fresh.byWallParam[0], 0x52);
  EXPECT_EQ(fresh.dwColor, 0xFFFFFFFFu);
  // Sizes below 2 are refused, and the grid keeps n = 6.
  EXPECT_FALSE(elf.Resize(1, 0));
  EXPECT_FALSE(elf.Resize(-5, 0));
  EXPECT_EQ(elf.GetN(), 6u);
  ASSERT_TRUE(elf.Newsize(3, 0));
  EXPECT_EQ(elf.GetN(), 3u);
  // Newsize drops every old point, so the base layer starts at 0.
  EXPECT_EQ(elf.GetPoints()[8].byTex, 0);
}

}  // namespace
