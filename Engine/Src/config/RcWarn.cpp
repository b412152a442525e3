/*
 * Formats a printf-style message and passes it to the kernel's warning output.
 */
#include "config/RcWarn.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "Kernel.h"

void RcWarn(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  va_copy(measure, args);
  // Measured on a copy because a va_list is used up; an error gives empty text.
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  Kernel::WarningError(text.c_str());
}
