/*
 * Clears the screen to blue and presents it each frame; its update never ends the module.
 */
#include "L000_Default.h"

#include "SvrD3D.h"

bool L000_Default::Update(float, void*) { return true; }

void L000_Default::Render(float) {
  SvrD3D* d3d = SvrD3D::GetInst();
  d3d->BeginScene();
  d3d->Clear(kClearColour);
  d3d->EndScene();
  d3d->Flip();
}
