#pragma once
// A demo land from a short source: one statement a line, '#' starts a comment.
//
//   land <type> <subtype>           the land's two numbers
//   points <n>                      grid points a side (cells are 20 units)
//   elf <path> | ini <path> | silver <path>   engine paths of the files
//   water <speed> <colour>          water speed and ARGB colour (0x...)
//   node <n>                        window cells a side
//   depths <d1> <d2> ...            quadtree thresholds
//   texture <slot> <path> <pattern> a texture slot and the picture drawn there
//   ground <height> <slot>          the flat ground everything starts from
//   hill <i> <j> <radius> <height>  a rounded hill (radius in cells)
//   pond <i> <j> <radius> <depth> <slot>   a hollow under the water, its shore
//   rock <height> <slot>            cells higher than this take the slot
//   path <i0> <j0> <i1> <j1> <half width> <slot>   a level path
//   wall <i0> <j0> <i1> <j1> <slot> <style> <half width> <height>
//                                   a wall along x or z (height in units of 4)
//   portal <i> <j> <type> <subtype> a cell leading to another land
//   event <i> <j> <word>            a cell with a land event
//   place <kind> <number> <map> <x> <y> <z> [description]
//                                   a section the game reads from the land
//                                   INI: kind Portal, Revival or Roc; map is
//                                   the level number, x y z world units
//   minimap <desc ini> <tile base> <zoom>
//                                   the land's map for the minimap: tiles
//                                   "<tile base><n>.jpg" of `zoom` pixels a
//                                   cell, named in the minimap description
#include <string>
#include <vector>

#include "LandWriter.h"

namespace landgen {

struct TextureSlot {
  int slot = 0;
  std::string path;
  std::string pattern;
};

struct MinimapSpec {
  std::string desc_path;  // empty: the land has no minimap
  std::string tile_base;
  int zoom = 1;
};

struct Land {
  landwrite::Grid grid;
  landwrite::LandSection section;
  std::vector<int> depths;
  std::string ini_path;
  std::vector<TextureSlot> textures;
  std::vector<landwrite::PlaceSection> places;
  MinimapSpec minimap;
};

// False with a message naming the line.
bool Build(const std::string& source, Land* land, std::string* error);

}  // namespace landgen
