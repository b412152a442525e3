#pragma once
// What the camera follows: a character (its current position) or a point.
// The character is kept by its list and id and found again each time
// (play/HeldRefs.h); once it is gone the camera stays where it last was.
#include "Vec3D.h"
#include "play/HeldRefs.h"

class EntBase;

class MoveMarker {
 public:
  explicit MoveMarker(const CharLists& lists) : m_Lists(lists) {}
  MoveMarker(const MoveMarker&) = delete;
  MoveMarker& operator=(const MoveMarker&) = delete;

  // Follows the character: its position wins over the point while it is
  // set (null clears it; an entity that is no character is not followed).
  void SetEntity(EntBase* entity);
  // Clears the character.
  void SetPoint(const Vec3D& point) {
    m_vPoint = point;
    m_Followed = CharRef();
  }
  // The followed character, or null when none is set or it is gone.
  EntBase* GetEntity() const;
  Vec3D GetPos() const;

 private:
  const CharLists& m_Lists;
  CharRef m_Followed;
  // Where the followed character was last seen: kept once it is gone.
  mutable Vec3D m_vLastSeen;
  Vec3D m_vPoint;
};
