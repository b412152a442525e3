// Shape groups: the stored form byte for byte, its failures and their
// reports, and the group's list operations; the factory and the dispatch.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ByteCursor.h"
#include "GeoAABB3D.h"
#include "GeoCylinder3D.h"
#include "GeoGroup3D.h"
#include "GeoLine3D.h"
#include "GeoOBB3D.h"
#include "GeoPlane3D.h"
#include "GeoSphere3D.h"
#include "Kernel.h"
#include "KernelTestDir.h"
#include "MathTestSupport.h"

namespace {

// Makes a named sphere with the given radius, owned by the caller until it is handed to a group.
std::unique_ptr<GeoSphere3D> Sphere(const std::string& name, float radius = 1) {
  auto s = std::make_unique<GeoSphere3D>();
  s->SetName(name);
  s->SetRad(radius);
  return s;
}

// Saves through a byte cursor that appends to the returned bytes; the save's answer goes to ok
// when one is given, so the bytes can be checked even after a failed save.
Bytes SaveToBytes(GeoBase3D& shape, bool* ok = nullptr) {
  Bytes bytes;
  Tolm::ByteCursor out(bytes);
  bool saved = shape.Save(out);
  if (ok != nullptr) *ok = saved;
  return bytes;
}

// Saves the same shape through a temporary C file; ftell after the save gives the length written,
// and a short read-back returns empty bytes. If no temporary file can be made, ok is left
// untouched.
Bytes SaveToFile(GeoBase3D& shape, bool* ok) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return {};
  *ok = shape.Save(file);
  Bytes bytes(static_cast<size_t>(std::ftell(file)));
  std::rewind(file);
  if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) bytes.clear();
  std::fclose(file);
  return bytes;
}

// A group of a sphere, an oriented box, a cylinder and a box, and the bytes
// it must be stored as.
struct HandBuilt {
  GeoGroup3D group;
  Bytes bytes;

  // Each shape record starts with a 16-bit type (sphere 0, box 1, oriented box 2, cylinder 3),
  // then a 20-byte name field and its floats: sphere 2 + 20 + 4×4 = 38 bytes, oriented box 2 + 20
  // + 15×4 = 82, cylinder 2 + 20 + 8×4 = 54, and a plain box only its 2-byte type.
  HandBuilt() {
    auto sphere = Sphere("Main", 2);
    sphere->SetOffset(0, 1, 0);
    group.Add(std::move(sphere));

    auto obb = std::make_unique<GeoOBB3D>();
    obb->SetName("Pick");
    obb->SetOffset(1, 2, 3);
    obb->Set(0.5f, 1.5f, 2.5f);
    obb->AddRotY(kHalfPi);
    group.Add(std::move(obb));

    auto cylinder = std::make_unique<GeoCylinder3D>();
    cylinder->SetName("nineteen characters");
    cylinder->SetRad(3);
    cylinder->SetHeight(8);
    cylinder->SetDir(Vec3D(0, 0, 1));
    group.Add(std::move(cylinder));

    group.Add(std::make_unique<GeoAABB3D>());

    // The group's own record is only its 16-bit shape count.
    PutU16(bytes, 4);
    PutU16(bytes, 0);
    PutName(bytes, "Main");
    for (float f : {0.0f, 1.0f, 0.0f, 2.0f}) PutF32(bytes, f);

    PutU16(bytes, 2);
    PutName(bytes, "Pick");
    for (float f : {1.0f, 2.0f, 3.0f}) PutF32(bytes, f);
    // The axes are read from the stored box after its quarter turn, so the expected bytes hold
    // exactly the floats that the rotation produced.
    GeoOBB3D* stored = static_cast<GeoOBB3D*>(group.Find(1));
    for (int i = 0; i < 3; ++i) {
      Vec3D a = stored->Axis(static_cast<u16>(i));
      for (float f : {a.x, a.y, a.z}) PutF32(bytes, f);
    }
    for (float f : {0.5f, 1.5f, 2.5f}) PutF32(bytes, f);

    PutU16(bytes, 3);
    PutName(bytes, "nineteen characters");
    // Offset (0,0,0), radius 3, height 8, then direction (0,0,1).
    for (float f : {0.0f, 0.0f, 0.0f, 3.0f, 8.0f, 0.0f, 0.0f, 1.0f}) PutF32(bytes, f);

    PutU16(bytes, 1);
  }
};

