#pragma once
// Controls that only show something: text, a group frame, a picture.
#include "platform/app/bitmap.h"
#include "platform/app/control.h"
#include "platform/export.h"

namespace plat::app {

// Text wrapped to the control's width (left, centred or right by style),
// drawn over whatever lies beneath it.
class PLATFORM_API StaticText : public Control {
 public:
  void Paint(Canvas& canvas) override;
};

// An etched frame with its title in a gap of the top line.
class PLATFORM_API GroupBox : public Control {
 public:
  void Paint(Canvas& canvas) override;
};

// A bitmap or icon at the top left, the control sized to it; the template's
// bitmap id names it.
class PLATFORM_API Picture : public Control {
 public:
  void SetBitmap(DialogBitmap bitmap);
  const DialogBitmap& GetBitmap() const { return bitmap_; }
  void Paint(Canvas& canvas) override;

 protected:
  void OnCreated() override;

 private:
  DialogBitmap bitmap_;
};

}  // namespace plat::app
