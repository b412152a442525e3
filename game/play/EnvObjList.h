#pragma once
// The map objects near the camera, as the quadtree clips them in: each frame
// they are picked by the mouse, told when they block the view of the
// character, and the own character collides with them and may stand on top
// of them. The list does not own its objects.
#include "EntList.h"
#include "TolmTypes.h"

class EnvCollider;
class GeoLine3D;
class Interface;
struct PickPointer;

class EnvObjList : public EntList {
 public:
  // A name that marks an object which takes part even while out of view.
  static constexpr const char* kAlwaysSeenName = "\xB3\xAA\xB9\xAB-\xB5\xA2\xBE\xEE\xB8\xAE";
  static constexpr u32 kCmdStandOn = 2;

  EnvObjList();
  ~EnvObjList() override;

  bool Create(void* param) override;
  // param: the own character as an EnvCollider (may be null: then nothing
  // collides and no character is marked).
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;

  // The first object of the style that the line hits, or null.
  EntBase* PickByStyle(GeoLine3D* line, u32 style);
  // The windows over the world, whose presses click no object; they must
  // outlive the list's updates.
  void SetWindows(const Interface* windows) { m_pWindows = windows; }

 private:
  static bool IsSeen(EntBase* object);
  // Mouse and view jobs of one seen object; true when it took the pick.
  static bool PickAndObstruct(EntBase* object, PickPointer& pointer, GeoLine3D* cameraLine, bool picked,
                              EnvCollider* character);
  static void Collide(EntBase* object, EnvCollider* character);

  const Interface* m_pWindows = nullptr;
};
