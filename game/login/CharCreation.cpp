/*
 * Drives the character-creation pages of the login: the current page is the login's state number,
 * each page has one window in kPageWindows, and SetPage shows only that one. Typed lines arrive
 * through OnCommand and the shared chat box, are checked, and fill the record (name, gender,
 * class, picks, values, looks, profile) and the summary fields. A preview character is built in
 * the selected slot and reshaped as the looks change, and SendCreate sends the finished record to
 * the server.
 */
#include "CharCreation.h"

#include <cstring>

#include "Console.h"
#include "EntDesc.h"
#include "Kernel.h"
#include "L001_Login.h"
#include "StrHelpers.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"

namespace {

constexpr u32 kNameLimit = 16;
constexpr u32 kProfileLimit = 40;
constexpr size_t kLineCounted = 80;
constexpr u32 kFirstProfileField = 6001;
constexpr u32 kProfileFields = 4;
constexpr u32 kTypedName = 1002;
constexpr u32 kPreviewId = 3;
constexpr float kPreviewX = 2.13f;
constexpr float kPreviewY = 2.4f;
// The mage classes' figure is first made a little higher; reshaped or
// brought back from the summary it stands at the common height.
constexpr float kPreviewYRaised = 2.67f;

enum : unsigned { kMsgNoGender = 18, kMsgPicksLeft = 19, kMsgPointsLeft = 20, kMsgEmptyName = 21,
                  kMsgLongName = 22, kMsgBadName = 23, kMsgUnderWay = 26 };

// The window of each page, indexed by state - 3.
constexpr u32 kPageWindows[] = {111, 112, 113, 114, 115, 116, 117, 118};
constexpr u32 kProgressWindow = 108;
constexpr u32 kSummaryFieldsWindow = 109;

// Classes for which ChoosesFirstPart holds stand at the raised height; all others stand at the
// common one.
float PreviewY(s32 klass) { return creation::ChoosesFirstPart(klass) ? kPreviewYRaised : kPreviewY; }

}  // namespace

// --- the start and the typed lines -------------------------------------------

void CharCreation::Start() {
  m_Login.SetWindow(L001_Login::kWndList, false);
  // SetPage also opens the chat box with the name limit.
  SetPage(kStateName);
  // The summary fields start out empty: the texts blank, the three magic slots cleared and the
  // four values at "0".
  for (u32 id : {801u, 802u, 803u}) m_Login.SetText(id, "");
  for (u32 id : {821u, 822u, 823u}) SetMagic(id, 0);
  for (u32 id = 805; id <= 808; ++id) m_Login.SetText(id, "0");
}

void CharCreation::OnCommand(const char* line) {
  const s32 page = Page();
  // On the profile page a command ends the current field. With none active nothing moves; after
  // the last field, 6004, the next would be 6005, so the field goes back to 0 and typing stops
  // until Enter is pressed.
  if (page == kStateProfile) {
    // The line stays in its field as it was shown; the next field takes over.
    if (m_dwActiveField != 0) ++m_dwActiveField;
    if (m_dwActiveField >= kFirstProfileField + kProfileFields) m_dwActiveField = 0;
    return;
  }
  if (page != kStateName) return;
  const std::string name = line != nullptr ? line : "";
  // strnlen counts at most 80 characters, so a longer line still counts as more than 16 and is
  // refused as too long.
  const size_t length = ::strnlen(name.c_str(), kLineCounted);
  unsigned refusal = 0;
  // The checks run in this order, and only the first failing one's message is shown.
  if (length == 0) {
    refusal = kMsgEmptyName;
  } else if (length > kNameLimit) {
    refusal = kMsgLongName;
  } else if (!Console::CheckString(name.c_str())) {
    refusal = kMsgBadName;
  }
  if (refusal != 0) {
    m_Login.ShowMessage(refusal);
    // Window 111 is the name page's; the two progress steps are set the reverse of the way an
    // accepted name sets them below.
    m_Login.SetWindow(111, false);
    SetState(901, DecoState::kDisabled);
    SetState(902, DecoState::kNormal);
    return;
  }
  // Field 801 is the summary's name, and the record keeps the same text for the request.
  m_Login.SetText(801, name.c_str());
  m_Record.name = name;
  m_Login.SetFocus();
  SetPage(kStateGender);
  // The progress and summary-field windows open with the gender page; SetPage leaves them as they
  // are.
  m_Login.SetWindow(108, true);
  m_Login.SetWindow(109, true);
  SetState(901, DecoState::kNormal);
  SetState(902, DecoState::kDisabled);
}

