#pragma once
// Base of the play logic's panels: each drives its part of the play layout
// and finds its elements by id every time, never keeping element pointers.
#include "IEntity.h"
#include "TolmTypes.h"

class Dwarf_T;
class Dwarf_W;
class Interface;
class EntChar;

// The record a panel with parameters is created from: the interface first,
// then the panel's own values.
struct _PanelDesc {
  Interface* pInterface = nullptr;
};

// What the play logic hands a panel it opens: the own character and one
// value for the panel (the chat box for the chat panel, a shop id ...).
struct _PanelOpen {
  void* pReserved[3] = {};
  EntChar* pMyChar = nullptr;
  void* pValue = nullptr;
};

class ItfPanel : public IEntity {
 public:
  ItfPanel() = default;
  ItfPanel(const ItfPanel&) = delete;
  ItfPanel& operator=(const ItfPanel&) = delete;
  // desc: the Interface itself (panels with a record read it from there).
  bool Create(void* desc) override;
  virtual ~ItfPanel();
  virtual void Open(uintptr_t value);
  virtual void Close() { m_bOpen = 0; }

  Interface* GetInterface() const { return m_pInterface; }
  bool IsOpen() const { return m_bOpen != 0; }

 protected:
  Dwarf_T* Deco(u32 id) const;
  Dwarf_W* Wnd(u32 id) const;
  // Setters that skip an element the layout does not hold.
  void SetText(u32 id, const char* text) const;
  void SetNumber(u32 id, long value) const;
  void SetEvent(u32 id, u8 state) const;

  Interface* m_pInterface = nullptr;  // not owned
  u8 m_bOpen = 0;
};
