// Surfaces, textures and vertex buffers in system memory: extents, mip
// chains, locking rules and the rectangle copy.
#include <gtest/gtest.h>

#include "platform/gfx/surface.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/vertex_buffer.h"

namespace gfx_test {
namespace {

using namespace plat::gfx;

// Each refused call changes one thing from a valid creation: a zero width, a height one past
// kMaxSurfaceExtent, or a depth or index format that a plain surface does not take. Width 5 gives
// a pitch of 10, two bytes per A4R4G4B4 pixel, so this row carries no padding.
TEST(SurfaceTest, CreationRefusesBadExtentsAndFormats) {
  EXPECT_EQ(Surface::Create(0, 8, Format::kA4R4G4B4), nullptr);
  EXPECT_EQ(Surface::Create(8, kMaxSurfaceExtent + 1, Format::kA4R4G4B4), nullptr);
  EXPECT_EQ(Surface::Create(8, 8, Format::kD16), nullptr);
  EXPECT_EQ(Surface::Create(8, 8, Format::kIndex16), nullptr);
  auto surface = Surface::Create(5, 3, Format::kA4R4G4B4);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->Pitch(), 10u);
}

TEST(SurfaceTest, LockingRules) {
  auto surface = Surface::Create(8, 4, Format::kA8R8G8B8);
  LockedRect locked;
  const Rect area{2, 1, 4, 3};
  ASSERT_TRUE(surface->Lock(&locked, &area));
  // With 8 pixels of 4 bytes a row is 32 bytes, so the area at left 2, top 1 begins 1 × 32 + 2 × 4
  // = 40 bytes into the bits.
  EXPECT_EQ(locked.bits, surface->Bits() + 1 * 32 + 2 * 4) << "the area's first pixel";
  EXPECT_FALSE(surface->Lock(&locked)) << "one lock at a time";
  const uint64_t before = surface->Version();
  ASSERT_TRUE(surface->Unlock());
  EXPECT_GT(surface->Version(), before) << "an unlock counts as a change";
  EXPECT_FALSE(surface->Unlock());
  // Each is refused on the 8×4 surface: a right edge of 9, a negative left, a zero width (left and
  // right both 3), and a bottom above its top.
  const Rect outside[] = {{6, 0, 9, 2}, {-1, 0, 2, 2}, {3, 3, 3, 4}, {0, 2, 2, 1}};
  for (const Rect& r : outside) EXPECT_FALSE(surface->Lock(&locked, &r));
}

TEST(SurfaceTest, RectangleCopyFollowsTheClassicRules) {
  auto source = Surface::Create(4, 4, Format::kA4R4G4B4);
  auto dest = Surface::Create(8, 8, Format::kA4R4G4B4);
  for (uint32_t y = 0; y < 4; ++y) {
    // Each pixel's value is built from its own x and y, so a copied pixel shows which source pixel
    // it came from.
    for (uint32_t x = 0; x < 4; ++x) source->SetArgbAt(x, y, 0xF000u << 16 | (x << 20) | (y << 12) | 0xFF000000u);
  }
  const Rect part{1, 1, 3, 4};
  // The 2×3 part whose corner is at (1,1) lands at (5,5) and covers columns 5–6 and rows 5–7, so
  // source (2,3) maps to (6,7). Columns 4 and 7 keep the zero they had at creation.
  ASSERT_TRUE(CopySurfaceRect(*source, &part, *dest, Point{5, 5}));
  EXPECT_EQ(dest->ArgbAt(5, 5), source->ArgbAt(1, 1));
  EXPECT_EQ(dest->ArgbAt(6, 7), source->ArgbAt(2, 3));
  EXPECT_EQ(dest->ArgbAt(4, 5), 0u);
  EXPECT_EQ(dest->ArgbAt(7, 5), 0u);

  auto other = Surface::Create(8, 8, Format::kR5G6B5);
  EXPECT_FALSE(CopySurfaceRect(*source, nullptr, *other, Point{0, 0})) << "formats differ";
  // A null rectangle stands for the whole 4×4 source. At x 5 that needs columns 5–8 of an 8-wide
  // surface, and the copy is refused, not clipped.
  EXPECT_FALSE(CopySurfaceRect(*source, nullptr, *dest, Point{5, 0})) << "past the right edge";
  EXPECT_FALSE(CopySurfaceRect(*source, nullptr, *dest, Point{0, -1}));
  const Rect too_big{0, 0, 5, 4};
  EXPECT_FALSE(CopySurfaceRect(*source, &too_big, *dest, Point{0, 0}));
}

TEST(TextureTest, MipChainsHalveDownToOnePixel) {
  auto texture = Texture::Create(256, 64, 0, Format::kA4R4G4B4);
  ASSERT_NE(texture, nullptr);
  // Each level halves both sides. The width needs eight halvings to reach 1, giving nine levels,
  // and the height, which reaches 1 sooner, stays at 1 from then on.
  ASSERT_EQ(texture->LevelCount(), 9u);
  const uint32_t widths[] = {256, 128, 64, 32, 16, 8, 4, 2, 1};
  const uint32_t heights[] = {64, 32, 16, 8, 4, 2, 1, 1, 1};
  for (uint32_t i = 0; i < 9; ++i) {
    EXPECT_EQ(texture->Level(i)->Width(), widths[i]) << i;
    EXPECT_EQ(texture->Level(i)->Height(), heights[i]) << i;
  }
  EXPECT_EQ(texture->Level(9), nullptr);
  // A count of 1 keeps only the base. A 32×32 full chain is 32, 16, 8, 4, 2, 1, so six levels, and
  // a request for 99 is cut to that.
  EXPECT_EQ(Texture::Create(32, 32, 1, Format::kA4R4G4B4)->LevelCount(), 1u);
  EXPECT_EQ(Texture::Create(32, 32, 99, Format::kA4R4G4B4)->LevelCount(), 6u) << "no more than the full chain";
  EXPECT_EQ(Texture::Create(32, 0, 1, Format::kA4R4G4B4), nullptr);
  LockedRect locked;
  // Level 9 is one past the last of the nine levels.
  EXPECT_FALSE(texture->Lock(9, &locked));
  // Level 0 was never locked, so there is nothing to unlock.
  EXPECT_FALSE(texture->Unlock(0));
}

TEST(VertexBufferTest, LockRanges) {
  auto buffer = VertexBuffer::Create(96, 0x142);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->VertexFormat(), 0x142u);
  uint8_t* bytes = nullptr;
  // The range starts at byte 24 and runs 48 bytes, ending at 72 of 96.
  ASSERT_TRUE(buffer->Lock(24, 48, &bytes));
  EXPECT_EQ(bytes, buffer->Data() + 24);
  // The earlier lock is still held, and this second request fails.
  EXPECT_FALSE(buffer->Lock(0, 0, &bytes));
  ASSERT_TRUE(buffer->Unlock());
  // An offset equal to the length, and a range ending at 97 of 96, are both refused even with no
  // lock held.
  EXPECT_FALSE(buffer->Lock(96, 0, &bytes));
  EXPECT_FALSE(buffer->Lock(90, 7, &bytes));
  EXPECT_EQ(VertexBuffer::Create(0, 0x142), nullptr);
  EXPECT_EQ(VertexBuffer::Create(VertexBuffer::kMaxLength + 1, 0x142), nullptr);
}

}  // namespace
}  // namespace gfx_test
