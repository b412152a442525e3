// Debugger output to standard error, or to a test's hook.
#include "platform/sys/debug.h"

#include <cstdio>
#include <mutex>

#include "platform/sys/text.h"

namespace plat::sys {
namespace {
std::mutex g_mutex;
DebugOutputHook g_hook;
}  // namespace

void DebugOutput(std::string_view text) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_hook) {
    g_hook(text);
    return;
  }
  std::string utf8 = Cp949ToUtf8(text);
  std::fprintf(stderr, "[debug] %s%s", utf8.c_str(),
               (!utf8.empty() && utf8.back() == '\n') ? "" : "\n");
}

void SetDebugOutputHook(DebugOutputHook hook) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_hook = std::move(hook);
}

}  // namespace plat::sys
