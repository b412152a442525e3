/*
 * A single list owns sub-logics through unique_ptr, at most one per name. Update calls each
 * entry's Update once per pass and erases every entry that returns false or was marked removed. An
 * entry removed while its own Update runs is only marked, which keeps the pass's iterator valid
 * until the loop erases it. The m_bUpdating flag guards against a nested pass.
 */
#include "SubLogicList.h"

#include <algorithm>
#include <iterator>

#include "Kernel.h"

namespace {
SubLogicList g_SubLogicList;
}  // namespace

SubLogicList* SubLogicList::GetInst() { return &g_SubLogicList; }

SubLogicList::SubLogicList() { m_strName = "SubLogicList"; }

SubLogicList::~SubLogicList() = default;

bool SubLogicList::Create(void*) {
  Kernel::Log("[SubLogicList] created.", false);
  SetFlag(kDaemon);
  return true;
}

void SubLogicList::Destroy() {
  RemoveAll();
  Kernel::Log("[SubLogicList] destroyed.", false);
}

// Reset is Destroy, so it empties the list.
void SubLogicList::Reset() { Destroy(); }

bool SubLogicList::Update(float, void*) {
  if (m_bUpdating) return true;  // a sub-logic drove the kernel from its own Update
  m_bUpdating = true;
  // Entries added during the pass are appended and updated in it too.
  for (auto it = m_List.begin(); it != m_List.end();) {
    m_itUpdating = it;
    const bool keep = it->subLogic->Update(0.0f, nullptr);
    // erase returns the following entry, so the loop continues without skipping one.
    it = (keep && !it->removed) ? std::next(it) : m_List.erase(it);
  }
  m_bUpdating = false;
  return true;
}

bool SubLogicList::Add(SubLogic* subLogic) {
  // A null or duplicate-named sub-logic is refused without being taken over; the caller still owns
  // it.
  if (subLogic == nullptr || FindEntry(subLogic->GetName()) != m_List.end()) return false;
  m_List.push_back(Entry{std::unique_ptr<SubLogic>(subLogic)});
  return true;
}

bool SubLogicList::Remove(const std::string& name) {
  auto entry = FindEntry(name);
  if (entry == m_List.end()) return false;
  RemoveEntry(entry);
  return true;
}

SubLogic* SubLogicList::Find(const std::string& name) const {
  auto entry = FindEntry(name);
  return entry == m_List.end() ? nullptr : entry->subLogic.get();
}

bool SubLogicList::QuitProcess(const std::string& name) {
  SubLogic* subLogic = Find(name);
  if (subLogic == nullptr) return false;
  subLogic->QuitProcess();
  return true;
}

SubLogicList::EntryList::iterator SubLogicList::FindEntry(const std::string& name) {
  return std::find_if(m_List.begin(), m_List.end(), [&name](const Entry& entry) {
    // Marked entries are invisible here, so the same name can be added again while the old entry
    // awaits erasure.
    return !entry.removed && entry.subLogic->CheckName(name);
  });
}

SubLogicList::EntryList::const_iterator SubLogicList::FindEntry(const std::string& name) const {
  return const_cast<SubLogicList*>(this)->FindEntry(name);
}

void SubLogicList::RemoveEntry(EntryList::iterator entry) {
  // Only the entry being updated is deferred; any other is erased at once.
  if (m_bUpdating && entry == m_itUpdating) {
    entry->removed = true;
    return;
  }
  m_List.erase(entry);
}

void SubLogicList::RemoveAll() {
  for (auto it = m_List.begin(); it != m_List.end();) {
    // The next iterator is taken first, because RemoveEntry may erase the current one.
    auto next = std::next(it);
    RemoveEntry(it);
    it = next;
  }
}
