#include "KoffraApp.h"

#include "KoffraDlg.h"

namespace koffra {

bool KoffraApp::InitInstance() {
  KoffraDlg dialog;
  SetMainWindow(&dialog);
  dialog.DoModal();
  SetMainWindow(nullptr);
  // No loop follows the dialog.
  return false;
}

}  // namespace koffra
