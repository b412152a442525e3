#pragma once
// A resource's warning line in the error file, formatted like printf.
void RcWarn(const char* format, ...) __attribute__((format(printf, 1, 2)));
