/*
 * A global quadtree over the XZ plane whose nodes live in one pool vector, with the root at index
 * 0 and 1-based pool positions. Add sends an entity down to every leaf its footprint overlaps,
 * taking child nodes from the pool as it goes, and counts its listings in m_dwQuadTreeLeaves.
 * Remove deactivates leaves left empty. Clip gathers entities from leaves overlapping a rectangle
 * and marks each with kFlagHandedOut, so an entity in several leaves is handed out once; the flag
 * must be cleared before the next clip. Create with a descriptor must run before entities are
 * added.
 */
#include "QuadTree.h"

#include <algorithm>

#include "Camera.h"
#include "EntBase.h"
#include "Kernel.h"
#include "StrHelpers.h"

namespace {
QuadTree g_QuadTree;

constexpr u32 kOutlineColour = 0xFF00FF00;
// Pool positions before the first node of each depth whose children can be placed.
constexpr u32 kLevelStart[QuadTree::kDeepestLevel] = {1, 5, 21, 85, 341, 1365, 5461, 21845};

// Positions a complete tree down to `depth` occupies: 1 + 4 + ... + 4^depth.
u32 NodesDownTo(u16 depth) {
  u32 nodes = 0;
  // For example, depth 2 gives 1 + 4 + 16 = 21 positions, which matches kLevelStart[2].
  for (u32 level = 0, width = 1; level <= depth; ++level, width *= 4) nodes += width;
  return nodes;
}
}  // namespace

// ---- QuadTreeNode

QuadTreeNode::QuadTreeNode() {
  // Flag 0 makes the node's list non-owning, so no node ever deletes an entity.
  u8 owning = 0;
  m_Entities.Create(&owning);
}

QuadTreeNode::~QuadTreeNode() = default;

// Each listed entity loses one leaf from its count, guarded at zero, before the list is emptied.
void QuadTreeNode::DropEntities() {
  for (EntBase* e : *m_Entities.GetList()) {
    if (e != nullptr && e->m_dwQuadTreeLeaves > 0) --e->m_dwQuadTreeLeaves;
  }
  m_Entities.Clear();
}

// A null param keeps the earlier area and depth fields but still drops entities, unlinks children
// and reactivates the node.
bool QuadTreeNode::Create(void* param) {
  // A reused pool node must not keep the entities of an earlier tree.
  DropEntities();
  if (param != nullptr) {
    const _QuadTreeDesc& desc = *static_cast<const _QuadTreeDesc*>(param);
    m_wMaxDepth = desc.wMaxDepth;
    m_wDepth = desc.wDepth;
    m_dwLevelPos = desc.dwLevelPos;
    m_dwPoolPos = desc.dwPoolPos;
    m_rcArea = desc.rcArea;
  }
  u8 owning = 0;
  m_Entities.Create(&owning);
  // Only the links are cleared; the pool nodes they pointed to keep their own state until they are
  // reset.
  std::fill(std::begin(m_pChild), std::end(m_pChild), nullptr);
  m_bActive = true;
  return true;
}

void QuadTreeNode::Reset() {
  DropEntities();
  m_bActive = false;
}

void QuadTreeNode::Render(float elapsed) {
  m_rcArea.Render(kOutlineColour, 0.0f);
  for (QuadTreeNode* child : m_pChild) {
    if (child != nullptr) child->Render(elapsed);
  }
}

// 0 means no slot. That happens at the deepest level or for an index over 3, both logged, or when
// the position would pass kPoolSize.
u32 QuadTreeNode::GetChildAbsPos(unsigned int i) const {
  if (m_wDepth >= QuadTree::kDeepestLevel || i >= 4) {
    Kernel::Error(1, Kernel::kLogServer, "cannot added QuadTreeNode");
    return 0;
  }
  const u32 pos = GetChildRelPos(i) + kLevelStart[m_wDepth];
  return pos <= QuadTree::kPoolSize ? pos : 0;
}

// Quarters 0 and 1 take the cz-to-bottom half and 2 and 3 the top-to-cz half; even indices are
// left, odd are right. For example, (0,0,10,10) splits at (5,5) into (0,5,5,10), (5,5,10,10),
// (0,0,5,5) and (5,0,10,5).
void QuadTreeNode::__SplitRect(Tolm::Rect* out, const Tolm::Rect& r) {
  const float cx = (r.left + r.right) * 0.5f;
  const float cz = (r.top + r.bottom) * 0.5f;
  out[0] = Tolm::Rect(r.left, cz, cx, r.bottom);
  out[1] = Tolm::Rect(cx, cz, r.right, r.bottom);
  out[2] = Tolm::Rect(r.left, r.top, cx, cz);
  out[3] = Tolm::Rect(cx, r.top, r.right, cz);
}

