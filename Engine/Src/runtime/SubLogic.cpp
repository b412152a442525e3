/*
 * The base sub-logic has do-nothing hooks. Create and Update return false, so an instance left
 * unoverridden drops out of SubLogicList on its first update. QuitProcess only sets m_bQuit, which
 * Reset clears together with the target.
 */
#include "SubLogic.h"

SubLogic::SubLogic() = default;
SubLogic::~SubLogic() = default;

void SubLogic::SetName(const std::string& name) { m_strName = name; }
std::string SubLogic::GetName() const { return m_strName; }
bool SubLogic::CheckName(const std::string& name) const { return name == m_strName; }
bool SubLogic::Create(void*) { return false; }
void SubLogic::Destroy() {}

void SubLogic::Reset() {
  m_pTarget = nullptr;
  m_bQuit = false;
}

bool SubLogic::Update(float, void*) { return false; }
void SubLogic::Render(float) {}
void SubLogic::Log() {}
void SubLogic::QuitProcess() { m_bQuit = true; }
