/*
 * Holds the ids shared by the layout StevikTemplate builds and the dialog code that fills and
 * reads the controls, plus the icon resource number; since neither side repeats the numbers, a
 * change to an id here changes both at once.
 */
#pragma once
// The launcher dialog's layout (template 102) and its control ids.
#include <cstdint>

#include "platform/app/dialog_template.h"

namespace launcher {

namespace ctl_id {
constexpr uint16_t kOs = 1000;
constexpr uint16_t kTotalPhys = 1001;
constexpr uint16_t kAvailPhys = 1002;
constexpr uint16_t kTotalVirtual = 1003;
constexpr uint16_t kAvailVirtual = 1004;
constexpr uint16_t kVendor = 1005;
constexpr uint16_t kCpuName = 1006;
constexpr uint16_t kMhz = 1007;
constexpr uint16_t kD3DLibrary = 1008;
constexpr uint16_t kD3DObject = 1009;
constexpr uint16_t kAdapter = 1010;
constexpr uint16_t kDriver = 1011;
constexpr uint16_t kAccelerator = 1012;
constexpr uint16_t kReport = 1016;
constexpr uint16_t kStartGame = 1017;
constexpr uint16_t kExit = 1018;
constexpr uint16_t kBgm = 1019;
constexpr uint16_t kSound = 1020;
constexpr uint16_t kFog = 1021;
constexpr uint16_t kIgnore = 1022;
}  // namespace ctl_id

constexpr int kIconId = 128;

plat::app::DialogTemplate StevikTemplate();

}  // namespace launcher
