#pragma once
// A named, owning collection of resources, released together (all textures
// of an interface, all models of a land). Members are found by exact name,
// the first added winning; an index by case-folded name keeps lookups flat
// however large the group grows. A member is found by the name it had when it
// joined the group. A cache update marks what is asked for between its begin
// and end; its end deletes everything unmarked.
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "IEntity.h"
#include "RcBase.h"
#include "TolmTypes.h"

class RcGpInfo;

class RcGroup : public IEntity {
 public:
  RcGroup();
  explicit RcGroup(const std::string& name);
  RcGroup(const RcGroup&) = delete;
  RcGroup& operator=(const RcGroup&) = delete;

  void SetName(const std::string& name) override;
  std::string GetName() const override;
  // Groups are found by the manager's key, never by this: false.
  bool CheckName(const std::string& name) const override;
  // Takes a zero-terminated text as the name.
  bool Create(void* param) override;
  // RemoveAll; a group still in a cache update warns.
  void Destroy() override;
  virtual ~RcGroup();

  // Takes ownership; marked used during a cache update. False only for null.
  bool Add(RcBase* rc);
  // Get of every entry in order; false at the first that yields nothing.
  bool Add(const RcGpInfo* info);
  // The member of that name (its dependencies requested again), or a new one
  // of the type loaded from the file of that name; null when it cannot be made.
  RcBase* Get(const std::string& name, unsigned short type);
  RcBase* Find(const std::string& name) const;
  // The index-th member (from 0) among those of the type.
  RcBase* Find(unsigned short type, unsigned short index) const;
  // Appends Find of each entry's name (null where missing).
  void GetRcList(std::vector<RcBase*>* out, const RcGpInfo* info) const;
  bool Remove(const std::string& name);
  void RemoveAll();
  // Puts `rc` in the place of the member of its name, which is deleted; false
  // (and `rc` not taken) when there is none.
  bool Chg(RcBase* rc);

  void BeginCacheUpdate() { m_bCacheUpdate = true; }
  // Deletes every member not marked since the begin; clears the marks.
  void EndCacheUpdate();
  bool IsCacheUpdateNow() const { return m_bCacheUpdate; }
  // Answers the reused mark and clears it (nothing sets it).
  bool IsReused();

  size_t Count() const { return m_List.size(); }

 private:
  using Member = std::list<RcBase*>::iterator;
  // Members whose names fold to the same key, in order of adding (usually one).
  using Bucket = std::vector<Member>;

  const Member* FindMember(const std::string& name) const;  // null when none
  void Index(Member member);
  void Unindex(Member member);
  Member Erase(Member member);  // unindexes and unlinks; the caller deletes

  std::list<RcBase*> m_List;  // owned, in order of adding
  struct FoldedHash {
    size_t operator()(const std::string& name) const;
  };
  struct FoldedEqual {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  // Keyed by names without regard to letter case.
  std::unordered_map<std::string, Bucket, FoldedHash, FoldedEqual> m_Index;
  std::string m_strName;
  bool m_bReused = false;
  bool m_bCacheUpdate = false;
};
