#pragma once
// Server 1: the log file (Log) and the error file (MsgOut) in the base
// directory, one time-stamped line per call. No file stays open between lines.
#include <string>

#include "SvrBase.h"
#include "platform/sys/file.h"

class SvrLog : public SvrBase {
 public:
  static constexpr const char* kLogFile = "Varnoth.log";  // emptied at each start
  static constexpr const char* kErrFile = "Varnoth.err";  // only ever appended to

  static SvrLog* GetInst();

  SvrLog();
  ~SvrLog() override;

  bool Create(void* param) override;
  void Destroy() override;
  using SvrBase::Log;
  void Log(const char* text) override;
  void MsgOut(const char* text) override;

 protected:
  // "[yyyy.mm.dd hh:mm:ss]:text\r\n" in local time, blank-padded.
  std::string MakeDebugMsg(const char* text) const;

 private:
  // A line that cannot be written is dropped.
  void WriteLine(const char* fileName, plat::sys::FileMode mode, const char* text) const;
};
