/*
 * Loads a terrain grid as a resource: it reads an ELF or NPM grid file through ElfFormat, keeps
 * the header and the N×N points, and asks the resource manager for the textures the grid names.
 * Beyond loading, it edits the grid in place. Resize and Newsize rebuild the point array, Export
 * and Import move heights to and from a 24-bit bitmap, and MoveAll shifts the terrain by whole
 * cells. m_bLoaded gates Export, Import and MoveAll, and Reset clears both the points and the
 * texture pointers.
 */
#include "RcElf.h"

#include <cmath>
#include <cstring>
#include <new>

#include "MgrRc.h"
#include "NumHelpers.h"
#include "RcFactory.h"
#include "RcTex.h"
#include "config/RcWarn.h"

namespace {

// Registers the factory during static initialization, so that a request for a kElf resource builds
// an RcElf.
const RcRegistrar kRegisterElf(RcType::kElf, &MakeRc<RcElf>);

namespace elf = Tolm::elf;

// The largest grid file: a grid of kMaxN points a side with its name table.
constexpr size_t kMaxFileSize =
    elf::kHeaderSize + elf::kTextureCount * elf::kNameSize + size_t{elf::kMaxN} * elf::kMaxN * elf::kPointSize;

// These are the standard 14-byte bitmap file header and 40-byte info header; the pixels start
// right after them.
constexpr size_t kBmpFileHeader = 14;
constexpr size_t kBmpInfoHeader = 40;
constexpr size_t kBmpPixelOffset = kBmpFileHeader + kBmpInfoHeader;
// The resolution written into both axes of the bitmap header.
constexpr u32 kPixelsPerMetre = 3780;

// Reads a stream to its end; false past `limit` bytes or on a read error.
bool ReadAll(FILE* file, size_t limit, std::vector<u8>* out) {
  // The file is read in 64 KiB stack chunks.
  u8 chunk[64 * 1024];
  for (;;) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, file);
    if (got > 0) {
      // The limit is checked before each append, so an oversized file fails without ever holding
      // more than limit bytes.
      if (out->size() + got > limit) return false;
      out->insert(out->end(), chunk, chunk + got);
    }
    // A short read means end of file or an error, and ferror tells the two apart.
    if (got < sizeof chunk) return std::ferror(file) == 0;
  }
}

// Rounds n * 3 up to a multiple of 4: n = 5 gives 15 bytes, padded to 16.
size_t PaddedRow(unsigned n) { return (size_t{n} * 3 + 3) & ~size_t{3}; }

void HeightToPixel(s16 height, u8* blue, u8* green) {
  // Only the low byte of the height is used. Negative heights go to blue and the rest to green:
  // height 10 gives green 255 - 20 = 235, and height -1 has low byte 255, giving blue (510 - 1) &
  // 255 = 253.
  const unsigned low = static_cast<u16>(height) & 0xFFu;
  if (height < 0) {
    *blue = static_cast<u8>((2 * low - 1) & 0xFFu);
    *green = 0;
  } else {
    *blue = 0;
    *green = static_cast<u8>(255 - ((2 * low) & 0xFFu));
  }
}

s16 PixelToHeight(u8 blue, u8 green) {
  // Any non-zero blue means a negative height: blue 253 gives (253 - 255) / 2 = -1, and otherwise
  // green 235 gives (255 - 235) / 2 = 10.
  return static_cast<s16>(blue != 0 ? (blue - 255) / 2 : (255 - green) / 2);
}

// Whole cells of a shift in world units; non-finite or oversized shifts are
// bounded to the grid, where they move nothing.
int ShiftCells(float d, unsigned n) {
  if (!std::isfinite(d)) return 0;
  const float limit = static_cast<float>(n) * 20.0f;
  if (d > limit) d = limit;
  if (d < -limit) d = -limit;
  // Truncates toward zero: 45 gives 2 cells and -45 gives -2; the clamp limits the result to n
  // cells either way.
  return static_cast<int>(d) / 20;
}

}  // namespace

RcElf::RcElf() : RcBase(RcType::kElf) {}

RcElf::~RcElf() { Destroy(); }

