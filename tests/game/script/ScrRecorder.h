/*
 * Implements the script host interface as a recorder. Each decode callback formats its name and
 * arguments into one string through the variadic Add and appends it to calls. IsScrTimeOver only
 * returns the public due flag, so a test can hold or release the interpreter's timer. Tests read
 * and clear the record with Take, and because calls and due are public a test can also inspect or
 * set them directly.
 */
#pragma once
// A script host that writes down what it is asked to do, one call a line
// such as "CamZoom(1.5,2000)", and answers the timer test as told.
#include <sstream>
#include <string>
#include <vector>

#include "script/IScrDecode.h"

class ScrRecorder : public IScrDecode {
 public:
  virtual ~ScrRecorder() = default;

  // The interpreter asks this before running a statement. With due set to false it runs nothing,
  // as the ordering test shows between ticks.
  bool IsScrTimeOver() override { return due; }
  // Errors go into the same record as decoded calls, so a test sees them in order with the rest,
  // e.g. "Error(1000000,20)".
  void OnScrError(u32 line, u32 code) override { Add("Error", line, code); }
  bool OnScrDecode_None() override {
    Add("None");
    return true;
  }
  void OnScrDecode_ExecSpeed(float ms) override { Add("ExecSpeed", ms); }
  void OnScrDecode_AddPos(u32 id, float dx, float dy, float dz, u32 mode) override {
    Add("AddPos", id, dx, dy, dz, mode);
  }
  void OnScrDecode_SetPos(u32 id, float x, float y, float z, u32 mode) override { Add("SetPos", id, x, y, z, mode); }
  void OnScrDecode_Emotion(u32 id, const std::string& motion) override { Add("Emotion", id, motion); }
  void OnScrDecode_CamZoom(float zoom, u32 time) override { Add("CamZoom", zoom, time); }
  void OnScrDecode_CamMoveToChar(u32 id, u32 time) override { Add("CamMoveToChar", id, time); }
  void OnScrDecode_CamMoveToPos(float x, float y, float z, u32 time) override { Add("CamMoveToPos", x, y, z, time); }
  void OnScrDecode_CamRot(float x, float y, float z, u32 time) override { Add("CamRot", x, y, z, time); }
  void OnScrDecode_ChatMsg(u32 id, const std::string& text) override { Add("ChatMsg", id, text); }
  void OnScrDecode_PlaySnd(const std::string& name) override { Add("PlaySnd", name); }
  void OnScrDecode_CreateDummy(u32 id, float x, float y, float z, u32 value) override {
    Add("CreateDummy", id, x, y, z, value);
  }
  void OnScrDecode_DestroyDummy(u32 id) override { Add("DestroyDummy", id); }
  void OnScrDecode_StareAt(u32 id, float x, float y, float z) override { Add("StareAt", id, x, y, z); }
  void OnScrDecode_CamPos(float x, float y, float z, u32 time) override { Add("CamPos", x, y, z, time); }
  void OnScrDecode_SetSkin(u32 id, u32 skin) override { Add("SetSkin", id, skin); }
  void OnScrDecode_ShowItf(u32 show) override { Add("ShowItf", show); }
  void OnScrDecode_PlayBGM(const std::string& file) override { Add("PlayBGM", file); }
  void OnScrDecode_CreateSFX(u32 effect, float x, float y, float z) override { Add("CreateSFX", effect, x, y, z); }
  void OnScrDecode_SetWeather(u32 weather) override { Add("SetWeather", weather); }

  // Takes the calls written down so far.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    // Swapping leaves calls empty, so each Take returns only the calls made since the previous
    // one.
    taken.swap(calls);
    return taken;
  }

  // Starts true so that a compiled script runs at once unless a test holds it.
  bool due = true;
  std::vector<std::string> calls;

 private:
  template <class... Args>
  void Add(const char* name, const Args&... args) {
    std::ostringstream line;
    line << name << "(";
    const char* separator = "";
    ((line << separator << args, separator = ","), ...);
    (void)separator;  // a call without arguments
    line << ")";
    calls.push_back(line.str());
  }
};
