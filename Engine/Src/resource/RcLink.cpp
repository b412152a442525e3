/*
 * Holds one matrix as a resource, read from and written to an open stdio file. A path load goes
 * through LoadSTDIO, and Reload repeats it from the stored name.
 */
#include "RcLink.h"

#include "RcFactory.h"

namespace {
const RcRegistrar kRegisterLink(RcType::kLink, &MakeRc<RcLink>);
}  // namespace

RcLink::RcLink() : RcBase(RcType::kLink) {}

RcLink::~RcLink() = default;

bool RcLink::Load(const std::string& path) { return LoadSTDIO(path); }

bool RcLink::Load(FILE* file) { return file != nullptr && m_Mat.Load(file); }

bool RcLink::Save(FILE* file) { return file != nullptr && m_Mat.Save(file); }

void RcLink::Reset() { m_Mat.SetZero(); }

void RcLink::Destroy() {}

bool RcLink::Reload() {
  Destroy();
  return Load(m_strName);
}
