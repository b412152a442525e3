#pragma once
// The game's item (style 8): lies on the ground as a camera-facing square,
// sits in a bag, bank or shop slot, is worn on a character's bone, stacks,
// or holds other items (a container, item type 12). Everything about a kind
// comes from its section "EntItem_<type>_<id>" of the item description; the
// server fills the instance values through the three protocol setters.
//
// Rarity and tooltip: SetRare reads the grade's values and swaps models,
// links and pictures; GetDetailName builds the tooltip from the section's
// detail format through the checked data formatter (a hostile format loses
// its bad conversions, with a warning, and never overflows).
//
// Ownership: models, links and textures belong to their resource groups;
// the item owns its frame counters, its two volumes and its contents.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EntBase.h"
#include "ISlotItem.h"
#include "Mat4x4.h"
#include "TolmTypes.h"

class AniFrameCounter;
class GeoOBB3D;
class GeoSphere3D;
class RcLink;
class RcMdl;
class RcTex;
namespace Tolm {
struct TexInfo;
}

class EntItem : public EntBase, public ISlotItem {
 public:
  // Item types the rules tell apart.
  static constexpr u16 kTypeContainer = 12;
  static constexpr u16 kTypeSharedProto = 14;
  // The kinds whose effect update marks are kept.
  static constexpr u16 kMarkedTypes = 20;
  static constexpr u16 kMarkedIds = 2000;
  static constexpr u16 kItemCountMax = 65534;
  static constexpr u8 kBankSlotNone = 200;
  static constexpr u16 kRangeDefault = 8;
  static constexpr float kCounterRate = 30.0f;
  static constexpr float kGroundRaise = 2.0f;
  static constexpr float kGroundHalfSize = 3.5f;
  static constexpr float kNameDrop = 5.0f;
  static constexpr u32 kGroundColour = 0xFFFFFFFF;
  static constexpr u32 kHoverColour = 0xFFF57D7D;
  static constexpr u32 kNameColour = 0xFFFFFFFF;
  static constexpr const char* kNoSound = "None";

  EntItem();
  ~EntItem() override;
  EntItem(const EntItem&) = delete;
  // Makes this item a copy of a prototype (contents are not copied; a
  // container gets its own empty slots).
  EntItem& operator=(const EntItem& proto);

  // EntBase slots.
  bool Create(void* param) override;
  void Destroy() override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  std::string GetRcCgName(unsigned short type, unsigned short subType) override;
  using EntBase::AddPos;
  using EntBase::SetPos;
  void SetPos(float x, float y, float z) override;
  void SetPos(const Vec3D& v) override;
  void AddPos(float x, float y, float z) override;
  void AddPos(const Vec3D& v) override;
  bool ProjectToXZPlane(Tolm::Rect* rect) override;
  bool RayIntersect(GeoLine3D* line, Vec3D* point) override;
  void ImplicitCacheLoad() override;
  // New slots.
  // Draws the item worn: link (t, s + 2 * side) times the bone matrix.
  virtual void Render_Advance(unsigned short t, unsigned short s, Mat4x4* bone, unsigned int colour,
                              unsigned char side, float elapsed);
  // The rare grade's effect at the matrix Render_Advance last computed.
  virtual void Render_Eff(float elapsed);
  virtual void OnProtocolMainInterfaceInventoryData(unsigned short count, unsigned short type, unsigned short id,
                                                    unsigned short index, unsigned short unused, unsigned char bag);
  virtual void OnProtocolMainInterfaceItemDetail(unsigned short a1, unsigned short a2, unsigned char a3,
                                                 unsigned short a4, unsigned short defense,
                                                 unsigned short detailValue, unsigned char jobMask,
                                                 unsigned int speed, unsigned char count, unsigned char diceType,
                                                 unsigned char* a11, unsigned char coverType, unsigned short stat1,
                                                 unsigned short stat2, unsigned char a15, unsigned short range,
                                                 unsigned short a17, unsigned char a18, unsigned char a19,
                                                 unsigned char diceBonus);
  virtual void OnProtocolCommerceBuy(unsigned short count, unsigned short type, unsigned short id,
                                     unsigned char* a4, unsigned short price, unsigned char diceType,
                                     unsigned char dupCount, unsigned short defense, unsigned char a9,
                                     unsigned char a10, unsigned short stat1, unsigned short stat2);

  // IInteraction.
  void OnCollide(EntBase*, GeoBase3D*, Vec3D*) override {}
  void OnClicked(u16, u16, u32, u32) override {}
  void OnCurserOver(bool over, u32 x, u32 y) override;
  void OnObstructFOV() override {}

