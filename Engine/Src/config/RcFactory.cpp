#include "RcFactory.h"

#include <array>
#include <cstdio>

namespace {

using MakerTable = std::array<RcMaker, RcType::kLast + 1>;

// Built on first use, so registrars in any source file may run before or
// after this file's own static objects.
MakerTable& Makers() {
  static MakerTable table{};
  return table;
}

bool Registrable(u16 type) { return type != RcType::kNone && type != RcType::kVB && type <= RcType::kLast; }

}  // namespace

RcRegistrar::RcRegistrar(u16 type, RcMaker maker) : m_bRegistered(false) {
  if (maker == nullptr || !Registrable(type)) {
    std::fprintf(stderr, "[RcBase] resource type %u cannot be registered\n", type);
    return;
  }
  RcMaker& slot = Makers()[type];
  if (slot != nullptr) {
    std::fprintf(stderr, "[RcBase] resource type %u is registered twice\n", type);
    return;
  }
  slot = maker;
  m_bRegistered = true;
}

namespace rc_factory {

RcMaker FindMaker(u16 type) { return Registrable(type) ? Makers()[type] : nullptr; }

}  // namespace rc_factory
