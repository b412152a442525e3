/*
 * Produces the effect tool's output files. AseText renders an AseModel as ASE text through
 * WriteObject and WriteKeys, and Ring builds a flat textured annulus for it. FillCommon,
 * FillStreak and FillSprite load fixed values, partly derived from a seed, into emitters.
 * WriteDemo draws a particle sheet, sets up sprite, streak and point emitters through SetEmission
 * and SetLook, and writes a ring model as text and then, after importing it through RcASE, in
 * stored form. Last it saves a composite emitter whose stacked members carry the names of the
 * files written before it.
 */
#include "EffectWriters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "ByteCursor.h"
#include "ImageWriters.h"
#include "platform/sys/file.h"

namespace effectgen {
namespace {
// Single-precision pi, used for the ring's angles and the demo's rotations.
constexpr float kPi = 3.14159265f;

// Four decimal places, so every float in the ASE text looks like 0.0000 and finer detail is
// rounded away.
std::string Num(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
  return text;
}

// Writes nothing for an empty track, so WriteObject can call it for each track. With withAngle
// each key adds d, the angle after the a, b, c axis, followed by five zero fields.
void WriteKeys(std::ostringstream& out, const char* block, const char* key, const std::vector<AseObject::Key>& keys,
               bool withAngle) {
  if (keys.empty()) return;
  out << "\t\t" << block << " {\n";
  for (const AseObject::Key& k : keys) {
    out << "\t\t\t" << key << " " << k.tick << "\t" << Num(k.a) << "\t" << Num(k.b) << "\t" << Num(k.c);
    if (withAngle) out << "\t" << Num(k.d) << "\t0.0\t0.0\t0.0\t0.0\t0.0";
    out << "\n";
  }
  out << "\t\t}\n";
}

// The node transform is always identity, with the pivot written as both its translation row and
// its position; only mesh, texture mesh and tracks vary. Indices go out in vector order, so faces
// must index the vertex lists as built. TM_ANIMATION appears only when a position, rotation or
// scale track has keys, and the visibility track only when it has keys.
void WriteObject(std::ostringstream& out, const AseObject& o) {
  const std::string name = "\"" + o.name + "\"";
  out << "*GEOMOBJECT {\n\t*NODE_NAME " << name << "\n";
  if (!o.parent.empty()) out << "\t*NODE_PARENT \"" << o.parent << "\"\n";
  out << "\t*NODE_TM {\n\t\t*NODE_NAME " << name << "\n";
  out << "\t\t*INHERIT_POS 0 0 0\n\t\t*INHERIT_ROT 0 0 0\n\t\t*INHERIT_SCL 0 0 0\n";
  out << "\t\t*TM_ROW0 1.0000\t0.0000\t0.0000\n\t\t*TM_ROW1 0.0000\t1.0000\t0.0000\n";
  out << "\t\t*TM_ROW2 0.0000\t0.0000\t1.0000\n";
  const std::string pivot = Num(o.pivot.x) + "\t" + Num(o.pivot.y) + "\t" + Num(o.pivot.z);
  out << "\t\t*TM_ROW3 " << pivot << "\n\t\t*TM_POS " << pivot << "\n";
  out << "\t\t*TM_ROTAXIS 0.0000\t0.0000\t0.0000\n\t\t*TM_ROTANGLE 0.0000\n\t\t*TM_SCALE 1.0000\t1.0000\t1.0000\n";
  out << "\t\t*TM_SCALEAXIS 0.0000\t0.0000\t0.0000\n\t\t*TM_SCALEAXISANG 0.0000\n\t}\n";
  out << "\t*MESH {\n\t\t*TIMEVALUE 0\n";
  out << "\t\t*MESH_NUMVERTEX " << o.vertices.size() << "\n\t\t*MESH_NUMFACES " << o.faces.size() << "\n";
  out << "\t\t*MESH_VERTEX_LIST {\n";
  for (size_t i = 0; i < o.vertices.size(); ++i) {
    const Vec3D& v = o.vertices[i];
    out << "\t\t\t*MESH_VERTEX " << i << "\t" << Num(v.x) << "\t" << Num(v.y) << "\t" << Num(v.z) << "\n";
  }
  out << "\t\t}\n\t\t*MESH_FACE_LIST {\n";
  for (size_t k = 0; k < o.faces.size(); ++k) {
    const auto& f = o.faces[k];
    // Every face gets the same edge flags, smoothing group 1 and material id 0.
    out << "\t\t\t*MESH_FACE " << k << ":    A: " << f[0] << " B: " << f[1] << " C: " << f[2]
        << " AB: 1 BC: 1 CA: 0\t *MESH_SMOOTHING 1 \t*MESH_MTLID 0\n";
  }
  out << "\t\t}\n\t\t*MESH_NUMTVERTEX " << o.tvertices.size() << "\n\t\t*MESH_TVERTLIST {\n";
  for (size_t i = 0; i < o.tvertices.size(); ++i) {
    out << "\t\t\t*MESH_TVERT " << i << "\t" << Num(o.tvertices[i].x) << "\t" << Num(o.tvertices[i].y) << "\t0.0000\n";
  }
  out << "\t\t}\n\t\t*MESH_NUMTVFACES " << o.tfaces.size() << "\n\t\t*MESH_TFACELIST {\n";
  for (size_t k = 0; k < o.tfaces.size(); ++k) {
    const auto& f = o.tfaces[k];
    out << "\t\t\t*MESH_TFACE " << k << "\t" << f[0] << "\t" << f[1] << "\t" << f[2] << "\n";
  }
  out << "\t\t}\n\t\t*MESH_NUMCVERTEX 0\n\t}\n";
  out << "\t*PROP_MOTIONBLUR 0\n\t*PROP_CASTSHADOW 1\n\t*PROP_RECVSHADOW 1\n";
  if (!o.positions.empty() || !o.rotations.empty() || !o.scales.empty()) {
    out << "\t*TM_ANIMATION {\n\t\t*NODE_NAME " << name << "\n";
    WriteKeys(out, "*CONTROL_POS_TRACK", "*CONTROL_POS_SAMPLE", o.positions, false);
    WriteKeys(out, "*CONTROL_ROT_TCB", "*CONTROL_TCB_ROT_KEY", o.rotations, true);
    WriteKeys(out, "*CONTROL_SCALE_BEZIER", "*CONTROL_BEZIER_SCALE_KEY", o.scales, false);
    out << "\t}\n";
  }
  if (!o.visibility.empty()) {
    out << "\t*NODE_VISIBILITY_TRACK {\n\t\t*CONTROL_FLOAT_BEZIER {\n";
    for (const auto& [tick, value] : o.visibility) {
      out << "\t\t\t*CONTROL_BEZIER_FLOAT_KEY " << tick << "\t" << Num(value) << "\t0.0\t0.0\n";
    }
    out << "\t\t}\n\t}\n";
  }
  out << "\t*MATERIAL_REF 0\n}\n";
}
}  // namespace

// Writes a scene header with the model's frame range and timing, an empty material list, then one
// GEOMOBJECT per object in order.
std::string AseText(const AseModel& model) {
  std::ostringstream out;
  out << "*3DSMAX_ASCIIEXPORT\t200\n*COMMENT \"EffectGen\"\n*SCENE {\n\t*SCENE_FILENAME \"effect.max\"\n";
  out << "\t*SCENE_FIRSTFRAME " << model.firstFrame << "\n\t*SCENE_LASTFRAME " << model.lastFrame << "\n";
  out << "\t*SCENE_FRAMESPEED " << model.frameSpeed << "\n\t*SCENE_TICKSPERFRAME " << model.ticksPerFrame << "\n";
  out << "\t*SCENE_BACKGROUND_STATIC 0.0000\t0.0000\t0.0000\n\t*SCENE_AMBIENT_STATIC 0.0000\t0.0000\t0.0000\n}\n";
  out << "*MATERIAL_LIST {\n\t*MATERIAL_COUNT 0\n}\n";
  for (const AseObject& o : model.objects) WriteObject(out, o);
  return out.str();
}

// Builds segments + 1 pairs of inner and outer vertices round the z axis. The last pair repeats
// the first position at angle 2 pi but with u = 1, so the texture runs once round without wrapping
// inside a face. Inner vertices take v = 1 and outer ones v = 0. Example, segments 16: 34 vertices
// and 32 faces.
AseObject Ring(float inner, float outer, int segments) {
  AseObject ring;
  ring.name = "Ring";
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    ring.vertices.push_back(Vec3D(inner * std::cos(a), inner * std::sin(a), 0.0f));
    ring.vertices.push_back(Vec3D(outer * std::cos(a), outer * std::sin(a), 0.0f));
    ring.tvertices.push_back(Vec2D(u, 1.0f));
    ring.tvertices.push_back(Vec2D(u, 0.0f));
  }
  for (int i = 0; i < segments; ++i) {
    // For segment i, b and b + 1 are the inner and outer vertex at its start, and b + 2 and b + 3
    // those at its end. The two triangles cover that quad. The texture faces reuse the same
    // indices because vertices and texture vertices are pushed in step.
    const int b = 2 * i;
    ring.faces.push_back({b, b + 1, b + 3});
    ring.faces.push_back({b, b + 3, b + 2});
    ring.tfaces.push_back({b, b + 1, b + 3});
    ring.tfaces.push_back({b, b + 3, b + 2});
  }
  return ring;
}

