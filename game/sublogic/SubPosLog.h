#pragma once
// Position logging: while a SubPosLog is in the sub-logic list, the play
// module writes the own character's position on each land click as a line
// of the game's script language to "PosLog.log" in the base folder.
#include "SubLogic.h"
#include "Vec3D.h"

class SubPosLog : public SubLogic {
 public:
  static constexpr const char* kName = "SubPosLog";
  static constexpr const char* kFile = "PosLog.log";

  SubPosLog();

  bool Update(float elapsed, void* param) override;

  // Appends one "SetPos" line; false (with a warning in the log) when the
  // file cannot be written. The working folder is the same afterwards.
  static bool WritePos(s32 id, const Vec3D* position, s32 flag);
};
