// Message boxes as dialogs: which answer Enter and Escape give for every set
// of buttons, and the owner disabled while the box waits.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "dialog_test_support.h"
#include "platform/app/message_box.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/queue.h"
#include "platform/win/window.h"

namespace plat::app {
namespace {

namespace vk = win::vk;
using R = MessageBoxResult;
using B = MessageBoxButtons;

// Runs the box and presses `key` once it has the focus; `while_open` runs
// just before, from inside the box's loop.
MessageBoxResult AnswerWithKey(const MessageBoxRequest& request, int key,
                               const std::function<void()>& while_open = nullptr) {
  bool pressed = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const int source = win::AddLoopSource([&]() -> uint32_t {
    const win::WindowHandle focus = win::GetFocus();
    const bool shown = focus != nullptr && win::GetTopLevel(focus) != request.owner;
    const bool late = std::chrono::steady_clock::now() > deadline;
    if (!pressed && (shown || late)) {
      pressed = true;
      if (late) ADD_FAILURE() << "the box never took the focus";
      if (while_open) while_open();
      win::InjectKey(late ? vk::kEscape : key, true);
      win::InjectKey(late ? vk::kEscape : key, false);
    }
    return 1;
  });
  const MessageBoxResult answer = RunMessageBoxDialog(request);
  win::RemoveLoopSource(source);
  return answer;
}

TEST(MessageBoxDialogTest, EnterGivesTheDefaultButtonAndEscapeTheLastOne) {
  const struct {
    B buttons;
    int default_button;
    int key;
    R answer;
  } kCases[] = {
      {B::kOk, 0, vk::kReturn, R::kOk},          {B::kOk, 0, vk::kEscape, R::kOk},
      {B::kOkCancel, 0, vk::kReturn, R::kOk},    {B::kOkCancel, 1, vk::kReturn, R::kCancel},
      {B::kOkCancel, 0, vk::kEscape, R::kCancel}, {B::kYesNo, 0, vk::kReturn, R::kYes},
      {B::kYesNo, 1, vk::kReturn, R::kNo},       {B::kYesNo, 0, vk::kEscape, R::kNo},
      {B::kYesNoCancel, 1, vk::kReturn, R::kNo}, {B::kYesNoCancel, 0, vk::kEscape, R::kCancel},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.buttons)) + " default " + std::to_string(c.default_button) +
                 " key " + std::to_string(c.key));
    MessageBoxRequest request;
    request.text = "Something happened.";
    request.caption = "Box";
    request.buttons = c.buttons;
    request.default_button = c.default_button;
    EXPECT_EQ(AnswerWithKey(request, c.key), c.answer);
  }
}

TEST(MessageBoxDialogTest, TheOwnerIsDisabledWhileTheBoxWaitsAndEnabledAfter) {
  win::WindowDesc desc;
  desc.title = "Owner";
  const win::WindowHandle owner = win::CreateWindow(desc);
  ASSERT_NE(owner, nullptr);
  MessageBoxRequest request;
  request.text = "A longer text that the box wraps onto more than one line, as a person would expect of it.";
  request.owner = owner;
  bool disabled_meanwhile = false;
  EXPECT_EQ(AnswerWithKey(request, vk::kReturn, [&] { disabled_meanwhile = !win::IsEnabled(owner); }), R::kOk);
  EXPECT_TRUE(disabled_meanwhile);
  EXPECT_TRUE(win::IsEnabled(owner));
  win::DestroyWindow(owner);
}

}  // namespace
}  // namespace plat::app
