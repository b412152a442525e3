#pragma once
// A list of entities, used by the quadtree's leaves, the terrain and the
// game. It owns (deletes) its entities unless made non-owning; whoever deletes
// an entity that a non-owning list holds removes it from the list first.
#include <list>
#include <memory>
#include <string>

#include "IEntity.h"
#include "TolmTypes.h"

class EntBase;
class GeoLine3D;

class EntList : public IEntity {
 public:
  EntList();
  explicit EntList(const std::string& name);
  EntList(const EntList&) = delete;
  EntList& operator=(const EntList&) = delete;

  void SetName(const std::string& name) override { m_strName = name; }
  std::string GetName() const override { return m_strName; }
  bool CheckName(const std::string& name) const override { return m_strName == name; }
  // The parameter points to one byte: 1 owning, 0 not. True.
  bool Create(void* param) override;
  void Destroy() override;
  // Each entity's flag word becomes 0; an owning list deletes them; empty.
  void Reset() override;
  // Every entity's Update in order; true whatever they answer.
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  virtual ~EntList();
  virtual EntBase* Add(EntBase* entity);
  // The first entry that is the entity, has the ID, or accepts the name;
  // deleted when owning. True when one was found.
  virtual bool Remove(EntBase* entity);
  virtual bool Remove(unsigned int id);
  virtual bool Remove(const std::string& name);
  // Deletes every entity when owning, then empties the list.
  virtual void RemoveAll();

  // Empties the list without deleting.
  void Clear() { m_pList->clear(); }
  EntBase* Find(const std::string& name) const;
  EntBase* Find(unsigned int id) const;
  size_t GetSize() const { return m_pList->size(); }
  std::list<EntBase*>* GetList() { return m_pList.get(); }
  bool IsOwning() const { return m_byOwning != 0; }
  // The first entity (after its Update(0, null) places it) that the line hits.
  EntBase* RayIntersect(GeoLine3D* line);

 private:
  template <class Match>
  bool RemoveFirst(Match match);
  void Drop(EntBase* entity);

  std::unique_ptr<std::list<EntBase*>> m_pList;
  std::string m_strName;
  u8 m_byOwning = 1;
};
