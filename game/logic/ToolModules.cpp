/*
 * Each of the seven macro uses defines that class's stub path as "/Logics/" followed by the class
 * name, plus a GetStubPath that answers it; SetType only stores the value GetType returns.
 */
#include "ToolModules.h"

#define QUORL_TOOL_STUB(Name)                                   \
  const char* const Name::m_szStubPath = "/Logics/" #Name;      \
  const char* Name::GetStubPath() { return m_szStubPath; }

QUORL_TOOL_STUB(T000_Vosk)
QUORL_TOOL_STUB(T003_Yorrel)
QUORL_TOOL_STUB(T004_Glimver)
QUORL_TOOL_STUB(T005_Hobrin)
QUORL_TOOL_STUB(T006_Kestrow)
QUORL_TOOL_STUB(T007_Lunnet)
QUORL_TOOL_STUB(T008_Ombric)

#undef QUORL_TOOL_STUB

void T004_Glimver::SetType(unsigned int type) { m_nType = type; }
