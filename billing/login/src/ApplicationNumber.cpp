#include "ApplicationNumber.h"

#include <string>

#include "platform/sys/profile.h"
#include "platform/sys/registry.h"

namespace koffra {
namespace {

// No name is no key (not the root), and a longer name is not cut to some
// other key's name: it names no key.
constexpr std::size_t kMaxKeyName = 127;

}  // namespace

std::uint32_t ReadApplicationNumber() {
  const std::string name = plat::sys::GetProfileString(".\\Patch.ini", "Auto Patch", "RegName", "");
  if (name.empty() || name.size() > kMaxKeyName) return 0;
  plat::sys::RegistryKey key;
  if (!key.Open(plat::sys::RegistryRoot::kLocalMachine, name)) return 0;
  return key.QueryDword("AppID").value_or(0);
}

}  // namespace koffra