void CharCreation::OnEnterKey() {
  // Enter starts typing into the first profile field, 6001; Update then opens the chat box for it.
  if (Page() == kStateProfile) m_dwActiveField = kFirstProfileField;
}

void CharCreation::Update() {
  ChatBox& box = m_Login.m_ChatBox;
  const s32 page = Page();
  if (page == kStateName) {
    box.Update();
    // Field 1002 mirrors the typed name on every update.
    m_Login.SetText(kTypedName, box.GetLine().c_str());
  } else if (page == kStateProfile) {
    // The chat box is reopened with the 40-character limit only when the active field has changed,
    // not on every update.
    if (m_dwActiveField != 0 && m_dwActiveField != m_dwLastField) {
      OpenChatBox(kProfileLimit);
      m_dwLastField = m_dwActiveField;
    }
    box.Update();
    if (box.IsActivate() && m_dwActiveField != 0) {
      // "|" joins the lines of the profile: typed, it would split one.
      std::string shown = box.GetLine();
      for (char& c : shown) {
        if (c == '|') c = ' ';
      }
      // An empty line is shown as one space instead of an empty text.
      m_Login.SetText(m_dwActiveField, shown.empty() ? " " : shown.c_str());
    }
  }
}

void CharCreation::ReopenPage() {
  const s32 page = Page();
  // The name page goes through SetPage so that its chat box opens again; the gender, magic and
  // values pages only get their window shown again, and any other page is left as it is.
  if (page == kStateName) {
    SetPage(kStateName);
  } else if (page == kStateGender || page == kStateMagic || page == kStateValues) {
    m_Login.SetWindow(kPageWindows[page - kStateName], true);
  }
}

// --- shared steps -------------------------------------------------------------

s32 CharCreation::Page() const { return m_Login.m_nState; }

void CharCreation::SetPage(s32 state) {
  m_Login.m_nState = state;
  // Walks every page from the name page to the summary, showing the window of the given state and
  // hiding all the others.
  for (s32 s = kStateName; s <= kStateSummary; ++s) m_Login.SetWindow(kPageWindows[s - kStateName], s == state);
  // The progress steps are the checks' to set (Refuse and the accepted
  // name): a page change leaves them as they stand.
  // Whichever way the name page is reached, the name can be typed.
  if (state == kStateName) OpenChatBox(kNameLimit);
}

void CharCreation::CloseAll() {
  // Hides every page window and the two windows an accepted name opens.
  for (u32 window : kPageWindows) m_Login.SetWindow(window, false);
  m_Login.SetWindow(kProgressWindow, false);
  m_Login.SetWindow(kSummaryFieldsWindow, false);
}

// The shared form of a refused step, following the same pattern as the name refusal: a message,
// two windows closed, one progress step disabled and another enabled.
void CharCreation::Refuse(unsigned sysMsg, u32 closeA, u32 closeB, u32 stepOff, u32 stepOn) {
  m_Login.ShowMessage(sysMsg);
  m_Login.SetWindow(closeA, false);
  m_Login.SetWindow(closeB, false);
  SetState(stepOff, DecoState::kDisabled);
  SetState(stepOn, DecoState::kNormal);
}

void CharCreation::SetState(u32 element, u8 state) {
  // An element the interface does not hold is skipped without a message.
  if (Dwarf_T* deco = m_Login.m_Interface.Get_Deco(element)) deco->Set_Event(state);
}

