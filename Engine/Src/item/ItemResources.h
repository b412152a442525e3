#pragma once
// How an item finds the resources its description names: from its group,
// without the manager's fall-back to a default (a missing item picture or
// link is simply absent, never fatal), and only when the member of that
// name really is of the class asked for.
#include <string>

#include "MgrRc.h"
#include "RcBase.h"

namespace item_rc {

template <class Resource>
Resource* Fetch(const std::string& group, const std::string& name, unsigned short type) {
  if (name.empty() || name == "None") return nullptr;
  RcGroup* held = MgrRc::GetInst()->AddGp(group);
  if (held == nullptr) return nullptr;
  RcBase* rc = held->Get(name, type);
  return dynamic_cast<Resource*>(rc);
}

}  // namespace item_rc
