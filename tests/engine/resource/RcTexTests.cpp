// The texture resource: plain and scrambled image files, the placeholder for
// what cannot be read, damaged containers, empty textures, binding, and
// rectangle copies (plain and composed from the "PoolTex" group).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>

#include "ImgFormat.h"
#include "Kernel.h"
#include "MgrRc.h"
#include "RcTex.h"
#include "ResourceTestSupport.h"
#include "SvrD3D.h"
#include "platform/gfx/recording.h"

namespace {

using imagewrite::Bytes;

// EXPECT_TRUE records a failed build without stopping the test. The bytes written so far are still
// returned.
Bytes Container(const Bytes& image) {
  Bytes out;
  EXPECT_TRUE(Tolm::img::BuildFile(image.data(), image.size(), &out));
  return out;
}

// A 4 x 2 picture with opaque, half-transparent and fully transparent pixels, so that alpha
// survives both load paths.
imagewrite::Bitmap Picture() {
  return MakeBitmap({
      {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF},
      {0xFF884422, 0xFF224488, 0xF0102030, 0x00000000},
  });
}

class RcTexTest : public ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    Start();
  }
  // The kernel runs on the recording device. This answers its log of calls, which tests clear and
  // then filter by kind.
  plat::gfx::Recording& Recording() { return *plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev()); }
};

TEST_F(RcTexTest, TheTypeMakesATexture) {
  // NewRc hands back a new object. The unique_ptr deletes it at the end of the test.
  std::unique_ptr<RcBase> rc(RcBase::NewRc(RcType::kTex));
  ASSERT_NE(dynamic_cast<RcTex*>(rc.get()), nullptr);
  EXPECT_EQ(rc->GetType(), RcType::kTex);
}

TEST_F(RcTexTest, AContainerAndThePlainImageItWasMadeFromGiveTheSameTexture) {
  const Bytes png = imagewrite::Png(Picture());
  const Bytes container = Container(png);
  WriteBytes("Rc/Tex/plain.png", png);
  WriteBytes("Rc/Tex/wrapped.img", container);

  RcTex plain, wrapped;
  ASSERT_TRUE(plain.Load("/Rc/Tex/plain.png"));
  ASSERT_TRUE(wrapped.Load("/Rc/Tex/wrapped.img"));
  EXPECT_TRUE(NewErrors().empty());
  EXPECT_EQ(wrapped.GetName(), "/Rc/Tex/wrapped.img");
  EXPECT_EQ(wrapped.GetWidth(), 4u);
  EXPECT_EQ(wrapped.GetHeight(), 2u);
  // Every mip level is compared, not only the first, so the container path must build the same
  // chain as the plain image.
  ASSERT_EQ(wrapped.Get_DDT()->LevelCount(), plain.Get_DDT()->LevelCount());
  for (uint32_t level = 0; level < plain.Get_DDT()->LevelCount(); ++level) {
    EXPECT_EQ(Texels(*wrapped.Get_DDT(), level), Texels(*plain.Get_DDT(), level)) << "level " << level;
  }
  // Level 0 holds the picture at 4 bits a channel, e.g. 0x80FFFFFF is stored as 0x8FFF and
  // 0xFF884422 as 0xF842.
  EXPECT_EQ(Texels(*plain.Get_DDT()), Narrow(Picture().argb));
  // The restore happens in memory: the file stays scrambled.
  EXPECT_EQ(ReadBytes("Rc/Tex/wrapped.img"), container);
  // Get_DDS is the texture's level 0 surface.
  EXPECT_EQ(plain.Get_DDS(), plain.Get_DDT()->Level(0));
}

