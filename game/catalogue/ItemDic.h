#pragma once
// The item catalogue: one prototype ItemProto for every item type (0 to 18)
// and id of the [Public] ranges PCItemIDBegin..PCItemIDEnd and
// NPCItemIDBegin..NPCItemIDEnd that has a section "EntItem_<type>_<id>" in
// the item description. Every item the game shows is a NewItem copy of a
// prototype; type 14 has a single prototype (id 0) whose copies carry the
// id asked for.
#include <map>
#include <memory>
#include <string>

#include "EntItem.h"
#include "IEntity.h"
#include "PsrIni.h"

class ItemProto : public EntItem {
 public:
  ~ItemProto() override;
};

class ItemDic : public IEntity {
 public:
  static constexpr const char* kGroup = "EntItem";
  static constexpr u16 kTypeCount = 19;

  ItemDic() = default;
  ItemDic(const ItemDic&) = delete;
  ItemDic& operator=(const ItemDic&) = delete;
  virtual ~ItemDic();

  // `param`: the description file's name as a zero-terminated text.
  bool Create(void* param) override;
  void Destroy() override;

  ItemProto* AddProto(u16 type, u16 id);
  // A new item (the caller owns it) copied from the prototype, with its
  // rarity set; null when there is no prototype.
  ItemProto* NewItem(u16 type, u16 id, u32 rare, u8 rareFlag) const;
  // "Parm0" of weapon id (section "EntItem_1_<id>"), or -1.
  s32 GetWeaponParm0(u16 id);

  size_t Count() const { return m_Protos.size(); }
  const ItemProto* FindProto(u16 type, u16 id) const;
  PsrIni& GetDesc() { return m_Desc; }

 private:
  // The range [begin, end] of two [Public] keys; false (with a warning) when
  // either is absent.
  bool ReadRange(const char* beginKey, const char* endKey, int* begin, int* end);

  PsrIni m_Desc;
  std::map<std::string, std::unique_ptr<ItemProto>> m_Protos;
};
