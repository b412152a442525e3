/*
 * Builds an item from its description section "EntItem_<type>_<id>" and then keeps what the server
 * sends: stats, stack counts, bag and slot. Create or assignment from a prototype fills it. Create
 * reads the description keys and fetches models, links and textures through item_rc::Fetch.
 * Assignment copies a prototype's loaded state and makes fresh frame counters. m_Models and
 * m_Counters are parallel vectors that are always grown and cleared together, and m_pCurMdl and
 * m_pCurCounter point into them. A container item owns the items in its slots and deletes them on
 * removal.
 */
#include "EntItem.h"

#include <algorithm>

#include "AniFrameCounter.h"
#include "GeoOBB3D.h"
#include "GeoSphere3D.h"
#include "item/ItemResources.h"
#include "Kernel.h"
#include "PsrIni.h"
#include "RcBone.h"
#include "RcLink.h"
#include "RcMdl.h"
#include "RcSkin.h"
#include "RcTex.h"
#include "StrHelpers.h"
#include "SvrPlaySound.h"
#include "TexInfo.h"

namespace {

// Side lengths passed to the main box in MakeVolumes; after that the box is offset by kMainDrop on
// y.
constexpr float kMainExtent = 1.0f;
constexpr float kMainDrop = -10.0f;
// Radius of the sphere that RayIntersect tests for picking.
constexpr float kViewRadius = 2.0f;
// A hostile [Public] bound must not make every item walk billions of keys.
constexpr int kLinkBoundMax = 255;

// Returns the inclusive last index for the link loops, or -1 when the key is absent, so `t <=
// typeEnd` runs no passes. Values above 255 are cut with a warning, e.g. 1000 becomes 255, so a
// loop reads at most 256 × 256 keys. Negative values pass through unchanged and also give empty
// loops.
int LinkBound(PsrIni* desc, const char* key) {
  int bound = -1;
  if (!desc->GetValueInt(bound, "Public", key)) return -1;
  if (bound > kLinkBoundMax) {
    Kernel::WarningError(Tolm::MakeFS("[EntItem] [Public] %s = %d is cut to %d", key, bound, kLinkBoundMax).c_str());
    bound = kLinkBoundMax;
  }
  return bound;
}

// An empty name, the literal NONE and kNoSound all count as no sound, so PlaySnd and PlayUseSnd
// never call the sound server for them.
bool Silent(const std::string& sound) { return sound.empty() || sound == "NONE" || sound == EntItem::kNoSound; }

}  // namespace

// Only the style is set; the item has no description, models or volumes until Create or assignment
// from a prototype runs.
EntItem::EntItem() { m_dwStyle = kStyleItem; }

// Destroy deletes every contained item, so destroying a container frees the items in its slots
// too.
EntItem::~EntItem() { Destroy(); }

// Key shared by m_Links and m_LinkTypes, e.g. t=1, s=3 gives LINK_1_3. ReadLinks stores entries
// under this key whatever prefix the description keys carry, so lookups never see the prefix.
std::string EntItem::LinkKey(unsigned t, unsigned s) { return Tolm::MakeFS("LINK_%u_%u", t, s); }

// Built from the current type and id, so after SetItemID or a protocol setter, later reads such as
// SetRare and ReadLinks use the new section.
std::string EntItem::Section() const { return Tolm::MakeFS("EntItem_%u_%u", m_wItemType, m_wItemID); }

std::string EntItem::GetRcCgName(unsigned short, unsigned short) { return Section(); }

// Without a description this returns an empty string.
std::string EntItem::Text(const std::string& section, const std::string& key) {
  std::string value;
  if (m_pDesc != nullptr) m_pDesc->GetValueString(value, section, key);
  return value;
}

