#pragma once
// The application number the billing server knows this installation by: the
// registry value "AppID" under the key that ".\Patch.ini" [Auto Patch]
// RegName names, below HKEY_LOCAL_MACHINE.
#include <cstdint>

namespace koffra {

// 0 when anything is missing: the file, the name, the key, or a 32-bit
// "AppID" value.
std::uint32_t ReadApplicationNumber();

}  // namespace koffra
