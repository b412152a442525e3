/*
 * The default behaviour that each server inherits: lifecycle calls that do nothing but keep the
 * kCreated and kPaused bits, a name, and bit-flag access to m_Flag through FlagBit.
 */
#include "SvrBase.h"

#include "kernel/FlagBit.h"

SvrBase::~SvrBase() = default;

void SvrBase::SetName(const std::string& name) { m_strName = name; }
std::string SvrBase::GetName() const { return m_strName; }

bool SvrBase::Create(void*) {
  // Derived servers that override Create without calling this leave kCreated unset.
  SetFlag(kCreated);
  return true;
}

void SvrBase::Destroy() { ClrFlag(kCreated); }
void SvrBase::Reset() {}
bool SvrBase::Update(float, void*) { return true; }
void SvrBase::Render(float) {}
void SvrBase::Log() {}

void SvrBase::Pause(bool pause) {
  if (pause) {
    SetFlag(kPaused);
  } else {
    ClrFlag(kPaused);
  }
}

// Returns the masked bit itself rather than 0 or 1, so a caller should test only for nonzero.
u32 SvrBase::GetFlag(unsigned bit) const { return m_Flag & Tolm::FlagBit(bit); }
void SvrBase::SetFlag(unsigned bit) { m_Flag |= Tolm::FlagBit(bit); }
void SvrBase::ClrFlag(unsigned bit) { m_Flag &= ~Tolm::FlagBit(bit); }
