#pragma once
// Buildings and map objects: model-based world entities placed by the land's
// object layer. A click on one sends the game an event with its command and
// parameter; the cursor over it tells what a click would do.
#include "EntModelBased.h"

class EntBld : public EntModelBased {
 public:
  EntBld();
  ~EntBld() override;
  bool Create(void* param) override;
  std::string GetRcCgName(unsigned short type, unsigned short subType) override;
  void OnClicked(u16 a, u16 b, u32 x, u32 y) override;
  void OnCurserOver(bool over, u32 x, u32 y) override;
};

class EntMapObj : public EntModelBased {
 public:
  // A click acts only within this ground distance of the camera's look-at
  // point (the player's character).
  static constexpr float kReach = 70.0f;

  EntMapObj();
  ~EntMapObj() override;
  bool Create(void* param) override;
  std::string GetRcCgName(unsigned short type, unsigned short subType) override;
  void OnClicked(u16 a, u16 b, u32 x, u32 y) override;
  void OnCurserOver(bool over, u32 x, u32 y) override;
};
