#pragma once
// Debugger output: a side channel for developers, written to standard error.
#include <functional>
#include <string_view>

#include "platform/export.h"

namespace plat::sys {

PLATFORM_API void DebugOutput(std::string_view text);

// Tests capture the output; an empty function restores standard error.
using DebugOutputHook = std::function<void(std::string_view)>;
PLATFORM_API void SetDebugOutputHook(DebugOutputHook hook);

}  // namespace plat::sys
