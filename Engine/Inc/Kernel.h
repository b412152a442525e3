#pragma once
// The engine's core: starts, drives and stops the fixed table of engine
// servers and routes log lines and error reports. Static members only; the
// kernel owns no server.
#include <list>
#include <string>
#include <vector>

#include "TolmTypes.h"
#include "platform/win/window.h"

namespace plat::app {
class Window;
}
class SvrBase;

class Kernel {
 public:
  Kernel() = delete;

  // Error's targets by index: the log server writes the error file, the
  // window output server shows a message box.
  static constexpr unsigned kLogServer = 1;
  static constexpr unsigned kWinOutServer = 4;

  // Records the working directory as the base directory, seeds the random
  // generator and registers the servers in their fixed order. False (with the
  // reason in GetLastErrorMsg) when the working directory does not fit the
  // base-directory buffer.
  static bool Init(plat::app::Window* pWnd);
  // UnRegAllSvr; the kernel counts as stopped afterwards (flag bit 0 clear).
  static void Uninit();
  // Updates the daemon servers.
  static void Update(float elapsed);
  // The orderly exit: quit code 1.
  static void ShutDown();

  static plat::win::WindowHandle GetMainHWND();
  static plat::app::Window* GetMainWND();

  static u32 GetFlag(unsigned bit);
  static void SetFlag(unsigned bit);
  static void ClrFlag(unsigned bit);

  static void MsgOut(SvrBase* target, const char* text);
  // Through SvrLog into the log file; a debug-only line needs the Debug setting.
  static void Log(const char* text, bool debugOnly);
  // Hands the text to the target's MsgOut; continue flag 0 then posts the
  // quit message with code -1. The source is not used.
  static bool Error(unsigned cont, SvrBase* target, const char* text, SvrBase* source = nullptr);
  static bool Error(unsigned cont, unsigned targetIndex, const char* text, SvrBase* source = nullptr);
  // Error file, then quit with -1.
  static bool CriticalError(const char* text);
  // Error file only.
  static bool WarningError(const char* text);

  // Copies at most `count` bytes (and never more than 255) and terminates.
  static void SetLastErrorMsg(const char* text, unsigned count);
  static char* GetLastErrorMsg();

  // Create runs with the parameter (its answer does not matter); a server
  // whose daemon bit is then set is updated every frame. False for null.
  static bool RegSvr(SvrBase* server, void* param);
  // Null past the end and for table rows whose server is not there.
  static SvrBase* FindSvr(unsigned index);
  static SvrBase* FindSvr(const std::string& name);
  // Destroys the server and removes it from both lists; false when it was
  // not registered.
  static bool UnRegSvr(SvrBase* server);
  static bool UnRegSvr(const std::string& name);
  // Destroys every server, last registered first, then empties the lists.
  static void UnRegAllSvr();

  static plat::app::Window* m_pWnd;  // not owned
  static u32 m_Flag;                 // bit 0: Init finished
  static std::vector<SvrBase*> m_SvrList;   // position = server index; not owned
  static std::list<SvrBase*> m_DaemonList;  // not owned
  static char m_szBaseDir[512];
  static char m_szLastErrorMsg[256];

 private:
  static void RegDaemon(SvrBase* server);
  static bool UnRegDaemon(SvrBase* server);
  static bool UnRegDaemon(const std::string& name);
  static void UnRegAllDaemon();
  static SvrBase* FindDaemon(const std::string& name);
};
