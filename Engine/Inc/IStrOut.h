#pragma once
// A text sink: error reports go to MsgOut, log lines to Log.

class IStrOut {
 public:
  virtual void MsgOut(const char* text);
  virtual void Log(const char* text);

 protected:
  ~IStrOut() = default;
};