TEST_F(RcTexTest, AFileOfRandomBytesLoadsAsThePlaceholder) {
  // A fixed seed gives the same noise on every run.
  std::mt19937 random(11);
  Bytes noise(3000);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  WriteBytes("Rc/Tex/noise.bmp", noise);

  RcTex tex;
  EXPECT_TRUE(tex.Load("/Rc/Tex/noise.bmp"));
  ASSERT_NE(tex.Get_DDT(), nullptr);
  // The placeholder is 32 x 32 with 6 levels (32, 16, 8, 4, 2, 1) in A4R4G4B4.
  EXPECT_EQ(tex.GetWidth(), 32u);
  EXPECT_EQ(tex.GetHeight(), 32u);
  EXPECT_EQ(tex.Get_DDT()->LevelCount(), 6u);
  EXPECT_EQ(tex.Get_DDT()->GetFormat(), plat::gfx::Format::kA4R4G4B4);
  EXPECT_EQ(NewErrors(), std::vector<std::string>{"can not find /Rc/Tex/noise.bmp (RcTex->Load)"});
  // The same line goes to the log (debug lines are on without a configuration), with the reason.
  std::vector<std::string> log = LogLines();
  auto line = std::find(log.begin(), log.end(), "can not find /Rc/Tex/noise.bmp (RcTex->Load)");
  ASSERT_NE(line, log.end());
  ASSERT_NE(line + 1, log.end());
  EXPECT_EQ(line[1], " - not an image file of a known format");
  // DrainQuit stays false here, whereas the device-failure test below expects it true.
  EXPECT_FALSE(DrainQuit());
}

// One damaged file: its bytes, the result Load must give, and the error lines expected in order.
struct DamagedCase {
  const char* name;
  Bytes bytes;
  bool loads;
  std::vector<std::string> errors;  // "%s" stands for the resource name
};

std::vector<DamagedCase> DamagedCases() {
  const Bytes png = imagewrite::Png(Picture());
  Bytes long_length = Container(png);
  long_length[8] = static_cast<uint8_t>(long_length[8] + 1);  // one byte more than follows
  Bytes huge_length = Container(png);
  huge_length[11] = 0xFF;
  // The container tag followed by a single byte, so the file ends before its header is complete.
  Bytes cut_header(Tolm::img::kTag, Tolm::img::kTag + Tolm::img::kTagSize);
  cut_header.push_back(4);
  // A well-formed container around a PNG missing its last 16 bytes: the container reads, the image
  // does not, and only the placeholder line is written.
  Bytes cut_image = Container(Bytes(png.begin(), png.end() - 16));
  const char* kCannotFind = "can not find %s (RcTex->Load)";
  // Every case but the empty file still loads as the placeholder. The empty file fails at opening
  // and gets no texture.
  return {
      {"a container length one byte past the end",
       long_length,
       true,
       {"img body shorter than its length field : %s", kCannotFind}},
      {"a container length of gigabytes",
       huge_length,
       true,
       {"img body shorter than its length field : %s", kCannotFind}},
      {"a container cut inside its header", cut_header, true, {"img file ends inside its header : %s", kCannotFind}},
      {"a truncated image in a container", cut_image, true, {kCannotFind}},
      {"a truncated plain image", Bytes(png.begin(), png.end() - 16), true, {kCannotFind}},
      {"an empty file", {}, false, {"file open failure : %s"}},
  };
}

std::string Named(const std::string& format, const std::string& name) {
  std::string out = format;
  const size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, name);
  return out;
}

