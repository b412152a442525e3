#pragma once
// The creation record of a world entity. The window layer's magic slots take
// one too: the magic id in Type, its level in SubType, and the magic
// description table.
#include <string>

#include "TolmTypes.h"

class PsrIni;

struct _EntDesc {
  u32 Type = 0;
  u32 SubType = 0;
  std::string strGroup;      // resource group name
  PsrIni* pDesc = nullptr;   // description table; not owned
  void* pNext = nullptr;     // a further record of the entity's own kind
};
