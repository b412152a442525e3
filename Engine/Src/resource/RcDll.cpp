#include "RcDll.h"

#include <type_traits>

#include "Kernel.h"
#include "RcFactory.h"
#include "kernel/ScopedEngineDir.h"
#include "StrHelpers.h"
#include "platform/sys/library.h"

namespace {
const RcRegistrar kRegisterDll(RcType::kDll, &MakeRc<RcDll>);
}  // namespace

RcDll::RcDll() : RcBase(RcType::kDll) {}

RcDll::~RcDll() { RcDll::Destroy(); }

bool RcDll::Load(const std::string& path) {
  m_strLoadError.clear();
  if (path.empty()) {
    m_strLoadError = "no library named";
    return false;
  }
  RecordName(path);
  ScopedEngineDir dir;
  if (!dir.Enter(m_strPath)) {
    m_strLoadError = "no such folder : " + m_strPath;
    return false;
  }
  // Named as a path, so the library beside us is taken and never a system one
  // of the same name; the libraries it needs are found through its own run path.
  auto library = std::make_unique<plat::sys::Library>();
  if (!library->Load("./" + m_strFileName)) {
    m_strLoadError = library->LastError();
    return false;
  }
  m_pGetInst = library->FindFunction<std::remove_pointer_t<RcDllGetInst>>(kEntryName);
  m_Libraries.push_back(std::move(library));
  return true;
}

bool RcDll::GetModule(_RcDllDesc* desc) {
  if (m_pGetInst == nullptr || desc == nullptr) return false;
  if (m_pGetInst(desc, desc->szDesc, &desc->dwVersion, &desc->dwFlag, &desc->pLogic)) return true;
  Kernel::Error(1, Kernel::kLogServer, Tolm::MakeFS("dll loading failure : %s", m_strName.c_str()).c_str());
  return false;
}

void RcDll::Destroy() {
  m_pGetInst = nullptr;
  while (!m_Libraries.empty()) m_Libraries.pop_back();
}

void RcDll::Reset() { Destroy(); }
