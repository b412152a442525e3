// Modal message boxes, with a fallback for machines without a display.
#include "platform/sys/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/sys/text.h"
#include "platform/win/native.h"

namespace plat::sys {
namespace {

// Guards the hook and the fallback sink. Readers copy them out under the lock and call them after
// releasing it, so a hook can itself install hooks without deadlock.
std::mutex g_mutex;
MessageBoxHook g_hook;
MessageBoxFallbackSink g_fallback_sink;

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
  // An unknown button set falls back to a lone OK.
  return {{R::kOk, "OK"}};
}

uint32_t SdlFlags(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::kError: return SDL_MESSAGEBOX_ERROR;
    case MessageBoxIcon::kWarning: return SDL_MESSAGEBOX_WARNING;
    case MessageBoxIcon::kInformation:
    // There is no question icon among the flags used here, so questions share the information
    // icon. kNone gives no icon flag.
    case MessageBoxIcon::kQuestion: return SDL_MESSAGEBOX_INFORMATION;
    case MessageBoxIcon::kNone: break;
  }
  return 0;
}

void WriteFallback(const MessageBoxRequest& request) {
  // Stderr gets the text converted to UTF-8, while the sink receives the request's text
  // unconverted.
  std::string caption = Cp949ToUtf8(request.caption);
  std::string text = Cp949ToUtf8(request.text);
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  MessageBoxFallbackSink sink;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    sink = g_fallback_sink;
  }
  if (sink) sink(request.text);
}

}  // namespace

MessageBoxResult DefaultAnswer(const MessageBoxRequest& request) {
  std::vector<ButtonSpec> buttons = ButtonsOf(request.buttons);
  // A negative or out-of-range index falls back to the first button. Example: kYesNo with
  // default_button 5 answers kYes.
  size_t index = request.default_button < 0 ? 0 : static_cast<size_t>(request.default_button);
  return buttons[index < buttons.size() ? index : 0].result;
}

MessageBoxResult ShowMessageBox(const MessageBoxRequest& request) {
  MessageBoxHook hook;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    hook = g_hook;
  }
  // An installed hook answers instead of any box or fallback, with or without a display.
  if (hook) return hook(request);

  if (!win::HasDisplay()) {
    WriteFallback(request);
    return DefaultAnswer(request);
  }

  std::vector<ButtonSpec> specs = ButtonsOf(request.buttons);
  MessageBoxResult default_answer = DefaultAnswer(request);
  // The last button of every set (OK, Cancel or No) is the one Escape and
  // closing the box choose.
  MessageBoxResult escape_answer = specs.back().result;
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (const ButtonSpec& spec : specs) {
    SDL_MessageBoxButtonData b{};
    // The id is the result itself, so the pressed id casts straight back to a MessageBoxResult.
    b.buttonid = static_cast<int>(spec.result);
    b.text = spec.label;
    if (spec.result == default_answer) b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (spec.result == escape_answer) b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons.push_back(b);
  }
  std::string caption = Cp949ToUtf8(request.caption);
  std::string text = Cp949ToUtf8(request.text);
  SDL_MessageBoxData data{};
  data.flags = SdlFlags(request.icon);
  data.title = caption.c_str();
  data.message = text.c_str();
  data.numbuttons = static_cast<int>(buttons.size());
  data.buttons = buttons.data();
  int pressed = 0;
  // If SDL cannot show the box, the message still reaches stderr and the sink, and the default
  // answer is returned as if accepted.
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    WriteFallback(request);
    return default_answer;
  }
  // A negative id is taken as the box closing without a button press, so it gets the same answer
  // as Escape.
  if (pressed < 0) return escape_answer;
  return static_cast<MessageBoxResult>(pressed);
}

void SetMessageBoxHook(MessageBoxHook hook) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_hook = std::move(hook);
}

void SetMessageBoxFallbackSink(MessageBoxFallbackSink sink) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_fallback_sink = std::move(sink);
}

}  // namespace plat::sys