// Returns false and leaves the item untouched when the descriptor, its INI or the section's Name
// key is missing. Destroy runs only after those checks, so a failed Create keeps the item's
// earlier state.
bool EntItem::Create(void* param) {
  const _EntDesc* desc = static_cast<const _EntDesc*>(param);
  if (desc == nullptr || desc->pDesc == nullptr) return false;
  PsrIni* ini = desc->pDesc;
  const u16 type = static_cast<u16>(desc->Type);
  const u16 id = static_cast<u16>(desc->SubType);
  const std::string section = Tolm::MakeFS("EntItem_%u_%u", type, id);
  std::string name;
  if (!ini->GetValueString(name, section, "Name")) return false;
  Destroy();
  m_pDesc = ini;
  m_strGroup = desc->strGroup;
  m_wItemType = type;
  m_wItemID = id;
  m_dwType = type;
  m_dwSubType = id;
  m_strName = name;

  ini->GetValueString(m_strDetailFormat, section, "Detail");
  // value starts from the current m_nImpType, so an absent ImpType key leaves it unchanged.
  int value = m_nImpType;
  if (ini->GetValueInt(value, section, "ImpType")) m_nImpType = static_cast<s16>(value);
  value = 0;
  // A positive EnableDup makes the item stackable with that limit and starts the stack count at 1.
  // Negative values floor to 0, e.g. -3 gives limit 0 and leaves m_dwCount as it was.
  if (ini->GetValueInt(value, section, "EnableDup")) {
    m_wDupLimit = static_cast<u16>(std::max(value, 0));
    if (m_wDupLimit > 0) m_dwCount = 1;
  }
  value = 0;
  if (ini->GetValueInt(value, section, "Parm0")) m_wParm0 = static_cast<u16>(value);
  // A container uses Parm0 as its slot count. MakeSlots deletes any earlier contents first.
  if (m_wItemType == kTypeContainer) MakeSlots(m_wParm0);
  ini->GetValueString(m_strDetailTex, section, "Tex-Detail");
  value = 0;
  if (ini->GetValueInt(value, section, "Tex-Itf-X")) m_fItfX = static_cast<float>(value);
  value = 0;
  if (ini->GetValueInt(value, section, "Tex-Itf-Y")) m_fItfY = static_cast<float>(value);
  // Texture names come through Text, so a missing key passes an empty name to Fetch.
  m_pItfTex = item_rc::Fetch<RcTex>(m_strGroup, Text(section, "Tex-Itf"), RcType::kTex);
  m_pDownTex = item_rc::Fetch<RcTex>(m_strGroup, Text(section, "Tex-Down"), RcType::kTex);

  // Models are read as MDL0, MDL1 and so on up to the first missing index, so a gap ends the list.
  // AppendModel keeps a slot even for a model that fails to load, so vector indices match the key
  // numbers.
  for (unsigned i = 0;; ++i) {
    std::string model;
    if (!ini->GetValueString(model, section, Tolm::MakeFS("MDL%u", i))) break;
    AppendModel(model, std::string());
  }
  // The empty prefix reads LINK_t_s and LINKTYPE_t_s.
  ReadLinks("");
  // TexSkin_t_s and TexIndex_t_s use the same [Public] bounds as the links. Both bounds must be
  // present and non-negative for any key to be read.
  const int typeEnd = LinkBound(ini, "LinkTypeEnd");
  const int subEnd = LinkBound(ini, "LinkSubTypeEnd");
  for (int t = 0; t <= typeEnd && subEnd >= 0; ++t) {
    for (int s = 0; s <= subEnd; ++s) {
      int skin = 0;
      if (ini->GetValueInt(skin, section, Tolm::MakeFS("TexSkin_%d_%d", t, s)))
        m_TexSkins[Tolm::MakeFS("TexSkin_%d_%d", t, s)] = skin;
      int index = 0;
      if (ini->GetValueInt(index, section, Tolm::MakeFS("TexIndex_%d_%d", t, s)))
        m_TexIndices[Tolm::MakeFS("TexIndex_%d_%d", t, s)] = index;
    }
  }
  ini->GetValueString(m_strTexCg, section, "TexCg");
  // Order matters: GetSound(1) to GetSound(4) return these slots in this order. A missing key
  // stores kNoSound so that Silent skips it.
  static const char* const kSoundKeys[4] = {"DropSnd", "UseSnd", "ApplySnd", "EquipSnd"};
  for (int i = 0; i < 4; ++i) {
    if (!ini->GetValueString(m_strSounds[i], section, kSoundKeys[i])) m_strSounds[i] = kNoSound;
  }
  // Volumes are made last and placed at the current m_vPos.
  SelectFirstModel();
  MakeVolumes();
  return true;
}

