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
  // Fills the window from the view.
  void Fill(const StatusView& view);
  // A plus button (index 0 to 3) asks for one point more of its attribute;
  // nothing while an earlier request waits for its reply.
  void StatUp(u32 index);
  // The reply: on success the attribute rises by one and a free point goes.
  // The caller refills the window from the character afterwards.
  void OnStatUp(bool success, StatusView* view);
  u16 GetPendingStatUp() const { return m_wPendingStatUp; }

  // The attribute kind of a plus button index (0 for none), and the window
  // position (0 to 3) of a kind's attribute (4 for none).
  static u8 KindOfButton(u32 index);
  static u32 PositionOfKind(u16 kind);

 private:
  PanelRequests& m_Requests;
  PsrIni* m_pChDesc = nullptr;
  u16 m_wPendingStatUp = 0;
};
