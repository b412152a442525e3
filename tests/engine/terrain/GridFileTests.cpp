// Grid files: the ELF versions and the NPM grid part as the parser reads
// them, files it refuses, and the texture groups the resource asks.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ElfFormat.h"
#include "ImageWriters.h"
#include "LandWriter.h"
#include "MgrRc.h"
#include "RcElf.h"
#include "RcGroup.h"
#include "RcTex.h"
#include "TerrainTestSupport.h"

namespace {

using Tolm::elf::ParseError;

// Wraps the bytes in a ByteCursor and runs the grid parser on them, so each test can compare the
// returned ParseError with kNone or with the failure it expects.
ParseError ParseBytes(const landwrite::Bytes& bytes, Tolm::elf::Grid* grid) {
  Tolm::ByteCursor cursor(bytes.data(), bytes.size());
  return Tolm::elf::Parse(cursor, grid);
}

// Builds a flat n by n grid and gives each point values taken from its index k, so a point read
// into the wrong place shows up as a mismatch. For example, k = 205 gives height 5 - 100 = -95,
// tex 205, tile 13, event1 2, event 1205 and colour 0xFF0000CD. The moduli keep height in
// -100..99, tex below 251 and tile below 16.
landwrite::Grid Numbered(uint16_t n) {
  landwrite::Grid grid = landwrite::Grid::Flat(n);
  for (size_t k = 0; k < grid.points.size(); ++k) {
    landwrite::Point& p = grid.points[k];
    p.height = static_cast<int16_t>(static_cast<int>(k % 200) - 100);
    p.tex = static_cast<uint8_t>(k % 251);
    p.tile = static_cast<uint8_t>(k % 16);
    p.event1 = static_cast<uint8_t>(k % 7);
    p.event = static_cast<uint16_t>(1000 + k);
    p.colour = 0xFF000000u | static_cast<uint32_t>(k);
  }
  return grid;
}

TEST(GridFile, VersionOneClearsEventWordsVersionTwoKeepsThem) {
  landwrite::Grid grid = Numbered(5);
  grid.textures[3] = "/Rc/Land/Tex/Grass.png";
  // The same grid is written once per version, so any difference in the parsed points comes from
  // the version byte alone.
  for (int version : {1, 2}) {
    Tolm::elf::Grid parsed;
    ASSERT_EQ(ParseBytes(landwrite::Elf(grid, static_cast<uint8_t>(version)), &parsed), ParseError::kNone);
    ASSERT_EQ(parsed.N(), 5u);
    ASSERT_EQ(parsed.points.size(), 25u);
    EXPECT_EQ(parsed.textures[3], "/Rc/Land/Tex/Grass.png");
    EXPECT_TRUE(parsed.textures[4].empty());
    for (size_t k = 0; k < 25; ++k) {
      const _Elf_Point& p = parsed.points[k];
      EXPECT_EQ(p.sHeight, grid.points[k].height);
      EXPECT_EQ(p.byTex, grid.points[k].tex);
      EXPECT_EQ(p.byEvent1, grid.points[k].event1);
      EXPECT_EQ(p.dwColor, grid.points[k].colour);
      // wEvent is the only field whose expected value depends on the version. Every other field
      // must match in both versions.
      EXPECT_EQ(p.wEvent, version == 1 ? 0 : grid.points[k].event) << "version " << version << " point " << k;
    }
  }
}

TEST(GridFile, NpmGridMovesItsBaseLayerAndNamesTexturesUnderRcTex) {
  landwrite::Grid grid = Numbered(30);
  grid.textures[2] = "dirt.png";
  Tolm::elf::Grid parsed;
  ASSERT_EQ(ParseBytes(landwrite::Npm(grid, {2, 1, 3}), &parsed), ParseError::kNone);
  EXPECT_EQ(parsed.kind, Tolm::elf::Kind::kNpm);
  EXPECT_EQ(parsed.textures[2], "/rc/tex/dirt.png");
  EXPECT_EQ(parsed.header.wObjects[0], 0);  // header bytes 8 on are cleared
  // kShift is 806. From point 807 on, tex and tile come from the point 806 earlier: point 807
  // takes those of point 1, and point 899 of a 30 by 30 grid takes those of point 93.
  constexpr size_t kShift = 26 * 31;
  for (size_t k = 0; k < parsed.points.size(); ++k) {
    const _Elf_Point& p = parsed.points[k];
    const size_t from = k <= kShift ? k : k - kShift;  // the first 807 keep their own
    EXPECT_EQ(p.byTex, grid.points[from].tex) << k;
    EXPECT_EQ(p.byTile, grid.points[from].tile) << k;
    // Heights are compared at the same index, so only the texture and tile values move.
    EXPECT_EQ(p.sHeight, grid.points[k].height);
    EXPECT_EQ(p.byWall, 0);
    EXPECT_EQ(p.byWallParam[4], 0x52);
    EXPECT_EQ(p.wEvent, 0);
  }
}

TEST(GridFile, RefusesWhatItCannotRead) {
  const landwrite::Bytes good = landwrite::Elf(Numbered(4));
  struct Case {
    const char* what;
    landwrite::Bytes bytes;
    ParseError error;
  };
  // Each case differs from a readable 4 by 4 file by a single byte or a shorter length, so the
  // error it gets comes from that change alone.
  auto patched = [&](size_t at, uint8_t value) {
    landwrite::Bytes b = good;
    b[at] = value;
    return b;
  };
  auto cut = [&](size_t size) { return landwrite::Bytes(good.begin(), good.begin() + static_cast<long>(size)); };
  // 4000 passes the size check that refuses 0, 1 and 0xFFFF. The file then ends long before that
  // many points, so the expected error is kTruncated rather than kSize.
  landwrite::Bytes wide = good;
  wide[4] = 0xA0;  // N = 4000: a grid far past the file
  wide[5] = 0x0F;
  // An empty or short input is reported as truncated before the mark or version is checked. The
  // 0xCCCC mark is refused with version 2 but accepted elsewhere with the default version.
  const Case cases[] = {
      {"empty", {}, ParseError::kTruncated},
      {"short header", cut(20), ParseError::kTruncated},
      {"mark", patched(0, 0x12), ParseError::kFormat},
      {"version 3", patched(2, 3), ParseError::kFormat},
      {"npm version 2", [&] { auto b = patched(0, 0xCC); b[1] = 0xCC; b[2] = 2; return b; }(), ParseError::kFormat},
      {"N 1", patched(4, 1), ParseError::kSize},
      {"N 0", patched(4, 0), ParseError::kSize},
      {"N past the largest grid", [&] { auto b = patched(4, 0xFF); b[5] = 0xFF; return b; }(), ParseError::kSize},
      {"N larger than the file", wide, ParseError::kTruncated},
      {"names cut", cut(44 + 100 * 40), ParseError::kTruncated},
      {"last point cut", cut(good.size() - 1), ParseError::kTruncated},
  };
  // A fresh Grid per case keeps one case's partial parse from leaking into the next.
  for (const Case& c : cases) {
    Tolm::elf::Grid parsed;
    EXPECT_EQ(ParseBytes(c.bytes, &parsed), c.error) << c.what;
  }
}

// A 40-character name fills its field with no terminator. It must still come back whole, and the
// short name after it must not pick up its bytes.
TEST(GridFile, NameFillingItsFieldIsReadWhole) {
  landwrite::Grid grid = Numbered(2);
  const std::string forty(40, 'a');
  grid.textures[1] = forty;
  grid.textures[2] = "b";
  Tolm::elf::Grid parsed;
  ASSERT_EQ(ParseBytes(landwrite::Elf(grid), &parsed), ParseError::kNone);
  EXPECT_EQ(parsed.textures[1], forty);
  EXPECT_EQ(parsed.textures[2], "b");
}

class GridResourceTest : public terrain_test::LandTest {
 protected:
  // Creates the parent directories first so the write can succeed at a nested path. It writes an 8
  // by 8 solid PNG that texture loading can read.
  void WritePicture(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(PathOf(path)).parent_path());
    ASSERT_TRUE(imagewrite::WriteFile(PathOf(path), imagewrite::Png(imagewrite::Solid(8, 8, 0xFF336699u))));
  }
};

