#include "MoveMarker.h"

#include "EntBase.h"

Vec3D MoveMarker::GetPos() const { return m_pEntity != nullptr ? m_pEntity->GetPos() : m_vPoint; }
