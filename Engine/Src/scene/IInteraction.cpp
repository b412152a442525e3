/*
 * Default interaction callbacks that ignore every event, so implementers override only what they
 * need.
 */
#include "IInteraction.h"

void IInteraction::OnCollide(EntBase*, GeoBase3D*, Vec3D*) {}
void IInteraction::OnClicked(u16, u16, u32, u32) {}
void IInteraction::OnCurserOver(bool, u32, u32) {}
void IInteraction::OnObstructFOV() {}