bool RcElf::Create(void*) { return true; }

void RcElf::Destroy() {
  // Destroy keeps the texture pointers; only Reset clears those as well.
  m_Points.clear();
  m_Points.shrink_to_fit();
  m_Header = _Elf_Header();
  m_bLoaded = false;
}

void RcElf::Reset() {
  Destroy();
  m_Textures.fill(nullptr);
}

// A non-zero wTexGroup selects the small texture group, and zero selects the big one.
const char* RcElf::TextureGroup() const { return m_Header.wTexGroup != 0 ? RcGroupName::kSmall : RcGroupName::kBig; }

bool RcElf::Load(const std::string& path) { return LoadSTDIO(path); }

bool RcElf::Load(FILE* file) {
  // Reset runs before the null check, so even a failed call leaves an empty grid.
  Reset();
  if (file == nullptr) return false;
  std::vector<u8> bytes;
  try {
    // The file is read whole, capped at kMaxFileSize, then parsed from memory.
    if (!ReadAll(file, kMaxFileSize, &bytes)) {
      RcWarn("%s is too large or unreadable (SvrLand->Load)", m_strName.c_str());
      return false;
    }
  } catch (const std::bad_alloc&) {
    RcWarn("memory allocation failure : %s", m_strName.c_str());
    return false;
  }
  Tolm::ByteCursor cursor(bytes.data(), bytes.size());
  return ReadGrid(cursor);
}

bool RcElf::ReadGrid(Tolm::ByteCursor& cursor) {
  elf::Grid grid;
  // On any error nothing is copied in, so the object keeps the empty state that Reset left.
  switch (elf::Parse(cursor, &grid)) {
    case elf::ParseError::kNone:
      break;
    case elf::ParseError::kFormat:
      RcWarn("%s isn't ELF or NPM format (SvrLand->Load)", m_strName.c_str());
      return false;
    case elf::ParseError::kSize:
      // grid.N() here is the N that the header read from the file.
      RcWarn("%s has %u points a side, not %u to %u (SvrLand->Load)", m_strName.c_str(), grid.N(), elf::kMinN,
             elf::kMaxN);
      return false;
    case elf::ParseError::kTruncated:
      RcWarn("%s ends before its grid does (SvrLand->Load)", m_strName.c_str());
      return false;
  }
  // The header and points are taken only after a full parse, and the textures are requested after
  // m_bLoaded is set.
  m_Header = grid.header;
  m_Points = std::move(grid.points);
  m_bLoaded = true;
  RequestTextures(grid);
  return true;
}

void RcElf::RequestTextures(const elf::Grid& grid) {
  MgrRc* manager = MgrRc::GetInst();
  // NPM grids always use the big group, while ELF grids choose by wTexGroup.
  const char* group = grid.kind == elf::Kind::kNpm ? RcGroupName::kBig : TextureGroup();
  // A version-2 grid keeps the textures the new land still uses: what it
  // does not ask for again goes when the update ends (after the object layer).
  if (grid.kind == elf::Kind::kElf2) {
    manager->AddGp(std::string(group));
    manager->BeginCacheUpdate(group);
  }
  for (size_t i = 0; i < elf::kTextureCount; ++i) {
    const std::string& name = grid.textures[i];
    // An empty name leaves a null slot.
    m_Textures[i] = name.empty() ? nullptr : static_cast<RcTex*>(manager->GetRc(group, name, RcType::kTex));
  }
}

bool RcElf::Save(FILE*) { return true; }

void RcElf::ImplicitCacheLoad() {
  // Opens a cache update on the grid's texture group and marks each texture this grid holds as
  // used.
  MgrRc::GetInst()->BeginCacheUpdate(TextureGroup());
  for (RcTex* tex : m_Textures) {
    if (tex != nullptr) tex->Used(true);
  }
}

_Elf_Point RcElf::DefaultPoint() {
  _Elf_Point p;
  // Each default point calls GetRandom(0, 7) for its own height, so a newly made grid is not
  // uniformly flat.
  p.sHeight = static_cast<s16>(Tolm::GetRandom(0, 7));
  std::memset(p.byWallParam, elf::kDefaultWallParam, sizeof p.byWallParam);
  p.dwColor = 0xFFFFFFFFu;
  return p;
}

