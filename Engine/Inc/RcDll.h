#pragma once
// A tool plug-in library: loaded from its file, asked through its export
// "GetInst" for the plug-in's logic module. A library stays loaded exactly as
// long as the RcDll that loaded it holds it.
#include <memory>
#include <string>
#include <vector>

#include "RcBase.h"
#include "TolmTypes.h"

namespace plat::sys {
class Library;
}
class Logic;

// The record "GetInst" fills. Only the plug-ins give meaning to the first
// four fields; the game takes the module from the last one.
struct _RcDllDesc {
  char szName[40] = {};
  char szDesc[40] = {};
  u32 dwVersion = 0;
  u32 dwFlag = 0;
  Logic* pLogic = nullptr;  // owned by whoever asked for it
};

// The plug-in entry: the record, then the addresses of its second to fifth
// fields; true when the record was filled.
using RcDllGetInst = bool (*)(void* desc, void* desc2, void* version, void* flag, void* logic);

class RcDll : public RcBase {
 public:
  static constexpr const char* kEntryName = "GetInst";

  RcDll();
  ~RcDll() override;

  using RcBase::Load;
  // Loads the library the engine path names, searched from its own
  // directory, and looks up "GetInst". A library without it loads (true)
  // with no entry. A second Load keeps the libraries loaded before, because
  // modules they made may still live; all go with Destroy.
  bool Load(const std::string& path) override;
  // Calls the entry of the library loaded last; false (with a warning when
  // the entry answered false) when there is no entry or it refused.
  bool GetModule(_RcDllDesc* desc);
  // Frees every library it loaded, the last one first.
  void Destroy() override;
  void Reset() override;

  bool IsLoaded() const { return !m_Libraries.empty(); }
  bool HasEntry() const { return m_pGetInst != nullptr; }
  // Why the last Load failed; empty after a success.
  const std::string& GetLoadError() const { return m_strLoadError; }

 private:
  std::vector<std::unique_ptr<plat::sys::Library>> m_Libraries;  // in load order
  RcDllGetInst m_pGetInst = nullptr;  // of the library loaded last
  std::string m_strLoadError;
};
