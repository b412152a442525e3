#include "CdText.h"

#include <sstream>
#include <vector>

namespace modelgen {
namespace {

// Shape rows: gender + 2 x class; motion rows: gender + 2 x (weapon + 6 x
// class), or 96 + weapon. Every row the demo classes reach is written.
constexpr int kShapeRows = 20;
constexpr int kMotionRows = 112;
constexpr int kWeaponKinds = 10;
constexpr int kNpcKinds = 32;
// The rows the NPCs of the special set (first value 2) read.
constexpr int kSpecialShapeRow = 2;
constexpr int kFirstSpecialMotionRow = 96;

struct MotionDef {
  std::string type;      // the column's name
  std::string state;
  std::string skeleton;  // the motion file's name
  const char* play;      // LOOP or ONE
  const char* blocked;
  std::string next;
};

std::vector<MotionDef> Definitions() {
  std::vector<MotionDef> defs = {
      {"Stand", "Stand", "Stand", "LOOP", "NB", "None"},
      {"Idle", "Stand", "Idle", "LOOP", "NB", "None"},
      {"Walk", "Move", "Walk", "LOOP", "NB", "None"},
      {"Run", "Move", "Run", "LOOP", "NB", "None"},
      {"Stop", "Move", "Stop", "ONE", "NB", "Stand"},
      {"BattleStand", "Battle", "BattleStand", "LOOP", "NB", "None"},
      {"PhyAtk0", "Battle", "PhyAtk0", "ONE", "NB", "BattleStand"},
      {"MagAtk0", "Battle", "MagAtk0", "ONE", "NB", "BattleStand"},
      {"Casting0", "Cast", "Casting0", "LOOP", "NB", "None"},
      {"Die", "Dead", "Die", "ONE", "B", "Lie"},
      {"Lie", "Dead", "Lie", "LOOP", "B", "None"},
      {"ISelCh", "Exp", "ISelCh", "ONE", "NB", "IIdle"},
      {"IIdle", "Exp", "Idle", "LOOP", "NB", "None"},
  };
  for (int i = 0; i < kWeaponKinds; ++i) {
    defs.push_back({"Hitten" + std::to_string(i), "Battle", "Hit", "ONE", "NB", "BattleStand"});
    defs.push_back({"Ducking" + std::to_string(i), "Battle", "Duck", "ONE", "NB", "BattleStand"});
  }
  for (int i = 0; i < kNpcKinds; ++i) {
    defs.push_back({"HitByNPC" + std::to_string(i), "Battle", "Hit", "ONE", "NB", "BattleStand"});
    defs.push_back({"DuckNPC" + std::to_string(i), "Battle", "Duck", "ONE", "NB", "BattleStand"});
  }
  return defs;
}

// A figure's shape definitions on a texture channel (named after it from
// channel 1 on); answers its shape row.
std::string WriteShapes(std::ostringstream& out, const CdFigure& figure, int channel = 0) {
  const std::string suffix = channel == 0 ? "" : std::to_string(channel);
  const std::string body = figure.prefix + "Body" + suffix;
  const std::string statue = figure.prefix + "Figure" + suffix;
  out << "SHAPE_DEF " << body << " { " << figure.softSkin << ", " << channel << ", " << figure.texture << " }\n";
  out << "SHAPE_DEF " << statue << " { " << figure.rigidSkin << ", " << channel << ", " << figure.texture << " }\n";
  return "SHAPE_ORG { " + body + ", " + statue + " }\n";
}

// A figure's motion definitions; answers its motion row.
std::string WriteMotions(std::ostringstream& out, const CdFigure& figure, const std::vector<MotionDef>& defs) {
  // A follow-up is written as the state it enters and the motion it plays there.
  auto followUp = [&defs](const std::string& next) -> std::string {
    for (const MotionDef& d : defs) {
      if (d.type == next) return d.state + ", " + next;
    }
    return "None, None";
  };
  for (const MotionDef& d : defs) {
    // state, L, skeleton, second skeleton, play, speed, blocked, next state, next motion
    out << "MOTION_DEF " << figure.prefix << d.type << " { " << d.state << ", L, " << figure.skeletonDir
        << figure.skeletonPrefix << d.skeleton << ".bon, None, " << d.play << ", 30.0, " << d.blocked << ", "
        << followUp(d.next) << " }\n";
  }
  std::ostringstream row;
  row << "MOTION_ORG {";
  for (size_t i = 0; i < defs.size(); ++i) {
    const std::string name = figure.prefix + defs[i].type;
    const bool twoVariants = defs[i].type.rfind("HitByNPC", 0) == 0 || defs[i].type.rfind("DuckNPC", 0) == 0;
    row << (i ? ", " : " ");
    if (twoVariants) {
      row << "{ " << name << ", " << name << " }";
    } else {
      row << name;
    }
  }
  row << " }\n";
  return row.str();
}

}  // namespace

std::string CdText(const CdFigure& figure, const CdFigure* specialSet) {
  const std::vector<MotionDef> defs = Definitions();
  const CdFigure& special = specialSet != nullptr ? *specialSet : figure;
  std::ostringstream out;
  out << "# Character description of the demo " << figure.prefix << " figure.\n";
  out << "# Shapes: the soft body and the rigid figure.\n";
  out << "SHAPE_TYPE { Body, Figure }\n";
  const std::string shapeRow = WriteShapes(out, figure);
  const std::string womanRow = figure.channelByGender ? WriteShapes(out, figure, 1) : shapeRow;
  const std::string specialShapeRow = specialSet != nullptr ? WriteShapes(out, special) : shapeRow;
  for (int r = 0; r < kShapeRows; ++r) {
    out << (r == kSpecialShapeRow && specialSet != nullptr ? specialShapeRow : r % 2 == 1 ? womanRow : shapeRow);
  }

  out << "\n# Motions: one column each; the hit and duck reactions have two variants.\n";
  out << "MOTION_TYPE {";
  for (size_t i = 0; i < defs.size(); ++i) out << (i ? ", " : " ") << defs[i].type;
  out << " }\n";
  const std::string motionRow = WriteMotions(out, figure, defs);
  const std::string specialMotionRow = specialSet != nullptr ? WriteMotions(out, special, defs) : motionRow;
  for (int r = 0; r < kMotionRows; ++r) out << (r >= kFirstSpecialMotionRow ? specialMotionRow : motionRow);
  return out.str();
}

}  // namespace modelgen
