#pragma once
// The login program: runs its dialog once and ends; the exit code is the
// quit code the dialog posted (0 when it simply closed).
#include "platform/app/application.h"

namespace koffra {

class KoffraApp : public plat::app::Application {
 public:
  bool InitInstance() override;
};

}  // namespace koffra
