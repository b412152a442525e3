#pragma once
// The readable source form of a layout file, one window or element a line:
//
//   # a comment line
//   order 1 0                      draw order, first drawn first (optional;
//                                  without it the windows are drawn in file order)
//   window <id> key=value ...      a window; the element lines after it are its own
//   element <kind> <id> key=value ...
//
// Window keys: flags, active (default 1), tx, ty (edge tiles; from the size
// when left out), tex (frame texture name), titlebar (title-bar height),
// size=<w>,<h>, colour (default 0xFFFFFFFF), title, pos=<left>,<top>.
// Element kinds: none image button push check textbutton hgauge vgauge text
// tooltip itemslot texttoggle number minimap magic, or a number 0-255.
// Element keys: state (0-4), pos=<x>,<y>, size=<w>,<h>, tex, colour
// (default 0xFF000000), flags=<f0>,<f1>,<f2>,<f3> (f0 left-click, f2
// right-click), origin<N>=<u>,<v> (texture origin of state N, 0-4: whole
// numbers are pixels, numbers with a point the stored fraction), act<N>=<first
// id>,<target>,<count>,<condition>,<action> (action entry N, 0-4), text.
// Numbers are decimal or 0x hexadecimal, negative where the field is signed;
// a stored float may also be given as its bits, "#" and eight hex digits.
// Texts are in double quotes; \" \\ and \xNN (any byte, e.g. code page 949
// text) are the escapes. A key left out takes its default (0 unless named).
//
// Names and titles hold at most 79 bytes, element texts 80: the layout file
// has no room for more.
#include <string>

#include "DwfFormat.h"

namespace dwfsource {

// Parses a source; false with "line N: reason" in *error.
bool Parse(const std::string& text, Dwf::Layout* out, std::string* error);
// The source of a layout; Parse of it gives the same layout back.
std::string Print(const Dwf::Layout& layout);

}  // namespace dwfsource