// Called by Create with no prefix and by SetRare with "R". Entries are added or overwritten but
// never removed here, so SetRare clears both maps before rereading. A LINK key whose resource
// fails to load still stores its Fetch result, and Render_Advance checks that for null.
void EntItem::ReadLinks(const char* prefix) {
  const std::string section = Section();
  const int typeEnd = LinkBound(m_pDesc, "LinkTypeEnd");
  const int subEnd = LinkBound(m_pDesc, "LinkSubTypeEnd");
  for (int t = 0; t <= typeEnd && subEnd >= 0; ++t) {
    for (int s = 0; s <= subEnd; ++s) {
      const std::string key = LinkKey(static_cast<unsigned>(t), static_cast<unsigned>(s));
      int linkType = 0;
      if (m_pDesc->GetValueInt(linkType, section, Tolm::MakeFS("%sLINKTYPE_%d_%d", prefix, t, s))) m_LinkTypes[key] = linkType;
      std::string link;
      if (m_pDesc->GetValueString(link, section, Tolm::MakeFS("%sLINK_%d_%d", prefix, t, s)))
        m_Links[key] = item_rc::Fetch<RcLink>(m_strGroup, link, RcType::kLink);
    }
  }
}

// Always pushes exactly one entry onto each of m_Models and m_Counters, a null model with a null
// counter if loading fails, so ChgShape can index both with one number. The counter is reset to
// the bone's frame count, or 0 without a bone. alphaKey is non-empty only from SetRare. When that
// key exists and the model has a skin, alpha is switched on with the value cast to u8, e.g. 300
// becomes 44.
void EntItem::AppendModel(const std::string& name, const std::string& alphaKey) {
  RcMdl* model = item_rc::Fetch<RcMdl>(m_strGroup, name, RcType::kMdl);
  std::unique_ptr<AniFrameCounter> counter;
  if (model != nullptr) {
    counter = std::make_unique<AniFrameCounter>();
    counter->Reset(model->GetBone() != nullptr ? model->GetBone()->GetAniFrame() : 0u, kCounterRate);
    int alpha = 0;
    if (!alphaKey.empty() && m_pDesc->GetValueInt(alpha, Section(), alphaKey) && model->GetSkin() != nullptr) {
      model->GetSkin()->SetBAlpha(true);
      model->GetSkin()->SetAlpha(static_cast<u8>(alpha));
    }
  }
  m_Models.push_back(model);
  m_Counters.push_back(std::move(counter));
}

// The current model and counter are nulled because they point into the vectors just emptied.
void EntItem::ClearModels() {
  m_Models.clear();
  m_Counters.clear();
  m_pCurMdl = nullptr;
  m_pCurCounter = nullptr;
}

// Index 0 may hold a null model if MDL0 failed to load. Callers such as Render_Advance check for
// null.
void EntItem::SelectFirstModel() {
  m_pCurMdl = m_Models.empty() ? nullptr : m_Models.front();
  m_pCurCounter = m_Counters.empty() ? nullptr : m_Counters.front().get();
}

// The raw m_pMainBV and m_pViewBV alias the owned volumes, so both pairs are always set together.
void EntItem::MakeVolumes() {
  m_pOwnMainBV = std::make_unique<GeoOBB3D>();
  m_pOwnMainBV->Set(kMainExtent, kMainExtent, kMainExtent);
  m_pOwnMainBV->AddOffset(0.0f, kMainDrop, 0.0f);
  m_pOwnViewBV = std::make_unique<GeoSphere3D>();
  m_pOwnViewBV->SetRad(kViewRadius);
  m_pOwnViewBV->AddOffset(0.0f, 0.0f, 0.0f);
  m_pMainBV = m_pOwnMainBV.get();
  m_pViewBV = m_pOwnViewBV.get();
  PlaceVolumes();
}

