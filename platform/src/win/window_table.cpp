// The window table: records by handle, handle allocation, and message delivery.
#include "win/window_table.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace plat::win::detail {
namespace {

// `records` owns every WindowRecord. `top_levels` holds top-level windows in z-order. `next_id`
// starts at 1, so no handle is null and no handle is handed out twice.
struct Table {
  std::unordered_map<uintptr_t, std::unique_ptr<WindowRecord>> records;
  std::vector<WindowHandle> top_levels;
  uintptr_t next_id = 1;
};

// Never destroyed: window objects with static storage in the programs may
// still destroy their windows while the process exits.
Table& TheTable() {
  // Allocated once and never deleted.
  static Table* table = new Table;
  return *table;
}

// A handle is nothing but its id cast to a pointer.
uintptr_t IdOf(WindowHandle window) { return reinterpret_cast<uintptr_t>(window); }

void RemoveFrom(std::vector<WindowHandle>* list, WindowHandle window) {
  list->erase(std::remove(list->begin(), list->end(), window), list->end());
}

}  // namespace

WindowRecord* Find(WindowHandle window) {
  // Null is answered without touching the map.
  if (window == nullptr) return nullptr;
  auto& records = TheTable().records;
  auto it = records.find(IdOf(window));
  return it == records.end() ? nullptr : it->second.get();
}

WindowRecord& Insert() {
  Table& table = TheTable();
  // The post-increment gives the first window id 1.
  const uintptr_t id = table.next_id++;
  auto record = std::make_unique<WindowRecord>();
  record->handle = reinterpret_cast<WindowHandle>(id);
  // The reference is taken before ownership moves into the map. The record lives on the heap, so
  // its address survives rehashing.
  WindowRecord& result = *record;
  table.records.emplace(id, std::move(record));
  return result;
}

void Erase(WindowHandle window) {
  Table& table = TheTable();
  WindowRecord* record = Find(window);
  if (record == nullptr) return;
  // When the parent is no longer in the table, the window is removed from top_levels instead; this
  // is a no-op if it is not listed there.
  if (WindowRecord* parent = Find(record->parent)) {
    RemoveFrom(&parent->children, window);
  } else {
    RemoveFrom(&table.top_levels, window);
  }
  // This destroys the record, so any pointer from an earlier Find is dangling afterwards.
  table.records.erase(IdOf(window));
}

std::vector<WindowHandle>& TopLevels() { return TheTable().top_levels; }

intptr_t Deliver(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return 0;
  // The handler runs synchronously, with no queue, and its return value is passed straight back.
  if (record->handler != nullptr) return record->handler->HandleMessage(window, message, wparam, lparam);
  return DefaultHandling(window, message, wparam, lparam);
}

Point ClientOrigin(const WindowRecord& record) {
  // Adds each ancestor's left and top. Example: a child at (5,5) in a top-level at (100,200) gives
  // (105,205).
  Point origin{record.rect.left, record.rect.top};
  for (const WindowRecord* parent = Find(record.parent); parent != nullptr;
       parent = Find(parent->parent)) {
    origin.x += parent->rect.left;
    origin.y += parent->rect.top;
  }
  return origin;
}

bool IsSelfOrDescendant(WindowHandle window, WindowHandle ancestor) {
  for (const WindowRecord* record = Find(window); record != nullptr; record = Find(record->parent)) {
    // The window itself counts as its own descendant.
    if (record->handle == ancestor) return true;
  }
  return false;
}

}  // namespace plat::win::detail
