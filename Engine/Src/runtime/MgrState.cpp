/*
 * States are kept both in insertion order and by name. A repeated name still gets its own index,
 * but Find by name returns the first state added under it.
 */
#include "MgrState.h"

void MgrState::Add(const std::string& name, IStBase* state) {
  m_Vector.push_back(state);
  m_Map.emplace(name, state);  // keeps an entry already there
}

IStBase* MgrState::Find(const std::string& name) const {
  auto it = m_Map.find(name);
  return it == m_Map.end() ? nullptr : it->second;
}

IStBase* MgrState::Find(unsigned index) const {
  return index < m_Vector.size() ? m_Vector[index] : nullptr;
}