s32 CharCreation::Number(u32 element) const {
  const Dwarf_T* deco = m_Login.m_Interface.Get_Deco(element);
  // A missing element reads as 0.
  return deco != nullptr ? deco->GetNumber() : 0;
}

void CharCreation::SetNumber(u32 element, s32 value) {
  if (Dwarf_T* deco = m_Login.m_Interface.Get_Deco(element)) deco->Set_Number(value);
}

void CharCreation::SetMagic(u32 element, u32 magic) {
  Dwarf_T* deco = m_Login.m_Interface.Get_Deco(element);
  if (deco == nullptr) return;
  // The slot is cleared and set to its normal look first, so magic 0 leaves an empty slot; any
  // other value is drawn from the login's magic descriptions.
  deco->Clr_Magic();
  deco->Set_Event(DecoState::kNormal);
  if (magic == 0) return;
  _EntDesc desc;
  desc.Type = magic;
  desc.pDesc = m_Login.GetMagicDesc();
  deco->Set_Magic(&desc);
}

void CharCreation::ShowPicks(u32 firstElement) {
  // The picks occupy consecutive elements starting at firstElement, one element for each entry of
  // the record's picks.
  for (u32 i = 0; i < creation::kMaxPicks; ++i) SetMagic(firstElement + i, m_Record.picks[i]);
}

void CharCreation::ShowClassPicture() {
  Dwarf_T* picture = m_Login.m_Interface.Get_Deco(3091);
  const char* name = creation::ClassPicture(m_Record.klass, m_Record.gender);
  if (picture == nullptr) return;
  // A class and gender without a picture get an empty texture name; the picture lookup runs even
  // when element 3091 is missing.
  picture->Set_Tex(name != nullptr ? name : "");
  picture->Update_Tex();
}

void CharCreation::ShowPalette(int part) {
  const auto colours = creation::Palette(part, m_Record.klass, m_Record.gender);
  // Swatch numbers start at 1 and colours at 0, so swatch 1 takes colours[0].
  for (int i = 1; i <= creation::kSwatchCount; ++i) {
    if (Dwarf_T* swatch = m_Login.m_Interface.Get_Deco(creation::SwatchElement(i))) {
      swatch->Set_Color(colours[static_cast<size_t>(i - 1)]);
    }
  }
}

void CharCreation::ClearSummaryFields() {
  // Unlike Start, this gives the text fields a single space.
  for (u32 id : {801u, 802u, 803u}) m_Login.SetText(id, " ");
  for (u32 id : {821u, 822u, 823u}) SetMagic(id, 0);
  for (u32 id = 805; id <= 808; ++id) m_Login.SetText(id, "0");
}

void CharCreation::OpenChatBox(u32 limit) {
  m_Login.m_ChatBox.SetLimitText(limit);
  m_Login.m_ChatBox.SetChatBox();
}

// --- the preview --------------------------------------------------------------

void CharCreation::MakePreview() {
  const int slot = m_Login.m_nSelected;
  // A selection outside the slots leaves every slot untouched.
  if (slot < 0 || slot >= L001_Login::kSlotCount) return;
  auto& place = m_Login.m_Slots[static_cast<size_t>(slot)];
  // The slot's old character is dropped before the preview takes its place.
  place.reset();
  ListedCharacter entry;
  entry.dwId = kPreviewId;
  entry.strName = m_Record.name;
  entry.byShape[1] = static_cast<u8>(m_Record.klass);
  // The record counts gender from 0, while the character (like the request) counts it from 1, so
  // gender 0 goes out as 1.
  entry.byShape[2] = static_cast<u8>(m_Record.gender + 1);
  entry.byShape[3] = 1;
  entry.byShape[4] = 1;
  entry.byShape[5] = 1;
  entry.byShape[6] = 1;
  entry.wPart[0] = static_cast<u16>(m_Record.look[0]);
  place = std::make_unique<SlotCharacter>(entry, kPreviewX, &m_Login, m_Login.GetChDesc());
  // The new figure stands at its class's height from PreviewY.
  MovePreview(kPreviewX, PreviewY(m_Record.klass), 0.0f);
}

