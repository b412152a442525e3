/*
 * Writes timestamped lines to two files in the base directory: the log file, which a new run
 * truncates, and the error file, which only ever grows. Each line opens, writes and closes its
 * file, so no handle is held between calls.
 */
#include "SvrLog.h"

#include <cstdio>

#include "SvrPath.h"
#include "platform/sys/clock.h"

namespace {

SvrLog g_SvrLog;

// The file by its full path in the base directory: the working directory is
// left alone, which also keeps other threads' relative paths valid.
std::string PathInBase(const char* fileName) {
  std::string base = SvrPath::GetInst()->GetBasePath();
  // With no base directory the bare name resolves against the working directory; otherwise a slash
  // is added only when the base lacks one.
  if (base.empty()) return fileName;
  if (base.back() != '/') base += '/';
  return base + fileName;
}

}  // namespace

SvrLog* SvrLog::GetInst() { return &g_SvrLog; }

SvrLog::SvrLog() { m_strName = "SvrLog"; }

SvrLog::~SvrLog() = default;

bool SvrLog::Create(void*) {
  // kCreateAlways starts each run with an empty log, while Log and MsgOut only append.
  WriteLine(kLogFile, plat::sys::FileMode::kCreateAlways, "[SvrLog] created.");
  return true;
}

void SvrLog::Destroy() { Log("[SvrLog] destroyed."); }

void SvrLog::Log(const char* text) { WriteLine(kLogFile, plat::sys::FileMode::kAppend, text); }

void SvrLog::MsgOut(const char* text) { WriteLine(kErrFile, plat::sys::FileMode::kAppend, text); }

std::string SvrLog::MakeDebugMsg(const char* text) const {
  plat::sys::LocalTime now = plat::sys::GetLocalTime();
  char stamp[64];
  // The fields are padded with spaces, not zeros, so month 3 prints as " 3".
  std::snprintf(stamp, sizeof stamp, "[%4d.%2d.%2d %2d:%2d:%2d]:", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  std::string line(stamp);
  line += text ? text : "";
  // A null text gives a line with only the stamp; every line ends with CR LF.
  line += "\r\n";
  return line;
}

void SvrLog::WriteLine(const char* fileName, plat::sys::FileMode mode, const char* text) const {
  plat::sys::File file;
  // A file that cannot be opened drops the line silently.
  if (!file.Open(PathInBase(fileName), mode)) return;
  file.Write(MakeDebugMsg(text));
}
