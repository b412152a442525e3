#pragma once
// A minimal owner of the character's parts: it answers what the parts ask
// of their character and records what they do to it.
#include <map>
#include <string>
#include <vector>

#include "character/CharAni.h"
#include "character/CharHost.h"

class TestChar : public CharHost {
 public:
  // The animation part is handed this host, so what it asks of its character is answered by the
  // fields below.
  TestChar() : ani(this) {}

  CharAni& GetAni() override { return ani; }
  bool IsPlayer() const override { return player; }
  u16 GetSubType() const override { return subType; }
  Mat4x4* GetBoneTM(u16) override { return nullptr; }
  // A player answers its gender here, any other character answers npcParm0.
  u8 GetFirstValue() const override { return player ? gender : npcParm0; }
  u8 GetGender() const override { return gender; }
  u8 GetClass() const override { return cls; }
  bool IsHighlighted() const override { return highlighted; }
  RcTex* GetCompositeTex() override { return compositeTex; }
  Vec3D GetPosition() const override { return position; }
  void SetPosition(const Vec3D& p) override { position = p; }
  void SetRotation(const Vec3D& r) override { rotation = r; }
  u16 GetMoveMode() const override { return moveMode; }
  Vec3D GetMoveDir() const override { return moveDir; }
  // Unlike OnMoveOrder, this stores the target in moveTarget and does not add it to orders.
  void SetMoveTarget(const Vec3D& target, u16 mode) override {
    moveTarget = target;
    moveMode = mode;
  }
  // Counts stepsLeft down and answers true while steps remain. At 0 it answers false without
  // counting further; stepsLeft = 2 gives true, true, then false.
  bool StepMove(float) override { return stepsLeft > 0 && --stepsLeft >= 0; }
  bool IsOwnChar() const override { return own; }
  bool IsOnObject() const override { return onObject; }
  float GetWeaponRange() const override { return weaponRange; }
  GeoBase3D* GetMainVolume() override { return mainVolume; }
  // Records the target in orders and sets the mode, but leaves moveTarget as it was.
  void OnMoveOrder(const Vec3D& target, u16 mode) override {
    orders.push_back(target);
    moveMode = mode;
  }
  void SetShowHeld(bool on) override { showHeld = on; }
  // Effects are counted, so adding the same entry twice needs two removals before HasEffect turns
  // false.
  void AddLinkedEffect(u32 entry) override { ++effects[entry]; }
  void RemoveEffect(u32 entry) override {
    // The count never drops below zero. An entry never added gets a zero record through
    // operator[], which HasEffect still reads as absent.
    if (effects[entry] > 0) --effects[entry];
  }
  bool HasEffect(u32 entry) const override {
    auto it = effects.find(entry);
    return it != effects.end() && it->second > 0;
  }
  u32 GetIdleEff() const override { return idleEff; }
  u32 GetMoveEff() const override { return moveEff; }
  // The log prefixes a play with "+", a stop with "-" and a world sound with "*". The int argument
  // is not recorded.
  void PlaySnd(const std::string& name, int) override { sounds.push_back("+" + name); }
  void StopSnd(const std::string& name) override { sounds.push_back("-" + name); }
  void PlayWorldSound(const std::string& name) override { sounds.push_back("*" + name); }
  void SendMove(const Vec3D& p, u8 run) override { sent.push_back(Sent{"move", p, run}); }
  // A land event is stamped with the character's position at the time of sending.
  void SendLandEvent(u32 parameter) override { sent.push_back(Sent{"event", position, parameter}); }
  void SendDropMoney(u16 amount, float x, float z) override { sent.push_back(Sent{"money", Vec3D(x, 0, z), amount}); }
  void SendDropItem(u8 bag, u8 slot, float x, float z) override {
    // Bag and slot are packed into one value: bag 2, slot 5 gives 2 * 256 + 5 = 517.
    sent.push_back(Sent{"item", Vec3D(x, 0, z), bag * 256u + slot});
  }
  void SendStatusRequest() override { sent.push_back(Sent{"status", Vec3D(), 0}); }
  void SendPickUp(u32 mapItem, float x, float z) override { sent.push_back(Sent{"pick", Vec3D(x, 0, z), mapItem}); }

  struct Sent {
    std::string what;
    Vec3D at;
    u32 value;
  };

  CharAni ani;
  bool player = true;
  u16 subType = 0;
  u8 gender = 0;
  u8 npcParm0 = 0;
  u8 cls = 0;
  bool highlighted = false;
  RcTex* compositeTex = nullptr;
  Vec3D position;
  Vec3D rotation;
  Vec3D moveTarget;
  // Defaults give a player that faces -z, shows its held item and has a weapon range of 8 until a
  // test changes them.
  u16 moveMode = 4;
  Vec3D moveDir{0, 0, -1};
  int stepsLeft = 0;
  bool showHeld = true;
  std::map<u32, int> effects;
  u32 idleEff = 0;
  u32 moveEff = 0;
  std::vector<std::string> sounds;
  bool own = true;
  bool onObject = false;
  float weaponRange = 8.0f;
  GeoBase3D* mainVolume = nullptr;
  std::vector<Vec3D> orders;
  std::vector<Sent> sent;
};
