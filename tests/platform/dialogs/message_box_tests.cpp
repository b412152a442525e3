// Message boxes as dialogs: which answer Enter and Escape give for every set
// of buttons, and the owner disabled while the box waits.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "platform/app/message_box.h"
#include "platform/app/static_controls.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/owner.h"
#include "platform/win/queue.h"
#include "platform/win/window.h"
#include "win/native.h"

namespace plat::app {
namespace {

using testing::PressKey;

namespace vk = win::vk;
using R = MessageBoxResult;
using B = MessageBoxButtons;

// Runs the box and presses `key` once it has the focus; `while_open` runs
// just before, from inside the box's loop.
MessageBoxResult AnswerWithKey(const MessageBoxRequest& request, int key,
                               const std::function<void()>& while_open = nullptr) {
  // pressed makes the key go in only once, however many loop turns call the source.
  bool pressed = false;
  // The deadline keeps a box that never takes the focus from hanging the test: Escape is pressed
  // instead and a failure is recorded.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The test relies on this callback being polled from inside RunMessageBoxDialog's loop on every
  // turn.
  const int source = win::AddLoopSource([&]() -> uint32_t {
    const win::WindowHandle focus = win::GetFocus();
    // The box counts as shown once the focus sits in a top-level window that is not the owner.
    const bool shown = focus != nullptr && win::GetTopLevel(focus) != request.owner;
    const bool late = std::chrono::steady_clock::now() > deadline;
    if (!pressed && (shown || late)) {
      pressed = true;
      if (late) ADD_FAILURE() << "the box never took the focus";
      // while_open runs before the key, so it still sees the box open and its owner disabled.
      if (while_open) while_open();
      win::InjectKey(late ? vk::kEscape : key, true);
      win::InjectKey(late ? vk::kEscape : key, false);
    }
    return 1;
  });
  const MessageBoxResult answer = RunMessageBoxDialog(request);
  // Removed once the box returns, so the callback, which holds references to this function's
  // locals, does not run in later loops.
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
  // Enter picks the button at default_button and Escape picks the last button; with OK alone,
  // Escape also gives OK.
  for (const auto& c : kCases) {
    // The trace names each case by button set, default and key, since the table rows carry no
    // names.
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
  // The callback records the owner's state from inside the box's loop; after the box returns, the
  // owner must be enabled again.
  EXPECT_EQ(AnswerWithKey(request, vk::kReturn, [&] { disabled_meanwhile = !win::IsEnabled(owner); }), R::kOk);
  EXPECT_TRUE(disabled_meanwhile);
  EXPECT_TRUE(win::IsEnabled(owner));
  win::DestroyWindow(owner);
}

// The box while it waits: the dialog whose window has the focus, when that is
// not `owner`.
Dialog* OpenBox(win::WindowHandle owner) {
  // Returns null while nothing has the focus or while the focus is still in the owner.
  const win::WindowHandle focus = win::GetFocus();
  if (focus == nullptr || win::GetTopLevel(focus) == owner) return nullptr;
  // dynamic_cast yields null when the focused top-level window is not a Dialog.
  return dynamic_cast<Dialog*>(Window::FromHandle(win::GetTopLevel(focus)));
}

// ready is asked on each loop turn until it answers true; act then runs once.
struct Step {
  std::function<bool()> ready;
  std::function<void()> act;
};

// Runs the box; each step acts, one loop turn at a time, once it is ready.
MessageBoxResult RunBox(const MessageBoxRequest& request, std::vector<Step> steps) {
  // next counts the steps that have already acted; late stops every further step once the deadline
  // has passed.
  size_t next = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool late = false;
  const int source = win::AddLoopSource([&]() -> uint32_t {
    // After 10 seconds one Escape is injected so the box closes, and the failure message names the
    // step that never became ready.
    if (!late && std::chrono::steady_clock::now() > deadline) {
      late = true;
      ADD_FAILURE() << "step " << next << " of " << steps.size() << " never became ready";
      win::InjectKey(vk::kEscape, true);
      win::InjectKey(vk::kEscape, false);
    }
    // At most one step acts per loop turn, and only after its own ready answers true, so the steps
    // keep their order.
    if (!late && next < steps.size() && steps[next].ready()) steps[next++].act();
    return 1;
  });
  const MessageBoxResult answer = RunMessageBoxDialog(request);
  win::RemoveLoopSource(source);
  // Every step must have acted before the box closed.
  EXPECT_EQ(next, steps.size());
  return answer;
}

// A shown dialog for boxes to belong to.
class OwnedBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.CreateModeless());
    // Moves the owner to 200, 150 with its size unchanged, giving the box a known position to
    // centre on.
    owner_.Move(Rect{200, 150, 200 + owner_.GetWindowRect().Width(), 150 + owner_.GetWindowRect().Height()});
    testing::Pump();
  }
  void TearDown() override { owner_.Destroy(); }

