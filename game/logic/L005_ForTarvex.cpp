#include "L005_ForTarvex.h"

#include "Kernel.h"
#include "SvrWinOut.h"
#include "corvant/Corvant.h"
#include "platform/win/queue.h"

bool L005_ForTarvex::Create(void* param) {
  if (!Logic::Create(param)) return false;
  ChangePointer(&m_Handler);
  m_bHandlerInstalled = true;
  SetLocal(1);
  SetExcVal_u32(0, 0);
  SetNext(kPlayLogic);
  return true;
}

bool L005_ForTarvex::Update(float, void*) {
  if (m_bTold) return true;
  m_bTold = true;
  Kernel::Log("[L005_ForTarvex] no server: the offline start ends", false);
  Kernel::MsgOut(SvrWinOut::GetInst(), kNoWorldText);
  plat::win::PostQuit(0);
  return true;
}

void L005_ForTarvex::Destroy() {
  // The handler lives in this object: the network library must not keep it.
  if (m_bHandlerInstalled) ChangePointer(nullptr);
  m_bHandlerInstalled = false;
  Logic::Destroy();
}