void CharCreation::ReshapePreview() {
  const SlotCharacter* slot = m_Login.GetSlot(m_Login.m_nSelected);
  EntChar* character = slot != nullptr ? slot->GetCharacter() : nullptr;
  if (character == nullptr) return;
  // Every default look is cleared first, so the figure is rebuilt from the record's looks.
  for (u8 which = 0; which < CharEquip::kDefaultLooks; ++which) character->GetEquip().ClearDefaultLook(which);
  CharLookValues look;
  // The record's looks go into other slots of the shape: look 1 to slot 0, look 0 to slot 2, looks
  // 2 and 3 to slots 3 and 4, and look 4 goes as a separate argument; slot 1 keeps the value
  // CharLookValues starts with.
  look.look[0] = static_cast<u16>(m_Record.look[1]);
  look.look[2] = static_cast<u16>(m_Record.look[0]);
  look.look[3] = static_cast<u16>(m_Record.look[2]);
  look.look[4] = static_cast<u16>(m_Record.look[3]);
  // The reshaped figure is placed at the common height, whatever its class.
  character->OnProtocolOtherShape(kPreviewId, m_Record.name, static_cast<u8>(m_Record.gender + 1), look, 0, 0,
                                  static_cast<u8>(m_Record.klass), static_cast<u16>(m_Record.look[4]), kPreviewX,
                                  kPreviewY, 0.0f);
}

void CharCreation::MovePreviewToLookPage() { MovePreview(kPreviewX, kPreviewY, 0.0f); }

void CharCreation::MovePreview(float x, float y, float z) {
  const SlotCharacter* slot = m_Login.GetSlot(m_Login.m_nSelected);
  // Without a selected slot or a character there, nothing moves.
  if (EntChar* character = slot != nullptr ? slot->GetCharacter() : nullptr) character->SetPos(x, y, z);
}

void CharCreation::DeletePreview() {
  const int slot = m_Login.m_nSelected;
  // Only the selected slot's character is dropped; a selection out of range changes nothing.
  if (slot >= 0 && slot < L001_Login::kSlotCount) m_Login.m_Slots[static_cast<size_t>(slot)].reset();
}

// --- the request --------------------------------------------------------------

void CharCreation::SendCreate() {
  // Classes that choose a first part send two picks and all others send one; the unused entries
  // stay 0.
  const size_t count = creation::ChoosesFirstPart(m_Record.klass) ? 2 : 1;
  u8 magic[creation::kMaxPicks] = {};
  for (size_t i = 0; i < count; ++i) magic[i] = static_cast<u8>(m_Record.picks[i]);
  const auto base = creation::BaseValues(m_Record.klass);
  // Each value goes out as the points spent above the class's base, with value 1 measured against
  // base byte 2 and value 2 against base byte 1; example: a value of 12 on a base of 10 sends 2.
  const auto spent = [&](size_t value, size_t byte) { return static_cast<u8>(m_Record.values[value] - base[byte]); };
  Kernel::Log(Tolm::MakeFS("[L001_Login] creating %s", m_Record.name.c_str()).c_str(), false);
  // Gender goes out counted from 1; every look is narrowed to a byte except look 0, which goes as
  // the 16-bit first argument.
  SendCharacterCreate(static_cast<u16>(m_Record.look[0]), static_cast<u8>(count), magic, spent(0, 0), spent(1, 2),
                      spent(2, 1), spent(3, 3), static_cast<u8>(m_Record.gender + 1),
                      static_cast<u8>(m_Record.klass), static_cast<u8>(m_Record.look[1]),
                      static_cast<u8>(m_Record.look[2]), static_cast<u8>(m_Record.look[3]),
                      static_cast<u8>(m_Record.look[4]), m_Record.name.c_str(), m_Record.profile.c_str());
}
