#pragma once
// A character's animation: which skin and skeleton set the description
// gives for its gender, class and weapon, the motion playing, its frame
// counter, and the drawing of the skinned character.
#include <string>

#include "AniFrameCounter.h"
#include "SkinInstance.h"
#include "TolmTypes.h"
#include "Vec3D.h"

class CharHost;
class ChBone;
class ChSkin;
class GeoBase3D;
class PsrCd;

class CharAni {
 public:
  static constexpr u32 kWhite = 0xFFFFFFFF;
  static constexpr u32 kHighlight = 0xFFF57D7D;
  static constexpr u16 kBoneKeyNpcSet = 96;  // NPCs whose first value is 2

  explicit CharAni(CharHost* owner = nullptr) : m_pOwner(owner) {}
  CharAni(const CharAni&) = delete;
  CharAni& operator=(const CharAni&) = delete;
  virtual ~CharAni() = default;

  // Takes the description (not owned), skin 0 and "Stand"/"Stand".
  void Create(PsrCd* desc);
  // Plays the motion when the skeleton set has it; otherwise nothing
  // changes. Answers the current part.
  ChBone* PlayMotion(const std::string& state, const std::string& motion, u16 index);
  void SetGender(u8 gender);
  void SetSkinChoice(u16 choice);
  void SetBoneChoice(u16 choice);
  // Keeps the skin of that index when the description has it.
  ChSkin* GetSkin(u16 index);
  ChSkin* GetSkin() const { return m_pSkin; }
  ChBone* GetBone() const { return m_pBone; }
  void SetAlpha(u8 alpha);
  u8 GetAlpha() const { return m_byAlpha; }
  void SetColour(u32 colour) { m_dwColour = colour; }
  u32 GetColour() const { return m_dwColour; }

  bool IsState(const std::string& name) const { return m_strState == name; }
  bool IsMotion(const std::string& name) const { return m_strMotion == name; }
  const std::string& GetStateName() const { return m_strState; }
  const std::string& GetMotionName() const { return m_strMotion; }
  bool IsElapsed(u32 ms) const;
  void RestartTimer();
  bool IsMotionDone() const;
  bool IsValidMotion(const std::string& state, const std::string& motion, u16 index) const;
  // A variant of the motion drawn from the engine's generator; 0 for a motion
  // with one variant or none.
  u16 GetRandomIndex(const std::string& motion) const;
  u16 GetBlocked() const;
  GeoBase3D* GetMainBV() const;
  GeoBase3D* GetPickBV() const;
  GeoBase3D* GetBV(u16 index) const;

  // Advances the frame counter by `elapsed` seconds; the frame shown.
  unsigned AdvanceFrame(float elapsed);
  const AniFrameCounter& GetCounter() const { return m_Counter; }
  void RenderSkin(float elapsed, const Vec3D& position, const Vec3D& rotation);

  u16 GetSkinKey() const { return m_wSkinKey; }
  u16 GetBoneKey() const { return m_wBoneKey; }
  u16 GetBoneChoice() const { return m_wBoneChoice; }

 private:
  void ComputeBoneKey(u8 gender);

  CharHost* m_pOwner;
  PsrCd* m_pDesc = nullptr;
  AniFrameCounter m_Counter;
  std::string m_strState;
  std::string m_strMotion;
  u32 m_dwStartTick = 0;
  u16 m_wSkinChoice = 0;
  u16 m_wBoneChoice = 0;
  u16 m_wSkinKey = 0;
  u16 m_wBoneKey = 0;
  u32 m_dwColour = kWhite;
  u8 m_byAlpha = 255;
  ChSkin* m_pSkin = nullptr;
  ChBone* m_pBone = nullptr;
  // This figure's deformed skin on the device: the skin and skeleton are shared.
  SkinInstance m_SkinCopy;
};
