#pragma once
// The process's table of windows: records keyed by ids that are never reused,
// and the one place that calls a window's handler. UI thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/window.h"

struct SDL_Window;

namespace plat::win::detail {

struct WindowRecord {
  WindowHandle handle = nullptr;
  WindowHandle parent = nullptr;       // null for a top-level window
  WindowHandle owner = nullptr;        // top-level windows: the top-level window it stays above
  std::vector<WindowHandle> children;  // z-order: the last one is on top
  MessageHandler* handler = nullptr;   // not owned
  std::string text;                    // code page 949
  Rect rect;                           // in the parent's client area (top-level: screen)
  uint32_t style = 0;
  uint16_t control_id = 0;
  bool needs_paint = false;       // top-level windows: kPaint is due
  bool destroying = false;        // DestroyWindow has begun; refuses focus, capture, a second destroy
  SDL_Window* native = nullptr;   // owned; top-level windows only, made on first show
};

// Null for a handle that is not (or no longer) in the table.
WindowRecord* Find(WindowHandle window);
// Adds a record with a fresh handle; the record keeps its address until Erase.
WindowRecord& Insert();
// Removes the record and unlinks it from its parent's child list or the
// top-level list. The caller has already released its native window.
void Erase(WindowHandle window);

// Top-level windows in z-order, the last one on top.
std::vector<WindowHandle>& TopLevels();

// Calls the window's handler (or the default handling); 0 for a stale handle.
intptr_t Deliver(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Screen position of the window's client area origin.
Point ClientOrigin(const WindowRecord& record);
// True when the window is `ancestor` or lies below it.
bool IsSelfOrDescendant(WindowHandle window, WindowHandle ancestor);

}  // namespace plat::win::detail