// ---- Fixtures

void FillCommon(EmitterBase& e, int seed) {
  // The seed affects only the name, repeat and rotX. Seed 3 gives "Fixture3", repeat 5 and rotX
  // 0.3.
  const float f = static_cast<float>(seed);
  e.Setname("Fixture" + std::to_string(seed));
  e.SetRepeat(static_cast<unsigned>(seed) + 2);
  e.SetRotX(0.1f * f);
  e.SetRotXVar(0.2f);
  e.SetRotY(0.3f);
  e.SetRotYVar(0.4f);
  e.SetSpeed(0.5f);
  e.SetSpeedVar(0.06f);
  e.SetTotalParticles(10);  // a byte 0x0A in the record
  e.SetBirthRate(3);
  e.SetBirthSkip(2);
  e.SetLife(40);
  e.SetLifeVar(5);
  // Start and end colours take four channels but variances only three, matching the setters used.
  const int start[4] = {250, 13, 10, 255}, startVar[3] = {1, 2, 3};
  const int end[4] = {24, 27, 28, 0}, endVar[3] = {4, 5, 6};
  e.SetStartColor1(start[0]);
  e.SetStartColor2(start[1]);
  e.SetStartColor3(start[2]);
  e.SetStartColor4(start[3]);
  e.SetStartColor1Var(startVar[0]);
  e.SetStartColor2Var(startVar[1]);
  e.SetStartColor3Var(startVar[2]);
  e.SetEndColor1(end[0]);
  e.SetEndColor2(end[1]);
  e.SetEndColor3(end[2]);
  e.SetEndColor4(end[3]);
  e.SetEndColor1Var(endVar[0]);
  e.SetEndColor2Var(endVar[1]);
  e.SetEndColor3Var(endVar[2]);
  const Vec3D origin(1, 2, 3), originVar(0.5f, 0.25f, 0.125f), accel(0, -0.01f, 0);
  e.SetOrigin(&origin);
  e.SetOriginVar(&originVar);
  e.SetAccel(&accel);
  e.SetSrcBlend(true);
  e.SetDestBlend(false);
  const Vec3D position(4, 5, 6), force(0, 10, 0);
  // Two force fields, only the first named, so the record holds one named and one unnamed field.
  e.AddForceField(&position, &force, 12.0f, 1.5f);
  const Vec3D position2(-1, 0, 1), force2(1, 0, 0);
  e.AddForceField(&position2, &force2, 0.0f, 0.0f);
  e.GetForce(0)->Setname("Updraft");
}

