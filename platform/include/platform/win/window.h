#pragma once
// The window tree. Top-level windows become desktop windows (SDL) when shown;
// child windows are rectangles inside their parent's client area that receive
// messages, focus and mouse input. All of it is used from the UI thread only;
// Post (queue.h) is the one way in from other threads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace plat::win {

// Opaque and checkable: a destroyed window's handle is never reused within a
// run, and every function treats a stale handle as "no window".
using WindowHandle = struct WindowHandleTag*;

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool operator==(const Rect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// Receives a window's messages; the answer is the message's result.
class PLATFORM_API MessageHandler {
 public:
  virtual ~MessageHandler() = default;
  virtual intptr_t HandleMessage(WindowHandle window, uint32_t message, uintptr_t wparam,
                                 intptr_t lparam) = 0;
};

// Window style bits.
namespace style {
constexpr uint32_t kPopup = 0x80000000;  // top-level: no caption and no border
constexpr uint32_t kChild = 0x40000000;
constexpr uint32_t kVisible = 0x10000000;
constexpr uint32_t kDisabled = 0x08000000;
constexpr uint32_t kResizable = 0x00040000;
constexpr uint32_t kDoubleClicks = 0x00000008;  // mouse double clicks become kXButtonDblClk
}  // namespace style

struct WindowDesc {
  WindowHandle parent = nullptr;  // required for kChild; ignored without it
  std::string title;              // code page 949
  Rect rect;                      // child: in the parent's client area; top-level: on the screen
  uint32_t style = 0;
  uint16_t control_id = 0;
  MessageHandler* handler = nullptr;  // not owned; may be null (default handling)
};

// Sends kCreate (lParam: pointer to the WindowDesc); a handler answering -1
// makes creation fail. Null on failure.
PLATFORM_API WindowHandle CreateWindow(const WindowDesc& desc);
// Sends kDestroy to the window and then to its descendants, then kNcDestroy to
// each, children first; the handles are dead afterwards. False for a stale handle.
PLATFORM_API bool DestroyWindow(WindowHandle window);
PLATFORM_API bool IsWindow(WindowHandle window);

PLATFORM_API void SetHandler(WindowHandle window, MessageHandler* handler);
PLATFORM_API MessageHandler* GetHandler(WindowHandle window);
// The default handling of messages a handler does not take: kClose destroys
// the window; everything else answers 0.
PLATFORM_API intptr_t DefaultHandling(WindowHandle window, uint32_t message, uintptr_t wparam,
                                      intptr_t lparam);

PLATFORM_API WindowHandle GetParent(WindowHandle window);
PLATFORM_API WindowHandle GetTopLevel(WindowHandle window);  // itself for a top-level window
PLATFORM_API uint16_t GetControlId(WindowHandle window);
PLATFORM_API WindowHandle GetChildById(WindowHandle parent, uint16_t control_id);
// The children in z-order, the bottom one first.
PLATFORM_API std::vector<WindowHandle> GetChildren(WindowHandle parent);
PLATFORM_API uint32_t GetStyle(WindowHandle window);

// ShowWindow and EnableWindow send kShowWindow/kEnable when the state changes;
// they answer false only for a stale handle. Showing a top-level window makes
// it the active one; hiding or disabling a window takes the focus from it.
PLATFORM_API bool ShowWindow(WindowHandle window, bool show);
PLATFORM_API bool IsVisible(WindowHandle window);  // it and its ancestors
PLATFORM_API bool EnableWindow(WindowHandle window, bool enable);
PLATFORM_API bool IsEnabled(WindowHandle window);

PLATFORM_API bool SetWindowText(WindowHandle window, std::string_view text);  // code page 949
PLATFORM_API std::string GetWindowText(WindowHandle window);

// Window rectangle in the parent's client coordinates (top-level: screen).
// Sends kMove and kSize for what changed.
PLATFORM_API bool MoveWindow(WindowHandle window, const Rect& rect);
PLATFORM_API Rect GetWindowRect(WindowHandle window);  // on the screen
PLATFORM_API Rect GetClientRect(WindowHandle window);  // (0, 0, width, height)
PLATFORM_API Point ClientToScreen(WindowHandle window, Point p);
PLATFORM_API Point ScreenToClient(WindowHandle window, Point p);

// Children are kept in z-order; the top one is hit first.
PLATFORM_API void BringToTop(WindowHandle window);
// The deepest visible and enabled window under a point given in `root`'s
// client coordinates, `root` itself when no child is hit.
PLATFORM_API WindowHandle ChildFromPoint(WindowHandle root, Point client_point);

// Keyboard focus: kKillFocus to the old window, kSetFocus to the new one.
PLATFORM_API WindowHandle SetFocus(WindowHandle window);  // answers the previous focus
PLATFORM_API WindowHandle GetFocus();
// Mouse capture: every mouse message goes to the capturing window.
PLATFORM_API WindowHandle SetCapture(WindowHandle window);
PLATFORM_API void ReleaseCapture();
PLATFORM_API WindowHandle GetCapture();
PLATFORM_API WindowHandle GetActiveWindow();  // the top-level window with input

// Painting. Only top-level windows have a desktop surface, so a top-level
// window paints itself and its children in one go. Invalidating any window asks
// for that: the loop answers kPaint for its top-level window once the posted and
// input messages are taken and before due timers, as classic windows do, and
// taking the kPaint validates it. A hidden window keeps the request until it is
// shown. A child window's text, visibility, enabling, rectangle and end
// invalidate it by themselves; so does the desktop uncovering a window.
PLATFORM_API void InvalidateWindow(WindowHandle window);
PLATFORM_API bool NeedsPaint(WindowHandle window);  // its top-level window waits for kPaint
// Sends kPaint to the window's top-level window now when it waits for one.
PLATFORM_API void UpdateWindow(WindowHandle window);
// True while the person has the top-level window minimised on the desktop.
PLATFORM_API bool IsMinimized(WindowHandle top_level);

// The primary screen; (0, 0, 1024, 768) when there is no video.
PLATFORM_API Rect GetScreenRect();

}  // namespace plat::win
