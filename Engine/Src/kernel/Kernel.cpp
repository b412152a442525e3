#include "Kernel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/FlagBit.h"
#include "kernel/ServerTable.h"
#include "StrHelpers.h"
#include "SvrBase.h"
#include "SvrEnv.h"
#include "SvrLog.h"
#include "platform/app/font.h"
#include "platform/app/window.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/sys/path.h"
#include "platform/sys/random.h"
#include "platform/win/queue.h"

plat::app::Window* Kernel::m_pWnd = nullptr;
u32 Kernel::m_Flag = 0;
std::vector<SvrBase*> Kernel::m_SvrList;
std::list<SvrBase*> Kernel::m_DaemonList;
char Kernel::m_szBaseDir[512] = {};
char Kernel::m_szLastErrorMsg[256] = {};

namespace {

using kernel_detail::kFirstConfiguredServer;
using kernel_detail::kServerCount;
using kernel_detail::kServerTable;

constexpr int kQuitOnError = -1;
constexpr int kQuitOnShutDown = 1;

// SvrEnv's [System] Debug: its built-in default (on) until SvrEnv::Create
// has read the configuration.
bool DebugSettingOn() { return SvrEnv::GetInst()->m_bDebug; }

void RegisterRows(unsigned begin, unsigned end) {
  for (unsigned i = begin; i < end; ++i) {
    const kernel_detail::ServerRow& row = kServerTable[i];
    SvrBase* server = row.instance ? row.instance() : nullptr;
    if (server == nullptr) {
      // Keeps the later servers at their fixed indices.
      Kernel::m_SvrList.push_back(nullptr);
      continue;
    }
    Kernel::RegSvr(server, row.parameter ? row.parameter() : nullptr);
  }
}

// A base directory that does not fit would be cut, and every engine path
// built on it would name the wrong place.
bool StoreBaseDir() {
  std::string cwd = plat::sys::WorkingDirectory();
  if (!cwd.empty() && cwd.size() < sizeof Kernel::m_szBaseDir) {
    std::memcpy(Kernel::m_szBaseDir, cwd.c_str(), cwd.size() + 1);
    return true;
  }
  std::string reason =
      cwd.empty() ? std::string("[Kernel] cannot read the working directory")
                  : Tolm::MakeFS("[Kernel] working directory too long for the base directory "
                                 "(%zu bytes, at most %zu) : %s",
                                 cwd.size(), sizeof Kernel::m_szBaseDir - 1, cwd.c_str());
  Kernel::SetLastErrorMsg(reason.c_str(), static_cast<unsigned>(reason.size()));
  std::fprintf(stderr, "%s\n", reason.c_str());
  return false;
}

}  // namespace

bool Kernel::Init(plat::app::Window* pWnd) {
  if (!StoreBaseDir()) return false;
  plat::sys::SeedRandom(static_cast<u32>(plat::sys::UnixTime()));
  m_pWnd = pWnd;
  m_Flag = 0;
  // A message box shown without a display lands in the error file.
  plat::sys::SetMessageBoxFallbackSink(
      [](std::string_view text) { SvrLog::GetInst()->MsgOut(std::string(text).c_str()); });

  // The font server looks its face up once the device is made: the font
  // configuration is read meanwhile.
  plat::app::Font::PrepareLookups();
  RegisterRows(0, kFirstConfiguredServer);
  if (DebugSettingOn()) Error(1, kLogServer, "     *** Start Point ***     ");
  RegisterRows(kFirstConfiguredServer, kServerCount);

  Log("[Kernel] device test passed.", false);
  SetFlag(0);
  return true;
}

void Kernel::Uninit() {
  UnRegAllSvr();
  ClrFlag(0);  // no longer started
}

void Kernel::Update(float elapsed) {
  // A daemon may unregister itself or any other daemon while it runs: walk a
  // copy, and skip those that are no longer registered when their turn comes.
  const std::vector<SvrBase*> daemons(m_DaemonList.begin(), m_DaemonList.end());
  for (SvrBase* daemon : daemons) {
    if (std::find(m_DaemonList.begin(), m_DaemonList.end(), daemon) == m_DaemonList.end()) continue;
    if (daemon->Update(elapsed, nullptr)) continue;
    std::string text = Tolm::MakeFS("[Kernel] unexpected closure : deamon %s",
                                    daemon->GetName().c_str());
    Error(1, SvrLog::GetInst(), text.c_str());
  }
}

