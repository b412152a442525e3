/*
 * Runs one frame of the play scene. Update advances chat, effects, missiles, the level, both
 * character lists, environment objects, the battle queue, the script and the camera in a fixed
 * order. Render then draws the scene between BeginScene and Flip. Both return at once while there
 * is no own character, and Update checks for it again after the character lists have run. Position
 * reports, chat history rows, minimap party markers and arrow-key camera moves are helpers that
 * Update calls. Render draws the chat preview after the interface, so the preview text it sets is
 * redrawn every frame.
 */
#include <algorithm>
#include <vector>

#include "Camera.h"
#include "Cursor.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "platform/win/keys.h"
#include "L003_Map.h"
#include "LoadingScr.h"
#include "QuadTree.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "SvrLInput.h"
#include "SvrLand.h"
#include "corvant/Corvant.h"
#include "platform/sys/clock.h"
#include "play/PartyMarkers.h"

namespace {

// The limit is in bytes, not characters: a line made only of double-byte characters shows at most
// 40 of them.
constexpr size_t kPreviewBytes = 80;

// At most `bytes` bytes of CP949 text, never half a double-byte character.
std::string Clip949(const std::string& text, size_t bytes) {
  size_t end = 0;
  while (end < text.size()) {
    // A byte from 0x81 up starts a two-byte step, but only when a second byte follows; a lead byte
    // that is the last byte of the text counts as one.
    const size_t step = (static_cast<unsigned char>(text[end]) >= 0x81 && end + 1 < text.size()) ? 2 : 1;
    // The step that would pass the limit is dropped whole. With a limit of 80 and a two-byte
    // character starting at byte 79, 79 + 2 > 80, so end stays at 79.
    if (end + step > bytes) break;
    end += step;
  }
  return text.substr(0, end);
}

}  // namespace

// Adds up frame time and sends at most one move report per kReportInterval. The timer also resets
// when the mode is not reported, so the next report waits a full interval again.
void L003_Map::ReportPosition(float elapsed) {
  m_fReportTime += elapsed;
  if (m_fReportTime < kReportInterval) return;
  // Walking, running and chasing are reported; standing and the rest not.
  const u16 mode = m_pMyChar->GetMoveMode();
  if (mode == 0 || mode == 1 || mode == 3) {
    const Vec3D at = m_pMyChar->GetPos();
    // The move mode is narrowed to a byte for the message.
    SendPCMove(at.x, at.y, at.z, static_cast<u8>(mode));
  }
  m_fReportTime = 0.0f;
}

void L003_Map::ShowChatHistory() {
  const u32 rows = ChatRowCount();
  const Console& console = m_ChatBox.GetConsole();
  for (u32 i = 0; i < rows; ++i) {
    Dwarf_T* row = m_Interface.Get_Deco(Dwarf_W::kChatBox + rows - i);
    if (row == nullptr) break;
    console.GetText(i, row);
  }
}

// Makes one marker for each live party member other than the own character. Empty slots (id 0) and
// members missing from the player list are skipped. Each marker keeps the member's panel slot i.
void L003_Map::FillPartyMarkers() {
  Dwarf_T* minimap = m_Interface.Get_Deco(kMinimap);
  if (minimap == nullptr) return;
  const Vec3D own = m_pMyChar->GetPos();
  std::vector<PartyMarker> markers;
  for (u32 i = 0; i < PartyPanel::kMaxMembers; ++i) {
    const u32 id = m_PartyPanel.GetMemberId(i);
    if (id == 0 || id == m_pMyChar->GetID()) continue;
    EntBase* member = GetPlayers().FindLive(id, false);
    if (member == nullptr) continue;
    const Vec3D at = member->GetPos();
    // The offset is own position minus member position on x and z only; y is ignored. With own x
    // 100 and member x 90, the marker gets 10.
    markers.push_back(PartyMarker{static_cast<u8>(i), own.x - at.x, own.z - at.z});
  }
  party_markers::Fill(minimap, markers);
}

// At most one arrow key acts per frame, checked in the order left, right, up, down. Left and right
// rotate about the y axis, up and down zoom, each scaled by the frame time.
void L003_Map::ApplyCameraKeys(float elapsed) {
  SvrEnv* env = SvrEnv::GetInst();
  // Nothing happens when debug mode gives the camera its own control.
  if (env->m_bDebug && env->m_bCameraControl) return;
  SvrLInput* input = SvrLInput::GetInst();
  Camera* camera = Camera::GetInst();
  if (input->IsKeyDn(plat::win::vk::kLeft)) {
    camera->DoRotY(elapsed, true);
  } else if (input->IsKeyDn(plat::win::vk::kRight)) {
    camera->DoRotY(elapsed, false);
  } else if (input->IsKeyDn(plat::win::vk::kUp)) {
    camera->DoZoom(elapsed, true);
  } else if (input->IsKeyDn(plat::win::vk::kDown)) {
    camera->DoZoom(elapsed, false);
  }
}

