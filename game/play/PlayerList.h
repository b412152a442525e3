#pragma once
// The play logic's list of characters (one for players, one for NPCs): it
// owns its characters, updates and draws the live ones, lets go of those
// whose update gives them up, hands the mouse to the one under the cursor
// and pushes characters out of an attacker's reach.
#include "EntList.h"
#include "TolmTypes.h"

class EntBase;
class EntChar;
class GeoLine3D;
class Interface;

class PlayerList : public EntList {
 public:
  static constexpr unsigned kFlagLive = 1;    // 0x2
  static constexpr unsigned kFlagInView = 4;  // 0x10
  static constexpr float kPushRadius = 2.0f;
  static constexpr float kPushHeight = 2.1f;
  static constexpr int kMaxPushSteps = 3;

  PlayerList();
  ~PlayerList() override;

  // Owning.
  bool Create(void* param) override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  void RemoveAll() override;
  // The own character is never removed one by one: it ends only with
  // RemoveAll, after the play logic has let go of it.
  using EntList::Remove;
  bool Remove(EntBase* entity) override;
  bool Remove(unsigned int id) override;
  // Deletes every character but those with the own character's id; needs
  // the own character.
  virtual void RemoveAllButMine();

  // The own character becomes an element of the list.
  void SetMyChar(EntBase* own);
  // Stores the own character without adding it (the NPC list's view of it).
  void KeepMyChar(EntBase* own) { m_pMyChar = own; }
  EntBase* GetMyChar() const { return m_pMyChar; }
  // The live character of the id (never for id 0), or null; excludeMine
  // leaves the own character out.
  EntBase* FindLive(u32 id, bool excludeMine) const;
  // The first live character whose picking sphere, doubled, the line hits.
  EntBase* Pick(GeoLine3D* line);
  void PushApart();
  void RenderOverlays(float elapsed);
  // The windows over the world, whose presses click no character; they
  // must outlive the list's updates.
  void SetWindows(const Interface* windows) { m_pWindows = windows; }

  static bool IsLive(const EntBase* entity);

 private:
  EntBase* m_pMyChar = nullptr;  // an element of the player list; not owned by the NPC list
  const Interface* m_pWindows = nullptr;
};
