/*
 * Builds item prototypes from the item description. Create loads the file, reads two id ranges
 * from [Public] and adds a prototype for every type and id they cover, keyed by its section name.
 * NewItem then copies a prototype into a new item that the caller owns.
 */
#include "catalogue/ItemDic.h"

#include <algorithm>

#include "EntDesc.h"
#include "Kernel.h"
#include "StrHelpers.h"

namespace {

// The largest id a u16 holds; range ends above it are cut to it.
constexpr int kIdMax = 65535;

std::string KeyOf(u16 type, u16 id) { return Tolm::MakeFS("EntItem_%u_%u", type, id); }

}  // namespace

ItemProto::~ItemProto() = default;

ItemDic::~ItemDic() { Destroy(); }

void ItemDic::Destroy() { m_Protos.clear(); }

bool ItemDic::ReadRange(const char* beginKey, const char* endKey, int* begin, int* end) {
  // Both keys must be present. The range is then clamped to 0..kIdMax, so a begin of -5 becomes 0.
  if (!m_Desc.GetValueInt(*begin, "Public", beginKey) || !m_Desc.GetValueInt(*end, "Public", endKey)) {
    Kernel::WarningError(
        Tolm::MakeFS("ItemDic: [Public] %s or %s is missing; no items of that range", beginKey, endKey).c_str());
    return false;
  }
  *begin = std::max(*begin, 0);
  *end = std::min(*end, kIdMax);
  return true;
}

bool ItemDic::Create(void* param) {
  Destroy();
  const std::string path = param != nullptr ? static_cast<const char*>(param) : "";
  if (path.empty() || !m_Desc.Load(path)) {
    Kernel::CriticalError(Tolm::_STR("ItemDic: cannot find %s", path.c_str()));
    return false;
  }
  struct Range {
    int begin = 0;
    // The default range, begin 0 and end -1, makes the id loop run zero times for a range whose
    // keys are missing.
    int end = -1;
  } ranges[2];
  if (!ReadRange("PCItemIDBegin", "PCItemIDEnd", &ranges[0].begin, &ranges[0].end)) ranges[0] = Range();
  if (!ReadRange("NPCItemIDBegin", "NPCItemIDEnd", &ranges[1].begin, &ranges[1].end)) ranges[1] = Range();
  for (u16 type = 0; type < kTypeCount; ++type) {
    for (const Range& range : ranges) {
      // Ids whose prototype Create fails are skipped. An id in both ranges is added twice, and the
      // second prototype replaces the first in the map.
      for (int id = range.begin; id <= range.end; ++id) AddProto(type, static_cast<u16>(id));
    }
  }
  return true;
}

ItemProto* ItemDic::AddProto(u16 type, u16 id) {
  _EntDesc record;
  record.Type = type;
  record.SubType = id;
  record.strGroup = kGroup;
  record.pDesc = &m_Desc;
  auto proto = std::make_unique<ItemProto>();
  if (!proto->Create(&record)) return nullptr;
  ItemProto* made = proto.get();
  m_Protos[KeyOf(type, id)] = std::move(proto);
  return made;
}

const ItemProto* ItemDic::FindProto(u16 type, u16 id) const {
  const auto found = m_Protos.find(KeyOf(type, id));
  return found != m_Protos.end() ? found->second.get() : nullptr;
}

ItemProto* ItemDic::NewItem(u16 type, u16 id, u32 rare, u8 rareFlag) const {
  const bool shared = type == EntItem::kTypeSharedProto;
  const ItemProto* proto = FindProto(type, shared ? 0 : id);
  if (proto == nullptr) return nullptr;
  auto item = std::make_unique<ItemProto>();
  // Only the EntItem part is copied from the prototype.
  static_cast<EntItem&>(*item) = *proto;
  // For the shared type the prototype was found under id 0, so the id asked for is set on the
  // copy.
  if (shared) item->SetItemID(id);
  item->SetRare(rare, rareFlag);
  return item.release();
}

s32 ItemDic::GetWeaponParm0(u16 id) {
  int value = -1;
  // A stored -1 cannot be told apart from a missing key.
  if (!m_Desc.GetValueInt(value, Tolm::MakeFS("EntItem_1_%u", id), "Parm0")) return -1;
  return value;
}
