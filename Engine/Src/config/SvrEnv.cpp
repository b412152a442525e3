#include "SvrEnv.h"

#include <variant>

#include "Kernel.h"
#include "StrHelpers.h"
#include "platform/sys/profile.h"

namespace {

SvrEnv g_SvrEnv;

// One configuration key and the field it sets. A u8 field is read as an int
// and keeps the low 8 bits.
struct Setting {
  const char* section;
  const char* key;
  std::variant<bool SvrEnv::*, int SvrEnv::*, float SvrEnv::*, std::string SvrEnv::*,
               u8 SvrEnv::*>
      field;
};

// In the order the file is read; the user's language is taken right after
// [System] Lang.
const Setting kSettings[] = {
    {"System", "Debug", &SvrEnv::m_bDebug},
    {"System", "SysDiag", &SvrEnv::m_bSysDiag},
    {"System", "AutoPatch", &SvrEnv::m_bAutoPatch},
    {"System", "Lang", &SvrEnv::m_nLang},
    {"System", "FontDesc", &SvrEnv::m_strFontDesc},
    {"System", "CursorDesc", &SvrEnv::m_strCursorDesc},
    {"Logic", "Start", &SvrEnv::m_nStart},
    {"Logic", "InitLevel", &SvrEnv::m_nInitLevel},
    {"Logic", "RunScript", &SvrEnv::m_strRunScript},
    {"Net", "Local", &SvrEnv::m_bLocal},
    {"Net", "SelChar", &SvrEnv::m_nSelChar},
    {"Net", "BillingID", &SvrEnv::m_nBillingID},
    {"Net", "SvrIP", &SvrEnv::m_strSvrIP},
    {"Net", "SvrPort", &SvrEnv::m_nSvrPort},
    {"Net", "WaitForConnect", &SvrEnv::m_nWaitForConnect},
    {"SvrD3D", "ExclusiveMode", &SvrEnv::m_bExclusiveMode},
    {"SvrD3D", "ScrWidth", &SvrEnv::m_nScrWidth},
    {"SvrD3D", "ScrHeight", &SvrEnv::m_nScrHeight},
    {"SvrD3D", "ScrBpp", &SvrEnv::m_nScrBpp},
    {"Camera", "Control", &SvrEnv::m_bCameraControl},
    {"Camera", "Far", &SvrEnv::m_fFar},
    {"Camera", "Near", &SvrEnv::m_fNear},
    {"Camera", "wFOV", &SvrEnv::m_fwFOV},
    {"Camera", "hFOV", &SvrEnv::m_fhFOV},
    {"Camera", "XFrom", &SvrEnv::m_fXFrom},
    {"Camera", "YFrom", &SvrEnv::m_fYFrom},
    {"Camera", "ZFrom", &SvrEnv::m_fZFrom},
    {"Camera", "XAt", &SvrEnv::m_fXAt},
    {"Camera", "YAt", &SvrEnv::m_fYAt},
    {"Camera", "ZAt", &SvrEnv::m_fZAt},
    {"Camera", "RotOffset", &SvrEnv::m_fRotOffset},
    {"Camera", "ZoomOffset", &SvrEnv::m_fZoomOffset},
    {"Camera", "ViewAreaLimit", &SvrEnv::m_fViewAreaLimit},
    {"Opeator", "OpON", &SvrEnv::m_bOpON},
    {"RcMDL", "Version", &SvrEnv::m_byMdlVersion},
    {"RcMDL", "ShowBV", &SvrEnv::m_bShowBV},
    {"EntChar", "CamTrackPosY", &SvrEnv::m_fCamTrackPosY},
    {"EntChar", "RemoveListTime", &SvrEnv::m_fRemoveListTime},
    {"EntChar", "StandToIdle", &SvrEnv::m_fStandToIdle},
    {"EntChar", "IdleToStand", &SvrEnv::m_fIdleToStand},
    {"EntChar", "AutoMoveCheck", &SvrEnv::m_fAutoMoveCheck},
    {"EntChar", "ChatMsgCount", &SvrEnv::m_fChatMsgCount},
    {"EntChar", "RevivalAfter", &SvrEnv::m_fRevivalAfter},
    {"EntChar", "BtlAprchCheck", &SvrEnv::m_fBtlAprchCheck},
    {"QTree", "ClipGap", &SvrEnv::m_nClipGap},
    {"EndBld", "AniSpeed", &SvrEnv::m_fBldAniSpeed},
    {"Console", "ScrollSpeed", &SvrEnv::m_fScrollSpeed},
    {"Console", "ScrollLineLimit", &SvrEnv::m_nScrollLineLimit},
    {"Console", "CmdStr", &SvrEnv::m_strCmdStr},
    {"Console", "LineGap", &SvrEnv::m_fLineGap},
};

// Reads a present key into the setting's field; an absent key changes nothing.
struct ReadSetting {
  SvrEnv* env;
  PsrIni* ini;
  const Setting& setting;

