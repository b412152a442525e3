#pragma once
// The panel of the Roc window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include <cstdio>

#include "ItfPanel.h"

class RocPanel : public ItfPanel {
 public:
  // Used by the play logic; built with the panel. The entries and the
  // choice are kept; nothing is shown yet.
  static constexpr u32 kNoId = 0xFFFFFFFF;
  u32 AddEntry(u32 kind, u32 id, const char* name) {
    m_dwCurRoc = id;
    const int group = kind == 3 ? 0 : kind == 1 ? 1 : kind == 6 ? 2 : -1;
    if (group < 0) return 0;
    for (Entry& entry : m_aEntries[group]) {
      if (entry.dwId == id) return 0;
      if (entry.szName[0] != '\0') continue;
      std::snprintf(entry.szName, sizeof entry.szName, "%s", name != nullptr ? name : "");
      if (entry.szName[0] == '\0') entry.szName[0] = ' ';
      entry.dwId = id;
      return 1;
    }
    return 0;
  }
  void SelectTab(u32 element) {
    if (element >= 11011 && element <= 11013) m_dwTab = element - 11011;
  }
  void SelectEntry(u32 element) {
    if (element >= 11031 && element <= 11036 && m_aEntries[m_dwTab][element - 11031].szName[0] != '\0') {
      m_dwEntry = element - 11031;
    }
  }
  u32 GetChosenId() const { return m_aEntries[m_dwTab][m_dwEntry].dwId; }
  void SetCurrent(u32 id) { m_dwCurRoc = id; }
  u32 GetCurrent() const { return m_dwCurRoc; }
  u32 RocValue() const {
    const u32 chosen = GetChosenId();
    if (chosen == m_dwCurRoc) return 0;
    const bool named = chosen != kNoId;
    if (m_dwCurRoc != 0) return named ? 100 : 200;
    return named ? 200 : 100;
  }

 private:
  struct Entry {
    char szName[20] = {};
    u32 dwId = kNoId;
  };
  Entry m_aEntries[3][6];
  u32 m_dwTab = 0;
  u32 m_dwEntry = 0;
  u32 m_dwCurRoc = 0;
};
