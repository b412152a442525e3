// What each press and click does on the creation pages.
#include <algorithm>

#include "CharCreation.h"
#include "L001_Login.h"
#include "SvrEnv.h"
#include "platform/sys/clock.h"

namespace {

constexpr u32 kMale = 2001, kFemale = 2002;
constexpr u32 kFirstClassButton = 3011;
// The class buttons 3011 to 3014 map in order to these class numbers. For example, button 3013
// gives index 2 and class 5.
constexpr s32 kClassOfButton[] = {1, 3, 5, 8};
// The offered magic slots are 4111 to 4115. ClassNext gives a slot past the class's list the magic
// 0, which PressMagic treats as empty.
constexpr u32 kFirstOffered = 4111, kOfferedSlots = 5;
constexpr u32 kPicksLeft = 4002;
// Value element 5021 + i has its plus button at 5031 + i and its minus button at 5041 + i.
// PressValue derives i from the button's id.
constexpr u32 kFirstValue = 5021, kPointsLeft = 5025, kFirstPlus = 5031, kFirstMinus = 5041;
// These points are handed out on entering the values page, and ValuesNext refuses to leave until
// all of them are spent.
constexpr s32 kPointsToSpend = 4;
// The base byte of each value element 5021 to 5024.
constexpr size_t kBaseByteOfValue[creation::kValueCount] = {0, 2, 1, 3};
constexpr u32 kFirstPartButton = 7011;
constexpr u32 kFirstPicked = 821, kFirstSummaryPick = 8021;
constexpr float kSummaryPos[3] = {9.6f, -4.27f, -20.0f};

// A half-open range: In(5033, 5031, 4) is true, In(5035, 5031, 4) is false.
bool In(u32 id, u32 first, u32 count) { return id >= first && id < first + count; }

}  // namespace

