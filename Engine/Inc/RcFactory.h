#pragma once
// The table behind RcBase::NewRc. Each resource class joins it from its own
// source file with a registrar at namespace scope:
//
//   const RcRegistrar kRegisterEtx(RcType::kEtx, &MakeRc<RcEtx>);
//
// so adding a class never touches a central list.
#include <new>

#include "RcBase.h"

using RcMaker = RcBase* (*)();

template <class Resource>
RcBase* MakeRc() {
  return new (std::nothrow) Resource();
}

class RcRegistrar {
 public:
  // Types outside 1..16, VB, and a type already taken are refused (the
  // first registration stays); Registered() tells.
  RcRegistrar(u16 type, RcMaker maker);
  bool Registered() const { return m_bRegistered; }

 private:
  bool m_bRegistered;
};

namespace rc_factory {
// The maker registered for the type, or null.
RcMaker FindMaker(u16 type);
}  // namespace rc_factory
