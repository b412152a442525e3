/*
 * Loads a level table and the land table it names, then switches the world to one section of the
 * level table at a time. SetLevel hands the section's land type and sub type, together with the
 * land table, to the land server. Only after that load succeeds does it apply the section's fog
 * and music and record its name, arena flag and numbers. Create must run first, because every
 * later lookup reads the two tables it loads. Update keeps the weather and the media server going
 * each frame and remembers the followed entity's position, which RenderWeather then draws at.
 */
#include "Level.h"

#include "EntBase.h"
#include "EntDesc.h"
#include "Kernel.h"
#include "StrHelpers.h"
#include "SvrEnv.h"
#include "SvrLand.h"
#include "SvrMedia.h"

namespace {

constexpr const char* kNone = "None";

}  // namespace

Level::Level() = default;

Level::~Level() = default;

bool Level::Create(void* param) {
  // A null param gives an empty path, which fails the check below just like a table that does not
  // load.
  const std::string path = param != nullptr ? static_cast<const char*>(param) : "";
  if (path.empty() || !m_LevelIni.Load(path)) {
    Kernel::CriticalError(Tolm::MakeFS("ini loading failure : %s", path.c_str()).c_str());
    return false;
  }
  std::string landIni;
  // The [Etc] LandIni key of the level table names the land table; an absent key leaves landIni
  // empty and fails the same way.
  m_LevelIni.GetValueString(landIni, "Etc", "LandIni");
  if (landIni.empty() || !m_LandIni.Load(landIni)) {
    Kernel::CriticalError(Tolm::MakeFS("ini loading failure : %s", landIni.c_str()).c_str());
    return false;
  }
  m_Fog.Create(nullptr);
  m_Weather.Create(nullptr);
  return true;
}

// Builds section names of the level table: LevelKey(3, 1) gives "Level_3_1".
std::string Level::LevelKey(u16 a, u16 b) { return Tolm::MakeFS("Level_%d_%d", a, b); }

bool Level::SetLevel(u16 level, u16 sub) {
  const std::string section = LevelKey(level, sub);
  // Keys missing from the section leave these at 0, so an unknown section asks the land server for
  // type 0, sub type 0.
  int landType = 0, landSubType = 0;
  m_LevelIni.GetValueInt(landType, section, "LandType");
  m_LevelIni.GetValueInt(landSubType, section, "LandSubType");

  _EntDesc desc;
  desc.Type = static_cast<u32>(landType);
  desc.SubType = static_cast<u32>(landSubType);
  desc.strGroup = kNone;
  desc.pDesc = &m_LandIni;
  SvrLand* land = SvrLand::GetInst();
  // Loading empties the old land before it reads the new one: a load that
  // fails leaves no level behind either. A land without a grid (an empty
  // one) is a level all the same.
  if (land == nullptr || !land->Load(&desc)) {
    Forget();
    return false;
  }

  // Fog and music follow the land load, so a failed switch changes neither of them.
  ApplyFog(section);
  ApplyMusic(section);
  m_LevelIni.GetValueString(m_strName, section, "Name");
  // Either arena name, compared exactly, marks the level as an arena; any other name clears a flag
  // left by the previous level.
  m_bArena = (m_strName == kArenaName || m_strName == kArenaNameEn) ? 1 : 0;
  m_wLandType = static_cast<u16>(landType);
  m_wLandSubType = static_cast<u16>(landSubType);
  return true;
}

void Level::Forget() {
  m_strName.clear();
  m_wLandType = 0;
  m_wLandSubType = 0;
  m_bArena = 0;
}

void Level::ApplyFog(const std::string& section) {
  // With fog turned off in the environment the mode is set to 0, whatever the section says.
  if (!SvrEnv::GetInst()->m_bFog) {
    m_Fog.Set_Mode(0);
    return;
  }
  // A level without fog keys has no fog, starting at the camera.
  int mode = 0;
  m_LevelIni.GetValueInt(mode, section, "FogMode");
  m_Fog.Set_Mode(mode);
  // Mode 0 skips the remaining keys, so colour, range and density keep the values they had before.
  if (mode == 0) return;
  int colour = 0;
  // Colour and density change only when their keys are present; start and end are always set, and
  // a missing one is set as 0.
  if (m_LevelIni.GetValueInt(colour, section, "FogColor")) m_Fog.Set_Color(static_cast<u32>(colour));
  int start = 0, end = 0;
  m_LevelIni.GetValueInt(start, section, "FogStart");
  m_LevelIni.GetValueInt(end, section, "FogEnd");
  m_Fog.Set_StartEnd(static_cast<float>(start), static_cast<float>(end));
  float density = 0.0f;
  if (m_LevelIni.GetValueFloat(density, section, "FogDensity")) m_Fog.Set_Density(density);
}

void Level::ApplyMusic(const std::string& section) {
  if (!SvrEnv::GetInst()->m_bBGM) return;
  std::string music;
  // No BGM key, an empty value or the word None leaves whatever music is playing as it is.
  if (!m_LevelIni.GetValueString(music, section, "BGM") || music.empty() || music == kNone) return;
  SvrMedia* media = SvrMedia::GetInst();
  if (media != nullptr && media->Load(music.c_str())) {
    media->Play(1);
  } else {
    // A music file that does not load is only a warning; the level switch still answers true.
    Kernel::WarningError(Tolm::MakeFS("Cannot load bgm file : %s", music.c_str()).c_str());
  }
}

bool Level::SetWeather(u32 mode) { return m_Weather.SetMode(mode); }

void Level::GetLevelName(u32 index, std::string& out) {
  // Index 0 reads section Level_1_0, so only sub level 0 of each level is named here.
  m_LevelIni.GetValueString(out, LevelKey(static_cast<u16>(index + 1), 0), "Name");
}

bool Level::Update(float elapsed, void* param) {
  if (param != nullptr) {
    // Remembered for RenderWeather; with a null param the last position stays and the call is
    // logged.
    m_vFollowPos = static_cast<EntBase*>(param)->GetPos();
  } else {
    Kernel::Log("Level::Update", true);
  }
  m_Weather.Update(elapsed, nullptr);
  if (SvrMedia* media = SvrMedia::GetInst()) media->Update(0u, nullptr);
  return true;
}

void Level::RenderWeather(float elapsed, u8 show) {
  // Any show value other than 1 draws nothing.
  if (show == 1) m_Weather.Render(m_vFollowPos, elapsed);
}
