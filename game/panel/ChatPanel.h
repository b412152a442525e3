#pragma once
// The chat line's mode (normal, whisper, party, shout) and the lines it sends.
#include <string>

#include "ItfPanel.h"
#include "PanelRequests.h"

class ChatPanel : public ItfPanel {
 public:
  static constexpr u32 kWindow = 6;
  static constexpr u32 kModeButton = 615;
  static constexpr size_t kMaxNameBytes = 16;

  explicit ChatPanel(PanelRequests& requests = PanelRequests::Network()) : m_Requests(requests) {}

  // value: a _PanelOpen whose value is the ChatBox. Reads the mode from the
  // mode button, opens the chat box for typing and shows the chat window.
  void Open(uintptr_t value) override;
  // Sends a finished line in the current mode; an empty line sends nothing.
  void SendLine(const std::string& line);
  // A line that starts with "@": "@name text" whispers text to name and keeps
  // name as the target; "@name" alone only sets the target.
  void Whisper(const std::string& line);

  // The mode from the button's first-state origin in pixels.
  void SetModeFromOrigin(float pixels);
  bool IsWhisper() const { return m_bWhisper != 0; }
  bool IsShout() const { return m_bShout != 0; }
  bool IsParty() const { return m_bParty != 0; }
  // The mode buttons: whisper and shout exclude each other.
  void SetWhisperShout(bool whisper, bool shout) {
    m_bWhisper = whisper ? 1 : 0;
    m_bShout = shout ? 1 : 0;
  }
  const std::string& GetWhisperTarget() const { return m_strWhisperTarget; }

 private:
  PanelRequests& m_Requests;
  u8 m_bWhisper = 0;
  u8 m_bShout = 0;
  u8 m_bParty = 0;
  std::string m_strWhisperTarget = "None";
};