TEST(StoredGroup, AHandBuiltGroupSavesByteForByte) {
  HandBuilt built;
  // 2 + 38 + 82 + 54 + 2 = 178 bytes: the count and the four records.
  ASSERT_EQ(built.bytes.size(), 2u + 38 + 82 + 54 + 2);
  bool ok = false;
  EXPECT_EQ(SaveToBytes(built.group, &ok), built.bytes);
  EXPECT_TRUE(ok);
  // The file path must write the same bytes and give the same answer as the cursor.
  EXPECT_EQ(SaveToFile(built.group, &ok), built.bytes);
  EXPECT_TRUE(ok);

  // The sphere's record alone is the 38 bytes of its layout.
  Bytes sphere = SaveToBytes(*built.group.Find(0));
  EXPECT_EQ(sphere, Bytes(built.bytes.begin() + 2, built.bytes.begin() + 40));
}

TEST(StoredGroup, LoadingGivesBackTheSameShapes) {
  HandBuilt built;
  GeoGroup3D loaded;
  Tolm::ByteCursor in(built.bytes.data(), built.bytes.size());
  ASSERT_TRUE(loaded.Load(in));
  // Load reads exactly the records and nothing more, and saving what was loaded gives the same 178
  // bytes.
  EXPECT_EQ(in.Remaining(), 0u);
  ASSERT_EQ(loaded.GetSize(), 4);
  EXPECT_EQ(SaveToBytes(loaded), built.bytes);

  auto* sphere = dynamic_cast<GeoSphere3D*>(loaded.Find("Main"));
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->GetRad(), 2.0f);
  EXPECT_TRUE(SameBits(sphere->GetOffset(), Vec3D(0, 1, 0)));

  // An oriented box rebuilds its corners from the loaded axes and extents.
  auto* obb = dynamic_cast<GeoOBB3D*>(loaded.Find("Pick"));
  ASSERT_NE(obb, nullptr);
  Vec3D corners[8];
  // A quarter turn about Y moves the 2.5 extent onto X and the 0.5 extent onto Z, so the first
  // corner is (2.5, 1.5, 0.5).
  obb->GetCornerVtx(corners);
  EXPECT_TRUE(Near(corners[0], Vec3D(2.5f, 1.5f, 0.5f)));
  Tolm::Rect r;
  obb->ProjectToXZPlane(&r);
  EXPECT_NEAR(r.left, -2.5f, kNear);
  EXPECT_NEAR(r.top, 0.5f, kNear);

  EXPECT_EQ(loaded.Find(3)->GetType(), kGeoAABB);
}

TEST(StoredGroup, AnEmptyGroupIsTwoBytesAndLoadingAppends) {
  GeoGroup3D group;
  // An empty group stores only its zero count.
  EXPECT_EQ(SaveToBytes(group), Bytes({0, 0}));

  group.Add(Sphere("kept"));
  const u8 empty[] = {0, 0};
  Tolm::ByteCursor in(empty, sizeof empty);
  // Loading adds to the shapes already present instead of replacing them, so "kept" stays first
  // and the four loaded shapes follow it.
  EXPECT_TRUE(group.Load(in));
  EXPECT_EQ(group.GetSize(), 1);

  HandBuilt built;
  Tolm::ByteCursor in2(built.bytes.data(), built.bytes.size());
  ASSERT_TRUE(group.Load(in2));
  EXPECT_EQ(group.GetSize(), 5);
  EXPECT_EQ(group.Find(0)->GetName(), "kept");
}

