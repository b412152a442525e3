/*
 * Generates the demo motions from sine-shaped swings instead of stored keys. Each Motion lists
 * swings of a bone's angle about an axis, plus a lift (y) and shift (z) of the root, and sampling
 * them at a time in 0..1 gives a pose. Two sets are built once: the mannequin's against Bone
 * numbers and the animal's against AnimalBone numbers, under the same motion names. RotationAt and
 * RootOffsetAt are the read side, which FigureSkeleton calls per bone and frame to fill the key
 * tracks. Whether a motion loops, derived from its swings, decides how frame numbers map to time.
 */
#include "Motions.h"

#include <cmath>

#include "Figure.h"

namespace modelgen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr modelwrite::Vec3 kX{1, 0, 0};
constexpr modelwrite::Vec3 kY{0, 1, 0};
constexpr modelwrite::Vec3 kZ{0, 0, 1};

// kLoop runs one full sine period over t in 0..1, shifted by phase, so a phase of 0.25 starts at
// base + amount. kPulse rises from base to base + amount at t 0.5 and falls back. kRamp eases from
// base at t 0 to base + amount at t 1. Example: a ramp with base 0.1 and amount 1.2 gives 0.7 at t
// 0.5.
float Sample(const Swing& s, float t) {
  switch (s.curve) {
    case Curve::kLoop:
      return s.base + s.amount * std::sin(2 * kPi * (t + s.phase));
    case Curve::kPulse:
      return s.base + s.amount * std::sin(kPi * t);
    case Curve::kRamp:
      return s.base + s.amount * (0.5f - 0.5f * std::cos(kPi * t));
  }
  // Reached only for a curve value outside the enum.
  return s.base;
}

// Time through the motion: a loop's last frame stops short of its first
// again, a one-shot's last frame reaches its end.
float TimeOf(const Motion& m, uint16_t frame, bool loops) {
  if (m.frames <= 1) return 0;
  // Example: a 20-frame loop puts frame 19 at 0.95, so frame 0 can follow without repeating a
  // pose; a 20-frame one-shot puts it at 19 / 19 = 1. One frame or fewer maps to 0, which avoids
  // the one-shot's division by zero.
  return loops ? static_cast<float>(frame) / m.frames : static_cast<float>(frame) / (m.frames - 1);
}

// A single pulse or ramp swing makes the whole motion a one-shot, and a motion with no swings
// loops. Lift and shift take no part in this.
bool Loops(const Motion& m) {
  for (const Swing& s : m.swings) {
    if (s.curve != Curve::kLoop) return false;
  }
  return true;
}

// A motion's last pose, held: one frame that loops.
Motion HeldEnd(const Motion& m, std::string name) {
  // Each swing becomes its value at t 1 as base with amount 0, so any curve returns that value.
  // For Die's ramps this is base + amount, the final pose.
  const auto held = [](const Swing& s) { return Swing{s.bone, s.axis, Sample(s, 1.0f), 0}; };
  Motion end{std::move(name), 1, {}};
  for (const Swing& s : m.swings) end.swings.push_back(held(s));
  end.lift = held(m.lift);
  end.shift = held(m.shift);
  return end;
}

