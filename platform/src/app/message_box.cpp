// Message boxes as modal dialogs of the dialog layer, with a fallback for
// machines without a display.
#include "platform/app/message_box.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/app/dialog.h"
#include "platform/app/dialog_units.h"
#include "platform/app/font.h"
#include "platform/app/static_controls.h"
#include "platform/sys/text.h"
#include "win/message_queue.h"
#include "win/native.h"

namespace plat::app {
namespace {

// The hook and sink are copied out under this mutex and called after it is released, so either may
// be replaced from another thread while a box is shown.
std::mutex g_mutex;
MessageBoxHook g_hook;
MessageBoxFallbackSink g_fallback_sink;

// The result value also serves as the button's control id and as the dialog's end code.
struct ButtonSpec {
  MessageBoxResult result;
  const char* label;
};

std::vector<ButtonSpec> ButtonsOf(MessageBoxButtons buttons) {
  using R = MessageBoxResult;
  switch (buttons) {
    case MessageBoxButtons::kOk: return {{R::kOk, "OK"}};
    case MessageBoxButtons::kOkCancel: return {{R::kOk, "OK"}, {R::kCancel, "Cancel"}};
    case MessageBoxButtons::kYesNo: return {{R::kYes, "Yes"}, {R::kNo, "No"}};
    case MessageBoxButtons::kYesNoCancel:
      return {{R::kYes, "Yes"}, {R::kNo, "No"}, {R::kCancel, "Cancel"}};
  }
  // Reached only for a value outside the enum; it gets a lone OK.
  return {{R::kOk, "OK"}};
}

// The last button of every set (OK, Cancel or No) is the one Escape and
// closing the box choose.
MessageBoxResult EscapeAnswer(const MessageBoxRequest& request) { return ButtonsOf(request.buttons).back().result; }

// The caption and text go to standard error as UTF-8, while the sink receives the text still in
// CP949.
void WriteFallback(const MessageBoxRequest& request) {
  std::string caption = sys::Cp949ToUtf8(request.caption);
  std::string text = sys::Cp949ToUtf8(request.text);
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  MessageBoxFallbackSink sink;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    sink = g_fallback_sink;
  }
  if (sink) sink(request.text);
}

// Layout in dialog units.
constexpr int kBoxMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 6;
constexpr int kTextGap = 10;
constexpr int kMinTextWidthPixels = 120;
constexpr int kMaxTextWidthPixels = 420;

// Rounds up for non-negative values: CeilDiv(10, 4) is 3.
int CeilDiv(int value, int divisor) { return (value + divisor - 1) / divisor; }

constexpr uint16_t kIconControlId = kMessageBoxIconId;
constexpr int kIconPixels = 32;

DialogTemplate TemplateFor(const MessageBoxRequest& request) {
  DialogTemplate t;
  t.caption = request.caption;
  const Font& font = Font::Get(t.font_face, t.font_points);
  const BaseUnits units = BaseUnits::Of(font);

  // The text's size in pixels, wrapped to a width that keeps the box readable.
  int width = kMinTextWidthPixels;
  // Wrapping at the maximum finds the widest line, so short messages get a narrower box, never
  // below 120 pixels.
  for (const std::string& line : font.WrapLines(request.text, kMaxTextWidthPixels)) {
    width = std::max(width, font.TextWidth(line));
  }
  width = std::min(width, kMaxTextWidthPixels);
  // Lines are counted at the width the box will have; empty text still takes one line.
  const int lines = std::max<int>(1, static_cast<int>(font.WrapLines(request.text, width).size()));
  // Pixels to dialog units: four per base x unit across and eight per base y unit down, rounded
  // up. 200 pixels at a base x of 6 give CeilDiv(800, 6) + 2 = 136.
  const int text_cx = CeilDiv(width * 4, units.x) + 2;
  int text_cy = CeilDiv(lines * font.Height() * 8, units.y);

  // The icon sits at the top left; the text beside it, centred on it when shorter.
  const bool has_icon = request.icon != MessageBoxIcon::kNone;
  const int icon_cx = has_icon ? CeilDiv(kIconPixels * 4, units.x) : 0;
  const int icon_cy = has_icon ? CeilDiv(kIconPixels * 8, units.y) : 0;
  const int text_x = kBoxMargin + (has_icon ? icon_cx + kBoxMargin : 0);
  // Text shorter than the icon is centred on it; taller text starts at the top margin beside it.
  const int text_y = kBoxMargin + std::max(0, (icon_cy - text_cy) / 2);
  const int row_cy = std::max(text_cy, icon_cy);

  const std::vector<ButtonSpec> buttons = ButtonsOf(request.buttons);
  const int count = static_cast<int>(buttons.size());
  const int row_cx = count * kButtonWidth + (count - 1) * kButtonGap;
  // The width fits the wider of icon plus text and the button row, with a margin on each side;
  // three buttons need 3 * 50 + 2 * 6 = 162 units.
  t.cx = std::max(text_x - kBoxMargin + text_cx, row_cx) + 2 * kBoxMargin;
  t.cy = kBoxMargin + row_cy + kTextGap + kButtonHeight + kBoxMargin;

  if (has_icon) {
    t.controls.push_back({ControlKind::kPicture, kIconControlId, {kBoxMargin, kBoxMargin, icon_cx, icon_cy}});
  }
  t.controls.push_back({ControlKind::kStatic, 0xFFFF, {text_x, text_y, text_cx, text_cy}, request.text,
                        ctl::kMultiLine});
  const MessageBoxResult default_answer = DefaultAnswer(request);
  // The button row is centred under the text and icon.
  int x = (t.cx - row_cx) / 2;
  const int y = kBoxMargin + row_cy + kTextGap;
  for (int i = 0; i < count; ++i) {
    const bool is_default = buttons[i].result == default_answer;
    // Button ids are MessageBoxResult values, so a click's EndDialog code maps back through
    // ResultOf.
    t.controls.push_back({ControlKind::kPushButton, static_cast<uint16_t>(buttons[i].result),
                          {x, y, kButtonWidth, kButtonHeight}, buttons[i].label,
                          is_default ? ctl::kDefaultButton : 0u});
    x += kButtonWidth + kButtonGap;
  }
  return t;
}

class MessageBoxDialog : public Dialog {
 public:
  explicit MessageBoxDialog(const MessageBoxRequest& request)
      : Dialog(TemplateFor(request)),
        icon_(request.icon),
        default_(DefaultAnswer(request)),
        escape_(EscapeAnswer(request)) {}

