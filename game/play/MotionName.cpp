#include "MotionName.h"

#include "SvrPath.h"
#include "platform/sys/profile.h"

namespace motion_name {
namespace {

// The file is read from the base directory whatever the current one is.
std::string ReadConvert(const std::string& key) {
  SvrPath* path = SvrPath::GetInst();
  if (path != nullptr) {
    path->Push();
    path->SetPathToBase();
  }
  std::string value = plat::sys::GetProfileString(kFile, kSection, key, "");
  if (path != nullptr) path->Pop();
  return value;
}

}  // namespace

std::string Of(u8 number) {
  std::string name = ReadConvert("C" + std::to_string(static_cast<unsigned>(number)));
  if (name.size() > kMaxLength) name.resize(kMaxLength);
  return name;
}

std::optional<u8> NumberOf(const std::string& motion) {
  if (motion.empty()) return std::nullopt;
  const std::string value = ReadConvert(motion);
  size_t i = value.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  unsigned number = 0;
  size_t digits = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i, ++digits) {
    number = number * 10 + static_cast<unsigned>(value[i] - '0');
    if (number > 255) return std::nullopt;
  }
  if (digits == 0 || value.find_first_not_of(' ', i) != std::string::npos) return std::nullopt;
  return static_cast<u8>(number);
}

}  // namespace motion_name