bool QuadTreeNode::Add(EntBase* entity) {
  if (entity == nullptr) return false;
  if (IsLeapNode()) {
    m_Entities.Add(entity);
    ++entity->m_dwQuadTreeLeaves;
    return true;
  }
  Tolm::Rect quarters[4];
  __SplitRect(quarters, m_rcArea);
  Tolm::Rect footprint;
  if (!entity->ProjectToXZPlane(&footprint)) return false;
  for (unsigned i = 0; i < 4; ++i) {
    if (!quarters[i].Intersect(footprint)) continue;
    if (m_pChild[i] == nullptr) {
      _QuadTreeDesc desc;
      desc.wMaxDepth = m_wMaxDepth;
      desc.wDepth = static_cast<u16>(m_wDepth + 1);
      desc.dwLevelPos = GetChildRelPos(i);
      desc.dwPoolPos = GetChildAbsPos(i);
      desc.rcArea = quarters[i];
      // Never link a node the pool cannot hold in its place.
      QuadTreeNode* child = desc.dwPoolPos == 0 ? nullptr : QuadTree::GetInst()->GetQTNode(desc.dwPoolPos - 1);
      // Refuses a slot that maps back to this node, which would otherwise recurse forever.
      if (child == nullptr || child == this) return false;
      m_pChild[i] = child;
      if (!child->Create(&desc)) return false;
    }
    if (!m_pChild[i]->Add(entity)) return false;
  }
  return true;
}

// A leaf answers 2 when it is left empty and 1 when it still holds entities. An inner node resets
// each child that answered 2 and answers 1 if any child still holds entities, else 0. Its own
// parent never resets it, since only 2 triggers a reset.
u16 QuadTreeNode::Remove(EntBase* entity) {
  if (IsLeapNode()) {
    if (entity != nullptr && m_Entities.Remove(entity) && entity->m_dwQuadTreeLeaves > 0) {
      --entity->m_dwQuadTreeLeaves;
    }
    return m_Entities.GetSize() == 0 ? 2 : 1;
  }
  u16 answer = 0;
  for (QuadTreeNode* child : m_pChild) {
    if (child == nullptr) continue;
    const u16 r = child->Remove(entity);
    if (r == 2) child->Reset();
    if (r == 1) answer = 1;
  }
  return answer;
}

// Only children whose area meets rect are visited, and at a leaf any entity already marked is
// skipped.
void QuadTreeNode::Clip(const Tolm::Rect& rect, EntList* out) {
  if (out == nullptr) return;
  if (!IsLeapNode()) {
    for (QuadTreeNode* child : m_pChild) {
      if (child != nullptr && child->Intersect(rect)) child->Clip(rect, out);
    }
    return;
  }
  for (EntBase* e : *m_Entities.GetList()) {
    if (e == nullptr || e->GetFlag(EntBase::kFlagHandedOut)) continue;
    out->Add(e);
    e->SetFlag(EntBase::kFlagHandedOut);
  }
}

// ---- QuadTree

QuadTree* QuadTree::GetInst() { return &g_QuadTree; }

// A one-node pool gives Add, Remove and Render a root before Create is ever called with a
// descriptor.
QuadTree::QuadTree() : m_Pool(1) { m_strName = "QuadTree"; }

// The pool's lists own nothing, so nothing is deleted with them.
QuadTree::~QuadTree() = default;

// A null param only logs and leaves the current tree as it is.
bool QuadTree::Create(void* param) {
  if (param == nullptr) {
    Kernel::Log("[QuadTree] created.", false);
    return true;
  }
  // No node of an earlier tree may stay behind, unlinked but still listing entities.
  Reset();
  _QuadTreeDesc desc = *static_cast<const _QuadTreeDesc*>(param);
  if (desc.wMaxDepth > kDeepestLevel) {
    Kernel::Log(Tolm::MakeFS("[QuadTree] depth %u kept at %u", static_cast<unsigned>(desc.wMaxDepth),
                             static_cast<unsigned>(kDeepestLevel))
                    .c_str(),
                false);
    desc.wMaxDepth = kDeepestLevel;
  }
  desc.wDepth = 0;
  desc.dwLevelPos = 1;
  desc.dwPoolPos = 1;
  // Reset has unlinked every entity, so the old nodes can go.
  const u32 nodes = NodesDownTo(desc.wMaxDepth);
  // The pool is rebuilt only when its size changes; otherwise nodes are reused, which is why
  // QuadTreeNode::Create drops old entities.
  if (m_Pool.size() != nodes) std::vector<QuadTreeNode>(nodes).swap(m_Pool);
  return m_Pool[0].Create(&desc);
}

void QuadTree::Destroy() {
  Reset();
  Kernel::Log("[QuadTree] destroyed.", false);
}

void QuadTree::Reset() {
  for (QuadTreeNode& node : m_Pool) node.Reset();
}

void QuadTree::Render(float elapsed) { m_Pool[0].Render(elapsed); }

QuadTreeNode* QuadTree::GetQTNode(unsigned int i) { return i < m_Pool.size() ? &m_Pool[i] : nullptr; }

bool QuadTree::Add(EntBase* entity) { return m_Pool[0].Add(entity); }

u16 QuadTree::Remove(EntBase* entity) { return m_Pool[0].Remove(entity); }

// Clips against the camera's ground rectangle for arguments 0.0f, 0, 0.
void QuadTree::Clip(EntList* out) { Clip(Camera::GetInst()->GetRect(0.0f, 0, 0), out); }

void QuadTree::Clip(const Tolm::Rect& rect, EntList* out) { m_Pool[0].Clip(rect, out); }
