/*
 * Builds the launcher dialog's layout in code: a caption, font and size, then a flat list of
 * controls, each with its kind, id, rectangle, text and optional style flags. Group boxes and
 * labels take id 0 since no code reads them; every control that ShowFields or OnCommand touches
 * takes an id from ctl_id. The left column holds the OS, memory, CPU and Direct X groups, the
 * right the video, game option and report groups, with the three buttons at the far right.
 */
#include "StevikTemplate.h"

namespace launcher {

plat::app::DialogTemplate StevikTemplate() {
  using plat::app::ControlKind;
  namespace ctl = plat::app::ctl;
  namespace id = ctl_id;
  constexpr ControlKind kStatic = ControlKind::kStatic;
  constexpr ControlKind kEdit = ControlKind::kEdit;
  constexpr ControlKind kGroup = ControlKind::kGroupBox;
  constexpr ControlKind kCheck = ControlKind::kCheckBox;
  constexpr ControlKind kButton = ControlKind::kPushButton;
  // Value fields only show what the check found.
  constexpr uint32_t kValue = ctl::kReadOnly | ctl::kNoTabStop;

  // The width of 309 leaves a margin after the right-most controls, the buttons, whose right edge
  // is 270 + 33 = 303.
  plat::app::DialogTemplate t;
  t.caption = "Stevik";
  t.font_face = "Gulim";
  t.font_points = 9;
  t.cx = 309;
  t.cy = 199;
  // Memory rows sit 12 units apart (43, 55, 67, 79), each with a label left of its value and a
  // Byte label right of it; the report edit is multi-line with a vertical scroll bar so a long
  // report stays readable in its 104 by 82 box.
  t.controls = {
      {kGroup, 0, {2, 2, 145, 25}, "OS"},
      {kEdit, id::kOs, {8, 11, 133, 11}, "", kValue},

      {kGroup, 0, {3, 30, 145, 63}, "Memory"},
      {kStatic, 0, {8, 43, 54, 8}, "Total Phys. Mem"},
      {kEdit, id::kTotalPhys, {63, 41, 58, 11}, "", kValue},
      {kStatic, 0, {124, 43, 20, 8}, "Byte"},
      {kStatic, 0, {8, 55, 54, 8}, "Avail Phys. Mem"},
      {kEdit, id::kAvailPhys, {63, 53, 58, 11}, "", kValue},
      {kStatic, 0, {124, 55, 20, 8}, "Byte"},
      {kStatic, 0, {8, 67, 54, 8}, "Total Virtual"},
      {kEdit, id::kTotalVirtual, {63, 65, 58, 11}, "", kValue},
      {kStatic, 0, {124, 67, 20, 8}, "Byte"},
      {kStatic, 0, {8, 79, 54, 8}, "Avail Virtual"},
      {kEdit, id::kAvailVirtual, {63, 77, 58, 11}, "", kValue},
      {kStatic, 0, {124, 79, 20, 8}, "Byte"},

      {kGroup, 0, {3, 96, 145, 53}, "CPU"},
      {kStatic, 0, {8, 109, 28, 8}, "Vendor"},
      {kEdit, id::kVendor, {38, 107, 104, 11}, "", kValue},
      {kStatic, 0, {8, 121, 28, 8}, "Name"},
      {kEdit, id::kCpuName, {38, 119, 104, 11}, "", kValue},
      {kStatic, 0, {8, 133, 28, 8}, "Speed"},
      {kEdit, id::kMhz, {38, 131, 50, 11}, "", kValue},
      {kStatic, 0, {91, 133, 20, 8}, "MHz"},

      {kGroup, 0, {3, 152, 145, 40}, "Direct X"},
      {kStatic, 0, {8, 165, 44, 8}, "DX Ver 8.0 "},
      {kEdit, id::kD3DLibrary, {54, 163, 88, 11}, "", kValue},
      {kStatic, 0, {8, 177, 44, 8}, "D3D"},
      {kEdit, id::kD3DObject, {54, 175, 88, 11}, "", kValue},

      {kGroup, 0, {152, 2, 151, 49}, "Video 0"},
      {kStatic, 0, {157, 13, 24, 8}, "Name"},
      {kEdit, id::kAdapter, {183, 11, 115, 11}, "", kValue},
      {kStatic, 0, {157, 25, 24, 8}, "Driver"},
      {kEdit, id::kDriver, {183, 23, 115, 11}, "", kValue},
      {kStatic, 0, {157, 37, 58, 8}, "D3D Accelerator"},
      {kEdit, id::kAccelerator, {217, 35, 81, 11}, "", kValue},

      {kGroup, 0, {153, 54, 113, 37}, "Game Option"},
      {kCheck, id::kBgm, {159, 68, 30, 10}, "BGM"},
      {kCheck, id::kSound, {192, 68, 36, 10}, "Sound"},
      {kCheck, id::kFog, {231, 68, 30, 10}, "Fog"},

      {kGroup, 0, {152, 94, 114, 98}, "Report"},
      {kEdit, id::kReport, {157, 105, 104, 82}, "", ctl::kMultiLine | ctl::kVScroll | kValue},

      {kButton, id::kStartGame, {270, 57, 33, 88}, "Start\r\nGame", ctl::kDefaultButton},
      {kButton, id::kExit, {270, 148, 33, 22}, "Exit"},
      {kButton, id::kIgnore, {270, 172, 33, 20}, "Ignore"},
  };
  // Returned by value; StevikDlg's constructor builds a fresh one for each dialog.
  return t;
}

}  // namespace launcher