TEST_F(RcTexTest, DamagedFilesAreRefusedWithAWarningAndNeverDeleted) {
  int n = 0;
  for (const DamagedCase& c : DamagedCases()) {
    SCOPED_TRACE(c.name);
    // Each case gets its own file, so a file left by an earlier case cannot stand in for this one.
    const std::string file = "Rc/Tex/damaged" + std::to_string(n++) + ".img";
    // Resource names are the relative file path with a leading slash, as everywhere in these
    // tests.
    const std::string name = "/" + file;
    WriteBytes(file, c.bytes);
    // Marking per case makes NewErrors show only the lines this case's Load wrote.
    MarkErrors();

    RcTex tex;
    EXPECT_EQ(tex.Load(name), c.loads);
    std::vector<std::string> expected;
    for (const std::string& e : c.errors) expected.push_back(Named(e, name));
    EXPECT_EQ(NewErrors(), expected);
    if (c.loads) {
      EXPECT_EQ(tex.GetWidth(), RcTex::kPlaceholderExtent);  // the placeholder
      EXPECT_EQ(tex.GetHeight(), RcTex::kPlaceholderExtent);
    } else {
      EXPECT_EQ(tex.Get_DDT(), nullptr);
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    // Load neither deletes nor rewrites the file: its bytes are unchanged.
    EXPECT_EQ(ReadBytes(file), c.bytes);
  }
  EXPECT_FALSE(DrainQuit());
}

TEST_F(RcTexTest, AMissingFileFailsTheLoadAndLeavesNothingBehind) {
  RcTex tex;
  EXPECT_FALSE(tex.Load("/Rc/Tex/missing.png"));
  EXPECT_EQ(NewErrors(), std::vector<std::string>{"file open failure : /Rc/Tex/missing.png"});
  // The failed load does not create the file it looked for.
  EXPECT_FALSE(std::filesystem::exists("Rc/Tex/missing.png"));
}

TEST_F(RcTexTest, CreateMakesAnEmptyTextureOfTheRecord) {
  RcTex tex;
  _RcTexDesc desc;
  desc.dwWidth = 64;
  desc.dwHeight = 32;
  ASSERT_TRUE(tex.Create(&desc));
  ASSERT_NE(tex.Get_DDT(), nullptr);
  EXPECT_EQ(tex.GetWidth(), 64u);
  EXPECT_EQ(tex.GetHeight(), 32u);
  // Halving down to 1 x 1 gives 7 levels: 64 x 32, 32 x 16, 16 x 8, 8 x 4, 4 x 2, 2 x 1, 1 x 1.
  EXPECT_EQ(tex.Get_DDT()->LevelCount(), 7u);
  EXPECT_EQ(tex.Get_DDT()->GetFormat(), plat::gfx::Format::kA4R4G4B4);

  // A null record still answers true and releases the texture made above.
  EXPECT_TRUE(tex.Create(nullptr));  // null: empty
  EXPECT_EQ(tex.Get_DDT(), nullptr);
  EXPECT_TRUE(NewErrors().empty());
  EXPECT_FALSE(DrainQuit());
}

TEST_F(RcTexTest, ATextureTheDeviceCannotMakeIsFatal) {
  RcTex tex;
  _RcTexDesc desc;
  desc.dwWidth = 0;
  desc.dwHeight = 16;
  // A zero width makes the device fail. Create still answers true, leaves no texture, keeps the
  // record's height and writes one error line. DrainQuit is expected true after it.
  EXPECT_TRUE(tex.Create(&desc));
  EXPECT_EQ(tex.Get_DDT(), nullptr);
  EXPECT_EQ(tex.GetHeight(), 16u);  // the record's size whatever happened
  EXPECT_EQ(NewErrors(), std::vector<std::string>{"can not create texture (RcTex->Load)"});
  EXPECT_TRUE(DrainQuit());
}

TEST_F(RcTexTest, ResetReleasesTheTextureAndTheName) {
  WriteBytes("Rc/Tex/a.bmp", imagewrite::Bmp(Picture()));
  RcTex tex;
  ASSERT_TRUE(tex.Load("/Rc/Tex/a.bmp"));
  tex.Reset();
  EXPECT_EQ(tex.Get_DDT(), nullptr);
  EXPECT_EQ(tex.GetName(), "");
  // Reload keeps the name that Reset cleared.
  tex.SetName("/Rc/Tex/a.bmp");
  // Reload loads by the current name, which is why the name is set again after Reset.
  ASSERT_TRUE(tex.Reload());
  EXPECT_NE(tex.Get_DDT(), nullptr);
}

TEST_F(RcTexTest, UpdateSetsTheTextureOnStageZero) {
  RcTex tex, empty;
  _RcTexDesc desc;
  desc.dwWidth = desc.dwHeight = 8;
  tex.Create(&desc);
  Recording().Clear();
  EXPECT_TRUE(tex.Update(0u, nullptr));
  EXPECT_TRUE(empty.Update(7u, &desc));  // the arguments are not used
  // Two binds are recorded in order: tex's texture, then nullptr for the texture-less one.
  auto binds = Recording().Of(plat::gfx::CallKind::kTexture);
  ASSERT_EQ(binds.size(), 2u);
  EXPECT_EQ(binds[0]->object, tex.Get_DDT());
  EXPECT_EQ(binds[1]->object, nullptr);
}

// A texture belongs to the device that made it. When the device server makes
// its device again, the new one usually stands where the gone one stood in
// memory; the texture is neither bound on it nor copied through it (the copy
// is made in memory instead).
TEST_F(RcTexTest, ATextureIsNeverGivenToTheDeviceMadeAfterItsOwn) {
  _RcTexDesc desc;
  desc.dwWidth = desc.dwHeight = 8;
  RcTex source, target;
  target.Create(&desc);
  desc.dwWidth = desc.dwHeight = 4;
  source.Create(&desc);
  source.Get_DDS()->Fill(0xFF00FF00);
  target.Get_DDS()->Fill(0xFF000000);
  const plat::gfx::Device* made = SvrD3D::GetInst()->Get3DDev();
  bool sameAddress = false;
  // Up to 16 restarts, stopping at the first new device that sits at the old device's address.
  // That case is the one where a check by address alone could mistake the old textures for the new
  // device's.
  for (int restart = 0; restart < 16 && !sameAddress; ++restart) {
    SvrD3D::GetInst()->Destroy();
    ASSERT_TRUE(SvrD3D::GetInst()->Create(nullptr));
    sameAddress = SvrD3D::GetInst()->Get3DDev() == made;
  }
  // Under AddressSanitizer freed memory is not reused at once.
  if (!sameAddress) std::printf("note: the new device never took the old one's address\n");

  Recording().Clear();
  source.Update(0u, nullptr);
  // Both textures were made on the destroyed device, so the copy is done in memory. No bind or
  // copy-rects call is recorded, yet (1, 1) turns green and (0, 0) keeps its black.
  target.Copy(1, 1, &source);
  EXPECT_TRUE(Recording().Of(plat::gfx::CallKind::kTexture).empty());
  EXPECT_TRUE(Recording().Of(plat::gfx::CallKind::kCopyRects).empty());
  EXPECT_EQ(target.Get_DDS()->ArgbAt(1, 1), 0xFF00FF00u);
  EXPECT_EQ(target.Get_DDS()->ArgbAt(0, 0), 0xFF000000u);
  // A texture made now is the new device's own.
  RcTex fresh;
  // Made after the restarts, so binding it is recorded once, with its own texture.
  fresh.Create(&desc);
  fresh.Update(0u, nullptr);
  ASSERT_EQ(Recording().Of(plat::gfx::CallKind::kTexture).size(), 1u);
  EXPECT_EQ(Recording().Of(plat::gfx::CallKind::kTexture)[0]->object, fresh.Get_DDT());
}

// An 8 x 8 target and a 4 x 4 source of distinct pixels.
class RcTexCopy : public RcTexTest {
 protected:
  void SetUp() override {
    RcTexTest::SetUp();
    _RcTexDesc desc;
    desc.dwWidth = desc.dwHeight = 8;
    target_.Create(&desc);
    target_.Get_DDS()->Fill(0xFF000000);
    desc.dwWidth = desc.dwHeight = 4;
    source_.Create(&desc);
    for (uint32_t y = 0; y < 4; ++y) {
      for (uint32_t x = 0; x < 4; ++x) source_.Get_DDS()->SetArgbAt(x, y, SourceAt(x, y));
    }
  }
  // Red steps with x and green with y by 0x44, so all 16 pixels differ. Each channel is a multiple
  // of 0x11 and holds exactly in 4 bits, e.g. (1, 2) is 0xFF448811.
  static uint32_t SourceAt(uint32_t x, uint32_t y) { return 0xFF000000u | (x * 0x44) << 16 | (y * 0x44) << 8 | 0x11; }
  uint32_t TargetAt(uint32_t x, uint32_t y) const { return target_.Get_DDS()->ArgbAt(x, y); }

  RcTex target_, source_;
};

TEST_F(RcTexCopy, CopiesARectangleToAPoint) {
  Recording().Clear();
  // The area runs from x 1 to 3 and y 2 to 4 with the right and bottom edges left out, so a 2 x 2
  // block lands at target x 5..6, y 0..1. Target (5, 0) takes source (1, 2), hence SourceAt(x - 4,
  // y + 2).
  const plat::gfx::Rect area{1, 2, 3, 4};
  target_.Copy(5, 0, &source_, &area);
  // Both textures belong to the current device, so the copy goes through the device as one
  // copy-rects call.
  EXPECT_EQ(Recording().Of(plat::gfx::CallKind::kCopyRects).size(), 1u);
  for (uint32_t y = 0; y < 8; ++y) {
    for (uint32_t x = 0; x < 8; ++x) {
      const bool inside = x >= 5 && x < 7 && y < 2;
      EXPECT_EQ(TargetAt(x, y), inside ? SourceAt(x - 4, y + 2) : 0xFF000000u) << x << "," << y;
    }
  }
}

TEST_F(RcTexCopy, CopiesTheWholeSourceWithoutARectangle) {
  // The whole 4 x 4 source lands at 4..7 on both axes, and the pixel just before it stays black.
  target_.Copy(4, 4, &source_);
  EXPECT_EQ(TargetAt(4, 4), SourceAt(0, 0));
  EXPECT_EQ(TargetAt(7, 7), SourceAt(3, 3));
  EXPECT_EQ(TargetAt(3, 3), 0xFF000000u);
}

TEST_F(RcTexCopy, CopiesReachingOutsideChangeNothing) {
  // outside_source ends at x 5 on a source 4 wide. backwards has its left and top past its right
  // and bottom.
  const plat::gfx::Rect outside_source{2, 2, 5, 4};
  const plat::gfx::Rect backwards{3, 3, 1, 1};
  struct Case {
    const char* name;
    int x, y;
    const plat::gfx::Rect* area;
  } cases[] = {
      {"past the target's edge", 6, 6, nullptr},
      {"a negative point", -1, 0, nullptr},
      {"a far-off point", 0x7FFFFFF0, 0x7FFFFFF0, nullptr},
      {"an area outside the source", 0, 0, &outside_source},
      {"an area turned inside out", 0, 0, &backwards},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target_.Copy(c.x, c.y, &source_, c.area);
    for (uint32_t y = 0; y < 8; ++y) {
      // ASSERT stops at the first changed pixel, so one bad case does not flood the output.
      for (uint32_t x = 0; x < 8; ++x) ASSERT_EQ(TargetAt(x, y), 0xFF000000u);
    }
  }
  // A null source and a target without a texture check only that the calls return. Nothing is
  // compared.
  target_.Copy(0, 0, nullptr);  // no source
  RcTex empty;
  empty.Copy(0, 0, &source_);  // no target texture
}

// Composition from the "PoolTex" group: the item picture of the pool
// texture's size ("-l" 256, "-m" 128), read from the record.
class RcTexCompose : public RcTexTest {
 protected:
  void SetUp() override {
    RcTexTest::SetUp();
    // Pictures whose every pixel says where it is.
    for (const char* name : {"Rc/Item/sword-m.bmp", "Rc/Item/sword-l.bmp"}) {
      // 64 x 64 pictures, written under both suffixes so either size can be chosen.
      imagewrite::Bitmap picture = imagewrite::Solid(64, 64, 0);
      for (uint32_t y = 0; y < 64; ++y) {
        for (uint32_t x = 0; x < 64; ++x) picture.argb[y * 64 + x] = PictureAt(x, y);
      }
      WriteBytes(name, imagewrite::Bmp(picture));
    }
    // The pool member is found from m_strGroup plus a suffix, so m_strName is given a value the
    // lookup does not use.
    info_.m_strName = "ignored.bmp";
    info_.m_strGroup = "/Rc/Item/sword.bmp";
    // A 16 x 24 area with its top-left corner at 32, 16.
    info_.m_Rect = Tolm::Rect(32.0f, 16.0f, 48.0f, 40.0f);
    info_.m_nX = 21;
    info_.m_nY = 10;
  }
  // Colours a 4-bit texture holds exactly.
  static uint32_t PictureAt(uint32_t x, uint32_t y) { return 0xFF000000u | (x / 4 * 0x11) << 16 | (y / 4 * 0x11) << 8; }
  static void MakeTarget(RcTex* tex, u32 extent) {
    _RcTexDesc desc;
    desc.dwWidth = desc.dwHeight = extent;
    tex->Create(&desc);
    // Blue marks every pixel the composition does not touch.
    tex->Get_DDS()->Fill(0xFF0000FF);
  }
  Tolm::TexInfo info_;
};

TEST_F(RcTexCompose, AHalfSizeTextureTakesTheMediumPictureAtHalfTheRecord) {
  RcTex target;
  MakeTarget(&target, 128);
  target.Copy(&info_);
  EXPECT_TRUE(NewErrors().empty());
  RcGroup* pool = MgrRc::GetInst()->FindGp("PoolTex");
  ASSERT_NE(pool, nullptr);
  EXPECT_NE(pool->Find("/Rc/Item/sword-m.bmp"), nullptr);
  // The pool group holds one member, the medium picture, loaded on demand.
  EXPECT_EQ(pool->Count(), 1u);
  // The record is halved in place: 21, 10 become 10, 5.
  EXPECT_EQ(info_.m_nX, 10);
  EXPECT_EQ(info_.m_nY, 5);
  // Source 16, 8 .. 24, 20 (half of the record's rectangle) lands at 10, 5.
  const plat::gfx::Surface& s = *target.Get_DDS();
  EXPECT_EQ(s.ArgbAt(10, 5), PictureAt(16, 8));
  EXPECT_EQ(s.ArgbAt(17, 16), PictureAt(23, 19));
  // The halved area is 8 x 12, so it ends at x 17 and y 16, leaving x 18 and y 17 blue.
  EXPECT_EQ(s.ArgbAt(18, 5), 0xFF0000FFu);
  EXPECT_EQ(s.ArgbAt(10, 17), 0xFF0000FFu);
  EXPECT_EQ(target.GetWidth(), 128u);
}

TEST_F(RcTexCompose, AFullSizeTextureTakesTheLargePictureAsRecorded) {
  RcTex target;
  MakeTarget(&target, 256);
  target.Copy(&info_);
  EXPECT_TRUE(NewErrors().empty());
  EXPECT_NE(MgrRc::GetInst()->FindGp("PoolTex")->Find("/Rc/Item/sword-l.bmp"), nullptr);
  // At 256 the record is used unscaled, so its 16 x 24 area lands from 21, 10 to 36, 33 and x 37
  // stays blue.
  EXPECT_EQ(info_.m_nX, 21);
  EXPECT_EQ(info_.m_nY, 10);
  const plat::gfx::Surface& s = *target.Get_DDS();
  EXPECT_EQ(s.ArgbAt(21, 10), PictureAt(32, 16));
  EXPECT_EQ(s.ArgbAt(36, 33), PictureAt(47, 39));
  EXPECT_EQ(s.ArgbAt(37, 10), 0xFF0000FFu);
}

TEST_F(RcTexCompose, ANameWithoutAnExtensionGetsItsSuffixAtTheEnd) {
  RcTex target;
  MakeTarget(&target, 128);
  info_.m_strGroup = "/Rc/Item/plain";
  target.Copy(&info_);
  const std::vector<std::string> errors = NewErrors();
  ASSERT_FALSE(errors.empty());
  // The suffix goes at the end of a name with no extension. No such file exists, so the last error
  // names "/Rc/Item/plain-m".
  EXPECT_EQ(errors.back(), "cannot find /Rc/Item/plain-m : default rc selected");
}

TEST_F(RcTexCompose, CoordinatesNoTextureHasAreRefusedSafely) {
  RcTex target;
  MakeTarget(&target, 256);
  // Infinite-range, NaN and very large coordinates must leave the target untouched, checked at its
  // corner (0, 0).
  info_.m_Rect = Tolm::Rect(1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(), 3e9f);
  info_.m_nX = 0x7FFFFFFF;
  target.Copy(&info_);
  EXPECT_EQ(target.Get_DDS()->ArgbAt(0, 0), 0xFF0000FFu);
}

}  // namespace
