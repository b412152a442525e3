#pragma once
// What runs the script interpreter's instructions: the timer test, the error
// report and one operation per opcode (slot = opcode + 2). A character id of
// 0 names the own character; times are milliseconds.
#include <string>

#include "TolmTypes.h"

class IScrDecode {
 public:
  virtual bool IsScrTimeOver() = 0;
  virtual void OnScrError(u32 line, u32 code) = 0;
  virtual bool OnScrDecode_None() = 0;
  virtual void OnScrDecode_ExecSpeed(float ms) = 0;
  virtual void OnScrDecode_AddPos(u32 id, float dx, float dy, float dz, u32 mode) = 0;
  virtual void OnScrDecode_SetPos(u32 id, float x, float y, float z, u32 mode) = 0;
  virtual void OnScrDecode_Emotion(u32 id, const std::string& motion) = 0;
  virtual void OnScrDecode_CamZoom(float zoom, u32 time) = 0;
  virtual void OnScrDecode_CamMoveToChar(u32 id, u32 time) = 0;
  virtual void OnScrDecode_CamMoveToPos(float x, float y, float z, u32 time) = 0;
  // Angles in degrees.
  virtual void OnScrDecode_CamRot(float x, float y, float z, u32 time) = 0;
  virtual void OnScrDecode_ChatMsg(u32 id, const std::string& text) = 0;
  virtual void OnScrDecode_PlaySnd(const std::string& name) = 0;
  virtual void OnScrDecode_CreateDummy(u32 id, float x, float y, float z, u32 value) = 0;
  virtual void OnScrDecode_DestroyDummy(u32 id) = 0;
  virtual void OnScrDecode_StareAt(u32 id, float x, float y, float z) = 0;
  virtual void OnScrDecode_CamPos(float x, float y, float z, u32 time) = 0;
  virtual void OnScrDecode_SetSkin(u32 id, u32 skin) = 0;
  virtual void OnScrDecode_ShowItf(u32 show) = 0;
  virtual void OnScrDecode_PlayBGM(const std::string& file) = 0;
  virtual void OnScrDecode_CreateSFX(u32 effect, float x, float y, float z) = 0;
  virtual void OnScrDecode_SetWeather(u32 weather) = 0;

 protected:
  ~IScrDecode() = default;
};
