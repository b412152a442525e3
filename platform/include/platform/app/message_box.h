#pragma once
// Message boxes: small modal dialogs of the platform's own dialog layer, with
// their icon left of the text, centred on the window that owns them. The
// owner is disabled while the box waits and the box stays above it; the loop
// goes on meanwhile, so socket events, timers and paints are served. Enter
// presses the default button, Escape and closing the box the last one (OK,
// Cancel or No). Without a display (no video, or the offscreen and dummy
// drivers) nobody could answer: the text goes to standard error and to the
// fallback sink, and the default button answers.
#include <functional>
#include <string>
#include <string_view>

#include "platform/app/bitmap.h"
#include "platform/export.h"
#include "platform/win/window.h"

namespace plat::app {

enum class MessageBoxButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class MessageBoxIcon { kNone, kError, kWarning, kInformation, kQuestion };
// The answers keep the numbers callers have always compared with.
enum class MessageBoxResult { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

struct MessageBoxRequest {
  std::string text;     // code page 949
  std::string caption;  // code page 949
  MessageBoxButtons buttons = MessageBoxButtons::kOk;
  MessageBoxIcon icon = MessageBoxIcon::kNone;
  int default_button = 0;  // index into the buttons, left to right
  // The window the box belongs to; null: the application's main window.
  win::WindowHandle owner = nullptr;
};

PLATFORM_API MessageBoxResult ShowMessageBox(const MessageBoxRequest& request);

// The control id of the icon's picture in a box.
constexpr uint16_t kMessageBoxIconId = 0xFFFE;

// The 32 x 32 picture a box shows left of its text (stop, warning,
// information, question); invalid for kNone.
PLATFORM_API DialogBitmap MessageBoxIconPicture(MessageBoxIcon icon);

// The answer a box gets without a display: its default button.
PLATFORM_API MessageBoxResult DefaultAnswer(const MessageBoxRequest& request);

// The box as a dialog, shown even without a display (tests drive it with
// injected input); what ShowMessageBox runs when a person can answer. The
// default answer when video cannot start at all.
PLATFORM_API MessageBoxResult RunMessageBoxDialog(const MessageBoxRequest& request);

// Tests record and answer boxes; an empty function restores the real boxes.
using MessageBoxHook = std::function<MessageBoxResult(const MessageBoxRequest&)>;
PLATFORM_API void SetMessageBoxHook(MessageBoxHook hook);

// Also receives the text of every box shown without a display (the engine
// writes it to its error file); an empty function: standard error only.
using MessageBoxFallbackSink = std::function<void(std::string_view text)>;
PLATFORM_API void SetMessageBoxFallbackSink(MessageBoxFallbackSink sink);

}  // namespace plat::app
