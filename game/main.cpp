// Quorl.dat [user-id placeholder billing-id]: the game client. The billing
// login starts it with its three words; QUORL_FRAMES=N ends an unattended
// run after N frames.
#include <cerrno>
#include <cstdlib>
#include <string>

#include "app/GameApp.h"

namespace {

long FrameLimitFromEnvironment() {
  const char* text = std::getenv("QUORL_FRAMES");
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || errno == ERANGE || value < 0) return 0;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  GameApp app(commandLine, FrameLimitFromEnvironment());
  return app.Run();
}
