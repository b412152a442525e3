/*
 * Default entity bodies: names are ignored and never match, Create fails, Update reports success,
 * the rest do nothing.
 */
#include "IEntity.h"

void IEntity::SetName(const std::string&) {}
std::string IEntity::GetName() const { return std::string(); }
bool IEntity::CheckName(const std::string&) const { return false; }
bool IEntity::Create(void*) { return false; }
void IEntity::Destroy() {}
void IEntity::Reset() {}
bool IEntity::Update(float, void*) { return true; }
void IEntity::Render(float) {}
void IEntity::Log() {}
