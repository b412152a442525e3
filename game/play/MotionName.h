#pragma once
// The motion numbers of the wire: section [Convert] of the base directory's
// UserOption.ini maps a motion name to the number sent for it, and key
// "C<number>" a received number back to the motion.
#include <string>

#include "TolmTypes.h"

namespace motion_name {

inline constexpr const char* kFile = "./UserOption.ini";
inline constexpr const char* kSection = "Convert";
inline constexpr size_t kMaxLength = 256;

// Empty when the file or the key is missing; at most kMaxLength bytes.
std::string Of(u8 number);
// The number sent for the motion: the low byte of the number its value
// starts with (300 sends 44), 0 when there is none.
u8 NumberOf(const std::string& motion);

}  // namespace motion_name
