#include "MotionName.h"

#include "SvrPath.h"
#include "platform/sys/profile.h"

namespace motion_name {
namespace {

// The file is read from the base directory whatever the current one is.
template <class Read>
auto FromBaseDir(Read read) {
  SvrPath* path = SvrPath::GetInst();
  if (path != nullptr) {
    path->Push();
    path->SetPathToBase();
  }
  auto value = read();
  if (path != nullptr) path->Pop();
  return value;
}

}  // namespace

std::string Of(u8 number) {
  const std::string key = "C" + std::to_string(static_cast<unsigned>(number));
  std::string name = FromBaseDir([&] { return plat::sys::GetProfileString(kFile, kSection, key, ""); });
  if (name.size() > kMaxLength) name.resize(kMaxLength);
  return name;
}

u8 NumberOf(const std::string& motion) {
  if (motion.empty()) return 0;
  const int number = FromBaseDir([&] { return plat::sys::GetProfileInt(kFile, kSection, motion, 0); });
  // The wire carries one byte of it.
  return static_cast<u8>(number & 0xFF);
}

}  // namespace motion_name
