#pragma once
// Hands a sub-logic to the engine's list. The list refuses a second one of
// the same name and leaves it with the caller: here it is freed instead of
// leaked. True when the list took it.
#include <memory>

#include "SubLogic.h"
#include "SubLogicList.h"

inline bool AddSubLogic(std::unique_ptr<SubLogic> subLogic) {
  SubLogicList* list = SubLogicList::GetInst();
  if (list == nullptr || !list->Add(subLogic.get())) return false;
  subLogic.release();  // owned by the list now
  return true;
}
