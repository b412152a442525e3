#pragma once
// The launcher dialog: runs the system check when its window is made, shows
// the values, the report and the game options, and hands over to the login
// stage ("./login.dat") on Start Game or Ignore.
#include <memory>
#include <string>

#include "LauncherFields.h"
#include "LauncherFiles.h"
#include "SystemCheck.h"
#include "platform/app/dialog.h"
#include "platform/sys/process.h"

namespace launcher {

inline constexpr char kProgramName[] = "Stevik";
inline constexpr char kLoginProgram[] = "./login.dat";

class StevikDlg : public plat::app::Dialog {
 public:
  // Not owned; null: the current machine and its 3D layer.
  explicit StevikDlg(plat::sys::Machine* machine = nullptr, plat::gfx::Machine3D* machine3D = nullptr);
  ~StevikDlg() override;

  const SystemCheck& Check() const { return m_Check; }
  const LauncherFields& Fields() const { return m_Fields; }
  // The login stage once started (it runs on after the launcher ends).
  plat::sys::Process* LoginProcess() const { return m_pLogin.get(); }
  // Whether the dialog ended in a hand-over that could not start the login stage.
  bool HandOverFailed() const { return m_bHandOverFailed; }

 protected:
  // Runs the checks before the controls exist, as the values must be ready
  // when the dialog initialises.
  int OnCreate() override;
  bool OnInitDialog() override;
  bool OnCommand(uint16_t id, uint16_t code, plat::app::WindowHandle control) override;

  void OnStartGame();
  void OnIgnore();

 private:
  // Field values into the controls.
  void ShowFields();
  GameOptions CheckedOptions() const;
  // Closes the dialog and starts the login stage; a start that fails is told
  // to the player.
  void HandOver();

  SystemCheck m_Check;
  LauncherFields m_Fields;
  std::unique_ptr<plat::sys::Process> m_pLogin;
  bool m_bHandOverFailed = false;
};

}  // namespace launcher
