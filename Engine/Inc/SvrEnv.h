#pragma once
// Server 2: the engine's configuration. Reads "/Varnoth.cfg" at start, the
// language and the music, sound and fog switches from "./UserOption.ini",
// and the numbered system messages of that language. Every setting has a
// built-in default, so the engine runs without any configuration file.
#include <string>
#include <vector>

#include "PsrIni.h"
#include "SvrBase.h"
#include "TolmTypes.h"

class SvrEnv : public SvrBase {
 public:
  static constexpr const char* kConfigFile = "/Varnoth.cfg";
  static constexpr const char* kUserOptionFile = "./UserOption.ini";

  static SvrEnv* GetInst();

  SvrEnv();
  ~SvrEnv() override;

  // Loads and applies the configuration; a missing file keeps every default
  // (and reads neither user options nor messages). Always true.
  bool Create(void* param) override;
  // The settings stay as they are.
  void Destroy() override;
  // Reads the configuration again and applies it; false (settings kept)
  // when the file cannot be read.
  virtual bool Reload();
  // Settings into their fields, in the file's order, then the user options
  // and the system messages of the language.
  void SetEnvVal(PsrIni* ini);
  // Replaces the system messages by those of the language; fatal when the
  // language's file cannot be read (the messages held stay).
  bool SetSysMsg(PsrIni* ini, int language);
  // Message n; an empty text for a number without a message.
  std::string GetSysMsg(unsigned number) const;
  // Reports sent to this server go nowhere.
  void MsgOut(const char* text) override;

  PsrIni m_Ini;

  // [System]
  bool m_bDebug = true;
  bool m_bSysDiag = false;
  bool m_bAutoPatch = false;
  int m_nLang = 0;
  std::string m_strFontDesc;
  std::string m_strCursorDesc;
  // [Logic]
  int m_nStart = 0;
  int m_nInitLevel = 0;
  std::string m_strRunScript = "None";
  // [Net]
  bool m_bLocal = true;
  int m_nSelChar = 0;
  int m_nBillingID = 0;
  std::string m_strSvrIP = "127.0.0.1";
  int m_nSvrPort = 65535;
  int m_nWaitForConnect = 8000;
  // [SvrD3D]
  bool m_bExclusiveMode = false;
  int m_nScrWidth = 800;
  int m_nScrHeight = 600;
  int m_nScrBpp = 16;
  // [Camera]
  bool m_bCameraControl = false;
  float m_fFar = 1000.0f;
  float m_fNear = 0.1f;
  float m_fwFOV = 40.0f;
  float m_fhFOV = 30.0f;
  float m_fXFrom = 0.0f;
  float m_fYFrom = 0.0f;
  float m_fZFrom = -100.0f;
  float m_fXAt = 0.0f;
  float m_fYAt = 0.0f;
  float m_fZAt = 0.0f;
  float m_fRotOffset = 2.5f;
  float m_fZoomOffset = 0.02f;
  float m_fViewAreaLimit = 300.0f;
  // [Opeator] (so spelled in the file)
  bool m_bOpON = false;
  // [RcMDL]
  u8 m_byMdlVersion = 0;  // read as an int, low 8 bits kept
  bool m_bShowBV = false;
  // [EntChar]
  float m_fCamTrackPosY = 10.0f;
  float m_fRemoveListTime = 30.0f;
  float m_fStandToIdle = 3000.0f;
  float m_fIdleToStand = 10000.0f;
  float m_fAutoMoveCheck = 1000.0f;
  float m_fChatMsgCount = 150.0f;
  float m_fRevivalAfter = 5000.0f;
  float m_fBtlAprchCheck = 1000.0f;
  // [QTree]
  int m_nClipGap = 500;
  // [EndBld] (so spelled in the file)
  float m_fBldAniSpeed = 30.0f;
  // [Console]
  float m_fScrollSpeed = 8.0f;
  int m_nScrollLineLimit = 8;
  std::string m_strCmdStr;
  float m_fLineGap = 16.0f;

  // ./UserOption.ini [Option]
  bool m_bBGM = true;
  bool m_bSound = true;
  bool m_bFog = true;

  std::vector<std::string> m_SysMsg;  // message n at index n

 private:
  void ReadUserLanguage();
  void ReadUserSwitches();
};