  MessageBoxRequest Request(MessageBoxIcon icon = MessageBoxIcon::kNone) const {
    MessageBoxRequest request;
    request.text = "The account page cannot be opened.";
    request.caption = "Login";
    request.icon = icon;
    request.owner = owner_.Handle();
    return request;
  }
  // Sets box_ when the box first shows, for later steps to use.
  Step WhenShown(std::function<void(Dialog&)> act = nullptr) {
    return {[this] { return OpenBox(owner_.Handle()) != nullptr; },
            [this, act] {
              box_ = OpenBox(owner_.Handle());
              if (act) act(*box_);
            }};
  }
  Step Press(int key) {
    // Always ready, so the key goes in on the next turn.
    return {[] { return true; }, [key] { PressKey(key); }};
  }

  testing::SampleDialog owner_;
  Dialog* box_ = nullptr;
};

// The owner with the box drawn over it where it sits on the screen.
DialogImage OverOwner(Dialog& owner, Dialog& box) {
  // The box's snapshot is copied into the owner's at the offset between their window rects; pixels
  // falling outside the owner's image are dropped.
  DialogImage image = owner.Snapshot();
  const DialogImage top = box.Snapshot();
  const Point offset{box.GetWindowRect().left - owner.GetWindowRect().left,
                     box.GetWindowRect().top - owner.GetWindowRect().top};
  for (int y = 0; y < top.height; ++y) {
    for (int x = 0; x < top.width; ++x) {
      const int ox = x + offset.x, oy = y + offset.y;
      if (ox >= 0 && oy >= 0 && ox < image.width && oy < image.height) {
        // Uses a row-major index, with the row widened to size_t before the multiply.
        image.pixels[static_cast<size_t>(oy) * image.width + ox] = top.At(x, y);
      }
    }
  }
  return image;
}

// Compares the three low bytes one at a time and ignores the top byte. For example, 0x102030 and
// 0x112232 differ by 1, 2 and 2, so they pass with a tolerance of 2.
bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) {
      return false;
    }
  }
  return true;
}

TEST_F(OwnedBoxTest, EachIconIsDrawnLeftOfTheTextAndTheBoxIsCentredOnItsOwner) {
  const struct {
    MessageBoxIcon icon;
    const char* name;
    win::Point face;  // a point of the icon's body, away from its sign
    uint32_t face_rgb;
  } kCases[] = {
      {MessageBoxIcon::kError, "stop", {5, 16}, 0xD83A34},
      {MessageBoxIcon::kWarning, "warning", {9, 26}, 0xF7C928},
      {MessageBoxIcon::kInformation, "information", {5, 16}, 0x2D6FC4},
      {MessageBoxIcon::kQuestion, "question", {5, 16}, 0x2D6FC4},
      {MessageBoxIcon::kNone, "no-icon", {}, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    DialogImage image;
    Rect icon_rect;
    Rect text_rect;
    bool has_picture = false;
    win::WindowHandle owner_of_box = nullptr;
    Rect box_rect;
    const MessageBoxResult answer = RunBox(
        Request(c.icon), {WhenShown([&](Dialog& box) {
                            image = box.Snapshot();
                            testing::SaveSnapshot(image, std::string("message-box-") + c.name);
                            testing::SaveSnapshot(OverOwner(owner_, box), std::string("message-box-over-owner-") + c.name);
                            if (auto* picture = box.GetDlgItemAs<Picture>(kMessageBoxIconId)) {
                              has_picture = true;
                              icon_rect = picture->RectInParent();
                            }
                            // The control with id 0xFFFF holds the message text, and its rect is
                            // where the dark pixels are checked.
                            text_rect = box.GetDlgItem(0xFFFF)->RectInParent();
                            owner_of_box = win::GetOwner(box.Handle());
                            box_rect = box.GetWindowRect();
                          }),
                          Press(vk::kReturn)});
    EXPECT_EQ(answer, R::kOk);
    EXPECT_EQ(owner_of_box, owner_.Handle());
    const Rect owner_rect = owner_.GetWindowRect();
    // Centres are compared within 1 pixel, since halving an odd width or height rounds down.
    EXPECT_NEAR(box_rect.left + box_rect.Width() / 2, owner_rect.left + owner_rect.Width() / 2, 1);
    EXPECT_NEAR(box_rect.top + box_rect.Height() / 2, owner_rect.top + owner_rect.Height() / 2, 1);
    EXPECT_GT(testing::ShareOfDark(image, text_rect), 0.02) << "the text is drawn";
    // ASSERT ends the whole test on a mismatch, so the later cases do not run.
    ASSERT_EQ(has_picture, c.icon != MessageBoxIcon::kNone);
    if (!has_picture) continue;
    EXPECT_GE(text_rect.left, icon_rect.right);
    // Every opaque pixel of the picture is on the box as it is.
    const DialogBitmap picture = MessageBoxIconPicture(c.icon);
    int opaque = 0, differing = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        const uint32_t pixel = picture.PixelAt(x, y);
        // Only fully opaque pixels are compared; the others are blended with the face colour and
        // need not match the bitmap.
        if ((pixel >> 24) != 0xFF) continue;
        ++opaque;
        if (!Near(image.At(icon_rect.left + x, icon_rect.top + y), pixel, 2)) ++differing;
      }
    }
    // At least 301 opaque pixels are required, so a nearly empty picture cannot pass the
    // comparison trivially.
    EXPECT_GT(opaque, 300);
    EXPECT_EQ(differing, 0);
    // A pixel of the icon's body must be within 8 per channel of the colour listed for the case.
    EXPECT_TRUE(Near(image.At(icon_rect.left + c.face.x, icon_rect.top + c.face.y), c.face_rgb, 8))
        << std::hex << image.At(icon_rect.left + c.face.x, icon_rect.top + c.face.y);
  }
}

