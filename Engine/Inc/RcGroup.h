#pragma once
// A named, owning collection of resources, released together (all textures
// of an interface, all models of a land). Members are found by exact name,
// the first in the group's order winning; an index by case-folded name keeps
// lookups flat however large the group grows, and follows a member that is
// renamed. A cache update marks what is asked for between its begin and end;
// its end deletes everything unmarked.
#include <cstdint>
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
  friend class RcBase;
  using Member = std::list<RcBase*>::iterator;
  // A member as the index holds it: the resource itself, so that a lookup
  // reads it without the list's node, its place in the list, and the order
  // of that place (the list's own order, as numbers to compare).
  struct Entry {
    RcBase* rc;
    Member member;
    std::uint64_t order;
  };
  // Members whose names fold to the same hash, in the list's order: nearly
  // always one, held in the index's own node so that a lookup reads no more.
  struct Bucket {
    Entry first;
    std::vector<Entry> later;
  };

  const Entry* FindEntry(const std::string& name) const;  // null when none
  Entry* FindEntry(const std::string& name) {
    return const_cast<Entry*>(static_cast<const RcGroup*>(this)->FindEntry(name));
  }
  // Files the entry under its resource's current name, in list order.
  void Index(const Entry& entry);
  // Takes the first entry that matches out of the index, looking first under
  // `name`; false when there is none.
  template <class Match>
  bool Unindex(const std::string& name, Match match, Entry* taken);
  Member Erase(Member member);  // unindexes and unlinks; the caller deletes
  // A member's name changed from `old`: it moves to its new name's place.
  void Renamed(RcBase* rc, const std::string& old);
  void Link(RcBase* rc) { rc->m_Group.group = this; }
  static void Unlink(RcBase* rc) { rc->m_Group.group = nullptr; }

  std::list<RcBase*> m_List;  // owned, in order of adding
  // Keyed by the hash of the name without regard to letter case: the key is
  // already a hash, so the map hashes nothing and compares numbers; names
  // that fold alike (or merely share the hash) share a bucket, and a member
  // is found by its exact name within it.
  struct HashIsKey {
    size_t operator()(size_t hash) const { return hash; }
  };
  static size_t FoldedHash(const std::string& name);
  std::unordered_map<size_t, Bucket, HashIsKey> m_Index;
  std::uint64_t m_nNextOrder = 0;
  std::string m_strName;
  bool m_bReused = false;
  bool m_bCacheUpdate = false;
};
