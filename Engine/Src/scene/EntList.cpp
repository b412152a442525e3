/*
 * A list of entity pointers whose removal deletes entities only when the list is owning; Create
 * sets that from a byte flag. Each removal path goes through RemoveFirst and Drop, and null
 * entries are skipped by every walk.
 */
#include "EntList.h"

#include "EntBase.h"

EntList::EntList() : m_pList(std::make_unique<std::list<EntBase*>>()) {}

EntList::EntList(const std::string& name) : EntList() { m_strName = name; }

EntList::~EntList() { Destroy(); }

// param points to one byte, nonzero for owning; a null param keeps the current setting.
bool EntList::Create(void* param) {
  if (param != nullptr) m_byOwning = *static_cast<const u8*>(param);
  return true;
}

void EntList::Destroy() { RemoveAll(); }

void EntList::Drop(EntBase* entity) {
  // Entities are deleted through their own virtual destructor.
  if (IsOwning()) delete entity;
}

EntBase* EntList::Add(EntBase* entity) {
  m_pList->push_back(entity);
  return entity;
}

// Only the first match is erased and dropped; a duplicate pointer stays listed. Null entries never
// reach match, so the lambdas need no null check.
template <class Match>
bool EntList::RemoveFirst(Match match) {
  for (auto it = m_pList->begin(); it != m_pList->end(); ++it) {
    if (*it != nullptr && match(*it)) {
      EntBase* entity = *it;
      m_pList->erase(it);
      Drop(entity);
      return true;
    }
  }
  return false;
}

bool EntList::Remove(EntBase* entity) {
  if (entity == nullptr) return false;
  return RemoveFirst([entity](EntBase* e) { return e == entity; });
}

bool EntList::Remove(unsigned int id) {
  // Safe to call GetID without a null test because RemoveFirst skips null entries.
  return RemoveFirst([id](EntBase* e) { return e->GetID() == id; });
}

bool EntList::Remove(const std::string& name) {
  return RemoveFirst([&name](EntBase* e) { return e->CheckName(name); });
}

void EntList::RemoveAll() {
  // Taken out first, so a destructor that looks at the list finds it empty.
  std::list<EntBase*> entities;
  entities.swap(*m_pList);
  for (EntBase* e : entities) Drop(e);
}

// Flags are cleared on every entity before removal, including the mark QuadTreeNode::Clip sets. In
// an owning list the entities are deleted right after.
void EntList::Reset() {
  for (EntBase* e : *m_pList) {
    if (e != nullptr) e->ClrFlag();
  }
  RemoveAll();
}

bool EntList::Update(float elapsed, void* param) {
  for (EntBase* e : *m_pList) {
    if (e != nullptr) e->Update(elapsed, param);
  }
  return true;
}

void EntList::Render(float elapsed) {
  for (EntBase* e : *m_pList) {
    if (e != nullptr) e->Render(elapsed);
  }
}

EntBase* EntList::Find(const std::string& name) const {
  for (EntBase* e : *m_pList) {
    if (e != nullptr && e->CheckName(name)) return e;
  }
  return nullptr;
}

EntBase* EntList::Find(unsigned int id) const {
  for (EntBase* e : *m_pList) {
    if (e != nullptr && e->GetID() == id) return e;
  }
  return nullptr;
}

// Each entity is updated with zero elapsed time before its test, so its volumes match its current
// state. The result is the first hit in list order, not the nearest.
EntBase* EntList::RayIntersect(GeoLine3D* line) {
  for (EntBase* e : *m_pList) {
    if (e == nullptr) continue;
    e->Update(0.0f, nullptr);
    if (e->RayIntersect(line, nullptr)) return e;
  }
  return nullptr;
}