void RcElf::UseGrid(unsigned n, int m, std::vector<_Elf_Point>&& points) {
  // Takes ownership of points, which must hold n * n entries; m is stored in wSize2 as given.
  m_Points = std::move(points);
  m_Header.wN = static_cast<u16>(n);
  m_Header.wSize2 = static_cast<u16>(m);
  m_bLoaded = true;
}

// Keeps the overlap of the old and new grids at the same row and column. Growing from 4 to 6
// copies the 4×4 corner and fills the rest with default points; shrinking drops the rows and
// columns past n. Texture pointers are kept.
bool RcElf::Resize(int n, int m) {
  if (n < static_cast<int>(elf::kMinN) || n > static_cast<int>(elf::kMaxN)) return false;
  const unsigned old = GetN();
  const unsigned size = static_cast<unsigned>(n);
  std::vector<_Elf_Point> points(size_t{size} * size);
  for (unsigned row = 0; row < size; ++row) {
    for (unsigned col = 0; col < size; ++col) {
      points[size_t{row} * size + col] =
          row < old && col < old ? m_Points[size_t{row} * old + col] : DefaultPoint();
    }
  }
  UseGrid(size, m, std::move(points));
  return true;
}

// Unlike Resize, this discards every point and clears the texture pointers.
bool RcElf::Newsize(int n, int m) {
  if (n < static_cast<int>(elf::kMinN) || n > static_cast<int>(elf::kMaxN)) return false;
  const size_t count = size_t{static_cast<unsigned>(n)} * static_cast<unsigned>(n);
  std::vector<_Elf_Point> points(count);
  for (_Elf_Point& p : points) p = DefaultPoint();
  UseGrid(static_cast<unsigned>(n), m, std::move(points));
  m_Textures.fill(nullptr);
  return true;
}

std::vector<u8> RcElf::HeightmapBytes(const std::vector<_Elf_Point>& points, unsigned n) {
  // Rows padded to four bytes, as every bitmap reader expects.
  const size_t row = PaddedRow(n);
  // For n = 5 the image is 16 * 5 = 80 bytes, and the file is 54 + 80 = 134 bytes.
  const u32 image = static_cast<u32>(row * n);
  std::vector<u8> bytes;
  Tolm::ByteCursor out(bytes);
  out.Write("BM", 2);
  out.WriteU32(static_cast<u32>(kBmpPixelOffset) + image);
  out.WriteU32(0);
  out.WriteU32(static_cast<u32>(kBmpPixelOffset));
  out.WriteU32(static_cast<u32>(kBmpInfoHeader));
  out.WriteU32(n);
  out.WriteU32(n);
  out.WriteU16(1);
  out.WriteU16(24);
  // Compression 0, then the image size, the two resolutions and zero colour counts complete the
  // 40-byte info header.
  out.WriteU32(0);
  out.WriteU32(image);
  out.WriteU32(kPixelsPerMetre);
  out.WriteU32(kPixelsPerMetre);
  out.WriteU32(0);
  out.WriteU32(0);
  // Grid row 0 is written first, which a bitmap with positive height shows as its bottom row.
  for (unsigned j = 0; j < n; ++j) {
    for (unsigned i = 0; i < n; ++i) {
      u8 blue = 0, green = 0;
      HeightToPixel(points[size_t{j} * n + i].sHeight, &blue, &green);
      // Pixels are stored as blue, green, red, and red is always zero.
      out.WriteU8(blue);
      out.WriteU8(green);
      out.WriteU8(0);
    }
    for (size_t pad = size_t{n} * 3; pad < row; ++pad) out.WriteU8(0);
  }
  return bytes;
}

