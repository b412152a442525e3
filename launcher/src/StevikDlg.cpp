/*
 * Drives the launcher dialog through three tables that tie control ids to members of
 * LauncherFields and GameOptions by member pointer, so filling the controls and reading the check
 * boxes are loops, not one call per control. OnCreate runs the system check into m_Fields and lays
 * the saved game options over it; OnInitDialog then copies m_Fields into the controls, so the
 * check must have run first. Clicks reach OnCommand; Start Game and Ignore both end in HandOver,
 * which closes the dialog before starting the login program and records a failed start in
 * m_bHandOverFailed.
 */
#include "StevikDlg.h"

#include <cstdint>

#include "LauncherFiles.h"
#include "StevikTemplate.h"
#include "platform/app/resources.h"
#include "platform/sys/message_box.h"
#include "platform/sys/text.h"

namespace launcher {
namespace {

using plat::sys::MessageBoxButtons;
using plat::sys::MessageBoxIcon;
using plat::sys::MessageBoxResult;

struct TextField {
  uint16_t id;
  std::string LauncherFields::*value;
};
constexpr TextField kTextFields[] = {
    {ctl_id::kOs, &LauncherFields::os},
    {ctl_id::kVendor, &LauncherFields::vendor},
    {ctl_id::kCpuName, &LauncherFields::cpu_name},
    {ctl_id::kD3DLibrary, &LauncherFields::d3d_library},
    {ctl_id::kD3DObject, &LauncherFields::d3d_object},
    {ctl_id::kAdapter, &LauncherFields::adapter},
    {ctl_id::kDriver, &LauncherFields::driver},
    {ctl_id::kAccelerator, &LauncherFields::accelerator},
    {ctl_id::kReport, &LauncherFields::report},
};

// The clock is not in this table: mhz is int32_t, and a member pointer here must point at a
// uint32_t, so ShowFields sets it on its own.
struct ByteField {
  uint16_t id;
  uint32_t LauncherFields::*value;
};
constexpr ByteField kByteFields[] = {
    {ctl_id::kTotalPhys, &LauncherFields::total_phys},
    {ctl_id::kAvailPhys, &LauncherFields::avail_phys},
    {ctl_id::kTotalVirtual, &LauncherFields::total_virtual},
    {ctl_id::kAvailVirtual, &LauncherFields::avail_virtual},
};

// Each row links a check box to the LauncherFields flag shown at start and the GameOptions flag
// that is saved; OnCreate copies option to field, CheckedOptions copies box to option.
struct OptionBox {
  uint16_t id;
  bool LauncherFields::*field;
  bool GameOptions::*option;
};
constexpr OptionBox kOptionBoxes[] = {
    {ctl_id::kBgm, &LauncherFields::bgm, &GameOptions::bgm},
    {ctl_id::kSound, &LauncherFields::sound, &GameOptions::sound},
    {ctl_id::kFog, &LauncherFields::fog, &GameOptions::fog},
};

// Every box carries the program name as its caption; OnIgnore reads the result to learn which
// button was pressed.
MessageBoxResult ShowBox(const std::string& text, MessageBoxButtons buttons, MessageBoxIcon icon) {
  plat::sys::MessageBoxRequest request;
  request.text = text;
  request.caption = kProgramName;
  request.buttons = buttons;
  request.icon = icon;
  return plat::sys::ShowMessageBox(request);
}

// The language is read again on each call, so a message uses the texts file of the language set at
// the moment of the click.
std::string CurrentTextsFile() { return TextsFileName(ReadLanguage()); }

}  // namespace

StevikDlg::StevikDlg(plat::sys::Machine* machine, plat::gfx::Machine3D* machine3D)
    : Dialog(StevikTemplate()), m_Check(machine, machine3D) {}

StevikDlg::~StevikDlg() { Destroy(); }

int StevikDlg::OnCreate() {
  // A -1 from the base creation is passed on and no check runs.
  if (Dialog::OnCreate() == -1) return -1;
  m_Check.RunChecks(m_Fields);
  // The saved options are written after the check, so they decide the three check boxes whatever
  // the check put in those flags.
  const GameOptions options = ReadGameOptions();
  for (const OptionBox& box : kOptionBoxes) m_Fields.*box.field = options.*box.option;
  return 0;
}

bool StevikDlg::OnInitDialog() {
  ShowFields();
  SetIcon(plat::app::LoadBitmapResource(kIconId));
  Dialog::OnInitDialog();
  // Enter starts the game: the focus goes to the default button rather than
  // to a check box, which Enter would toggle.
  GotoDlgCtrl(GetDlgItem(ctl_id::kStartGame));
  return false;
}

void StevikDlg::ShowFields() {
  // Text controls first, then the byte figures, the clock and the check boxes, all from m_Fields.
  for (const TextField& field : kTextFields) SetDlgItemText(field.id, m_Fields.*field.value);
  for (const ByteField& field : kByteFields) SetDlgItemInt(field.id, m_Fields.*field.value);
  SetDlgItemInt(ctl_id::kMhz, m_Fields.mhz);
  for (const OptionBox& box : kOptionBoxes) CheckDlgButton(box.id, m_Fields.*box.field);
}

GameOptions StevikDlg::CheckedOptions() const {
  GameOptions options;
  // Reads the boxes as the player left them, not m_Fields, which still holds the loaded values.
  for (const OptionBox& box : kOptionBoxes) options.*box.option = IsDlgButtonChecked(box.id);
  return options;
}

bool StevikDlg::OnCommand(uint16_t id, uint16_t code, plat::app::WindowHandle control) {
  // Only click notifications are handled here; any other code, or an id other than the three
  // buttons, goes to the base dialog.
  if (code == plat::app::notify::kClicked) {
    switch (id) {
      case ctl_id::kStartGame:
        OnStartGame();
        return true;
      case ctl_id::kExit:
        // Exit never reaches HandOver, so the login stage does not start.
        OnOK();
        return true;
      case ctl_id::kIgnore:
        OnIgnore();
        return true;
      default:
        break;
    }
  }
  return Dialog::OnCommand(id, code, control);
}

void StevikDlg::OnStartGame() {
  const std::string textsFile = CurrentTextsFile();
  // A failed check blocks the start: the warning shows, the dialog stays open and no options are
  // saved.
  if (m_Check.AnyCheckFailed()) {
    ShowBox(ReadText(textsFile, "MSG90"), MessageBoxButtons::kOk, MessageBoxIcon::kWarning);
    return;
  }
  // Options are saved before the advice box, and advice never stops the start.
  WriteGameOptions(CheckedOptions());
  if (m_Check.AnyAdvice()) {
    ShowBox(ReadText(textsFile, "MSG91"), MessageBoxButtons::kOk, MessageBoxIcon::kInformation);
  }
  HandOver();
}

void StevikDlg::OnIgnore() {
  const MessageBoxResult answer =
      ShowBox(ReadText(CurrentTextsFile(), "MSG92"), MessageBoxButtons::kYesNo, MessageBoxIcon::kQuestion);
  // Any answer but Yes leaves the dialog open with nothing written.
  if (answer != MessageBoxResult::kYes) return;
  // Ignoring the check runs the game with every option off.
  WriteGameOptions(GameOptions{});
  HandOver();
}

void StevikDlg::HandOver() {
  // The dialog ends before the process starts, so a failed start shows its box after the dialog is
  // gone; the caller learns of it through HandOverFailed.
  EndDialog(plat::app::kIdOk);
  std::string error;
  m_pLogin = plat::sys::Process::Start({kLoginProgram}, &error);
  if (m_pLogin) return;
  m_bHandOverFailed = true;
  ShowBox("login.dat cannot be started: " + plat::sys::Utf8ToCp949(error), MessageBoxButtons::kOk,
          MessageBoxIcon::kError);
}

}  // namespace launcher
