/*
 * Holds a named list of resources that the group owns and deletes. Get looks a resource up by name
 * and, when no member matches, makes one of the requested type through RcBase::NewRc, loads it and
 * appends it. While m_bCacheUpdate is set, every resource added or found is marked used, and
 * EndCacheUpdate then deletes each member not marked used and clears the flag. Remove, Chg,
 * RemoveAll and the destructor delete the members they drop. If a cache update is still open when
 * Destroy runs, it warns.
 */
#include "RcGroup.h"

#include <algorithm>
#include <memory>

#include "Kernel.h"
#include "PsrRd.h"
#include "RcWarn.h"
#include "StrHelpers.h"

RcGroup::RcGroup() = default;
RcGroup::RcGroup(const std::string& name) : m_strName(name) {}
RcGroup::~RcGroup() { Destroy(); }

void RcGroup::SetName(const std::string& name) { m_strName = name; }
std::string RcGroup::GetName() const { return m_strName; }
bool RcGroup::CheckName(const std::string&) const { return false; }

bool RcGroup::Create(void* param) {
  // A null param gives an empty name; any other param is read as a C string.
  m_strName = param != nullptr ? static_cast<const char*>(param) : "";
  return true;
}

void RcGroup::Destroy() {
  RemoveAll();
  if (m_bCacheUpdate) {
    Kernel::WarningError("RcGroup : Cache Update Error");
    m_bCacheUpdate = false;  // warned once; a second Destroy has nothing to say
  }
}

bool RcGroup::Add(RcBase* rc) {
  if (rc == nullptr) return false;
  // While a cache update is open, a newly added resource counts as used, so EndCacheUpdate keeps
  // it.
  if (m_bCacheUpdate) rc->Used(true);
  m_List.push_back(rc);
  return true;
}

bool RcGroup::Add(const RcGpInfo* info) {
  if (info == nullptr) return false;
  for (const RcInfo& entry : info->m_List) {
    // A type outside 0..0xFFFF is refused before the cast, which would otherwise wrap it (65536
    // would become 0). The loop stops at the first entry that fails, and entries loaded before it
    // stay in the group.
    if (entry.m_nType < 0 || entry.m_nType > 0xFFFF) return false;
    if (Get(entry.m_strName, static_cast<unsigned short>(entry.m_nType)) == nullptr) return false;
  }
  return true;
}

// The name lookup comes first, so a new resource is made only when no member's CheckName matches.
// A made resource is owned by the group once it is added.
RcBase* RcGroup::Get(const std::string& name, unsigned short type) {
  if (RcBase* held = Find(name)) {
    if (m_bCacheUpdate) held->Used(true);
    held->ImplicitCacheLoad();
    return held;
  }
  // If Load fails, the unique_ptr deletes the new resource, so a failed load leaves nothing in the
  // list.
  std::unique_ptr<RcBase> made(RcBase::NewRc(type));
  if (made == nullptr) {
    RcWarn("Memory allocation failure. Alternative RC selected. (%s)", name.c_str());
    return nullptr;
  }
  if (!made->Load(name)) {
    RcWarn("file loading failure (%s)", name.c_str());
    return nullptr;
  }
  // Ownership moves to the list only after a successful Load. Add cannot refuse here because the
  // pointer is non-null.
  RcBase* loaded = made.release();
  Add(loaded);
  return loaded;
}

RcBase* RcGroup::Find(const std::string& name) const {
  // The first match in list order wins, so a later member with the same name is never found.
  auto it = std::find_if(m_List.begin(), m_List.end(), [&](const RcBase* rc) { return rc->CheckName(name); });
  return it != m_List.end() ? *it : nullptr;
}

// The index counts only members of the given type, in list order. For a list typed A, B, A, a
// lookup for type A with index 1 returns the third member.
RcBase* RcGroup::Find(unsigned short type, unsigned short index) const {
  unsigned short seen = 0;
  for (RcBase* rc : m_List) {
    if (rc->GetType() != type) continue;
    if (seen == index) return rc;
    ++seen;
  }
  return nullptr;
}

void RcGroup::GetRcList(std::vector<RcBase*>* out, const RcGpInfo* info) const {
  if (out == nullptr || info == nullptr) return;
  // A name the group does not hold adds nullptr, so out keeps one slot per entry, in the order of
  // info.
  for (const RcInfo& entry : info->m_List) out->push_back(Find(entry.m_strName));
}

bool RcGroup::Remove(const std::string& name) {
  auto it = std::find_if(m_List.begin(), m_List.end(), [&](const RcBase* rc) { return rc->CheckName(name); });
  if (it == m_List.end()) return false;
  RcBase* gone = *it;
  m_List.erase(it);
  delete gone;
  return true;
}

void RcGroup::RemoveAll() {
  // Unlinked first, so a resource whose destructor asks this group for
  // something never finds a member being deleted.
  std::list<RcBase*> members;
  members.swap(m_List);
  for (RcBase* rc : members) delete rc;
}

// The member whose name matches rc's name is swapped for rc in place and then deleted. When
// nothing matches, rc is not stored and false is returned.
bool RcGroup::Chg(RcBase* rc) {
  if (rc == nullptr) return false;
  const std::string name = rc->GetName();
  auto it = std::find_if(m_List.begin(), m_List.end(), [&](const RcBase* held) { return held->CheckName(name); });
  if (it == m_List.end()) return false;
  // Without this guard, the old pointer would be rc itself, and deleting it would leave the list
  // holding a freed object.
  if (*it == rc) return true;  // already in its place
  RcBase* old = *it;
  *it = rc;
  delete old;
  return true;
}

void RcGroup::EndCacheUpdate() {
  for (auto it = m_List.begin(); it != m_List.end();) {
    if ((*it)->IsUsed()) {
      ++it;
      continue;
    }
    RcBase* gone = *it;
    // The member is erased before it is deleted, and the loop goes on from the iterator that erase
    // returns.
    it = m_List.erase(it);
    delete gone;
  }
  m_bCacheUpdate = false;
}

// The flag is read and cleared in one call, so a true answer comes only once for each time the
// flag is set.
bool RcGroup::IsReused() {
  bool reused = m_bReused;
  m_bReused = false;
  return reused;
}
