#pragma once
// A listed character standing in its slot of the selection screen: the
// character's 3D model, made from the list entry, with the looks of a
// selected or waiting character.
#include <memory>

#include "ListedCharacter.h"

class EntChar;
class IGameData;
class PsrIni;

class SlotCharacter {
 public:
  static constexpr u32 kSelectedColour = 0xFFFFFFFF;
  static constexpr u32 kWaitingColour = 0xFF777777;

  // The model at (x, 0, 0); a character whose model cannot be made still
  // stands in its slot (named, selectable), only undrawn.
  SlotCharacter(const ListedCharacter& entry, float x, IGameData* data, PsrIni* chDesc);
  ~SlotCharacter();
  SlotCharacter(const SlotCharacter&) = delete;
  SlotCharacter& operator=(const SlotCharacter&) = delete;

  const ListedCharacter& GetEntry() const { return m_Entry; }
  u32 GetId() const { return m_Entry.dwId; }

  // The skin and the worn items in the colours of a selected character or of
  // one that is not.
  void SetSelected(bool selected);
  // A newly listed character: only its skin takes the colour of one not
  // selected; the worn items keep theirs (the list dims them while no slot
  // is selected).
  void DimSkin();
  bool IsSelected() const { return m_bSelected; }
  void PlayExpression(const char* motion);
  void Turn(float radians);
  void Update(float elapsed);
  void Render(float elapsed);
  bool HasModel() const;
  // The character's entity (null when it could not be made).
  EntChar* GetCharacter() const;

 private:
  struct Model;
  ListedCharacter m_Entry;
  bool m_bSelected = false;
  std::unique_ptr<Model> m_pModel;
};
