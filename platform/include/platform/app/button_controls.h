#pragma once
// Push buttons, check boxes and bitmap buttons.
#include <string>

#include "platform/app/bitmap.h"
#include "platform/app/control.h"
#include "platform/app/resources.h"
#include "platform/export.h"

namespace plat::app {

// Text centred on a raised face; a default button wears a dark frame. Text
// with line breaks ("Start\r\nGame") shows on several lines.
class PLATFORM_API PushButton : public ButtonBase {
 public:
  bool IsDefault() const { return HasStyle(ctl::kDefaultButton); }
  void Paint(Canvas& canvas) override;
};

// A box that toggles its check mark on each click, text at its right.
class PLATFORM_API CheckBox : public ButtonBase {
 public:
  bool IsChecked() const { return checked_; }
  void SetCheck(bool checked);
  void Paint(Canvas& canvas) override;

 protected:
  void OnClicked() override;

 private:
  bool checked_ = false;
};

// A button drawn with pictures: up, down (while pressed), focus (while it has
// the focus) and disabled; a missing one shows the up picture, and without an
// up picture it looks like a push button.
class PLATFORM_API BitmapButton : public ButtonBase {
 public:
  // Loads the pictures by resource id (a null id loads none).
  bool LoadBitmaps(const ResourceId& up, const ResourceId& down = {}, const ResourceId& focus = {},
                   const ResourceId& disabled = {});
  // Loads name + "U", "D", "F" and "X" (the name: the template's bitmap, else
  // the button's text) and sizes the button to its up picture. False without
  // an up picture.
  bool AutoLoad();

  const DialogBitmap& Up() const { return up_; }
  const DialogBitmap& Down() const { return down_; }
  void Paint(Canvas& canvas) override;

 protected:
  void OnCreated() override;

 private:
  const DialogBitmap& Showing() const;
  std::string BaseName() const;

  DialogBitmap up_;
  DialogBitmap down_;
  DialogBitmap focus_;
  DialogBitmap disabled_;
};

}  // namespace plat::app
