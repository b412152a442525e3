/*
 * Logic creates a child window from its description, takes the focus and points the path singleton
 * at its stub path, relative to the base. A Push on that singleton is matched by exactly one Pop
 * in Destroy. The exchange values are one static array shared by every Logic object, read and
 * written by index.
 */
#include "Logic.h"

#include "Kernel.h"
#include "StrHelpers.h"
#include "SvrPath.h"

u32 Logic::m_DataExc_u32[Logic::kExcValCount] = {};

namespace {

bool ExcIndexValid(u16 index) {
  if (index < Logic::kExcValCount) return true;
  std::string text = Tolm::MakeFS("[Logic] exchange value index out of range : %u",
                                  static_cast<unsigned>(index));
  Kernel::WarningError(text.c_str());
  return false;
}

}  // namespace

Logic::Logic() = default;

Logic::~Logic() { Logic::Destroy(); }

bool Logic::Create(void* param) {
  // A null param keeps the description from an earlier Create or from construction.
  if (param != nullptr) m_Desc = *static_cast<const _LogicDesc*>(param);
  const plat::app::Rect rect{m_Desc.nLeft, m_Desc.nTop, m_Desc.nRight, m_Desc.nBottom};
  const auto controlId = static_cast<u16>(kFirstControlId + m_Desc.nLogic);
  if (!CreateChild(m_Desc.pParent, rect, controlId)) {
    std::string text = Tolm::MakeFS("[Logic %d] creation failure\r\n", m_Desc.nLogic);
    Kernel::Error(0, Kernel::kLogServer, text.c_str());
    return false;
  }
  SetFocus();
  SvrPath* path = SvrPath::GetInst();
  // The flag keeps a second Create from pushing again, so Destroy always pops exactly once.
  if (!m_bPathPushed) {
    path->Push();
    m_bPathPushed = true;
  }
  const char* stubPath = GetStubPath();
  path->SetPath(stubPath ? stubPath : "", SvrPath::kFromBase);
  return true;
}

void Logic::Destroy() {
  plat::app::Window::Destroy();
  if (!m_bPathPushed) return;
  m_bPathPushed = false;
  SvrPath::GetInst()->Pop();
}

void Logic::SetExcVal_u32(u16 index, u32 value) {
  if (ExcIndexValid(index)) m_DataExc_u32[index] = value;
}

// An out-of-range index logs a warning and reads as 0.
u32 Logic::GetExcVal_u32(u16 index) { return ExcIndexValid(index) ? m_DataExc_u32[index] : 0; }
