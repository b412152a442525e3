#pragma once
// One piece of a composed texture: which source image, which rectangle of it,
// and where in the target texture it goes.
#include <string>

#include "Rect.h"
#include "TolmTypes.h"

namespace Tolm {

struct TexInfo {
  std::string m_strName;   // the texture description reader writes the source image file here
  std::string m_strGroup;  // ... and here; the texture code reads this one
  Rect m_Rect;             // source rectangle in pixels
  s32 m_nX = 0;            // destination point
  s32 m_nY = 0;
};

}  // namespace Tolm
