#pragma once
// What resources share with the device that made them: its lock, and a way
// to tell it that a resource is gone (it may hold a GL copy of it or have it
// bound).
#include <mutex>

namespace plat::gfx {
class Texture;
class VertexBuffer;
class IndexBuffer;

namespace detail {

class ResourceWatcher {
 public:
  virtual ~ResourceWatcher() = default;
  // Called under the link's lock.
  virtual void OnTextureDestroyed(const Texture* texture) = 0;
  virtual void OnVertexBufferDestroyed(const VertexBuffer* buffer) = 0;
  virtual void OnIndexBufferDestroyed(const IndexBuffer* buffer) = 0;
};

struct DeviceLink {
  std::recursive_mutex mutex;
  ResourceWatcher* watcher = nullptr;  // the device; null once it is gone
};

// Locks the link when there is one.
class LinkLock {
 public:
  explicit LinkLock(DeviceLink* link) : link_(link) {
    if (link_ != nullptr) link_->mutex.lock();
  }
  ~LinkLock() {
    if (link_ != nullptr) link_->mutex.unlock();
  }
  LinkLock(const LinkLock&) = delete;
  LinkLock& operator=(const LinkLock&) = delete;

 private:
  DeviceLink* link_;
};

}  // namespace detail
}  // namespace plat::gfx
