// The play logic as the script's host: the script timer, the error line and
// one action per opcode. Actions act at once; a character the script names
// that is not there makes its action do nothing.
#include <cstdint>

#include "Camera.h"
#include "Kernel.h"
#include "L003_Map.h"
#include "MgrRc.h"
#include "RcWave.h"
#include "StrHelpers.h"
#include "SvrLand.h"
#include "SvrMedia.h"
#include "character/EntChar.h"

namespace {

constexpr u32 kErrorColour = 0xFFFF0000;
constexpr u32 kChatColour = 0xFFFFFFFF;
constexpr u16 kEffectRate = 30;
constexpr u16 kEffectLife = 1000;

// Milliseconds as the timer takes them: negative (or not a number) is
// none, and beyond the range is the longest.
u32 ToInterval(float ms) {
  if (!(ms > 0.0f)) return 0;
  if (ms >= 4294967296.0f) return UINT32_MAX;
  return static_cast<u32>(ms);
}

}  // namespace

EntChar* L003_Map::FindScriptChar(u32 id) const {
  if (id == 0) return m_pMyChar;
  return static_cast<EntChar*>(m_PlayerList[0].Find(id));
}

void L003_Map::MoveScriptChar(EntChar* character, float x, float z, u32 mode) {
  // The script's height is not used: the character keeps to the ground. The
  // grid knows it everywhere, the drawn window only near the camera.
  const float height = SvrLand::GetInst()->Get_Y(x, z);
  character->OnProtocolMoveTo(x, height, z, static_cast<u16>(mode));
}

bool L003_Map::IsScrTimeOver() { return m_ttScript.IsTimeOver(); }

void L003_Map::OnScrError(u32 line, u32 code) {
  // Opcodes are 16-bit numbers: the code is told as one.
  m_ChatBox.GetConsole().AddMsg(
      Tolm::MakeFS("[Debug] Script error(Line : %u / Code : %u)", line, static_cast<unsigned>(static_cast<u16>(code)))
          .c_str(),
      kErrorColour);
}

void L003_Map::OnScrDecode_ExecSpeed(float ms) { m_ttScript.SetInterval(ToInterval(ms)); }

void L003_Map::OnScrDecode_AddPos(u32 id, float dx, float, float dz, u32 mode) {
  EntChar* character = FindScriptChar(id);
  if (character == nullptr) return;
  const Vec3D at = character->GetPos();
  MoveScriptChar(character, at.x + dx, at.z + dz, mode);
}

void L003_Map::OnScrDecode_SetPos(u32 id, float x, float, float z, u32 mode) {
  if (EntChar* character = FindScriptChar(id)) MoveScriptChar(character, x, z, mode);
}

void L003_Map::OnScrDecode_Emotion(u32 id, const std::string& motion) {
  if (EntChar* character = FindScriptChar(id)) character->OnProtocolExpMotion(motion);
}

void L003_Map::OnScrDecode_CamZoom(float zoom, u32 time) { Camera::GetInst()->SetZoomTo(zoom, time); }

void L003_Map::OnScrDecode_CamMoveToChar(u32 id, u32 time) {
  EntChar* character = FindScriptChar(id);
  if (character == nullptr) return;
  Camera::GetInst()->SetMoveTo(character->GetPos(), time);
  m_MoveMarker.SetEntity(character);
}

void L003_Map::OnScrDecode_CamMoveToPos(float x, float y, float z, u32 time) {
  Camera::GetInst()->SetMoveTo(Vec3D(x, y, z), time);
}

void L003_Map::OnScrDecode_CamRot(float x, float y, float z, u32 time) {
  Camera::GetInst()->SetRotateAround(x * Camera::kDegToRad, y * Camera::kDegToRad, z * Camera::kDegToRad, time);
}

void L003_Map::OnScrDecode_ChatMsg(u32 id, const std::string& text) {
  EntChar* character = FindScriptChar(id);
  if (character == nullptr) return;
  character->OnProtocolSay(text);
  m_ChatBox.GetConsole().AddMsg((character->GetName() + ": " + text).c_str(), kChatColour);
}

void L003_Map::OnScrDecode_PlaySnd(const std::string& name) {
  // A wave with no name cannot be had and has no default to stand in.
  if (name.empty()) {
    Kernel::WarningError("OnScrDecode_PlaySnd : no sound named");
    return;
  }
  auto* wave = dynamic_cast<RcWave*>(MgrRc::GetInst()->GetRc(RcGroupName::kEffSnd, name, RcType::kWav));
  if (wave != nullptr) wave->Play(RcWave::kPlayRestart);
}

void L003_Map::OnScrDecode_DestroyDummy(u32 id) {
  if (id == 0) return;
  EntChar* character = FindScriptChar(id);
  if (character == nullptr) return;
  // The own character is never taken from under the play logic.
  if (character == m_pMyChar) {
    Kernel::WarningError(
        Tolm::MakeFS("OnScrDecode_DestroyDummy : %u is the own character and stays", static_cast<unsigned>(id)).c_str());
    return;
  }
  GetPlayers().Remove(id);
}

void L003_Map::OnScrDecode_StareAt(u32 id, float x, float y, float z) {
  if (EntChar* character = FindScriptChar(id)) character->FaceTo(x, y, z);
}

void L003_Map::OnScrDecode_CamPos(float x, float y, float z, u32 time) {
  m_MoveMarker.SetPoint(Vec3D(x, y, z));
  Camera::GetInst()->SetMoveTo(m_MoveMarker.GetPos(), time);
}

void L003_Map::OnScrDecode_SetSkin(u32 id, u32 skin) {
  EntChar* character = FindScriptChar(id);
  // A number beyond the description's range is unknown, not another skin.
  if (character == nullptr || skin > UINT16_MAX) return;
  character->GetAni().GetSkin(static_cast<u16>(skin));
}

void L003_Map::OnScrDecode_ShowItf(u32 show) { m_Interface.SetActive(show != 0); }

void L003_Map::OnScrDecode_PlayBGM(const std::string& file) {
  SvrMedia* media = SvrMedia::GetInst();
  if (!media->Load(file.c_str())) {
    Kernel::WarningError(Tolm::MakeFS("OnScrDecode_PlayBGM : Cannot load bgm file : %s", file.c_str()).c_str());
    return;
  }
  media->Play(1);
}

void L003_Map::OnScrDecode_CreateSFX(u32 effect, float x, float y, float z) {
  m_EffectSet.AddAt(effect, kEffectRate, kEffectLife, Vec3D(x, y, z));
}

void L003_Map::OnScrDecode_SetWeather(u32 weather) { m_Level.SetWeather(weather); }