// The ELF grid's texture_group 1 puts its textures in group "Small", and the NPM grid's textures
// land in "Big" whatever its group byte says. Slot 0 has no name and so stays null.
TEST_F(GridResourceTest, TexturesComeFromTheGroupTheGridNames) {
  WritePicture("Rc/Land/Tex/A.png");
  WritePicture("rc/tex/b.png");
  landwrite::Grid grid = Numbered(3);
  grid.textures[1] = "/Rc/Land/Tex/A.png";
  grid.texture_group = 1;
  WriteGrid(grid, "Small.elf");
  landwrite::Grid npm = Numbered(3);
  npm.textures[1] = "b.png";
  npm.texture_group = 1;  // NPM grids always use "Big"
  ASSERT_TRUE(landwrite::WriteFile(PathOf("Rc/Land/T.npm"), landwrite::Npm(npm)));

  MgrRc* manager = MgrRc::GetInst();
  auto* small = dynamic_cast<RcElf*>(manager->GetRc("Map", "/Rc/Land/Small.elf", RcType::kElf));
  ASSERT_NE(small, nullptr);
  ASSERT_NE(small->GetTextures()[1], nullptr);
  EXPECT_EQ(manager->FindRc("Small", "/Rc/Land/Tex/A.png", RcType::kTex), small->GetTextures()[1]);
  EXPECT_EQ(small->GetTextures()[0], nullptr);

  auto* fromNpm = dynamic_cast<RcElf*>(manager->GetRc("Map", "/Rc/Land/T.npm", RcType::kElf));
  ASSERT_NE(fromNpm, nullptr);
  // The NPM's "b.png" is found under "/rc/tex/b.png", the same prefix the parser adds to NPM
  // texture names.
  EXPECT_EQ(manager->FindRc("Big", "/rc/tex/b.png", RcType::kTex), fromNpm->GetTextures()[1]);
  EXPECT_NE(fromNpm->GetTextures()[1], nullptr);
}

