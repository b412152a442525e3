#include "ApplicationNumber.h"

#include <string>

#include "platform/sys/profile.h"
#include "platform/sys/registry.h"

namespace koffra {
namespace {

// Longer names are not cut to some other key's name: they name no key.
constexpr std::size_t kMaxKeyName = 127;

}  // namespace

std::uint32_t ReadApplicationNumber() {
  const std::string name = plat::sys::GetProfileString(".\\Patch.ini", "Auto Patch", "RegName", "");
  if (name.size() > kMaxKeyName) return 0;
  plat::sys::RegistryKey key;
  if (!key.Open(plat::sys::RegistryRoot::kLocalMachine, name)) return 0;
  return key.QueryDword("AppID").value_or(0);
}

}  // namespace koffra
