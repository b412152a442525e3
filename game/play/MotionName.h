#pragma once
// The motion a received motion number stands for: key "C<number>" of
// section [Convert] in the base directory's UserOption.ini.
#include <string>

#include "TolmTypes.h"

namespace motion_name {

inline constexpr const char* kFile = "./UserOption.ini";
inline constexpr const char* kSection = "Convert";
inline constexpr size_t kMaxLength = 256;

// Empty when the file or the key is missing; at most kMaxLength bytes.
std::string Of(u8 number);

}  // namespace motion_name