TEST(StoredGroup, NamesStopAtTheTerminatorAndFitNineteenCharacters) {
  Bytes bytes;
  PutU16(bytes, 2);
  PutU16(bytes, 0);
  // The first name field is 20 bytes: "Ab", a terminator, then 17 bytes that are ignored.
  bytes.insert(bytes.end(), {'A', 'b', 0, 'x', 'y', 'z'});
  bytes.resize(bytes.size() + 14, 0x7F);  // garbage after the terminator
  for (float f : {0.0f, 0.0f, 0.0f, 1.0f}) PutF32(bytes, f);
  PutU16(bytes, 0);
  // A full 20 bytes with no terminator keep only their first 19 characters.
  bytes.resize(bytes.size() + 20, 'N');  // no terminator at all
  for (float f : {0.0f, 0.0f, 0.0f, 1.0f}) PutF32(bytes, f);

  GeoGroup3D group;
  Tolm::ByteCursor in(bytes.data(), bytes.size());
  ASSERT_TRUE(group.Load(in));
  EXPECT_EQ(group.Find(0)->GetName(), "Ab");
  EXPECT_EQ(group.Find(1)->GetName(), std::string(19, 'N'));
}

class StoredGroupReports : public KernelTestDir {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    ASSERT_TRUE(Kernel::Init(nullptr));
  }
  // Reports are read back from the error log's texts; the latest one is last.
  std::vector<std::string> Errors() { return LogTexts(PathOf("Varnoth.err")); }
};

TEST_F(StoredGroupReports, AnUnknownTypeStopsTheLoadAfterTheShapesBeforeIt) {
  for (u16 type : {10, 11, 100, 4}) {
    SCOPED_TRACE(type);
    Bytes bytes;
    PutU16(bytes, 3);
    PutU16(bytes, 1);  // a box: the type word alone
    PutU16(bytes, type);
    PutU16(bytes, 1);
    GeoGroup3D group;
    Tolm::ByteCursor in(bytes.data(), bytes.size());
    EXPECT_FALSE(group.Load(in));
    // The box read before the bad type stays in the group.
    EXPECT_EQ(group.GetSize(), 1);
    // Position 6 covers the count, the box's type word and the unknown type word: the bad type is
    // consumed, and nothing after it is read.
    EXPECT_EQ(in.Position(), 6u);
    EXPECT_EQ(Errors().back(), "Geo* (Type : " + std::to_string(type) + ") allocation failure.");
    EXPECT_FALSE(DrainQuit()) << "a group failure is not fatal";
  }
}