void EntItem::PlaceVolumes() {
  // An item whose Create failed has no volumes; placing it only moves it.
  if (m_pMainBV != nullptr) m_pMainBV->SetPos(m_vPos);
  if (m_pViewBV != nullptr) m_pViewBV->SetPos(m_vPos);
}

// Existing contents are deleted before resizing so no item leaks. A count of 0 leaves no free
// slot, and AddItem then returns -1.
void EntItem::MakeSlots(u16 count) {
  RemoveAllItems();
  m_Contents.assign(count, nullptr);
}

// The raw volume pointers are nulled before the owned volumes are freed, so they never point at
// freed objects. The description, names, stats, TexSkin and TexIndex maps are left as they were.
void EntItem::Destroy() {
  m_pCharTex.reset();
  m_pMainBV = nullptr;
  m_pViewBV = nullptr;
  m_pOwnMainBV.reset();
  m_pOwnViewBV.reset();
  ClearModels();
  m_Links.clear();
  m_LinkTypes.clear();
  m_pCurLink = nullptr;
  RemoveAllItems();
}

// Copies a prototype's description-derived state, but not its contents: a container gets fresh
// empty slots. Model and link pointers are shared with the prototype. Each model gets its own new
// frame counter, and unlike AppendModel no skin alpha is set. Position, bag, slot and item count
// stay this item's own, and the volumes are rebuilt at that position.
EntItem& EntItem::operator=(const EntItem& proto) {
  if (&proto == this) return *this;
  Destroy();
  m_pDesc = proto.m_pDesc;
  m_strGroup = proto.m_strGroup;
  m_wItemType = proto.m_wItemType;
  m_wItemID = proto.m_wItemID;
  m_dwType = proto.m_dwType;
  m_dwSubType = proto.m_dwSubType;
  m_strName = proto.m_strName;
  m_strDetailFormat = proto.m_strDetailFormat;
  m_nImpType = proto.m_nImpType;
  m_wDupLimit = proto.m_wDupLimit;
  m_wParm0 = proto.m_wParm0;
  // Destroy has already deleted the old contents. Clearing the slots also leaves a non-container
  // with none.
  m_Contents.clear();
  if (m_wItemType == kTypeContainer) MakeSlots(m_wParm0);
  m_strDetailTex = proto.m_strDetailTex;
  m_pItfTex = proto.m_pItfTex;
  m_fItfX = proto.m_fItfX;
  m_fItfY = proto.m_fItfY;
  m_pDownTex = proto.m_pDownTex;
  for (RcMdl* model : proto.m_Models) {
    std::unique_ptr<AniFrameCounter> counter;
    if (model != nullptr) {
      counter = std::make_unique<AniFrameCounter>();
      counter->Reset(model->GetBone() != nullptr ? model->GetBone()->GetAniFrame() : 0u, kCounterRate);
    }
    m_Models.push_back(model);
    m_Counters.push_back(std::move(counter));
  }
  m_Links = proto.m_Links;
  m_LinkTypes = proto.m_LinkTypes;
  m_TexSkins = proto.m_TexSkins;
  m_TexIndices = proto.m_TexIndices;
  m_strTexCg = proto.m_strTexCg;
  for (int i = 0; i < 4; ++i) m_strSounds[i] = proto.m_strSounds[i];
  m_wDefense = proto.m_wDefense;
  m_wDetailValue = proto.m_wDetailValue;
  m_byJobMask = proto.m_byJobMask;
  m_dwSpeed = proto.m_dwSpeed;
  m_dwCount = proto.m_dwCount;
  m_dwDiceType = proto.m_dwDiceType;
  m_dwDiceBonus = proto.m_dwDiceBonus;
  m_byCoverType = proto.m_byCoverType;
  m_wStat1 = proto.m_wStat1;
  m_wStat2 = proto.m_wStat2;
  m_wRange = proto.m_wRange;
  m_wPrice = proto.m_wPrice;
  MakeVolumes();
  SelectFirstModel();
  return *this;
}

