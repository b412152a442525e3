#pragma once
// The library's state, one per process: the caller's window and handler, and
// the socket window made by InitDll and removed by ExitDll.
#include <memory>

#include "ZeltWinSock.h"
#include "base/FrameWriter.h"
#include "murrel/IBillingHandler.h"
#include "platform/app/window.h"

namespace murrel {

class BillingLibrary {
 public:
  static BillingLibrary& Instance();

  // A second start replaces the first.
  void Init(plat::app::Window* parent, IBillingHandler* handler);
  void Exit();

  void Connect(const char* ip);
  void Disconnect();
  void HostToIP(const char* host, char* out);
  void Send(base::FrameWriter frame);

  // Null before InitDll, after ExitDll and when the socket layer did not start.
  ZeltWinSock* socket_window() const { return socket_window_.get(); }

  // Tells the handler (when there is one) that an operation failed.
  void Report(std::uint16_t code);

 private:
  plat::app::Window* parent_ = nullptr;            // not owned
  plat::win::WindowHandle parent_handle_ = nullptr;
  IBillingHandler* handler_ = nullptr;             // not owned
  std::unique_ptr<ZeltWinSock> socket_window_;
};

}  // namespace murrel
