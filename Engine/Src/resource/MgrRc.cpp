/*
 * Keeps one process-wide set of named resource groups, each owned through a unique_ptr in a map
 * keyed by group name, and routes every resource request to them. Create loads the built-in
 * defaults into the default group. Later GetRc and FindRc calls that miss fall back to the default
 * of the requested type, so a fallback can only succeed after Create. GetRc and AssignRcGpInfo
 * make groups on demand. Cache updates are opened and closed per group with BeginCacheUpdate and
 * EndCacheUpdate.
 */
#include "MgrRc.h"

#include <new>

#include "Kernel.h"
#include "PsrRd.h"
#include "RcFactory.h"
#include "StrHelpers.h"
#include "SvrLog.h"

namespace {
MgrRc g_MgrRc;

struct DefaultRc {
  const char* name;
  u16 type;
};
// GetDefRc takes the first entry whose type matches, so a type listed twice only ever uses its
// first name.
constexpr DefaultRc kDefaults[] = {
    {MgrRc::kDefaultTexture, RcType::kTex},
    {MgrRc::kDefaultModel, RcType::kMdl},
};

void Fatal(const std::string& text) { Kernel::Error(0, SvrLog::GetInst(), text.c_str()); }
}  // namespace

MgrRc* MgrRc::GetInst() { return &g_MgrRc; }

MgrRc::MgrRc() { m_strName = "MgrRc"; }

MgrRc::~MgrRc() = default;

bool MgrRc::Create(void*) {
  // A default of a resource class the engine does not contain cannot be
  // loaded; until the class joins, that type simply has no default.
  RcGpInfo defaults;
  for (const DefaultRc& rc : kDefaults) {
    if (rc_factory::FindMaker(rc.type) != nullptr) defaults.Add(RcInfo(rc.name, rc.type));
  }
  if (!AssignRcGpInfo(kDefaultGroup, &defaults)) {
    Fatal("cannot find default object");
    return false;
  }
  Kernel::Log("[MgrRc] created.", false);
  return true;
}

void MgrRc::Destroy() {
  RemoveAllGp();
  Kernel::Log("[MgrRc] destroyed.", false);
}

void MgrRc::Reset() { RemoveAllGp(); }

// Takes ownership of group. If a different group already holds that name, the one passed in is
// deleted when owned goes out of scope and the held one is returned, so callers must use the
// returned pointer rather than their own.
RcGroup* MgrRc::AddGp(RcGroup* group) {
  if (group == nullptr) {
    Fatal(Tolm::MakeFS("cannot add new RcGroup : %s", ""));
    return nullptr;
  }
  std::unique_ptr<RcGroup> owned(group);
  auto [it, inserted] = m_GpMap.try_emplace(group->GetName());
  if (inserted) {
    it->second = std::move(owned);
  } else if (it->second.get() == group) {
    owned.release();  // handed in again: it is the held one
  }
  return it->second.get();
}

RcGroup* MgrRc::AddGp(const std::string& name) {
  if (RcGroup* held = FindGp(name)) return held;
  RcGroup* made = new (std::nothrow) RcGroup(name);
  if (made == nullptr) {
    Fatal(Tolm::MakeFS("cannot create new RcGroup : %s", name.c_str()));
    return nullptr;
  }
  m_GpMap[name].reset(made);
  return made;
}

RcGroup* MgrRc::FindGp(const std::string& name) const {
  auto it = m_GpMap.find(name);
  return it != m_GpMap.end() ? it->second.get() : nullptr;
}

bool MgrRc::RemoveGp(const std::string& name) {
  auto it = m_GpMap.find(name);
  if (it == m_GpMap.end()) return false;
  // Out of the map before its resources go, so their destructors see a
  // consistent manager.
  std::unique_ptr<RcGroup> gone = std::move(it->second);
  m_GpMap.erase(it);
  return true;
}

// The map is swapped out first, so it is already empty while the groups and their resources are
// destroyed.
void MgrRc::RemoveAllGp() {
  std::map<std::string, std::unique_ptr<RcGroup>> groups;
  groups.swap(m_GpMap);
  groups.clear();
}

RcBase* MgrRc::GetRc(const std::string& group, const std::string& name, unsigned short type) {
  RcGroup* held = FindGp(group);
  if (held == nullptr) held = AddGp(new (std::nothrow) RcGroup(group));
  if (held == nullptr) return nullptr;
  if (RcBase* rc = held->Get(name, type)) return rc;
  return Fallback(name, type);
}

// Unlike GetRc, this never creates a group or loads a resource. A missing group gives nullptr with
// no fallback, while a missing name in an existing group gives the default.
RcBase* MgrRc::FindRc(const std::string& group, const std::string& name, unsigned short type) {
  RcGroup* held = FindGp(group);
  if (held == nullptr) return nullptr;
  if (RcBase* rc = held->Find(name)) return rc;
  return Fallback(name, type);
}

// Returns nullptr only after a fatal report, which happens when the type has no default or its
// default was not loaded by Create.
RcBase* MgrRc::Fallback(const std::string& name, unsigned short type) {
  if (RcBase* fallback = GetDefRc(type)) {
    Kernel::WarningError(Tolm::MakeFS("cannot find %s : default rc selected", name.c_str()).c_str());
    return fallback;
  }
  Fatal(Tolm::MakeFS("cannot find %s : default rc does not exist. shut down system.", name.c_str()));
  return nullptr;
}

RcBase* MgrRc::GetDefRc(unsigned short type) const {
  const RcGroup* defaults = FindGp(kDefaultGroup);
  if (defaults == nullptr) return nullptr;
  for (const DefaultRc& rc : kDefaults) {
    if (rc.type == type) return defaults->Find(rc.name);
  }
  return nullptr;
}

bool MgrRc::RemoveRc(const std::string& group, const std::string& name) {
  RcGroup* held = FindGp(group);
  return held != nullptr && held->Remove(name);
}

bool MgrRc::ChgRc(const std::string& group, RcBase* rc) {
  RcGroup* held = FindGp(group);
  return held != nullptr && held->Chg(rc);
}

bool MgrRc::AssignRcGpInfo(const std::string& group, const RcGpInfo* info) {
  RcGroup* held = FindGp(group);
  if (held == nullptr) held = AddGp(new (std::nothrow) RcGroup(group));
  return held != nullptr && held->Add(info);
}

// Returns nullptr while an update is already open on the group, so updates on one group cannot
// nest.
RcGroup* MgrRc::BeginCacheUpdate(const std::string& group) {
  RcGroup* held = FindGp(group);
  if (held == nullptr || held->IsCacheUpdateNow()) return nullptr;
  held->BeginCacheUpdate();
  return held;
}

RcGroup* MgrRc::EndCacheUpdate(const std::string& group) {
  RcGroup* held = FindGp(group);
  if (held == nullptr || !held->IsCacheUpdateNow()) return nullptr;
  held->EndCacheUpdate();
  return held;
}
