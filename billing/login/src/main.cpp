// Koffra, the billing login program (also installed as login.dat).
#include "KoffraApp.h"

int main() {
  koffra::KoffraApp app;
  return app.Run();
}