bool RcElf::Export(FILE* file) {
  if (file == nullptr || !m_bLoaded) return false;
  const std::vector<u8> bytes = HeightmapBytes(m_Points, GetN());
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool RcElf::Import(FILE* file) {
  // Only the heights change, and the bitmap must be exactly n × n.
  if (file == nullptr || !m_bLoaded) return false;
  const unsigned n = GetN();
  std::vector<u8> bytes;
  // At most one padded image's worth of bytes is read; a larger file fails inside ReadAll.
  if (!ReadAll(file, kBmpPixelOffset + PaddedRow(n) * n, &bytes)) return false;
  Tolm::ByteCursor in(bytes.data(), bytes.size());
  u8 mark[2];
  u32 fileSize = 0, reserved = 0, offset = 0, infoSize = 0, width = 0, height = 0;
  u16 planes = 0, bits = 0;
  in.Read(mark, 2);
  in.ReadU32(&fileSize);
  in.ReadU32(&reserved);
  in.ReadU32(&offset);
  in.ReadU32(&infoSize);
  in.ReadU32(&width);
  in.ReadU32(&height);
  in.ReadU16(&planes);
  in.ReadU16(&bits);
  if (in.Failed() || mark[0] != 'B' || mark[1] != 'M' || bits != 24 || width != n || height != n) return false;
  // Older exports wrote rows without padding; both read back.
  const size_t tight = size_t{n} * 3;
  const size_t available = bytes.size() > kBmpPixelOffset ? bytes.size() - kBmpPixelOffset : 0;
  // Padded rows are chosen when there are enough bytes for them, and tight rows otherwise: for n =
  // 5, 80 pixel bytes read as padded, 75 read as tight, and fewer fail.
  const size_t row = available >= PaddedRow(n) * n ? PaddedRow(n) : tight;
  if (available < row * n || !in.Seek(kBmpPixelOffset)) return false;
  for (unsigned j = 0; j < n; ++j) {
    const u8* pixel = bytes.data() + kBmpPixelOffset + row * j;
    for (unsigned i = 0; i < n; ++i, pixel += 3) m_Points[size_t{j} * n + i].sHeight = PixelToHeight(pixel[0], pixel[1]);
  }
  return true;
}

void RcElf::MoveAll(float dx, float dz) {
  if (!m_bLoaded) return;
  // Indices are long, so out-of-grid sources and targets, including negative ones, can be formed
  // and then rejected by the lambdas' bounds checks.
  const long n = GetN();
  const long total = n * n;
  // The first source of a positive shift would land one past the grid.
  auto copyExceptBase = [this, total](long to, long from) {
    if (to < 0 || to >= total || from < 0 || from >= total) return;
    const u8 tex = m_Points[static_cast<size_t>(to)].byTex, tile = m_Points[static_cast<size_t>(to)].byTile;
    m_Points[static_cast<size_t>(to)] = m_Points[static_cast<size_t>(from)];
    m_Points[static_cast<size_t>(to)].byTex = tex;
    m_Points[static_cast<size_t>(to)].byTile = tile;
  };
  auto copyBase = [this, total](long to, long from) {
    if (to < 0 || to >= total || from < 0 || from >= total) return;
    m_Points[static_cast<size_t>(to)].byTex = m_Points[static_cast<size_t>(from)].byTex;
    m_Points[static_cast<size_t>(to)].byTile = m_Points[static_cast<size_t>(from)].byTile;
  };
  // One axis: `step` points along the index for the point fields, `baseStep`
  // for the transposed base layer.
  auto shift = [&](long cells, long step, long baseStep) {
    // A positive shift walks from high indices down and a negative one from low indices up, so
    // each source is read before it is overwritten.
    if (cells >= 1) {
      for (long k = (n - cells) * n; k >= 1; --k) {
        copyExceptBase(k + step, k);
        copyBase(k + baseStep, k);
      }
    } else if (cells <= -1) {
      for (long k = 0; k < (n + cells) * n; ++k) {
        copyExceptBase(k, k - step);
        copyBase(k, k - baseStep);
      }
    }
  };
  // Example: with n = 64 and dx = 45, sx = 2, so point fields move 2 along the index and base
  // fields move 2 * 64 = 128, which is two rows.
  const long sx = ShiftCells(dx, GetN());
  const long sz = ShiftCells(dz, GetN());
  shift(sx, sx, n * sx);
  // The z pass runs on the result of the x pass, so a diagonal move combines both shifts.
  shift(sz, n * sz, sz);
}