// Swing fields in order: bone, axis, base, amount, then optional curve and phase. The names match
// the skeleton names that the character description's motion definitions load.
std::vector<Motion> Build() {
  using B = Bone;
  std::vector<Motion> all;
  all.push_back({"Stand", 30,
                 {{B::kSpine, kX, 0, 0.03f}, {B::kArmL, kZ, 0.12f, 0.03f}, {B::kArmR, kZ, -0.12f, -0.03f}}});
  all.push_back({"Idle", 40,
                 {{B::kHead, kY, 0, 0.5f}, {B::kArmL, kZ, 0.12f, 0.03f}, {B::kArmR, kZ, -0.12f, -0.03f}}});
  // One frame, so TimeOf gives 0 and the arms hold their base angles.
  all.push_back({"Stop", 1, {{B::kArmL, kZ, 0.12f, 0}, {B::kArmR, kZ, -0.12f, 0}}});
  // Left and right thighs and arms have opposite amounts, half a period apart. The shins' phase of
  // 0.25 puts their bend a quarter period ahead of the thighs.
  Motion walk{"Walk", 30,
              {{B::kThighL, kX, 0, 0.5f}, {B::kThighR, kX, 0, -0.5f},
               {B::kShinL, kX, -0.35f, 0.3f, Curve::kLoop, 0.25f}, {B::kShinR, kX, -0.35f, -0.3f, Curve::kLoop, 0.25f},
               {B::kArmL, kX, 0, -0.4f}, {B::kArmR, kX, 0, 0.4f},
               {B::kForeArmL, kX, 0.3f, 0}, {B::kForeArmR, kX, 0.3f, 0}}};
  // RootOffsetAt reads only the curve values of lift and shift, never their bone or axis: lift
  // always moves the root in y and shift in z.
  walk.lift = {B::kHips, kY, 0, 0.15f, Curve::kLoop, 0.25f};
  all.push_back(walk);
  Motion run{"Run", 20,
             {{B::kThighL, kX, 0.1f, 0.9f}, {B::kThighR, kX, 0.1f, -0.9f},
              {B::kShinL, kX, -0.8f, 0.6f, Curve::kLoop, 0.25f}, {B::kShinR, kX, -0.8f, -0.6f, Curve::kLoop, 0.25f},
              {B::kArmL, kX, 0, -0.8f}, {B::kArmR, kX, 0, 0.8f},
              {B::kForeArmL, kX, 1.2f, 0}, {B::kForeArmR, kX, 1.2f, 0}, {B::kSpine, kX, 0.2f, 0}}};
  run.lift = {B::kHips, kY, 0, 0.35f, Curve::kLoop, 0.25f};
  all.push_back(run);
  Motion battle{"BattleStand", 30,
                {{B::kThighL, kZ, 0.25f, 0}, {B::kThighR, kZ, -0.25f, 0}, {B::kShinL, kX, -0.3f, 0.05f},
                 {B::kShinR, kX, -0.3f, 0.05f}, {B::kArmL, kX, 0.8f, 0.05f}, {B::kArmR, kX, 0.8f, 0.05f},
                 {B::kForeArmL, kX, 0.9f, 0}, {B::kForeArmR, kX, 0.9f, 0}}};
  // Base -0.4 lowers the root by about 0.4 for the whole motion, with amount 0.1 varying around
  // that.
  battle.lift = {B::kHips, kY, -0.4f, 0.1f};
  all.push_back(battle);
  all.push_back({"PhyAtk0", 20,
                 {{B::kArmR, kX, 2.5f, -2.2f, Curve::kRamp}, {B::kForeArmR, kX, 0.6f, -0.5f, Curve::kRamp},
                  {B::kSpine, kY, 0.3f, -0.6f, Curve::kRamp}, {B::kArmL, kX, 0.8f, 0, Curve::kRamp}}});
  all.push_back({"MagAtk0", 20,
                 {{B::kArmL, kX, 0.5f, 1.1f, Curve::kRamp}, {B::kArmR, kX, 0.5f, 1.1f, Curve::kRamp},
                  {B::kSpine, kX, 0, 0.15f, Curve::kPulse}}});
  all.push_back({"Casting0", 30,
                 {{B::kArmL, kZ, 2.4f, 0.15f}, {B::kArmR, kZ, -2.4f, -0.15f}, {B::kForeArmL, kZ, 0.3f, 0.2f},
                  {B::kForeArmR, kZ, -0.3f, -0.2f}, {B::kHead, kX, -0.2f, 0}}});
  all.push_back({"Hit", 10,
                 {{B::kSpine, kX, 0, -0.45f, Curve::kPulse}, {B::kHead, kX, 0, -0.3f, Curve::kPulse},
                  {B::kArmL, kZ, 0.1f, 0.5f, Curve::kPulse}, {B::kArmR, kZ, -0.1f, -0.5f, Curve::kPulse}}});
  Motion duck{"Duck", 10,
              {{B::kThighL, kX, 0, 0.9f, Curve::kPulse}, {B::kThighR, kX, 0, 0.9f, Curve::kPulse},
               {B::kShinL, kX, 0, -1.6f, Curve::kPulse}, {B::kShinR, kX, 0, -1.6f, Curve::kPulse},
               {B::kSpine, kX, 0, 0.5f, Curve::kPulse}}};
  // A pulse: the hips sink deepest, 1.3, in mid-motion and are back at rest on the last frame.
  duck.lift = {B::kHips, kY, 0, -1.3f, Curve::kPulse};
  all.push_back(duck);
  Motion die{"Die", 30,
             {{B::kHips, kX, 0, -1.45f, Curve::kRamp}, {B::kArmL, kZ, 0.1f, 1.2f, Curve::kRamp},
              {B::kArmR, kZ, -0.1f, -1.2f, Curve::kRamp}, {B::kThighL, kZ, 0, 0.2f, Curve::kRamp},
              {B::kThighR, kZ, 0, -0.2f, Curve::kRamp}, {B::kHead, kY, 0, 0.6f, Curve::kRamp}}};
  // Ramps finish on the last frame, so the root ends 5.3 lower and 2.0 back in z, taking the hips
  // from their rest height of 6.5 down to 1.2.
  die.lift = {B::kHips, kY, 0, -5.3f, Curve::kRamp};
  die.shift = {B::kHips, kZ, 0, -2.0f, Curve::kRamp};
  all.push_back(die);
  // The body stays where it fell until the character is revived or removed.
  all.push_back(HeldEnd(die, "Lie"));
  all.push_back({"ISelCh", 30,
                 {{B::kArmR, kZ, -0.1f, -2.6f, Curve::kPulse}, {B::kForeArmR, kZ, 0, -0.8f, Curve::kPulse},
                  {B::kHead, kZ, 0, 0.2f, Curve::kPulse}}});
  return all;
}

