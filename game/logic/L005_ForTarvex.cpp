#include "L005_ForTarvex.h"

#include "corvant/Corvant.h"

bool L005_ForTarvex::Create(void* param) {
  if (!Logic::Create(param)) return false;
  ChangePointer(&m_Handler);
  m_bHandlerInstalled = true;
  SetLocal(1);
  SetExcVal_u32(0, 0);
  SetNext(kPlayLogic);
  return true;
}

void L005_ForTarvex::Destroy() {
  // The handler lives in this object: the network library must not keep it.
  if (m_bHandlerInstalled) ChangePointer(nullptr);
  m_bHandlerInstalled = false;
  Logic::Destroy();
}
