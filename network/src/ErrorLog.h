#pragma once
// The library's daily error log, "Corvant%04d-%02d-%02d.log", one
// "%d/%d/%d/%d:%d:%d: %s\r\n" line at a time, the file opened and closed for
// each line. It lies in the "logs" folder of the installation folder (the
// folder of the library itself), made when missing; the environment variable
// CORVANT_LOG_DIR names another folder (the tests use it). A line that cannot
// be written is dropped without notice.
#include <string>

#include "platform/sys/clock.h"

namespace corvant {

void WriteErrorLog(const char* text);
void WriteErrorLogF(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string ErrorLogFolder();
std::string ErrorLogFileName(const plat::sys::LocalTime& time);
std::string ErrorLogLine(const plat::sys::LocalTime& time, const char* text);

}  // namespace corvant