  // Stacking.
  bool IsDupItem() override { return m_wDupLimit > 0; }
  bool IsFullOfDupItem() const { return m_dwCount >= m_wDupLimit; }
  void SetDupNum(unsigned char n) { m_dwCount = n; }
  u8 GetDupNum() override { return static_cast<u8>(m_dwCount); }
  // The new count, capped at the stack limit.
  u32 IncDupNum(unsigned char n);
  // The new count, never below 0.
  u32 DecDupNum(unsigned char n);
  u16 IncItemCount();
  u16 DecItemCount();
  u16 GetDupLimit() const { return m_wDupLimit; }

  // Rules.
  bool IsRangedWeapon() const { return m_wParm0 == 4 || m_wParm0 == 5; }
  float EffRange() const { return static_cast<float>(m_wRange); }
  bool IsAtkEnableRange(float distance) const { return static_cast<float>(m_wRange) >= distance; }
  bool IsEnableEquip(unsigned char jobBits, int valueA, int valueB, unsigned short level) const;
  bool IsImpType() const { return m_nImpType >= 0; }

  // Contents of a container.
  int AddItem(EntItem* item);
  int InsItem(unsigned int slot, EntItem* item);
  bool RemoveItem(unsigned int slot);
  // Takes the item out of its slot (not deleted); null for an empty or absent slot.
  EntItem* GetItem(int slot);
  EntItem* FindItem(unsigned int slot) const;
  unsigned int FindItem_AsKind(unsigned int type, unsigned int id, unsigned int index,
                               std::vector<EntItem*>* out) const;
  const std::vector<EntItem*>& GetItemVec() const { return m_Contents; }
  unsigned int GetConItemCount() const;
  void RemoveAllItems();

  // Shapes and links.
  bool ChgShape(unsigned int model, unsigned int link);
  RcMdl* ChgMdlShape(unsigned short model);
  int TotalShape() const { return static_cast<int>(m_Models.size()); }
  int TotalMdlShape() const { return static_cast<int>(m_Models.size()); }
  unsigned short GetLinkType(unsigned short t, unsigned short s);
  RcLink* ChgLinkShape(unsigned short t, unsigned short s);
  int GetTexSkin(unsigned int t, unsigned int s) const;
  int GetTexIndex(unsigned int t, unsigned int s) const;
  RcMdl* GetCurMdl() const { return m_pCurMdl; }
  RcLink* GetCurLink() const { return m_pCurLink; }
  u16 GetCurLinkType() const { return m_wCurLinkType; }

  // Sounds: 1 drop, 2 use, 3 apply, 4 equip.
  void PlaySnd(unsigned short which);
  void PlayUseSnd(float);

  // Rarity and tooltip.
  void SetRare(unsigned int index, unsigned char identified);
  u8 GetRareValue() const { return m_byRareValue; }
  u8 GetRareIden() const { return m_byRareIden; }
  u32 GetRareIndex() const { return m_dwRareIndex; }
  u8 GetLevelLimit() const { return m_byLevelLimit; }
  u8 GetRareShape() const { return m_byRareShape; }
  const std::string& GetEffName() const { return m_strEffName; }
  u32 GetRareColor() override;
  // Valid until the next call on this item or a change of it.
  const char* GetDetailName() override;
  void SetEffUpdate(bool updated);
  static bool IsEffUpdated(u16 type, u16 id);

  // Accessors.
  u16 GetItemType() const { return m_wItemType; }
  u16 GetItemID() const { return m_wItemID; }
  void SetItemID(u16 id);
  s16 GetImpType() const { return m_nImpType; }
  u16 GetParm0() const { return m_wParm0; }
  u16 GetDefense() const { return m_wDefense; }
  u16 GetDetailValue() const { return m_wDetailValue; }
  u8 GetJobMask() const { return m_byJobMask; }
  u16 GetCountDice() const { return static_cast<u16>(m_dwCount); }
  u32 GetTypeDice() const { return m_dwDiceType; }
  u32 GetAddDice() const { return m_dwDiceBonus; }
  u32 GetSpeed() const { return m_dwSpeed; }
  u8 GetCoverType() const { return m_byCoverType; }
  u16 GetStatLimit1() const { return m_wStat1; }
  u16 GetStatLimit2() const { return m_wStat2; }
  u16 GetRange() const { return m_wRange; }
  u16 GetItemCount() const { return m_wItemCount; }
  u16 GetItemIndex() const { return m_wItemIndex; }
  void SetItemIndex(u16 index) { m_wItemIndex = index; }
  u8 GetBagNumber() const { return m_byBagNumber; }
  void SetBagNumber(u8 bag) { m_byBagNumber = bag; }
  u32 GetSlotIndex() const { return m_dwSlotIndex; }
  void SetSlotIndex(u32 slot) { m_dwSlotIndex = slot; }
  u32 GetDstSlotIndex() const { return m_dwDstSlotIndex; }
  void SetDstSlotIndex(u32 slot) { m_dwDstSlotIndex = slot; }
  u8 GetBankSlotIndex() const { return m_byBankSlot; }
  void SetBankSlotIndex(u8 slot) { m_byBankSlot = slot; }
  bool IsBanked() const { return m_bBanked; }
  void SetBanked(bool banked) { m_bBanked = banked; }
  bool IsGrouped() const { return m_bGrouped; }
  void SetGrouped(bool grouped) { m_bGrouped = grouped; }
  u16 GetPrice() override { return m_wPrice; }
  void SetPrice(u16 price) { m_wPrice = price; }
  const std::string& GetTexCg() const { return m_strTexCg; }
  const std::string& GetDetailTexName() const { return m_strDetailTex; }
  const std::string& GetDetailFormat() const { return m_strDetailFormat; }
  RcTex* GetItfTex() override { return m_pItfTex; }
  float GetItfX() override { return m_fItfX; }
  float GetItfY() override { return m_fItfY; }
  RcTex* GetDownTex() const { return m_pDownTex; }
  Tolm::TexInfo* GetCharTex() const { return m_pCharTex.get(); }
  const std::string& GetGroup() const { return m_strGroup; }
  const std::string& GetSound(unsigned short which) const;
  const Mat4x4& GetWorldMatrix() const { return m_mWorld; }
  void OnChgSlot(unsigned int bag, unsigned int slot);

