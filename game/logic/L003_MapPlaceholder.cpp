/*
 * The placeholder installs its own protocol handler while it lives, ends the login's loading
 * screen, and draws one caption built at creation. Destroy takes the handler out again only if
 * Create put it in.
 */
#include "L003_MapPlaceholder.h"

#include "EngineNeeds.h"
#include "Font.h"
#include "Kernel.h"
#include "LoadingScr.h"
#include "StrHelpers.h"
#include "SvrD3D.h"
#include "corvant/Corvant.h"
#include "login/L001_Login.h"

bool L003_MapPlaceholder::Create(void* param) {
  if (!Logic::Create(param)) return false;
  ChangePointer(&m_Handler);
  m_bHandlerInstalled = true;
  // The login started the loading screen for the way in; it ends here.
  if (LoadingScr* loading = LoadingScr::GetInst()) loading->Stop();
  const std::string& name = L001_Login::GetChosenName();
  // Without a chosen name the caption falls back on exchange value 0, the character's id.
  m_strCaption = name.empty() ? Tolm::MakeFS("Entering the world as character %u", GetExcVal_u32(0))
                              : "Entering the world as " + name;
  Kernel::Log(Tolm::MakeFS("[L003_Map] %s", m_strCaption.c_str()).c_str(), false);
  return true;
}

void L003_MapPlaceholder::Render(float) {
  SvrD3D* d3d = SvrD3D::GetInst();
  d3d->BeginScene();
  d3d->Clear(kClearColour);
  // The caption is drawn only while the font server is registered; the cleared screen still shows
  // without it.
  if (Kernel::FindSvr(engine_needs::kFont) != nullptr) {
    Font::GetInst()->Render(300.0f, 290.0f, kTextColour, m_strCaption.c_str());
  }
  d3d->EndScene();
  d3d->Flip();
}

void L003_MapPlaceholder::Destroy() {
  // The flag keeps a Destroy after a failed Create from clearing a handler this object never set.
  if (m_bHandlerInstalled) ChangePointer(nullptr);
  m_bHandlerInstalled = false;
  Logic::Destroy();
}
