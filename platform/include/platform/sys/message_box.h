#pragma once
// Message boxes under their older names; they live in the dialog layer now
// (platform/app/message_box.h).
#include "platform/app/message_box.h"

namespace plat::sys {

using app::DefaultAnswer;
using app::MessageBoxButtons;
using app::MessageBoxFallbackSink;
using app::MessageBoxHook;
using app::MessageBoxIcon;
using app::MessageBoxRequest;
using app::MessageBoxResult;
using app::SetMessageBoxFallbackSink;
using app::SetMessageBoxHook;
using app::ShowMessageBox;

}  // namespace plat::sys
