#include "ErrorLog.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/sys/file.h"
#include "platform/sys/path.h"

namespace corvant {
namespace {

// The folder of the file this code was loaded from: the installation folder
// when it is libCorvant.so.
std::string InstallationFolder() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&WriteErrorLog), &info) == 0 || info.dli_fname == nullptr) {
    return ".";
  }
  const std::string path = info.dli_fname;
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

std::string ErrorLogFolder() {
  if (const char* chosen = std::getenv("CORVANT_LOG_DIR"); chosen != nullptr && *chosen != '\0') {
    return chosen;
  }
  static const std::string folder = InstallationFolder() + "/logs";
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
  const plat::sys::LocalTime now = plat::sys::GetLocalTime();
  const std::string folder = ErrorLogFolder();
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
