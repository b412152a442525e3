// Creating and destroying windows, the parent/child tree, z-order and hit testing.
#include <algorithm>
#include <vector>

#include "platform/win/messages.h"
#include "win/focus.h"
#include "win/message_queue.h"
#include "win/native_window.h"
#include "win/paint.h"
#include "win/timers.h"
#include "win/window_table.h"

namespace plat::win {
namespace {

// Lists the subtree with each parent before its children. A window already being destroyed is
// skipped, and so is its whole subtree.
void CollectPreOrder(WindowHandle window, std::vector<WindowHandle>* out) {
  const detail::WindowRecord* record = detail::Find(window);
  if (record == nullptr || record->destroying) return;
  out->push_back(window);
  for (WindowHandle child : record->children) CollectPreOrder(child, out);
}

std::vector<WindowHandle>* SiblingList(const detail::WindowRecord& record) {
  // A child's siblings are its parent's children; a window with no parent found shares the
  // top-level list.
  if (detail::WindowRecord* parent = detail::Find(record.parent)) return &parent->children;
  return &detail::TopLevels();
}

}  // namespace

WindowHandle CreateWindow(const WindowDesc& desc) {
  detail::ClaimUiThread();
  const bool child = (desc.style & style::kChild) != 0;
  detail::WindowRecord* parent = child ? detail::Find(desc.parent) : nullptr;
  // A child with a missing or dying parent fails before any record is made. For a window without
  // kChild, desc.parent is ignored.
  if (child && (parent == nullptr || parent->destroying)) return nullptr;

  detail::WindowRecord& record = detail::Insert();
  const WindowHandle window = record.handle;
  record.parent = child ? desc.parent : nullptr;
  record.handler = desc.handler;
  record.text = desc.title;
  record.rect = desc.rect;
  record.style = desc.style;
  record.control_id = desc.control_id;
  // Appended last, so the new window starts topmost among its siblings.
  if (parent != nullptr) {
    parent->children.push_back(window);
  } else {
    detail::TopLevels().push_back(window);
  }
  // Registered before kCreate, so the handler already receives a fully linked window.
  detail::RegisterWindow(window);

  // kCreate carries a pointer to `desc` in lparam. A return of -1 tears the window down through
  // the normal destroy path, so kDestroy and kNcDestroy are still sent.
  if (detail::Deliver(window, msg::kCreate, 0, reinterpret_cast<intptr_t>(&desc)) == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  detail::WindowRecord* created = detail::Find(window);
  // The kCreate handler may itself have destroyed the window.
  if (created == nullptr || created->destroying) return nullptr;  // its handler destroyed it
  // Only a visible top-level window gets its SDL window and activation here. A visible child does
  // neither.
  if (!child && (created->style & style::kVisible)) {
    detail::EnsureNative(*created);
    detail::ActivateTopLevel(window);
  }
  return window;
}

bool DestroyWindow(WindowHandle window) {
  detail::WindowRecord* record = detail::Find(window);
  // The destroying flag makes a second, re-entrant DestroyWindow from a handler return false.
  if (record == nullptr || record->destroying) return false;
  // The invalidation comes first, while the parent chain up to the top-level is still intact.
  detail::InvalidateChildChange(window);

  std::vector<WindowHandle> doomed;  // parent before children
  CollectPreOrder(window, &doomed);
  // Every window in the subtree is flagged before any message goes out. Handlers running during
  // kDestroy then cannot give these windows focus, capture or paint.
  for (WindowHandle w : doomed) detail::Find(w)->destroying = true;
  // Input held by the subtree is released before any kDestroy.
  detail::ReleaseInputHeldBy(window, detail::kHoldFocus | detail::kHoldCapture | detail::kHoldActivation);

  // kDestroy is sent parent first, and each window still has its children.
  for (WindowHandle w : doomed) detail::Deliver(w, msg::kDestroy, 0, 0);
  // Only the root is looked at for an SDL window, and it is looked up again after the handlers
  // have run.
  if (detail::WindowRecord* root = detail::Find(window)) detail::DestroyNative(*root);

  // Reversed pre-order puts every child before its parent.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    // Windows already gone from the table are skipped.
    if (detail::Find(*it) == nullptr) continue;
    // kNcDestroy is the last message a window receives. Its timers and registration go next, then
    // Erase frees the record.
    detail::Deliver(*it, msg::kNcDestroy, 0, 0);
    detail::KillTimersOf(*it);
    detail::ForgetWindow(*it);
    detail::Erase(*it);
  }
  return true;
}

bool IsWindow(WindowHandle window) { return detail::Find(window) != nullptr; }

void SetHandler(WindowHandle window, MessageHandler* handler) {
  if (detail::WindowRecord* record = detail::Find(window)) record->handler = handler;
}

MessageHandler* GetHandler(WindowHandle window) {
  const detail::WindowRecord* record = detail::Find(window);
  return record != nullptr ? record->handler : nullptr;
}

intptr_t DefaultHandling(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  // The default reply to kClose is to destroy the window. Every message, kClose included, returns
  // 0.
  if (message == msg::kClose) DestroyWindow(window);
  return 0;
}

WindowHandle GetParent(WindowHandle window) {
  const detail::WindowRecord* record = detail::Find(window);
  return record != nullptr ? record->parent : nullptr;
}

WindowHandle GetTopLevel(WindowHandle window) {
  const detail::WindowRecord* record = detail::Find(window);
  if (record == nullptr) return nullptr;
  while (const detail::WindowRecord* parent = detail::Find(record->parent)) record = parent;
  return record->handle;
}

uint16_t GetControlId(WindowHandle window) {
  const detail::WindowRecord* record = detail::Find(window);
  return record != nullptr ? record->control_id : 0;
}

WindowHandle GetChildById(WindowHandle parent, uint16_t control_id) {
  const detail::WindowRecord* record = detail::Find(parent);
  if (record == nullptr) return nullptr;
  for (WindowHandle child : record->children) {
    // The first match in list order, so the bottom-most child wins when ids repeat.
    if (GetControlId(child) == control_id) return child;
  }
  return nullptr;
}

std::vector<WindowHandle> GetChildren(WindowHandle parent) {
  const detail::WindowRecord* record = detail::Find(parent);
  // A copy, so the caller may create or destroy windows while walking it.
  return record != nullptr ? record->children : std::vector<WindowHandle>{};
}

uint32_t GetStyle(WindowHandle window) {
  const detail::WindowRecord* record = detail::Find(window);
  return record != nullptr ? record->style : 0;
}

void BringToTop(WindowHandle window) {
  const detail::WindowRecord* record = detail::Find(window);
  if (record == nullptr) return;
  std::vector<WindowHandle>* siblings = SiblingList(*record);
  auto it = std::find(siblings->begin(), siblings->end(), window);
  // Rotation moves the window to the end, which is the top, and keeps the others in order; for
  // example, [a,b,c] with a becomes [b,c,a]. The SDL window is not touched.
  if (it != siblings->end()) std::rotate(it, it + 1, siblings->end());
}

WindowHandle ChildFromPoint(WindowHandle root, Point client_point) {
  const detail::WindowRecord* current = detail::Find(root);
  if (current == nullptr) return nullptr;
  Point p = client_point;
  for (;;) {
    const detail::WindowRecord* hit = nullptr;
    // Children are tried topmost first. Hidden or disabled children are skipped along with
    // everything inside them.
    for (auto it = current->children.rbegin(); it != current->children.rend() && hit == nullptr; ++it) {
      const detail::WindowRecord* child = detail::Find(*it);
      const bool takes_mouse = child != nullptr && (child->style & style::kVisible) &&
                               !(child->style & style::kDisabled);
      if (takes_mouse && child->rect.Contains(p)) hit = child;
    }
    // No child takes the point, so the deepest window reached is the hit.
    if (hit == nullptr) return current->handle;
    // The point is translated into the hit child's client coordinates before descending into it.
    p = Point{p.x - hit->rect.left, p.y - hit->rect.top};
    current = hit;
  }
}

}  // namespace plat::win
