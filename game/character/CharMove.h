#pragma once
// A character's movement: steps towards the target of a move order at the
// speed of its mode, on the terrain or on top of a map object, reports the
// own character's stop to the server, performs the action waiting for the
// arrival and fires land events; with the helpers that keep characters on
// the land and apart.
#include "SmallLand.h"
#include "TolmTypes.h"
#include "Vec3D.h"

class CharHost;

class CharMove {
 public:
  static constexpr u16 kWalk = 0;
  static constexpr u16 kRun = 1;
  static constexpr u16 kPlace = 2;
  static constexpr u16 kChase = 3;
  static constexpr u16 kStanding = 4;
  static constexpr u16 kFastChase = 255;
  static constexpr u8 kPendingNone = 0;
  static constexpr u8 kPendingDrop = 1;
  static constexpr u8 kPendingPickUp = 2;
  static constexpr float kReportDistance = 40.0f;
  // An approach stops this far short of the weapon's range.
  static constexpr float kApproachMargin = 1.0f;
  static constexpr float kStepHeight = 20.0f;

  explicit CharMove(CharHost* owner) : m_pOwner(owner) {}
  CharMove(const CharMove&) = delete;
  CharMove& operator=(const CharMove&) = delete;
  virtual ~CharMove() = default;

  void SetTarget(const Vec3D& target, u16 mode);
  // One step; true while still moving.
  bool Update(float elapsed);
  void SetSpeeds(float walk, float run, float chase);
  void SetPendingAction(u8 kind, u32 param, u8 bag, u8 slot, float x, float z);
  void DoPendingAction();
  void CheckLandEvent(const _Elf_Output& ground);
  // A standing character's move state follows its position.
  void Stand();

  // Puts the character back at its last good position when the land ahead
  // is blocked or missing.
  void KeepOnLand();
  Vec3D ClampTarget(const Vec3D& point) const;
  Vec3D GetApproachPos(const Vec3D& point) const;
  // Pushes `other` out of this character's main volume and orders it there.
  // False when nothing was pushed.
  bool PushOut(CharHost& other);
  bool IsOutsideLastPos(const Vec3D& point) const;
  void UpdateLastPos();

  u16 GetMode() const { return m_wMode; }
  const Vec3D& GetTarget() const { return m_vTarget; }
  const Vec3D& GetStart() const { return m_vStart; }
  const Vec3D& GetCurrent() const { return m_vCurrent; }
  const Vec3D& GetDir() const { return m_vDir; }
  const Vec3D& GetLastPos() const { return m_vLastPos; }
  void SetLastPos(const Vec3D& p) { m_vLastPos = p; }
  const _Elf_Output& GetGround() const { return m_Ground; }
  u8 GetPendingKind() const { return m_byPendingKind; }
  u8 IsMoveOrdered() const { return m_byMoveOrdered; }
  void SetMoveOrdered(u8 on) { m_byMoveOrdered = on; }

 private:
  bool UpdatePlayer(float speed, float elapsed);
  bool UpdateNpc(float speed, float elapsed);
  bool Place();
  float SpeedOf(u16 mode) const;
  void FillGround(float x, float z);
  void Arrive(const Vec3D& reached, const Vec3D& lastStepFrom, bool reportStop);

  CharHost* m_pOwner;
  Vec3D m_vStart;
  Vec3D m_vTarget;
  Vec3D m_vCurrent;
  Vec3D m_vDir;
  float m_fWalkSpeed = 10.0f;
  float m_fRunSpeed = 25.0f;
  float m_fChaseSpeed = 27.0f;
  u16 m_wMode = kStanding;
  u8 m_byMoveOrdered = 1;
  u8 m_byPendingKind = kPendingNone;
  u32 m_dwPendingParam = 0;
  u8 m_byPendingBag = 0;
  u8 m_byPendingSlot = 0;
  float m_fPendingX = 0.0f;
  float m_fPendingZ = 0.0f;
  Vec3D m_vLastPos;
  _Elf_Output m_Ground;
};
