/*
 * Keeps nothing but its presence in the list. WritePos opens the log in append mode on each call,
 * adds one line and closes it again.
 */
#include "SubPosLog.h"

#include <cstdio>

#include "Kernel.h"
#include "StrHelpers.h"
#include "SvrPath.h"

SubPosLog::SubPosLog() { SetName(kName); }

bool SubPosLog::Update(float, void*) { return !m_bQuit; }

bool SubPosLog::WritePos(s32 id, const Vec3D* position, s32 flag) {
  if (position == nullptr) return false;
  SvrPath* path = SvrPath::GetInst();
  if (path != nullptr) {
    // The folder is switched to the base so the relative kFile lands there, and Pop restores it
    // whether or not the write succeeds.
    path->Push();
    path->SetPathToBase();
  }
  const std::string line = Tolm::MakeFS("SetPos ( \"ifffi\" : %d , %f , %f , %f , %d )\n", id, position->x,
                                        position->y, position->z, flag);
  bool written = false;
  if (std::FILE* file = std::fopen(kFile, "a")) {
    written = std::fputs(line.c_str(), file) >= 0;
    written = std::fclose(file) == 0 && written;
  }
  if (path != nullptr) path->Pop();
  if (!written) Kernel::Log(Tolm::MakeFS("[SubPosLog] cannot write %s", kFile).c_str(), false);
  return written;
}
