#pragma once
// The login dialog's layout: a borderless box of 191 x 92 dialog units whose
// background picture carries everything but the edits and the buttons.
#include <cstdint>

#include "platform/app/dialog_template.h"

namespace koffra {

namespace id {
constexpr std::uint16_t kUserId = 1000;
constexpr std::uint16_t kPassword = 1001;
constexpr std::uint16_t kConnect = 1002;  // pictures CONNECTU, CONNECTD
constexpr std::uint16_t kExit = 1003;     // pictures EXITU, EXITD
constexpr std::uint16_t kJoin = 1004;     // pictures JOINU, JOIND
}  // namespace id

constexpr int kIconId = 128;
constexpr int kBackgroundId = 132;

plat::app::DialogTemplate KoffraTemplate();

}  // namespace koffra