 protected:
  bool OnInitDialog() override {
    if (auto* picture = GetDlgItemAs<Picture>(kIconControlId)) picture->SetBitmap(MessageBoxIconPicture(icon_));
    // The default button has the focus, so Enter answers with it.
    if (Control* button = GetDlgItem(static_cast<uint16_t>(default_))) {
      GotoDlgCtrl(button);
      return false;
    }
    return true;
  }
  bool OnCommand(uint16_t id, uint16_t code, WindowHandle control) override {
    // Any of the box's buttons except Cancel ends it with its own id; Cancel is left to
    // Dialog::OnCommand.
    if (code == notify::kClicked && GetDlgItem(id) != nullptr && id != kIdCancel) {
      EndDialog(id);
      return true;
    }
    return Dialog::OnCommand(id, code, control);
  }
  // Enter and Escape answer with the buttons worked out at construction.
  void OnOK() override { EndDialog(static_cast<int>(default_)); }
  void OnCancel() override { EndDialog(static_cast<int>(escape_)); }

 private:
  MessageBoxIcon icon_;
  MessageBoxResult default_;
  MessageBoxResult escape_;
};

// Answers from the dialog are button ids; anything else (the program ending
// while the box waits) counts as Escape.
MessageBoxResult ResultOf(int code, const MessageBoxRequest& request) {
  for (const ButtonSpec& spec : ButtonsOf(request.buttons)) {
    if (code == static_cast<int>(spec.result)) return spec.result;
  }
  return EscapeAnswer(request);
}

// A box asked for by another thread cannot join the loop's windows; SDL's own
// box blocks that thread alone.
MessageBoxResult ShowFromAnotherThread(const MessageBoxRequest& request) {
  // Enter picks the default answer and Escape the last button, as in the dialog.
  std::vector<ButtonSpec> specs = ButtonsOf(request.buttons);
  const MessageBoxResult default_answer = DefaultAnswer(request);
  const MessageBoxResult escape_answer = EscapeAnswer(request);
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (const ButtonSpec& spec : specs) {
    SDL_MessageBoxButtonData b{};
    b.buttonid = static_cast<int>(spec.result);
    b.text = spec.label;
    if (spec.result == default_answer) b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (spec.result == escape_answer) b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons.push_back(b);
  }
  std::string caption = sys::Cp949ToUtf8(request.caption);
  std::string text = sys::Cp949ToUtf8(request.text);
  SDL_MessageBoxData data{};
  switch (request.icon) {
    case MessageBoxIcon::kError: data.flags = SDL_MESSAGEBOX_ERROR; break;
    case MessageBoxIcon::kWarning: data.flags = SDL_MESSAGEBOX_WARNING; break;
    case MessageBoxIcon::kInformation:
    case MessageBoxIcon::kQuestion: data.flags = SDL_MESSAGEBOX_INFORMATION; break;
    case MessageBoxIcon::kNone: break;
  }
  data.title = caption.c_str();
  data.message = text.c_str();
  data.numbuttons = static_cast<int>(buttons.size());
  data.buttons = buttons.data();
  int pressed = 0;
  // When SDL cannot show its box either, the text goes to the fallback and the default answer
  // stands.
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    WriteFallback(request);
    return default_answer;
  }
  // SDL reports -1 when the box is closed without a button.
  return pressed < 0 ? escape_answer : ResultOf(pressed, request);
}

}  // namespace

