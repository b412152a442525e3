#pragma once
// The launcher's application object: runs the dialog once, then the program ends.
#include "platform/app/application.h"

namespace launcher {

class StevikApp : public plat::app::Application {
 public:
  bool InitInstance() override;
  // 0, or 1 when the login stage could not be started.
  int ExitInstance() override;

 private:
  int m_nExitCode = 0;
};

}  // namespace launcher
