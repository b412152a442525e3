#pragma once
// Motion states: what a character is doing ("Stand", "Move", "Exp",
// "Battle", "Cast", "Dead"). The character asks its current state whether it
// goes on; when not, the state names the next motion and the character
// enters that state through the motion table.
#include <map>
#include <memory>
#include <string>

#include "TolmTypes.h"
#include "Vec3D.h"

class CharHost;

// A motion request.
struct MotionDesc {
  std::string state;
  std::string motion;
  u32 index = 0;
};

// Passed along with a request: the move mode and the target of a move order.
struct MotionParam {
  u32 mode = 0;
  Vec3D target;
};

class MotionState {
 public:
  explicit MotionState(std::string name) : m_strName(std::move(name)) {}
  MotionState(const MotionState&) = delete;
  MotionState& operator=(const MotionState&) = delete;
  virtual ~MotionState() = default;

  virtual void Enter(CharHost& character, const MotionDesc& desc, MotionParam& param);
  // False: the state is over.
  virtual bool Update(CharHost& character, MotionParam& param, float elapsed);
  // The follow-up motion of the current part.
  virtual void Leave(CharHost& character, MotionDesc* desc, MotionParam& param);

  const std::string& GetName() const { return m_strName; }

 private:
  std::string m_strName;
};

class MotionStand : public MotionState {
 public:
  MotionStand() : MotionState("Stand") {}
  bool Update(CharHost& character, MotionParam& param, float elapsed) override;
};

class MotionMove : public MotionState {
 public:
  MotionMove() : MotionState("Move") {}
  void Enter(CharHost& character, const MotionDesc& desc, MotionParam& param) override;
  bool Update(CharHost& character, MotionParam& param, float elapsed) override;
  void Leave(CharHost& character, MotionDesc* desc, MotionParam& param) override;
};

class MotionExp : public MotionState {
 public:
  MotionExp() : MotionState("Exp") {}
  void Enter(CharHost& character, const MotionDesc& desc, MotionParam& param) override;
  void Leave(CharHost& character, MotionDesc* desc, MotionParam& param) override;
};

class MotionBattle : public MotionState {
 public:
  MotionBattle() : MotionState("Battle") {}
  bool Update(CharHost& character, MotionParam& param, float elapsed) override;
};

class MotionCast : public MotionState {
 public:
  static constexpr u32 kCastingEffect = 3;
  MotionCast() : MotionState("Cast") {}
  void Enter(CharHost& character, const MotionDesc& desc, MotionParam& param) override;
  void Leave(CharHost& character, MotionDesc* desc, MotionParam& param) override;
};

class MotionDead : public MotionState {
 public:
  MotionDead() : MotionState("Dead") {}
};

class MotionTable {
 public:
  MotionTable() = default;
  MotionTable(const MotionTable&) = delete;
  MotionTable& operator=(const MotionTable&) = delete;
  virtual ~MotionTable() = default;

  // The table owns the state; a name registered again replaces the old one.
  void Register(const std::string& name, std::unique_ptr<MotionState> state);
  // The six states of the game under their own names.
  void RegisterDefaults();
  MotionState* Find(const std::string& name) const;

  // Enters the state the request names. A state the table does not hold
  // (a follow-up the description names wrongly) becomes "Stand"/"Stand",
  // so a character never runs without a state; null only without "Stand".
  MotionState* Enter(CharHost& character, MotionDesc* desc, MotionParam& param) const;
  // One update of the current state; when it is over, its follow-up is entered.
  void Advance(CharHost& character, MotionState** current, MotionParam& param, float elapsed) const;

 private:
  std::map<std::string, std::unique_ptr<MotionState>> m_States;
};
