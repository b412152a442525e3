#pragma once
// Base of every world entity (buildings, map objects, trees, grass, effects,
// items, and the game's characters): identity, command, kind, name, placement
// and collision volumes, and the mouse, collision and view events. The
// virtual slot order below is shared with the game's classes.
#include <list>
#include <string>

#include "EntDesc.h"
#include "IEntity.h"
#include "IInteraction.h"
#include "Rect.h"
#include "TolmTypes.h"
#include "Vec3D.h"

class GeoBase3D;
class GeoLine3D;
class PsrIni;

class EntBase : public IEntity, public IInteraction {
 public:
  // Flag bits (numbers for GetFlag/SetFlag/ClrFlag).
  static constexpr unsigned kFlagHandedOut = 2;  // listed by the current quadtree clip
  static constexpr unsigned kFlagObstruct = 3;   // blocks the view: drawn blended
  static constexpr unsigned kFlagMouseOver = 5;
  // Kind codes (Style).
  static constexpr u32 kStyleBuilding = 1;  // also grass
  static constexpr u32 kStyleMapObj = 3;
  static constexpr u32 kStyleTree = 4;
  static constexpr u32 kStyleStaticEffect = 5;
  static constexpr u32 kStyleItem = 8;
  static constexpr unsigned kSubBVCount = 10;

  EntBase();
  EntBase(const EntBase&) = delete;
  EntBase& operator=(const EntBase&) = delete;

  void SetName(const std::string& name) override { m_strName = name; }
  std::string GetName() const override { return m_strName; }
  bool CheckName(const std::string& name) const override { return m_strName == name; }
  bool Create(void* param) override;
  void Destroy() override;
  void Reset() override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  void Log() override;
  virtual ~EntBase();
  virtual std::string GetRcCgName(unsigned short type, unsigned short subType);
  virtual void SetColor(unsigned int colour);
  virtual void SetPos(float x, float y, float z);
  virtual void SetPos(const Vec3D& v);
  virtual void AddPos(float x, float y, float z);
  virtual void AddPos(const Vec3D& v);
  virtual Vec3D GetPos();
  virtual void SetRot(float x, float y, float z);
  virtual void SetRot(const Vec3D& v);
  virtual void AddRot(float x, float y, float z);
  virtual void AddRot(const Vec3D& v);
  virtual Vec3D GetRot();
  // The ground footprint; false when the kind has none.
  virtual bool ProjectToXZPlane(Tolm::Rect* rect);
  virtual bool RayIntersect(GeoLine3D* line, Vec3D* point);
  virtual EntBase* Intersect(EntBase* other, Vec3D* point);
  virtual void ImplicitCacheLoad();

  void SetID(u32 id) { m_dwID = id; }
  u32 GetID() const { return m_dwID; }
  void SetCmd(u32 cmd) { m_dwCmd = cmd; }
  u32 GetCmd() const { return m_dwCmd; }
  void SetParam(u32 param) { m_dwParam = param; }
  u32 GetParam() const { return m_dwParam; }
  u32 GetStyle() const { return m_dwStyle; }
  u32 GetType() const { return m_dwType; }
  u32 GetSubType() const { return m_dwSubType; }
  GeoBase3D* GetMainBV() const { return m_pMainBV; }
  // Null past the tenth.
  GeoBase3D* GetSubBV(unsigned short i) const { return i < kSubBVCount ? m_pSubBV[i] : nullptr; }
  GeoBase3D* GetViewBV() const { return m_pViewBV; }

  // Nonzero when the bit (0 to 31) is set; bits beyond 31 are never set.
  u32 GetFlag(unsigned bit) const { return bit < 32 ? m_dwFlag & (1u << bit) : 0; }
  void SetFlag(unsigned bit) { m_dwFlag |= bit < 32 ? 1u << bit : 0; }
  void ClrFlag(unsigned bit) { m_dwFlag &= bit < 32 ? ~(1u << bit) : ~0u; }
  void ClrFlag() { m_dwFlag = 0; }
  u32 GetFlagWord() const { return m_dwFlag; }

  bool IsSameKind(const EntBase* other) const;
  // A prop at which a walking character stops: command 1 or 4 to 10.
  bool IsCharStopProp() const;
  bool RayIntersectMain(GeoLine3D* line, Vec3D* point);
  bool RayIntersectView(GeoLine3D* line);
  // 0: the main volume misses the shape; 1: it hits and there are no sub
  // volumes (the main volume is listed); 2: the sub volumes that hit are listed.
  u16 GetCollisionBV(GeoBase3D* shape, std::list<GeoBase3D*>* out);

  // Sound effects at the entity: played once with a nonzero count, looping with 0.
  void PlaySnd(const std::string& name, unsigned short once);
  void StopSnd(const std::string& name);

 protected:
  u32 m_dwID = 0;
  u32 m_dwFlag = 0;
  u32 m_dwCmd = 0;
  u32 m_dwParam = 0;
  u32 m_dwStyle = 0;
  u32 m_dwType = 0;
  u32 m_dwSubType = 0;
  std::string m_strName;
  Vec3D m_vPos;
  Vec3D m_vRot;
  // Not owned: they belong to the model resources they were found in (a kind
  // that creates its own frees them itself).
  GeoBase3D* m_pMainBV = nullptr;
  GeoBase3D* m_pSubBV[kSubBVCount] = {};
  GeoBase3D* m_pViewBV = nullptr;

 private:
  friend class QuadTreeNode;
  // How many quadtree leaves list this entity: one that is deleted while
  // still listed takes itself out, so no leaf keeps a dangling pointer.
  u32 m_dwQuadTreeLeaves = 0;
};