TEST_F(StoredGroupReports, ATruncatedGroupFailsWithAReportAndKeepsWhatWasRead) {
  HandBuilt built;
  struct Case {
    const char* name;
    size_t length;
    u16 shapes;
    std::string report;
  } cases[] = {
      {"no count", 1, 0, "shape group cut short (GeoGroup3D->Load)"},
      {"sphere one byte short", 2 + 37, 0, "Geo* (Type : 0) loading failure"},
      {"box cut in its extents", 2 + 38 + 80, 1, "Geo* (Type : 2) loading failure"},
      {"last type word missing", built.bytes.size() - 1, 3, "shape group cut short (GeoGroup3D->Load)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeoGroup3D group;
    // The cursor sees only the first length bytes: 39 leaves the sphere one byte short of its 38,
    // 120 leaves the oriented box 2 bytes short of its 82, and 177 cuts the final box's type word
    // in half.
    Tolm::ByteCursor in(built.bytes.data(), c.length);
    EXPECT_FALSE(group.Load(in));
    // Shapes read in full before the cut stay in the group.
    EXPECT_EQ(group.GetSize(), c.shapes);
    EXPECT_EQ(Errors().back(), c.report);
  }
}

// A box's corners, name and offset have no place in its record; a save that
// would drop them fails instead of writing a different box.
TEST_F(StoredGroupReports, ASaveThatWouldLoseDataFailsAfterTheRecordsBeforeIt) {
  // Each case makes one shape that cannot be saved as it is, with the type its report names: 1 for
  // a box, 0 for the sphere whose 20-character name leaves no room for a terminator, 10 for a line
  // and 100 for a group.
  struct Case {
    const char* name;
    std::unique_ptr<GeoBase3D> (*make)();
    u16 type;
  } cases[] = {
      {"resized box",
       [] {
         auto b = std::make_unique<GeoAABB3D>();
         b->Set(Vec3D(0, 0, 0), Vec3D(2, 2, 2));
         return std::unique_ptr<GeoBase3D>(std::move(b));
       },
       1},
      {"named box",
       [] {
         auto b = std::make_unique<GeoAABB3D>();
         b->SetName("Main");
         return std::unique_ptr<GeoBase3D>(std::move(b));
       },
       1},
      {"box with an offset",
       [] {
         auto b = std::make_unique<GeoAABB3D>();
         b->SetOffset(0, 1, 0);
         return std::unique_ptr<GeoBase3D>(std::move(b));
       },
       1},
      {"name longer than its field",
       [] { return std::unique_ptr<GeoBase3D>(Sphere("twenty characters!!!")); }, 0},
      {"a line, which has no stored form",
       [] { return std::unique_ptr<GeoBase3D>(std::make_unique<GeoLine3D>()); }, 10},
      {"a nested group",
       [] {
         auto inner = std::make_unique<GeoGroup3D>();
         inner->Add(Sphere("inner"));
         return std::unique_ptr<GeoBase3D>(std::move(inner));
       },
       100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeoGroup3D group;
    group.Add(Sphere("first", 2));
    // The failing shape sits between two spheres, so the output shows where saving stops.
    group.Add(c.make());
    group.Add(Sphere("never written"));
    Bytes expected;
    // The count of all three shapes is written first, then the first sphere's record; the failing
    // shape writes nothing, and the third is never reached.
    PutU16(expected, 3);
    Bytes first = SaveToBytes(*group.Find(0));
    expected.insert(expected.end(), first.begin(), first.end());

    bool ok = true;
    EXPECT_EQ(SaveToBytes(group, &ok), expected);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Errors().back(), "Geo* (Type : " + std::to_string(c.type) + ") saving failure");
    // The file save stops at the same point with the same bytes.
    EXPECT_EQ(SaveToFile(group, &ok), expected);
    EXPECT_FALSE(ok);
  }
}

TEST(GroupList, FindInsRemoveAndOwnership) {
  GeoGroup3D group;
  // A null shape is refused; names need not be unique, Find by name returns the first match and
  // compares letter case exactly, and an index past the end gives null.
  EXPECT_FALSE(group.Add(nullptr));
  for (const char* name : {"Pick", "Main", "Pick", "View", "Other"}) ASSERT_TRUE(group.Add(Sphere(name)));
  EXPECT_EQ(group.GetSize(), 5);
  EXPECT_EQ(group.Find("Pick"), group.Find(0));
  EXPECT_EQ(group.Find("pick"), nullptr);
  EXPECT_EQ(group.Find(5), nullptr);

  GeoGroup3D three;
  for (int i = 0; i < 3; ++i) three.Add(Sphere("s" + std::to_string(i)));
  // Ins puts a shape before an existing index, so index 3 of a three-shape group is refused and
  // the shape is not added.
  EXPECT_FALSE(three.Ins(3, Sphere("cannot append")));
  EXPECT_EQ(three.GetSize(), 3);
  EXPECT_EQ(three.Find("cannot append"), nullptr);
  auto extra = Sphere("extra");
  GeoBase3D* raw = extra.get();
  // Inserting at 1 moves s1 from index 1 to index 2.
  EXPECT_TRUE(three.Ins(1, std::move(extra)));
  EXPECT_EQ(three.Find(1), raw);
  EXPECT_EQ(three.Find(2)->GetName(), "s1");

  // Removing index 0 shifts the rest down, so the inserted shape becomes first; an index equal to
  // the size is refused.
  EXPECT_TRUE(three.Remove(0));
  EXPECT_EQ(three.Find(0), raw);
  EXPECT_FALSE(three.Remove(3));
  EXPECT_EQ(three.GetSize(), 3);

  three.Reset();
  EXPECT_EQ(three.GetSize(), 0);
}

TEST(GroupList, PlacementIsForwardedToEveryShapeButNotKept) {
  GeoGroup3D group;
  auto sphere = Sphere("s");
  sphere->SetOffset(1, 0, 0);
  GeoSphere3D* s = sphere.get();
  group.Add(std::move(sphere));
  auto box = std::make_unique<GeoOBB3D>();
  GeoOBB3D* b = box.get();
  group.Add(std::move(box));

  // The group passes position and rotation on to each shape but keeps none itself, so its own
  // position and rotation stay zero.
  group.SetPos(Vec3D(10, 0, 0));
  group.AddPos(0, 5, 0);
  group.SetRot(0, kHalfPi, 0);
  EXPECT_TRUE(SameBits(group.GetPos(), Vec3D()));
  EXPECT_TRUE(SameBits(group.GetRot(), Vec3D()));
  EXPECT_TRUE(SameBits(s->GetPos(), Vec3D(10, 5, 0)));
  // The sphere's centre is its position plus its offset turned with it: (1,0,0) turned a quarter
  // about Y becomes (0,0,−1), giving (10,5,−1).
  EXPECT_TRUE(Near(s->GetCentre(), Vec3D(10, 5, -1)));
  EXPECT_TRUE(SameBits(b->GetPos(), Vec3D(10, 5, 0)));

  // Offsets are forwarded too and added to each shape's own: (1,0,0) + (0,1,0) = (1,1,0).
  group.AddOffset(Vec3D(0, 1, 0));
  EXPECT_TRUE(SameBits(s->GetOffset(), Vec3D(1, 1, 0)));
  EXPECT_TRUE(SameBits(group.GetOffset(), Vec3D()));
}

TEST(GeoFactory, MakesTheStoredTypesOnly) {
  struct Case {
    u16 type;
    bool made;
  } cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, false}, {10, false}, {11, false}, {100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // NewGeo builds a shape only for the type numbers 0 to 3, and each shape it builds reports the
    // type it was asked for; 4, 10, 11 and 100 give null.
    std::unique_ptr<GeoBase3D> shape = GeoBase3D::NewGeo(c.type);
    ASSERT_EQ(shape != nullptr, c.made);
    if (shape) {
      EXPECT_EQ(shape->GetType(), c.type);
    }
  }
}

