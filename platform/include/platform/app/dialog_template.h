#pragma once
// A dialog described in code: its caption, font, size and a table of controls,
// every position and size in dialog units (see dialog_units.h).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/resources.h"

namespace plat::app {

enum class ControlKind {
  kStatic,        // text
  kEdit,          // single-line or multi-line edit
  kCheckBox,      // automatic check box
  kPushButton,    // push button with text
  kBitmapButton,  // owner-drawn button showing pictures (up, down, focus, disabled)
  kGroupBox,      // etched frame with a title
  kPicture,       // bitmap or icon
};

// Control style bits of a template row.
namespace ctl {
constexpr uint32_t kPassword = 0x0001;       // edit: one '*' per character
constexpr uint32_t kReadOnly = 0x0002;       // edit: no typing
constexpr uint32_t kMultiLine = 0x0004;      // edit, static: lines wrap to the width
constexpr uint32_t kNumber = 0x0008;         // edit: digits only
constexpr uint32_t kVScroll = 0x0010;        // multi-line edit: vertical scroll bar
constexpr uint32_t kDefaultButton = 0x0020;  // push button: Enter presses it
constexpr uint32_t kCenter = 0x0040;         // static, edit: text centred
constexpr uint32_t kRight = 0x0080;          // static, edit: text at the right
constexpr uint32_t kNoTabStop = 0x0100;      // edits and buttons are tab stops unless this is set
constexpr uint32_t kTabStop = 0x0200;        // statics, group boxes and pictures are not unless this is set
constexpr uint32_t kDisabled = 0x0400;
constexpr uint32_t kHidden = 0x0800;
}  // namespace ctl

// Dialog style bits.
namespace dlg {
constexpr uint32_t kCaption = 0x0001;  // a title bar; without it a borderless popup
constexpr uint32_t kHidden = 0x0002;   // not shown by CreateModeless
}  // namespace dlg

// Dialog units: x in quarters of the font's average character width, y in
// eighths of its height.
struct DluRect {
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
};

struct ControlTemplate {
  ControlTemplate() = default;
  // A row as a table writes it: {kind, id, {x, y, cx, cy}, text, style, ...}.
  ControlTemplate(ControlKind kind_, uint16_t id_, DluRect rect_, std::string text_ = {}, uint32_t style_ = 0,
                  int text_limit_ = 0, ResourceId bitmap_ = {})
      : kind(kind_),
        id(id_),
        rect(rect_),
        text(std::move(text_)),
        style(style_),
        text_limit(text_limit_),
        bitmap(std::move(bitmap_)) {}

  ControlKind kind = ControlKind::kStatic;
  uint16_t id = 0;
  DluRect rect;
  std::string text;  // code page 949
  uint32_t style = 0;
  int text_limit = 0;  // edit: most bytes typing may leave; 0 the default
  // Picture: the bitmap. Bitmap button: the base name of its pictures
  // (name + "U", "D", "F", "X"); empty means the button's text, so a button
  // "Connect" shows "CONNECTU" and "CONNECTD".
  ResourceId bitmap;
};

struct DialogTemplate {
  std::string caption;  // code page 949
  std::string font_face = "MS Sans Serif";
  int font_points = 8;
  int cx = 0;  // client size in dialog units
  int cy = 0;
  uint32_t style = dlg::kCaption;
  std::vector<ControlTemplate> controls;
};

// Command ids of the classic dialog buttons.
constexpr uint16_t kIdOk = 1;
constexpr uint16_t kIdCancel = 2;

// Notification codes a control sends with kCommand (high word of wParam).
namespace notify {
constexpr uint16_t kClicked = 0;           // button, check box
constexpr uint16_t kSetFocus = 0x0100;     // edit
constexpr uint16_t kKillFocus = 0x0200;    // edit
constexpr uint16_t kChange = 0x0300;       // edit: the person changed the text
constexpr uint16_t kMaxText = 0x0501;      // edit: typing refused at the limit
}  // namespace notify

}  // namespace plat::app
