#pragma once
// The SDL side of top-level windows, for the window tree's own use.
#include <cstdint>

#include "win/window_table.h"

namespace plat::win::detail {

// True once SDL's video has started (never starts it).
bool VideoStarted();
// Makes the SDL window of a top-level record if there is none yet (shown when
// the window is visible). False without video or when SDL refuses.
bool EnsureNative(WindowRecord& record);
void DestroyNative(WindowRecord& record);
// Bring the SDL window in line with the record.
void UpdateNativeTitle(const WindowRecord& record);
void UpdateNativeGeometry(const WindowRecord& record);
void UpdateNativeVisibility(const WindowRecord& record);

// The top-level window behind an SDL window id; null for none.
WindowHandle TopLevelFromNativeId(uint32_t native_id);

// Wakes a thread waiting in SDL_WaitEventTimeout.
void PushWakeEvent();

}  // namespace plat::win::detail
