/*
 * Builds the daily log's folder, file name and line, and appends one line for each call.
 * WriteErrorLogF first formats into a 512-byte buffer, which cuts longer text.
 */
#include "ErrorLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/sys/file.h"
#include "platform/sys/library.h"
#include "platform/sys/path.h"

namespace corvant {
std::string ErrorLogFolder() {
  // The variable is read on every call, so a later change takes effect; an empty value falls back
  // to the cached default.
  if (const char* chosen = std::getenv("CORVANT_LOG_DIR"); chosen != nullptr && *chosen != '\0') {
    return chosen;
  }
  // The installation folder: the one libCorvant.so was loaded from.
  static const std::string folder = plat::sys::CallingModuleFolder() + "/logs";
  return folder;
}

std::string ErrorLogFileName(const plat::sys::LocalTime& time) {
  char name[64];
  std::snprintf(name, sizeof name, "Corvant%04d-%02d-%02d.log", time.year, time.month, time.day);
  return name;
}

std::string ErrorLogLine(const plat::sys::LocalTime& time, const char* text) {
  char head[64];
  std::snprintf(head, sizeof head, "%d/%d/%d/%d:%d:%d: ", time.year, time.month, time.day, time.hour,
                time.minute, time.second);
  return std::string(head) + (text != nullptr ? text : "") + "\r\n";
}

void WriteErrorLog(const char* text) {
  // The time is read once, so the file name and the line's stamp name the same day even around
  // midnight.
  const plat::sys::LocalTime now = plat::sys::GetLocalTime();
  const std::string folder = ErrorLogFolder();
  // Made before each append, so a folder removed while running comes back.
  plat::sys::CreateDirectory(folder);
  plat::sys::AppendToFile(folder + "/" + ErrorLogFileName(now), ErrorLogLine(now, text));
}

void WriteErrorLogF(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  WriteErrorLog(text);
}

}  // namespace corvant
