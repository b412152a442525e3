#include "MotionName.h"

#include "SvrPath.h"
#include "platform/sys/profile.h"

namespace motion_name {

std::string Of(u8 number) {
  SvrPath* path = SvrPath::GetInst();
  if (path != nullptr) {
    path->Push();
    path->SetPathToBase();
  }
  std::string name =
      plat::sys::GetProfileString(kFile, kSection, "C" + std::to_string(static_cast<unsigned>(number)), "");
  if (path != nullptr) path->Pop();
  if (name.size() > kMaxLength) name.resize(kMaxLength);
  return name;
}

}  // namespace motion_name