// Does nothing each frame; animation advances in Render_Advance.
bool EntItem::Update(float, void*) { return true; }

// Keeps both id fields in step; Section() follows the new id.
void EntItem::SetItemID(u16 id) {
  m_wItemID = id;
  m_dwSubType = id;
}

// Protocol setters.

void EntItem::OnProtocolMainInterfaceInventoryData(unsigned short count, unsigned short type, unsigned short id,
                                                   unsigned short index, unsigned short, unsigned char bag) {
  // The count goes to both the stack count and the item count. The job mask is cleared until
  // ItemDetail sets it, and until then GetDetailName shows only the name.
  m_dwCount = count;
  m_wItemCount = count;
  m_wItemType = type;
  m_dwType = type;
  SetItemID(id);
  m_wItemIndex = index;
  m_byBagNumber = bag;
  m_byJobMask = 0;
}

void EntItem::OnProtocolMainInterfaceItemDetail(unsigned short, unsigned short, unsigned char, unsigned short,
                                                unsigned short defense, unsigned short detailValue,
                                                unsigned char jobMask, unsigned int speed, unsigned char count,
                                                unsigned char diceType, unsigned char*, unsigned char coverType,
                                                unsigned short stat1, unsigned short stat2, unsigned char,
                                                unsigned short range, unsigned short, unsigned char, unsigned char,
                                                unsigned char diceBonus) {
  m_wDefense = defense;
  m_wDetailValue = detailValue;
  m_byJobMask = jobMask;
  m_dwSpeed = speed;
  // A stackable item keeps its locally tracked stack count. Otherwise the packet's 8-bit count is
  // stored, and GetDetailName shows it as the dice count N in NdM.
  if (!IsDupItem()) m_dwCount = count;
  m_dwDiceType = diceType;
  m_byCoverType = coverType;
  m_wStat1 = stat1;
  m_wStat2 = stat2;
  m_wRange = range;
  m_dwDiceBonus = diceBonus;
}

void EntItem::OnProtocolCommerceBuy(unsigned short count, unsigned short type, unsigned short id, unsigned char*,
                                    unsigned short price, unsigned char diceType, unsigned char dupCount,
                                    unsigned short defense, unsigned char, unsigned char, unsigned short stat1,
                                    unsigned short stat2) {
  // Unlike ItemDetail, this sets the stack count from dupCount whether or not the item stacks.
  m_bGrouped = true;
  m_wItemCount = count;
  m_wItemType = type;
  m_dwType = type;
  SetItemID(id);
  m_wPrice = price;
  m_dwDiceType = diceType;
  m_dwCount = dupCount;
  m_wDefense = defense;
  m_wStat1 = stat1;
  m_wStat2 = stat2;
}

// Stacking and rules.

u32 EntItem::IncDupNum(unsigned char n) {
  // Counted in 32 bits: a 16-bit signed sum would turn negative above 32767
  // and slip under the limit.
  const u32 sum = m_dwCount + n;
  // The result is clamped to the limit: count 250, limit 255 and n = 10 give 260, which is cut to
  // 255. A limit of 0 always gives 0.
  m_dwCount = sum > m_wDupLimit ? m_wDupLimit : sum;
  return m_dwCount;
}

u32 EntItem::DecDupNum(unsigned char n) {
  // The count floors at 0 instead of wrapping, e.g. 3 − 5 gives 0.
  m_dwCount = m_dwCount > n ? m_dwCount - n : 0;
  return m_dwCount;
}

u16 EntItem::IncItemCount() {
  // Saturates at kItemCountMax; DecItemCount below likewise stops at 0.
  if (m_wItemCount < kItemCountMax) ++m_wItemCount;
  return m_wItemCount;
}

u16 EntItem::DecItemCount() {
  if (m_wItemCount > 0) --m_wItemCount;
  return m_wItemCount;
}

