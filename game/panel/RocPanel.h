#pragma once
// The Roc panel, window 11000: three tabs of up to six registered Rocs
// (places the player can fly back to), the chosen one's fare in 11050.
#include <string>

#include "ItfPanel.h"

class RocPanel : public ItfPanel {
 public:
  static constexpr u32 kWindow = 11000;
  static constexpr u32 kFirstTab = 11011;
  static constexpr u32 kTabs = 3;
  static constexpr u32 kFirstTabText = 11014;
  static constexpr u32 kFirstEntry = 11031;
  static constexpr u32 kEntries = 6;
  static constexpr u32 kValue = 11050;
  static constexpr u32 kNoId = 0xFFFFFFFF;
  // A name keeps at most this many bytes, never half a double-byte character.
  static constexpr size_t kNameBytes = 19;

  // desc: the Interface. Every entry starts unused.
  bool Create(void* desc) override;
  // Shows window 11000 on the first tab and its first entry.
  void Open(uintptr_t value) override;

  // Lists Roc id under its kind's tab (kinds 3, 1 and 6) and makes it the
  // current Roc, even when the list does not take it. An id already listed
  // or a full tab adds nothing and answers 0; another kind adds nothing and
  // answers 1, as does an entry taken.
  u32 AddEntry(u32 kind, u32 id, const char* name);
  // element 11011-11013: shows that tab's entries.
  void SelectTab(u32 element);
  // element 11031-11036 of an entry in use: chooses it and shows its fare.
  void SelectEntry(u32 element);
  // The id of the chosen entry (kNoId for an unused one).
  u32 GetChosenId() const;
  void SetCurrent(u32 id) { m_dwCurRoc = id; }
  u32 GetCurrent() const { return m_dwCurRoc; }
  // 0 for the current Roc; else 100 or 200 as the chosen entry and the
  // current Roc are set (the server's fares).
  u32 RocValue() const;

  u32 GetTab() const { return m_dwTab; }
  u32 GetEntry() const { return m_dwEntry; }
  // The name of entry i of a tab; empty for an unused entry.
  std::string GetEntryName(u32 tab, u32 i) const;

  // The tab of a kind of Roc; kTabs for kinds without one.
  static u32 TabOfKind(u32 kind);
  // At most kNameBytes of the text, cut before a double-byte character that
  // would not fit.
  static std::string ClipName(const char* name);

 private:
  struct Entry {
    bool bUsed = false;
    std::string strName;
    u32 dwId = kNoId;
  };
  const Entry& Chosen() const { return m_aEntries[m_dwTab][m_dwEntry]; }

  Entry m_aEntries[kTabs][kEntries];
  u32 m_dwTab = 0;
  u32 m_dwEntry = 0;
  u32 m_dwCurRoc = 0;
};
