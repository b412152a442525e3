#pragma once
// The process's sockets: handle to descriptor and event registration. Every
// access holds the table's lock for a short, non-blocking moment.
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "platform/net/socket.h"

namespace plat::net::detail {

struct SocketRecord {
  int fd = -1;
  bool blocking = true;
  bool connecting = false;  // a non-blocking connect is under way
  // Registration.
  win::WindowHandle window = nullptr;
  uint32_t message = 0;
  uint32_t events = 0;
  // Event state, as the Windows socket layer keeps it.
  bool read_posted = false;   // a kRead waits for its Receive
  bool write_armed = false;   // the next room to send posts kWrite
  bool close_posted = false;  // kClose went out
  // A connection that stood and broke before anyone looked: reading the
  // connect outcome took the error, so the close event brings it back.
  int broken_error = 0;
};

class SocketTable {
 public:
  static SocketTable& Instance();

  Socket Add(int fd);
  // Forgets the socket; answers its descriptor (-1 when unknown).
  int Remove(Socket socket);
  // Runs `use` on the record under the lock; false when the socket is unknown.
  bool With(Socket socket, const std::function<void(SocketRecord&)>& use);
  // Runs `use` on every registered record under the lock.
  void ForEachRegistered(const std::function<void(Socket, SocketRecord&)>& use);
  bool AnyRegistered();

 private:
  std::mutex mutex_;
  std::unordered_map<Socket, SocketRecord> records_;
  Socket next_ = 0x100;
};

// The descriptor of a known socket, or -1 with the last error set.
int DescriptorOf(Socket socket);

}  // namespace plat::net::detail
