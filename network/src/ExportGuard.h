#pragma once
// The exports are C functions: an exception (from the library, or from the
// game's handler called inside an export) must not cross into the caller.
// Each export runs its body through Guarded, which writes what escaped to the
// error log and answers `failure`.
#include <exception>
#include <utility>

#include "ErrorLog.h"

namespace corvant {

// Writes what escaped an export; never throws itself.
inline void LogEscapedException(const char* export_name, const char* what) noexcept {
  try {
    WriteErrorLogF("%s: stopped by an exception: %s", export_name, what);
  } catch (...) {
  }
}

template <class Result, class Body>
Result Guarded(const char* export_name, Result failure, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (const std::exception& e) {
    LogEscapedException(export_name, e.what());
  } catch (...) {
    LogEscapedException(export_name, "unknown");
  }
  return failure;
}

template <class Body>
void Guarded(const char* export_name, Body&& body) noexcept {
  Guarded(export_name, 0, [&] {
    std::forward<Body>(body)();
    return 0;
  });
}

}  // namespace corvant