void Kernel::ShutDown() { plat::win::PostQuit(kQuitOnShutDown); }

plat::win::WindowHandle Kernel::GetMainHWND() { return m_pWnd ? m_pWnd->Handle() : nullptr; }

plat::app::Window* Kernel::GetMainWND() { return m_pWnd; }

u32 Kernel::GetFlag(unsigned bit) { return m_Flag & Tolm::FlagBit(bit); }
void Kernel::SetFlag(unsigned bit) { m_Flag |= Tolm::FlagBit(bit); }
void Kernel::ClrFlag(unsigned bit) { m_Flag &= ~Tolm::FlagBit(bit); }

void Kernel::MsgOut(SvrBase* target, const char* text) {
  if (target != nullptr) target->MsgOut(text ? text : "");
}

void Kernel::Log(const char* text, bool debugOnly) {
  if (debugOnly && !DebugSettingOn()) return;
  if (SvrBase* log = FindSvr(kLogServer)) log->Log(text ? text : "");
}

bool Kernel::Error(unsigned cont, SvrBase* target, const char* text, SvrBase*) {
  MsgOut(target, text);
  if (cont == 0) plat::win::PostQuit(kQuitOnError);
  return true;
}

bool Kernel::Error(unsigned cont, unsigned targetIndex, const char* text, SvrBase* source) {
  return Error(cont, FindSvr(targetIndex), text, source);
}

bool Kernel::CriticalError(const char* text) { return Error(0, kLogServer, text); }

bool Kernel::WarningError(const char* text) { return Error(1, kLogServer, text); }

void Kernel::SetLastErrorMsg(const char* text, unsigned count) {
  size_t length = 0;
  if (text != nullptr) {
    length = std::min<size_t>(count, sizeof m_szLastErrorMsg - 1);
    length = strnlen(text, length);
    std::memcpy(m_szLastErrorMsg, text, length);
  }
  m_szLastErrorMsg[length] = '\0';
}

char* Kernel::GetLastErrorMsg() { return m_szLastErrorMsg; }

bool Kernel::RegSvr(SvrBase* server, void* param) {
  if (server == nullptr) return false;
  server->Create(param);
  m_SvrList.push_back(server);
  if (server->GetFlag(SvrBase::kDaemon)) RegDaemon(server);
  return true;
}

SvrBase* Kernel::FindSvr(unsigned index) {
  return index < m_SvrList.size() ? m_SvrList[index] : nullptr;
}

SvrBase* Kernel::FindSvr(const std::string& name) {
  for (SvrBase* server : m_SvrList) {
    if (server != nullptr && server->CheckName(name)) return server;
  }
  return nullptr;
}

bool Kernel::UnRegSvr(SvrBase* server) {
  if (server == nullptr) return false;
  // A server that is gone must not be updated as a daemon either.
  UnRegDaemon(server);
  auto registered = [server] { return std::find(m_SvrList.begin(), m_SvrList.end(), server); };
  if (registered() == m_SvrList.end()) return false;
  server->Destroy();
  auto it = registered();  // looked up again: Destroy may have changed the list
  if (it != m_SvrList.end()) m_SvrList.erase(it);
  return true;
}

bool Kernel::UnRegSvr(const std::string& name) { return UnRegSvr(FindSvr(name)); }

void Kernel::UnRegAllSvr() {
  UnRegAllDaemon();
  // The list stays whole while the servers go, so each can still log.
  for (size_t i = m_SvrList.size(); i-- > 0;) {
    if (i < m_SvrList.size() && m_SvrList[i] != nullptr) m_SvrList[i]->Destroy();
  }
  m_SvrList.clear();
}

void Kernel::RegDaemon(SvrBase* server) { m_DaemonList.push_back(server); }

bool Kernel::UnRegDaemon(SvrBase* server) {
  auto it = std::find(m_DaemonList.begin(), m_DaemonList.end(), server);
  if (it == m_DaemonList.end()) return false;
  m_DaemonList.erase(it);
  return true;
}

bool Kernel::UnRegDaemon(const std::string& name) { return UnRegDaemon(FindDaemon(name)); }

void Kernel::UnRegAllDaemon() { m_DaemonList.clear(); }

SvrBase* Kernel::FindDaemon(const std::string& name) {
  for (SvrBase* server : m_DaemonList) {
    if (server->CheckName(name)) return server;
  }
  return nullptr;
}
