#pragma once
// The magic catalogue: one MagicInfo for every magic id (1-based) that the
// magic description table ("MagicDesc", sections "Magic_<id>_0") defines,
// looked up by id as an index.
#include <memory>
#include <string>
#include <vector>

#include "EntBase.h"
#include "TolmTypes.h"
#include "Vec3D.h"

class PsrIni;

class MagicInfo : public EntBase {
 public:
  static constexpr u32 kStyleMagic = 10;
  // Elements ("Type").
  static constexpr u16 kElementMaterial = 0;
  static constexpr u16 kElementLight = 1;
  static constexpr u16 kElementSpirit = 2;
  static constexpr u16 kElementDark = 3;
  static constexpr u16 kElementUnknown = 65535;
  // Actions ("Action").
  static constexpr u32 kActionNone = 0;
  static constexpr u32 kActionTarget = 1;
  static constexpr u32 kActionRange = 2;
  static constexpr u32 kActionStatus = 3;

  MagicInfo();
  ~MagicInfo() override;
  // The record's Type is the magic id, its description the magic table.
  bool Create(void* param) override;
  void Destroy() override {}
  bool Update(float, void*) override { return true; }
  void Render(float) override {}
  std::string GetRcCgName(unsigned short type, unsigned short subType) override;
  void ImplicitCacheLoad() override {}

  void PlayActSnd() { PlaySnd(m_strActSnd, 1); }

  u16 GetElement() const { return m_wElement; }
  u16 GetCircle() const { return m_wCircle; }
  u32 GetAction() const { return m_dwAction; }
  u32 GetEffType() const { return m_dwEffType; }
  u32 GetEffIndex() const { return m_dwEffIndex; }
  u32 GetRestriction() const { return m_dwRestriction; }
  u16 GetEndAction() const { return m_wEndAction; }
  const std::string& GetActSnd() const { return m_strActSnd; }
  const Vec3D& GetRange() const { return m_vRange; }
  u8 IsPCToPC() const { return m_byPcToPc; }
  u8 IsPCToNPC() const { return m_byPcToNpc; }
  u8 IsNPCToPC() const { return m_byNpcToPc; }
  u8 IsNPCToNPC() const { return m_byNpcToNpc; }

 private:
  u16 m_wElement = 0;
  u16 m_wCircle = 0;
  u32 m_dwAction = 0;
  u32 m_dwEffType = 0;
  u32 m_dwEffIndex = 0;
  u32 m_dwRestriction = 0;
  u16 m_wEndAction = 0;
  std::string m_strActSnd;
  Vec3D m_vRange;
  u8 m_byPcToPc = 0;
  u8 m_byPcToNpc = 0;
  u8 m_byNpcToPc = 0;
  u8 m_byNpcToNpc = 0;
};

class MagicDic {
 public:
  static constexpr u32 kIdEnd = 65652;  // ids run from 1 to kIdEnd - 1

  MagicDic() = default;
  MagicDic(const MagicDic&) = delete;
  MagicDic& operator=(const MagicDic&) = delete;
  virtual ~MagicDic();

  // Fills the catalogue from the loaded table; true.
  bool Load(PsrIni* desc);
  // Null for id 0, ids past the range and ids without a section.
  MagicInfo* Get(u32 id) const;
  void Clear();
  size_t Count() const { return m_Magics.size(); }

 private:
  std::vector<std::unique_ptr<MagicInfo>> m_Magics;  // entry id - 1
};