bool L003_Map::Update(float elapsed, void*) {
  // Until the own character enters, play waits for the server.
  if (m_pMyChar == nullptr) return true;
  // The frame after a flagged skip, which CaptureScreen sets, runs with zero time, so the pause
  // while saving does not advance animations or the report timer.
  if (m_bSkipTime != 0) {
    m_bSkipTime = 0;
    elapsed = 0.0f;
  }
  if (!m_ChatBox.IsActivate()) SetFocus();
  m_ChatBox.Update();
  Camera* camera = Camera::GetInst();
  // During a map change or while the camera is damped, position reports and the character list
  // updates wait. Chat, effects, missiles and the level still advance.
  const bool still = m_bMapChange == 0 && !camera->IsDamp();
  if (still) ReportPosition(elapsed);
  ShowChatHistory();
  m_EffectSet.Update(elapsed, Vec3D(), Vec3D(), nullptr);
  m_MissileList.Update(elapsed, &GetPlayers(), &GetNpcs());
  m_Level.Update(elapsed, static_cast<EntBase*>(m_pMyChar));
  if (still) {
    GetPlayers().Update(elapsed, nullptr);
    GetNpcs().Update(elapsed, nullptr);
  }
  // The own character may have been let go by its list: nothing more to do.
  if (m_pMyChar == nullptr) return true;
  GetPlayers().PushApart();
  m_PartyPanel.MarkMembers(&GetPlayers());
  // The environment object list is rebuilt from the quad tree only when the clip timer runs out.
  // Between rebuilds the same set is updated here and drawn in Render.
  if (m_ttClip.IsTimeOver()) {
    m_EnvObjList.Reset();
    QuadTree::GetInst()->Clip(&m_EnvObjList);
  }
  m_EnvObjList.Update(elapsed, static_cast<EnvCollider*>(&m_OwnCollider));
  m_BattleQueue.Update(0.0f, nullptr);
  m_Script.Update(elapsed, nullptr);
  Cursor::GetInst()->CheckCursor();
  // In debug mode each frame also sleeps 10 ms.
  if (SvrEnv::GetInst()->m_bDebug) plat::sys::Sleep(10);
  FillPartyMarkers();
  ApplyCameraKeys(elapsed);
  // Only the perspective camera follows the move marker; the orthographic one stays put.
  if (!camera->GetOrtho()) camera->KeepUpAt(m_MoveMarker.GetPos());
  camera->Update(0.0f, nullptr);
  return true;
}

// In money mode the typed line goes to the money preview, and the chat preview is blanked to a
// single space. Otherwise the chat preview shows the line, with @target first for a whisper.
void L003_Map::ShowChatPreview() {
  if (!m_ChatBox.IsActivate()) return;
  const std::string text = Clip949(m_ChatBox.GetLine(), kPreviewBytes);
  Dwarf_T* line = m_Interface.Get_Deco(kChatPreview);
  if (m_dwMoneyMode == 0) {
    if (line == nullptr) return;
    if (m_ChatPanel.IsWhisper()) {
      line->Set_Text(("@" + m_ChatPanel.GetWhisperTarget() + " " + text).c_str());
    } else {
      line->Set_Text(text.c_str());
    }
    return;
  }
  if (Dwarf_T* amount = m_Interface.Get_Deco(kMoneyPreview)) amount->Set_Text(text.c_str());
  if (line != nullptr) line->Set_Text(" ");
}

// Draws players, the land, environment objects and NPCs, then the overlays of both lists, effects,
// missiles, the interface, the chat preview, weather and the debug frame counter. The cursor image
// comes last so it sits on top.
void L003_Map::Render(float elapsed) {
  if (m_pMyChar == nullptr) return;
  // The loading screen's thread owns the device while it runs.
  if (LoadingScr::GetInst()->IsRunning()) return;
  Cursor* cursor = Cursor::GetInst();
  // The cursor's Render runs before BeginScene; only Render_Image draws inside the scene.
  cursor->Render(elapsed);
  SvrD3D* d3d = SvrD3D::GetInst();
  d3d->BeginScene();
  d3d->Clear(m_Level.GetFogColor());
  GetPlayers().Render(elapsed);
  SvrLand::GetInst()->Render(0u);
  m_EnvObjList.Render(elapsed);
  GetNpcs().Render(elapsed);
  // The cell text is set before m_Interface.Render further down, so this frame already shows it.
  if (Dwarf_T* cell = m_Interface.Get_Deco(kCellText)) cell->Set_Text(m_pMyChar->GetCellText().c_str());
  GetPlayers().RenderOverlays(elapsed);
  GetNpcs().RenderOverlays(elapsed);
  m_EffectSet.Render(elapsed);
  m_MissileList.Render(elapsed);
  m_Interface.Render();
  ShowChatPreview();
  // Weather gets 0 in camera view 1 and 1 in every other view.
  m_Level.RenderWeather(elapsed, m_byCameraView == 1 ? 0 : 1);
  if (SvrEnv::GetInst()->m_bDebug) m_DevFPS.Render();
  cursor->Render_Image();
  d3d->EndScene();
  d3d->Flip();
}