void FillStreak(EmitterStreak& streak) {
  streak.SetTailFade(0.25f);
  streak.SetLeng(-0.5f);
  streak.SetLengVar(0.125f);
}

void FillSprite(EmitterSprite& sprite) {
  // Two frames a row, animating frames 0 to 3 with repeat 2, as in the demo sprites.
  sprite.SetTextureName(kSheetPath);
  sprite.SetTexInRow(2);
  sprite.SetTexStart(0);
  sprite.SetTexEnd(3);
  sprite.SetTexRepeat(2);
  sprite.SetBillBoardY(true);
  sprite.SetHeight(5.0f);
  sprite.SetHeightVar(1.0f);
  sprite.SetWidth(3.0f);
  sprite.SetWidthVar(0.5f);
  sprite.SetRotSpeed(0.1f);
  sprite.SetRotVar(0.05f);
  sprite.SetSplineAll(false);
  sprite.SetSplineDelay(10);
  sprite.SetSizeVar(-0.25f);
}

// ---- The demo set

namespace {

// Start and end values for the four colour channels, in the order of the Color1 to Color4 setters.
// SetColours leaves the variances as they are.
struct Colours {
  int start[4];
  int end[4];
};

void SetColours(EmitterBase& e, const Colours& c) {
  e.SetStartColor1(c.start[0]);
  e.SetStartColor2(c.start[1]);
  e.SetStartColor3(c.start[2]);
  e.SetStartColor4(c.start[3]);
  e.SetEndColor1(c.end[0]);
  e.SetEndColor2(c.end[1]);
  e.SetEndColor3(c.end[2]);
  e.SetEndColor4(c.end[3]);
}

// The brace lists in WriteDemo fill these fields by position: total, rate, skip, life, lifeVar,
// six angle and speed floats, origin, originVar, accel, repeat, additive. Reordering or inserting
// a field shifts every later demo value without a compile error wherever the types still match.
struct Emission {
  int total, rate, skip, life, lifeVar;
  float rotX, rotXVar, rotY, rotYVar, speed, speedVar;
  Vec3D origin, originVar, accel;
  unsigned repeat;
  bool additive;
};

void SetEmission(EmitterBase& e, const char* name, const Emission& m, const Colours& c) {
  e.Setname(name);
  e.SetTotalParticles(m.total);
  e.SetBirthRate(m.rate);
  e.SetBirthSkip(m.skip);
  e.SetLife(m.life);
  e.SetLifeVar(m.lifeVar);
  e.SetRotX(m.rotX);
  e.SetRotXVar(m.rotXVar);
  e.SetRotY(m.rotY);
  e.SetRotYVar(m.rotYVar);
  e.SetSpeed(m.speed);
  e.SetSpeedVar(m.speedVar);
  e.SetOrigin(&m.origin);
  e.SetOriginVar(&m.originVar);
  e.SetAccel(&m.accel);
  e.SetRepeat(m.repeat);
  // One flag drives both source and destination blend, so each demo emitter sets both or clears
  // both.
  e.SetSrcBlend(m.additive);
  e.SetDestBlend(m.additive);
  SetColours(e, c);
}

// start, end and repeat select sheet frames. size sets both height and width, sizeVar both
// variances, and grow goes to SetSizeVar.
struct SpriteLook {
  unsigned start, end, repeat;
  float size, sizeVar, grow, rot, rotVar;
};

void SetLook(EmitterSprite& s, const SpriteLook& l) {
  s.SetTextureName(kSheetPath);
  // Two frames a row matches ParticleSheet's 2 x 2 layout, so frames 0 to 3 are its cells in row
  // order.
  s.SetTexInRow(2);
  s.SetTexStart(l.start);
  s.SetTexEnd(l.end);
  s.SetTexRepeat(l.repeat);
  s.SetHeight(l.size);
  s.SetWidth(l.size);
  s.SetHeightVar(l.sizeVar);
  s.SetWidthVar(l.sizeVar);
  s.SetSizeVar(l.grow);
  s.SetRotSpeed(l.rot);
  s.SetRotVar(l.rotVar);
}

// The 2 x 2 sheet: a soft glow, a four-pointed spark and two flame frames.
plat::gfxutil::Bitmap ParticleSheet() {
  // Draws 128 x 128 pixels in four 64-pixel cells: cell 0 top left, 1 top right, 2 and 3 below
  // them.
  constexpr uint32_t kCell = 64;
  plat::gfxutil::Bitmap sheet;
  sheet.width = sheet.height = 2 * kCell;
  sheet.argb.assign(static_cast<size_t>(sheet.width) * sheet.height, 0);
  for (uint32_t y = 0; y < sheet.height; ++y) {
    for (uint32_t x = 0; x < sheet.width; ++x) {
      const int cell = static_cast<int>((y / kCell) * 2 + x / kCell);
      // u and v run from -1 to 1 across each cell at pixel centres: x = 0 gives 0.5 / 64 * 2 - 1,
      // about -0.984.
      const float u = (static_cast<float>(x % kCell) + 0.5f) / kCell * 2.0f - 1.0f;
      const float v = (static_cast<float>(y % kCell) + 0.5f) / kCell * 2.0f - 1.0f;
      const float r = std::sqrt(u * u + v * v);
      float alpha = 0.0f;
      if (cell == 0) alpha = std::max(0.0f, 1.0f - r);
      // Multiplies the radial falloff by two narrow Gaussian streaks along the axes and adds a
      // small disc. At the centre this reaches 1 + 0.6, which the clamp below cuts to 1.
      if (cell == 1) alpha = std::max(0.0f, 1.0f - r) * std::max(std::exp(-40.0f * u * u), std::exp(-40.0f * v * v)) + std::max(0.0f, 0.6f - r);
      if (cell >= 2) {
        // Cells 2 and 3 are one flame shape leaning opposite ways, giving two frames that differ
        // only in lean.
        const float lean = cell == 2 ? 0.1f : -0.1f;
        const float w = 0.55f * (1.0f - (v + 1.0f) * 0.5f) + 0.15f;  // narrower towards the top
        const float du = (u - lean * (1.0f - v)) / (w + 0.2f);
        alpha = std::max(0.0f, 1.0f - std::sqrt(du * du + (v - 0.3f) * (v - 0.3f) * 0.6f));
      }
      alpha = std::min(1.0f, alpha);
      // Colour follows alpha, so the sheet fades alike under additive and ordinary blending.
      const uint32_t level = static_cast<uint32_t>(alpha * 255.0f);
      sheet.argb[static_cast<size_t>(y) * sheet.width + x] = (level << 24) | (level << 16) | (level << 8) | level;
    }
  }
  return sheet;
}

}  // namespace