 private:
  static std::string LinkKey(unsigned t, unsigned s);
  std::string Section() const;
  // Reads one model (null for "None" or one the group cannot make), with
  // its skin's alpha when `alphaKey` is present, and appends it and its counter.
  void AppendModel(const std::string& name, const std::string& alphaKey);
  void ClearModels();
  void SelectFirstModel();
  // Links of (t, s) from "<prefix>LINKTYPE_t_s" and "<prefix>LINK_t_s".
  void ReadLinks(const char* prefix);
  void ReadRarePictures();
  void MakeVolumes();
  void PlaceVolumes();
  void MakeSlots(u16 count);
  bool DrawWorn(float elapsed);
  // Grade name and grade detail for the tooltip.
  void RareTexts(std::string* name, std::string* detail);
  std::string JobLine();
  std::string Text(const std::string& section, const std::string& key);

  PsrIni* m_pDesc = nullptr;
  std::vector<RcMdl*> m_Models;
  std::vector<std::unique_ptr<AniFrameCounter>> m_Counters;
  RcMdl* m_pCurMdl = nullptr;
  AniFrameCounter* m_pCurCounter = nullptr;
  std::map<std::string, RcLink*> m_Links;
  std::map<std::string, int> m_LinkTypes;
  RcLink* m_pCurLink = nullptr;
  u16 m_wCurLinkType = 0;
  s16 m_nImpType = -1;
  u16 m_wDupLimit = 0;
  u16 m_wParm0 = 0;
  std::unique_ptr<Tolm::TexInfo> m_pCharTex;
  RcTex* m_pItfTex = nullptr;
  float m_fItfX = 0.0f;
  float m_fItfY = 0.0f;
  RcTex* m_pDownTex = nullptr;
  std::string m_strDetailFormat;
  std::string m_strDetailTex;
  std::string m_strGroup;
  u32 m_dwSlotIndex = 0;
  u32 m_dwDstSlotIndex = 0;
  u8 m_byBankSlot = kBankSlotNone;
  bool m_bBanked = false;
  bool m_bGrouped = false;
  std::map<std::string, int> m_TexSkins;
  std::map<std::string, int> m_TexIndices;
  std::string m_strTexCg;
  std::vector<EntItem*> m_Contents;  // owned; null = empty slot
  u16 m_wItemType = 0;
  u16 m_wItemID = 0;
  u16 m_wItemCount = 1;
  u16 m_wItemIndex = 0;
  u8 m_byBagNumber = 0;
  u16 m_wDefense = 0;
  u16 m_wDetailValue = 0;
  u8 m_byJobMask = 0;
  u32 m_dwSpeed = 0;
  u32 m_dwCount = 0;
  u32 m_dwDiceType = 0;
  u32 m_dwDiceBonus = 0;
  u8 m_byCoverType = 0;
  u16 m_wStat1 = 0;
  u16 m_wStat2 = 0;
  u16 m_wRange = kRangeDefault;
  u16 m_wPrice = 0;
  u32 m_dwRareIndex = 0;
  u8 m_byRareValue = 0;
  u8 m_byRareIden = 1;
  u8 m_byLevelLimit = 0;
  u8 m_byRareShape = 0;
  std::string m_strEffName;
  std::string m_strSounds[4] = {kNoSound, kNoSound, kNoSound, kNoSound};
  Mat4x4 m_mWorld;
  std::unique_ptr<GeoOBB3D> m_pOwnMainBV;
  std::unique_ptr<GeoSphere3D> m_pOwnViewBV;
  std::string m_strDetailText;  // the last tooltip
};
