#pragma once
// The creation record an entity's Create receives. The window layer's magic
// slots take one too: the magic id in Type, its level in SubType, and the
// magic description table.
#include <string>

#include "TolmTypes.h"

class PsrIni;

struct _EntDesc {
  u32 Type = 0;
  u32 SubType = 0;
  std::string strGroup;       // resource group the models come from
  PsrIni* pDesc = nullptr;    // description file holding the kind's section; not owned
  u32 dwExtra = 0;            // not read by the engine's kinds
};
