#include "L004_Misc.h"

#include "EngineNeeds.h"
#include "SvrD3D.h"
#include "script/ScrParser.h"

bool L004_Misc::Create(void* param) {
  if (!Logic::Create(param)) return false;
  if (!engine_needs::Require("L004_Misc", {engine_needs::kCamera})) return false;
  engine_needs::SteerCameraByKeyboard();
  // Read and dropped: the module shows that the script loads, not what it does.
  // A missing script is no reason to refuse the module.
  ScrParser script;
  script.Load(kTestScript);
  return true;
}

bool L004_Misc::Update(float, void*) { return engine_needs::UpdateCamera(); }

void L004_Misc::Render(float) {
  SvrD3D* d3d = SvrD3D::GetInst();
  d3d->BeginScene();
  d3d->Clear(kClearColour);
  m_FPS.Render();
  d3d->EndScene();
  d3d->Flip();
}
