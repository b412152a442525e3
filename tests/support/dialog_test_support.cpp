// Pictures, the sample dialog, pumping and snapshots for the dialog tests.
#include "dialog_test_support.h"


#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/app/resources.h"
#include "png_file.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"

#ifndef DIALOG_SNAPSHOT_DIR
// Relative to the working directory unless the build defines DIALOG_SNAPSHOT_DIR; SaveSnapshot
// creates the folder when it needs it.
#define DIALOG_SNAPSHOT_DIR "dialog-snapshots"
#endif

namespace plat::app::testing {
namespace {

namespace msg = win::msg;

// Private message id in the user range that SampleDialog posts to itself; WindowProc takes it only
// while script steps remain.
constexpr uint32_t kScriptStep = msg::kUser + 77;

}  // namespace

// Each control entry gives kind, id, position and size, text, and optionally style flags and a
// text limit; labels have id 0 because tests never address them.
DialogTemplate SampleTemplate() {
  DialogTemplate t;
  t.caption = "\xB7\xCE\xB1\xD7\xC0\xCE";  // "log-in"
  t.font_face = "MS Sans Serif";
  t.font_points = 8;
  t.cx = 232;
  t.cy = 152;
  using K = ControlKind;
  t.controls = {
      // "Log in to your account"
      {K::kStatic, id::kTitle, {10, 9, 150, 10}, "\xB0\xE8\xC1\xA4\xBF\xA1 \xB7\xCE\xB1\xD7\xC0\xCE\xC7\xCF\xBC\xBC\xBF\xE4"},
      {K::kStatic, 0, {10, 27, 42, 10}, "\xBE\xC6\xC0\xCC\xB5\xF0"},  // "user id"
      {K::kEdit, id::kUser, {55, 25, 92, 12}, "", 0, kUserLimit},
      {K::kStatic, 0, {10, 43, 42, 10}, "\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3"},  // "password"
      {K::kEdit, id::kPassword, {55, 41, 92, 12}, "", ctl::kPassword, kUserLimit},
      {K::kStatic, 0, {10, 59, 42, 10}, "Port"},
      {K::kEdit, id::kNumber, {55, 57, 40, 12}, "", ctl::kNumber, 5},
      {K::kBitmapButton, id::kConnect, {160, 25, 60, 28}, "Connect"},
      {K::kBitmapButton, id::kExit, {216, 6, 11, 11}, "Exit"},
      {K::kGroupBox, id::kOptions, {10, 75, 137, 27}, "\xBF\xC9\xBC\xC7"},  // "options"
      {K::kCheckBox, id::kMusic, {17, 86, 46, 11}, "\xB9\xE8\xB0\xE6\xC0\xBD\xBE\xC7"},  // "music"
      {K::kCheckBox, id::kSound, {67, 86, 40, 11}, "\xC8\xBF\xB0\xFA\xC0\xBD"},  // "sound"
      {K::kCheckBox, id::kFog, {110, 86, 33, 11}, "\xBE\xC8\xB0\xB3", ctl::kDisabled},  // "fog"
      {K::kEdit, id::kReport, {10, 107, 137, 38}, "", ctl::kMultiLine | ctl::kReadOnly | ctl::kVScroll},
      {K::kPushButton, id::kStart, {160, 107, 60, 17}, "\xBD\xC3\xC0\xDB", ctl::kDefaultButton},  // "start"
      {K::kPushButton, kIdCancel, {160, 128, 60, 17}, "\xC3\xEB\xBC\xD2"},  // "cancel"
  };
  return t;
}

SampleDialog::SampleDialog(DialogTemplate dialog_template) : Dialog(std::move(dialog_template)) {}

// Keeps only clicks, in order and with repeats; for example the commands (kStart, clicked),
// (kUser, another code), (kStart, clicked) give {kStart, kStart}.
std::vector<uint16_t> SampleDialog::ClickedIds() const {
  std::vector<uint16_t> ids;
  for (const Command& c : commands) {
    if (c.code == notify::kClicked) ids.push_back(c.id);
  }
  return ids;
}

// Resets the step cursor so a dialog shown again replays its script from the start. It posts the
// first step instead of running it, so steps start only after initialisation is handled. Setting
// on_init replaces only the return value; counting, loading and posting still happen.
bool SampleDialog::OnInitDialog() {
  ++init_calls;
  next_step_ = 0;
  background_ = LoadBitmapResource(kBackgroundId);
  if (!script.empty()) PostMessage(kScriptStep);
  return on_init ? on_init(*this) : Dialog::OnInitDialog();
}

// Records every command with any code before the base class handles it, so a command that closes
// the dialog is still recorded.
bool SampleDialog::OnCommand(uint16_t control_id, uint16_t code, WindowHandle control) {
  commands.push_back(Command{control_id, code});
  return Dialog::OnCommand(control_id, code, control);
}

// Records the id before the callback runs, so on_timer finds its own id last in timers.
void SampleDialog::OnTimer(uintptr_t timer_id) {
  timers.push_back(timer_id);
  if (on_timer) on_timer(*this, timer_id);
}

void SampleDialog::OnPaint(Canvas& canvas) { canvas.DrawBitmap(background_, Point{0, 0}); }

// Each step runs inside its own posted message and posts the next step only afterwards, so input
// injected by step n is queued ahead of step n+1 and handled first.
intptr_t SampleDialog::WindowProc(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == kScriptStep && next_step_ < script.size()) {
    // The step's input is queued before the next step.
    const size_t step = next_step_++;
    script[step](*this);
    if (next_step_ < script.size()) PostMessage(kScriptStep);
    return 0;
  }
  return Dialog::WindowProc(message, wparam, lparam);
}

