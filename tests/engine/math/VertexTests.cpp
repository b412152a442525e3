// Vertex records: colour channels and the long and short stored forms.
#include <gtest/gtest.h>

#include <cstdio>

#include "ByteCursor.h"
#include "MathTestSupport.h"
#include "Vtx3D.h"

namespace {

// Colours default to all bits set and hold one channel per byte: alpha in the top byte, then red
// and green, with blue in the lowest, so SetRed(18) writes 0x12 into bits 16 to 23.
TEST(VertexColour, ChannelSettersReplaceOneByteAndKeepTheOthers) {
  CVtx3D c;
  EXPECT_EQ(c.m_dwColor, 0xFFFFFFFFu);
  c.SetRed(18);
  EXPECT_EQ(c.m_dwColor, 0xFF12FFFFu);
  c.SetAlpha(128);
  EXPECT_EQ(c.m_dwColor, 0x8012FFFFu);
  c.SetGreen(0);
  c.SetBlue(1);
  EXPECT_EQ(c.m_dwColor, 0x80120001u);

  SVtx3D s;
  EXPECT_EQ(s.m_dwColor, 0xFFFFFFFFu);
  s.SetBlue(0x34);
  s.SetGreen(0x56);
  EXPECT_EQ(s.m_dwColor, 0xFFFF5634u);

  BVtx3D b;
  // Set takes position, a float, colour and texture coordinate; alpha 0x7F then replaces the zero
  // top byte of 0x00ABCDEF.
  b.Set(Vec3D(1, 2, 0.5f), 1.0f, 0x00ABCDEF, Vec2D(0, 1));
  b.SetAlpha(0x7F);
  EXPECT_EQ(b.m_dwColor, 0x7FABCDEFu);
}

// Through a cursor the colour is never written: CVtx3D stores position and texture in 20 bytes,
// SVtx3D position in 12, and Vtx3D position and texture in 20, ending at 52.
TEST(StoredVertices, CursorSaveWritesTheShortFormWhateverTheColour) {
  CVtx3D c(Vec3D(1, 2, 3), 0x11223344, Vec2D(0.5f, 0.25f));
  SVtx3D s(Vec3D(4, 5, 6), 0x55667788);
  Vtx3D v(Vec3D(7, 8, 9), Vec2D(1, 0));

  Bytes expected;
  for (float f : {1.0f, 2.0f, 3.0f, 0.5f, 0.25f}) PutF32(expected, f);
  for (float f : {4.0f, 5.0f, 6.0f}) PutF32(expected, f);
  for (float f : {7.0f, 8.0f, 9.0f, 1.0f, 0.0f}) PutF32(expected, f);

  Bytes stored;
  Tolm::ByteCursor out(stored);
  ASSERT_TRUE(c.Save(out));
  EXPECT_EQ(out.Position(), 20u);
  ASSERT_TRUE(s.Save(out));
  EXPECT_EQ(out.Position(), 32u);
  ASSERT_TRUE(v.Save(out));
  EXPECT_EQ(out.Position(), 52u);
  EXPECT_EQ(stored, expected);
}

// With the flag, the record is position, a little-endian u32 colour, then texture, 24 bytes in
// all; without it, the record is 20 bytes and the colour already held stays.
TEST(StoredVertices, LoadReadsTheLongFormOnlyWithTheColourFlag) {
  Bytes longForm;
  for (float f : {1.0f, 2.0f, 3.0f}) PutF32(longForm, f);
  PutU32(longForm, 0xA0B0C0D0);
  for (float f : {0.5f, 0.75f}) PutF32(longForm, f);

  Tolm::ByteCursor in(longForm.data(), longForm.size());
  CVtx3D with;
  ASSERT_TRUE(with.Load(in, true));
  EXPECT_EQ(in.Position(), 24u);
  EXPECT_EQ(with.m_dwColor, 0xA0B0C0D0u);
  EXPECT_TRUE(with.m_vTex == Vec2D(0.5f, 0.75f));

  // The short form keeps the colour the record held.
  Bytes shortForm;
  for (float f : {1.0f, 2.0f, 3.0f, 0.5f, 0.75f}) PutF32(shortForm, f);
  Tolm::ByteCursor in2(shortForm.data(), shortForm.size());
  CVtx3D without(Vec3D(), 0x01020304, Vec2D());
  ASSERT_TRUE(without.Load(in2, false));
  EXPECT_EQ(in2.Position(), 20u);
  EXPECT_EQ(without.m_dwColor, 0x01020304u);
  EXPECT_TRUE(without.m_vPos == Vec3D(1, 2, 3));

  Tolm::ByteCursor in3(shortForm.data(), shortForm.size());
  // SVtx3D reads 12 bytes without colour and needs 16 with it.
  SVtx3D s(Vec3D(), 0x0A0B0C0D);
  ASSERT_TRUE(s.Load(in3, false));
  EXPECT_EQ(in3.Position(), 12u);
  EXPECT_EQ(s.m_dwColor, 0x0A0B0C0Du);
  EXPECT_FALSE(s.Load(in3, true));  // 16 bytes needed, 8 left
  EXPECT_EQ(s.m_dwColor, 0x0A0B0C0Du);
}

// Nineteen bytes are one short of the 20 that a colourless CVtx3D or a Vtx3D needs, so nothing is
// read, consumed or changed.
TEST(StoredVertices, AShortRecordIsRefusedWholeAndChangesNothing) {
  Bytes nineteen(19, 0xEE);
  Tolm::ByteCursor in(nineteen.data(), nineteen.size());
  CVtx3D c(Vec3D(1, 1, 1), 0x12345678, Vec2D(2, 2));
  EXPECT_FALSE(c.Load(in, false));
  EXPECT_EQ(in.Position(), 0u);
  EXPECT_TRUE(c.m_vPos == Vec3D(1, 1, 1));
  EXPECT_EQ(c.m_dwColor, 0x12345678u);

  Tolm::ByteCursor in2(nineteen.data(), nineteen.size());
  Vtx3D v(Vec3D(3, 3, 3), Vec2D());
  EXPECT_FALSE(v.Load(in2));
  EXPECT_TRUE(v.m_vPos == Vec3D(3, 3, 3));
}

// The FILE form writes the colour only when asked, 24 or 20 bytes for CVtx3D; read back without
// it, the colour is the default all-ones.
TEST(StoredVertices, FileSaveWritesTheColourOnlyWhenAsked) {
  struct Case {
    const char* name;
    bool withColor;
    long size;
  } cases[] = {{"CVtx3D with colour", true, 24}, {"CVtx3D without colour", false, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    CVtx3D v(Vec3D(1, 2, 3), 0xCAFEBABE, Vec2D(4, 5));
    ASSERT_TRUE(v.Save(file, c.withColor));
    EXPECT_EQ(std::ftell(file), c.size);
    std::rewind(file);
    Bytes raw(static_cast<size_t>(c.size));
    ASSERT_EQ(std::fread(raw.data(), 1, raw.size(), file), raw.size());
    Tolm::ByteCursor in(raw.data(), raw.size());
    CVtx3D back;
    ASSERT_TRUE(back.Load(in, c.withColor));
    EXPECT_TRUE(back.m_vTex == Vec2D(4, 5));
    EXPECT_EQ(back.m_dwColor, c.withColor ? 0xCAFEBABEu : 0xFFFFFFFFu);
    std::fclose(file);
  }

  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(SVtx3D(Vec3D(1, 2, 3), 0xCAFEBABE).Save(file, true));
  ASSERT_TRUE(SVtx3D(Vec3D(1, 2, 3), 0xCAFEBABE).Save(file, false));
  ASSERT_TRUE(Vtx3D(Vec3D(1, 2, 3), Vec2D()).Save(file));
  // SVtx3D takes 16 bytes with colour and 12 without, and Vtx3D takes 20, for 48 in all.
  EXPECT_EQ(std::ftell(file), 16 + 12 + 20);
  std::fclose(file);
}

}  // namespace
