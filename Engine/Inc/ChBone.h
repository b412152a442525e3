#pragma once
// A character motion: up to two skeletons (resources of "SBPool", not
// owned) with the motion's playback properties, as a character description
// defines it. A motion without a current skeleton (written "None", or
// flipped to a missing second one) poses and draws nothing and counts no
// frames.
#include <string>

#include "IEntity.h"
#include "TolmTypes.h"

class RcBone;

// The creation record of ChBone::Create.
struct _ChBoneDesc {
  std::string strState;
  bool bLeft = true;
  RcBone* pFirst = nullptr;
  RcBone* pSecond = nullptr;
  u16 wAniMode = 0;
  float fFrameSpeed = 30.0f;
  u16 wBlocked = 0;
  std::string strNext1;
  std::string strNext2;
};

class ChBone : public IEntity {
 public:
  static constexpr u16 kLoop = 0;
  static constexpr u16 kOnce = 1;
  static constexpr u16 kOther = 2;

  ChBone() = default;
  void SetName(const std::string& name) override { m_strName = name; }
  std::string GetName() const override { return m_strName; }
  bool CheckName(const std::string& name) const override { return name == m_strName; }
  // Copies a _ChBoneDesc (not the name) and selects the skeleton by the left flag.
  bool Create(void* param) override;
  void Destroy() override {}
  void Reset() override {}
  // The current skeleton's pose from an AniDesc; false without one.
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  virtual ~ChBone();

  void FlipLR(bool left);
  // The current skeleton's frame count; 0 without one.
  unsigned GetTotalFrameNum() const;
  RcBone* GetBone() const { return m_pCurrent; }
  float GetFrameSpeed() const { return m_fFrameSpeed; }
  u16 GetAniMode() const { return m_wAniMode; }
  u16 GetBlocked() const { return m_wBlocked; }
  std::string GetStateName() const { return m_strState; }
  bool IsLeft() const { return m_bLeft; }
  void GetNextMotion(std::string& first, std::string& second) const {
    first = m_strNext1;
    second = m_strNext2;
  }
  // "LOOP" 0, "ONE" 1, anything else 2; exact case.
  static u16 GetTypeIndex(const std::string& word);

 private:
  std::string m_strName;
  std::string m_strState;
  bool m_bLeft = true;
  RcBone* m_pFirst = nullptr;
  RcBone* m_pSecond = nullptr;
  u16 m_wAniMode = kLoop;
  float m_fFrameSpeed = 30.0f;
  u16 m_wBlocked = 0;
  std::string m_strNext1;
  std::string m_strNext2;
  RcBone* m_pCurrent = nullptr;
};
