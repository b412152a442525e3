/*
 * A message-box server: MsgOut shows the text in a box with one OK button under a fixed caption,
 * with a null text shown as empty. Creation and destruction are logged through the kernel.
 */
#include "SvrWinOut.h"

#include "Kernel.h"
#include "platform/sys/message_box.h"

namespace {
SvrWinOut g_SvrWinOut;
}  // namespace

SvrWinOut* SvrWinOut::GetInst() { return &g_SvrWinOut; }

SvrWinOut::SvrWinOut() { m_strName = "SvrWinOut"; }

SvrWinOut::~SvrWinOut() = default;

bool SvrWinOut::Create(void*) {
  Kernel::Log("[SvrWinOut] created.", false);
  return true;
}

void SvrWinOut::Destroy() { Kernel::Log("[SvrWinOut] destroyed.", false); }

void SvrWinOut::MsgOut(const char* text) {
  plat::sys::MessageBoxRequest request;
  request.text = text ? text : "";
  request.caption = "Varnoth";
  request.buttons = plat::sys::MessageBoxButtons::kOk;
  plat::sys::ShowMessageBox(request);
}
