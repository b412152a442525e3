#pragma once
// The magic book: the own character's magics of one element and circle in
// the sixteen places 3101-3116, followed by locked places for the magics
// its class may still learn there.
#include "ItfPanel.h"

class MagicDic;
class PsrIni;
struct _MagicBookPanelDesc {
  Interface* pInterface = nullptr;
  PsrIni* pMagicDesc = nullptr;  // the "MagicDesc" table
  MagicDic* pMagicDic = nullptr;
};

class MagicBookPanel : public ItfPanel {
 public:
  static constexpr u32 kFirstPlace = 3101;
  static constexpr u32 kPlaces = 16;
  // Books 1 to 4; any other element shows no book.
  static constexpr u16 kFirstElement = 1;
  static constexpr u16 kLastElement = 4;
  static constexpr const char* kLockedTexture = "/Rc/Interface/ep-004.tga";
  static constexpr u32 kLockedColour = 0xBFBFBFBF;
  static constexpr s32 kLockedPictureY = 64;

  // desc: a _MagicBookPanelDesc (table and catalogue not owned; either may be null).
  bool Create(void* desc) override;
  // Both empty the sixteen places.
  void Reset() override;
  void Destroy() override;
  // value: a _PanelOpen whose pMyChar is the own character. Shows its book
  // for the stored element and circle.
  void Open(uintptr_t value) override;
  void SetElement(EntChar* character, u32 element);
  void SetCircle(EntChar* character, u32 circle);
  // The magic at book place `index` (0 to 15) of the stored element and
  // circle becomes the character's current magic.
  void SelectMagicAt(EntChar* character, u32 index);
  // Fills the places: the character's magics of the book and circle, then
  // the locked places up to the number its class has there.
  void Show(EntChar* character, u32 element, u32 circle);
  // The places the character's class has in that book and circle:
  // "MagicDesc" [Job<class + 1>] <ELEMENT>_<circle>; 0 when absent.
  u32 PlaceCount(const EntChar& character, u32 element, u32 circle) const;

  u16 GetElement() const { return m_wElement; }
  u16 GetCircle() const { return m_wCircle; }

 private:
  void ClearPlaces() const;

  u16 m_wElement = kFirstElement;
  u16 m_wCircle = 1;
  PsrIni* m_pMagicDesc = nullptr;  // not owned
  MagicDic* m_pMagicDic = nullptr;  // not owned
};
