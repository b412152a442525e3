// The handle table of sockets.
#include "net/socket_table.h"

#include "net/socket_errors.h"

namespace plat::net::detail {

// Allocated once and never deleted, so the table is never destroyed, even while other objects are
// torn down at exit.
SocketTable& SocketTable::Instance() {
  static auto* table = new SocketTable;
  return *table;
}

Socket SocketTable::Add(int fd) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Handles are never reused within a run, so a stale handle cannot reach a
  // newer socket.
  const Socket socket = next_;
  // Handles step by 4 from 0x100, giving 0x100, 0x104, 0x108 and so on.
  next_ += 4;
  // operator[] creates the record with its defaults: blocking, not connecting, no events
  // registered.
  records_[socket].fd = fd;
  return socket;
}

int SocketTable::Remove(Socket socket) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = records_.find(socket);
  // An unknown or already removed handle answers -1 and changes nothing.
  if (it == records_.end()) return -1;
  const int fd = it->second.fd;
  records_.erase(it);
  return fd;
}

bool SocketTable::With(Socket socket, const std::function<void(SocketRecord&)>& use) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = records_.find(socket);
  if (it == records_.end()) return false;
  // `use` runs with the lock held, so it must not call back into the table.
  use(it->second);
  return true;
}

void SocketTable::ForEachRegistered(const std::function<void(Socket, SocketRecord&)>& use) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [socket, record] : records_) {
    // Records with no events are skipped, so unregistered sockets are never polled.
    if (record.events != 0) use(socket, record);
  }
}

bool SocketTable::AnyRegistered() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& entry : records_) {
    if (entry.second.events != 0) return true;
  }
  return false;
}

int DescriptorOf(Socket socket) {
  int fd = -1;
  if (!SocketTable::Instance().With(socket, [&](SocketRecord& r) { fd = r.fd; })) {
    // The -1 answer comes from fd keeping its initial value when the lookup fails.
    SetLastError(error::kNotSocket);
  }
  return fd;
}

}  // namespace plat::net::detail