bool EntItem::IsEnableEquip(unsigned char jobBits, int valueA, int valueB, unsigned short level) const {
  // Every bit of jobBits must be set in the item's mask: mask 0x05 passes for jobBits 0x04 but
  // fails for 0x06. jobBits 0 always passes that test. The two values are checked against the stat
  // requirements, and level against m_byLevelLimit from SetRare.
  return (m_byJobMask & jobBits) == jobBits && valueA >= m_wStat1 && valueB >= m_wStat2 && level >= m_byLevelLimit;
}

// Contents.

int EntItem::AddItem(EntItem* item) {
  // Takes the first empty slot. Returns -1 for a null item or a full container.
  if (item == nullptr) return -1;
  for (size_t slot = 0; slot < m_Contents.size(); ++slot) {
    if (m_Contents[slot] == nullptr) return InsItem(static_cast<unsigned>(slot), item);
  }
  return -1;
}

int EntItem::InsItem(unsigned int slot, EntItem* item) {
  // Refuses an occupied slot rather than overwriting it. The container then owns the item:
  // RemoveItem and RemoveAllItems delete it.
  if (item == nullptr || slot >= m_Contents.size() || m_Contents[slot] != nullptr) return -1;
  m_Contents[slot] = item;
  item->SetSlotIndex(slot);
  return static_cast<int>(slot);
}

// Deletes the item and returns true even when the slot was already empty.
bool EntItem::RemoveItem(unsigned int slot) {
  if (slot >= m_Contents.size()) return false;
  delete m_Contents[slot];
  m_Contents[slot] = nullptr;
  return true;
}

// Hands ownership back to the caller: the slot is emptied without deleting, so the caller must
// delete or reinsert the item.
EntItem* EntItem::GetItem(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= m_Contents.size()) return nullptr;
  EntItem* item = m_Contents[static_cast<size_t>(slot)];
  m_Contents[static_cast<size_t>(slot)] = nullptr;
  return item;
}

// Unlike GetItem, the item stays in its slot and stays owned by the container.
EntItem* EntItem::FindItem(unsigned int slot) const { return slot < m_Contents.size() ? m_Contents[slot] : nullptr; }

// Matches are appended, and the return value is out's whole size, including entries it held before
// the call.
unsigned int EntItem::FindItem_AsKind(unsigned int type, unsigned int id, unsigned int index,
                                      std::vector<EntItem*>* out) const {
  if (out == nullptr) return 0;
  for (EntItem* item : m_Contents) {
    if (item != nullptr && item->GetType() == type && item->GetSubType() == id && item->GetItemIndex() == index)
      out->push_back(item);
  }
  return static_cast<unsigned>(out->size());
}

unsigned int EntItem::GetConItemCount() const {
  return static_cast<unsigned>(std::count_if(m_Contents.begin(), m_Contents.end(), [](EntItem* i) { return i; }));
}

// Deletes each item but keeps the number of slots.
void EntItem::RemoveAllItems() {
  for (EntItem*& item : m_Contents) {
    delete item;
    item = nullptr;
  }
}

// Shapes and links.

bool EntItem::ChgShape(unsigned int model, unsigned int link) {
  // One index picks both model and counter. The link key pairs that index with link, and an absent
  // link leaves no current link. m_wCurLinkType is not changed here, unlike in ChgLinkShape.
  if (model >= m_Models.size()) return false;
  m_pCurMdl = m_Models[model];
  m_pCurCounter = m_Counters[model].get();
  const auto found = m_Links.find(LinkKey(model, link));
  m_pCurLink = found != m_Links.end() ? found->second : nullptr;
  return true;
}

RcMdl* EntItem::ChgMdlShape(unsigned short model) {
  if (model >= m_Models.size()) return nullptr;
  m_pCurMdl = m_Models[model];
  m_pCurCounter = m_Counters[model].get();
  return m_pCurMdl;
}

// As a side effect this also replaces the current link.
unsigned short EntItem::GetLinkType(unsigned short t, unsigned short s) {
  ChgLinkShape(t, s);
  return m_wCurLinkType;
}