TEST_F(OwnedBoxTest, WhatActivatesTheFrozenOwnerBringsTheBoxUpAndItsKeysStayInTheBox) {
  const struct {
    const char* name;
    std::function<void(win::WindowHandle owner)> steal;
    int key;
    R answer;
  } kCases[] = {
      {"the desktop focuses the owner",
       [](win::WindowHandle owner) {
         // The focus event goes straight onto SDL's queue, naming the owner's native window, as a
         // desktop would deliver it.
         SDL_Event event{};
         event.type = SDL_WINDOWEVENT;
         event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
         event.window.windowID = SDL_GetWindowID(win::GetNativeWindow(owner));
         SDL_PushEvent(&event);
       },
       vk::kReturn, R::kYes},
      {"a click on the owner",
       [](win::WindowHandle owner) {
         win::InjectMouseButton(owner, Point{20, 20}, vk::kLButton, true);
         win::InjectMouseButton(owner, Point{20, 20}, vk::kLButton, false);
       },
       vk::kEscape, R::kNo},
      {"the program focuses the owner", [](win::WindowHandle owner) { win::SetFocus(owner); }, vk::kReturn, R::kYes},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    MessageBoxRequest request = Request(MessageBoxIcon::kQuestion);
    request.buttons = B::kYesNo;
    bool stolen = false;
    const MessageBoxResult answer = RunBox(
        request,
        {WhenShown(), {[] { return true; }, [&] { c.steal(owner_.Handle()); }},
         // A few turns of the loop for the event to arrive.
         {[&] { return stolen || (stolen = win::GetActiveWindow() == box_->Handle() && win::GetFocus() != nullptr &&
                                            win::GetTopLevel(win::GetFocus()) == box_->Handle()); },
          [&] {}},
         Press(c.key)});
    EXPECT_TRUE(stolen);
    // Enter gives Yes, the default button, and Escape gives No, the last button.
    EXPECT_EQ(answer, c.answer);
    // The owner must be enabled again after each box.
    EXPECT_TRUE(win::IsEnabled(owner_.Handle()));
  }
}

TEST_F(OwnedBoxTest, TheOwnerIsRepaintedWhileTheBoxWaits) {
  bool disabled = false;
  const MessageBoxResult answer = RunBox(
      Request(MessageBoxIcon::kError),
      {WhenShown([&](Dialog&) {
         disabled = !win::IsEnabled(owner_.Handle());
         // As when the box is dragged across it on a desktop without a compositor.
         win::InvalidateWindow(owner_.Handle());
       }),
       {[&] { return !win::NeedsPaint(owner_.Handle()); }, [] {}},
       Press(vk::kEscape)});
  // Escape on a box with only OK answers OK.
  EXPECT_EQ(answer, R::kOk);
  EXPECT_TRUE(disabled);
}

TEST(MessageBoxPlacementTest, ABoxOfAnOwnerAtTheScreensEdgeStaysOnTheScreen) {
  win::WindowDesc desc;
  desc.title = "Owner";
  const Rect screen = win::GetScreenRect();
  // The owner straddles the screen's bottom-right corner, reaching 140 pixels past its right edge
  // and 60 past its bottom edge, so a box centred on it would leave the screen.
  desc.rect = Rect{screen.right - 60, screen.bottom - 40, screen.right + 140, screen.bottom + 60};
  const win::WindowHandle owner = win::CreateWindow(desc);
  ASSERT_NE(owner, nullptr);
  win::ShowWindow(owner, true);
  MessageBoxRequest request;
  request.text = "Somewhere near the corner.";
  request.owner = owner;
  Rect box_rect;
  // The box's rect is read from the focused top-level window just before Enter is pressed.
  EXPECT_EQ(AnswerWithKey(request, vk::kReturn,
                          [&] { box_rect = win::GetWindowRect(win::GetTopLevel(win::GetFocus())); }),
            R::kOk);
  // The test expects the box to be moved back inside all four edges of the screen.
  EXPECT_GE(box_rect.left, screen.left);
  EXPECT_GE(box_rect.top, screen.top);
  EXPECT_LE(box_rect.right, screen.right);
  EXPECT_LE(box_rect.bottom, screen.bottom);
  win::DestroyWindow(owner);
}

}  // namespace
}  // namespace plat::app
