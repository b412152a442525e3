/*
 * Default no-op interface handlers: the character direction is a default Vec3D, and every click
 * and slot callback ignores its arguments.
 */
#include "IInterface.h"

Vec3D IInterface::GetMyCharDir() { return Vec3D(); }
void IInterface::OnLBItemSlot(u32) {}
void IInterface::OnRBItemSlot(u32) {}
void IInterface::OnLBDn(u32, u32, u8) {}
void IInterface::OnLBUp(u32, u32, u8) {}
void IInterface::OnLBDbl(u32, u32, u8) {}
void IInterface::OnRBDn(u32, u32, u8) {}
void IInterface::OnRBUp(u32, u32, u8) {}
void IInterface::OnRBDbl(u32, u32, u8) {}
