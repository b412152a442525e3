#pragma once
// The character creation pages of the login module: name, gender, class,
// magic, values, profile, look and summary. The choices are kept in a
// record, each page is checked before the next one, the look and summary
// pages show a turning preview in the selected slot, and the last page sends
// the creation request.
//   CharCreation.cpp        the start, the typed lines, the frame, the request
//   CharCreationPages.cpp   the clicks of each page
//   CreationTables.cpp      the classes' values, pictures, magic and palettes
#include <array>
#include <string>

#include "CreationTables.h"
#include "TolmTypes.h"

class L001_Login;

class CharCreation {
 public:
  // The login module's screen states of the pages.
  enum : s32 {
    kStateName = 3,
    kStateGender = 4,
    kStateClass = 5,
    kStateMagic = 6,
    kStateValues = 7,
    kStateProfile = 8,
    kStateLook = 9,
    kStateSummary = 10,
  };

  struct Record {
    std::string name;
    s32 gender = 0;
    s32 klass = 1;
    std::array<u32, creation::kMaxPicks> picks{};
    std::array<s32, creation::kValueCount> values{};  // of 5021, 5022, 5023, 5024
    std::array<u32, creation::kLookParts> look{};
    std::string profile;
  };

  explicit CharCreation(L001_Login& login) : m_Login(login) {}
  CharCreation(const CharCreation&) = delete;
  CharCreation& operator=(const CharCreation&) = delete;

  static bool IsPage(s32 state) { return state >= kStateName && state <= kStateSummary; }

  // The player asked to create a character in the selected, empty slot.
  void Start();
  // The window layer's presses and clicks while a page is shown; false
  // when the element is none of the pages'.
  bool OnLBDn(u32 state, u32 id, u8 kind);
  bool OnLBUp(u32 id);
  // A finished line of the chat box.
  void OnCommand(const char* line);
  // Enter in the module's own window.
  void OnEnterKey();
  void Update();
  // The message button: the page whose check refused opens again.
  void ReopenPage();
  // The creation ended (the server refused it): every page and panel of it closes.
  void CloseAll();

  const Record& GetRecord() const { return m_Record; }
  u32 GetActiveField() const { return m_dwActiveField; }

 private:
  // The clicks of each page (CharCreationPages.cpp).
  void GenderNext();
  void ClassNext();
  void PressMagic(u32 id);
  void MagicNext();
  void PressValue(u32 id);
  void ValuesNext();
  void ProfileBack();
  void ProfileNext();
  void PressLookPart(u32 id);
  void PressSwatch(int index);
  void LookNext();
  void SummaryBack();
  void SummaryCancel();
  void Create();

  // Shared steps (CharCreation.cpp).
  void Refuse(unsigned sysMsg, u32 closeA, u32 closeB, u32 stepOff, u32 stepOn);
  void SetState(u32 element, u8 state);
  s32 Number(u32 element) const;
  void SetNumber(u32 element, s32 value);
  void SetMagic(u32 element, u32 magic);
  void ShowPicks(u32 firstElement);
  void ShowClassPicture();
  void ShowPalette(int part);
  void ClearSummaryFields();
  void OpenChatBox(u32 limit);
  void MakePreview();
  void ReshapePreview();
  void MovePreview(float x, float y, float z);
  void MovePreviewToLookPage();
  void DeletePreview();
  void SetPage(s32 state);
  s32 Page() const;
  void SendCreate();

  L001_Login& m_Login;
  Record m_Record;
  u32 m_dwActiveField = 0;
  u32 m_dwLastField = 0;
};
