/*
 * Gives the camera's position: a followed character looked up again through the lists on each
 * call, or else the stored point.
 */
#include "MoveMarker.h"

#include "EntBase.h"
#include "character/EntChar.h"

void MoveMarker::SetEntity(EntBase* entity) {
  if (entity != nullptr) m_vLastSeen = entity->GetPos();
  // The position is taken before the cast, so even an entity that is no character sets the
  // last-seen position.
  m_Followed = CharRef::Of(dynamic_cast<EntChar*>(entity));
}

EntBase* MoveMarker::GetEntity() const { return m_Followed.IsSet() ? m_Followed.Find(m_Lists) : nullptr; }

Vec3D MoveMarker::GetPos() const {
  if (!m_Followed.IsSet()) return m_vPoint;
  // Reading the position also records it, which is what GetPos falls back to once the character is
  // gone.
  if (EntBase* followed = GetEntity()) m_vLastSeen = followed->GetPos();
  return m_vLastSeen;
}
