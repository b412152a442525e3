#pragma once
// Base of the game's logic modules (exactly one runs at a time): a child
// window of the main frame that is also an engine entity. Create makes the
// window and enters the module's own directory; Destroy leaves it again, so
// the directory stack stays balanced across module switches.
#include "IEntity.h"
#include "TolmTypes.h"
#include "platform/app/window.h"

// The creation record of a logic module.
struct _LogicDesc {
  plat::app::Window* pParent = nullptr;  // the main frame; not owned
  s32 nLeft = 0;
  s32 nTop = 0;
  s32 nRight = 0;
  s32 nBottom = 0;
  s32 nLogic = 0;  // the module's number
};

class Logic : public plat::app::Window, public IEntity {
 public:
  static constexpr unsigned kExcValCount = 10;
  static constexpr u16 kFirstControlId = 1124;

  Logic();
  // Runs Destroy, then the window object goes.
  ~Logic() override;

  // The module's directory as an engine path ("/Logics/" and the module's
  // name), entered relative to the base directory by Create.
  virtual const char* GetStubPath() = 0;

  // param: a _LogicDesc, copied. Creates the visible child window with the
  // control id kFirstControlId + module number, gives it the keyboard focus
  // and enters the module's directory, keeping the previous one on SvrPath's
  // stack. A window that cannot be created ends the program.
  bool Create(void* param) override;
  // Destroys the window and returns to the directory that was current before
  // Create; a second call changes nothing.
  void Destroy() override;

  void SetNext(u16 next) { m_nNext = next; }
  int GetNext() const { return m_nNext; }  // -1 when none was set
  int GetCur() const { return m_Desc.nLogic; }

  // The table of values that a module hands to the next one. An index
  // outside the table is refused (reported; Get answers 0).
  static void SetExcVal_u32(u16 index, u32 value);
  static u32 GetExcVal_u32(u16 index);

  static u32 m_DataExc_u32[kExcValCount];

 private:
  _LogicDesc m_Desc;
  int m_nNext = -1;
  bool m_bPathPushed = false;  // Create entered the module's directory; Destroy owes a Pop
};