// The animal's motions, under the same names as the mannequin's so one row
// of the character description names them all. It trots (diagonal legs
// together), bounds when it runs, lunges to bite and falls onto its side.
std::vector<Motion> BuildAnimal() {
  using A = AnimalBone;
  // The tail's base angle about x, shared by the calmer motions so the tail holds one pose between
  // them.
  constexpr float kTailDown = 0.6f;
  std::vector<Motion> all;
  all.push_back({"Stand", 30, {{A::kTail, kX, kTailDown, 0.05f}, {A::kChest, kX, 0, 0.02f}, {A::kHead, kX, 0.05f, 0.03f}}});
  // Two tail swings, about x and about y, which RotationAt merges into one rotation.
  all.push_back({"Idle", 40, {{A::kHead, kY, 0, 0.5f}, {A::kTail, kX, kTailDown, 0}, {A::kTail, kY, 0, 0.5f, Curve::kLoop, 0.1f}}});
  all.push_back({"Stop", 1, {{A::kTail, kX, kTailDown, 0}}});
  Motion walk{"Walk", 30,
              {{A::kHindLegL, kX, 0, 0.45f}, {A::kFrontLegR, kX, 0, 0.45f}, {A::kHindLegR, kX, 0, -0.45f},
               {A::kFrontLegL, kX, 0, -0.45f}, {A::kHindPawL, kX, -0.25f, 0.25f, Curve::kLoop, 0.25f},
               {A::kHindPawR, kX, -0.25f, -0.25f, Curve::kLoop, 0.25f},
               {A::kFrontPawL, kX, 0.25f, -0.25f, Curve::kLoop, 0.25f},
               {A::kFrontPawR, kX, 0.25f, 0.25f, Curve::kLoop, 0.25f}, {A::kTail, kX, kTailDown, 0.1f},
               {A::kHead, kX, 0.1f, 0.05f, Curve::kLoop, 0.5f}}};
  walk.lift = {A::kBody, kY, 0, 0.08f, Curve::kLoop, 0.25f};
  all.push_back(walk);
  // Front and hind legs have opposite amounts, half a period apart, and each right leg runs 0.08
  // of a period ahead of its left.
  Motion run{"Run", 20,
             {{A::kFrontLegL, kX, 0, 0.8f}, {A::kFrontLegR, kX, 0, 0.8f, Curve::kLoop, 0.08f},
              {A::kHindLegL, kX, 0, -0.8f}, {A::kHindLegR, kX, 0, -0.8f, Curve::kLoop, 0.08f},
              {A::kFrontPawL, kX, 0.4f, 0.3f, Curve::kLoop, 0.25f}, {A::kFrontPawR, kX, 0.4f, 0.3f, Curve::kLoop, 0.33f},
              {A::kHindPawL, kX, -0.4f, -0.3f, Curve::kLoop, 0.25f}, {A::kHindPawR, kX, -0.4f, -0.3f, Curve::kLoop, 0.33f},
              {A::kChest, kX, 0, 0.12f}, {A::kTail, kX, 0.25f, 0.1f}}};
  run.lift = {A::kBody, kY, 0.1f, 0.3f, Curve::kLoop, 0.25f};
  all.push_back(run);
  Motion battle{"BattleStand", 30,
                {{A::kHead, kX, 0.3f, 0.04f}, {A::kFrontLegL, kX, -0.25f, 0}, {A::kFrontLegR, kX, -0.25f, 0},
                 {A::kFrontPawL, kX, 0.35f, 0}, {A::kFrontPawR, kX, 0.35f, 0}, {A::kHindLegL, kX, 0.35f, 0.03f},
                 {A::kHindLegR, kX, 0.35f, 0.03f}, {A::kHindPawL, kX, -0.6f, 0}, {A::kHindPawR, kX, -0.6f, 0},
                 {A::kTail, kX, 0.9f, 0.05f}}};
  battle.lift = {A::kBody, kY, -0.45f, 0.05f};
  all.push_back(battle);
  Motion bite{"PhyAtk0", 20,
              {{A::kChest, kX, 0, -0.35f, Curve::kPulse}, {A::kHead, kX, 0.3f, -0.6f, Curve::kPulse},
               {A::kFrontLegL, kX, 0, 0.9f, Curve::kPulse}, {A::kFrontLegR, kX, 0, 0.9f, Curve::kPulse},
               {A::kTail, kX, 0.9f, -0.4f, Curve::kPulse}}};
  // Pulses are at base at the start and end: the body sits 0.2 low, then rises to 0.5 up and
  // lunges 1.8 forward in mid-motion.
  bite.lift = {A::kBody, kY, -0.2f, 0.7f, Curve::kPulse};
  bite.shift = {A::kBody, kZ, 0, 1.8f, Curve::kPulse};
  all.push_back(bite);
  // A howl stands for the magics the animal never casts.
  all.push_back({"MagAtk0", 20, {{A::kHead, kX, 0, -0.9f, Curve::kPulse}, {A::kChest, kX, 0, -0.2f, Curve::kPulse}}});
  all.push_back({"Casting0", 30, {{A::kHead, kX, -0.8f, 0.05f}, {A::kChest, kX, -0.2f, 0}, {A::kTail, kX, kTailDown, 0}}});
  Motion hit{"Hit", 10,
             {{A::kChest, kX, 0, 0.3f, Curve::kPulse}, {A::kHead, kX, 0, 0.45f, Curve::kPulse},
              {A::kTail, kX, kTailDown, 0.5f, Curve::kPulse}}};
  // Pushed 0.8 back in z at the pulse's peak.
  hit.shift = {A::kBody, kZ, 0, -0.8f, Curve::kPulse};
  all.push_back(hit);
  Motion duck{"Duck", 10,
              {{A::kHindLegL, kX, 0, 0.6f, Curve::kPulse}, {A::kHindLegR, kX, 0, 0.6f, Curve::kPulse},
               {A::kHindPawL, kX, 0, -1.0f, Curve::kPulse}, {A::kHindPawR, kX, 0, -1.0f, Curve::kPulse},
               {A::kHead, kX, 0, 0.4f, Curve::kPulse}}};
  duck.lift = {A::kBody, kY, 0, -0.8f, Curve::kPulse};
  duck.shift = {A::kBody, kZ, 0, -0.6f, Curve::kPulse};
  all.push_back(duck);
  // It rolls onto its side, legs out, and comes to rest on the ground.
  Motion die{"Die", 30,
             {{A::kBody, kZ, 0, 1.45f, Curve::kRamp}, {A::kFrontLegL, kX, 0, 0.4f, Curve::kRamp},
              {A::kFrontLegR, kX, 0, 0.6f, Curve::kRamp}, {A::kHindLegL, kX, 0, -0.4f, Curve::kRamp},
              {A::kHindLegR, kX, 0, -0.6f, Curve::kRamp}, {A::kHead, kX, 0, -0.3f, Curve::kRamp},
              {A::kTail, kX, kTailDown, -0.6f, Curve::kRamp}}};
  // From the body's rest height of 3.6, the root ends 2.6 lower, at 1.0, while the ramp about z
  // rolls the body 1.45 radians.
  die.lift = {A::kBody, kY, 0, -2.6f, Curve::kRamp};
  all.push_back(die);
  all.push_back(HeldEnd(die, "Lie"));
  all.push_back({"ISelCh", 30, {{A::kTail, kY, 0, 0.6f, Curve::kPulse}, {A::kHead, kZ, 0, 0.3f, Curve::kPulse}}});
  return all;
}

}  // namespace