// Handles at most 10000 messages per call. A quit message is posted again and ends the loop so the
// caller still sees it; any other message is dispatched only when PreTranslate declines it.
void Pump() {
  win::Message message;
  for (int i = 0; i < 10000 && win::PeekMessage(&message, true); ++i) {
    if (message.id == msg::kQuit) {
      win::PostQuit(static_cast<int>(message.wparam));
      return;
    }
    if (!PreTranslate(message)) win::Dispatch(message);
  }
}

// Returns {-1, -1} for an unknown id. Otherwise it halves with integer division: left 55, width
// 92, top 25, height 12 gives (101, 31).
win::Point CentreOf(const Dialog& dialog, uint16_t control_id) {
  const Control* control = dialog.GetDlgItem(control_id);
  if (control == nullptr) return win::Point{-1, -1};
  const Rect rect = control->RectInParent();
  return win::Point{rect.left + rect.Width() / 2, rect.top + rect.Height() / 2};
}

// Only the low 24 bits are compared, so alpha is ignored. The right and bottom edges are excluded,
// and an empty rect gives 0.0.
double ShareOfColor(const DialogImage& image, const win::Rect& rect, uint32_t rgb) {
  int total = 0;
  int matching = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      ++total;
      if ((image.At(x, y) & 0xFFFFFF) == rgb) ++matching;
    }
  }
  return total == 0 ? 0.0 : static_cast<double>(matching) / total;
}

// Uses the plain mean of the three channels: 0x606060 averages 96 and counts as dark, 0x808080
// averages 128 and does not.
double ShareOfDark(const DialogImage& image, const win::Rect& rect) {
  int total = 0;
  int dark = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      const uint32_t p = image.At(x, y);
      const int luminance = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
      ++total;
      dark += luminance < 100 ? 1 : 0;
    }
  }
  return total == 0 ? 0.0 : static_cast<double>(dark) / total;
}

// Returns "" for an empty image or a failed write; a folder that could not be created only shows
// up as that failed write.
std::string SaveSnapshot(const DialogImage& image, const std::string& name) {
  if (image.width <= 0 || image.height <= 0) return "";
  std::error_code error;
  std::filesystem::create_directories(DIALOG_SNAPSHOT_DIR, error);
  const std::string path = std::string(DIALOG_SNAPSHOT_DIR) + "/" + name + ".png";
  // Opaque, as the dialog shows it.
  std::vector<uint32_t> opaque(image.pixels);
  // Works on a copy, so the caller's image keeps its alpha.
  for (uint32_t& pixel : opaque) pixel |= 0xFF000000u;
  const bool written = test_support::WritePng(path, static_cast<uint32_t>(image.width),
                                              static_cast<uint32_t>(image.height), opaque);
  return written ? path : "";
}

// Only queues the press and the release; the caller runs Pump to have them handled.
void PressKey(int key) {
  win::InjectKey(key, true);
  win::InjectKey(key, false);
}

}  // namespace plat::app::testing
