#include "StevikApp.h"

#include "StevikDlg.h"

namespace launcher {

bool StevikApp::InitInstance() {
  StevikDlg dialog;
  SetMainWindow(&dialog);
  dialog.DoModal();
  SetMainWindow(nullptr);
  m_nExitCode = dialog.HandOverFailed() ? 1 : 0;
  // Nothing more to run: the program ends with the dialog.
  return false;
}

int StevikApp::ExitInstance() { return m_nExitCode; }

}  // namespace launcher
