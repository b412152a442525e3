#pragma once
// The character descriptions of the demo figures (".cd" text): shape and
// motion tables whose rows name the figure, so every row number the game
// computes from gender, class and weapon finds a part. An NPC description
// may hold a second figure for the NPCs of the special set (first value 2):
// it takes shape row 2 and the motion rows from 96.
#include <string>

namespace modelgen {

struct CdFigure {
  std::string prefix;     // of the definition names: "PC", "NPC"
  std::string softSkin;   // engine paths
  std::string rigidSkin;
  std::string texture;
  std::string skeletonDir;  // where the motion skeletons lie, with its last '/'
  std::string skeletonPrefix;  // of its motion files' names ("" or "Wolf")
  // The women's shapes (the odd rows) read texture channel 1, the men's 0,
  // so that each wears its gender's row of the texture description.
  bool channelByGender = false;
};

std::string CdText(const CdFigure& figure, const CdFigure* specialSet = nullptr);

}  // namespace modelgen
