// ASE models: a small hand-written export imported to known vertices and
// keys, the frame stepping and posing, the texture cells, the stored form,
// and texts or files that are wrong.
#include <gtest/gtest.h>

#include <cmath>

#include "ByteCursor.h"
#include "EffectTestSupport.h"
#include "EffectWriters.h"
#include "RcASE.h"

namespace {

using effect_test::EffectTest;

// One triangle, a child of a dummy, with two position keys and a visibility track.
const char kTriangle[] =
    "*3DSMAX_ASCIIEXPORT\t200\n"
    "*COMMENT \"hand written\"\n"
    "*SCENE {\n"
    "\t*SCENE_FILENAME \"t.max\"\n"
    "\t*SCENE_FIRSTFRAME 0\n"
    "\t*SCENE_LASTFRAME 3\n"
    "\t*SCENE_FRAMESPEED 30\n"
    "\t*SCENE_TICKSPERFRAME 160\n"
    "\t*SCENE_BACKGROUND_STATIC 0 0 0\n"
    "\t*SCENE_AMBIENT_STATIC 0 0 0\n"
    "}\n"
    "*GEOMOBJECT {\n"
    "\t*NODE_NAME \"Tri\"\n"
    "\t*NODE_PARENT \"Dummy\"\n"
    "\t*NODE_TM {\n"
    "\t\t*NODE_NAME \"Tri\"\n"
    "\t\t*INHERIT_POS 0 0 0\n"
    "\t\t*INHERIT_ROT 0 0 0\n"
    "\t\t*INHERIT_SCL 0 0 0\n"
    "\t\t*TM_ROW0 1 0 0\n"
    "\t\t*TM_ROW1 0 1 0\n"
    "\t\t*TM_ROW2 0 0 1\n"
    "\t\t*TM_ROW3 1 2 3\n"
    "\t\t*TM_POS 1 2 3\n"
    "\t\t*TM_ROTAXIS 0 0 0\n"
    "\t\t*TM_ROTANGLE 0\n"
    "\t\t*TM_SCALE 1 1 1\n"
    "\t\t*TM_SCALEAXIS 0 0 0\n"
    "\t\t*TM_SCALEAXISANG 0\n"
    "\t}\n"
    "\t*MESH {\n"
    "\t\t*TIMEVALUE 0\n"
    "\t\t*MESH_NUMVERTEX 3\n"
    "\t\t*MESH_NUMFACES 1\n"
    "\t\t*MESH_VERTEX_LIST {\n"
    "\t\t\t*MESH_VERTEX 0\t0 0 0\n"
    "\t\t\t*MESH_VERTEX 1\t10 0 0\n"
    "\t\t\t*MESH_VERTEX 2\t0 20 5\n"
    "\t\t}\n"
    "\t\t*MESH_FACE_LIST {\n"
    "\t\t\t*MESH_FACE 0:    A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 0\n"
    "\t\t}\n"
    "\t\t*MESH_NUMTVERTEX 3\n"
    "\t\t*MESH_TVERTLIST {\n"
    "\t\t\t*MESH_TVERT 0\t0 0 0\n"
    "\t\t\t*MESH_TVERT 1\t1 0 0\n"
    "\t\t\t*MESH_TVERT 2\t0 0.25 0\n"
    "\t\t}\n"
    "\t\t*MESH_NUMTVFACES 1\n"
    "\t\t*MESH_TFACELIST {\n"
    "\t\t\t*MESH_TFACE 0\t0\t1\t2\n"
    "\t\t}\n"
    "\t\t*MESH_NUMCVERTEX 0\n"
    "\t}\n"
    "\t*PROP_MOTIONBLUR 0\n"
    "\t*PROP_CASTSHADOW 1\n"
    "\t*PROP_RECVSHADOW 1\n"
    "\t*TM_ANIMATION {\n"
    "\t\t*NODE_NAME \"Tri\"\n"
    "\t\t*CONTROL_POS_TRACK {\n"
    "\t\t\t*CONTROL_POS_SAMPLE 0\t1 2 3\n"
    "\t\t\t*CONTROL_POS_SAMPLE 160\t11 2 3\n"
    "\t\t}\n"
    "\t}\n"
    "\t*NODE_VISIBILITY_TRACK {\n"
    "\t\t*CONTROL_FLOAT_BEZIER {\n"
    "\t\t\t*CONTROL_BEZIER_FLOAT_KEY 0\t1.0\n"
    "\t\t\t*CONTROL_BEZIER_FLOAT_KEY 320\t0.5\n"
    "\t\t}\n"
    "\t}\n"
    "\t*MATERIAL_REF 0\n"
    "}\n";

// The scene header gives last frame 3 and 160 ticks per frame, and the one GEOMOBJECT becomes the
// only object.
TEST_F(EffectTest, AHandWrittenExportGivesKnownVerticesAndKeys) {
  RcASE ase;
  ASSERT_TRUE(ase.ImportText(kTriangle));
  EXPECT_EQ(ase.GetLastFrame(), 3u);
  EXPECT_EQ(ase.GetTicksPerFrame(), 160u);
  ASSERT_EQ(ase.GetObjects().size(), 1u);
  const GemObject& tri = *ase.GetObjects()[0];
  // Names keep the quotation marks they have in the text.
  EXPECT_EQ(tri.GetName(), "\"Tri\"");
  EXPECT_EQ(tri.GetParentName(), "\"Dummy\"");
  // TM_ROW3 1 2 3 reads back as (1, 3, 2).
  EXPECT_EQ(tri.GetPivot().GetRow(3), Vec3D(1, 3, 2));  // y and z exchanged
  const std::vector<CVtx3D>& v = tri.GetBaseVertices();
  // One face gives three base vertices, one per corner, with no sharing.
  ASSERT_EQ(v.size(), 3u);
  // Corners a, c, b with y and z exchanged; texture v turned over.
  EXPECT_EQ(v[0].m_vPos, Vec3D(0, 0, 0));
  // MESH_VERTEX 2 (0, 20, 5) is the face's C corner, so it comes second and reads (0, 5, 20).
  EXPECT_EQ(v[1].m_vPos, Vec3D(0, 5, 20));
  EXPECT_EQ(v[2].m_vPos, Vec3D(10, 0, 0));
  EXPECT_EQ(v[0].m_vTex, Vec2D(0, 1));
  // TVERT 2 has v 0.25, which turned over gives 1 - 0.25 = 0.75.
  EXPECT_EQ(v[1].m_vTex, Vec2D(0, 0.75f));
  EXPECT_EQ(v[2].m_vTex, Vec2D(1, 1));
  // Vertices start opaque white before any visibility key is applied.
  EXPECT_EQ(v[0].m_dwColor, 0xFFFFFFFFu);
  ASSERT_TRUE(tri.HasTrack(GemObject::kPosition));
  ASSERT_EQ(tri.GetKeys(GemObject::kPosition).size(), 2u);
  // Key times stay in raw ticks: the sample at 160 is one frame in.
  EXPECT_EQ(tri.GetKeys(GemObject::kPosition)[1].dwTick, 160u);
  // Field a of a position key holds x, 11 for the second sample.
  EXPECT_EQ(tri.GetKeys(GemObject::kPosition)[1].a, 11.0f);
  ASSERT_EQ(tri.GetVisibilityKeys().size(), 2u);
  // Field fValue of a visibility key holds the key's value, 0.5 for the second key.
  EXPECT_EQ(tri.GetVisibilityKeys()[1].fValue, 0.5f);
}

TEST_F(EffectTest, PositionKeysInterpolateAndFramesStepAndReset) {
  RcASE ase;
  ASSERT_TRUE(ase.ImportText(kTriangle));
  std::vector<u32> ticks;
  std::vector<float> xs;
  // The tick is read before each update and vertex 0's x after it.
  for (int call = 0; call < 6; ++call) {
    ticks.push_back(ase.GetCurrentTick());
    ASSERT_TRUE(ase.Update(0.03f, nullptr));
    xs.push_back(ase.GetObjects()[0]->GetVertices()[0].m_vPos.x);
  }
  // With these calls the tick goes up by 160, one frame, on each call; after 480, which is last
  // frame 3 times 160, it comes back as 160 rather than 0.
  EXPECT_EQ(ticks, (std::vector<u32>{0, 160, 320, 480, 160, 320}));
  // The pivot comes off and goes back on around the keyed position.
  EXPECT_FLOAT_EQ(xs[0], 1.0f);
  EXPECT_FLOAT_EQ(xs[1], 11.0f);
  EXPECT_FLOAT_EQ(xs[2], 11.0f);
  EXPECT_FLOAT_EQ(xs[3], 1.0f);
  GemObject& tri = *ase.GetObjects()[0];
  tri.Update(80, 160);  // halfway between the keys
  // Tick 80 is half of 160, so x = 1 + (11 - 1) * 0.5 = 6.
  EXPECT_FLOAT_EQ(tri.GetVertices()[0].m_vPos.x, 6.0f);
  tri.Update(160, 160);  // visibility halfway: alpha 255 * 0.75
  // The keys are 1.0 at tick 0 and 0.5 at tick 320, so tick 160 gives 0.75; 255 * 0.75 = 191.25,
  // and the top byte of the colour is 191.
  EXPECT_EQ(tri.GetVertices()[0].m_dwColor >> 24, 191u);

  RcASE once;
  ASSERT_TRUE(once.ImportText(kTriangle));
  // One pass through frames 0 to 3, then the model stops.
  once.SetLoopLimit(1);
  int running = 0;
  while (once.Update(0.0f, nullptr) && running < 20) ++running;
  // Four updates answer true, one for each of frames 0 to 3.
  EXPECT_EQ(running, 4);
  EXPECT_TRUE(once.IsFinished());
}

// Each rotation key turns on from the previous one: two keys of 1.5707964 about axis (0, 0, 1) add
// up to pi.
TEST_F(EffectTest, RotationKeysAreRelative) {
  effectgen::AseModel model;
  effectgen::AseObject o = effectgen::Ring(1.0f, 2.0f, 4);
  o.rotations = {{0, 0, 0, 1, 0.0f}, {160, 0, 0, 1, 1.5707964f}, {320, 0, 0, 1, 1.5707964f}};
  model.objects.push_back(o);
  RcASE ase;
  ASSERT_TRUE(ase.ImportText(effectgen::AseText(model)));
  GemObject& ring = *ase.GetObjects()[0];
  const Vec3D base = ring.GetBaseVertices()[0].m_vPos;
  // Tick 320 is the last key and 400 lies past it, and both must give the full half turn.
  for (u32 tick : {320u, 400u}) {
    ring.Update(tick, 160);
    const Vec3D p = ring.GetVertices()[0].m_vPos;  // turned by pi about the vertical
    EXPECT_NEAR(p.x, -base.x, 1e-4f);
    EXPECT_NEAR(p.z, -base.z, 1e-4f);
    EXPECT_NEAR(p.y, base.y, 1e-4f);
  }
}

TEST_F(EffectTest, TextureCellsMapIntoTheGrid) {
  RcASE ase;
  ASSERT_TRUE(ase.ImportText(kTriangle));
  GemObject& tri = *ase.GetObjects()[0];
  // The expected value is vertex 2's base coordinate 1 shrunk to a quarter and moved by a quarter
  // on each axis: 0.25 + 0.25 = 0.5.
  tri.SetTexAni(4, 5, 5, 0);
  EXPECT_EQ(tri.GetVertices()[2].m_vTex, Vec2D(1.0f / 4 + 0.25f, 1.0f / 4 + 0.25f));
  tri.SetTexAni(0, 0, 3, 8);  // no columns: the whole texture, no division by zero
  EXPECT_EQ(tri.GetCellDuration(), 2u);
  EXPECT_TRUE(std::isfinite(tri.GetVertices()[2].m_vTex.x));
  // Twenty updates are more than enough to step through every cell.
  for (u32 tick = 0; tick < 20; ++tick) tri.Update(0, 160);
  EXPECT_EQ(tri.GetCurrentCell(), 3);  // stays on the last cell
}

TEST_F(EffectTest, MoveAndColourOnlyForAll) {
  RcASE ase;
  ASSERT_TRUE(ase.ImportText(kTriangle));
  const Vec3D before = ase.GetObjects()[0]->GetVertices()[1].m_vPos;
  // A name other than "All" moves nothing here.
  ase.Move(Vec3D(1, 1, 1), "Tri");
  EXPECT_EQ(ase.GetObjects()[0]->GetVertices()[1].m_vPos, before);
  ase.Move(Vec3D(1, 1, 1), "All");
  EXPECT_EQ(ase.GetObjects()[0]->GetVertices()[1].m_vPos, before + Vec3D(1, 1, 1));
  // The expected colour 0x40102030 puts the fourth argument in the top byte and the first three
  // below it; of 0x110 only the low byte 0x10 is kept.
  ase.SetColor(0x110, 0x20, 0x30, 0x40, "All");
  EXPECT_EQ(ase.GetObjects()[0]->GetVertices()[0].m_dwColor, 0x40102030u);
}

TEST_F(EffectTest, TheStoredFormRoundTripsByPath) {
  RcASE ase;
  ASSERT_TRUE(ase.ImportText(kTriangle));
  ase.GetObjects()[0]->SetTextureName("/Rc/Sfx/Spark.png");
  const std::string path = PathOf("model.asm");
  ASSERT_TRUE(ase.Save(path));
  // Getname keeps only the first 19 characters of the saved path.
  EXPECT_EQ(std::string(ase.Getname()), path.substr(0, 19));
  RcASE back;
  ASSERT_TRUE(back.Load(path));
  ASSERT_EQ(back.GetObjects().size(), 1u);
  const GemObject& tri = *back.GetObjects()[0];
  EXPECT_EQ(tri.GetTextureName(), "/Rc/Sfx/Spark.png");
  EXPECT_EQ(tri.GetBaseVertices()[1].m_vPos, Vec3D(0, 5, 20));
  EXPECT_EQ(tri.GetKeys(GemObject::kPosition).size(), 2u);
  EXPECT_EQ(tri.GetVisibilityKeys().size(), 2u);
  EXPECT_EQ(back.GetTicksPerFrame(), 160u);
  // A second save of the loaded model must match the first.
  ASSERT_TRUE(back.Save(PathOf("again.asm")));
  std::vector<uint8_t> a = FileBytes("model.asm"), b = FileBytes("again.asm");
  ASSERT_EQ(a.size(), b.size());
  // The two files differ only in their first 24 bytes, where the stored names go.
  EXPECT_TRUE(std::equal(a.begin() + 24, a.end(), b.begin() + 24));  // all but the names

  // Every cut of the stored form is refused.
  for (size_t length = 4; length < a.size(); length += 7) {
    Write("cut.asm", std::vector<uint8_t>(a.begin(), a.begin() + static_cast<long>(length)));
    RcASE cut;
    EXPECT_FALSE(cut.Load(PathOf("cut.asm"))) << length;
  }
  // A vertex count beyond the data.
  std::vector<uint8_t> huge = a;
  // The offset of the vertex count is the sum of the field widths before it: 195.
  const size_t countAt = 4 + 20 + 16 + 2 + 2 + 20 + 30 + 30 + 3 + 4 + 64;
  // Setting 0x7F in byte 3 of the count makes it far larger than the bytes that follow.
  huge[countAt + 3] = 0x7F;
  Write("huge.asm", huge);
  RcASE bad;
  EXPECT_FALSE(bad.Load(PathOf("huge.asm")));
  // An empty path and a path with no file are both refused.
  EXPECT_FALSE(bad.Load(std::string()));
  EXPECT_FALSE(bad.Load(PathOf("none.asm")));
}

// Each case changes one spot of kTriangle and must be refused.
TEST_F(EffectTest, TextsThatAreNotExportsOrBreakTheirOwnCountsAreRefused) {
  const std::string text = kTriangle;
  auto replaced = [&text](const std::string& from, const std::string& to) {
    std::string out = text;
    // Only the first match is replaced, and the from text must occur in kTriangle.
    out.replace(out.find(from), from.size(), to);
    return out;
  };
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"no header", replaced("*3DSMAX_ASCIIEXPORT", "*SOMETHING")},
      {"no scene", replaced("*SCENE {", "*OTHER {")},
      {"face index past the vertices", replaced("A: 0 B: 1 C: 2", "A: 0 B: 1 C: 3")},
      {"negative face index", replaced("A: 0 B: 1 C: 2", "A: -1 B: 1 C: 2")},
      {"texture index past the list", replaced("*MESH_TFACE 0\t0\t1\t2", "*MESH_TFACE 0\t0\t1\t9")},
      {"vertex count beyond the text", replaced("*MESH_NUMVERTEX 3", "*MESH_NUMVERTEX 300000000")},
      {"face count beyond the text", replaced("*MESH_NUMFACES 1", "*MESH_NUMFACES 99999")},
      {"cut in the mesh", text.substr(0, text.find("*MESH_NUMTVERTEX"))},
      {"not a mesh", replaced("\t*MESH {", "\t*SHAPE {")},
  };
  // A fresh RcASE is used for each case, so no earlier import carries over.
  for (const Case& c : cases) {
    RcASE ase;
    EXPECT_FALSE(ase.ImportText(c.text)) << c.what;
  }
  // The unchanged text read from a file imports, and a missing file is refused.
  WriteText("t.ase", text);
  RcASE ase;
  EXPECT_TRUE(ase.Import(PathOf("t.ase")));
  EXPECT_FALSE(ase.Import(PathOf("missing.ase")));
}

// Scale keys are kept relative to the first key, one component at a time.
TEST_F(EffectTest, AZeroFirstScaleKeyLeavesThatComponentAlone) {
  effectgen::AseModel model;
  effectgen::AseObject o = effectgen::Ring(1.0f, 2.0f, 4);
  o.scales = {{0, 0.0f, 2.0f, 1.0f, 0}, {160, 3.0f, 4.0f, 1.0f, 0}};
  model.objects.push_back(o);
  RcASE ase;
  ASSERT_TRUE(ase.ImportText(effectgen::AseText(model)));
  const auto& keys = ase.GetObjects()[0]->GetKeys(GemObject::kScale);
  // The first key's x is 0, so the second key's x of 3 is kept as written.
  EXPECT_EQ(keys[1].a, 3.0f);
  // The second key's y of 4 is divided by the first key's y of 2.
  EXPECT_EQ(keys[1].b, 2.0f);
  // A component the first key leaves alone reads 1.
  EXPECT_EQ(keys[0].a, 1.0f);
}

}  // namespace
