// Stevik: checks the machine, shows the report and the game options, and
// starts the login stage.
#include "StevikApp.h"

int main() {
  launcher::StevikApp app;
  return app.Run();
}
