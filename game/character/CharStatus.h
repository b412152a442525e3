#pragma once
// A character's status block: class and level, the values of the status
// message, hit points, six condition words, the item id shown for each item
// type, money, and the condition icons drawn over the character's head.
#include <array>

#include "Mat4x4.h"
#include "TolmTypes.h"
#include "Vec3D.h"
#include "Vtx3D.h"

class EntChar;

// Where the icons of one frame go: the quads with screen rectangles and
// which of them are drawn, in drawing order.
struct StatusIconLayout {
  static constexpr size_t kQuads = 12;
  std::array<BVtx3D, kQuads * 4> vertices{};
  std::array<u8, kQuads> order{};
  size_t count = 0;
};

class CharStatus {
 public:
  static constexpr size_t kValues = 27;  // values of the status message
  static constexpr u8 kMaxMarker = 6;
  static constexpr u16 kNoLookSlot = 0xFFFF;

  explicit CharStatus(EntChar* owner = nullptr) : m_pOwner(owner) {}
  CharStatus(const CharStatus&) = delete;
  CharStatus& operator=(const CharStatus&) = delete;
  virtual ~CharStatus() = default;

  EntChar* GetOwner() const { return m_pOwner; }

  // The status message's values in the order the play logic passes them
  // (the fifth is not kept).
  void SetAll(const std::array<u32, kValues>& values);
  // Gender, then the fourteen look values.
  void SetLook(u8 gender, const std::array<u16, 14>& look);
  // Writes the look slot of an item type; types without a slot change nothing.
  void SetLookItem(u16 code, u16 id);
  static u16 LookSlotOf(u16 code);
  void SetClass(u8 cls);
  u8 GetClassGroup() const;
  u32 GetClassBonus() const;
  void SetMoney(u32 n) { dwMoney = n; }
  u32 GetMoney() const { return dwMoney; }
  u32 AddMoney(u32 n) { return dwMoney += n; }

  // Fills the icon quads for a character at `position` seen through the
  // camera's final matrix; false when nothing is to be drawn (no condition,
  // behind the camera or too near the screen's edge).
  bool LayoutIcons(const Mat4x4& final, const Vec3D& position, StatusIconLayout* layout) const;
  // Draws the icons on the current device with "/Rc/Tex/statusicon.tga".
  void RenderIcons(const Mat4x4& final, const Vec3D& position) const;

  u8 byClass = 0;
  u8 byClassBit = 0;
  u16 wLevel = 0;
  u16 wValue0 = 0;
  u32 dwValue[5] = {};
  u8 byValue0 = 0;
  u32 HP = 0;
  u32 dwStat[5] = {};
  u8 byValue[4] = {};
  u32 MaxHP = 0;
  u32 dwValue2[2] = {};
  u16 wValue1 = 0;
  u32 dwValue3[2] = {};
  u32 dwCondition[6] = {};
  u8 byGender = 0;
  u16 wLook[14] = {};
  u16 wLastVillage = 0;
  u32 dwMoney = 0;
  // Party or player-list marker, 0 to 6; 0 shows none.
  u8 byMarker = 0;

 private:
  EntChar* m_pOwner;
};
