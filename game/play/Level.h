#pragma once
// The current level: switches the world to a level of the localised level
// table (terrain, fog, music, name, arena flag) and keeps the weather and
// the music going while it is shown.
#include <string>

#include "Fog.h"
#include "PsrIni.h"
#include "SvrBase.h"
#include "TolmTypes.h"
#include "Vec3D.h"
#include "Weather.h"

class Level : public SvrBase {
 public:
  // Display names that mark an arena: the CP949 name and the English one.
  static constexpr const char* kArenaName = "\xB0\xDD\xC5\xF5\xC0\xE5";
  static constexpr const char* kArenaNameEn = "The Arena";

  Level();
  ~Level() override;

  void SetName(const std::string& name) override { m_strName = name; }
  std::string GetName() const override { return m_strName; }
  bool CheckName(const std::string& name) const override { return m_strName == name; }
  // param: the level table's path (NUL-terminated). Loads it and the land
  // table it names; a missing table is a critical error and answers false.
  bool Create(void* param) override;
  void Destroy() override {}
  // param: the own character (an EntBase), or null.
  bool Update(float elapsed, void* param) override;
  void MsgOut(const char*) override {}

  // Draws the weather at the followed position when show is 1.
  virtual void RenderWeather(float elapsed, u8 show);

  // Switches the world to section (level, sub). A land whose load fails
  // answers false; the old land is gone by then, so the level then holds no
  // level at all (number 0, no name) rather than describe the lost one. An
  // empty land (no grid named) is loaded, and its level comes up.
  bool SetLevel(u16 level, u16 sub);
  bool SetWeather(u32 mode);
  // The Name of level index + 1 (the wire counts levels from 0); out is kept
  // when the table has none.
  void GetLevelName(u32 index, std::string& out);
  static std::string LevelKey(u16 a, u16 b);

  u16 GetLevelNumber() const { return m_wLandType; }
  u16 GetLandSubType() const { return m_wLandSubType; }
  bool IsArena() const { return m_bArena != 0; }
  u32 GetFogColor() const { return m_Fog.GetColor(); }
  Fog& GetFog() { return m_Fog; }
  Weather& GetWeather() { return m_Weather; }
  PsrIni& GetLandIni() { return m_LandIni; }
  const Vec3D& GetFollowPos() const { return m_vFollowPos; }

 private:
  void ApplyFog(const std::string& section);
  void ApplyMusic(const std::string& section);
  void Forget();

  std::string m_strName;
  Vec3D m_vFollowPos;
  u16 m_wLandType = 0;
  u16 m_wLandSubType = 0;
  u8 m_bArena = 0;
  PsrIni m_LevelIni;
  PsrIni m_LandIni;
  Fog m_Fog;
  Weather m_Weather;
};