// error must point to a string, because every failure writes to it. Stops at the first failed
// write and leaves the files already written in dir; the message names the file that failed.
bool WriteDemo(const std::string& dir, std::string* error) {
  auto fail = [error](const std::string& what) {
    *error = "cannot write " + what;
    return false;
  };
  // The sheet is written first, so if it fails no emitter file is left behind.
  if (!imagewrite::WriteFile(dir + "/Spark.png", imagewrite::Png(ParticleSheet()))) return fail("Spark.png");

  EmitterSprite glow;
  // By position: 12 particles, rate 2, skip 1, life 30 with variance 6, rotX 0 with variance pi,
  // rotY pi/2 with variance 0.5, speed 0.05 with variance 0.03, origin spread 2 on each axis, no
  // acceleration, repeat 0, additive blending.
  SetEmission(glow, "Glow.eft", {12, 2, 1, 30, 6, 0, kPi, kPi / 2, 0.5f, 0.05f, 0.03f, {0, 0, 0}, {2, 2, 2}, {0, 0, 0}, 0, true},
              {{255, 220, 120, 200}, {255, 120, 40, 0}});
  // Frame 0, the soft glow cell, without animation; size 6 with variance 1.5 and grow 0.1.
  SetLook(glow, {0, 0, 0, 6.0f, 1.5f, 0.1f, 0.0f, 0.0f});
  if (!glow.Save((dir + "/Glow.eft").c_str())) return fail("Glow.eft");

  EmitterStreak spark;
  SetEmission(spark, "HitSpark.eft",
              {24, 24, 0, 10, 3, 0, kPi, 0, kPi / 2, 0.6f, 0.3f, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, -0.05f, 0}, 1, true},
              {{255, 240, 160, 255}, {255, 120, 20, 0}});
  spark.SetTailFade(0.1f);
  spark.SetLeng(-1.0f);
  if (!spark.Save((dir + "/HitSpark.eft").c_str())) return fail("HitSpark.eft");

  EmitterStreak rain;
  SetEmission(rain, "Rain.eft",
              {300, 15, 0, 20, 3, 0, 0.05f, -kPi / 2, 0.05f, 0.6f, 0.1f, {0, 80, 0}, {60, 5, 60}, {0, 0, 0}, 0, false},
              {{170, 190, 255, 200}, {170, 190, 255, 120}});
  rain.SetTailFade(0.0f);
  rain.SetLeng(-1.5f);
  if (!rain.Save((dir + "/Rain.eft").c_str())) return fail("Rain.eft");

  // Snow: soft flakes drifting down slowly through the whole space round
  // the point it follows, from above the view to the ground.
  EmitterSprite snow;
  SetEmission(snow, "Snow.eft",
              {1200, 5, 0, 260, 20, 0, kPi, -kPi / 2, 0.25f, 0.03f, 0.01f, {0, 70, 0}, {90, 40, 90}, {0, 0, 0}, 0, false},
              {{255, 255, 255, 255}, {235, 240, 255, 200}});
  SetLook(snow, {0, 0, 0, 1.6f, 0.5f, 0.0f, 0.02f, 0.01f});
  if (!snow.Save((dir + "/Snow.eft").c_str())) return fail("Snow.eft");

  EmitterSprite fire;
  SetEmission(fire, "Fire.eft",
              {30, 3, 1, 24, 6, 0, 0.2f, kPi / 2, 0.2f, 0.15f, 0.05f, {0, 0, 0}, {3, 0, 3}, {0, 0.01f, 0}, 0, true},
              {{255, 200, 80, 230}, {200, 40, 10, 0}});
  // Frames 2 to 3 are the two flame cells, cycled with repeat 2; the negative grow goes to
  // SetSizeVar unchanged.
  SetLook(fire, {2, 3, 2, 7.0f, 2.0f, -0.2f, 0.05f, 0.05f});
  fire.SetBillBoardY(true);
  if (!fire.Save((dir + "/Fire.eft").c_str())) return fail("Fire.eft");

  // The bolt: a bright core, a trail of sparkles and a spinning ring.
  EmitterSprite core;
  SetEmission(core, "BoltCore.eft", {6, 2, 0, 8, 2, 0, kPi, 0, kPi, 0.02f, 0.01f, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 0, true},
              {{160, 200, 255, 255}, {60, 90, 255, 40}});
  SetLook(core, {1, 1, 0, 6.0f, 1.0f, -0.2f, 0.2f, 0.1f});
  EmitterPoint trail;
  SetEmission(trail, "BoltTrail.eft",
              {60, 4, 0, 15, 5, 0, kPi, 0, kPi, 0.08f, 0.04f, {0, 0, 0}, {1, 1, 1}, {0, -0.01f, 0}, 0, true},
              {{200, 220, 255, 255}, {40, 60, 200, 0}});
  // The composite at the end names its stacked members BoltCore.eft, BoltTrail.eft and
  // BoltRing.asm, the files saved here and below.
  if (!core.Save((dir + "/BoltCore.eft").c_str())) return fail("BoltCore.eft");
  if (!trail.Save((dir + "/BoltTrail.eft").c_str())) return fail("BoltTrail.eft");

  AseModel model;
  model.lastFrame = 30;
  AseObject ring = Ring(4.0f, 6.0f, 16);
  // Each rotation key is tick, axis x, y, z and angle, here about the z axis. Scale goes from 1 to
  // 1.5 and visibility from 1 to 0.4 over ticks 0 to 4800.
  ring.rotations = {{0, 0, 0, 1, 0}, {2400, 0, 0, 1, kPi}, {4800, 0, 0, 1, kPi}};
  ring.scales = {{0, 1, 1, 1, 0}, {4800, 1.5f, 1.5f, 1.5f, 0}};
  ring.visibility = {{0, 1.0f}, {4800, 0.4f}};
  model.objects.push_back(ring);
  const std::string text = AseText(model);
  if (!plat::sys::WriteWholeFile(dir + "/BoltRing.ase", text.data(), text.size())) return fail("BoltRing.ase");
  RcASE ase;
  // Imports the same text just written, so the stored .asm comes from exactly what the .ase file
  // holds.
  if (!ase.ImportText(text)) return fail("BoltRing.asm (import)");
  // Gives every imported object the sheet texture, then one colour for the whole model.
  for (const auto& object : ase.GetObjects()) object->SetTextureName(kSheetPath);
  ase.SetColor(120, 160, 255, 200, "All");
  // Written by hand rather than by Save(path), which names the model after the whole path.
  ase.Setname("BoltRing.asm");
  std::vector<u8> stored;
  Tolm::ByteCursor cursor(stored);
  // The kind word goes into the buffer first, ahead of what Save writes into the same cursor.
  cursor.WriteU32(RcASE::kFileKind);
  if (!ase.Save(cursor) || !plat::sys::WriteWholeFile(dir + "/BoltRing.asm", stored.data(), stored.size())) {
    return fail("BoltRing.asm");
  }

  EmitterMultiple bolt;
  bolt.Setname("MagicBolt.eft");
  bolt.SetPassLength(29);
  bolt.SetRepeat(1000000);  // flies until its owner lets it go
  // Each member runs from frame 0 to 29, the whole pass length set above.
  bolt.AddEmitterStack(new EmitterSprite, 0, 29);
  bolt.AddEmitterStack(new EmitterPoint, 0, 29);
  bolt.AddEmitterStack(new RcASE, 0, 29);
  // Each stack receives a fresh member carrying only its name; front() is the single member of
  // each kind stacked here.
  bolt.GetSprites().front()->Setname("BoltCore.eft");
  bolt.GetPoints().front()->Setname("BoltTrail.eft");
  bolt.GetAses().front()->Setname("BoltRing.asm");
  if (!bolt.Save((dir + "/MagicBolt.eft").c_str())) return fail("MagicBolt.eft");
  return true;
}

}  // namespace effectgen
