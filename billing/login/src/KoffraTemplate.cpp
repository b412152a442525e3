#include "KoffraTemplate.h"

#include "BillingTexts.h"

namespace koffra {

plat::app::DialogTemplate KoffraTemplate() {
  using plat::app::ControlKind;
  plat::app::DialogTemplate t;
  // Shown only in the task bar: the dialog has no title bar.
  t.caption = kBoxCaption;
  t.font_face = "MS Sans Serif";
  t.font_points = 8;
  t.cx = 191;
  t.cy = 92;
  t.style = 0;
  t.controls = {
      {ControlKind::kEdit, id::kUserId, {60, 27, 70, 12}},
      {ControlKind::kEdit, id::kPassword, {60, 45, 70, 12}, "", plat::app::ctl::kPassword},
      // The buttons' texts name their pictures.
      {ControlKind::kBitmapButton, id::kConnect, {136, 28, 34, 27}, "Connect"},
      {ControlKind::kBitmapButton, id::kExit, {181, 4, 9, 9}, "EXIT"},
      {ControlKind::kBitmapButton, id::kJoin, {123, 68, 28, 12}, "Join"},
  };
  return t;
}

}  // namespace koffra