// Version byte 7 makes Load fail. No header is kept, N stays 0, and the refusal is written to
// Varnoth.err.
TEST_F(GridResourceTest, AWrongFileLoadsNothing) {
  std::filesystem::create_directories(PathOf("Rc/Land"));
  landwrite::Bytes bytes = landwrite::Elf(Numbered(3));
  bytes[2] = 7;
  ASSERT_TRUE(landwrite::WriteFile(PathOf("Rc/Land/Bad.elf"), bytes));
  RcElf elf;
  EXPECT_FALSE(elf.Load(std::string("/Rc/Land/Bad.elf")));
  EXPECT_EQ(elf.GetHeader(), nullptr);
  EXPECT_EQ(elf.GetN(), 0u);
  const std::string errors = ReadFile(PathOf("Varnoth.err"));
  EXPECT_NE(errors.find("/Rc/Land/Bad.elf isn't ELF or NPM format (SvrLand->Load)"), std::string::npos) << errors;
}

// A version-2 grid begins a cache update of its texture group; the object
// layer loaded after it ends the update of its own group, and only a layer of
// version 3 does. Until then the group keeps the textures of earlier lands.
TEST_F(GridResourceTest, ANewLandFreesTheTexturesItNoLongerUsesOnceItsLayerEndsTheUpdate) {
  WritePicture("Rc/Land/Tex/A.png");
  WritePicture("Rc/Land/Tex/B.png");
  WritePicture("Rc/Land/Tex/C.png");
  landwrite::Grid first = Numbered(3), second = Numbered(3);
  first.textures[1] = "/Rc/Land/Tex/A.png";
  first.textures[2] = "/Rc/Land/Tex/B.png";
  second.textures[1] = "/Rc/Land/Tex/B.png";
  second.textures[2] = "/Rc/Land/Tex/C.png";
  WriteGrid(first, "First.elf");
  WriteGrid(second, "Second.elf");
  WriteLayer("First.sil");
  landwrite::LandSection one = Section("/Rc/Land/First.elf", "/Rc/Land/First.sil");
  landwrite::LandSection two = Section("/Rc/Land/Second.elf", "/Rc/Land/Second.sil");
  two.subtype = 2;
  WriteIni({one, two}, {64});
  // The group holding the land's textures is "Small" for a nonzero kLandGroup and "Big" otherwise.
  // otherGroup is the opposite value, used to show that a layer of the wrong group does not end
  // the update.
  const char* const textures = landwrite::kLandGroup != 0 ? "Small" : "Big";
  const uint8_t otherGroup = landwrite::kLandGroup != 0 ? 0 : 1;

  struct Case {
    const char* layer;
    uint8_t version, group;
    bool ends;
  };
  // Only a version-3 layer of the grid's own group ends the update. Lower versions and the other
  // group leave it open.
  const Case cases[] = {
      {"version 3 of the grid's group", 3, landwrite::kLandGroup, true},
      {"version 2", 2, landwrite::kLandGroup, false},
      {"version 1", 1, landwrite::kLandGroup, false},
      {"version 3 of the other group", 3, otherGroup, false},
  };
  MgrRc* manager = MgrRc::GetInst();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    SvrLand::GetInst()->Reset();  // fresh groups, no update left over
    WriteLayer("Second.sil", c.version, c.group);
    ini_.Reset();
    // After the first land the group is not updating. B's resource is saved to check later that
    // the second land keeps the same object.
    ASSERT_TRUE(Load(1, 1));
    ASSERT_TRUE(SvrLand::GetInst()->IsActive());
    RcGroup* group = manager->FindGp(textures);
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->IsCacheUpdateNow());
    RcBase* b = group->Find("/Rc/Land/Tex/B.png");
    ASSERT_NE(b, nullptr);

    // Loading the second land starts the update. A is freed only when the layer ends it, and C is
    // loaded either way.
    ASSERT_TRUE(Load(1, 2));
    ASSERT_TRUE(SvrLand::GetInst()->IsActive());
    EXPECT_EQ(group->IsCacheUpdateNow(), !c.ends);
    EXPECT_EQ(group->Find("/Rc/Land/Tex/A.png") == nullptr, c.ends) << "no longer used";
    EXPECT_EQ(group->Find("/Rc/Land/Tex/B.png"), b) << "kept, not read again";
    EXPECT_NE(group->Find("/Rc/Land/Tex/C.png"), nullptr);
  }
  // None of the loads in this test may ask the program to quit.
  EXPECT_FALSE(DrainQuit());
}

}  // namespace
