#pragma once
// Result codes of the sound classes, with the values callers and logs know
// them by: negative is failure.
#include "TolmTypes.h"

using SndResult = s32;

namespace snd {
inline constexpr SndResult kOk = 0;
inline constexpr SndResult kNoVirtualization = 0x0878000A;  // success: made without 3D processing
inline constexpr SndResult kFail = static_cast<s32>(0x80004005u);
inline constexpr SndResult kInvalidArg = static_cast<s32>(0x80070057u);
inline constexpr SndResult kOutOfMemory = static_cast<s32>(0x8007000Eu);
inline constexpr SndResult kNotInitialized = static_cast<s32>(0x800401F0u);
inline constexpr SndResult kBadFormat = static_cast<s32>(0x88780064u);
inline constexpr SndResult kBufferLost = static_cast<s32>(0x88780096u);
inline constexpr SndResult kNoDriver = static_cast<s32>(0x88780078u);

inline constexpr bool Succeeded(SndResult result) { return result >= 0; }
inline constexpr bool Failed(SndResult result) { return result < 0; }
}  // namespace snd
