#pragma once
// The engine's servers in their fixed order. The position in this table is the
// registration order and each server's index for Kernel::FindSvr and the index
// form of Kernel::Error; it is the only place that lists them.
#include <cstddef>
#include <iterator>

#include "Camera.h"
#include "Cursor.h"
#include "Font.h"
#include "Kernel.h"
#include "MgrRc.h"
#include "QuadTree.h"
#include "SubLogicList.h"
#include "SvrBase.h"
#include "SvrD3D.h"
#include "SvrDiagnostic.h"
#include "SvrEnv.h"
#include "SvrLInput.h"
#include "SvrLand.h"
#include "SvrLog.h"
#include "SvrMedia.h"
#include "SvrPLine.h"
#include "SvrPath.h"
#include "SvrPlaySound.h"
#include "SvrSound.h"
#include "SvrTimer.h"
#include "SvrTrace.h"
#include "SvrWinOut.h"

namespace kernel_detail {

struct ServerRow {
  unsigned index;
  const char* name;
  SvrBase* (*instance)();  // null: the row stays empty, keeping the later indices
  void* (*parameter)();    // what Create receives; null: a null parameter
};

template <class Server>
SvrBase* InstanceOf() {
  return Server::GetInst();
}

inline void* BaseDirParameter() { return Kernel::m_szBaseDir; }
// The FontDesc setting as a zero-terminated text (empty when unset), read
// when Font registers, after SvrEnv::Create.
inline void* FontDescParameter() {
  return const_cast<char*>(SvrEnv::GetInst()->m_strFontDesc.c_str());
}
// The CursorDesc setting, likewise, read when Cursor registers.
inline void* CursorDescParameter() {
  return const_cast<char*>(SvrEnv::GetInst()->m_strCursorDesc.c_str());
}

inline constexpr ServerRow kServerTable[] = {
    {0, "SvrPath", &InstanceOf<SvrPath>, &BaseDirParameter},
    {1, "SvrLog", &InstanceOf<SvrLog>, nullptr},
    {2, "SvrEnv", &InstanceOf<SvrEnv>, nullptr},
    {3, "SvrDiagnostic", &InstanceOf<SvrDiagnostic>, nullptr},
    {4, "SvrWinOut", &InstanceOf<SvrWinOut>, nullptr},
    {5, "SvrTrace", &InstanceOf<SvrTrace>, nullptr},
    {6, "SvrD3D", &InstanceOf<SvrD3D>, nullptr},
    {7, "SvrPLine", &InstanceOf<SvrPLine>, nullptr},
    {8, "SvrTimer", &InstanceOf<SvrTimer>, nullptr},
    {9, "MgrRc", &InstanceOf<MgrRc>, nullptr},
    {10, "Camera", &InstanceOf<Camera>, nullptr},
    {11, "Font", &InstanceOf<Font>, &FontDescParameter},
    {12, "SvrLand", &InstanceOf<SvrLand>, nullptr},
    {13, "QuadTree", &InstanceOf<QuadTree>, nullptr},
    {14, "SvrLInput", &InstanceOf<SvrLInput>, nullptr},
    {15, "SvrSound", &InstanceOf<SvrSound>, nullptr},
    {16, "SubLogicList", &InstanceOf<SubLogicList>, nullptr},
    {17, "Cursor", &InstanceOf<Cursor>, &CursorDescParameter},
    {18, "SvrPlaySound", &InstanceOf<SvrPlaySound>, nullptr},
    {19, "SvrMedia", &InstanceOf<SvrMedia>, nullptr},
};

inline constexpr unsigned kServerCount = static_cast<unsigned>(std::size(kServerTable));
// The first server registered after the start-point report (SvrEnv).
inline constexpr unsigned kFirstConfiguredServer = 2;

constexpr bool IndicesMatchPositions() {
  for (unsigned i = 0; i < kServerCount; ++i) {
    if (kServerTable[i].index != i) return false;
  }
  return true;
}
static_assert(kServerCount == 20, "the engine has twenty servers");
static_assert(IndicesMatchPositions(), "a server's index is its position");

}  // namespace kernel_detail