// The press is dispatched by the page currently shown, so an element id is acted on only while its
// own page is open.
bool CharCreation::OnLBDn(u32 state, u32 id, u8 kind) {
  const s32 page = Page();
  if (!IsPage(page)) return false;
  // Pressing a shown pick only puts the element back to normal. No choice in the record changes.
  if (In(id, kFirstPicked, creation::kMaxPicks)) {
    SetState(id, DecoState::kNormal);
    return true;
  }
  switch (page) {
    case kStateGender:
      // The two choices exclude each other.
      if (id == kMale || id == kFemale) SetState(id == kMale ? kFemale : kMale, DecoState::kNormal);
      return id == kMale || id == kFemale;
    case kStateClass:
      // Exactly one class button ends up On, the pressed one. The record's class changes at once
      // and its picture is redrawn.
      if (!In(id, kFirstClassButton, 4)) return false;
      for (u32 button = kFirstClassButton; button < kFirstClassButton + 4; ++button) {
        SetState(button, button == id ? DecoState::kOn : DecoState::kNormal);
      }
      m_Record.klass = kClassOfButton[id - kFirstClassButton];
      ShowClassPicture();
      return true;
    case kStateMagic:
      // The window layer has already turned the slot (`state`); PressMagic reads it back.
      if (!In(id, kFirstOffered, kOfferedSlots) || kind != DecoKind::kMagic) return false;
      (void)state;
      PressMagic(id);
      return true;
    case kStateValues:
      // Any of the four plus or four minus buttons.
      if (!In(id, kFirstPlus, creation::kValueCount) && !In(id, kFirstMinus, creation::kValueCount)) return false;
      PressValue(id);
      return true;
    case kStateLook:
      if (In(id, kFirstPartButton, creation::kLookParts)) {
        PressLookPart(id);
        return true;
      }
      // SwatchIndex returns 0 for an element that is no swatch, and swatch indexes start at 1, so
      // this test tells the two apart.
      if (const int swatch = creation::SwatchIndex(id)) {
        PressSwatch(swatch);
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool CharCreation::OnLBUp(u32 id) {
  switch (id) {
    case 1102: {
      // The name page's OK: the page is the name's own window.
      if (Page() != kStateName) return false;
      // Window 111 is closed, and the chat box's current line is handled as if it had been
      // finished with Enter.
      m_Login.SetWindow(111, false);
      const std::string line = m_Login.m_ChatBox.GetLine();
      OnCommand(line.c_str());
      return true;
    }
    case 2101: SetPage(kStateName); return true;
    case 2102: GenderNext(); return true;
    case 3101: SetPage(kStateGender); return true;
    case 3102: ClassNext(); return true;
    case 4101: SetPage(kStateClass); return true;
    case 4102: MagicNext(); return true;
    // Going back to the magic page clears the picks shown here. The record's picks and the
    // picks-left count are left as they are.
    case 5101:
      for (u32 i = 0; i < creation::kMaxPicks; ++i) SetMagic(kFirstPicked + i, 0);
      SetPage(kStateMagic);
      return true;
    case 5102: ValuesNext(); return true;
    case 6101: ProfileBack(); return true;
    case 6102: ProfileNext(); return true;
    case 7101:
      m_dwActiveField = m_dwLastField = 0;
      SetPage(kStateProfile);
      return true;
    case 7102: LookNext(); return true;
    case 8101: SummaryBack(); return true;
    case 8102: SummaryCancel(); return true;
    case 8103: Create(); return true;
    default: return false;
  }
}

// --- gender and class -------------------------------------------------------

void CharCreation::GenderNext() {
  const Dwarf_T* male = m_Login.m_Interface.Get_Deco(kMale);
  const Dwarf_T* female = m_Login.m_Interface.Get_Deco(kFemale);
  const Dwarf_T* chosen = nullptr;
  // Male is checked first, so if both buttons were On the gender would be 0. With neither On the
  // page refuses and stays.
  if (male != nullptr && male->GetState() == DecoState::kOn) {
    m_Record.gender = 0;
    chosen = male;
  } else if (female != nullptr && female->GetState() == DecoState::kOn) {
    m_Record.gender = 1;
    chosen = female;
  }
  if (chosen == nullptr) {
    Refuse(18, 112, 113, 902, 903);
    return;
  }
  // The chosen button's text goes to 802, which LookNext copies into the summary's 8002.
  m_Login.SetText(802, chosen->GetText());
  SetPage(kStateClass);
  ShowClassPicture();
}

void CharCreation::ClassNext() {
  m_Login.SetText(803, m_Login.ClassName(static_cast<u8>(m_Record.klass)).c_str());
  const std::vector<u32>& offered = creation::OfferedMagic(m_Record.klass);
  // The picks left start at the class's allowance; for example, class 3 may pick 2 of its 3
  // offered magics.
  SetNumber(kPicksLeft, creation::PicksOf(m_Record.klass));
  for (u32 i = 0; i < kOfferedSlots; ++i) SetMagic(kFirstOffered + i, i < offered.size() ? offered[i] : 0);
  // Coming back through the class page starts the picks over, both in the record and in the shown
  // slots.
  m_Record.picks.fill(0);
  for (u32 i = 0; i < creation::kMaxPicks; ++i) SetMagic(kFirstPicked + i, 0);
  SetPage(kStateMagic);
}

// --- magic ---------------------------------------------------------------------

void CharCreation::PressMagic(u32 id) {
  Dwarf_T* slot = m_Login.m_Interface.Get_Deco(id);
  if (slot == nullptr) return;
  // The window layer has already toggled this slot, so its state now tells whether it was picked
  // or unpicked.
  const u32 magic = slot->Get_Magic();
  // An empty slot offers nothing: pressing it must not spend a pick.
  if (magic == 0) {
    slot->Set_Event(DecoState::kNormal);
    return;
  }
  const s32 left = Number(kPicksLeft);
  // An unpicked slot gives its pick back and clears every record entry holding its magic.
  if (slot->GetState() != DecoState::kOn) {
    SetNumber(kPicksLeft, left + 1);
    for (u32& pick : m_Record.picks) {
      if (pick == magic) pick = 0;
    }
    return;
  }
  // With no picks left the window layer's toggle is undone, so the slot is not shown as picked.
  if (left <= 0) {
    slot->Set_Event(DecoState::kNormal);
    return;
  }
  SetNumber(kPicksLeft, left - 1);
  const auto empty = std::find(m_Record.picks.begin(), m_Record.picks.end(), 0u);
  if (empty != m_Record.picks.end()) *empty = magic;
}

void CharCreation::MagicNext() {
  // Every pick must be spent; a nonzero count refuses the page.
  if (Number(kPicksLeft) != 0) {
    Refuse(19, 114, 115, 904, 905);
    return;
  }
  ShowPicks(kFirstPicked);
  SetPage(kStateValues);
  const auto base = creation::BaseValues(m_Record.klass);
  // For class 1, base {12, 6, 9, 6} read through {0, 2, 1, 3} shows 12, 9, 6 and 6 in 5021 to
  // 5024.
  for (u32 i = 0; i < creation::kValueCount; ++i) SetNumber(kFirstValue + i, base[kBaseByteOfValue[i]]);
  SetNumber(kPointsLeft, kPointsToSpend);
}

// --- values --------------------------------------------------------------------

void CharCreation::PressValue(u32 id) {
  const bool plus = In(id, kFirstPlus, creation::kValueCount);
  // For example, id 5043 is a minus button with index 2 and acts on element 5023.
  const u32 index = id - (plus ? kFirstPlus : kFirstMinus);
  const u32 element = kFirstValue + index;
  const s32 points = Number(kPointsLeft);
  const s32 value = Number(element);
  // Plus spends a point only while points remain. Minus returns one only above the class's base
  // value, so the value's rise over its base plus the points left stays at 4.
  if (plus && points > 0) {
    SetNumber(kPointsLeft, points - 1);
    SetNumber(element, value + 1);
  } else if (!plus && value > creation::BaseValues(m_Record.klass)[kBaseByteOfValue[index]]) {
    SetNumber(element, value - 1);
    SetNumber(kPointsLeft, points + 1);
  }
}

void CharCreation::ValuesNext() {
  if (Number(kPointsLeft) != 0) {
    Refuse(20, 115, 116, 905, 906);
    return;
  }
  // The record takes the values as shown, and they are echoed to 805 to 808 for later pages.
  for (u32 i = 0; i < creation::kValueCount; ++i) {
    m_Record.values[i] = Number(kFirstValue + i);
    m_Login.SetText(805 + i, std::to_string(m_Record.values[i]).c_str());
  }
  SetPage(kStateProfile);
  for (u32 field = 6001; field <= 6004; ++field) m_Login.SetText(field, " ");
  OpenChatBox(40);
  // The first profile line, 6001, becomes the field the chat box types into.
  m_dwActiveField = m_dwLastField = 6001;
}

// --- profile ------------------------------------------------------------------

void CharCreation::ProfileBack() {
  for (u32 id = 805; id <= 808; ++id) m_Login.SetText(id, "0");
  m_dwActiveField = m_dwLastField = 0;
  SetPage(kStateValues);
  // The chat box goes back to the module's usual 16-character limit after the profile's 40.
  m_Login.m_ChatBox.SetLimitText(16);
  m_Login.SetFocus();
}

void CharCreation::ProfileNext() {
  m_Login.SetFocus();
  m_Record.profile.clear();
  // The four profile lines are joined with '|'. For example, "a", "b", "" and "c" become "a|b||c",
  // and a missing element adds empty text.
  for (u32 field = 6001; field <= 6004; ++field) {
    const Dwarf_T* line = m_Login.m_Interface.Get_Deco(field);
    if (field != 6001) m_Record.profile += '|';
    m_Record.profile += line != nullptr ? line->GetText() : "";
  }
  m_dwActiveField = m_dwLastField = 0;
  SetPage(kStateLook);
  // Part 1 defaults to 3 for classes that choose it (3 and 5), which is swatch 1's value, and to 0
  // for the others. Parts 2 to 5 start at swatch 1.
  m_Record.look = {creation::ChoosesFirstPart(m_Record.klass) ? 3u : 0u, 1, 1, 1, 1};
  MakePreview();
  for (u32 i = 0; i < creation::kLookParts; ++i) {
    SetState(kFirstPartButton + i, i == 0 ? DecoState::kOn : DecoState::kNormal);
  }
  ShowPalette(1);
  for (int i = 1; i <= creation::kSwatchCount; ++i) SetState(creation::SwatchElement(i), DecoState::kNormal);
}

// --- look ---------------------------------------------------------------------

void CharCreation::PressLookPart(u32 id) { ShowPalette(static_cast<int>(id - kFirstPartButton) + 1); }

void CharCreation::PressSwatch(int index) {
  const auto partOn = [this](int part) {
    const Dwarf_T* button = m_Login.m_Interface.Get_Deco(kFirstPartButton + static_cast<u32>(part) - 1);
    return button != nullptr && button->GetState() == DecoState::kOn;
  };
  // Every part button that is On takes the swatch index. Part 1 instead takes FirstPartValue, for
  // example 4 for swatch 2 in class 3, and 0 in classes 1 and 8.
  for (int part = 2; part <= creation::kLookParts; ++part) {
    if (partOn(part)) m_Record.look[static_cast<size_t>(part - 1)] = static_cast<u32>(index);
  }
  if (partOn(1)) m_Record.look[0] = creation::FirstPartValue(m_Record.klass, index);
  ReshapePreview();
}

void CharCreation::LookNext() {
  SetPage(kStateSummary);
  m_Login.SetText(8001, m_Record.name.c_str());
  // The gender and class texts set by GenderNext and ClassNext are copied into the summary's
  // fields.
  for (const auto& copy : {std::pair<u32, u32>{8002, 802}, {8003, 803}}) {
    const Dwarf_T* from = m_Login.m_Interface.Get_Deco(copy.second);
    m_Login.SetText(copy.first, from != nullptr ? from->GetText() : "");
  }
  ShowPicks(kFirstSummaryPick);
  for (u32 i = 0; i < creation::kValueCount; ++i) {
    m_Login.SetText(8005 + i, std::to_string(m_Record.values[i]).c_str());
  }
  MovePreview(kSummaryPos[0], kSummaryPos[1], kSummaryPos[2]);
}

// --- summary ------------------------------------------------------------------

void CharCreation::SummaryBack() {
  SetPage(kStateLook);
  MovePreviewToLookPage();
}

void CharCreation::SummaryCancel() {
  // Cancelling deletes the preview and closes the summary before returning to the name page; the
  // record itself is not reset here.
  DeletePreview();
  m_Login.SetWindow(108, false);
  m_Login.SetWindow(109, false);
  SetPage(kStateName);
  ClearSummaryFields();
}

void CharCreation::Create() {
  m_Login.ShowMessage(26);
  m_Login.SetWindow(109, false);
  m_Login.SetWindow(118, false);
  m_Login.m_nState = L001_Login::kStateWaiting;
  // The request is sent only when no wait is running, so a second press while one is outstanding
  // sends nothing. The state still becomes waiting.
  if (m_Login.m_byWaiting == 0) {
    m_Login.StartWait();
    SendCreate();
  }
}
