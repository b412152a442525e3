#pragma once
// The status window: the own character's name, class, level, experience,
// attributes with their plus buttons, pools and combat values.
#include "ItfPanel.h"
#include "PanelRequests.h"
#include "StatusView.h"

class PsrIni;

class StatusPanel : public ItfPanel {
 public:
  static constexpr u32 kFirstPlusButton = 1191;
  static constexpr u32 kPlusButtons = 4;

  explicit StatusPanel(PanelRequests& requests = PanelRequests::Network()) : m_Requests(requests) {}

  // The "ChDesc" table the class names come from (not owned; may be null).
  void SetChDesc(PsrIni* chDesc) { m_pChDesc = chDesc; }
  // context: a _PanelOpen whose character fills the window.
  void Open(uintptr_t context) override;
  // Fills the window from the character (nothing without one).
  void Fill(EntChar* character);
  // A plus button (index 0 to 3) asks for one point more of its attribute;
  // nothing while an earlier request waits for its reply.
  void StatUp(u32 index);
  // The reply: on success the character's attribute rises by one, a free
  // point goes and the window shows it.
  void OnStatUp(bool success, EntChar* character);
  u16 GetPendingStatUp() const { return m_wPendingStatUp; }

  // The attribute kind of a plus button index (0 for none), and the window
  // position (0 to 3) of a kind's attribute (4 for none).
  static u8 KindOfButton(u32 index);
  static u32 PositionOfKind(u16 kind);

 private:
  void Show(const StatusView& view);

  PanelRequests& m_Requests;
  PsrIni* m_pChDesc = nullptr;
  u16 m_wPendingStatUp = 0;
};
