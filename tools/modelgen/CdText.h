#pragma once
// The character descriptions of the demo figures (".cd" text): shape and
// motion tables whose rows all name the same figure, so every row number
// the game computes from gender, class and weapon finds a part.
#include <string>

namespace modelgen {

struct CdFigure {
  std::string prefix;     // of the definition names: "PC", "NPC"
  std::string softSkin;   // engine paths
  std::string rigidSkin;
  std::string texture;
  std::string skeletonDir;  // where the motion skeletons lie, with its last '/'
};

std::string CdText(const CdFigure& figure);

}  // namespace modelgen
