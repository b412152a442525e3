#pragma once
// A level with a minimap for the tests: the level table, the land
// description and the tiles of a map picture cut by the tile cutter.
#include <string>

#include "ImageWriters.h"
#include "TolmTypes.h"

namespace minimapdata {

// Tile colours: the picture is 4 x 3 tiles; tile (column c, row r from the
// bottom) is filled with TileColour(c, r), with a white line along its top
// and left edges.
u32 TileColour(u32 column, u32 row);
imagewrite::Bitmap Picture();

// Writes Rc/Locale/LevelDesc0.ini (level 1, sub 0 -> land 1 0; level 2 ->
// land 2 0 without a map), Rc/LandDesc.ini ([Land_1_0] M-Map "/Rc/Map/Test",
// M-Size `columns`, M-Zoom `zoom`) and the tiles under Rc/Map.
void Write(int zoom, int columns = 4);

}  // namespace minimapdata
