/*
 * Answers a logic module's questions about the camera and font servers by looking each one up in
 * the kernel's table at the time of the call, so a server taken out of the kernel leads to a
 * refusal or a skipped step.
 */
#include "EngineNeeds.h"

#include <string>

#include "Camera.h"
#include "Kernel.h"
#include "ServerNames.h"
#include "StrHelpers.h"
#include "SvrBase.h"

namespace engine_needs {

// Stops at the first index the kernel does not find, so only that server is named; an empty list
// answers true.
bool Require(const char* module, std::initializer_list<unsigned> servers) {
  for (unsigned index : servers) {
    if (Kernel::FindSvr(index) != nullptr) continue;
    const std::string text = Tolm::MakeFS("[%s] needs the engine server %s, which this build does not have",
                                          module, ServerName(index));
    Kernel::Error(1, 1u, text.c_str());
    return false;
  }
  return true;
}

bool UpdateCamera() {
  SvrBase* camera = Kernel::FindSvr(kCamera);
  // With no camera registered the update still answers true, so the module keeps running.
  return camera == nullptr || camera->Update(0.0f, nullptr);
}

void SteerCameraByKeyboard() {
  if (Kernel::FindSvr(kCamera) != nullptr) Camera::GetInst()->SetControl(true);
}

}  // namespace engine_needs