// A missing key gives a null link and link type 0.
RcLink* EntItem::ChgLinkShape(unsigned short t, unsigned short s) {
  const std::string key = LinkKey(t, s);
  const auto link = m_Links.find(key);
  m_pCurLink = link != m_Links.end() ? link->second : nullptr;
  const auto type = m_LinkTypes.find(key);
  m_wCurLinkType = type != m_LinkTypes.end() ? static_cast<u16>(type->second) : 0;
  return m_pCurLink;
}

// Returns -1 when absent. Create writes these keys with %d and they are read with %u, which give
// the same text for non-negative indices.
int EntItem::GetTexSkin(unsigned int t, unsigned int s) const {
  const auto found = m_TexSkins.find(Tolm::MakeFS("TexSkin_%u_%u", t, s));
  return found != m_TexSkins.end() ? found->second : -1;
}

int EntItem::GetTexIndex(unsigned int t, unsigned int s) const {
  const auto found = m_TexIndices.find(Tolm::MakeFS("TexIndex_%u_%u", t, s));
  return found != m_TexIndices.end() ? found->second : -1;
}

// Placement and picking.

void EntItem::SetPos(float x, float y, float z) { SetPos(Vec3D(x, y, z)); }

// SetPos raises y by kGroundRaise, while AddPos moves by exactly v, so the raise is applied once
// per SetPos.
void EntItem::SetPos(const Vec3D& v) {
  m_vPos = Vec3D(v.x, v.y + kGroundRaise, v.z);
  PlaceVolumes();
}

void EntItem::AddPos(float x, float y, float z) { AddPos(Vec3D(x, y, z)); }

void EntItem::AddPos(const Vec3D& v) {
  m_vPos += v;
  PlaceVolumes();
}

// Returns false when there is no main volume, as before Create.
bool EntItem::ProjectToXZPlane(Tolm::Rect* rect) {
  if (m_pMainBV == nullptr || rect == nullptr) return false;
  m_pMainBV->ProjectToXZPlane(rect);
  return true;
}

// Picking tests the view sphere, not the main box.
bool EntItem::RayIntersect(GeoLine3D* line, Vec3D* point) {
  return m_pViewBV != nullptr && line != nullptr && m_pViewBV->IntersectLine(line, point);
}

// Only sets the flag. Render clears all flags with ClrFlag, so hover must be reported again before
// each Render.
void EntItem::OnCurserOver(bool over, u32, u32) {
  if (over) SetFlag(kFlagMouseOver);
}

// Marks each loaded model, link and the two interface textures as used; null entries from failed
// loads are skipped.
void EntItem::ImplicitCacheLoad() {
  for (RcMdl* model : m_Models) {
    if (model != nullptr) model->Used(true);
  }
  for (auto& link : m_Links) {
    if (link.second != nullptr) link.second->Used(true);
  }
  if (m_pItfTex != nullptr) m_pItfTex->Used(true);
  if (m_pDownTex != nullptr) m_pDownTex->Used(true);
}

// Sounds.

const std::string& EntItem::GetSound(unsigned short which) const {
  // 1-based: 1 DropSnd, 2 UseSnd, 3 ApplySnd, 4 EquipSnd. Any other value returns a static
  // kNoSound string, which Silent treats as no sound.
  static const std::string none = kNoSound;
  return (which >= 1 && which <= 4) ? m_strSounds[which - 1] : none;
}

void EntItem::PlaySnd(unsigned short which) {
  const std::string& sound = GetSound(which);
  if (!Silent(sound)) SvrPlaySound::GetInst()->PlaySound(sound, 1, 0);
}

// The float argument is ignored; the volume is set for the use sound, which is then played.
void EntItem::PlayUseSnd(float) {
  const std::string& sound = GetSound(2);
  if (Silent(sound)) return;
  SvrPlaySound::GetInst()->SetVolume(sound, 0, 0);
  SvrPlaySound::GetInst()->PlaySound(sound, 1, 0);
}

void EntItem::OnChgSlot(unsigned int bag, unsigned int slot) {
  // The bag number is cut to 8 bits.
  m_byBagNumber = static_cast<u8>(bag);
  m_dwSlotIndex = slot;
}
