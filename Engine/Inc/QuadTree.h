#pragma once
// Server 13: indexes the world entities of the current land on the ground
// plane (x, z) so that the game can ask for those under the screen's view.
// The nodes live in one fixed pool laid out level by level (position 1 is the
// root, 2 to 5 depth 1, 6 to 21 depth 2, ...); a node's place follows from its
// depth and its position within that depth, and no node is ever allocated.
// The lists never own their entities.
#include <vector>

#include "EntList.h"
#include "IEntity.h"
#include "Rect.h"
#include "SvrBase.h"
#include "TolmTypes.h"

class EntBase;

// Creation record of a node, and of the tree (the root) for QuadTree::Create.
struct _QuadTreeDesc {
  u16 wMaxDepth = 0;
  u16 wDepth = 0;
  u32 dwLevelPos = 0;  // 1-based position within its depth
  u32 dwPoolPos = 0;   // 1-based position in the pool
  Tolm::Rect rcArea;
};

class QuadTreeNode : public IEntity {
 public:
  QuadTreeNode();
  QuadTreeNode(const QuadTreeNode&) = delete;
  QuadTreeNode& operator=(const QuadTreeNode&) = delete;

  // Takes the record's fields; the node starts without children or entities. True.
  bool Create(void* param) override;
  // Empties the entity list (deleting nothing) and clears active; children stay linked.
  void Reset() override;
  // The area's outline on the ground, then each existing child's.
  void Render(float elapsed) override;
  virtual ~QuadTreeNode();

  // Into every leaf under this node that the entity's footprint touches;
  // false when the entity has no footprint or a child cannot be placed.
  bool Add(EntBase* entity);
  // 0: no leaf below answered 1; 1: the entity was looked for in a leaf that
  // still holds entities; 2 (leaves only): the leaf is now empty.
  u16 Remove(EntBase* entity);
  // Appends the entities of the leaves whose areas meet `rect` to `out`, each
  // once: it marks them handed out (flag bit 2), and skips those marked.
  void Clip(const Tolm::Rect& rect, EntList* out);

  EntBase* Find(unsigned int id) const { return m_Entities.Find(id); }
  size_t GetNum() const { return m_Entities.GetSize(); }
  const EntList& GetEntities() const { return m_Entities; }
  Tolm::Rect GetRc() const { return m_rcArea; }
  u16 GetDepth() const { return m_wDepth; }
  u16 GetMaxDepth() const { return m_wMaxDepth; }
  void IncDepth() { ++m_wDepth; }
  void DecDepth() { --m_wDepth; }
  bool IsLeapNode() const { return m_wDepth >= m_wMaxDepth; }
  bool Intersect(const Tolm::Rect& rect) const { return m_rcArea.Intersect(rect); }
  void SetActive(bool active) { m_bActive = active; }
  bool GetActive() const { return m_bActive; }
  QuadTreeNode* GetChild(unsigned i) const { return i < 4 ? m_pChild[i] : nullptr; }
  u32 GetLevelPos() const { return m_dwLevelPos; }
  u32 GetPoolPos() const { return m_dwPoolPos; }

  u32 GetChildRelPos(unsigned int i) const { return i + 4 * m_dwLevelPos - 3; }
  // The child's 1-based pool position; 0 (reported) when this node lies at
  // the deepest level the pool holds, or the position falls outside it.
  u32 GetChildAbsPos(unsigned int i) const;

  static void __SplitRect(Tolm::Rect* out, const Tolm::Rect& r);

 private:
  // Forgets every entity of the list, keeping each entity's count of the
  // leaves that index it right.
  void DropEntities();

  QuadTreeNode* m_pChild[4] = {};
  EntList m_Entities;
  Tolm::Rect m_rcArea;
  u16 m_wDepth = 0;
  u16 m_wMaxDepth = 0;
  u32 m_dwLevelPos = 0;
  u32 m_dwPoolPos = 0;
  bool m_bActive = false;
};

class QuadTree : public SvrBase {
 public:
  // The most nodes a tree can ask for; each tree's pool holds only the
  // positions its depth can use.
  static constexpr u32 kPoolSize = 90000;
  // The deepest level whose nodes fit in the pool (1 + 4 + ... + 4^8 = 87381
  // positions); a tree asked to go deeper keeps its leaves at this level.
  static constexpr u16 kDeepestLevel = 8;

  static QuadTree* GetInst();

  QuadTree();
  ~QuadTree() override;

  bool CheckName(const std::string&) const override { return false; }
  // With a _QuadTreeDesc: the root from its max depth and area, the pool
  // sized for that depth. Null (the kernel's registration) does nothing. True.
  bool Create(void* param) override;
  void Destroy() override;
  void Reset() override;
  void Render(float elapsed) override;
  void MsgOut(const char*) override {}

  // Null past the pool.
  QuadTreeNode* GetQTNode(unsigned int i);
  bool Add(EntBase* entity);
  u16 Remove(EntBase* entity);
  // The entities on the ground the camera shows (its rectangle at height 0).
  void Clip(EntList* out);
  // The same for a rectangle of the caller's.
  void Clip(const Tolm::Rect& rect, EntList* out);

 private:
  // Until a land makes its tree, only the root: loading the engine stays light.
  std::vector<QuadTreeNode> m_Pool;
};