  void operator()(bool SvrEnv::*field) const { ini->GetValueBool(env->*field, setting.section, setting.key); }
  void operator()(int SvrEnv::*field) const { ini->GetValueInt(env->*field, setting.section, setting.key); }
  void operator()(float SvrEnv::*field) const {
    ini->GetValueFloat(env->*field, setting.section, setting.key);
  }
  void operator()(std::string SvrEnv::*field) const {
    ini->GetValueString(env->*field, setting.section, setting.key);
  }
  void operator()(u8 SvrEnv::*field) const {
    int value = env->*field;
    if (ini->GetValueInt(value, setting.section, setting.key)) env->*field = static_cast<u8>(value);
  }
};

bool IsLanguageKey(const Setting& setting) { return setting.field == decltype(setting.field)(&SvrEnv::m_nLang); }

// A user switch is on when the low 16 bits of its value are not all 0.
bool UserSwitch(const char* key) {
  int value = plat::sys::GetProfileInt(SvrEnv::kUserOptionFile, "Option", key, 1);
  return (value & 0xFFFF) != 0;
}

void ReportConfigLoadFailure() {
  Kernel::Error(1, 1u, Tolm::MakeFS("ini load failure : %s", SvrEnv::kConfigFile).c_str());
}

}  // namespace

SvrEnv* SvrEnv::GetInst() { return &g_SvrEnv; }

SvrEnv::SvrEnv() { m_strName = "SvrEnv"; }

SvrEnv::~SvrEnv() = default;

bool SvrEnv::Create(void*) {
  if (m_Ini.Load(kConfigFile)) {
    SetEnvVal(&m_Ini);
  } else {
    ReportConfigLoadFailure();
  }
  Kernel::Log("[SvrEnv] created.", false);
  return true;
}

void SvrEnv::Destroy() { Kernel::Log("[SvrEnv] destroyed.", false); }

bool SvrEnv::Reload() {
  // Settings from a file that could not be read again would be stale ones
  // reapplied and reported as fresh: keep what is held and say so.
  if (!m_Ini.Reload()) {
    ReportConfigLoadFailure();
    return false;
  }
  SetEnvVal(&m_Ini);
  return true;
}

void SvrEnv::SetEnvVal(PsrIni* ini) {
  if (ini == nullptr) return;
  for (const Setting& setting : kSettings) {
    std::visit(ReadSetting{this, ini, setting}, setting.field);
    if (IsLanguageKey(setting)) ReadUserLanguage();
  }
  ReadUserSwitches();
  SetSysMsg(ini, m_nLang);
}

void SvrEnv::ReadUserLanguage() {
  m_nLang = plat::sys::GetProfileInt(kUserOptionFile, "Option", "Lang", 0);
}

void SvrEnv::ReadUserSwitches() {
  m_bBGM = UserSwitch("BGM");
  m_bSound = UserSwitch("Sound");
  m_bFog = UserSwitch("Fog");
}

bool SvrEnv::SetSysMsg(PsrIni*, int language) {
  PsrIni messages;
  if (!messages.Load(Tolm::GetLocaleIniName("SysMsg", language))) {
    Kernel::CriticalError("Internal Error occurs. Exit program");
    return false;
  }
  // Appended after what is held: a reload keeps the numbers handed out
  // before valid, and the first load's texts answer them.
  std::string text;
  for (size_t n = 0; messages.GetValueString(text, "SysMsg", Tolm::MakeFS("Msg%zu", n)); ++n) {
    m_SysMsg.push_back(text);
  }
  return true;
}

std::string SvrEnv::GetSysMsg(unsigned number) const {
  return number < m_SysMsg.size() ? m_SysMsg[number] : std::string();
}

void SvrEnv::MsgOut(const char*) {}
