#pragma once
// The four magic slots 771-774: the timed magics now acting on the own
// character, each shown once, in the order they came.
#include "ItfPanel.h"

class PsrIni;
struct _MagicSlotPanelDesc {
  Interface* pInterface = nullptr;
  PsrIni* pMagicDesc = nullptr;  // the "MagicDesc" table
};

class MagicSlotPanel : public ItfPanel {
 public:
  static constexpr u32 kFirstSlot = 771;
  static constexpr u32 kSlots = 4;

  // desc: a _MagicSlotPanelDesc (the table is not owned; may be null).
  bool Create(void* desc) override;
  // Empties the four slots.
  void Reset() override;
  // Shows the magic in the first free slot unless a slot shows it already;
  // with all four in use, or for a magic the table does not know, nothing changes.
  void AddMagic(u32 id);
  // Empties every slot that shows the magic.
  void RemoveMagic(u32 id);

 private:
  PsrIni* m_pMagicDesc = nullptr;  // not owned
};