TEST(GeoDispatch, IsOneSidedAndFollowsTheOtherShapesType) {
  GeoSphere3D sphere;
  sphere.SetRad(1);
  GeoOBB3D box;
  GeoCylinder3D cylinder;
  GeoLine3D line(Vec3D(0, 5, 0), Vec3D(0, 4, 0));
  GeoPlane3D plane(Vec3D(0, 0, 0), Vec3D(0, 0, 1), Vec3D(1, 0, 0));

  // Intersect is one-sided: a test runs only where the calling class has one for the other shape's
  // type, so a sphere against a box fails while a box against a sphere succeeds.
  EXPECT_FALSE(sphere.Intersect(&box, nullptr));
  EXPECT_TRUE(box.Intersect(&sphere, nullptr));
  EXPECT_TRUE(box.Intersect(&line, nullptr));
  EXPECT_TRUE(sphere.Intersect(&line, nullptr));
  EXPECT_FALSE(box.Intersect(&cylinder, nullptr));
  EXPECT_FALSE(cylinder.Intersect(&cylinder, nullptr));
  EXPECT_TRUE(plane.Intersect(&line, nullptr)) << "the plane's own line test";
  EXPECT_FALSE(line.Intersect(&plane, nullptr)) << "a line implements no test";
  // A null other shape gives false.
  EXPECT_FALSE(box.Intersect(nullptr, nullptr));

  // A type number set on a shape of another class picks no test.
  GeoBase3D impostor;
  impostor.SetType(kGeoSphere);
  EXPECT_FALSE(box.Intersect(&impostor, nullptr));
  GeoAABB3D aabb;
  GeoAABB3D other;
  // Two default boxes overlap, so the box-against-box test answers true.
  EXPECT_TRUE(aabb.Intersect(&other, nullptr));
}

}  // namespace