// default_button indexes the button set; a negative or out-of-range value picks the first. kYesNo
// with 1 gives No, and with 5 gives Yes.
MessageBoxResult DefaultAnswer(const MessageBoxRequest& request) {
  std::vector<ButtonSpec> buttons = ButtonsOf(request.buttons);
  size_t index = request.default_button < 0 ? 0 : static_cast<size_t>(request.default_button);
  return buttons[index < buttons.size() ? index : 0].result;
}

MessageBoxResult RunMessageBoxDialog(const MessageBoxRequest& request) {
  MessageBoxDialog dialog(request);
  const int code = dialog.DoModalOwnedBy(request.owner);
  // When the dialog returns -1 and video cannot be started, the default answer is returned; any
  // other code goes to ResultOf, with unknown ones counting as Escape.
  if (code == -1 && !win::EnsureVideo()) return DefaultAnswer(request);
  return ResultOf(code, request);
}

MessageBoxResult ShowMessageBox(const MessageBoxRequest& request) {
  MessageBoxHook hook;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    hook = g_hook;
  }
  // A hook answers every box, display or not; without a display the text goes to the fallback and
  // the default answer is returned.
  if (hook) return hook(request);

  if (!win::HasDisplay()) {
    WriteFallback(request);
    return DefaultAnswer(request);
  }
  // After ClaimUiThread, a thread other than the UI thread gets SDL's own box instead of the modal
  // dialog.
  win::detail::ClaimUiThread();
  if (!win::detail::OnUiThread()) return ShowFromAnotherThread(request);
  return RunMessageBoxDialog(request);
}

void SetMessageBoxHook(MessageBoxHook hook) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_hook = std::move(hook);
}

void SetMessageBoxFallbackSink(MessageBoxFallbackSink sink) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_fallback_sink = std::move(sink);
}

}  // namespace plat::app
