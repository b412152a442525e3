#pragma once
// What the dialog tests share: a sample dialog (its pictures are drawn at
// build time from sample_pictures.txt) that records what reaches it, a
// scripted modal run, and pumping the queue for modeless dialogs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/bitmap.h"
#include "platform/app/canvas.h"
#include "platform/app/dialog.h"
#include "platform/win/queue.h"

namespace plat::app::testing {

// Control ids of the sample dialog.
namespace id {
constexpr uint16_t kUser = 1000;
constexpr uint16_t kPassword = 1001;
constexpr uint16_t kConnect = 1002;  // bitmap button with up and down pictures
constexpr uint16_t kExit = 1003;     // bitmap button with up, down and disabled pictures
constexpr uint16_t kNumber = 1004;   // digits only
constexpr uint16_t kMusic = 1010;    // check boxes
constexpr uint16_t kSound = 1011;
constexpr uint16_t kFog = 1012;      // disabled
constexpr uint16_t kReport = 1016;   // multi-line read-only with a scroll bar
constexpr uint16_t kStart = 1017;    // default push button
constexpr uint16_t kTitle = 100;
constexpr uint16_t kOptions = 101;   // group box
}  // namespace id

constexpr int kUserLimit = 12;

// Colours of sample_pictures.txt, to find the pictures in drawn pixels.
constexpr uint32_t kConnectUpColor = 0x2E7D32;
constexpr uint32_t kConnectDownColor = 0xC62828;
constexpr uint32_t kExitDisabledColor = 0x9E9E9E;
constexpr int kBackgroundId = 132;
constexpr int kIconId = 128;

DialogTemplate SampleTemplate();

struct Command {
  uint16_t id;
  uint16_t code;
  bool operator==(const Command& o) const { return id == o.id && code == o.code; }
};

// The sample dialog with a background picture, recording commands and timers.
// A modal run follows `script`: each step runs as its own message once the
// dialog shows, so the input a step injects is handled before the next step.
class SampleDialog : public Dialog {
 public:
  explicit SampleDialog(DialogTemplate dialog_template = SampleTemplate());

  std::vector<Command> commands;
  std::vector<uintptr_t> timers;
  std::vector<std::function<void(SampleDialog&)>> script;
  std::function<bool(SampleDialog&)> on_init;  // replaces OnInitDialog's answer when set
  std::function<void(SampleDialog&, uintptr_t)> on_timer;
  int init_calls = 0;

  std::vector<uint16_t> ClickedIds() const;

 protected:
  bool OnInitDialog() override;
  bool OnCommand(uint16_t id, uint16_t code, WindowHandle control) override;
  void OnTimer(uintptr_t id) override;
  void OnPaint(Canvas& canvas) override;
  intptr_t WindowProc(uint32_t message, uintptr_t wparam, intptr_t lparam) override;

 private:
  DialogBitmap background_;
  size_t next_step_ = 0;
};

// Handles every message waiting now (and those it brings about) as a loop
// would; a bounded number of them, so that a fault cannot hang a test.
void Pump();
// A key pressed and released, as typed.
void PressKey(int key);

// The centre of a control in its dialog's client area.
win::Point CentreOf(const Dialog& dialog, uint16_t control_id);
// The share of pixels of `image` inside `rect` that have this colour.
double ShareOfColor(const DialogImage& image, const win::Rect& rect, uint32_t rgb);
// The share of pixels inside `rect` dark enough to be text.
double ShareOfDark(const DialogImage& image, const win::Rect& rect);
// Writes a PNG of the image under the build tree's dialog-snapshots folder;
// answers the path ("" on failure).
std::string SaveSnapshot(const DialogImage& image, const std::string& name);

}  // namespace plat::app::testing