// Built on the first call and kept for the program's life, so returned references stay valid;
// C++11 makes this function-local static initialisation thread-safe.
const std::vector<Motion>& AnimalMotions() {
  static const std::vector<Motion> all = BuildAnimal();
  return all;
}

const std::vector<Motion>& Motions() {
  static const std::vector<Motion> all = Build();
  return all;
}

// Searches only the mannequin's set, never the animal's; answers the first match by name, or
// nullptr.
const Motion* FindMotion(const std::string& name) {
  for (const Motion& m : Motions()) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

// Every bone of one frame is sampled at the same t, following the motion's loop or one-shot rule.
modelwrite::Rotation RotationAt(const Motion& motion, int bone, uint16_t frame) {
  const float t = TimeOf(motion, frame, Loops(motion));
  // Swings of one bone about several axes add up as one rotation vector,
  // close enough for the angles used here.
  modelwrite::Vec3 axis{0, 0, 0};
  for (const Swing& s : motion.swings) {
    if (s.bone != bone) continue;
    const float angle = Sample(s, t);
    axis.x += s.axis.x * angle;
    axis.y += s.axis.y * angle;
    axis.z += s.axis.z * angle;
  }
  // Example: 0.6 about x and 0.8 about y sum to (0.6, 0.8, 0), of length 1, giving axis (0.6, 0.8,
  // 0) and angle 1. A lone negative angle flips the axis instead: -0.3 about x becomes 0.3 about
  // (-1, 0, 0).
  const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  // A bone with no swings, or with swings that cancel, gets angle 0 about y, which avoids division
  // by zero.
  if (length == 0) return modelwrite::Rotation{{0, 1, 0}, 0};
  return modelwrite::Rotation{{axis.x / length, axis.y / length, axis.z / length}, length};
}

// x is always 0; lift and shift are sampled at the same time as the rotations.
modelwrite::Vec3 RootOffsetAt(const Motion& motion, uint16_t frame) {
  const float t = TimeOf(motion, frame, Loops(motion));
  return modelwrite::Vec3{0, Sample(motion.lift, t), Sample(motion.shift, t)};
}

}  // namespace modelgen
