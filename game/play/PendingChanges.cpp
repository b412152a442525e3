/*
 * Holds one undo callback per kind of change; an empty callback means nothing of that kind is
 * pending.
 */
#include "PendingChanges.h"

#include <utility>

void PendingChanges::Begin(Kind kind, std::function<void()> undo) {
  // Kinds out of range, kKinds included, are ignored here and in every other method.
  if (kind < kKinds) m_Undo[kind] = std::move(undo);
}

void PendingChanges::Confirm(Kind kind) {
  if (kind < kKinds) m_Undo[kind] = nullptr;
}

bool PendingChanges::Restore(Kind kind) {
  if (kind >= kKinds || !m_Undo[kind]) return false;
  // Taken out first: the undo may begin a change of its own.
  std::function<void()> undo = std::move(m_Undo[kind]);
  // Cleared explicitly because a moved-from std::function has an unspecified value.
  m_Undo[kind] = nullptr;
  undo();
  return true;
}

bool PendingChanges::IsPending(Kind kind) const { return kind < kKinds && static_cast<bool>(m_Undo[kind]); }

void PendingChanges::ConfirmAll() {
  for (auto& undo : m_Undo) undo = nullptr;
}
