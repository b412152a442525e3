#pragma once
// The SDL side of top-level windows, for the window tree's own use.
#include <cstdint>

#include "win/window_table.h"

namespace plat::win::detail {

// True once SDL's video has started (never starts it).
bool VideoStarted();
// The desktop's own rectangle, whoever holds the screen (a fixed one without video).
Rect DesktopRect();
// Makes the SDL window of a top-level record if there is none yet (shown when
// the window is visible). False without video or when SDL refuses.
bool EnsureNative(WindowRecord& record);
void DestroyNative(WindowRecord& record);
// Bring the SDL window in line with the record.
void UpdateNativeTitle(const WindowRecord& record);
void UpdateNativeGeometry(const WindowRecord& record);
void UpdateNativeVisibility(const WindowRecord& record);

// Owned windows (window_owner.cpp): the desktop learns of the owner once
// both SDL windows exist; a disabled owner's activation and clicks go to the
// enabled window it owns (null when there is none), which is raised.
void ApplyOwnerToNative(const WindowRecord& record);
WindowHandle OwnedWindowToActivate(WindowHandle top_level);
void RaiseOwnedWindow(WindowHandle top_level);

// The top-level window behind an SDL window id; null for none.
WindowHandle TopLevelFromNativeId(uint32_t native_id);

// Wakes a thread waiting in SDL_WaitEventTimeout.
void PushWakeEvent();

}  // namespace plat::win::detail
